#pragma once

#include "AjudaFornecedores.h"

#include "controls/EDiv.h"
#include "core/Montante.h"

// The chart and budget movements for the plan listings: a heading, a cost
// centre, a movplano row; a Null where a QVariant is left empty.
class ListagensOrcamentoTeste : public FornecedoresTeste {
protected:
    void rubrica(const QString& codigo, const QString& titulo, const QString& tipo)
    {
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, ?)", {codigo, titulo, tipo});
    }
    void centro(const QString& codigo, const QString& descricao)
    {
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES (?, ?)", {codigo, descricao});
    }
    struct MovPlano {
        QVariant conta = QStringLiteral("01.01.01.010101.A");
        QVariant centro = QStringLiteral("CC1");
        QString data = QStringLiteral("2026-02-01");
        QString tipo = QStringLiteral("I");
        QVariant valor = 100; // euros; Null for none
        QVariant reposicao = 0;
        QVariant observacoes = {};
    };
    void movimento(const MovPlano& m)
    {
        const QVariant valor = m.valor.isNull() ? QVariant() : Montante::deUnidades(m.valor.toInt()).paraBD();
        Sql::executa(*db,
                     "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao, observacoes) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {m.conta, m.centro, m.data, m.tipo, valor, m.reposicao, m.observacoes});
    }
    static QString euros(int n) { return Diversos.FDNum(Montante::deUnidades(n)); }
};
