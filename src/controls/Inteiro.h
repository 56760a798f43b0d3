#pragma once

#include "controls/CampoEntrada.h"
#include "controls/Colagem.h"

#include <QColor>
#include <QFont>
#include <QVariantMap>

#include <cstdint>

class QLineEdit;
class SobeDesce;

// Entry of a small whole number between a lower and an upper bound: a
// right-aligned field with an up-down button beside it. A typed number above
// the upper bound is refused at the keystroke that makes it, one below the
// lower bound when the field is left; values set from code are clamped
// without a message. KeyPress sees the digits, the minus sign and Backspace.
// A pasted or dropped number is read the regional way ("1.000" is a
// thousand where "." groups thousands); a text that holds no whole number
// ("3,5") is refused with a message and the field keeps what it held.
class Inteiro : public CampoEntrada {
    Q_OBJECT
    Q_PROPERTY(int16_t Valor READ Valor WRITE setValor)
    Q_PROPERTY(bool Acesso READ Acesso WRITE setAcesso)
    Q_PROPERTY(QColor BackCor READ BackCor WRITE setBackCor)
    Q_PROPERTY(QColor ForeCor READ ForeCor WRITE setForeCor)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(int16_t Maximo READ Maximo WRITE setMaximo)
    Q_PROPERTY(int16_t Minimo READ Minimo WRITE setMinimo)

public:
    explicit Inteiro(QWidget* parent = nullptr);

    // The number the field shows; 0 when it holds none that fits.
    int16_t Valor() const;
    void setValor(int16_t v);
    bool Acesso() const { return isEnabled(); }
    void setAcesso(bool acesso) { setEnabled(acesso); }
    using CampoEntrada::BackCor;
    using CampoEntrada::setBackCor;
    using CampoEntrada::ForeCor;
    using CampoEntrada::setForeCor;
    using CampoEntrada::Fonte;
    using CampoEntrada::setFonte;
    int16_t Maximo() const { return maximo_; }
    void setMaximo(int16_t v);
    int16_t Minimo() const { return minimo_; }
    void setMinimo(int16_t v);
    using CampoEntrada::Refresh;

    // Design-time settings; see gravaPropriedades for the names.
    void lePropriedades(const QVariantMap& propriedades);
    QVariantMap gravaPropriedades() const;

    QLineEdit* Text1;
    SobeDesce* UpDown1;

signals:
    void Change();

private:
    // The number the text begins with, kept wide enough to compare with
    // the bounds whatever was typed.
    int64_t numeroMostrado() const;
    void mostra(int32_t v);          // the up-down's value, shown in the field
    void valida(bool devolveFoco);   // leaving the field
    void ressalta();                 // re-check and come back selected
    void verificaMaximo();           // a number above the upper bound
    Colagem::Resposta colado(const Colagem::Texto& t);

    Decisao filtraCaracter(int16_t& k) override;
    void passo(int delta) override;
    void teclaLargada(QKeyEvent* tecla) override;
    void validaSaida() override { valida(false); }

    int32_t valor_ = 0;
    int16_t minimo_ = -32000;
    int16_t maximo_ = 32000;
};
