#pragma once

// The benchmarks of a listing of rows over a period, on the budget
// benchmarks' year at 50,000, 200,000 and 1,000,000 movements, for one month
// (March) and the whole year: the bare statement that reads the same rows,
// the program's printed rows, its whole document laid out, and that document
// exported to PDF against the bare read and a bare drawing of it. A Listagem
// gives, as static members:
//   Leitura                  the bare statement, the period bound as ?1, ?2
//   Somas                    the columns of Leitura the check sums
//   le(db, inicial, final)   the program's rows
//   figuras(rows)            their count and sums, as Confere::Figuras
//   linhas(rows)             the printed lines
//   descricao(inicial, final) the document's description
// Before timing, the program's figures are checked against the bare ones.
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "SimplesPg.h"
#include "Simples.h"
#include "Tamanhos.h"

#include "core/MainMod.h"
#include "core/Ligacao.h"
#include "printing/ControloImpressao.h"


#include <libpq-fe.h>

#include <benchmark/benchmark.h>

namespace ListagemPeriodo {

struct Periodo {
    QString inicial;
    QString final;
};

inline Periodo periodo(const benchmark::State& estado)
{
    if (estado.range(1) == 1)
        return {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")};
    return {QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};
}

template <class Listagem>
void leituraSimples(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    Simples::Base base(AnoOrcamento::caminho(int(estado.range(0))));
    Simples::Instrucao q(base.h(), Listagem::Leitura);
    Confere::mede(estado, [&] { return q.texto(1, p.inicial).texto(2, p.final).percorre(); });
}

template <class Listagem>
void confere(QSqlDatabase& db, const Periodo& p)
{
    Simples::Base base(db.databaseName());
    Simples::Instrucao q(base.h(), Listagem::Leitura);
    q.texto(1, p.inicial).texto(2, p.final);
    Confere::iguais(Listagem::Nome, Listagem::figuras(Listagem::le(db, p.inicial, p.final)),
                    Confere::soma(q, Listagem::Somas));
}

// The program's printed rows of the period.
template <class Listagem>
auto linhasPrograma(QSqlDatabase& db, const Periodo& p)
{
    return Listagem::linhas(Listagem::le(db, p.inicial, p.final));
}

template <class Listagem>
void linhas(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    confere<Listagem>(ligacao.db(), p);
    Confere::mede(estado, [&] { return linhasPrograma<Listagem>(ligacao.db(), p); });
}

// The rows of the period laid out into the preview's document.
template <class Listagem>
bool regista(ControloImpressao& vp, QSqlDatabase& db, const Periodo& p)
{
    DescricaoListagem d = Listagem::descricao(p.inicial, p.final);
    d.mostraProgresso = false;
    const auto l = linhasPrograma<Listagem>(db, p);
    return registaListagem(vp, d, l);
}

template <class Listagem>
void documento(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista<Listagem>(vp, ligacao.db(), p); });
}

// The same document exported to PDF; against the bare read and the same
// document drawn on a bare QPdfWriter (ParPdf.h).
template <class Listagem>
void pdf(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista<Listagem>(vp, ligacao.db(), p); });
}

template <class Listagem>
void pdfSimples(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    confere<Listagem>(ligacao.db(), p);
    Simples::Base base(ligacao.db().databaseName());
    Simples::Instrucao q(base.h(), Listagem::Leitura);
    ParPdf::simples(
        estado, Listagem::Nome, [&](ControloImpressao& vp) { return regista<Listagem>(vp, ligacao.db(), p); },
        [&] { benchmark::DoNotOptimize(q.texto(1, p.inicial).texto(2, p.final).percorre()); });
}

// Movements of the year; months read (1: March, 12: the whole year).
inline void tamanhos(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"movimentos", "meses"})->Unit(benchmark::kMillisecond);
    for (int n : Tamanhos::Valores)
        for (int meses : {1, 12})
            b->Args({n, meses});
}

// On a server year (AnoOrcamento::endereco): the listing's statement as the
// server runs it (Listagem::LeituraServidor, the period as $1, $2) bare on
// libpq against the program's rows on a Ligacao to the same year, the
// figures checked equal first; the two apart, and in turn in one benchmark
// (ParServidor.h).
template <class Listagem>
struct LeituraServidor {
    Periodo p;
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    // On a connection of its own, or on the program's (emprestada).
    LeituraServidor(const QString& endereco, const Periodo& periodo, pg_conn* emprestada = nullptr)
        : p(periodo), base(endereco, emprestada), q(base.c(), Listagem::LeituraServidor)
    {
    }

    std::int64_t percorre() { return q.texto(1, p.inicial).texto(2, p.final).percorre().linhas; }

    // The program's figures on `db` against the statement's.
    void confere(QSqlDatabase& db)
    {
        PGresult* r = q.texto(1, p.inicial).texto(2, p.final).corre();
        const SimplesPg::Figuras simples = SimplesPg::soma(r, Listagem::Somas);
        PQclear(r);
        Confere::iguais(Listagem::Nome, Listagem::figuras(Listagem::le(db, p.inicial, p.final)),
                        {simples.linhas, simples.somas});
    }
};

template <class Listagem>
void leituraServidor(benchmark::State& estado)
{
    LeituraServidor<Listagem> l(AnoOrcamento::endereco(int(estado.range(0))), periodo(estado));
    Confere::mede(estado, [&] { return l.percorre(); });
}

template <class Listagem>
void linhasServidor(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    LeituraServidor<Listagem>(endereco, p).confere(ligacao.db());
    Confere::mede(estado, [&] { return linhasPrograma<Listagem>(ligacao.db(), p); });
}

template <class Listagem>
void parServidor(benchmark::State& estado)
{
    const Periodo p = periodo(estado);
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    LeituraServidor<Listagem> l(endereco, p, ParServidor::sessao(ligacao.db()));
    l.confere(ligacao.db());
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(linhasPrograma<Listagem>(ligacao.db(), p)); },
        [&] { benchmark::DoNotOptimize(l.percorre()); });
}

// The server's sizes: up to 200,000 movements.
inline void tamanhosServidor(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"movimentos", "meses"})->Unit(benchmark::kMillisecond);
    for (int n : {50000, 200000})
        for (int meses : {1, 12})
            b->Args({n, meses});
}

} // namespace ListagemPeriodo
