/*
 * Writes one row at a time into the supplier, sheet-line, document and link tables of the database
 * handed in. Two structs carry a row's values with defaults, so a test names just the fields it is
 * about, and the functions bind them to an INSERT through Sql::executa. Amounts are given in cents
 * and become Montante when bound. Nothing is kept between calls, so rows reach a table in the
 * order the test writes them.
 */
#pragma once

#include "core/Montante.h"
#include "core/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Rows of the sheet tests, written as the windows that own them would.
namespace Dados {

inline void fornecedor(QSqlDatabase& db, const QString& codigo, const QString& nome)
{
    Sql::executa(db, QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME) VALUES (?, ?)"), {codigo, nome});
}

// Tests fill this with designated initialisers, which must follow the order of declaration: a
// field moved here stops them compiling.
struct LinhaFolha {
    QString numfolha{};
    QString fornecedor{};
    QString tipfact = QStringLiteral("FA");
    QString numfact = QStringLiteral("1");
    QString afecta = QStringLiteral("+");
    qint64 centimos = 10000;
    QString aberto = QStringLiteral("S");
    QString natureza = QStringLiteral("F");
    QString datafolha = QStringLiteral("2026-03-10");
    QString datafact = QStringLiteral("2026-03-01");
    QString conta = QStringLiteral("01.01.01.010101.A");
    QString centrocusto = QStringLiteral("CC1");
};

inline void linhaFolha(QSqlDatabase& db, const LinhaFolha& l)
{
    // The twelve values must stay in the order of the twelve columns; the default of 10000 cents
    // is an amount of 100,00.
    Sql::executa(db,
                 QStringLiteral("INSERT INTO movfolha (numfolha, fornecedor, tipfact, numfact, afecta, valor, aberto, "
                                "natureza, datafolha, datafact, conta, centrocusto) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.numfolha, l.fornecedor, l.tipfact, l.numfact, l.afecta,
                  QVariant::fromValue(Montante::deCentimos(l.centimos)), l.aberto, l.natureza, l.datafolha,
                  l.datafact, l.conta, l.centrocusto});
}

struct Documento {
    QString tipo = QStringLiteral("FA");
    QString numero{};
    QString fornecedor = QStringLiteral("00000001");
    QString situacao = QStringLiteral("A");
    QString natureza = QStringLiteral("F");
    QVariant cativoAutomatico{}; // Null as in rows of an old layout
    QString data = QStringLiteral("2026-02-01");
    QString afecta = QStringLiteral("+");
    qint64 centimos = 10000;
    QString dataAlternativa{};
    QVariant usaDataAlternativa{};
};

inline void documento(QSqlDatabase& db, const Documento& d)
{
    // Heading and cost centre are fixed in the statement, so eleven values are bound for thirteen
    // columns.
    Sql::executa(db,
                 QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, situacao, natureza, CativoAutomatico, "
                                "data, afecta, valor, DataAlternativa, UsaDataAlternativa, rubrica, centrocusto) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '02.01.01.020101.A', 'CC2')"),
                 {d.tipo, d.numero, d.fornecedor, d.situacao, d.natureza, d.cativoAutomatico, d.data, d.afecta,
                  QVariant::fromValue(Montante::deCentimos(d.centimos)), d.dataAlternativa, d.usaDataAlternativa});
}

inline void ligacao(QSqlDatabase& db, const QString& folha, const QString& fornecedor, const QString& tipo,
                    const QString& numero, qint64 centimos = 5000)
{
    // The requisition's amount is twice the amount linked: by default 5000 cents linked out of
    // 10000.
    Sql::executa(db,
                 QStringLiteral("INSERT INTO ligacao (folhanum, fornecedor, reqnum, valorreq, facttipo, facnum, "
                                "valoratrib) VALUES (?, ?, 'R1', ?, ?, ?, ?)"),
                 {folha, fornecedor, QVariant::fromValue(Montante::deCentimos(centimos * 2)), tipo, numero,
                  QVariant::fromValue(Montante::deCentimos(centimos))});
}

} // namespace Dados
