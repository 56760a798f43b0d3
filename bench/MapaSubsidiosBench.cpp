// The subsidies map over a year of 50,000, 200,000 and 1,000,000 supplier
// documents of which one in forty is a subsidy paid in a sheet, spread over
// 50 headings: the bare read of the same joined rows as the yardstick (its
// rows and amounts checked against the program's), the rows, the whole
// document laid out and recorded, and the workbook written.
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
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "maps/LivroSubsidios.h"
#include "maps/MapaSubsidios.h"
#include "maps/ui/EscritaLivroSubsidios.h"
#include "maps/ui/ImpressaoMapaSubsidios.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int DocumentosPorSubsidio = 40;
constexpr int Rubricas = 50;
constexpr int Fornecedores = 500;

QString codigo(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QChar(u'0')); }

struct Ano {
    QTemporaryDir dir;
    QString caminho;

    explicit Ano(int documentos) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        QRandomGenerator g(2026);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE) VALUES (?, ?, ?)"));
        for (int f = 1; f <= Fornecedores; ++f) {
            q.addBindValue(codigo(f, 8));
            q.addBindValue(QStringLiteral("Associação Cultural e Recreativa Número %1").arg(f));
            q.addBindValue(QString::number(500000000 + f));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO Ilhas (Codigo, Descricao) VALUES (?, ?)"));
        for (int i = 1; i <= 9; ++i) {
            q.addBindValue(codigo(i, 4));
            q.addBindValue(QStringLiteral("Ilha %1").arg(i));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES (?, ?, ?)"));
        for (int i = 1; i <= 9; ++i)
            for (int c = 1; c <= 3; ++c) {
                q.addBindValue(codigo(i, 4));
                q.addBindValue(codigo(c, 4));
                q.addBindValue(QStringLiteral("Concelho %1").arg(c));
                q.exec();
            }
        q.prepare(QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, situacao, natureza, "
                                 "valor, rubrica, folhanum, Ilha, Concelho, Freguesia, EncLegal, JOF, Finalidade, "
                                 "Subsidio) VALUES ('FT', ?, ?, ?, '+', ?, 'F', ?, ?, ?, ?, ?, '0001', ?, ?, ?, ?)"));
        for (int i = 0; i < documentos; ++i) {
            const bool subsidio = i % DocumentosPorSubsidio == 0;
            q.addBindValue(QString::number(i));
            q.addBindValue(codigo(1 + int(g.bounded(Fornecedores)), 8));
            q.addBindValue(QStringLiteral("2026-%1-15").arg(1 + int(g.bounded(12)), 2, 10, QChar(u'0')));
            q.addBindValue(subsidio ? QStringLiteral("P") : QStringLiteral("A"));
            q.addBindValue(qlonglong(g.bounded(1, 50'000'000)));
            q.addBindValue(QStringLiteral("01.01.01.%1.A").arg(10101 + int(g.bounded(Rubricas)), 6, 10, QChar(u'0')));
            // Half the other documents stand in sheets too.
            q.addBindValue(subsidio || g.bounded(2) == 0 ? codigo(1 + i / 100, 10) : QString());
            q.addBindValue(codigo(1 + int(g.bounded(9)), 4));
            q.addBindValue(codigo(1 + int(g.bounded(3)), 4));
            q.addBindValue(subsidio ? QStringLiteral("Decreto Legislativo Regional n.º 12/2026") : QString());
            q.addBindValue(subsidio ? QStringLiteral("Jornal Oficial, II Série, n.º 45") : QString());
            q.addBindValue(subsidio ? QStringLiteral("Apoio às actividades culturais e recreativas do ano") : QString());
            q.addBindValue(subsidio ? 1 : 0);
            q.exec();
        }
        t.commit();
    }
};

Ano& ano(int documentos) { return Tamanhos::ano<Ano>(documentos); }

MapaSubsidios::Filtro filtro()
{
    MapaSubsidios::Filtro f;
    f.dataInicial = QStringLiteral("2026-01-01");
    f.dataFinal = QStringLiteral("2026-12-31");
    return f;
}

// The map's rows and the sum of their amounts, as the program gives them.
Confere::Figuras figuras(QSqlDatabase& db)
{
    Confere::Figuras f{0, {0}};
    for (const MapaSubsidios::Linha& linha : MapaSubsidios::calcula(db, filtro())) {
        ++f.linhas;
        f.somas[0] += linha.valor.bruto();
    }
    return f;
}

// The yardstick: the map's own statement, its rows stepped to the end.
struct Leitura {
    Simples::Base base;
    Simples::Instrucao q;

    explicit Leitura(const QString& caminho)
        : base(caminho), q(base.h(), MapaSubsidios::consulta(filtro()).sql.toUtf8().constData())
    {
        const MapaSubsidios::Consulta c = MapaSubsidios::consulta(filtro());
        for (qsizetype i = 0; i < c.valores.size(); ++i)
            q.valor(int(i) + 1, c.valores[i]);
    }

    // The program's figures against the statement's.
    void confere(QSqlDatabase& db) { Confere::iguais("MapaSubsidios", figuras(db), Confere::soma(q, {13})); }
};

void BM_MapaSubsidiosLeituraSimples(benchmark::State& estado)
{
    Leitura l(ano(int(estado.range(0))).caminho);
    for (auto _ : estado)
        benchmark::DoNotOptimize(l.q.percorre());
}

void BM_MapaSubsidiosLinhas(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))).caminho);
    {
        Leitura l(ligacao.db().databaseName());
        l.confere(ligacao.db());
    }
    std::size_t linhas = 0;
    for (auto _ : estado) {
        linhas = MapaSubsidios::calcula(ligacao.db(), filtro()).size();
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(linhas);
}

// The whole map: its rows, then every page laid out and recorded.
bool regista(ControloImpressao& vp, QSqlDatabase& db)
{
    ImpressaoMapaSubsidios::Dados d;
    d.cabecalhos[0] = QStringLiteral("Região Autónoma");
    d.local = QStringLiteral("Ponta Delgada");
    d.ano = QStringLiteral("2026");
    const std::vector<MapaSubsidios::Linha> linhas = MapaSubsidios::calcula(db, filtro());
    cPrinter prt;
    if (prt.Init(&vp, QStringLiteral("Mapa de Subsídios não Rembolsáveis"), 0, QStringLiteral("S"), 1) != 0)
        return false;
    ImpressaoMapaSubsidios::desenha(prt, d, linhas);
    vp.terminaDocumento();
    return true;
}

void BM_MapaSubsidiosDocumento(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))).caminho);
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

// The map exported to PDF, against its statement bare and the same document
// drawn on a bare QPdfWriter.
void BM_MapaSubsidiosPdf(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))).caminho);
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

void BM_MapaSubsidiosPdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))).caminho);
    Leitura l(ligacao.db().databaseName());
    l.confere(ligacao.db());
    ParPdf::simples(
        estado, "MapaSubsidios", [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); },
        [&] { benchmark::DoNotOptimize(l.q.percorre()); });
}

// The workbook of the same rows: its cells and the file.
void BM_MapaSubsidiosLivro(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))).caminho);
    const std::vector<MapaSubsidios::Linha> linhas = MapaSubsidios::calcula(ligacao.db(), filtro());
    LivroSubsidios::Dados d{QStringLiteral("01-01-2026"), QStringLiteral("31-12-2026"), QStringLiteral("Ponta Delgada"),
                            {}};
    const QString ficheiro = ano(int(estado.range(0))).dir.filePath(QStringLiteral("mapa.xlsx"));
    for (auto _ : estado) {
        const QString erro = EscritaLivroSubsidios::grava(LivroSubsidios::folhas(linhas, d), ficheiro);
        if (!erro.isEmpty())
            estado.SkipWithError(erro.toStdString().c_str());
    }
}

BENCHMARK(BM_MapaSubsidiosLeituraSimples)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaSubsidiosLinhas)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaSubsidiosDocumento)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaSubsidiosPdf)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaSubsidiosPdfSimples)->Apply(Tamanhos::documentos);
BENCHMARK(BM_MapaSubsidiosLivro)->Apply(Tamanhos::documentos);

// On a server year, a copy of the same year: the map's rows through the
// program's connection, against the map's own statement bare on libpq, its
// rows and amounts checked equal to the map's first.
const QString& endereco(int documentos)
{
    return AnoServidor::copia(ano(documentos).caminho, QStringLiteral("publ_bench_subsidios_%1").arg(documentos));
}

// The yardstick on a server: the map's own statement in the server's "$n".
struct LeituraServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    // On a connection of its own, or on the program's (emprestada).
    explicit LeituraServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada), q(base.c(), SimplesPg::numera(MapaSubsidios::consulta(filtro()).sql).constData())
    {
        const MapaSubsidios::Consulta c = MapaSubsidios::consulta(filtro());
        for (qsizetype i = 0; i < c.valores.size(); ++i)
            q.texto(int(i) + 1, c.valores[i].toString());
    }

    // The program's figures against the statement's.
    void confere(QSqlDatabase& db)
    {
        PGresult* r = q.corre();
        const SimplesPg::Figuras simples = SimplesPg::soma(r, {13});
        PQclear(r);
        Confere::iguais("MapaSubsidiosServidor", figuras(db), {simples.linhas, simples.somas});
    }
};

void BM_MapaSubsidiosLeituraServidorSimples(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    LeituraServidor l(e);
    {
        Ligacao ligacao(e);
        l.confere(ligacao.db());
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(l.q.percorre());
}

void BM_MapaSubsidiosLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco(int(estado.range(0))));
    std::size_t linhas = 0;
    for (auto _ : estado) {
        linhas = MapaSubsidios::calcula(ligacao.db(), filtro()).size();
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(linhas);
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_MapaSubsidiosParServidor(benchmark::State& estado)
{
    const QString& e = endereco(int(estado.range(0)));
    Ligacao ligacao(e);
    LeituraServidor l(e, ParServidor::sessao(ligacao.db()));
    l.confere(ligacao.db());
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(MapaSubsidios::calcula(ligacao.db(), filtro()).size()); },
        [&] { benchmark::DoNotOptimize(l.q.percorre()); });
}

// 50,000 and 200,000 documents: a year of a million takes minutes to copy.
BENCHMARK_SERVIDOR(BM_MapaSubsidiosLeituraServidorSimples, Tamanhos::documentosServidor);
BENCHMARK_SERVIDOR(BM_MapaSubsidiosLinhasServidor, Tamanhos::documentosServidor);
BENCHMARK_SERVIDOR(BM_MapaSubsidiosParServidor, Tamanhos::documentosServidor);

} // namespace
