// The supplier trial balance and account statement over the budget
// benchmarks' year at 50,000, 200,000 and 1,000,000 movements, its 500
// suppliers chosen, for April to September: each against the bare statement
// of the same figures (the balance's five grouped figures joined to the
// supplier file; the statement's rows of every chosen supplier with the first
// sheet line of each paid row of the period, after the supplier records),
// stepped to its end, the figures of both checked equal before timing; and
// both whole documents, and each exported to PDF against its bare read and
// the same document drawn on a bare QPdfWriter.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "Tamanhos.h"
#include "SimplesPg.h"

#include "ledger/BalanceteFornecedores.h"
#include "ledger/ExtractoFornecedores.h"
#include "ledger/ui/ImpressaoBalanceteFornecedores.h"
#include "ledger/ui/ImpressaoExtractoFornecedores.h"

#include "core/Ligacao.h"
#include "printing/ControloImpressao.h"

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const Inicio = "2026-04-01";
const char* const Fim = "2026-09-30";

ContasFornecedores::Criterios periodo()
{
    ContasFornecedores::Criterios c;
    c.dataInicial = QString::fromLatin1(Inicio);
    c.dataFinal = QString::fromLatin1(Fim);
    return c;
}

// The balance as the program asks it: per supplier the count, what was
// billed and paid in the period and up to its end, signed by afecta.
std::string balancete()
{
    const auto soma = [](const std::string& condicao) {
        return ", SUM(CASE WHEN " + condicao +
               " THEN CASE afecta WHEN '+' THEN valor WHEN '-' THEN -valor ELSE 0 END END)";
    };
    const std::string ateFim = "data <> '' AND data <= ?2";
    const std::string noPeriodo = ateFim + " AND data >= ?1";
    const std::string pago = " AND situacao = 'P' COLLATE BINARY";
    return "SELECT f.CODIGO, f.NOME, f.CONTRIBUINTE, s.n, s.fp, s.pp, s.fa, s.pa FROM fornecedor f "
           "LEFT JOIN (SELECT fornecedor, COUNT(*) AS n" +
           soma(noPeriodo) + " AS fp" + soma(noPeriodo + pago) + " AS pp" + soma(ateFim) + " AS fa" +
           soma(ateFim + pago) +
           " AS pa FROM movfor WHERE natureza = 'F' GROUP BY fornecedor) s ON s.fornecedor = f.CODIGO "
           "WHERE f.record > 0 ORDER BY f.CODIGO";
}

// The statement's two reads: the chosen suppliers' records, then all their
// rows in order, a paid row of the period with its first sheet line.
const char* const Fichas = "SELECT f.record, f.CODIGO, f.NOME, f.MORADA, f.LOCAL, f.CCUSTO, f.SITUACAO, f.FAMILIA "
                           "FROM fornecedor f WHERE f.record > 0";
const char* const Linhas =
    "SELECT f.record, m.data, m.tipo, m.numero, m.afecta, m.situacao, m.valor, l.numfolha, l.datafolha, l.rowid AS linha "
    "FROM movfor m JOIN fornecedor f ON f.CODIGO = m.fornecedor LEFT JOIN movfolha l ON l.rowid = CASE WHEN "
    "m.situacao = 'P' COLLATE BINARY AND m.data >= ?1 AND m.data <= ?2 THEN (SELECT rowid FROM movfolha "
    "WHERE fornecedor = m.fornecedor AND tipfact = m.tipo AND numfact = m.numero ORDER BY rowid LIMIT 1) END "
    "WHERE f.record > 0 AND m.natureza = 'F' ORDER BY f.CODIGO, m.data, m.tipo, m.numero, m.record";

struct Bruto {
    Simples::Base base;
    explicit Bruto(benchmark::State& estado) : base(AnoOrcamento::caminho(int(estado.range(0)))) {}
    std::int64_t inteiro(const std::string& sql)
    {
        Simples::Instrucao q(base.h(), sql.c_str());
        return q.texto(1, Inicio).texto(2, Fim).inteiro();
    }
};

void confere(benchmark::State& estado, bool iguais)
{
    if (!iguais)
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
}

void BM_BalanceteLeitura(benchmark::State& estado)
{
    Bruto b(estado);
    Simples::Instrucao q(b.base.h(), balancete().c_str());
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, Inicio).texto(2, Fim).percorre());
}
BENCHMARK(BM_BalanceteLeitura)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The balance's figures as the program gives them: its suppliers, and each
// of the four figures summed over them.
struct FigurasBalancete {
    std::int64_t fornecedores = 0;
    std::array<std::int64_t, 4> somas{};
};

FigurasBalancete figurasBalancete(QSqlDatabase& db)
{
    const auto r = BalanceteFornecedores::calcula(db, periodo(), BalanceteFornecedores::Ordem::Nome);
    FigurasBalancete f;
    f.fornecedores = std::int64_t(r.linhas.size());
    for (const auto& l : r.linhas) {
        f.somas[0] += l.facturadoPeriodo.bruto();
        f.somas[1] += l.pagoPeriodo.bruto();
        f.somas[2] += l.facturado.bruto();
        f.somas[3] += l.pago.bruto();
    }
    return f;
}

// The balance's figures against the bare statement's.
bool confereBalancete(benchmark::State& estado, QSqlDatabase& db)
{
    const FigurasBalancete f = figurasBalancete(db);
    Bruto b(estado);
    const std::string dentro = "FROM (" + balancete() + ")";
    bool iguais = b.inteiro("SELECT COUNT(*) " + dentro + " WHERE n > 0") == f.fornecedores;
    const char* colunas[] = {"fp", "pp", "fa", "pa"};
    for (int i = 0; i < 4; ++i)
        iguais = iguais && b.inteiro(std::string("SELECT SUM(") + colunas[i] + ") " + dentro) == f.somas[std::size_t(i)];
    return iguais && f.fornecedores > 0;
}

void BM_BalanceteSomas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    QSqlDatabase& db = ligacao.db();
    confere(estado, confereBalancete(estado, db));
    for (auto _ : estado)
        benchmark::DoNotOptimize(BalanceteFornecedores::calcula(db, periodo(), BalanceteFornecedores::Ordem::Nome));
}
BENCHMARK(BM_BalanceteSomas)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

void BM_ExtractoLeitura(benchmark::State& estado)
{
    Bruto b(estado);
    Simples::Instrucao fichas(b.base.h(), Fichas);
    Simples::Instrucao linhas(b.base.h(), Linhas);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(fichas.percorre());
        benchmark::DoNotOptimize(linhas.texto(1, Inicio).texto(2, Fim).percorre());
    }
}
BENCHMARK(BM_ExtractoLeitura)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// The statement's figures as the program gives them: whether it has
// accounts, the rows of the period, their signed sum, the paid ones with a
// sheet, and what was billed up to the end.
struct FigurasExtracto {
    bool contas = false;
    std::int64_t linhas = 0, soma = 0, comFolha = 0, facturado = 0;
};

FigurasExtracto figurasExtracto(QSqlDatabase& db)
{
    const auto r = ExtractoFornecedores::calcula(db, periodo());
    FigurasExtracto f;
    f.contas = !r.contas.empty();
    for (const auto& c : r.contas) {
        f.facturado += c.facturado.bruto();
        for (const auto& m : c.movimentos) {
            ++f.linhas;
            f.soma += m.valor ? m.valor->bruto() : 0;
            f.comFolha += m.folha.has_value();
        }
    }
    return f;
}

// The statement's figures against the bare statements'.
bool confereExtracto(benchmark::State& estado, QSqlDatabase& db)
{
    const auto [contas, linhas, soma, comFolha, facturado] = figurasExtracto(db);
    Bruto b(estado);
    const std::string dentro = std::string("FROM (") + Linhas + ") WHERE data <> ''";
    const std::string sinal = "CASE afecta WHEN '+' THEN valor WHEN '-' THEN -valor ELSE 0 END";
    const std::string periodo = " AND data >= ?1 AND data <= ?2";
    return contas && b.inteiro("SELECT COUNT(*) " + dentro + periodo) == linhas &&
           b.inteiro("SELECT SUM(" + sinal + ") " + dentro + periodo) == soma &&
           b.inteiro("SELECT COUNT(linha) " + dentro + periodo + " AND situacao = 'P' COLLATE BINARY") == comFolha &&
           b.inteiro("SELECT SUM(" + sinal + ") " + dentro + " AND data <= ?2") == facturado;
}

void BM_ExtractoLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    QSqlDatabase& db = ligacao.db();
    confere(estado, confereExtracto(estado, db));
    for (auto _ : estado)
        benchmark::DoNotOptimize(ExtractoFornecedores::calcula(db, periodo()));
}
BENCHMARK(BM_ExtractoLinhas)->Arg(50000)->Arg(200000)->Arg(1000000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

// A whole document: figures, rows, pages laid out. `prepara` gives the
// description and the rows.
template <typename F>
bool regista(ControloImpressao& vp, QSqlDatabase& db, F& prepara)
{
    auto [d, linhas] = prepara(db);
    d.mostraProgresso = false;
    return registaListagem(vp, d, linhas);
}

template <typename F>
void documento(benchmark::State& estado, F&& prepara)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), prepara); });
}

// The document exported to PDF; against the pair's bare read, its figures
// checked equal first, and the same document drawn on a bare QPdfWriter.
template <typename F>
void pdf(benchmark::State& estado, F&& prepara)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), prepara); });
}

template <typename F, typename Le>
void pdfSimples(benchmark::State& estado, const char* nome, bool (*iguais)(benchmark::State&, QSqlDatabase&),
                F&& prepara, Le&& le)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    if (!iguais(estado, ligacao.db())) {
        confere(estado, false);
        return;
    }
    ParPdf::simples(
        estado, nome, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), prepara); }, le);
}

std::pair<DescricaoListagem, std::vector<LinhaListagem>> balanceteDocumento(QSqlDatabase& db)
{
    const auto r = BalanceteFornecedores::calcula(db, periodo(), BalanceteFornecedores::Ordem::Nome);
    ImpressaoBalanceteFornecedores::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.periodo = QStringLiteral("De 01-04-2026  a  30-09-2026");
    c.fornecedor = c.centroCusto = c.situacao = c.familia = QStringLiteral("*");
    return std::pair(ImpressaoBalanceteFornecedores::descricao(c), ImpressaoBalanceteFornecedores::linhas(r, false));
}

std::pair<DescricaoListagem, std::vector<LinhaListagem>> extractoDocumento(QSqlDatabase& db)
{
    const auto r = ExtractoFornecedores::calcula(db, periodo());
    return std::pair(ImpressaoExtractoFornecedores::descricao(QStringLiteral("Junta de Freguesia"),
                                                              QStringLiteral("De 01-04-2026  a  30-09-2026"), r),
                     ImpressaoExtractoFornecedores::linhas(r));
}

void BM_BalanceteDocumento(benchmark::State& estado) { documento(estado, balanceteDocumento); }
BENCHMARK(BM_BalanceteDocumento)->Arg(200000)->ArgName("movimentos")->Unit(benchmark::kMillisecond);

void BM_ExtractoDocumento(benchmark::State& estado) { documento(estado, extractoDocumento); }
BENCHMARK(BM_ExtractoDocumento)->Arg(50000)->ArgName("movimentos")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BalanceteFornecedoresPdf(benchmark::State& estado) { pdf(estado, balanceteDocumento); }
void BM_BalanceteFornecedoresPdfSimples(benchmark::State& estado)
{
    Bruto b(estado);
    Simples::Instrucao q(b.base.h(), balancete().c_str());
    pdfSimples(estado, "BalanceteFornecedores", confereBalancete, balanceteDocumento,
               [&] { benchmark::DoNotOptimize(q.texto(1, Inicio).texto(2, Fim).percorre()); });
}
BENCHMARK(BM_BalanceteFornecedoresPdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_BalanceteFornecedoresPdfSimples)->Apply(Tamanhos::movimentos);

void BM_ExtractoPdf(benchmark::State& estado) { pdf(estado, extractoDocumento); }
void BM_ExtractoPdfSimples(benchmark::State& estado)
{
    Bruto b(estado);
    Simples::Instrucao fichas(b.base.h(), Fichas);
    Simples::Instrucao linhas(b.base.h(), Linhas);
    pdfSimples(estado, "ExtractoFornecedores", confereExtracto, extractoDocumento, [&] {
        benchmark::DoNotOptimize(fichas.percorre());
        benchmark::DoNotOptimize(linhas.texto(1, Inicio).texto(2, Fim).percorre());
    });
}
BENCHMARK(BM_ExtractoPdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_ExtractoPdfSimples)->Apply(Tamanhos::movimentos);

// On a server year (AnoOrcamento::endereco, up to 200,000 movements): the
// same statements as the server runs them ($1, $2; the exact compare on a
// plain-text copy) bare on libpq, against the program on a Ligacao to the
// same year; the figures of both checked equal first, read from the bare
// rows themselves.
std::string servidor(std::string sql)
{
    const auto troca = [&sql](const std::string& de, const std::string& para) {
        for (std::size_t i = sql.find(de); i != std::string::npos; i = sql.find(de, i + para.size()))
            sql.replace(i, de.size(), para);
    };
    troca("?1", "$1");
    troca("?2", "$2");
    troca("m.situacao = 'P' COLLATE BINARY", "CAST(m.situacao AS TEXT) = 'P'");
    troca("situacao = 'P' COLLATE BINARY", "CAST(situacao AS TEXT) = 'P'");
    return sql;
}

std::int64_t inteiro(PGresult* r, int l, int c) { return std::strtoll(PQgetvalue(r, l, c), nullptr, 10); }

// A server pair: the bare reads of `Leitura` (on the year's address and the
// connection to borrow, none for its own; percorre() its timed reads,
// iguais(db) against the program's figures) and the program's path
// `programa`, the figures checked first; apart, and in turn in one
// benchmark (ParServidor.h).
template <class Leitura>
void leituraServidor(benchmark::State& estado)
{
    Leitura b(AnoOrcamento::endereco(int(estado.range(0))), nullptr);
    for (auto _ : estado)
        b.percorre();
}

template <class Leitura>
void programaServidor(benchmark::State& estado, void (*programa)(QSqlDatabase&))
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    confere(estado, Leitura(endereco, nullptr).iguais(ligacao.db()));
    for (auto _ : estado)
        programa(ligacao.db());
}

template <class Leitura>
void parServidor(benchmark::State& estado, void (*programa)(QSqlDatabase&))
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    Leitura b(endereco, ParServidor::sessao(ligacao.db()));
    if (!b.iguais(ligacao.db())) {
        confere(estado, false);
        return;
    }
    ParServidor::mede(
        estado, [&] { programa(ligacao.db()); }, [&] { b.percorre(); });
}

// The balance's bare statement on a server year, on a connection of its own
// or on the program's (emprestada).
struct BalanceteServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    BalanceteServidor(const QString& endereco, pg_conn* emprestada)
        : base(endereco, emprestada), q(base.c(), servidor(balancete()).c_str())
    {
    }

    void percorre() { benchmark::DoNotOptimize(q.texto(1, Inicio).texto(2, Fim).percorre()); }

    // Whether the program's balance on `db` has the bare rows' figures.
    bool iguais(QSqlDatabase& db)
    {
        const FigurasBalancete f = figurasBalancete(db);
        PGresult* res = q.texto(1, Inicio).texto(2, Fim).corre();
        FigurasBalancete nossas;
        for (int l = 0; l < PQntuples(res); ++l) {
            nossas.fornecedores += inteiro(res, l, 3) > 0;
            for (int i = 0; i < 4; ++i)
                nossas.somas[std::size_t(i)] += inteiro(res, l, 4 + i);
        }
        PQclear(res);
        return f.fornecedores > 0 && nossas.fornecedores == f.fornecedores && nossas.somas == f.somas;
    }
};

void balanceteServidor(QSqlDatabase& db)
{
    benchmark::DoNotOptimize(BalanceteFornecedores::calcula(db, periodo(), BalanceteFornecedores::Ordem::Nome));
}

void BM_BalanceteLeituraServidorSimples(benchmark::State& e) { leituraServidor<BalanceteServidor>(e); }
void BM_BalanceteSomasServidor(benchmark::State& e) { programaServidor<BalanceteServidor>(e, balanceteServidor); }
void BM_BalanceteSomasParServidor(benchmark::State& e) { parServidor<BalanceteServidor>(e, balanceteServidor); }

// The statement's two bare reads on a server year, on a connection of its
// own or on the program's (emprestada).
struct ExtractoServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao fichas;
    SimplesPg::Instrucao linhas;

    ExtractoServidor(const QString& endereco, pg_conn* emprestada)
        : base(endereco, emprestada), fichas(base.c(), Fichas), linhas(base.c(), servidor(Linhas).c_str())
    {
    }

    void percorre()
    {
        benchmark::DoNotOptimize(fichas.percorre());
        benchmark::DoNotOptimize(linhas.texto(1, Inicio).texto(2, Fim).percorre());
    }

    // Whether the program's statement on `db` has the same four figures as
    // the bare rows (columns: 1 data, 4 afecta, 5 situacao, 6 valor, 9 the
    // sheet line).
    bool iguais(QSqlDatabase& db)
    {
        const auto [contas, quantas, soma, comFolha, facturado] = figurasExtracto(db);
        PGresult* res = linhas.texto(1, Inicio).texto(2, Fim).corre();
        std::int64_t nLinhas = 0, nSoma = 0, nComFolha = 0, nFacturado = 0;
        for (int l = 0; l < PQntuples(res); ++l) {
            const char* data = PQgetvalue(res, l, 1);
            if (PQgetisnull(res, l, 1) || !*data || std::strcmp(data, Fim) > 0)
                continue;
            const char* afecta = PQgetvalue(res, l, 4);
            const std::int64_t v = std::strcmp(afecta, "+") == 0   ? inteiro(res, l, 6)
                                   : std::strcmp(afecta, "-") == 0 ? -inteiro(res, l, 6)
                                                                   : 0;
            nFacturado += v;
            if (std::strcmp(data, Inicio) < 0)
                continue;
            ++nLinhas;
            nSoma += v;
            nComFolha += std::strcmp(PQgetvalue(res, l, 5), "P") == 0 && !PQgetisnull(res, l, 9);
        }
        PQclear(res);
        return contas && nLinhas == quantas && nSoma == soma && nComFolha == comFolha && nFacturado == facturado;
    }
};

void extractoServidor(QSqlDatabase& db) { benchmark::DoNotOptimize(ExtractoFornecedores::calcula(db, periodo())); }

void BM_ExtractoLeituraServidorSimples(benchmark::State& e) { leituraServidor<ExtractoServidor>(e); }
void BM_ExtractoLinhasServidor(benchmark::State& e) { programaServidor<ExtractoServidor>(e, extractoServidor); }
void BM_ExtractoParServidor(benchmark::State& e) { parServidor<ExtractoServidor>(e, extractoServidor); }

BENCHMARK_SERVIDOR(BM_BalanceteLeituraServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_BalanceteSomasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_BalanceteSomasParServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_ExtractoLeituraServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_ExtractoLinhasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_ExtractoParServidor, Tamanhos::movimentosServidor);

} // namespace
