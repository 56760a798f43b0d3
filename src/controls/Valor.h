#pragma once

#include "controls/CampoEntrada.h"
#include "controls/Colagem.h"
#include "core/Montante.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

class QLineEdit;

// The amount field. While it has the focus it shows the plain number with
// "." as decimal point for editing, and its amount follows every change the
// user makes to the text (typing, paste, drag and drop); when the focus leaves (or on Enter and Esc) the amount is
// rounded to Decimais and shown right-aligned with the regional separators.
// A pasted or dropped text is read whole, written the regional way or the
// simple one (NumeroDecimal::leituraEscrita): one that holds no amount is
// refused with a message and the field keeps what it held.
// Only digits, one decimal point, one minus sign and Backspace can be typed;
// a backslash asks the host for a calculator. KeyDown sees every key first
// (a KeyCode set to 0 spends it), KeyPress the characters the field takes.
// A typed text with no digit in it ("-", ".") is no amount: the amount stays
// what it was, and leaving the field refuses it with a message and takes the
// focus back to it, the text kept for its correction.
// A locked field is only shown: it keeps the regional text while it has the
// focus, and shows it as soon as it is locked. While the window is left for
// another (or for its menu bar) the field shows its amount the regional way
// too, as every field without the focus does, and the edit comes back as it
// stood with the focus.
class Valor : public CampoEntrada {
    Q_OBJECT
    Q_PROPERTY(int Comprimento READ Comprimento WRITE setComprimento)
    Q_PROPERTY(int16_t Decimais READ Decimais WRITE setDecimais)
    Q_PROPERTY(Montante Valor READ valor WRITE setValor USER true)
    Q_PROPERTY(QString Texto READ Texto)
    Q_PROPERTY(QString Separador READ Separador WRITE setSeparador)
    Q_PROPERTY(QColor ForeCor READ ForeCor WRITE setForeCor)
    Q_PROPERTY(QColor BackCor READ BackCor WRITE setBackCor)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(bool Acesso READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString SepMilhares READ SepMilhares WRITE setSepMilhares)

public:
    explicit Valor(QWidget* parent = nullptr);

    // Characters of the edit text that may be typed or pasted; 0 is no
    // limit. The regional text shown outside editing is never cut.
    int Comprimento() const;
    void setComprimento(int n);
    int16_t Decimais() const { return decimais_; }
    void setDecimais(int16_t n);
    // The amount rounded to Decimais, also while the user is typing.
    Montante valor() const;
    void setValor(Montante v);
    QString Texto() const { return {}; }
    QString Separador() const { return separador_; }
    void setSeparador(const QString& s);
    using CampoEntrada::ForeCor;
    using CampoEntrada::setForeCor;
    using CampoEntrada::BackCor;
    using CampoEntrada::setBackCor;
    using CampoEntrada::Fonte;
    using CampoEntrada::setFonte;
    QString SepMilhares() const { return sepMilhares_; }
    void setSepMilhares(const QString& s) { sepMilhares_ = s; }

    // The text shown while editing: plain digits, "." and the significant
    // decimals (Decimais zeros when there are none).
    QString TextoEdicao() const;
    // Gives the field the focus with its whole text selected.
    void SelCtrl();
    // Whether the text is no amount, refused as leaving the field refuses it
    // unless that refusal was made already: a button that acts on the amount
    // asks first, so that it never takes the amount the field held before.
    bool recusaSemValor();
    // The same for every amount field of the window; true when one refused.
    static bool recusaSemValor(QWidget* janela);
    using CampoEntrada::Refresh;

    void lePropriedades(const QVariantMap& propriedades);
    QVariantMap gravaPropriedades() const;

    QLineEdit* Text1;

signals:
    void evalLostFocus();
    void Enter(); // kept for the hosts that connect to it; never raised
    void ShowCalculadora();
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void KeyDown(int16_t& KeyCode, int16_t& Shift);

private:
    void sai();      // rounds and shows the amount with the regional separators
    void entra();    // shows the edit text, all selected
    bool tudoSeleccionado() const;
    void leTexto(); // the amount from the text the user typed
    void recusa();  // the text that is no amount: the message, then the focus back
    void foraDoLimite(); // a text beyond the amount's range
    // Whether the edit text is shown; the line edit's length with it,
    // Comprimento while editing, none otherwise.
    void defineEdicao(bool editando);
    Colagem::Resposta colado(const Colagem::Texto& t);

    bool teclaPremida(QKeyEvent* tecla) override;
    Decisao filtraCaracter(int16_t& k) override;
    void escreveCaracter(int16_t k, bool doAnfitriao) override;
    void teclaLargada(QKeyEvent* tecla) override;
    void recebeFoco() override { entra(); }
    void validaSaida() override;
    void bloqueioMudou() override;
    void focoAfastado(Qt::FocusReason razao) override;

    Montante valor_;
    int comprimento_ = 0;
    int16_t decimais_ = 2;
    QString separador_ = QStringLiteral(".");
    QString sepMilhares_ = QStringLiteral(",");
    bool editando_ = false; // the edit text is shown
    bool semValor_ = false; // the typed text is no amount; valor_ is what it was
    bool recusado_ = false; // and it was refused as it stands
    // The edit as it stood when the focus went away without a leave.
    struct Edicao {
        QString texto;
        int cursor = 0;
        int inicio = -1; // of the selection, if any
        int comprimento = 0;
        QString mostrado; // what the field showed meanwhile
    };
    std::optional<Edicao> afastada_;
};
