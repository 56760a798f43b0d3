// The budget movement day book (every heading, cost centre and kind): the
// bare statement reads the period's rows whose dates are real days, in date
// order, a cut negated.
#include "ListagemPeriodo.h"

#include "planlistings/DiarioOrcamento.h"
#include "planlistings/ui/ImpressaoDiarioOrcamento.h"

namespace {

// Supplies what the ListagemPeriodo templates take from a listing: the bare statements, the
// program's own read, the figures of that read and its printed form. The members are static, so
// the struct is passed as a type and never built.
struct Diario {
    static constexpr const char* Nome = "DiarioOrcamento";
    // The '+0 days' makes SQLite work the date out again, so 2026-02-30 comes back as 2026-03-02,
    // no longer equals data and the row is left out; a null date fails too. The rowid settles the
    // order of rows of one day.
    static constexpr const char* Leitura =
        "SELECT data, conta, centrocusto, upper(trim(tipo)), reposicao, "
        "CASE WHEN upper(trim(tipo)) = 'A' THEN -valor ELSE valor END, observacoes "
        "FROM movplano WHERE data >= ? AND data <= ? AND date(data, '+0 days') = data ORDER BY data, rowid";
    // Counted from zero, column 5 is the signed CASE value, the amount figuras adds up. Both
    // statements select the same columns in the same order, so the index holds for either; move it
    // if a column is put in before.
    static constexpr std::initializer_list<int> Somas{5};
    // As the server runs it.
    static constexpr const char* LeituraServidor =
        "SELECT data, conta, centrocusto, upper(trim(tipo)), reposicao, "
        "CASE WHEN upper(trim(tipo)) = 'A' THEN -valor ELSE valor END, observacoes "
        "FROM movplano WHERE data >= $1 AND data <= $2 AND date(data, '+0 days') = data ORDER BY data, rowid";

    // Sets the two dates alone; the other criteria keep their defaults.
    static std::vector<DiarioOrcamento::Movimento> le(QSqlDatabase& db, const QString& inicial, const QString& final)
    {
        DiarioOrcamento::Criterios c;
        c.dataInicial = inicial;
        c.dataFinal = final;
        return DiarioOrcamento::movimentos(db, c);
    }
    static Confere::Figuras figuras(const std::vector<DiarioOrcamento::Movimento>& v)
    {
        // One slot for the one column in Somas, made before the loop writes to it; an empty period
        // gives 0 rows and a sum of 0.
        Confere::Figuras f{std::int64_t(v.size()), {0}};
        for (const auto& m : v)
            f.somas[0] += m.valor.bruto();
        return f;
    }
    static std::vector<LinhaListagem> linhas(const std::vector<DiarioOrcamento::Movimento>& v)
    {
        return ImpressaoDiarioOrcamento::linhas(v);
    }
    static DescricaoListagem descricao(const QString& inicial, const QString& final)
    {
        return ImpressaoDiarioOrcamento::descricao(
            QStringLiteral("Diário do Orçamento"),
            {QStringLiteral("Junta de Freguesia"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("Todos"),
             inicial, final});
    }
};

// Each wrapper gives a template instance a plain function name, which the macros below register
// and the report prints.
void BM_DiarioOrcamentoLeituraSimples(benchmark::State& e) { ListagemPeriodo::leituraSimples<Diario>(e); }
void BM_DiarioOrcamentoLinhas(benchmark::State& e) { ListagemPeriodo::linhas<Diario>(e); }
void BM_DiarioOrcamentoDocumento(benchmark::State& e) { ListagemPeriodo::documento<Diario>(e); }
BENCHMARK(BM_DiarioOrcamentoLeituraSimples)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_DiarioOrcamentoLinhas)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_DiarioOrcamentoDocumento)->Apply(ListagemPeriodo::tamanhos);

void BM_DiarioOrcamentoPdf(benchmark::State& e) { ListagemPeriodo::pdf<Diario>(e); }
void BM_DiarioOrcamentoPdfSimples(benchmark::State& e) { ListagemPeriodo::pdfSimples<Diario>(e); }
BENCHMARK(BM_DiarioOrcamentoPdf)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_DiarioOrcamentoPdfSimples)->Apply(ListagemPeriodo::tamanhos);

void BM_DiarioOrcamentoLeituraServidorSimples(benchmark::State& e) { ListagemPeriodo::leituraServidor<Diario>(e); }
void BM_DiarioOrcamentoLinhasServidor(benchmark::State& e) { ListagemPeriodo::linhasServidor<Diario>(e); }
BENCHMARK_SERVIDOR(BM_DiarioOrcamentoLeituraServidorSimples, ListagemPeriodo::tamanhosServidor);
BENCHMARK_SERVIDOR(BM_DiarioOrcamentoLinhasServidor, ListagemPeriodo::tamanhosServidor);

// The two above in turn, each iteration both.
void BM_DiarioOrcamentoParServidor(benchmark::State& e) { ListagemPeriodo::parServidor<Diario>(e); }
BENCHMARK_SERVIDOR(BM_DiarioOrcamentoParServidor, ListagemPeriodo::tamanhosServidor);

} // namespace
