// The period history of headings on the budget benchmarks' year at 50,000,
// 200,000 and 1,000,000 movements: the listing of every heading, its rows and
// to its first preview page, against its statements run bare; and
// "&Calcular" for one heading against the bare sum of that heading.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "budget/PeriodosOrcamento.h"
#include "core/EDivNumeros.h"
#include "core/Ligacao.h"
#include "core/SomasMes.h"
#include "core/Sql.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "planlistings/HistoricoRubricas.h"
#include "planlistings/ui/ImpressaoHistoricoRubricas.h"

#include <QImage>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The listing's statements bare, for every heading under monthly control:
// the headings with budget movements and their titles; each heading's
// executed (a processed row in its sheet's month, signed) and committed (an
// open commitment not linked, in its own month) by month; each heading's
// allocation, its twelfth the monthly quota.
struct Leitura {
    Simples::Base base;
    Simples::Instrucao rubricas;
    Simples::Instrucao meses;
    Simples::Instrucao dotacoes;

    explicit Leitura(const QString& caminho)
        : base(caminho)
        , rubricas(base.h(), "SELECT movplano.conta, plano.titulo FROM movplano INNER JOIN plano "
                             "ON movplano.conta = plano.codigo GROUP BY movplano.conta, plano.titulo "
                             "ORDER BY movplano.conta")
        , meses(base.h(),
                "SELECT rubrica, substr(CASE WHEN p THEN datafolha ELSE data END, 6, 2) AS mes, "
                "SUM(CASE WHEN p THEN v END), SUM(CASE WHEN NOT p THEN valor END) "
                "FROM (SELECT rubrica, datafolha, data, valor, situacao = 'P' COLLATE BINARY AS p, "
                "CASE WHEN tipo = 'OR' COLLATE BINARY THEN valor WHEN afecta = '+' COLLATE BINARY THEN valor "
                "WHEN afecta = '-' COLLATE BINARY THEN -valor ELSE 0 END AS v FROM movfor "
                "WHERE rubrica >= ?1 AND rubrica <= ?2 AND (situacao = 'P' COLLATE BINARY "
                "OR ((tipo = 'RE' OR CativoAutomatico = 1) AND situacao = 'C' AND NOT (movfor.tipo = 'RE' "
                "AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero)))))) "
                "GROUP BY rubrica, mes")
        , dotacoes(base.h(), "SELECT conta, SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                             "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) FROM movplano "
                             "WHERE conta >= ?1 AND conta <= ?2 GROUP BY conta")
    {
        const QString de = AnoOrcamento::rubrica(0);
        const QString ate = AnoOrcamento::rubrica(AnoOrcamento::Rubricas - 1);
        meses.texto(1, de).texto(2, ate);
        dotacoes.texto(1, de).texto(2, ate);
    }

    void percorre()
    {
        benchmark::DoNotOptimize(rubricas.percorre());
        benchmark::DoNotOptimize(meses.percorre());
        benchmark::DoNotOptimize(dotacoes.percorre());
    }

    // Headings; quotas, executed and committed.
    Confere::Figuras figuras()
    {
        Confere::Figuras f{rubricas.percorre(), {0, 0, 0}};
        sqlite3_stmt* d = dotacoes.s();
        while (sqlite3_step(d) == SQLITE_ROW)
            f.somas[0] += Montante::deBruto(sqlite3_column_int64(d, 1)).divide(12, Montante::Regra::MeiaPar).bruto();
        sqlite3_reset(d);
        sqlite3_stmt* m = meses.s();
        while (sqlite3_step(m) == SQLITE_ROW) {
            f.somas[1] += sqlite3_column_int64(m, 2);
            f.somas[2] += sqlite3_column_int64(m, 3);
        }
        sqlite3_reset(m);
        return f;
    }
};

Confere::Figuras figuras(const HistoricoRubricas::Listagem& l)
{
    Confere::Figuras f{std::int64_t(l.blocos.size()), {0, 0, 0}};
    for (const HistoricoRubricas::Bloco& b : l.blocos) {
        f.somas[0] += b.historico.quota.bruto();
        for (const PeriodoOrcamento& p : b.historico.periodos) {
            f.somas[1] += p.executado.bruto();
            f.somas[2] += p.cativo.bruto();
        }
    }
    return f;
}

// The listing's rows for every heading under monthly control, through the
// program on `db`.
std::vector<LinhaListagem> linhasHistorico(QSqlDatabase& db)
{
    return ImpressaoHistoricoRubricas::linhas(HistoricoRubricas::calcula(db, "", "99", ""));
}

void BM_HistoricoRubricasLeituraSimples(benchmark::State& estado)
{
    Leitura l(AnoOrcamento::caminho(int(estado.range(0))));
    for (auto _ : estado)
        l.percorre();
}

// Every heading's periods and the listing's rows.
void BM_HistoricoRubricasLinhas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    {
        Leitura l(ligacao.db().databaseName());
        Confere::iguais("HistoricoRubricas", figuras(HistoricoRubricas::calcula(ligacao.db(), "", "99", "")),
                        l.figuras());
    }
    Confere::mede(estado, [&] { return linhasHistorico(ligacao.db()); });
}

// The listing of every heading under monthly control, as the window prints
// it: the figures, the rows, every page laid out. `blocos` gets the headings.
bool regista(ControloImpressao& vp, QSqlDatabase& db, std::size_t& blocos)
{
    const HistoricoRubricas::Listagem l = HistoricoRubricas::calcula(db, "", "99", "");
    blocos = l.blocos.size();
    DescricaoListagem d = ImpressaoHistoricoRubricas::descricao(l.controlo);
    d.mostraProgresso = false;
    return registaListagem(vp, d, ImpressaoHistoricoRubricas::linhas(l), 1);
}

// The same, and the first page drawn.
void BM_ListagemHistoricoPrimeiraPagina(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    int paginas = 0;
    std::size_t blocos = 0;
    for (auto _ : estado) {
        ControloImpressao vp;
        if (!regista(vp, ligacao.db(), blocos)) {
            estado.SkipWithError("Init falhou");
            break;
        }
        paginas = vp.documento().numeroPaginas();
        const QImage primeira = RenderizadorPagina::imagem(vp.documento().pagina(1), 96);
        benchmark::DoNotOptimize(primeira.constBits());
    }
    if (blocos != std::size_t(AnoOrcamento::Rubricas))
        estado.SkipWithError("rubricas em falta");
    estado.counters["paginas"] = paginas;
}

// The whole listing exported to PDF, against the bare read and the same
// document drawn on a bare QPdfWriter.
void BM_HistoricoRubricasPdf(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    std::size_t blocos = 0;
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), blocos); });
}

void BM_HistoricoRubricasPdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    Leitura l(ligacao.db().databaseName());
    Confere::iguais("HistoricoRubricas", figuras(HistoricoRubricas::calcula(ligacao.db(), "", "99", "")),
                    l.figuras());
    std::size_t blocos = 0;
    ParPdf::simples(
        estado, "HistoricoRubricas", [&](ControloImpressao& vp) { return regista(vp, ligacao.db(), blocos); },
        [&] { l.percorre(); });
}

BENCHMARK(BM_HistoricoRubricasLeituraSimples)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_HistoricoRubricasLinhas)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_ListagemHistoricoPrimeiraPagina)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_HistoricoRubricasPdf)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_HistoricoRubricasPdfSimples)->Apply(Tamanhos::movimentos);

// "&Calcular" for one heading: its periods read on the window's connection
// and written as the list shows them.
void calcula(QSqlDatabase& db, const EDivNumeros& numeros)
{
    const HistoricoRubrica h = historicoRubrica(db, AnoOrcamento::rubricaMedida(), QString());
    for (const PeriodoOrcamento& p : h.periodos)
        for (const Montante& m : {p.orcamentado, p.executado, p.cativo, p.saldo})
            benchmark::DoNotOptimize(numeros.FDNum(m, 2));
}

void BM_CalcularUmaRubrica(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho());
    const EDivNumeros numeros;
    for (auto _ : estado)
        calcula(ligacao.db(), numeros);
}
BENCHMARK(BM_CalcularUmaRubrica)->Unit(benchmark::kMicrosecond);

// On a server year: the listing's statements as the server runs them (its
// "$n", exact compares on a plain-text copy, the link's number compared as
// the code it is), bare on libpq, their figures checked equal to the
// listing's; and the listing's rows through the program's connection.
struct LeituraServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao rubricas;
    SimplesPg::Instrucao meses;
    SimplesPg::Instrucao dotacoes;

    // On a connection of its own, or on the program's (emprestada).
    explicit LeituraServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada)
        , rubricas(base.c(), "SELECT movplano.conta, plano.titulo FROM movplano INNER JOIN plano "
                             "ON movplano.conta = plano.codigo GROUP BY movplano.conta, plano.titulo "
                             "ORDER BY movplano.conta")
        , meses(base.c(),
                "SELECT rubrica, substr(CASE WHEN p THEN datafolha ELSE data END, 6, 2) AS mes, "
                "SUM(CASE WHEN p THEN v END), SUM(CASE WHEN NOT p THEN valor END) "
                "FROM (SELECT rubrica, datafolha, data, valor, CAST(situacao AS TEXT) = 'P' AS p, "
                "CASE WHEN CAST(tipo AS TEXT) = 'OR' THEN valor WHEN CAST(afecta AS TEXT) = '+' THEN valor "
                "WHEN CAST(afecta AS TEXT) = '-' THEN -valor ELSE 0 END AS v FROM movfor "
                "WHERE rubrica >= $1 AND rubrica <= $2 AND (CAST(situacao AS TEXT) = 'P' "
                "OR ((tipo = 'RE' OR CativoAutomatico = 1) AND situacao = 'C' AND NOT (movfor.tipo = 'RE' "
                "AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT)))))) "
                "AS m GROUP BY rubrica, mes")
        , dotacoes(base.c(), "SELECT conta, SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                             "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) FROM movplano "
                             "WHERE conta >= $1 AND conta <= $2 GROUP BY conta")
    {
        const QString de = AnoOrcamento::rubrica(0);
        const QString ate = AnoOrcamento::rubrica(AnoOrcamento::Rubricas - 1);
        meses.texto(1, de).texto(2, ate);
        dotacoes.texto(1, de).texto(2, ate);
    }

    void percorre()
    {
        benchmark::DoNotOptimize(rubricas.percorre());
        benchmark::DoNotOptimize(meses.percorre());
        benchmark::DoNotOptimize(dotacoes.percorre());
    }

    Confere::Figuras figuras()
    {
        Confere::Figuras f{rubricas.percorre().linhas, {0, 0, 0}};
        PGresult* d = dotacoes.corre();
        for (int l = 0; l < PQntuples(d); ++l)
            f.somas[0] += Montante::deBruto(std::strtoll(PQgetvalue(d, l, 1), nullptr, 10))
                              .divide(12, Montante::Regra::MeiaPar)
                              .bruto();
        PQclear(d);
        PGresult* m = meses.corre();
        for (int l = 0; l < PQntuples(m); ++l) {
            f.somas[1] += std::strtoll(PQgetvalue(m, l, 2), nullptr, 10);
            f.somas[2] += std::strtoll(PQgetvalue(m, l, 3), nullptr, 10);
        }
        PQclear(m);
        return f;
    }
};

// The bare read's figures against the program's on `db`.
void confereServidor(QSqlDatabase& db, LeituraServidor& l)
{
    Confere::iguais("HistoricoRubricasServidor", figuras(HistoricoRubricas::calcula(db, "", "99", "")), l.figuras());
}

void BM_HistoricoRubricasLeituraServidorSimples(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    LeituraServidor l(endereco);
    {
        Ligacao ligacao(endereco);
        confereServidor(ligacao.db(), l);
    }
    for (auto _ : estado)
        l.percorre();
}

void BM_HistoricoRubricasLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    Confere::mede(estado, [&] { return linhasHistorico(ligacao.db()); });
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_HistoricoRubricasParServidor(benchmark::State& estado)
{
    ParServidor::listagem<LeituraServidor>(estado, AnoOrcamento::endereco(int(estado.range(0))), confereServidor,
                                           linhasHistorico);
}

// 50,000 and 200,000 movements: a year of a million takes minutes to copy.
BENCHMARK_SERVIDOR(BM_HistoricoRubricasLeituraServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_HistoricoRubricasLinhasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_HistoricoRubricasParServidor, Tamanhos::movimentosServidor);

// "&Calcular" on a server year, on the window's connection, against the
// heading's sum bare on libpq.
void BM_SomaRubricaServidorSimples(benchmark::State& estado)
{
    SimplesPg::Base base(AnoOrcamento::endereco());
    SimplesPg::Instrucao q(base.c(), "SELECT SUM(valor) FROM movfor WHERE rubrica = $1");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, AnoOrcamento::rubricaMedida()).inteiro());
}

void BM_CalcularUmaRubricaServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco());
    const EDivNumeros numeros;
    for (auto _ : estado)
        calcula(ligacao.db(), numeros);
}

// The periods of "&Calcular" from what its statement gives: the control
// code, the heading's allocation, and executed and committed by month.
std::vector<PeriodoOrcamento> periodosDe(QString controlo, Montante dotacao, const MesesRubrica& meses)
{
    controlo = controlo.trimmed().left(1);
    if (mesesPorPeriodo(controlo) == 0)
        controlo = QStringLiteral("A");
    return periodosOrcamento(quotaPeriodo(dotacao, controlo), mesesPorPeriodo(controlo), meses);
}

// The month's sums of a grouped read, added where the month is one of the
// twelve (the month aggregate leaves any other out).
void somaMes(MesesRubrica& meses, long mes, std::int64_t executado, std::int64_t cativos)
{
    if (mes < 1 || mes > 12)
        return;
    meses.executado[std::size_t(mes - 1)] += Montante::deBruto(executado);
    meses.cativos[std::size_t(mes - 1)] += Montante::deBruto(cativos);
}

// "&Calcular"'s yardstick on a server year: the program's own statement, the
// one the budget check runs with executed and committed apart (the control
// code and the allocation as subqueries, two month aggregates over the
// heading's rows), as the program sends it, bare on libpq; then the periods.
constexpr const char* HistoricoUmaRubricaServidor =
    "SELECT (SELECT controlo FROM configura ORDER BY rowid LIMIT 1), (SELECT SUM(CASE ucase(substr(tipo, 1, 1)) "
    "WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) FROM movplano WHERE conta = $1), "
    "somamesdata(CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' THEN datafolha END, "
    "CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' THEN (CASE WHEN coalesce(CAST(movfor.tipo AS "
    "TEXT), NULL) = 'OR' THEN movfor.valor WHEN coalesce(CAST(movfor.afecta AS TEXT), NULL) = '+' THEN movfor.valor "
    "WHEN coalesce(CAST(movfor.afecta AS TEXT), NULL) = '-' THEN -movfor.valor ELSE 0 END) END), "
    "somamesdata(CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' THEN NULL ELSE data END, valor) "
    "FROM movfor WHERE rubrica = $2 AND (coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' OR "
    "(((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND movfor.situacao = 'C') AND NOT (movfor.tipo = 'RE' "
    "AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT) "
    "LIMIT 9223372036854775807 OFFSET 0))))";

std::vector<PeriodoOrcamento> periodosServidor(SimplesPg::Instrucao& q)
{
    PGresult* r = q.texto(1, AnoOrcamento::rubricaMedida()).texto(2, AnoOrcamento::rubricaMedida()).corre();
    if (PQntuples(r) != 1) {
        PQclear(r);
        throw std::runtime_error("histórico sem linha");
    }
    const QString controlo = QString::fromUtf8(PQgetvalue(r, 0, 0));
    const Montante dotacao = Montante::deBruto(std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10));
    MesesRubrica meses;
    meses.executado = leSomasMes(QString::fromUtf8(PQgetvalue(r, 0, 2)));
    meses.cativos = leSomasMes(QString::fromUtf8(PQgetvalue(r, 0, 3)));
    PQclear(r);
    return periodosDe(controlo, dotacao, meses);
}

// For reference, not a limit: the same figures with the months grouped by
// the server's own sum, where the program's statement sums them with the
// month aggregate (a step of PL/pgSQL a row). What the two forms cost the
// server apart.
constexpr const char* HistoricoUmaRubricaServidorAgrupado =
    "SELECT (SELECT controlo FROM configura ORDER BY rowid LIMIT 1), "
    "(SELECT SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor WHEN 'R' THEN valor "
    "WHEN 'A' THEN -valor ELSE 0 END) FROM movplano WHERE conta = $1), "
    "substr(CASE WHEN p THEN datafolha ELSE data END, 6, 2) AS mes, "
    "SUM(CASE WHEN p THEN v END), SUM(CASE WHEN NOT p THEN valor END) "
    "FROM (SELECT datafolha, data, valor, CAST(situacao AS TEXT) = 'P' AS p, "
    "CASE WHEN CAST(tipo AS TEXT) = 'OR' THEN valor WHEN CAST(afecta AS TEXT) = '+' THEN valor "
    "WHEN CAST(afecta AS TEXT) = '-' THEN -valor ELSE 0 END AS v FROM movfor "
    "WHERE rubrica = $1 AND (CAST(situacao AS TEXT) = 'P' "
    "OR ((tipo = 'RE' OR CativoAutomatico = 1) AND situacao = 'C' AND NOT (movfor.tipo = 'RE' "
    "AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT) "
    "LIMIT 9223372036854775807 OFFSET 0))))) "
    "AS m GROUP BY mes";

std::vector<PeriodoOrcamento> periodosServidorAgrupado(SimplesPg::Instrucao& q)
{
    PGresult* r = q.texto(1, AnoOrcamento::rubricaMedida()).corre();
    QString controlo = QStringLiteral("A");
    Montante dotacao;
    MesesRubrica meses;
    for (int l = 0; l < PQntuples(r); ++l) {
        if (l == 0) {
            controlo = QString::fromUtf8(PQgetvalue(r, 0, 0));
            dotacao = Montante::deBruto(std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10));
        }
        somaMes(meses, std::strtol(PQgetvalue(r, l, 2), nullptr, 10), std::strtoll(PQgetvalue(r, l, 3), nullptr, 10),
                std::strtoll(PQgetvalue(r, l, 4), nullptr, 10));
    }
    PQclear(r);
    return periodosDe(controlo, dotacao, meses);
}

Confere::Figuras figurasPeriodos(const std::vector<PeriodoOrcamento>& periodos)
{
    Confere::Figuras f{std::int64_t(periodos.size()), {}};
    for (const PeriodoOrcamento& p : periodos)
        for (const Montante& m : {p.orcamentado, p.executado, p.cativo, p.saldo})
            f.somas.push_back(m.bruto());
    return f;
}

// "&Calcular"'s yardstick on the file: its figures from the bare engine, the
// control code, the allocation, and the heading's executed (processed,
// signed, in the month of the sheet) and committed (open, not linked, in
// their own month) grouped by month with the engine's own sum (the program
// sums them with its month aggregate, which the bare engine has not); then
// the periods, checked equal to the program's.
constexpr const char* HistoricoUmaRubricaSimples =
    "SELECT (SELECT controlo FROM configura ORDER BY rowid LIMIT 1), "
    "(SELECT SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor WHEN 'R' THEN valor "
    "WHEN 'A' THEN -valor ELSE 0 END) FROM movplano WHERE conta = ?1), "
    "CAST(substr(CASE WHEN p THEN datafolha ELSE data END, 6, 2) AS INTEGER) AS mes, "
    "SUM(CASE WHEN p THEN v END), SUM(CASE WHEN NOT p THEN valor END) "
    "FROM (SELECT datafolha, data, valor, situacao = 'P' COLLATE BINARY AS p, "
    "CASE WHEN tipo = 'OR' COLLATE BINARY THEN valor WHEN afecta = '+' COLLATE BINARY THEN valor "
    "WHEN afecta = '-' COLLATE BINARY THEN -valor ELSE 0 END AS v FROM movfor "
    "WHERE rubrica = ?1 AND (situacao = 'P' COLLATE BINARY OR ((tipo = 'RE' OR CativoAutomatico = 1) "
    "AND situacao = 'C' AND NOT (tipo = 'RE' AND EXISTS "
    "(SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero)))))) "
    "GROUP BY mes";

std::vector<PeriodoOrcamento> periodosSimples(Simples::Instrucao& q)
{
    q.texto(1, AnoOrcamento::rubricaMedida());
    sqlite3_stmt* s = q.s();
    QString controlo = QStringLiteral("A");
    Montante dotacao;
    MesesRubrica meses;
    for (bool primeira = true; sqlite3_step(s) == SQLITE_ROW; primeira = false) {
        if (primeira) {
            const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            controlo = QString::fromUtf8(c ? c : "");
            dotacao = Montante::deBruto(sqlite3_column_int64(s, 1));
        }
        somaMes(meses, long(sqlite3_column_int64(s, 2)), sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4));
    }
    sqlite3_reset(s);
    return periodosDe(controlo, dotacao, meses);
}

void BM_CalcularUmaRubricaSimples(benchmark::State& estado)
{
    Simples::Base base(AnoOrcamento::caminho());
    Simples::Instrucao q(base.h(), HistoricoUmaRubricaSimples);
    {
        Ligacao ligacao(AnoOrcamento::caminho());
        const HistoricoRubrica h = historicoRubrica(ligacao.db(), AnoOrcamento::rubricaMedida(), QString());
        Confere::iguais("CalcularUmaRubrica", figurasPeriodos(h.periodos), figurasPeriodos(periodosSimples(q)));
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(periodosSimples(q));
}
BENCHMARK(BM_CalcularUmaRubricaSimples)->Unit(benchmark::kMicrosecond);

// The program's periods of "&Calcular" on `db` against a bare read's.
void confereCalcular(QSqlDatabase& db, const std::vector<PeriodoOrcamento>& simples)
{
    const HistoricoRubrica h = historicoRubrica(db, AnoOrcamento::rubricaMedida(), QString());
    Confere::iguais("CalcularUmaRubricaServidor", figurasPeriodos(h.periodos), figurasPeriodos(simples));
}

// A bare read of "&Calcular"'s figures on a server year, checked equal to the
// program's periods before it is timed.
template <class Periodos>
void calcularServidorSimples(benchmark::State& estado, const char* sql, Periodos periodos)
{
    SimplesPg::Base base(AnoOrcamento::endereco());
    SimplesPg::Instrucao q(base.c(), sql);
    {
        Ligacao ligacao(AnoOrcamento::endereco());
        confereCalcular(ligacao.db(), periodos(q));
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(periodos(q));
}

void BM_CalcularUmaRubricaServidorSimples(benchmark::State& estado)
{
    calcularServidorSimples(estado, HistoricoUmaRubricaServidor, periodosServidor);
}

void BM_CalcularUmaRubricaServidorAgrupado(benchmark::State& estado)
{
    calcularServidorSimples(estado, HistoricoUmaRubricaServidorAgrupado, periodosServidorAgrupado);
}

// "&Calcular" and its own statement bare (BM_CalcularUmaRubricaServidorSimples)
// in turn, each iteration both (ParServidor.h).
void BM_CalcularUmaRubricaParServidor(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::endereco());
    SimplesPg::Base base(AnoOrcamento::endereco(), ParServidor::sessao(ligacao.db()));
    SimplesPg::Instrucao q(base.c(), HistoricoUmaRubricaServidor);
    confereCalcular(ligacao.db(), periodosServidor(q));
    const EDivNumeros numeros;
    ParServidor::mede(
        estado, [&] { calcula(ligacao.db(), numeros); }, [&] { benchmark::DoNotOptimize(periodosServidor(q)); });
}

void microssegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); }
BENCHMARK_SERVIDOR(BM_SomaRubricaServidorSimples, microssegundos);
BENCHMARK_SERVIDOR(BM_CalcularUmaRubricaServidorSimples, microssegundos);
BENCHMARK_SERVIDOR(BM_CalcularUmaRubricaServidorAgrupado, microssegundos);
BENCHMARK_SERVIDOR(BM_CalcularUmaRubricaServidor, microssegundos);
BENCHMARK_SERVIDOR(BM_CalcularUmaRubricaParServidor, microssegundos);

} // namespace
