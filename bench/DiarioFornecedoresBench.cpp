// The supplier day book over 100,000 supplier movements of a year: its rows
// by date and by heading (with the suppliers' names), each against the bare
// statement in the same order stepped to its end, and the whole document.
#include "Simples.h"

#include "reports/DiarioFornecedores.h"
#include "reports/ui/ImpressaoDiarioFornecedores.h"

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

constexpr int Movimentos = 100000;
constexpr int Fornecedores = 2000;
constexpr int Rubricas = 400;

const QString Colunas = QStringLiteral(
    "data, fornecedor, tipo, numero, centrocusto, rubrica, situacao, afecta, valor, observa1, observa2");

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
        q.prepare(QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME) VALUES (?, ?)"));
        for (int f = 1; f <= Fornecedores; ++f) {
            q.addBindValue(QString::number(f).rightJustified(8, u'0'));
            q.addBindValue(QStringLiteral("Fornecedor de Exemplo Número %1, Limitada").arg(f));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO movfor (") + Colunas +
                  QStringLiteral(", natureza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate inicio(2026, 1, 1);
        const char* tipos[] = {"FT", "ND", "NC", "RC"};
        const char* situacoes[] = {"A", "T", "P"};
        for (int i = 0; i < Movimentos; ++i) {
            const int n = (i * 7919) % Movimentos; // not entered in date order
            q.addBindValue(inicio.addDays(n % 365).toString(QStringLiteral("yyyy-MM-dd")));
            q.addBindValue(QString::number(1 + n % Fornecedores).rightJustified(8, u'0'));
            q.addBindValue(QString::fromLatin1(tipos[n % 4]));
            q.addBindValue(QStringLiteral("F%1").arg(n));
            q.addBindValue(QStringLiteral("CC%1").arg(n % 7));
            q.addBindValue(QStringLiteral("01.01.01.%1.A").arg(n % Rubricas, 6, 10, QChar(u'0')));
            q.addBindValue(QString::fromLatin1(situacoes[n % 3]));
            q.addBindValue(n % 10 == 0 ? QStringLiteral("-") : QStringLiteral("+"));
            q.addBindValue(QVariant::fromValue<qlonglong>(qlonglong(n % 5000 + 1) * 10000));
            q.addBindValue(QStringLiteral("Observação da factura %1").arg(n));
            q.addBindValue(n % 2 ? QStringLiteral("segunda linha") : QString());
            q.addBindValue(QStringLiteral("F"));
            q.exec();
        }
        t.commit();
    }
};

Dados& dados()
{
    static Dados d;
    return d;
}

DiarioFornecedores::Criterios ano()
{
    DiarioFornecedores::Criterios c;
    c.dataInicial = QStringLiteral("2026-01-01");
    c.dataFinal = QStringLiteral("2026-12-31");
    return c;
}

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void bruta(benchmark::State& estado, const QString& ordem)
{
    Simples::Base base(dados().ligacao->db().databaseName());
    Simples::Instrucao q(base.h(), (QStringLiteral("SELECT ") + Colunas +
                                    QStringLiteral(" FROM movfor WHERE natureza = ? ORDER BY ") + ordem)
                                       .toUtf8()
                                       .constData());
    for (auto _ : estado)
        if (q.texto(1, "F").percorre() != Movimentos)
            estado.SkipWithError("linhas em falta");
}

void BM_DiarioDataLeitura(benchmark::State& estado) { bruta(estado, QStringLiteral("data, tipo, fornecedor")); }
BENCHMARK(BM_DiarioDataLeitura)->Unit(benchmark::kMillisecond);

void BM_DiarioDataLinhas(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    for (auto _ : estado) {
        const auto r = DiarioFornecedores::porData(db, ano());
        if (r.movimentos.size() != Movimentos)
            estado.SkipWithError("linhas em falta");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DiarioDataLinhas)->Unit(benchmark::kMillisecond);

void BM_DiarioRubricaLeitura(benchmark::State& estado)
{
    bruta(estado, QStringLiteral("rubrica, data, tipo, fornecedor"));
}
BENCHMARK(BM_DiarioRubricaLeitura)->Unit(benchmark::kMillisecond);

void BM_DiarioRubricaLinhas(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    for (auto _ : estado) {
        const auto r = DiarioFornecedores::porRubrica(db, ano());
        if (r.rubricas.size() != Rubricas)
            estado.SkipWithError("rubricas em falta");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DiarioRubricaLinhas)->Unit(benchmark::kMillisecond);

// The whole document: rows, pages laid out.
void documento(benchmark::State& estado, bool porRubrica)
{
    QSqlDatabase& db = dados().ligacao->db();
    ImpressaoDiarioFornecedores::Cabecalho c;
    c.entidade = QStringLiteral("Junta de Freguesia");
    c.tipo = c.fornecedor = c.rubrica = c.centroCusto = c.situacao = QStringLiteral("*");
    c.dataInicial = QStringLiteral("01-01-2026");
    c.dataFinal = QStringLiteral("31-12-2026");
    int paginas = 0;
    for (auto _ : estado) {
        DescricaoListagem d = porRubrica ? ImpressaoDiarioFornecedores::descricaoPorRubrica(c)
                                         : ImpressaoDiarioFornecedores::descricaoPorData(c);
        d.mostraProgresso = false;
        const std::vector<LinhaListagem> linhas =
            porRubrica ? ImpressaoDiarioFornecedores::linhasPorRubrica(DiarioFornecedores::porRubrica(db, ano()))
                       : ImpressaoDiarioFornecedores::linhasPorData(DiarioFornecedores::porData(db, ano()));
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo, 0, QStringLiteral("S"), porRubrica ? std::optional<int>(1) : std::nullopt) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(linhas);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
    }
    estado.counters["paginas"] = paginas;
}

void BM_DiarioDataDocumento(benchmark::State& estado) { documento(estado, false); }
BENCHMARK(BM_DiarioDataDocumento)->Unit(benchmark::kMillisecond);

void BM_DiarioRubricaDocumento(benchmark::State& estado) { documento(estado, true); }
BENCHMARK(BM_DiarioRubricaDocumento)->Unit(benchmark::kMillisecond);

} // namespace
