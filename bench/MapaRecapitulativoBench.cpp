// The recapitulative map over a year of 50,000 processed supplier-sheet
// lines of 2,000 suppliers with 10,000 requisition links: its rows (lines,
// requisitions, totals and cover list) against the bare select of the same
// lines in the same order, and the whole document.
#include "reports/MapaRecapitulativo.h"
#include "reports/ui/ImpressaoMapaRecapitulativo.h"

#include "Simples.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Linhas = 50000;
constexpr int Fornecedores = 2000;

struct Dados {
    QTemporaryDir dir;
    std::unique_ptr<Ligacao> ligacao;

    Dados()
    {
        const QString caminho = dir.filePath(QStringLiteral("publ2026.db"));
        Esquema::criaBaseDadosAno(caminho);
        ligacao = std::make_unique<Ligacao>(caminho);
        QSqlDatabase& db = ligacao->db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)"));
        for (int p = 0; p < 100; ++p) {
            q.addBindValue(QStringLiteral("9500-%1").arg(p, 3, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("Localidade %1").arg(p));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, MORADA, CodPost, TELEFONE) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int f = 1; f <= Fornecedores; ++f) {
            q.addBindValue(QString::number(f).rightJustified(8, u'0'));
            q.addBindValue(QStringLiteral("Fornecedor de Exemplo Número %1, Limitada").arg(f));
            q.addBindValue(QString::number(500000000 + f));
            q.addBindValue(QStringLiteral("Rua de Exemplo, %1").arg(f));
            // One in ten with a postal code the table lacks.
            q.addBindValue(QStringLiteral("9500-%1").arg(f % 110, 3, 10, QChar(u'0')));
            q.addBindValue(QString::number(296000000 + f));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, datafact, "
                                 "valor, afecta, descv, natureza, aberto) VALUES (?, ?, ?, 'FT', ?, ?, ?, '+', 0, "
                                 "'F', 'N')"));
        QSqlQuery l(db);
        l.prepare(QStringLiteral("INSERT INTO ligacao (fornecedor, facttipo, facnum, reqnum) VALUES (?, 'FT', ?, ?)"));
        const QDate inicio(2026, 1, 1);
        for (int i = 0; i < Linhas; ++i) {
            const int n = (i * 7919) % Linhas; // not entered in supplier or date order
            const QString fornecedor = QString::number(1 + n % Fornecedores).rightJustified(8, u'0');
            const QString numero = QStringLiteral("F%1").arg(n);
            const QString data = inicio.addDays(n % 365).toString(QStringLiteral("yyyy-MM-dd"));
            q.addBindValue(QString::number(n / 10).rightJustified(10, u'0'));
            q.addBindValue(data);
            q.addBindValue(fornecedor);
            q.addBindValue(numero);
            q.addBindValue(data);
            q.addBindValue(QVariant::fromValue<qlonglong>(qlonglong(n % 5000 + 1) * 10000));
            q.exec();
            if (n % 5 == 0) { // one document in five linked to a requisition
                l.addBindValue(fornecedor);
                l.addBindValue(numero);
                l.addBindValue(QString::number(n).rightJustified(10, u'0'));
                l.exec();
            }
        }
        t.commit();
    }
};

Dados& dados()
{
    static Dados d;
    return d;
}

MapaRecapitulativo::Criterios ano()
{
    return {QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), Montante(), {}};
}

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void BM_MapaLeitura(benchmark::State& estado)
{
    Simples::Base base(dados().ligacao->db().databaseName());
    Simples::Instrucao q(base.h(), "SELECT m.rowid, m.fornecedor, f.NOME, f.CONTRIBUINTE, m.datafact, m.numfact, "
                                   "m.valor, m.numfolha, m.datafolha FROM movfolha m JOIN fornecedor f ON "
                                   "m.fornecedor = f.CODIGO WHERE m.natureza = 'F' AND m.aberto = 'N' AND "
                                   "m.datafact >= ? AND m.datafact <= ? ORDER BY m.fornecedor, m.datafact, m.rowid");
    for (auto _ : estado)
        if (q.texto(1, ano().dataInicial).texto(2, ano().dataFinal).percorre() != Linhas)
            estado.SkipWithError("linhas em falta");
}
BENCHMARK(BM_MapaLeitura)->Unit(benchmark::kMillisecond);

void BM_MapaLinhas(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    for (auto _ : estado) {
        const auto r = MapaRecapitulativo::calcula(db, ano());
        if (r.fornecedores.size() != Fornecedores)
            estado.SkipWithError("fornecedores em falta");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MapaLinhas)->Unit(benchmark::kMillisecond);

// The rows read, both parts laid out.
void BM_MapaDocumento(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    int paginas = 0;
    for (auto _ : estado) {
        const auto r = MapaRecapitulativo::calcula(db, ano());
        const auto partes = ImpressaoMapaRecapitulativo::partes(QStringLiteral("Junta de Freguesia"), r, true);
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, partes.front().descricao.titulo, 0, QStringLiteral("S"), 1) != 0)
            estado.SkipWithError("Init falhou");
        for (std::size_t i = 0; i < partes.size(); ++i) {
            if (i > 0)
                job.PNP();
            DescricaoListagem d = partes[i].descricao;
            d.mostraProgresso = false;
            ImpressaoListagem(job, d).imprime(partes[i].linhas);
        }
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_MapaDocumento)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
