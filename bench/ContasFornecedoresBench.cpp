// The supplier trial balance and account statement over 200,000 supplier
// movements of 2,000 suppliers: the trial balance's figures against the bare
// sum by supplier, the statement's rows against the bare statement of the
// same rows in the same order, and both whole documents.
#include "Simples.h"

#include "reports/BalanceteFornecedores.h"
#include "reports/ExtractoFornecedores.h"
#include "reports/ui/ImpressaoBalanceteFornecedores.h"
#include "reports/ui/ImpressaoExtractoFornecedores.h"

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

constexpr int Movimentos = 200000;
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
        q.prepare(QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, MORADA, LOCAL) "
                                 "VALUES (?, ?, ?, ?, ?)"));
        for (int f = 1; f <= Fornecedores; ++f) {
            const int n = (f * 7919) % Fornecedores; // names not in code order
            q.addBindValue(QString::number(f).rightJustified(8, u'0'));
            q.addBindValue(QStringLiteral("%1 Fornecedor de Exemplo Número %2, Limitada")
                               .arg(n % 3 ? QStringLiteral("Água") : QStringLiteral("Banco"))
                               .arg(n));
            q.addBindValue(QString::number(500000000 + n));
            q.addBindValue(QStringLiteral("Rua de Exemplo, %1").arg(f));
            q.addBindValue(QStringLiteral("9500-%1 Ponta Delgada").arg(f % 1000, 3, 10, QChar(u'0')));
            q.exec();
        }
        QSqlQuery folha(db);
        folha.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, "
                                     "natureza, valor) VALUES (?, ?, ?, ?, ?, 'F', ?)"));
        q.prepare(QStringLiteral("INSERT INTO movfor (data, fornecedor, tipo, numero, situacao, afecta, valor, "
                                 "natureza) VALUES (?, ?, ?, ?, ?, ?, ?, 'F')"));
        const QDate inicio(2026, 1, 1);
        const char* tipos[] = {"FT", "ND", "NC", "RC"};
        const char* situacoes[] = {"A", "T", "P"};
        for (int i = 0; i < Movimentos; ++i) {
            const int n = (i * 7919) % Movimentos; // not entered in date order
            const QString data = inicio.addDays(n % 365).toString(QStringLiteral("yyyy-MM-dd"));
            const QString fornecedor = QString::number(1 + n % Fornecedores).rightJustified(8, u'0');
            const QString tipo = QString::fromLatin1(tipos[n % 4]);
            const QString numero = QStringLiteral("F%1").arg(n);
            const QVariant valor = QVariant::fromValue<qlonglong>(qlonglong(n % 5000 + 1) * 10000);
            const QString situacao = QString::fromLatin1(situacoes[n % 3]);
            for (const QVariant& v : {QVariant(data), QVariant(fornecedor), QVariant(tipo), QVariant(numero),
                                      QVariant(situacao), QVariant(n % 10 == 0 ? "-" : "+"), valor})
                q.addBindValue(v);
            q.exec();
            if (situacao == u"P") {
                for (const QVariant& v : {QVariant(QString::number(n / 20).rightJustified(10, u'0')),
                                          QVariant(data), QVariant(fornecedor), QVariant(tipo), QVariant(numero),
                                          valor})
                    folha.addBindValue(v);
                folha.exec();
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

ContasFornecedores::Criterios periodo()
{
    ContasFornecedores::Criterios c;
    c.dataInicial = QStringLiteral("2026-04-01");
    c.dataFinal = QStringLiteral("2026-09-30");
    return c;
}

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void leitura(benchmark::State& estado, const char* sql, int esperadas)
{
    Simples::Base base(dados().ligacao->db().databaseName());
    Simples::Instrucao q(base.h(), sql);
    for (auto _ : estado)
        if (q.texto(1, "F").percorre() != esperadas)
            estado.SkipWithError("linhas em falta");
}

void BM_BalanceteLeitura(benchmark::State& estado)
{
    leitura(estado, "SELECT fornecedor, SUM(valor) FROM movfor WHERE natureza = ? GROUP BY fornecedor", Fornecedores);
}
BENCHMARK(BM_BalanceteLeitura)->Unit(benchmark::kMillisecond);

void BM_BalanceteSomas(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    for (auto _ : estado) {
        const auto r = BalanceteFornecedores::calcula(db, periodo(), BalanceteFornecedores::Ordem::Nome);
        if (r.linhas.size() != Fornecedores)
            estado.SkipWithError("fornecedores em falta");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BalanceteSomas)->Unit(benchmark::kMillisecond);

void BM_ExtractoLeitura(benchmark::State& estado)
{
    leitura(estado,
            "SELECT fornecedor, data, tipo, numero, afecta, situacao, valor FROM movfor "
            "WHERE natureza = ? ORDER BY fornecedor, data, tipo, numero, record",
            Movimentos);
}
BENCHMARK(BM_ExtractoLeitura)->Unit(benchmark::kMillisecond);

void BM_ExtractoLinhas(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    for (auto _ : estado) {
        const auto r = ExtractoFornecedores::calcula(db, periodo());
        if (r.contas.size() != Fornecedores)
            estado.SkipWithError("fornecedores em falta");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ExtractoLinhas)->Unit(benchmark::kMillisecond);

// A whole document: figures, rows, pages laid out.
template <typename F>
void documento(benchmark::State& estado, F&& prepara)
{
    dados();
    int paginas = 0;
    for (auto _ : estado) {
        auto [d, linhas] = prepara();
        d.mostraProgresso = false;
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, d.titulo) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(linhas);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
    }
    estado.counters["paginas"] = paginas;
}

void BM_BalanceteDocumento(benchmark::State& estado)
{
    documento(estado, [] {
        const auto r = BalanceteFornecedores::calcula(dados().ligacao->db(), periodo(),
                                                      BalanceteFornecedores::Ordem::Nome);
        ImpressaoBalanceteFornecedores::Cabecalho c;
        c.entidade = QStringLiteral("Junta de Freguesia");
        c.periodo = QStringLiteral("De 01-04-2026  a  30-09-2026");
        c.fornecedor = c.centroCusto = c.situacao = c.familia = QStringLiteral("*");
        return std::pair(ImpressaoBalanceteFornecedores::descricao(c),
                         ImpressaoBalanceteFornecedores::linhas(r, false));
    });
}
BENCHMARK(BM_BalanceteDocumento)->Unit(benchmark::kMillisecond);

void BM_ExtractoDocumento(benchmark::State& estado)
{
    documento(estado, [] {
        const auto r = ExtractoFornecedores::calcula(dados().ligacao->db(), periodo());
        return std::pair(ImpressaoExtractoFornecedores::descricao(QStringLiteral("Junta de Freguesia"),
                                                                  QStringLiteral("De 01-04-2026  a  30-09-2026"), r),
                         ImpressaoExtractoFornecedores::linhas(r));
    });
}
BENCHMARK(BM_ExtractoDocumento)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
