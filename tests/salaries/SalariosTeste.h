/*
 * Common ground for the salary tests: a fixture that prepares a year database and the session
 * globals, with helpers that seed rows and read back what the code under test wrote. SetUp must
 * run before any helper, since they all work through the db pointer it fills. Postings go to
 * movfor and closed sheet lines to movfolha, each inserted directly with SQL, so a test can set up
 * states without going through the windows. Amounts pass through Montante both ways.
 */
#pragma once

#include "BaseTeste.h"
#include "FalhaForcada.h"

#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"

#include <QString>

#include <ostream>

// GoogleTest picks this overload up by argument type, so a failed comparison shows the amount as
// text.
inline void PrintTo(const Montante& m, std::ostream* os) { *os << m.paraTexto().toStdString(); }

// The text must parse, as the result is dereferenced unchecked; decimals take a point, as in
// "1234.5", even though the session's decimal symbol is a comma.
inline Montante euros(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

// A year file of 2026, a user signed on, the Portuguese regional values, two
// movement headings, one intermediate heading and two cost centres.
class SalariosTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "SUPERVISOR");
        // Set afresh for each test, so a test may change one of these globals, as with SepData,
        // without affecting the next.
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES "
                          "('01.01.01.010101.A', 'Vencimentos', 'M'), ('01.01.01.010102.A', 'Abonos', 'M'), "
                          "('01.01', 'Pessoal', 'I')");
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Sede'), ('CC2', 'Delegação')");
        // Taken after entraComo, so that the snapshot follows the sign-on.
        sessao = ValoresSessao::actuais();
    }

    void TearDown() override
    {
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        BaseTeste::TearDown();
    }

    // A salary posting as the postings window writes it; its record.
    qint64 lancamento(const QString& data, Montante valor, const QString& rubrica = QStringLiteral("01.01.01.010101.A"),
                      const QString& centro = QStringLiteral("CC1"), const QString& situacao = QStringLiteral("A"))
    {
        // RETURNING hands back the new key in the same statement. The amount is bound in
        // ten-thousandths: 10.00 goes in as 100000. A situacao of 'P' alone leaves folhanum unset.
        return Sql::valor(*db,
                          "INSERT INTO movfor (tipo, numero, afecta, natureza, situacao, valor, data, rubrica, "
                          "centrocusto, observa1) VALUES ('OR', 'ORDENADOS', 'N', 'O', ?, ?, ?, ?, ?, 'obs') "
                          "RETURNING record",
                          {situacao, valor.paraBD(), data, rubrica, centro})
            .toLongLong();
    }

    // A line of a closed salary sheet.
    void linhaFolha(const QString& numord, Montante valor, const QString& datafolha = QStringLiteral("2026-03-31"))
    {
        // natureza 'O' marks a salary line, against 'F' for suppliers. The number is stored as
        // given, without padding, and no posting in movfor is touched.
        Sql::executa(*db,
                     "INSERT INTO movfolha (numord, datafolha, tipfact, numfact, valor, natureza, aberto, afecta) "
                     "VALUES (?, ?, 'OR', 'ORDENADOS', ?, 'O', 'N', 'N')",
                     {numord, datafolha, valor.paraBD()});
    }

    qint64 conta(const char* sql) { return Sql::valor(*db, QString::fromUtf8(sql)).toLongLong(); }

    // Every row of movfor and movfolha, to compare before and after.
    QString retrato()
    {
        // A null shows as '~', which keeps it apart from an empty string. Each query's part ends
        // in '|', so empty tables give "||0|".
        QString r;
        for (const char* sql : {"SELECT CAST(record AS TEXT) || situacao || coalesce(folhanum, '~') || "
                                "coalesce(datafolha, '~') FROM movfor ORDER BY rowid",
                                "SELECT coalesce(numord, '~') || natureza || CAST(valor AS TEXT) FROM movfolha "
                                "ORDER BY rowid",
                                "SELECT count(*) FROM History"})
            r += linhasJuntas(*db, QString::fromUtf8(sql), ";") + u'|';
        return r;
    }

    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};
