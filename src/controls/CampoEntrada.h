#pragma once

#include <QColor>
#include <QFont>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>

class QKeyEvent;
class QLineEdit;
class SobeDesce;

// What the entry fields for dates, whole numbers and amounts share: one line
// edit (with an up-down beside it for the fields that step), and the way its
// keys and focus are handled. Up and Down step the value when there is an
// up-down; a typed character goes through the field's own filter and then to
// the host's KeyPress; entering the field selects its whole text and leaving
// it checks the text once. The fields fill in the hooks below.
class CampoEntrada : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)

public:
    bool Locked() const;
    // A locked field can be neither typed in nor stepped.
    void setLocked(bool locked);

signals:
    // A character the field's filter lets through (0 when it refuses it),
    // before the field takes it; the host may change KeyAscii, or set it to 0
    // to drop the key.
    void KeyPress(int16_t& KeyAscii);

protected:
    enum class ComSobeDesce : bool { Nao, Sim };
    CampoEntrada(const QString& nomeLinha, ComSobeDesce sobeDesce, QWidget* parent);

    QLineEdit* linha() const { return linha_; }
    SobeDesce* sobeDesce() const { return sobeDesce_; }

    // Colours and font of the line edit, made public by the fields that
    // offer them.
    QColor BackCor() const;
    void setBackCor(const QColor& cor);
    QColor ForeCor() const;
    void setForeCor(const QColor& cor);
    QFont Fonte() const;
    void setFonte(const QFont& fonte);
    void Refresh() { update(); }

    // A disabled field is stored as "Enabled" false, and also as "Acesso"
    // false by the fields that answer to that name.
    void gravaActivo(QVariantMap& propriedades, bool comAcesso) const;

    // Runs a check with the focus-out check held off: the focus moves the
    // check makes itself are not the user leaving the field.
    template <typename F>
    void semVerificarSaida(F&& verifica)
    {
        const bool antes = verificando_;
        verificando_ = true;
        verifica();
        verificando_ = antes;
    }

    // What a field's filter makes of a typed character.
    enum class Decisao {
        Anfitriao, // hand the (possibly replaced) character to the host
        Deixa,     // the line edit takes the key as it is
        Come,      // the key is spent
    };

    // A key pressed in the line edit; true when it is spent. By default the
    // arrows step (with an up-down) and the rest goes to the character filter.
    virtual bool teclaPremida(QKeyEvent* tecla);
    // The field's own rule for a typed character; it may replace k.
    virtual Decisao filtraCaracter(int16_t& k) = 0;
    // Writes a character the filter or the host put in place of the typed
    // one; doAnfitriao when the host changed it.
    virtual void escreveCaracter(int16_t k, bool doAnfitriao);
    // One step of the up-down (+1 up, -1 down), and the same from the arrows.
    virtual void passo(int delta);
    virtual void passoSeta(int delta) { passo(delta); }
    virtual void teclaLargada(QKeyEvent* tecla);
    // Entering the field: the whole text selected once the focus has settled.
    virtual void recebeFoco();
    // Leaving the field for another one of the same window.
    virtual void validaSaida() = 0;
    // The line edit was locked or unlocked, by setLocked or on its own.
    virtual void bloqueioMudou() {}
    // The focus went away without the user leaving the field (focoDoUtilizador:
    // the window lost the activation, the menu bar or a popup took it); it
    // comes back to the field through recebeFoco.
    virtual void focoAfastado(Qt::FocusReason /*razao*/) {}

    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    bool teclaCaracter(QKeyEvent* tecla);

    QLineEdit* linha_;
    SobeDesce* sobeDesce_;
    bool verificando_ = false;
};
