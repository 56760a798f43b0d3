// The Court of Accounts expenditure map of a chapter of 1,000 movement
// headings on a year of 50,000, 200,000 and 1,000,000 documents: its rows
// computed, and every page recorded, against the map's figures run bare (the
// chapter's movement headings, each heading's allocation, and what was paid
// of its processed documents of the year, signed).
#include "AnoServidor.h"
#include "Confere.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "maps/MapaTribunal.h"
#include "maps/ui/ImpressaoMapaTribunal.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <memory>
#include <vector>

namespace {

// Times the same totals twice: once through the program's map code, once through hand-written SQL
// on the raw database API. Ano fills a year file from a fixed seed and ano() hands out its path.
// Leitura (SQLite) and LeituraServidor (libpq) hold the bare statements: percorre() is the timed
// run, while figuras() reduces them to a heading count and two sums. The free figuras() reduces a
// computed map to the same shape, so Confere can compare both sides before a timed loop starts.
// regista() takes the map on through drawing for the document and PDF benchmarks.
constexpr int RubricasCapitulo = 1000;
constexpr int RubricasOutras = 200;

// Chapter 01: ten programmes of ten divisions of ten economic codes; then
// chapter 02.
QString rubrica(int i)
{
    // Index 1000 gives "02.01.01.001000.A". These headings lie outside the chapter, so the chapter
    // filter has rows to leave out.
    if (i >= RubricasCapitulo)
        return QStringLiteral("02.01.01.%1.A").arg(i, 6, 10, QChar(u'0'));
    // The digits of i pick the three levels, so each index below 1000 gets its own code: 347 gives
    // "01.04.05.010108.A".
    return QStringLiteral("01.%1.%2.%3.A")
        .arg(1 + i / 100, 2, 10, QChar(u'0'))
        .arg(1 + (i / 10) % 10, 2, 10, QChar(u'0'))
        .arg(10101 + i % 10, 6, 10, QChar(u'0'));
}

// One generated year on disk. The database lives inside dir, which removes its contents on
// destruction, so the path is usable only while this object lives. dir must stay declared before
// caminho, whose initialiser reads it.
struct Ano {
    QTemporaryDir dir;
    QString caminho;

    explicit Ano(int documentos) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        // One transaction spans every insert below; without it each row would be committed on its
        // own, which is very slow at a million documents.
        Transacao t(db);
        Sql::executa(db, QStringLiteral("INSERT INTO configura (CAB1, CAB2, CAB3, local, responsavel) VALUES "
                                        "('Região', 'Secretaria', 'Direcção', 'Ponta Delgada', 'Maria Silva')"));
        // The fixed seed makes every run build the same rows. All draws share this one generator,
        // so adding or reordering a draw changes all the data after it.
        QRandomGenerator g(2026);
        QSqlQuery plano(db);
        plano.prepare(QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')"));
        QSqlQuery orcamento(db);
        orcamento.prepare(
            QStringLiteral("INSERT INTO movplano (conta, data, tipo, valor) VALUES (?, '2026-01-02', ?, ?)"));
        std::vector<QString> rubricas;
        for (int i = 0; i < RubricasCapitulo + RubricasOutras; ++i) {
            rubricas.push_back(rubrica(i));
            plano.addBindValue(rubricas.back());
            plano.addBindValue(QStringLiteral("Rubrica %1").arg(i));
            plano.exec();
            for (const char* tipo : {"I", "R", "A"}) {
                orcamento.addBindValue(rubricas.back());
                orcamento.addBindValue(QString::fromLatin1(tipo));
                orcamento.addBindValue(qlonglong(g.bounded(1, 1'000'000'000)));
                orcamento.exec();
            }
        }
        QSqlQuery mov(db);
        mov.prepare(QStringLiteral("INSERT INTO movfor (rubrica, situacao, tipo, afecta, natureza, valor, data, "
                                   "fornecedor, numero, AvNum) VALUES (?, ?, 'FT', ?, 'F', ?, ?, '00000001', ?, ?)"));
        for (int i = 0; i < documentos; ++i) {
            // One draw settles both the state and AvNum, so every row with an AvNum is also 'P'. A
            // draw of 25 gives 'P' with "00001", 50 gives 'P' with NULL, and 75 gives 'A' with
            // NULL. Only the first kind, about 40 in 100, counts as paid.
            const int sorte = int(g.bounded(100));
            // Picks among all 1,200 headings, so about one document in six falls in chapter 02 and
            // must not reach the chapter's paid total.
            mov.addBindValue(rubricas[std::size_t(g.bounded(int(rubricas.size())))]);
            mov.addBindValue(sorte < 60 ? QStringLiteral("P") : QStringLiteral("A"));
            // About one document in ten carries '-' and is subtracted from the paid sum.
            mov.addBindValue(g.bounded(10) == 0 ? QStringLiteral("-") : QStringLiteral("+"));
            mov.addBindValue(qlonglong(g.bounded(1, 50'000'000)));
            mov.addBindValue(QStringLiteral("2026-%1-15").arg(1 + int(g.bounded(12)), 2, 10, QChar(u'0')));
            mov.addBindValue(QString::number(i));
            mov.addBindValue(sorte < 40 ? QVariant(QStringLiteral("00001")) : QVariant());
            mov.exec();
        }
        t.commit();
    }
};

// Returns a reference into the Ano, so that object has to outlive every use of the path.
const QString& ano(int documentos) { return Tamanhos::ano<Ano>(documentos).caminho; }

// The bare SQLite side. base must stay the first member: members are initialised in declaration
// order, and the three statements are prepared on its handle.
struct Leitura {
    Simples::Base base;
    Simples::Instrucao plano;
    Simples::Instrucao dotacoes;
    Simples::Instrucao pagos;

    // Only the plano query is limited to chapter 01; the other two group every heading and
    // figuras() filters them afterwards. COLLATE is spelled out so each comparison keeps its case
    // rule whatever the column declares. A NULL AvNum makes the trim test NULL, which drops the
    // row. In the paid sum, type 'OR' is added before afecta is looked at, so its sign is ignored.
    explicit Leitura(const QString& caminho)
        : base(caminho)
        , plano(base.h(), "SELECT CODIGO FROM plano WHERE TIPOCONTA = 'M' COLLATE BINARY "
                          "AND substr(CODIGO, 1, 2) >= '01' COLLATE NOCASE "
                          "AND substr(CODIGO, 1, 2) <= '01' COLLATE NOCASE ORDER BY CODIGO")
        , dotacoes(base.h(), "SELECT conta, SUM(CASE WHEN substr(tipo, 1, 1) = 'I' COLLATE NOCASE THEN valor "
                             "WHEN substr(tipo, 1, 1) = 'R' COLLATE NOCASE THEN valor "
                             "WHEN substr(tipo, 1, 1) = 'A' COLLATE NOCASE THEN -valor END) "
                             "FROM movplano WHERE conta IS NOT NULL GROUP BY conta")
        , pagos(base.h(), "SELECT rubrica, SUM(CASE WHEN tipo = 'OR' COLLATE BINARY THEN valor "
                          "WHEN afecta = '+' COLLATE BINARY THEN valor WHEN afecta = '-' COLLATE BINARY THEN -valor "
                          "ELSE 0 END) FROM movfor WHERE rubrica IS NOT NULL AND data >= '2026-01-01' "
                          "AND data <= '2026-12-31' AND situacao = 'P' COLLATE BINARY AND trim(AvNum) <> '' "
                          "GROUP BY rubrica")
    {
    }

    // The timed work: all three statements run, with no matching of headings to the chapter.
    // DoNotOptimize keeps the results from being discarded.
    void percorre()
    {
        benchmark::DoNotOptimize(plano.percorre());
        benchmark::DoNotOptimize(dotacoes.percorre());
        benchmark::DoNotOptimize(pagos.percorre());
    }

    // Headings of the chapter, their allocations and paid amounts.
    Confere::Figuras figuras()
    {
        // Holds std::string copies because the text pointer SQLite returns is valid only until the
        // next step or reset.
        std::set<std::string> capitulo;
        sqlite3_stmt* p = plano.s();
        while (sqlite3_step(p) == SQLITE_ROW)
            capitulo.insert(reinterpret_cast<const char*>(sqlite3_column_text(p, 0)));
        // Rewinds the statement so that a later percorre() or figuras() starts again from its
        // first row.
        sqlite3_reset(p);
        Confere::Figuras f{std::int64_t(capitulo.size()), {0, 0}};
        // The index is the slot in somas: 0 for allocations, 1 for payments. The free figuras()
        // fills its pair in the same order, and the comparison depends on that.
        for (auto [q, i] : {std::pair{dotacoes.s(), 0}, std::pair{pagos.s(), 1}}) {
            while (sqlite3_step(q) == SQLITE_ROW)
                if (capitulo.count(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))))
                    f.somas[std::size_t(i)] += sqlite3_column_int64(q, 1);
            sqlite3_reset(q);
        }
        return f;
    }
};

// Brings a computed map to the shape of Leitura::figuras(): the row count, then the allocation and
// paid totals as raw integers, so the comparison involves no rounding.
Confere::Figuras figuras(const MapaTribunal::Mapa& m)
{
    return {std::int64_t(m.linhas.size()),
            {m.totais[MapaTribunal::Orcamento].bruto(), m.totais[MapaTribunal::Pago].bruto()}};
}

void BM_MapaTribunalSomaSimples(benchmark::State& estado)
{
    // Obtaining the year and preparing the statements happen before the loop, so neither is timed.
    Leitura l(ano(int(estado.range(0))));
    for (auto _ : estado)
        l.percorre();
}

// The map's rows and figures.
void BM_MapaTribunalLinhas(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    const auto calcula = [&] {
        return MapaTribunal::calcula(ligacao.db(), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026"));
    };
    {
        // Opens a second connection to the same file by its path. The enclosing block closes it
        // before timing starts.
        Leitura l(ligacao.db().databaseName());
        Confere::iguais("MapaTribunal", figuras(calcula()), l.figuras());
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(calcula().linhas.size());
}

// The whole map of chapter 01: its rows and figures, then every page laid
// out and recorded, the instructions page included.
bool regista(ControloImpressao& vp, QSqlDatabase& db)
{
    // The printed chapter and year are set here separately from the arguments to calcula(), so a
    // change of chapter has to be made in both places or the heading will not match the rows.
    ImpressaoMapaTribunal::Dados d;
    d.cab1 = QStringLiteral("Região");
    d.ano = QStringLiteral("2026");
    d.capitulo = QStringLiteral("01");
    d.dataEmissao = QStringLiteral("2026-03-05");
    const MapaTribunal::Mapa mapa = MapaTribunal::calcula(db, QStringLiteral("01"), QStringLiteral("01"), d.ano);
    cPrinter prt;
    prt.setPrintPageNumbers(false);
    // Any non-zero result from Init means nothing is drawn, and false goes back to the caller.
    // terminaDocumento() is reached only after a full drawing.
    if (prt.Init(&vp, QStringLiteral("Mapa da Despesa em Conta")) != 0)
        return false;
    ImpressaoMapaTribunal::desenha(prt, d, mapa);
    vp.terminaDocumento();
    return true;
}

void BM_MapaTribunalDocumento(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    // The connection is opened once outside the lambda, but each call of the lambda recomputes the
    // map as well as drawing it.
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

// The map exported to PDF, against the bare statements and the same
// document drawn on a bare QPdfWriter.
void BM_MapaTribunalPdf(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

void BM_MapaTribunalPdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    Leitura l(ligacao.db().databaseName());
    // Checks the figures once before handing over two callbacks: the program's recording of the
    // map and the bare statements.
    Confere::iguais("MapaTribunal",
                    figuras(MapaTribunal::calcula(ligacao.db(), QStringLiteral("01"), QStringLiteral("01"),
                                                  QStringLiteral("2026"))),
                    l.figuras());
    ParPdf::simples(
        estado, "MapaTribunal", [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); },
        [&] { l.percorre(); });
}

// The sizes applied here arrive in each benchmark as range(0), the number of documents.
BENCHMARK(BM_MapaTribunalSomaSimples)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaTribunalLinhas)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaTribunalDocumento)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaTribunalPdf)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaTribunalPdfSimples)->Apply(Tamanhos::documentos);

// On a server year, a copy of the same year: the map's rows through the
// program's connection, against the same figures bare on libpq in the
// server's words (exact compares on a plain-text copy, a computed text
// compared without regard to case as citext), checked equal first.
const QString& endereco(int documentos)
{
    // The size is part of the name, so each year gets its own copy: 50,000 documents go to
    // publ_bench_tribunal_50000.
    return AnoServidor::copia(ano(documentos), QStringLiteral("publ_bench_tribunal_%1").arg(documentos));
}

// The libpq counterpart of Leitura, with the same three statements and the same split between
// percorre() and figuras(). Any change to a condition in one has to be made in the other, or the
// two stop measuring the same work. base again has to come first.
struct LeituraServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao plano;
    SimplesPg::Instrucao dotacoes;
    SimplesPg::Instrucao pagos;

    // On a connection of its own, or on the program's (emprestada).
    explicit LeituraServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada)
        , plano(base.c(), "SELECT CODIGO FROM plano WHERE CAST(TIPOCONTA AS TEXT) = 'M' "
                          "AND CAST(substr(CODIGO, 1, 2) AS CITEXT) >= '01' "
                          "AND CAST(substr(CODIGO, 1, 2) AS CITEXT) <= '01' ORDER BY CODIGO")
        , dotacoes(base.c(), "SELECT conta, SUM(CASE WHEN CAST(substr(tipo, 1, 1) AS CITEXT) = 'I' THEN valor "
                             "WHEN CAST(substr(tipo, 1, 1) AS CITEXT) = 'R' THEN valor "
                             "WHEN CAST(substr(tipo, 1, 1) AS CITEXT) = 'A' THEN -valor END) "
                             "FROM movplano WHERE conta IS NOT NULL GROUP BY conta")
        , pagos(base.c(), "SELECT rubrica, SUM(CASE WHEN CAST(tipo AS TEXT) = 'OR' THEN valor "
                          "WHEN CAST(afecta AS TEXT) = '+' THEN valor WHEN CAST(afecta AS TEXT) = '-' THEN -valor "
                          "ELSE 0 END) FROM movfor WHERE rubrica IS NOT NULL AND data >= '2026-01-01' "
                          "AND data <= '2026-12-31' AND CAST(situacao AS TEXT) = 'P' AND trim(AvNum) <> '' "
                          "GROUP BY rubrica")
    {
    }

    void percorre()
    {
        benchmark::DoNotOptimize(plano.percorre());
        benchmark::DoNotOptimize(dotacoes.percorre());
        benchmark::DoNotOptimize(pagos.percorre());
    }

    Confere::Figuras figuras()
    {
        std::set<std::string> capitulo;
        // The caller owns the result and must release it with PQclear. The set copies the strings,
        // so they remain valid afterwards.
        PGresult* p = plano.corre();
        for (int l = 0; l < PQntuples(p); ++l)
            capitulo.insert(PQgetvalue(p, l, 0));
        PQclear(p);
        Confere::Figuras f{std::int64_t(capitulo.size()), {0, 0}};
        // Same slots as on SQLite: 0 allocations, 1 payments. Values arrive as text, and a NULL
        // sum arrives as an empty string, which strtoll reads as 0.
        for (auto [q, i] : {std::pair{&dotacoes, 0}, std::pair{&pagos, 1}}) {
            PGresult* r = q->corre();
            for (int l = 0; l < PQntuples(r); ++l)
                if (capitulo.count(PQgetvalue(r, l, 0)))
                    f.somas[std::size_t(i)] += std::strtoll(PQgetvalue(r, l, 1), nullptr, 10);
            PQclear(r);
        }
        return f;
    }
};

// The map of chapter 01 through the program's connection.
MapaTribunal::Mapa capitulo(QSqlDatabase& db)
{
    return MapaTribunal::calcula(db, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026"));
}

// Compares the map computed through the program's connection with the bare figures. It is also
// passed to ParServidor::listagem, so its parameters must fit that call.
void confereServidor(QSqlDatabase& db, LeituraServidor& l)
{
    Confere::iguais("MapaTribunalServidor", figuras(capitulo(db)), l.figuras());
}

void BM_MapaTribunalSomaServidorSimples(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    LeituraServidor l(e);
    {
        // This connection serves only the check and is closed before the loop, leaving the bare
        // one for the timed work.
        Ligacao ligacao(e);
        confereServidor(ligacao.db(), l);
    }
    for (auto _ : estado)
        l.percorre();
}

void BM_MapaTribunalLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(capitulo(ligacao.db()).linhas.size());
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_MapaTribunalParServidor(benchmark::State& estado)
{
    // The lambda returns the row count, so the whole map is computed on each call while only a
    // number is handed back.
    ParServidor::listagem<LeituraServidor>(estado, endereco(int(estado.range(0))), confereServidor,
                                           [](QSqlDatabase& db) { return capitulo(db).linhas.size(); });
}

// 50,000 and 200,000 documents: a year of a million takes minutes to copy.
BENCHMARK_SERVIDOR(BM_MapaTribunalSomaServidorSimples, Tamanhos::documentosServidor);
BENCHMARK_SERVIDOR(BM_MapaTribunalLinhasServidor, Tamanhos::documentosServidor);
BENCHMARK_SERVIDOR(BM_MapaTribunalParServidor, Tamanhos::documentosServidor);

} // namespace
