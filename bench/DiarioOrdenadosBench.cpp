// The salary postings listing (every heading and cost centre): the bare
// statement reads the period's salary postings whose dates are real days, in
// date order.
#include "ListagemPeriodo.h"

#include "planlistings/DiarioOrdenados.h"
#include "planlistings/ui/ImpressaoDiarioOrdenados.h"

namespace {

// The counterpart of Diario for movfor: the same member names, so the same templates drive it. The
// row type differs, and le, figuras and linhas must agree on it.
struct Ordenados {
    static constexpr const char* Nome = "DiarioOrdenados";
    // Amounts are read as stored, with no sign turned, unlike the budget day book. The natureza
    // test keeps the rows to 'O'; both ends of the period are included, and rows of one day follow
    // their rowid.
    static constexpr const char* Leitura =
        "SELECT data, rubrica, centrocusto, folhanum, valor FROM movfor WHERE natureza = 'O' "
        "AND data >= ? AND data <= ? AND date(data, '+0 days') = data ORDER BY data, rowid";
    // Counted from zero, column 4 is valor, the last one selected in both statements.
    static constexpr std::initializer_list<int> Somas{4};
    // As the server runs it.
    static constexpr const char* LeituraServidor =
        "SELECT data, rubrica, centrocusto, folhanum, valor FROM movfor WHERE natureza = 'O' "
        "AND data >= $1 AND data <= $2 AND date(data, '+0 days') = data ORDER BY data, rowid";

    // The criteria are filled by position: the two empty ones come first and leave heading and
    // cost centre open, then the first and last date. Swapping the dates would still compile, as
    // both are QString.
    static std::vector<DiarioOrdenados::Lancamento> le(QSqlDatabase& db, const QString& inicial,
                                                       const QString& final)
    {
        return DiarioOrdenados::lancamentos(db, {{}, {}, inicial, final});
    }
    static Confere::Figuras figuras(const std::vector<DiarioOrdenados::Lancamento>& v)
    {
        // The row count takes in postings without an amount, while the loop below adds a default
        // Montante for them, so a missing amount does not stop the sum.
        Confere::Figuras f{std::int64_t(v.size()), {0}};
        for (const auto& l : v)
            f.somas[0] += l.valor.value_or(Montante()).bruto();
        return f;
    }
    static std::vector<LinhaListagem> linhas(const std::vector<DiarioOrdenados::Lancamento>& v)
    {
        return ImpressaoDiarioOrdenados::linhas(v);
    }
    static DescricaoListagem descricao(const QString& inicial, const QString& final)
    {
        // Two "*" entries and then the dates, matched by position to the fields of the printed
        // description.
        return ImpressaoDiarioOrdenados::descricao(
            QStringLiteral("Diário de Ordenados"),
            {QStringLiteral("Junta de Freguesia"), QStringLiteral("*"), QStringLiteral("*"), inicial, final});
    }
};

// The wrappers and registrations follow the day book's one for one, so a benchmark added to one
// listing has its place in the other.
void BM_DiarioOrdenadosLeituraSimples(benchmark::State& e) { ListagemPeriodo::leituraSimples<Ordenados>(e); }
void BM_DiarioOrdenadosLinhas(benchmark::State& e) { ListagemPeriodo::linhas<Ordenados>(e); }
void BM_DiarioOrdenadosDocumento(benchmark::State& e) { ListagemPeriodo::documento<Ordenados>(e); }
BENCHMARK(BM_DiarioOrdenadosLeituraSimples)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_DiarioOrdenadosLinhas)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_DiarioOrdenadosDocumento)->Apply(ListagemPeriodo::tamanhos);

void BM_DiarioOrdenadosPdf(benchmark::State& e) { ListagemPeriodo::pdf<Ordenados>(e); }
void BM_DiarioOrdenadosPdfSimples(benchmark::State& e) { ListagemPeriodo::pdfSimples<Ordenados>(e); }
BENCHMARK(BM_DiarioOrdenadosPdf)->Apply(ListagemPeriodo::tamanhos);
BENCHMARK(BM_DiarioOrdenadosPdfSimples)->Apply(ListagemPeriodo::tamanhos);

void BM_DiarioOrdenadosLeituraServidorSimples(benchmark::State& e) { ListagemPeriodo::leituraServidor<Ordenados>(e); }
void BM_DiarioOrdenadosLinhasServidor(benchmark::State& e) { ListagemPeriodo::linhasServidor<Ordenados>(e); }
BENCHMARK_SERVIDOR(BM_DiarioOrdenadosLeituraServidorSimples, ListagemPeriodo::tamanhosServidor);
BENCHMARK_SERVIDOR(BM_DiarioOrdenadosLinhasServidor, ListagemPeriodo::tamanhosServidor);

// The two above in turn, each iteration both.
void BM_DiarioOrdenadosParServidor(benchmark::State& e) { ListagemPeriodo::parServidor<Ordenados>(e); }
BENCHMARK_SERVIDOR(BM_DiarioOrdenadosParServidor, ListagemPeriodo::tamanhosServidor);

} // namespace
