// The year change and the spreadsheet preparation on the budget benchmarks'
// year (AnoOrcamento, 200,000 documents), each against the bare statement it
// stands beside: one VACUUM INTO of the file, and one INSERT INTO folhaexcel
// ... SELECT of the same documents.
#include "AnoOrcamento.h"

#include "core/CopiaBase.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "yearchange/MudancaAno.h"
#include "yearchange/PreparacaoExcel.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A copy of the year of its own, so that the tables written here change no
// other benchmark's file.
struct Ano {
    QTemporaryDir dir;
    QString caminho;

    Ano() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Ligacao origem(AnoOrcamento::caminho());
        CopiaBase::compacta(origem.db(), caminho);
    }
    QString ficheiro(const QString& nome) const { return dir.filePath(nome); }
};

Ano& ano()
{
    static std::unique_ptr<Ano> a = std::make_unique<Ano>();
    return *a;
}

void BM_VacuumIntoSimples(benchmark::State& estado)
{
    Ligacao ligacao(ano().caminho);
    const QString destino = ano().ficheiro(QStringLiteral("copia.db"));
    for (auto _ : estado) {
        Sql::executa(ligacao.db(), QStringLiteral("VACUUM INTO ?"), {destino});
        estado.PauseTiming();
        FicheiroAno::remove(destino);
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_VacuumIntoSimples)->Unit(benchmark::kMillisecond);

// Commitments carried over: the documents are deleted row by row.
void BM_MudancaAno(benchmark::State& estado)
{
    const MudancaAno::Pedido pedido{ano().caminho, QStringLiteral("2027"), true, true};
    for (auto _ : estado) {
        benchmark::DoNotOptimize(MudancaAno::abre(pedido));
        estado.PauseTiming();
        FicheiroAno::remove(ano().ficheiro(FicheiroAno::nome(2027)));
        FicheiroAno::remove(ano().ficheiro(QStringLiteral("PUBL2027.bak")));
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_MudancaAno)->Unit(benchmark::kMillisecond);

void BM_FolhaExcelSimples(benchmark::State& estado)
{
    Ligacao ligacao(ano().caminho);
    QSqlDatabase& db = ligacao.db();
    for (auto _ : estado) {
        Transacao t(db);
        Sql::executa(db, QStringLiteral("DELETE FROM folhaexcel"));
        Sql::executa(db, QStringLiteral(
                             "INSERT INTO folhaexcel (FOLHANUM, DATAFOLHA, CODFORN, NOMEFORN, MORADAFORN, LOCALFORN, "
                             "CODPOSTFORN, CONTRIBUINTE, NIB, RUBRICA, DATAFACTURA, NUMFACTURA, VALORFACTURA) "
                             "SELECT m.folhanum, m.datafolha, m.fornecedor, f.NOME, f.MORADA, f.LOCAL, f.CodPost, "
                             "f.CONTRIBUINTE, f.NIB, m.rubrica, m.data, m.numero, m.valor FROM movfor m "
                             "LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor "
                             "LEFT JOIN tabpostal t ON t.Codigo = f.CodPost WHERE m.situacao IN ('P', 'C')"));
        t.commit();
    }
}
BENCHMARK(BM_FolhaExcelSimples)->Unit(benchmark::kMillisecond);

void BM_PreparacaoExcel(benchmark::State& estado)
{
    Ligacao ligacao(ano().caminho);
    for (auto _ : estado)
        PreparacaoExcel::prepara(ligacao.db(), QStringLiteral("2026"), QStringLiteral(","));
}
BENCHMARK(BM_PreparacaoExcel)->Unit(benchmark::kMillisecond);

} // namespace
