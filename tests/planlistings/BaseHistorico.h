#pragma once

#include "AjudaFornecedores.h"

#include "../budget/MovimentosTeste.h"

// The reports' year database, signed on, for the period history of
// headings. Chart: 01.02 (base), 01.02.01 (intermediate) and three movement
// headings; cost centres C1 and C2.
class BaseHistorico : public FornecedoresTeste {
protected:
    void SetUp() override
    {
        FornecedoresTeste::SetUp();
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES "
                          "('01.02', 'Despesas correntes', 'B'), "
                          "('01.02.01', 'Aquisição de bens', 'I'), "
                          "('01.02.01.000001.A', 'Material de escritório', 'M'), "
                          "('01.02.02.000001.B', 'Combustíveis', 'M'), "
                          "('01.03.01.000001.A', 'Limpeza', 'M')");
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('C1', 'Serviços Centrais'), "
                          "('C2', 'Oficinas')");
    }

    inline static const QString Material = QStringLiteral("01.02.01.000001.A");
    inline static const QString Combustiveis = QStringLiteral("01.02.02.000001.B");
    inline static const QString Limpeza = QStringLiteral("01.03.01.000001.A");

    // A processed expense of the heading on a sheet of the month.
    void despesa(const QString& rubrica, int mes, const char* valor, const QVariant& centro = {})
    {
        ::Mov m = processado(mes, M(valor));
        m.rubrica = rubrica;
        m.centro = centro;
        poe(*db, m);
    }
};
