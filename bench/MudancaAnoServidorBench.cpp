// The year change of a year on a server (the budget benchmarks' year at
// 200,000 and 1,000,000 documents, with the base and intermediate headings
// above its movement headings), while another connection holds the open
// year, against the same work bare on libpq: the closing totals, a new
// database with the layout, every table copied with COPY TO STDOUT from the
// open year and COPY FROM STDIN into it in one snapshot, the change's own
// statements, the rename.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Rede.h"
#include "SimplesPg.h"

#include "core/CopiaBase.h"
#include "core/Dialecto.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Sql.h"
#include "yearchange/MudancaAno.h"
#include "yearchange/TotaisFecho.h"

#include <QTemporaryDir>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The year of that size on the server, under a name of its own ("bmud<n>_"
// before "publ2026"), so that its new year is made beside it.
struct Ano {
    QString prefixo;
    QString endereco;

    explicit Ano(int movimentos) : prefixo(QStringLiteral("bmud%1_").arg(movimentos))
    {
        QTemporaryDir dir;
        const QString ficheiro = dir.filePath(QStringLiteral("publ2026.db"));
        {
            Ligacao origem(AnoOrcamento::caminho(movimentos));
            CopiaBase::compacta(origem.db(), ficheiro);
        }
        {
            Ligacao l(ficheiro);
            for (const auto& [tamanho, tipo] : {std::pair{2, "B"}, {5, "I"}, {8, "I"}})
                Sql::executa(l.db(),
                             QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) SELECT DISTINCT "
                                            "substr(CODIGO, 1, ?), 'Agregada', ? FROM plano WHERE TIPOCONTA = 'M'"),
                             {tamanho, tipo});
        }
        endereco = AnoServidor::copia(ficheiro, prefixo + QStringLiteral("publ2026"));
    }
    QString nome(const char* resto) const { return prefixo + QString::fromLatin1(resto); }
};

Ano& ano(int movimentos)
{
    static std::map<int, std::unique_ptr<Ano>> anos;
    auto& a = anos[movimentos];
    if (!a)
        a = std::make_unique<Ano>(movimentos);
    return *a;
}

void tamanhos(benchmark::internal::Benchmark* b)
{
    b->ArgName("documentos")->Unit(benchmark::kMillisecond)->Iterations(3);
    for (int n : {50000, 200000, 1000000})
        b->Arg(n);
}

void apaga(const char* nome)
{
    Dialecto::apagaBaseDados(*AnoServidor::servidor(), QString::fromLatin1(nome), true);
}

void limpa(const Ano& a)
{
    for (const char* resto : {"publ2027", "publ2027_bak", "publ2027_tmp"})
        apaga(a.nome(resto).toLatin1().constData());
}

// Commitments carried over, on the revised basis; another station holds
// the open year, reading it, throughout.
void BM_MudancaAnoServidor(benchmark::State& estado)
{
    Ano& a = ano(int(estado.range(0)));
    limpa(a);
    Ligacao outroPosto(a.endereco);
    Sql::valor(outroPosto.db(), QStringLiteral("SELECT count(*) FROM movfor"));
    const MudancaAno::Pedido pedido{a.endereco, QStringLiteral("2027"), true, true};
    const Rede::Medida rede(Rede::Lado::Programa);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(MudancaAno::abre(pedido));
        estado.PauseTiming();
        limpa(a);
        estado.ResumeTiming();
    }
    rede.regista(estado);
}
BENCHMARK_SERVIDOR(BM_MudancaAnoServidor, tamanhos);

void executa(PGconn* c, const QByteArray& sql, ExecStatusType esperado = PGRES_COMMAND_OK)
{
    PGresult* r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == esperado || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string m = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(m + " : " + sql.toStdString());
}

// One table out of one database into the other, bare.
void copia(PGconn* de, PGconn* para, const QByteArray& tabela, const QByteArray& colunas)
{
    executa(de, "COPY " + tabela + " (" + colunas + ") TO STDOUT", PGRES_COPY_OUT);
    executa(para, "COPY " + tabela + " (" + colunas + ") FROM STDIN", PGRES_COPY_IN);
    char* linha = nullptr;
    int n;
    while ((n = PQgetCopyData(de, &linha, 0)) > 0) {
        PQputCopyData(para, linha, n);
        PQfreemem(linha);
    }
    while (PGresult* r = PQgetResult(de))
        PQclear(r);
    PQputCopyEnd(para, nullptr);
    bool ok = true;
    while (PGresult* r = PQgetResult(para)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok)
        throw std::runtime_error("COPY " + tabela.toStdString());
}

// The same work bare: the totals, the new database with the layout, every
// table copied in one snapshot, the change's statements in one transaction
// (the opening movements by one INSERT ... SELECT of the same groups), the
// rename.
void BM_MudancaAnoServidorSimples(benchmark::State& estado)
{
    Ano& a = ano(int(estado.range(0)));
    limpa(a);
    const Servidor s = Rede::servidor(*AnoServidor::servidor(), Rede::Lado::Simples);
    Ligacao outroPosto(a.endereco);
    Sql::valor(outroPosto.db(), QStringLiteral("SELECT count(*) FROM movplano"));
    const QString nova = a.nome("publ2027_tmp");
    // Each table's columns, the server's rowid included, as the open year
    // holds them.
    std::vector<std::pair<QByteArray, QByteArray>> tabelas;
    {
        SimplesPg::Base aberto(s, a.nome("publ2026"));
        PGresult* r = PQexec(aberto.c(), "SELECT c.relname, string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) "
                                         "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                         "WHERE c.relnamespace = 'publ'::regnamespace AND c.relkind = 'r' "
                                         "AND a.attnum > 0 AND NOT a.attisdropped GROUP BY c.relname");
        for (int i = 0; i < PQntuples(r); ++i)
            tabelas.push_back({PQgetvalue(r, i, 0), PQgetvalue(r, i, 1)});
        PQclear(r);
    }
    const QByteArray totais = SimplesPg::numera(TotaisFecho::instrucao());
    const QByteArray abertura =
        SimplesPg::numera(QStringLiteral("INSERT INTO movplano (conta, centrocusto, data, tipo, valor) "
                                         "SELECT conta, centro, '2027-01-01', 'I', soma FROM ("
                                         "SELECT min(trim(conta)) AS conta, min(trim(centrocusto)) AS centro, "
                                         "coalesce(%1, 0) + coalesce(%2, 0) AS soma FROM movplano "
                                         "WHERE conta IS NOT NULL GROUP BY lower(trim(conta)), "
                                         "lower(trim(centrocusto))) g WHERE soma <> 0 ORDER BY lower(conta)")
                              .arg(TotaisFecho::SomaIniciais, TotaisFecho::SomaRevisoes));
    const Rede::Medida rede(Rede::Lado::Simples);
    for (auto _ : estado) {
        SimplesPg::Base aberto(s, a.nome("publ2026"));
        aberto.executa("BEGIN ISOLATION LEVEL SERIALIZABLE");
        executa(aberto.c(), totais);
        aberto.executa("COMMIT");
        Dialecto::criaBaseDados(s, nova);
        {
            SimplesPg::Base destino(s, nova);
            aberto.executa("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
            destino.executa("BEGIN");
            for (const auto& [tabela, colunas] : tabelas)
                copia(aberto.c(), destino.c(), tabela, colunas);
            destino.executa("COMMIT");
            aberto.executa("COMMIT");
            destino.executa("BEGIN ISOLATION LEVEL SERIALIZABLE");
            destino.executa("UPDATE plano SET DOTANOANT = CASE WHEN DOTACAO_INICIAL IS NULL OR DOTACAO_REVISTA IS "
                            "NULL THEN 0 ELSE DOTACAO_INICIAL + DOTACAO_REVISTA END, DOTACAO_INICIAL = 0, "
                            "DOTACAO_REVISTA = 0, EXECUTADA = 0");
            executa(destino.c(), "CREATE TEMPORARY TABLE velho AS SELECT * FROM movplano");
            destino.executa("DELETE FROM movplano");
            executa(destino.c(), QByteArray(abertura).replace("FROM movplano", "FROM velho"));
            destino.executa("DELETE FROM movfor WHERE situacao IS NULL OR situacao || '' <> 'C'");
            for (const char* t : {"docdesp", "folhatexto", "folhaobsgeral", "reqtrans", "movfolha", "folhaexcel",
                                  "planoexcel", "recibos", "History", "linreq", "movreq", "folhaobs", "ligacao"})
                destino.executa((std::string("DELETE FROM ") + t).c_str());
            destino.executa("COMMIT");
        }
        Dialecto::renomeiaBaseDados(s, nova, a.nome("publ2027"));
        estado.PauseTiming();
        limpa(a);
        estado.ResumeTiming();
    }
    rede.regista(estado);
}
BENCHMARK_SERVIDOR(BM_MudancaAnoServidorSimples, tamanhos);

} // namespace
