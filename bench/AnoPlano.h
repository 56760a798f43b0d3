#pragma once

// A copy of the budget benchmarks' year of that many movements with its chart
// completed (a chapter, its divisions and subdivisions above the movement
// headings) and five cost centres, for the listings of the chart; the other
// benchmarks read their year unchanged. Made once a run, on first use.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Tamanhos.h"

#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace AnoPlano {

struct Ano {
    QTemporaryDir dir;
    QString caminho;

    explicit Ano(int movimentos) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        QFile::copy(AnoOrcamento::caminho(movimentos), caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        std::set<QString> acima{QStringLiteral("01")};
        for (int i = 0; i < AnoOrcamento::Rubricas; ++i) {
            const QString r = AnoOrcamento::rubrica(i);
            acima.insert(r.left(5)); // the division
            acima.insert(r.left(8)); // the subdivision
        }
        for (const QString& codigo : acima)
            Sql::executa(db, QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, ?)"),
                         {codigo, QStringLiteral("Rúbrica ") + codigo,
                          codigo.size() == 2 ? QStringLiteral("B") : QStringLiteral("I")});
        for (int i = 1; i <= 5; ++i)
            Sql::executa(db, QStringLiteral("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES (?, ?)"),
                         {QStringLiteral("CC%1").arg(i), QStringLiteral("Centro de custo %1").arg(i)});
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

inline const QString& caminho(int movimentos = AnoOrcamento::Movimentos)
{
    return Tamanhos::ano<Ano>(movimentos).caminho;
}

// The same year on the server PUBL_PG_* names (AnoServidor), its rows
// copied from the file: its address, made on first use.
inline const QString& endereco(int movimentos = AnoOrcamento::Movimentos)
{
    return AnoServidor::copia(caminho(movimentos), QStringLiteral("publ_bench_plano_%1").arg(movimentos));
}

} // namespace AnoPlano
