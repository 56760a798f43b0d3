/*
 * Builds small trees of headings, suppliers and documents in memory, with no database, and checks
 * their sorting, lookups, bounds and signed totals. Nodes are filled from the top down: adding a
 * heading or supplier returns a reference on which its children are hung, and the tests use that
 * reference before the next addition to the same collection. Sorting is a separate call made after
 * the additions. Positions start at 1.
 */
#include "sheets/CCRubricas.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Montante m(int64_t centimos) { return Montante::deCentimos(centimos); }

// Walks the collection in its stored order, so one list comparison checks both the order and the
// count.
QStringList numeros(const CCFacturas& c)
{
    QStringList r;
    for (const CFacturas& f : c)
        r << f.Numero;
    return r;
}

QStringList codigos(const CCFornecedores& c)
{
    QStringList r;
    for (const CFornecedores& f : c)
        r << f.Codigo;
    return r;
}

} // namespace

TEST(ArvoreFolha, OrdenaDocumentosPorDataEDepoisNumeroComoTexto)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, QString>> entrada; // número, data
        QStringList esperado;
    };
    // Numbers compare as text: "10" comes before "9" because '1' is below '9', and "Portaria"
    // follows both because 'P' is above the digits. 'B' (66) precedes 'a' (97), which an
    // alphabetical order ignoring case would reverse.
    const Caso casos[] = {
        {"numeros como texto", {{"9", "2026-03-01"}, {"10", "2026-03-01"}}, {"10", "9"}},
        {"Portaria depois dos números da mesma data",
         {{"Portaria", "2026-03-01"}, {"9", "2026-03-01"}, {"10", "2026-03-01"}},
         {"10", "9", "Portaria"}},
        {"a data antes do número", {{"1", "2026-04-01"}, {"2", "2026-03-31"}}, {"2", "1"}},
        {"maiúsculas antes de minúsculas (código do carácter)",
         {{"a", "2026-03-01"}, {"B", "2026-03-01"}},
         {"B", "a"}},
        {"iguais mantêm a ordem", {{"7", "2026-03-01"}, {"7", "2026-03-01"}}, {"7", "7"}},
        {"vazia", {}, {}},
    };
    for (const Caso& c : casos) {
        CCFacturas f;
        int i = 0;
        for (const auto& [numero, data] : c.entrada)
            f.Add(numero, data, m(++i), false, {});
        f.Sort();
        EXPECT_EQ(numeros(f), c.esperado) << c.nome;
    }
    // Equal keys: the values travel with their nodes and keep their order.
    CCFacturas f;
    f.Add("7", "2026-03-01", m(1), false, {});
    f.Add("7", "2026-03-01", m(2), true, m(1));
    f.Add("1", "2026-02-01", m(3), false, {});
    f.Sort();
    // February's 3 cents come first, then the two documents numbered 7 as they were added, 1
    // before 2.
    EXPECT_EQ(f.Item(1).Valor, m(3));
    EXPECT_EQ(f.Item(2).Valor, m(1));
    EXPECT_EQ(f.Item(3).Valor, m(2));
    EXPECT_TRUE(f.Item(3).TemDescontos);
}

TEST(ArvoreFolha, OrdenaFornecedoresPelaFacturaMaisAntigaComCamposEDocumentos)
{
    CCFornecedores c;
    CFornecedores& a = c.Add("00000001", "A", "Rua A", "Lisboa", "1000", "N1/B1", "501", "2026-03-05", true);
    a.CCFacturas.Add("F1", "2026-03-05", m(100), false, {});
    c.Add("00000002", "B", "Rua B", "Porto", "4000", "N2/B2", "502", "2026-03-01", false)
        .CCFacturas.Add("F2", "2026-03-01", m(200), false, {});
    // Has a date but no documents, and still ties with 00000002. The sort therefore goes by the
    // date given to the supplier, not by its documents.
    c.Add("00000003", "C", {}, {}, {}, "/", {}, "2026-03-01", false);
    c.Add("00000004", "Sem documentos", {}, {}, {}, "/", {}, {}, false);
    c.Sort();
    // Without documents first; equal dates in the order of addition.
    EXPECT_EQ(codigos(c), (QStringList{"00000004", "00000002", "00000003", "00000001"}));
    // The first supplier added ends up last, so its fields and its nested document must have moved
    // with it.
    const CFornecedores& ultimo = c.Item(4);
    EXPECT_EQ(ultimo.Nome, "A");
    EXPECT_EQ(ultimo.Morada, "Rua A");
    EXPECT_EQ(ultimo.Localidade, "Lisboa");
    EXPECT_EQ(ultimo.CodPost, "1000");
    EXPECT_EQ(ultimo.Nib, "N1/B1");
    EXPECT_EQ(ultimo.Contrib, "501");
    EXPECT_TRUE(ultimo.Interno);
    ASSERT_EQ(ultimo.CCFacturas.Count(), 1);
    EXPECT_EQ(ultimo.CCFacturas.Item(1).Numero, "F1");
    EXPECT_EQ(c.Item(2).CCFacturas.Item(1).Valor, m(200));
    EXPECT_FALSE(c.Item(2).Interno);
}

TEST(ArvoreFolha, OrdenaSubContasPorCodigo)
{
    CCSubContas s;
    // Added deepest first. A code sorts before any longer code that begins with it, so parents
    // come out above their children.
    s.Add("01.01.01", "Subdivisão");
    s.Add("01", "Capítulo");
    s.Add("01.01", "Divisão");
    s.Sort();
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Item(1).Codigo, "01");
    EXPECT_EQ(s.Item(1).Titulo, "Capítulo");
    EXPECT_EQ(s.Item(3).Titulo, "Subdivisão");
    s.Remove(1);
    EXPECT_EQ(s.Item(1).Codigo, "01.01");
    // Two items are left after the removal, so position 3 is just past the end.
    EXPECT_THROW(s.Remove(3), std::out_of_range);
}

TEST(ArvoreFolha, ProcurasComparamOTextoAparadoExacto)
{
    CCRubricas r;
    EXPECT_EQ(r.FindRub("01"), -1);
    EXPECT_EQ(CCFornecedores().FindFor("00000001"), -1);
    r.Add("01.01.01.010101.A", "Rubrica A");
    r.Add("01.01.01.010102.a", "Rubrica a");
    struct Caso {
        const char* procura;
        int posicao;
    };
    // Outer blanks are ignored, but case counts, and the beginning of a code does not match the
    // whole.
    const Caso casos[] = {{"  01.01.01.010101.A  ", 1}, {"01.01.01.010102.a", 2}, {"01.01.01.010102.A", -1},
                          {"01.01.01.010101", -1},     {"", -1}};
    for (const Caso& c : casos)
        EXPECT_EQ(r.FindRub(c.procura), c.posicao) << c.procura;

    CCFornecedores f;
    // The stored code has a blank too, so both sides must be trimmed for "00000007 " to match.
    // Leading zeros count: seven digits do not find eight.
    f.Add(" 00000007", {}, {}, {}, {}, {}, {}, {}, false);
    f.Add("ab", {}, {}, {}, {}, {}, {}, {}, false);
    EXPECT_EQ(f.FindFor("00000007 "), 1);
    EXPECT_EQ(f.FindFor("ab"), 2);
    EXPECT_EQ(f.FindFor("AB"), -1);
    EXPECT_EQ(f.FindFor("0000007"), -1);
}

TEST(ArvoreFolha, TotaisComSinalEDescontos)
{
    CCRubricas r;
    CRubricas& primeira = r.Add("01", "Um");
    CFornecedores& a = primeira.CCFornecedores.Add("1", {}, {}, {}, {}, {}, {}, {}, false);
    a.CCFacturas.Add("F1", "2026-03-01", m(10000), true, m(1000)); // 100.00 gross, 10.00 discount
    primeira.CCFornecedores.Add("2", {}, {}, {}, {}, {}, {}, {}, false)
        .CCFacturas.Add("NC", "2026-03-02", m(-3000), false, {}); // a "-" line of 30.00
    CRubricas& segunda = r.Add("02", "Dois");
    segunda.CCFornecedores.Add("1", {}, {}, {}, {}, {}, {}, {}, false)
        .CCFacturas.Add("NC2", "2026-03-03", m(-5000), true, m(-500)); // a "-" line with a discount

    // Discounts are taken off the signed values: 10000 - 1000 - 3000 = 6000. In the second heading
    // both amounts are negative, so -5000 - (-500) = -4500.
    EXPECT_EQ(r.TotalRubrica(1), m(6000));
    EXPECT_EQ(r.TotalRubrica(2), m(-4500));
    // Discounts add up with their signs over all headings: 1000 - 500 = 500.
    EXPECT_EQ(r.TotalDescontos(), m(500));
    EXPECT_EQ(CCRubricas().TotalDescontos(), Montante());
    EXPECT_THROW(r.TotalRubrica(3), std::out_of_range);
    EXPECT_THROW(r.TotalRubrica(0), std::out_of_range);
    EXPECT_THROW(r.Item(-1), std::out_of_range);
}
