// The open commitments listing and the balance by alínea over the budget
// benchmarks' year (AnoOrcamento).
#include "ListagemPeriodo.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"

#include "balances/BalanceteAlineas.h"
#include "planlistings/CativosEmAberto.h"
#include "balances/ui/ImpressaoBalanceteAlineas.h"
#include "planlistings/ui/ImpressaoCativosEmAberto.h"

#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"


#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <set>
#include <vector>

namespace {

// The open commitments (every heading, cost centre and supplier): the bare
// statement reads the period's commitments whose dates are real days, less
// the linked requisitions, in date order.
struct Cativos {
    static constexpr const char* Nome = "CativosEmAberto";
    static constexpr const char* Leitura =
        "SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor FROM movfor "
        "WHERE situacao = 'C' COLLATE BINARY AND data >= ? AND data <= ? AND date(data, '+0 days') = data "
        "AND NOT (movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero))) "
        "ORDER BY data, rowid";
    static constexpr std::initializer_list<int> Somas{6};
    // As the server runs it: the exact compare on a plain-text copy, the
    // link's number compared as the code it is.
    static constexpr const char* LeituraServidor =
        "SELECT data, rubrica, centrocusto, fornecedor, tipo, numero, valor FROM movfor "
        "WHERE CAST(situacao AS TEXT) = 'C' AND data >= $1 AND data <= $2 AND date(data, '+0 days') = data "
        "AND NOT (movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao "
        "WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))) ORDER BY data, rowid";

    static CativosEmAberto::Cativos le(QSqlDatabase& db, const QString& inicial, const QString& final)
    {
        return CativosEmAberto::cativos(db, {{}, {}, {}, inicial, final});
    }
    static Confere::Figuras figuras(const CativosEmAberto::Cativos& v)
    {
        Confere::Figuras f{std::int64_t(v.size()), {0}};
        for (const auto& c : v)
            f.somas[0] += c.valor.bruto();
        return f;
    }
    static std::vector<LinhaListagem> linhas(const CativosEmAberto::Cativos& v)
    {
        return ImpressaoCativosEmAberto::linhas(v);
    }
    static DescricaoListagem descricao(const QString& inicial, const QString& final)
    {
        return ImpressaoCativosEmAberto::descricao(QStringLiteral("Cativos em Aberto"),
                                                   {QStringLiteral("Junta de Freguesia"), QStringLiteral("*"),
                                                    QStringLiteral("*"), QStringLiteral("*"), inicial, final});
    }
};

void BM_CativosLeituraSimples(benchmark::State& e) { ListagemPeriodo::leituraSimples<Cativos>(e); }
void BM_CativosEmAbertoLinhas(benchmark::State& e) { ListagemPeriodo::linhas<Cativos>(e); }
void BM_CativosEmAbertoDocumento(benchmark::State& e) { ListagemPeriodo::documento<Cativos>(e); }
BENCHMARK(BM_CativosLeituraSimples)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_CativosEmAbertoLinhas)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_CativosEmAbertoDocumento)->Apply(ListagemPeriodo::tamanhos);

void BM_CativosEmAbertoPdf(benchmark::State& e) { ListagemPeriodo::pdf<Cativos>(e); }
void BM_CativosEmAbertoPdfSimples(benchmark::State& e) { ListagemPeriodo::pdfSimples<Cativos>(e); }
BENCHMARK(BM_CativosEmAbertoPdf)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_CativosEmAbertoPdfSimples)->Apply(ListagemPeriodo::tamanhos);

// The balance of the year by alínea or by group, every alínea: the engine's
// pass, the blocks, and the whole document laid out, as the preview gets it.
void balancete(benchmark::State& estado, BalanceteAlineas::Agrupamento agrupamento)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    const BalanceteAlineas::Criterios c{{}, true, agrupamento, QStringLiteral("2026-01-01"),
                                        QStringLiteral("2026-12-31")};
    ParPdf::documento(estado, [&](ControloImpressao& vp) {
        DescricaoListagem d = ImpressaoBalanceteAlineas::descricao(
            QStringLiteral("Balancete do Plano por Alíneas"), {QStringLiteral("Junta"), {}, {}}, agrupamento);
        d.mostraProgresso = false;
        const auto linhas = ImpressaoBalanceteAlineas::linhas(BalanceteAlineas::blocos(ligacao.db(), c), agrupamento);
        return registaListagem(vp, d, linhas, 1);
    });
}

void BM_BalanceteAlineasDocumento(benchmark::State& estado)
{
    balancete(estado, BalanceteAlineas::Agrupamento::Alineas);
}
BENCHMARK(BM_BalanceteAlineasDocumento)->Unit(benchmark::kMillisecond);

void BM_BalanceteGruposDocumento(benchmark::State& estado)
{
    balancete(estado, BalanceteAlineas::Agrupamento::Plano);
}
BENCHMARK(BM_BalanceteGruposDocumento)->Unit(benchmark::kMillisecond);

// The balance by alínea, every alínea, March to December, over the budget
// benchmarks' year at each size: its printed lines against its statements
// bare, one text for both engines ("?" numbered for the server), as the
// engine's pass of exact codes sends them: every code's budget movements by
// kind (the whole year), every code's open commitments not linked, executed
// signed and paid in the period, and the chart's headings with a budget
// movement. Before timing, the blocks and heading lines and the five figures'
// totals over the alínea lines and over the heading lines are checked equal to
// those the statements give (on this year every code of a movement is a
// heading of the chart with budget movements, of 17 characters and an alínea).
const char* const AlineasInicio = "2026-03-01";
const char* const AlineasFim = "2026-12-31";
const char* const AlineasOrcamento =
    "SELECT coalesce(CAST(conta AS TEXT), NULL), SUM(CASE WHEN tipo LIKE 'I%' THEN valor END), "
    "SUM(CASE WHEN tipo LIKE 'R%' THEN valor END), SUM(CASE WHEN tipo LIKE 'A%' THEN valor END) FROM movplano "
    "WHERE conta IS NOT NULL GROUP BY coalesce(CAST(conta AS TEXT), NULL)";
#define ALINEAS_LIGADO                                                                                                 \
    "(movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT)))"
#define ALINEAS_ASSINADO                                                                                               \
    "(CASE WHEN coalesce(CAST(movfor.tipo AS TEXT), NULL) = 'OR' THEN movfor.valor "                                   \
    "WHEN coalesce(CAST(movfor.afecta AS TEXT), NULL) = '+' THEN movfor.valor "                                        \
    "WHEN coalesce(CAST(movfor.afecta AS TEXT), NULL) = '-' THEN -movfor.valor ELSE 0 END)"
const char* const AlineasExecucao =
    "SELECT coalesce(CAST(rubrica AS TEXT), NULL), "
    "SUM(CASE WHEN ((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND movfor.situacao = 'C') "
    "AND NOT " ALINEAS_LIGADO " THEN valor END), "
    "SUM(CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' AND NOT " ALINEAS_LIGADO
    " THEN " ALINEAS_ASSINADO " END), "
    "SUM(CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' AND trim(movfor.AvNum) <> '' "
    "THEN " ALINEAS_ASSINADO " END) "
    "FROM movfor WHERE rubrica IS NOT NULL AND data >= ? AND data <= ? GROUP BY coalesce(CAST(rubrica AS TEXT), NULL)";
#undef ALINEAS_LIGADO
#undef ALINEAS_ASSINADO
const char* const AlineasPlano =
    "SELECT d.conta, d.titulo FROM (SELECT DISTINCT movplano.conta || '' AS conta, plano.titulo FROM movplano "
    "INNER JOIN plano ON movplano.conta = plano.codigo) AS d ORDER BY lower(d.conta), d.conta";

BalanceteAlineas::Criterios criteriosAlineas()
{
    return {{}, true, BalanceteAlineas::Agrupamento::Alineas, QString::fromLatin1(AlineasInicio),
            QString::fromLatin1(AlineasFim)};
}

// Blocks plus heading lines; the five figures summed over the alínea lines,
// then over the heading lines.
Confere::Figuras figurasAlineas(const std::vector<BalanceteAlineas::Bloco>& blocos)
{
    Confere::Figuras f{std::int64_t(blocos.size()), std::vector<std::int64_t>(10, 0)};
    const auto soma = [&f](const BalanceteAlineas::Figuras& g, std::size_t i) {
        for (Montante m : {g.inicial, g.revista, g.cativos, g.executado, g.pago})
            f.somas[i++] += m.bruto();
    };
    for (const BalanceteAlineas::Bloco& b : blocos) {
        soma(b.grupo.figuras, 0);
        f.linhas += std::int64_t(b.rubricas.size());
        for (const BalanceteAlineas::Linha& r : b.rubricas)
            soma(r.figuras, 5);
    }
    return f;
}

// The same from the statements' rows: the alíneas (characters 17 and 18,
// trimmed) of the chart's headings and the headings; the totals of the budget
// (initial, revised) and of the execution, twice.
Confere::Figuras figurasAlineas(const std::vector<QString>& contas, const std::vector<std::int64_t>& totais)
{
    std::set<QString> alineas;
    for (const QString& c : contas)
        if (const QString a = c.mid(16, 2).trimmed(); !a.isEmpty())
            alineas.insert(a);
    Confere::Figuras f{std::int64_t(alineas.size() + contas.size()), {}};
    const std::int64_t revista = totais[0] + totais[1] - totais[2];
    for (int vez = 0; vez < 2; ++vez)
        for (std::int64_t v : {totais[0], revista, totais[3], totais[4], totais[5]})
            f.somas.push_back(v);
    return f;
}

struct LeituraAlineas {
    Simples::Base base;
    Simples::Instrucao orcamento;
    Simples::Instrucao execucao;
    Simples::Instrucao plano;

    explicit LeituraAlineas(const QString& caminho)
        : base(caminho)
        , orcamento(base.h(), AlineasOrcamento)
        , execucao(base.h(), AlineasExecucao)
        , plano(base.h(), AlineasPlano)
    {
        execucao.texto(1, AlineasInicio).texto(2, AlineasFim);
    }

    std::int64_t percorre() { return orcamento.percorre() + execucao.percorre() + plano.percorre(); }

    Confere::Figuras figuras()
    {
        const Confere::Figuras o = Confere::soma(orcamento, {1, 2, 3});
        const Confere::Figuras e = Confere::soma(execucao, {1, 2, 3});
        std::vector<QString> contas;
        while (sqlite3_step(plano.s()) == SQLITE_ROW)
            contas.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plano.s(), 0))));
        sqlite3_reset(plano.s());
        return figurasAlineas(contas, {o.somas[0], o.somas[1], o.somas[2], e.somas[0], e.somas[1], e.somas[2]});
    }
};

std::vector<LinhaListagem> linhasAlineas(QSqlDatabase& db)
{
    return ImpressaoBalanceteAlineas::linhas(BalanceteAlineas::blocos(db, criteriosAlineas()),
                                             BalanceteAlineas::Agrupamento::Alineas);
}

// The bare reads of the year at `local` (a file, or a server's year with
// the bare reader of the server), timed.
template <class Leitura>
void somaSimplesAlineas(benchmark::State& estado, const QString& local)
{
    Leitura l(local);
    Confere::mede(estado, [&] { return l.percorre(); });
}

// The program's figures on `db` against the bare reads'.
template <class Leitura>
void confereAlineas(QSqlDatabase& db, Leitura& l)
{
    Confere::iguais("BalanceteAlineas", figurasAlineas(BalanceteAlineas::blocos(db, criteriosAlineas())), l.figuras());
}

// The program's rows of the same year timed, its figures checked first
// against the bare reads'.
template <class Leitura>
void linhasProgramaAlineas(benchmark::State& estado, const QString& local)
{
    Ligacao ligacao(local);
    {
        Leitura l(local);
        confereAlineas(ligacao.db(), l);
    }
    Confere::mede(estado, [&] { return linhasAlineas(ligacao.db()); });
}

void BM_BalanceteAlineasSomaSimples(benchmark::State& estado)
{
    somaSimplesAlineas<LeituraAlineas>(estado, AnoOrcamento::caminho(int(estado.range(0))));
}

void BM_BalanceteAlineasLinhas(benchmark::State& estado)
{
    linhasProgramaAlineas<LeituraAlineas>(estado, AnoOrcamento::caminho(int(estado.range(0))));
}
BENCHMARK(BM_BalanceteAlineasSomaSimples)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_BalanceteAlineasLinhas)->Apply(Tamanhos::movimentos);

// On the server copy of the same year: the same texts bare on libpq against
// the program on a Ligacao, the figures checked equal first.
struct LeituraAlineasServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao orcamento;
    SimplesPg::Instrucao execucao;
    SimplesPg::Instrucao plano;

    // On a connection of its own, or on the program's (emprestada).
    explicit LeituraAlineasServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada)
        , orcamento(base.c(), SimplesPg::numera(QString::fromLatin1(AlineasOrcamento)).constData())
        , execucao(base.c(), SimplesPg::numera(QString::fromLatin1(AlineasExecucao)).constData())
        , plano(base.c(), SimplesPg::numera(QString::fromLatin1(AlineasPlano)).constData())
    {
        execucao.texto(1, AlineasInicio).texto(2, AlineasFim);
    }

    std::int64_t percorre()
    {
        return orcamento.percorre().linhas + execucao.percorre().linhas + plano.percorre().linhas;
    }

    Confere::Figuras figuras()
    {
        PGresult* r = orcamento.corre();
        const SimplesPg::Figuras o = SimplesPg::soma(r, {1, 2, 3});
        PQclear(r);
        r = execucao.corre();
        const SimplesPg::Figuras e = SimplesPg::soma(r, {1, 2, 3});
        PQclear(r);
        r = plano.corre();
        std::vector<QString> contas;
        for (int i = 0; i < PQntuples(r); ++i)
            contas.push_back(QString::fromUtf8(PQgetvalue(r, i, 0)));
        PQclear(r);
        return figurasAlineas(contas, {o.somas[0], o.somas[1], o.somas[2], e.somas[0], e.somas[1], e.somas[2]});
    }
};

void BM_BalanceteAlineasSomaServidorSimples(benchmark::State& estado)
{
    somaSimplesAlineas<LeituraAlineasServidor>(estado, AnoOrcamento::endereco(int(estado.range(0))));
}

void BM_BalanceteAlineasLinhasServidor(benchmark::State& estado)
{
    linhasProgramaAlineas<LeituraAlineasServidor>(estado, AnoOrcamento::endereco(int(estado.range(0))));
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_BalanceteAlineasParServidor(benchmark::State& estado)
{
    ParServidor::listagem<LeituraAlineasServidor>(estado, AnoOrcamento::endereco(int(estado.range(0))),
                                                  confereAlineas<LeituraAlineasServidor>, linhasAlineas);
}

BENCHMARK_SERVIDOR(BM_BalanceteAlineasSomaServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_BalanceteAlineasLinhasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_BalanceteAlineasParServidor, Tamanhos::movimentosServidor);

void BM_CativosLeituraServidorSimples(benchmark::State& e) { ListagemPeriodo::leituraServidor<Cativos>(e); }
void BM_CativosEmAbertoLinhasServidor(benchmark::State& e) { ListagemPeriodo::linhasServidor<Cativos>(e); }
BENCHMARK_SERVIDOR(BM_CativosLeituraServidorSimples, ListagemPeriodo::tamanhosServidor);
BENCHMARK_SERVIDOR(BM_CativosEmAbertoLinhasServidor, ListagemPeriodo::tamanhosServidor);

// The two above in turn, each iteration both.
void BM_CativosEmAbertoParServidor(benchmark::State& e) { ListagemPeriodo::parServidor<Cativos>(e); }
BENCHMARK_SERVIDOR(BM_CativosEmAbertoParServidor, ListagemPeriodo::tamanhosServidor);

} // namespace
