#pragma once

// A year of payment-sheet lines for the sheet benchmarks.
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

// 50,000 supplier-sheet lines in 5,000 sheets of ten lines, inserted in an
// order other than the sheets', with dates over the year; one line in five
// with a withholding; a posting notice on most processed sheets.
struct DadosFolhas {
    static constexpr int Linhas = 50000;
    static constexpr int Folhas = 5000;

    QTemporaryDir dir;
    QString caminho;

    DadosFolhas() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, datafact, "
                                 "conta, centrocusto, afecta, valor, descv, natureza, aberto) "
                                 "VALUES (?, ?, ?, 'FT', ?, ?, ?, ?, ?, ?, ?, 'F', ?)"));
        for (int i = 0; i < Linhas; ++i) {
            const int folha = (i * 7919) % Folhas;
            const int dia = folha % 360;
            q.addBindValue(QStringLiteral("%1").arg(folha + 1, 10, 10, QChar(u'0')));
            const QDate data(2026, 1 + dia / 30, 1 + dia % 28);
            q.addBindValue(data.toString(QStringLiteral("yyyy-MM-dd")));
            q.addBindValue(QStringLiteral("%1").arg(i % 800, 8, 10, QChar(u'0')));
            q.addBindValue(QString::number(i));
            q.addBindValue(QStringLiteral("2026-%1-15").arg(1 + (i % 12), 2, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("01.01.01.0101%1.A").arg(i % 40, 2, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("CC%1").arg(i % 7));
            q.addBindValue(i % 9 ? QStringLiteral("+") : QStringLiteral("-"));
            q.addBindValue(qlonglong(1234567 + i));
            q.addBindValue(i % 5 ? QVariant() : QVariant(qlonglong(100000)));
            q.addBindValue(folha % 10 ? QStringLiteral("N") : QStringLiteral("S"));
            q.exec();
        }
        // A posting notice on two processed sheets in three.
        Sql::executa(db, QStringLiteral("UPDATE movfolha SET avnum = substr(numfolha, 6), avdat = '2026-12-01' "
                                        "WHERE aberto = 'N' AND CAST(numfolha AS INTEGER) % 3 <> 0"));
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }

    static DadosFolhas& instancia()
    {
        static auto d = std::make_unique<DadosFolhas>();
        return *d;
    }
};
