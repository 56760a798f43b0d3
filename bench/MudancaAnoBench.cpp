// The year change and the spreadsheet preparation on the budget benchmarks'
// year (AnoOrcamento, 200,000 documents, with the base and intermediate
// headings above its movement headings), each against the same work bare:
// the year change's steps with the same statements on the engine's API, and
// one INSERT INTO folhaexcel ... SELECT of the same documents.
#include "AnoOrcamento.h"
#include "Simples.h"

#include "core/CopiaBase.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "yearchange/MudancaAno.h"
#include "yearchange/PreparacaoExcel.h"
#include "yearchange/TotaisFecho.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A copy of the year of its own, so that the tables written here change no
// other benchmark's file.
struct Ano {
    QTemporaryDir dir;
    QString caminho;

    Ano() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        {
            Ligacao origem(AnoOrcamento::caminho());
            CopiaBase::compacta(origem.db(), caminho);
        }
        // The headings above the movement headings ("01.aa.bb.0101cc.L"),
        // so that the closing totals roll up.
        Ligacao l(caminho);
        for (const auto& [tamanho, tipo] : {std::pair{2, "B"}, {5, "I"}, {8, "I"}})
            Sql::executa(l.db(),
                         QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) SELECT DISTINCT "
                                        "substr(CODIGO, 1, ?), 'Agregada', ? FROM plano WHERE TIPOCONTA = 'M'"),
                         {tamanho, tipo});
    }
    QString ficheiro(const QString& nome) const { return dir.filePath(nome); }
};

Ano& ano()
{
    static std::unique_ptr<Ano> a = std::make_unique<Ano>();
    return *a;
}

// Commitments carried over, on the revised basis.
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

// One heading and cost centre's budget for the new year, read bare.
struct Grupo {
    std::string conta;
    std::optional<std::string> centro;
    std::int64_t soma;
};

std::optional<std::string> textoColuna(sqlite3_stmt* s, int c)
{
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), size_t(sqlite3_column_bytes(s, c)));
}

// The new year's statements, as the year change runs them in its
// transaction on the copy (revised basis, commitments carried).
void preparaCopiaSimples(Simples::Base& nova)
{
    nova.executa("BEGIN IMMEDIATE");
    nova.executa("UPDATE plano SET DOTANOANT = CASE WHEN DOTACAO_INICIAL IS NULL OR DOTACAO_REVISTA IS NULL "
                 "THEN 0 ELSE DOTACAO_INICIAL + DOTACAO_REVISTA END, DOTACAO_INICIAL = 0, DOTACAO_REVISTA = 0, "
                 "EXECUTADA = 0");
    std::vector<Grupo> grupos;
    {
        const QByteArray sql = QStringLiteral("SELECT trim(conta), trim(centrocusto), %1, %2 FROM movplano "
                                              "WHERE conta IS NOT NULL GROUP BY trim(conta) COLLATE NOCASE, "
                                              "trim(centrocusto) COLLATE NOCASE ORDER BY 1 COLLATE NOCASE, "
                                              "2 COLLATE NOCASE")
                                   .arg(TotaisFecho::SomaIniciais, TotaisFecho::SomaRevisoes)
                                   .toUtf8();
        Simples::Instrucao leitura(nova.h(), sql.constData());
        while (sqlite3_step(leitura.s()) == SQLITE_ROW)
            grupos.push_back({textoColuna(leitura.s(), 0).value_or(std::string()), textoColuna(leitura.s(), 1),
                              sqlite3_column_int64(leitura.s(), 2) + sqlite3_column_int64(leitura.s(), 3)});
        sqlite3_reset(leitura.s());
    }
    nova.executa("DELETE FROM movplano");
    {
        Simples::Instrucao insere(nova.h(), "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) "
                                            "VALUES (?, ?, '2027-01-01', 'I', ?)");
        for (const Grupo& g : grupos) {
            if (g.soma == 0)
                continue;
            insere.texto(1, g.conta.c_str()).texto(2, g.centro ? g.centro->c_str() : nullptr).inteiro(3, g.soma);
            insere.executa();
        }
    }
    std::vector<std::pair<std::string, std::string>> indices;
    {
        Simples::Instrucao leitura(nova.h(), "SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                             "AND tbl_name = 'movfor' COLLATE NOCASE AND sql IS NOT NULL");
        while (sqlite3_step(leitura.s()) == SQLITE_ROW)
            indices.push_back({*textoColuna(leitura.s(), 0), *textoColuna(leitura.s(), 1)});
        sqlite3_reset(leitura.s());
    }
    for (const auto& [nome, sql] : indices)
        nova.executa(("DROP INDEX \"" + nome + "\"").c_str());
    nova.executa("DELETE FROM movfor WHERE NOT coalesce(situacao = 'C' COLLATE BINARY, 0)");
    for (const auto& [nome, sql] : indices)
        nova.executa(sql.c_str());
    for (const char* tabela : {"docdesp", "folhatexto", "folhaobsgeral", "reqtrans", "movfolha", "folhaexcel",
                               "planoexcel", "recibos", "History", "linreq", "movreq", "folhaobs", "ligacao"})
        nova.executa((std::string("DELETE FROM ") + tabela).c_str());
    nova.executa("COMMIT");
}

// The same steps bare, with the year change's settings (no memory map): the
// closing totals in a transaction on the open year, the copy, the new year's
// statements, its compaction and check, the two names.
void BM_MudancaAnoSimples(benchmark::State& estado)
{
    const QString destino = ano().ficheiro(FicheiroAno::nome(2027));
    const QString rascunho = FicheiroAno::rascunho(destino);
    const QString temporario = ano().ficheiro(QStringLiteral("temp.mmm"));
    const QString copia = ano().ficheiro(QStringLiteral("PUBL2027.bak"));
    const QByteArray totais = TotaisFecho::instrucao().toUtf8();
    auto compacta = [](Simples::Base& base, const QString& para) {
        Simples::Instrucao vacuum(base.h(), "VACUUM INTO ?");
        vacuum.texto(1, para).executa();
    };
    for (auto _ : estado) {
        {
            Simples::Base aberto(ano().caminho);
            aberto.executa("PRAGMA mmap_size=0");
            aberto.executa("BEGIN IMMEDIATE");
            aberto.executa(totais.constData());
            aberto.executa("COMMIT");
            compacta(aberto, rascunho);
        }
        {
            Simples::Base nova(rascunho);
            nova.executa("PRAGMA mmap_size=0");
            preparaCopiaSimples(nova);
            compacta(nova, temporario);
            nova.executa("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        {
            Simples::Base compactada(temporario);
            compactada.executa("PRAGMA mmap_size=0");
            Simples::Instrucao verificacao(compactada.h(), "PRAGMA integrity_check");
            benchmark::DoNotOptimize(verificacao.percorre());
        }
        QFile::rename(rascunho, copia);
        QFile::rename(temporario, destino);
        estado.PauseTiming();
        FicheiroAno::remove(rascunho);
        FicheiroAno::remove(temporario);
        FicheiroAno::remove(destino);
        FicheiroAno::remove(copia);
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_MudancaAnoSimples)->Unit(benchmark::kMillisecond);

// The copy alone: one VACUUM INTO of the file at SQLite's own settings.
void BM_VacuumIntoSimples(benchmark::State& estado)
{
    Simples::Base base(ano().caminho, Simples::Base::Pragmas::Sqlite);
    const QString destino = ano().ficheiro(QStringLiteral("copia.db"));
    for (auto _ : estado) {
        Simples::Instrucao vacuum(base.h(), "VACUUM INTO ?");
        vacuum.texto(1, destino).executa();
        estado.PauseTiming();
        FicheiroAno::remove(destino);
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_VacuumIntoSimples)->Unit(benchmark::kMillisecond);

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
