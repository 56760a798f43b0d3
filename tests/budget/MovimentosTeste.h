/*
 * Builds rows for the budget tests with few arguments. A Mov starts as a complete processed
 * invoice, requisicao and processado adjust it, the test changes what it needs, and poe writes it
 * to movfor. The other helpers write straight to the allocation, link and configuration tables, so
 * the database must already have them.
 */
#pragma once

#include "core/Montante.h"
#include "core/Sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <ostream>

// Rows of a small year file for the budget engine's tests.

inline void PrintTo(const Montante& m, std::ostream* os) { *os << m.paraTexto().toStdString(); }

// The text must be a valid amount, because the parsed result is dereferenced without a check.
inline Montante M(const char* texto) { return *Montante::deTexto(QString::fromUtf8(texto)); }

inline const QString Rubrica = QStringLiteral("01.01.01.010101.A");

// One movfor row; the defaults make a processed supplier invoice of January.
struct Mov {
    QString rubrica = Rubrica;
    QString situacao = QStringLiteral("P");
    QString tipo = QStringLiteral("FT");
    QString afecta = QStringLiteral("+");
    Montante valor = Montante::deUnidades(1);
    QString data = QStringLiteral("2026-01-10");
    QVariant datafolha = QStringLiteral("2026-01-20");
    QVariant centro;
    QVariant fornecedor = QStringLiteral("00000001");
    QVariant numero = QStringLiteral("1");
    int cativoAutomatico = 0;
    QVariant avnum;
};

inline qint64 poe(QSqlDatabase& db, const Mov& m)
{
    // RETURNING hands back the key of the new row from the same statement. The values are bound by
    // position, so their order must follow the column list.
    return Sql::inteiro(
        Sql::valor(db,
                   QStringLiteral("INSERT INTO movfor (rubrica, situacao, tipo, afecta, valor, data, "
                                  "datafolha, centrocusto, fornecedor, numero, CativoAutomatico, AvNum) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING record"),
                   {m.rubrica, m.situacao, m.tipo, m.afecta, m.valor.paraBD(), m.data, m.datafolha, m.centro,
                    m.fornecedor, m.numero, m.cativoAutomatico, m.avnum}));
}

// An open requisition commitment of the month's 10th day.
inline Mov requisicao(int mes, Montante valor, const QString& numero = QStringLiteral("R1"))
{
    Mov m;
    m.situacao = QStringLiteral("C");
    m.tipo = QStringLiteral("RE");
    m.valor = valor;
    // Pads the month to two digits, so 5 gives 2026-05-10 and the text keeps the ISO form that
    // sorts by date.
    m.data = QStringLiteral("2026-%1-10").arg(mes, 2, 10, QChar(u'0'));
    // Clears the default sheet date, as a commitment has not been through a sheet.
    m.datafolha = QVariant();
    m.numero = numero;
    return m;
}

// A processed invoice whose sheet is of the month's 20th day.
inline Mov processado(int mes, Montante valor, const QString& afecta = QStringLiteral("+"))
{
    Mov m;
    m.valor = valor;
    m.afecta = afecta;
    m.data = QStringLiteral("2026-%1-05").arg(mes, 2, 10, QChar(u'0'));
    // The sheet date differs from the document date, the 5th, so a test can tell which of the two
    // a sum goes by.
    m.datafolha = QStringLiteral("2026-%1-20").arg(mes, 2, 10, QChar(u'0'));
    return m;
}

inline void dotacao(QSqlDatabase& db, const QString& conta, const QString& tipo, Montante valor,
                    const QVariant& centro = {})
{
    Sql::executa(db, QStringLiteral("INSERT INTO movplano (conta, tipo, valor, centrocusto, data) "
                                    "VALUES (?, ?, ?, ?, '2026-01-01')"),
                 {conta, tipo, valor.paraBD(), centro});
}

inline void liga(QSqlDatabase& db, const QString& reqnum, Montante atribuido = Montante::deUnidades(1))
{
    // The link is by number alone: reqnum has to equal the numero of the Mov it is meant for, and
    // no check is made that such a row exists.
    Sql::executa(db, QStringLiteral("INSERT INTO ligacao (reqnum, valoratrib, facttipo, facnum) VALUES (?, ?, 'FT', '9')"),
                 {reqnum, atribuido.paraBD()});
}

inline void controlo(QSqlDatabase& db, const QString& codigo)
{
    // Clearing first keeps a single row, so a test can switch codes in a loop without an earlier
    // one remaining.
    Sql::executa(db, QStringLiteral("DELETE FROM configura"));
    Sql::executa(db, QStringLiteral("INSERT INTO configura (controlo) VALUES (?)"), {codigo});
}
