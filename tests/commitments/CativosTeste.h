/*
 * Gives commitment tests a year database with two suppliers, plus short helpers to write and read
 * back movfor rows. SetUp must run before any helper, since it sets the db pointer they
 * dereference. The record returned by requisicao is the key that valorDe and existe take, so a
 * test can look at the same row again after the code under test has changed or deleted it.
 */
#pragma once

#include "BaseTeste.h"

#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <ostream>

// GoogleTest finds this overload by argument type and uses it to show amounts as text in failure
// messages.
inline void PrintTo(const Montante& m, std::ostream* os) { *os << m.paraTexto().toStdString(); }

// The text must parse as an amount, because the result is dereferenced without a test.
inline Montante euros(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

inline const QString Rubrica = QStringLiteral("01.01.01.010101.A");
inline const QString OutraRubrica = QStringLiteral("01.01.02.020202.B");
inline const QString Fornecedor = QStringLiteral("00000500");

// A year file of 2026 with a user signed on and the Portuguese separators.
class CativosTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        // Fornecedor is bound to the single placeholder; the second supplier, 00000600, is for
        // tests that need one other than the default.
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES (?, 'Requisitada, Lda'), "
                          "('00000600', 'Outra')",
                     {Fornecedor});
    }
    void TearDown() override
    {
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        BaseTeste::TearDown();
    }

    // A requisition commitment; its record.
    qint64 requisicao(const QString& numero, Montante valor, const QString& data = QStringLiteral("2026-02-10"),
                      const QString& rubrica = Rubrica, const QString& fornecedor = Fornecedor,
                      const QString& situacao = QStringLiteral("C"))
    {
        // The eight bound values follow the order of the question marks, skipping the literals
        // 'RE', 'R' and 'CC1'. RETURNING hands back the new key in the same statement, so no
        // second query is needed.
        return Sql::inteiro(Sql::valor(
            *db,
            "INSERT INTO movfor (tipo, numero, fornecedor, data, natureza, situacao, valor, "
            "observa1, observa2, centrocusto, rubrica) "
            "VALUES ('RE', ?, ?, ?, 'R', ?, ?, ?, ?, 'CC1', ?) RETURNING record",
            {numero, fornecedor, data, situacao, valor.paraBD(), "Requisição " + numero, "Obs " + numero, rubrica}));
    }

    Montante valorDe(qint64 record)
    {
        return Sql::montante(Sql::valor(*db, "SELECT valor FROM movfor WHERE record = ?", {record}));
    }
    bool existe(qint64 record) { return Sql::existe(*db, "SELECT 1 FROM movfor WHERE record = ?", {record}); }
    qint64 ligacoes() { return Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM ligacao")); }

    QSqlDatabase* db = nullptr;
};
