#pragma once

#include "BaseTeste.h"

#include "../budget/MovimentosTeste.h"

#include "core/MainMod.h"

// A year database of 2026 for the period history of headings, signed on,
// with the Portuguese separators. Chart: 01.02 (base), three movement
// headings and one intermediate; cost centres C1 and C2.
class BaseHistorico : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db_ = &criaBaseAno(2026);
        entraComo("01", "ANA");
        SimboloDecimal = QStringLiteral(",");
        SimboloMilhares = QStringLiteral(".");
        AgrupamentoDigitos = QStringLiteral("3");
        Sql::executa(db(), "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES "
                           "('01.02', 'Despesas correntes', 'B'), "
                           "('01.02.01', 'Aquisição de bens', 'I'), "
                           "('01.02.01.000001.A', 'Material de escritório', 'M'), "
                           "('01.02.02.000001.B', 'Combustíveis', 'M'), "
                           "('01.03.01.000001.A', 'Limpeza', 'M')");
        Sql::executa(db(), "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('C1', 'Serviços Centrais'), "
                           "('C2', 'Oficinas')");
    }
    void TearDown() override
    {
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        AgrupamentoDigitos.clear();
        BaseTeste::TearDown();
    }
    QSqlDatabase& db() { return *db_; }

    inline static const QString Material = QStringLiteral("01.02.01.000001.A");
    inline static const QString Combustiveis = QStringLiteral("01.02.02.000001.B");
    inline static const QString Limpeza = QStringLiteral("01.03.01.000001.A");

    // A processed expense of the heading on a sheet of the month.
    void despesa(const QString& rubrica, int mes, const char* valor, const QVariant& centro = {})
    {
        Mov m = processado(mes, M(valor));
        m.rubrica = rubrica;
        m.centro = centro;
        poe(db(), m);
    }

private:
    QSqlDatabase* db_ = nullptr;
};
