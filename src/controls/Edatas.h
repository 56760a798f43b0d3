#pragma once

#include "controls/CampoEntrada.h"
#include "controls/Colagem.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <cstdint>

class QLineEdit;
class SobeDesce;

// The date field: the user types a date in the regional short-date order,
// with or without separators, or steps it a day at a time with the up-down
// button or the arrow keys. The date is checked when the field is left or on
// Enter and Esc, and then held twice: as regional text (Conteudo) and in the
// stored form "yyyy-mm-dd" (ConteudoAMD). A refused date shows why, empties
// the field and keeps the focus there. KeyPress sees digits, Enter, Esc and
// refused keys (as 0); separators and Backspace go straight to the field.
// A pasted or dropped date is taken as typed, the signs between its parts
// ("15/03/2024") as the separator; one the field with it does not read as a
// date is refused with a message, and the field keeps what it held.
class Edatas : public CampoEntrada {
    Q_OBJECT
    Q_PROPERTY(QString Conteudo READ Conteudo WRITE setConteudo)
    Q_PROPERTY(QString ConteudoAMD READ ConteudoAMD WRITE setConteudoAMD)

public:
    explicit Edatas(QWidget* parent = nullptr);

    QString Conteudo() const { return conteudo_; }
    // Checks the text as if typed; a refusal keeps the previous date.
    void setConteudo(const QString& texto);
    QString ConteudoAMD() const { return conteudoAMD_; }
    // A stored-form date with or without separators; blank empties the field.
    void setConteudoAMD(const QString& amd);

    // Checks a text and, when it names a date, makes it the field's date.
    // Returns false after a refusal (message shown, field emptied).
    bool ValidaData(const QString& texto);
    void LimpaData();
    void LeOrdemData();
    // A step of whole days from the last accepted date (today when empty).
    void Passo(int dias);
    // The window's own plain message for a refused date, in place of the
    // control's ("" keeps the control's).
    void setMensagemRecusa(const QString& texto) { mensagemRecusa_ = texto; }
    // The control that takes the focus after a refusal, in place of this
    // field (null: this field).
    void setFocoRecusa(QWidget* controlo) { focoRecusa_ = controlo; }

    // Design-time settings "Conteudo" and "Enabled".
    void lePropriedades(const QVariantMap& propriedades);
    QVariantMap gravaPropriedades() const;

    QLineEdit* txtData;
    SobeDesce* UpDown1;

signals:
    void UpClick();
    void DownClick();
    // The user has left the field for another of the same window, after the
    // field's own check; focus moves made while handling it are not leaving.
    void LostFocus();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    Decisao filtraCaracter(int16_t& k) override;
    void passo(int delta) override { Passo(delta); }
    void passoSeta(int delta) override;
    void teclaLargada(QKeyEvent* tecla) override;
    void validaSaida() override;

    Colagem::Resposta colado(const Colagem::Texto& t);
    QString regional(const QString& dataAMD) const;
    void devolveFoco();

    QString conteudo_;
    QString conteudoAMD_;
    QString ordem_;
    QString mensagemRecusa_;
    QPointer<QWidget> focoRecusa_;
};
