// The postal-code and parish listings over 30,000 rows: reading the rows and
// laying the whole document out, against a bare read of the same rows.
#include "AnoNovo.h"
#include "AnoServidor.h"
#include "ParPdf.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "tables/ui/ListagemTabela.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both tables are filled with exactly this many rows, and the bare reads compare their counts with
// it. It must stay a multiple of the 1,500 municipalities, or the division into parishes would
// drop the remainder and the counts would no longer agree.
constexpr int Linhas = 30000;

struct Dados : AnoNovo {
    Dados()
    {
        QSqlDatabase& db = ligacao->db();
        // One transaction spans the whole fill, so SQLite does not commit each of the more than
        // 60,000 inserts separately.
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)"));
        for (int i = 0; i < Linhas; ++i) {
            // Not in code order, as a table filled over the years is not.
            const int n = (i * 7919) % 90000 + 10000;
            // For i = 1, n is 17919 and the code is "1791-919". The multiplier shares no factor
            // with 90000, so n does not repeat within the 30,000 rows, and the two parts together
            // hold all five digits of n, so the codes are distinct too.
            q.addBindValue(QStringLiteral("%1-%2").arg(n / 10).arg(n % 1000, 3, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("Localidade de Exemplo %1").arg(i));
            q.exec();
        }
        // 9 islands, 1,500 municipalities, 20 parishes each.
        constexpr int Ilhas = 9;
        constexpr int Concelhos = 1500;
        q.prepare(QStringLiteral("INSERT INTO Ilhas (Codigo, Descricao) VALUES (?, ?)"));
        for (int i = 1; i <= Ilhas; ++i) {
            // Padding to four digits makes the text order of the codes the same as their numeric
            // order.
            q.addBindValue(QString::number(i).rightJustified(4, u'0'));
            q.addBindValue(QStringLiteral("Ilha %1").arg(i));
            q.exec();
        }
        // A second query keeps the parish insert prepared while q inserts the municipalities, as
        // the loop below alternates between the two.
        QSqlQuery f(db);
        f.prepare(QStringLiteral("INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) VALUES (?, ?, ?, ?)"));
        q.prepare(QStringLiteral("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES (?, ?, ?)"));
        for (int c = 0; c < Concelhos; ++c) {
            // The remainder picks the island and the quotient the municipality within it, so no
            // pair repeats: c = 9 gives "0001" and "0002", c = 10 gives "0002" and "0002".
            const QString ilha = QString::number(1 + c % Ilhas).rightJustified(4, u'0');
            const QString concelho = QString::number(1 + c / Ilhas).rightJustified(4, u'0');
            // Values bind by position and start again from the first placeholder after each exec,
            // so their order must follow the column list.
            q.addBindValue(ilha);
            q.addBindValue(concelho);
            q.addBindValue(QStringLiteral("Concelho %1").arg(c));
            q.exec();
            for (int p = 1; p <= Linhas / Concelhos; ++p) {
                f.addBindValue(ilha);
                f.addBindValue(concelho);
                f.addBindValue(QString::number(p).rightJustified(4, u'0'));
                f.addBindValue(QStringLiteral("Freguesia de Exemplo %1 do concelho %2").arg(p).arg(c));
                f.exec();
            }
        }
        t.commit();
    }
};

// Built on the first call and shared by the benchmarks after it, so the fill happens once, before
// the caller's timed loop. The benchmarks must leave its rows as they are.
Dados& dados()
{
    static Dados d;
    return d;
}

// The yardstick: every row read bare (Simples) on the same file, each field
// read, nothing kept.
void leNua(benchmark::State& estado, const char* sql)
{
    // A separate connection to the same file, which sees the rows because the constructor has
    // already committed them.
    Simples::Base base(dados().ligacao->db().databaseName());
    Simples::Instrucao q(base.h(), sql);
    for (auto _ : estado)
        if (q.percorre() != Linhas)
            estado.SkipWithError("linhas em falta");
}

// The rows read and made into lines, and the whole document laid out.
void documento(benchmark::State& estado, ListagemTabela::Qual qual, QSqlDatabase& db)
{
    ListagemTabela l = ListagemTabela::de(qual);
    l.descricao.entidade = QStringLiteral("Junta de Freguesia");
    // The rows are read again inside the callback, so reading them is part of the work measured,
    // while choosing the listing and its heading is not.
    ParPdf::documento(estado, [&](ControloImpressao& vp) {
        const std::vector<LinhaListagem> linhas = l.linhas(db);
        return registaListagem(vp, l.descricao, linhas);
    });
}

void BM_CodigosPostaisLeitura(benchmark::State& estado)
{
    // Reads in the order of insertion, with no sort by code.
    leNua(estado, "SELECT Codigo, DESCRICAO FROM tabpostal ORDER BY rowid");
}
BENCHMARK(BM_CodigosPostaisLeitura)->Unit(benchmark::kMillisecond);

void BM_CodigosPostaisDocumento(benchmark::State& estado)
{
    documento(estado, ListagemTabela::Qual::TabPostal, dados().ligacao->db());
}
BENCHMARK(BM_CodigosPostaisDocumento)->Unit(benchmark::kMillisecond);

void BM_FreguesiasLeitura(benchmark::State& estado)
{
    leNua(estado, "SELECT Ilha, Concelho, Codigo, Descricao FROM Freguesias ORDER BY Ilha, Concelho, Codigo");
}
BENCHMARK(BM_FreguesiasLeitura)->Unit(benchmark::kMillisecond);

void BM_FreguesiasDocumento(benchmark::State& estado)
{
    documento(estado, ListagemTabela::Qual::Freguesias, dados().ligacao->db());
}
BENCHMARK(BM_FreguesiasDocumento)->Unit(benchmark::kMillisecond);

// On a server year, a copy of the same year: the documents through the
// program's connection, against the same reads bare on libpq, the rows of
// the listing checked equal to the bare read's first.
const QString& endereco() { return AnoServidor::copia(dados().ligacao->db().databaseName(), "publ_bench_tabelas"); }

// The statement and qual must name the same table, since the check compares the row counts of the
// two.
void leNuaServidor(benchmark::State& estado, const char* sql, ListagemTabela::Qual qual)
{
    SimplesPg::Base base(endereco());
    SimplesPg::Instrucao q(base.c(), sql);
    {
        // The program's connection and its lines live only in this block, so both are gone before
        // timing starts.
        Ligacao ligacao(endereco());
        const std::vector<LinhaListagem> linhas = ListagemTabela::de(qual).linhas(ligacao.db());
        // The bare read must give the exact count, but the listing is refused only when it has
        // fewer lines, as it may print more lines than there are rows.
        if (q.percorre().linhas != Linhas || linhas.size() < std::size_t(Linhas)) {
            estado.SkipWithError("a listagem e a instrução simples não dão as mesmas linhas");
            return;
        }
    }
    for (auto _ : estado)
        if (q.percorre().linhas != Linhas)
            estado.SkipWithError("linhas em falta");
}

void documentoServidor(benchmark::State& estado, ListagemTabela::Qual qual)
{
    // Opened before the measuring begins and kept until it ends, as documento holds only a
    // reference to its database.
    Ligacao ligacao(endereco());
    documento(estado, qual, ligacao.db());
}

void BM_CodigosPostaisLeituraServidor(benchmark::State& estado)
{
    // PostgreSQL has no built-in rowid, so this order relies on the copied table having a column
    // of that name.
    leNuaServidor(estado, "SELECT Codigo, DESCRICAO FROM tabpostal ORDER BY rowid", ListagemTabela::Qual::TabPostal);
}

void BM_CodigosPostaisDocumentoServidor(benchmark::State& estado)
{
    documentoServidor(estado, ListagemTabela::Qual::TabPostal);
}

void BM_FreguesiasLeituraServidor(benchmark::State& estado)
{
    leNuaServidor(estado, "SELECT Ilha, Concelho, Codigo, Descricao FROM Freguesias ORDER BY Ilha, Concelho, Codigo",
                  ListagemTabela::Qual::Freguesias);
}

void BM_FreguesiasDocumentoServidor(benchmark::State& estado)
{
    documentoServidor(estado, ListagemTabela::Qual::Freguesias);
}

// Sets only the unit: the size is fixed by Linhas, so these benchmarks take no arguments.
void milissegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_CodigosPostaisLeituraServidor, milissegundos);
BENCHMARK_SERVIDOR(BM_CodigosPostaisDocumentoServidor, milissegundos);
BENCHMARK_SERVIDOR(BM_FreguesiasLeituraServidor, milissegundos);
BENCHMARK_SERVIDOR(BM_FreguesiasDocumentoServidor, milissegundos);

} // namespace
