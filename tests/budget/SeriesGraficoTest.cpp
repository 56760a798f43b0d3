// The monthly series of the budget-against-spending chart and its title.
#include "BaseOrcamento.h"

#include "budget/SeriesGrafico.h"

namespace {

class Series : public BaseOrcamento {
protected:
    void SetUp() override
    {
        BaseOrcamento::SetUp();
        // Budget: an initial allocation in January, a transfer in March, a
        // reposition in April, a cut in May, a row of another type.
        movimento(Rubrica, "I", M("1200"), "C1   ", "2026-01-02");
        movimento(Rubrica, "A", M("100"), "C1", "2026-03-10");
        movimento(Outra, "R", M("100"), "C2", "2026-03-10");
        // The closing 1 marks a reposition, which still adds to the budget like any other
        // reinforcement.
        movimento(Rubrica, "R", M("250.37"), "C2   ", "2026-04-01", 1);
        movimento(Outra, "a", M("40"), "C1", "2026-05-20");
        movimento(Outra, "X", M("999"), "C1", "2026-05-20");
        // A cost centre whose letters are accented capitals.
        movimento(Outra, "I", M("60"), "ÇÃ1 ", "2026-06-15");
        // Spending: processed and committed rows count, signed by afecta.
        documento("P", "+", "300", "2026-02-11", Rubrica, "C1");
        documento("C", "+", "20", "2026-02-12", Outra, "C2   ");
        documento("P", "-", "50", "2026-06-01", Rubrica, "C1");
        documento("A", "+", "7000", "2026-02-01", Rubrica, "C1");
        documento("T", "+", "7000", "2026-02-01", Rubrica, "C1");
        // An N document stays out of the chart even with type OR, although the executed sums of
        // the budget engine do count that pair.
        documento("P", "N", "7000", "2026-02-01", Rubrica, "C1", "OR");
        documento("P", "", "7000", "2026-02-01", Rubrica, "C1");
        documento("p", "+", "7000", "2026-02-01", Rubrica, "C1");
        documento("P", "+", "50", "2026-07-01", Rubrica, "Çã1");
    }
    void documento(const char* situacao, const char* afecta, const char* valor, const char* data,
                   const QString& rubrica, const QVariant& centro, const char* tipo = "FT")
    {
        Mov m;
        m.situacao = situacao;
        m.afecta = afecta;
        m.valor = M(valor);
        m.data = data;
        m.rubrica = rubrica;
        m.centro = centro;
        m.tipo = tipo;
        poe(db(), m);
    }
    // Months 1 to 12 as "1.2,0,..." for a readable comparison.
    static std::string texto(const MesesGrafico& m)
    {
        QStringList r;
        // Starts at 1 because the array is indexed by month number; slot 0 belongs to no month.
        for (int i = 1; i <= 12; ++i)
            r << m[size_t(i)].paraTexto();
        return r.join(u',').toStdString();
    }
};

} // namespace

TEST_F(Series, MesesPorSelecao)
{
    struct Caso {
        const char* nome;
        SelecaoGrafico selecao;
        const char* orcamentado;
        const char* executado;
    };
    // A selection holds an all-centres flag, the centre, an all-headings flag and the heading.
    // With everything selected, March is -100 + 100 = 0 and February is 300 + 20, shown as 0.32.
    // Choosing Rubrica alone leaves March at -0.1. A heading wanted but left blank gives zeros,
    // not the whole budget.
    const Caso casos[] = {
        {"tudo", {}, "1.2,0,0,0.2504,-0.04,0.06,0,0,0,0,0,0", "0,0.32,0,0,0,-0.05,0.05,0,0,0,0,0"},
        {"uma rubrica", {true, {}, false, " 01.01.01.010101.a"}, "1.2,0,-0.1,0.2504,0,0,0,0,0,0,0,0",
         "0,0.3,0,0,0,-0.05,0.05,0,0,0,0,0"},
        {"centro acentuado noutra caixa", {false, "çã1", true, {}}, "0,0,0,0,0,0.06,0,0,0,0,0,0",
         "0,0,0,0,0,0,0.05,0,0,0,0,0"},
        {"um centro de custo", {false, "c1", true, {}}, "1.2,0,-0.1,0,-0.04,0,0,0,0,0,0,0",
         "0,0.3,0,0,0,-0.05,0,0,0,0,0,0"},
        {"rubrica e centro", {false, "C2", false, Outra}, "0,0,0.1,0,0,0,0,0,0,0,0,0",
         "0,0.02,0,0,0,0,0,0,0,0,0,0"},
        {"rubrica por escrever", {true, {}, false, {}}, "0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0,0"},
    };
    for (const Caso& c : casos) {
        const MesesGrafico o = MesesOrcamentado(db(), c.selecao);
        const MesesGrafico e = MesesExecutado(db(), c.selecao);
        EXPECT_EQ(texto(o), c.orcamentado) << c.nome;
        EXPECT_EQ(texto(e), c.executado) << c.nome;
        // The unused slot must stay zero, whatever the selection.
        EXPECT_EQ(o[0], Montante()) << c.nome;
    }
}

TEST_F(Series, TituloDoGrafico)
{
    // A default selection means everything, which is why the first case above can pass empty
    // braces.
    EXPECT_EQ(SelecaoGrafico{}.titulo(), "Todas as Rúbricas , Todos os C.Custo");
    EXPECT_EQ((SelecaoGrafico{false, "C1", true, {}}.titulo()), "Todas as Rúbricas , C.Custo: C1");
    EXPECT_EQ((SelecaoGrafico{true, {}, false, Rubrica}.titulo()), "Rúbrica: 01.01.01.010101.A, Todos os C.Custo");
    // A blank heading still prints its label, so the title does not claim that all headings are
    // shown.
    EXPECT_EQ((SelecaoGrafico{false, "C2", false, {}}.titulo()), "Rúbrica: , C.Custo: C2");
}
