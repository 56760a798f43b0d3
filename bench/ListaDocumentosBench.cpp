// The list of the supplier documents window over a year of documents: the
// statement read to its end into the grid's model, as the window loads it,
// against the same statement bare (Simples) stepped to its end.
#include "AnoNovo.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "controls/ModeloConsulta.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "documents/ListaDocumentos.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int documentos = 50000;
constexpr int fornecedores = 2000;

struct Base : AnoNovo {
    Base()
    {
        QSqlDatabase& db = ligacao->db();
        Transacao t(db);
        // Mostly invoices and credit notes, most of them processed; a few
        // salary postings and requisition commitments that the list leaves out.
        const char* tipos[] = {"FT", "FT", "FT", "NC", "FT", "FT", "ND", "FT", "OR", "RE"};
        const char* situacoes[] = {"P", "P", "A", "P", "T", "A", "P", "C", "P", "A"};
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO movfor (tipo, numero, fornecedor, data, datalanca, afecta, natureza, situacao, valor, "
            "observa1, observa2, centrocusto, rubrica, folhanum, datafolha, descc, descv) "
            "VALUES (?, ?, ?, ?, ?, '+', 'F', ?, ?, ?, 'Segunda linha de observações', 'CC1', "
            "'02.01.01.020101.A', ?, ?, ?, ?)"));
        for (int i = 0; i < documentos; ++i) {
            const QString data = QStringLiteral("2026-%1-%2")
                                     .arg(1 + i % 12, 2, 10, QChar(u'0'))
                                     .arg(1 + i % 28, 2, 10, QChar(u'0'));
            const bool naFolha = situacoes[i % 10][0] != u'A';
            for (const QVariant& v : QVariantList{
                     QString::fromLatin1(tipos[(i / 10) % 10]), QStringLiteral("FT %1/2026").arg(i),
                     QStringLiteral("%1").arg(1 + (i * 7) % fornecedores, 8, 10, QChar(u'0')), data, data,
                     QString::fromLatin1(situacoes[i % 10]), qlonglong(100000 + i * 37),
                     QStringLiteral("Material de escritório, requisição %1").arg(i),
                     naFolha ? QVariant(QStringLiteral("%1").arg(i / 40, 10, 10, QChar(u'0'))) : QVariant(),
                     naFolha ? QVariant(data) : QVariant(), i % 9 == 0 ? QVariant(2) : QVariant(),
                     i % 9 == 0 ? QVariant(qlonglong(2500 + i)) : QVariant()})
                q.addBindValue(v);
            q.exec();
        }
        t.commit();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// As the documents window loads its grid.
void carrega(ModeloConsulta& modelo, const ListaDocumentos::Consulta& c, QSqlDatabase& db)
{
    modelo.carrega(db, c.sql, c.valores);
}

void BM_ListaDocumentosTodos(benchmark::State& estado)
{
    base();
    ModeloConsulta modelo;
    for (auto _ : estado) {
        carrega(modelo, ListaDocumentos::todos(), base().ligacao->db());
        benchmark::DoNotOptimize(modelo.rowCount());
    }
    estado.counters["linhas"] = double(modelo.rowCount());
}
BENCHMARK(BM_ListaDocumentosTodos)->Unit(benchmark::kMillisecond);

void BM_ListaDocumentosProcessados(benchmark::State& estado)
{
    base();
    ModeloConsulta modelo;
    ListaDocumentos::Filtro f;
    f.processados = true;
    for (auto _ : estado) {
        carrega(modelo, ListaDocumentos::filtrada(f), base().ligacao->db());
        benchmark::DoNotOptimize(modelo.rowCount());
    }
    estado.counters["linhas"] = double(modelo.rowCount());
}
BENCHMARK(BM_ListaDocumentosProcessados)->Unit(benchmark::kMillisecond);

// The yardstick: the same statement and values bare, on the same file.
void BM_ListaDocumentosSimples(benchmark::State& estado)
{
    ListaDocumentos::Filtro f;
    f.processados = true;
    const ListaDocumentos::Consulta c = estado.range(0) ? ListaDocumentos::filtrada(f) : ListaDocumentos::todos();
    Simples::Base b(base().ligacao->db().databaseName());
    Simples::Instrucao q(b.h(), c.sql.toUtf8().constData());
    std::int64_t n = 0;
    for (auto _ : estado) {
        for (int i = 0; i < c.valores.size(); ++i)
            q.texto(i + 1, c.valores.at(i).toString());
        n = q.percorre();
    }
    estado.counters["linhas"] = double(n);
}
BENCHMARK(BM_ListaDocumentosSimples)->Arg(0)->Arg(1)->ArgName("processados")->Unit(benchmark::kMillisecond);

// On a server year, a copy of the same year: the list into its model
// through the program's connection, against the same statement bare on
// libpq, its rows checked equal to the model's first.
const QString& endereco() { return AnoServidor::copia(base().ligacao->db().databaseName(), "publ_bench_documentos"); }

ListaDocumentos::Consulta consulta(bool processados)
{
    ListaDocumentos::Filtro f;
    f.processados = true;
    return processados ? ListaDocumentos::filtrada(f) : ListaDocumentos::todos();
}

void BM_ListaDocumentosServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    const ListaDocumentos::Consulta c = consulta(estado.range(0) != 0);
    ModeloConsulta modelo;
    for (auto _ : estado) {
        carrega(modelo, c, ligacao.db());
        benchmark::DoNotOptimize(modelo.rowCount());
    }
    estado.counters["linhas"] = double(modelo.rowCount());
}

// The list's statement bare, its values bound; on a connection of its own,
// or on the program's (emprestada).
struct ListaServidor {
    ListaDocumentos::Consulta c;
    SimplesPg::Base b;
    SimplesPg::Instrucao q;

    explicit ListaServidor(bool processados, pg_conn* emprestada = nullptr)
        : c(consulta(processados)), b(endereco(), emprestada), q(b.c(), SimplesPg::numera(c.sql).constData())
    {
        for (int i = 0; i < c.valores.size(); ++i)
            q.texto(i + 1, c.valores.at(i).toString());
    }

    // The model loaded on `db` against the statement's rows.
    bool confere(benchmark::State& estado, QSqlDatabase& db)
    {
        ModeloConsulta modelo;
        carrega(modelo, c, db);
        const std::int64_t linhas = q.percorre().linhas;
        if (linhas != modelo.rowCount() || linhas == 0) {
            estado.SkipWithError("a lista e a instrução simples não dão as mesmas linhas");
            return false;
        }
        return true;
    }
};

void BM_ListaDocumentosServidorSimples(benchmark::State& estado)
{
    ListaServidor l(estado.range(0) != 0);
    {
        Ligacao ligacao(endereco());
        if (!l.confere(estado, ligacao.db()))
            return;
    }
    Confere::mede(estado, [&] { return l.q.percorre().linhas; });
}

// The two above in turn, each iteration both (ParServidor.h); the rows
// checked first as there.
void BM_ListaDocumentosParServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    ListaServidor l(estado.range(0) != 0, ParServidor::sessao(ligacao.db()));
    if (!l.confere(estado, ligacao.db()))
        return;
    ModeloConsulta modelo;
    ParServidor::mede(
        estado,
        [&] {
            carrega(modelo, l.c, ligacao.db());
            benchmark::DoNotOptimize(modelo.rowCount());
        },
        [&] { benchmark::DoNotOptimize(l.q.percorre().linhas); });
}

void processados(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->ArgName("processados")->Unit(benchmark::kMillisecond);
}
BENCHMARK_SERVIDOR(BM_ListaDocumentosServidor, processados);
BENCHMARK_SERVIDOR(BM_ListaDocumentosServidorSimples, processados);
BENCHMARK_SERVIDOR(BM_ListaDocumentosParServidor, processados);

} // namespace
