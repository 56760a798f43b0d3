// The supplier listing over 10,000 suppliers in 100 families: computing its
// rows, and the whole document, against one bare read of the suppliers in
// name order.
#include "AnoNovo.h"
#include "AnoServidor.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "RegistaListagem.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "masterfiles/ListagemFornecedores.h"
#include "masterfiles/ui/ImpressaoFicheiros.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Fornecedores = 10000;
constexpr int Familias = 100;

struct Dados : AnoNovo {
    Dados()
    {
        QSqlDatabase& db = ligacao->db();
        Transacao t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO familias (CODIGO, DESCRICAO) VALUES (?, ?)"));
        for (int f = 1; f <= Familias; ++f) {
            q.addBindValue(QString::number(f).rightJustified(3, u'0'));
            q.addBindValue(QStringLiteral("Família %1").arg(f));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME, INTERNO, CONTRIBUINTE, TELEFONE, FAX, NIB, "
                                 "BANCO, FAMILIA, CodPost, SITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= Fornecedores; ++i) {
            const int n = (i * 7919) % Fornecedores; // names not in code order
            q.addBindValue(QString::number(i).rightJustified(8, u'0'));
            q.addBindValue(QStringLiteral("Fornecedor de Exemplo %1").arg(n, 5, 10, QChar(u'0')));
            q.addBindValue(i % 3 == 0 ? 1 : 0);
            q.addBindValue(QStringLiteral("5%1").arg(i, 8, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("291%1").arg(i, 6, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("292%1").arg(i, 6, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("0035%1").arg(i, 17, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("CGD"));
            q.addBindValue(QString::number(1 + i % Familias).rightJustified(3, u'0'));
            q.addBindValue(QStringLiteral("9000-001"));
            q.addBindValue(QStringLiteral("A"));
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

const char* const Leitura = "SELECT CODIGO, NOME, INTERNO, CONTRIBUINTE, TELEFONE, FAX, NIB, BANCO, FAMILIA, "
                            "CodPost, SITUACAO FROM fornecedor ORDER BY NOME";

// The yardstick: the bare statement (Simples) on the same file, prepared
// once, each row stepped to and each column read.
void BM_FornecedoresLeitura(benchmark::State& estado)
{
    Simples::Base base(dados().ligacao->db().databaseName());
    Simples::Instrucao q(base.h(), Leitura);
    for (auto _ : estado)
        if (q.percorre() != Fornecedores)
            estado.SkipWithError("linhas em falta");
}
BENCHMARK(BM_FornecedoresLeitura)->Unit(benchmark::kMillisecond);

// The listing's rows, its families checked.
void linhas(benchmark::State& estado, QSqlDatabase& db)
{
    const ListagemFornecedores::Resultado r = ListagemFornecedores::calcula(db, {});
    if (r.familias.size() != Familias)
        estado.SkipWithError("famílias em falta");
    benchmark::DoNotOptimize(ImpressaoFicheiros::linhasFornecedores(r));
}

void BM_FornecedoresLinhas(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    for (auto _ : estado)
        linhas(estado, db);
}
BENCHMARK(BM_FornecedoresLinhas)->Unit(benchmark::kMillisecond);

// On a server year, a copy of the same year: the listing's rows through the
// program's connection, against the same read bare on libpq, the suppliers
// of both checked equal first.
const QString& endereco() { return AnoServidor::copia(dados().ligacao->db().databaseName(), "publ_bench_fornecedores"); }

// The bare read on the server year, on a connection of its own or on the
// program's (emprestada).
struct LeituraServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit LeituraServidor(pg_conn* emprestada = nullptr) : base(endereco(), emprestada), q(base.c(), Leitura) {}

    void percorre(benchmark::State& estado)
    {
        if (q.percorre().linhas != Fornecedores)
            estado.SkipWithError("linhas em falta");
    }

    // Whether the listing on `db` has as many suppliers as the bare read.
    bool iguais(QSqlDatabase& db)
    {
        std::int64_t programa = 0;
        for (const auto& f : ListagemFornecedores::calcula(db, {}).familias)
            programa += std::int64_t(f.fornecedores.size());
        return programa == q.percorre().linhas;
    }
};

const char* const Diferentes = "a listagem e a instrução simples não dão os mesmos fornecedores";

void BM_FornecedoresLeituraServidor(benchmark::State& estado)
{
    LeituraServidor l;
    {
        Ligacao ligacao(endereco());
        if (!l.iguais(ligacao.db())) {
            estado.SkipWithError(Diferentes);
            return;
        }
    }
    for (auto _ : estado)
        l.percorre(estado);
}

void BM_FornecedoresLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    for (auto _ : estado)
        linhas(estado, ligacao.db());
}

// The two above in turn, each iteration both (ParServidor.h), the suppliers
// checked first as there.
void BM_FornecedoresParServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    LeituraServidor l(ParServidor::sessao(ligacao.db()));
    if (!l.iguais(ligacao.db())) {
        estado.SkipWithError(Diferentes);
        return;
    }
    ParServidor::mede(
        estado, [&] { linhas(estado, ligacao.db()); }, [&] { l.percorre(estado); });
}

void milissegundos(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_FornecedoresLeituraServidor, milissegundos);
BENCHMARK_SERVIDOR(BM_FornecedoresLinhasServidor, milissegundos);
BENCHMARK_SERVIDOR(BM_FornecedoresParServidor, milissegundos);

void BM_FornecedoresDocumento(benchmark::State& estado)
{
    QSqlDatabase& db = dados().ligacao->db();
    ParPdf::documento(estado, [&](ControloImpressao& vp) {
        const ListagemFornecedores::Filtro filtro;
        DescricaoListagem d = ImpressaoFicheiros::descricaoFornecedores(filtro, true);
        d.entidade = QStringLiteral("Junta de Freguesia");
        d.mostraProgresso = false;
        const std::vector<LinhaListagem> linhas =
            ImpressaoFicheiros::linhasFornecedores(ListagemFornecedores::calcula(db, filtro));
        return registaListagem(vp, d, linhas);
    });
}
BENCHMARK(BM_FornecedoresDocumento)->Unit(benchmark::kMillisecond);

} // namespace
