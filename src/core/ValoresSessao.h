#pragma once

#include "core/Montante.h"

#include <QString>

// The sign-on values that rules work with, handed to them as an argument so
// that a rule reads nothing process-wide and a test states what it runs
// under. The entry points that take no such argument pass actuais().
struct ValoresSessao {
    // Year database.
    QString ano;
    QString baseDados;

    // Signed-on user and the heading prefix the user works under.
    QString codUtilizador;
    QString nomeUtilizador;
    QString basePlano;

    // Budget control: the control period ("A" year, "T" quarter, "M" month)
    // and the flags of the configura record.
    QString controlo = QStringLiteral("A");
    bool excedeDotacao = false;
    bool cativos = false;
    bool transitaCativo = false;
    bool alteraDotacaoInicial = false;
    bool eliminaMovimentosOrcamento = false;
    Montante divideValor = Montante::deUnidades(1);

    // The values of the session signed on now.
    static ValoresSessao actuais();
};
