// The chart's rows: range by prefix, kinds, a movement heading's own rows
// against the sums under a base or intermediate heading, the period, one
// cost centre, the split and the totals rule.
#include "AjudaListagensOrcamento.h"

#include "planlistings/PlanoOrcamento.h"

namespace {

// One heading as the rows give it: code, initial and revised allocation in
// euros, whether it is totalled, and its split "code:initial:revised".
struct Esperada {
    QString codigo;
    // Whole euros: lidas drops any cents, so amounts in the fixture should be round.
    int inicial;
    int revista;
    bool totaliza;
    // Empty by default, so rows without a split can leave it out of the tables.
    QStringList divisao = {};
};

// A small chart with movements picked so that each rule changes some figure: headings with and
// without a parent, a code that is the prefix of another, and movements at and beyond the limits
// of the period.
class PlanoOrcamentoTeste : public ListagensOrcamentoTeste {
protected:
    void SetUp() override
    {
        ListagensOrcamentoTeste::SetUp();
        // 01.01.01.010101 is both a movement heading and the prefix of 01.01.01.010101.A, so its
        // row must show its own 100 and not the 1000 of the longer code. 03.10 has no parent
        // heading, and 04 has no movements.
        rubrica("01", "Capítulo Um", "B");
        rubrica("01.01", "Divisão", "I");
        rubrica("01.01.01.010101", "Material", "M");
        rubrica("01.01.01.010101.A", "Material A", "M");
        rubrica("02", "Capítulo Dois", "B");
        rubrica("02.01.01.020101.A", "Obras", "M");
        rubrica("03.10", "Dez", "M");
        rubrica("04", "Sem movimentos", "B");
        centro("CC1", "Serviços Gerais");
        centro("CC2", "Oficinas");
        centro("CC3", "Armazém");
        // Dated on the first day of the period, and the R movement below on its last, so both
        // limits must be included.
        movimento({.conta = "01.01.01.010101", .data = "2026-01-01", .valor = 100});
        movimento({.conta = "01.01.01.010101.A", .data = "2026-01-01", .valor = 1000});
        movimento({.conta = "01.01.01.010101.a", .centro = "CC2", .data = "2026-03-31", .tipo = "R", .valor = 200,
                   .reposicao = 1});
        // Takes 50 off: for the A heading, CC1 goes from 1000 to 950, and with the 200 of CC2 the
        // revised figure is 1150. The lower-case centre must join CC1.
        movimento({.centro = "cc1", .tipo = "A", .valor = 50});
        movimento({.data = "2026-04-01", .tipo = "R", .valor = 7});    // the day after the period
        movimento({.data = "2025-12-31", .tipo = "I", .valor = 5});    // before it
        // The trailing blanks must not make a second centre; the split expects plain CC2.
        movimento({.conta = "02.01.01.020101.A", .centro = "CC2  ", .valor = 300});
        // Without a cost centre, so the heading shows 10 but no split line.
        movimento({.conta = "03.10", .centro = {}, .valor = 10});
        // Outside the period, but enough to have 03.10 listed with zeros when only CC3 is asked
        // for.
        movimento({.conta = "03.10", .centro = "CC3", .data = "2026-06-01", .valor = 9});
        // Belongs to no heading; the amount is large so that it would stand out in any sum that
        // took it in.
        movimento({.conta = {}, .valor = 1000000});
    }

    // The starting point for each case: the whole chart, first quarter, split on, with kind and
    // cost centre left at their defaults.
    static PlanoOrcamento::Criterios todas()
    {
        PlanoOrcamento::Criterios c;
        c.rubricaInicial = "01";
        c.rubricaFinal = "04";
        c.dataInicial = "2026-01-01";
        c.dataFinal = "2026-03-31";
        c.divide = true;
        return c;
    }

    // Flattens the result of PlanoOrcamento::rubricas into comparable rows, keeping its order. The
    // split becomes text such as "CC2:0:200", so a failure prints readably.
    std::vector<Esperada> lidas(const PlanoOrcamento::Criterios& c)
    {
        std::vector<Esperada> r;
        for (const PlanoOrcamento::Rubrica& h : PlanoOrcamento::rubricas(*db, c)) {
            QStringList divisao;
            for (const PlanoOrcamento::Divisao& d : h.divisao)
                divisao << QString("%1:%2:%3").arg(d.codigo, d.figuras.inicial.paraTexto(),
                                                    d.figuras.revista().paraTexto());
            // Integer division by the scale of Montante gives whole euros.
            r.push_back({h.codigo, int(h.figuras.inicial.bruto() / Montante::Escala), int(h.figuras.revista().bruto() / Montante::Escala),
                         h.totaliza, divisao});
        }
        return r;
    }
};

// Compares position by position, so the order of the rows is tested too. The size check leaves the
// function at once, which keeps the loop from reading past the shorter list.
void verifica(const std::vector<Esperada>& vistas, const std::vector<Esperada>& esperadas)
{
    ASSERT_EQ(vistas.size(), esperadas.size());
    for (std::size_t i = 0; i < vistas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].codigo.toStdString());
        EXPECT_EQ(vistas[i].codigo, esperadas[i].codigo);
        EXPECT_EQ(vistas[i].inicial, esperadas[i].inicial);
        EXPECT_EQ(vistas[i].revista, esperadas[i].revista);
        EXPECT_EQ(vistas[i].totaliza, esperadas[i].totaliza);
        EXPECT_EQ(vistas[i].divisao, esperadas[i].divisao);
    }
}

} // namespace

// Sums under a base heading take in the codes beginning with it: 01 gets 100 + 1000 = 1100 initial
// and 100 + 1150 = 1250 revised. With mixed kinds only movement headings are totalled, as the
// others would count the same money twice; with base headings alone, those are totalled.
TEST_F(PlanoOrcamentoTeste, FigurasFaixasTiposECentros)
{
    struct Caso {
        const char* nome;
        // Changes only what the case is about, starting from todas().
        std::function<void(PlanoOrcamento::Criterios&)> muda;
        std::vector<Esperada> esperadas;
    };
    const Caso casos[] = {
        {"todas",
         [](auto&) {},
         {{"01", 1100, 1250, false},
          {"01.01", 1100, 1250, false},
          {"01.01.01.010101", 100, 100, true, {"CC1:100:100"}},
          {"01.01.01.010101.A", 1000, 1150, true, {"CC1:1000:950", "CC2:0:200"}},
          {"02", 300, 300, false},
          {"02.01.01.020101.A", 300, 300, true, {"CC2:300:300"}},
          {"03.10", 10, 10, true},
          {"04", 0, 0, false}}},
        {"de 02 a 03",
         [](auto& c) {
             // The upper bound 03 is compared with two characters only, so 03.10 is inside the
             // range.
             c.rubricaInicial = "02";
             c.rubricaFinal = "03";
             c.divide = false;
         },
         {{"02", 300, 300, false}, {"02.01.01.020101.A", 300, 300, true}, {"03.10", 10, 10, true}}},
        {"limites em minúsculas",
         [](auto& c) {
             // Lower case and surrounding blanks are accepted. The shorter 01.01.01.010101 stays
             // out because it sorts before the bound.
             c.rubricaInicial = "01.01.01.010101.a";
             c.rubricaFinal = " 01.01.01.010101.a ";
             c.divide = false;
         },
         {{"01.01.01.010101.A", 1000, 1150, true}}},
        {"primeiro limite depois do último",
         [](auto& c) {
             // Bounds in the wrong order give an empty list, not an exchange of the two.
             c.rubricaInicial = "03";
             c.rubricaFinal = "02";
         },
         {}},
        {"só movimento",
         [](auto& c) {
             c.tipo = "M";
             c.divide = false;
         },
         {{"01.01.01.010101", 100, 100, true},
          {"01.01.01.010101.A", 1000, 1150, true},
          {"02.01.01.020101.A", 300, 300, true},
          {"03.10", 10, 10, true}}},
        {"só base",
         [](auto& c) { c.tipo = "B"; },
         {{"01", 1100, 1250, true}, {"02", 300, 300, true}, {"04", 0, 0, true}}},
        {"um centro, sem distinguir maiúsculas",
         [](auto& c) { c.centroCusto = " cc2"; },
         {{"01", 0, 200, false},
          {"01.01", 0, 200, false},
          {"01.01.01.010101", 0, 0, true},
          {"01.01.01.010101.A", 0, 200, true, {"CC2:0:200"}},
          {"02", 300, 300, false},
          {"02.01.01.020101.A", 300, 300, true, {"CC2:300:300"}}}},
        {"um centro só fora do período",
         [](auto& c) {
             // Headings with no CC3 movement disappear, while 03.10 stays with zeros because of
             // its June movement.
             c.centroCusto = "CC3";
             c.divide = false;
         },
         {{"03.10", 0, 0, true}}},
        {"data que não é um dia",
         [](auto& c) {
             // An impossible date gives zero figures, but the headings are still listed.
             c.rubricaInicial = "03";
             c.dataFinal = "2026-02-30";
         },
         {{"03.10", 0, 0, true}, {"04", 0, 0, false}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new copy each time, so one case's changes do not reach the next.
        PlanoOrcamento::Criterios c = todas();
        caso.muda(c);
        verifica(lidas(c), caso.esperadas);
    }
}

// The range compares the code's first characters, as many as each bound has,
// letters without case; a code shorter than a bound sorts before its run.
TEST(PlanoOrcamentoFaixa, PrefixoSemDistinguirMaiusculas)
{
    struct Caso {
        const char* codigo;
        const char* inicial;
        const char* final;
        bool dentro;
    };
    // Letters compare as capitals: "_" comes after "Z" but before "z", so 02_1 lies after 02Z.
    // Accents are not folded, so "ção.1" falls beyond CAZ. Empty bounds compare no characters and
    // let the code in.
    const Caso casos[] = {
        {"01.01", "01", "01", true},         {"0", "01", "99", false},
        {"02.01.a", "02.01.A", "02.01.A", true}, {"02.01.a", "02.01.B", "99", false},
        {"99.ZZ", "01", "99.zz", true},      {"02_1", "02Z", "99", true},
        {"", "", "", true},                  {"ção.1", "ÇÃO", "ÇÃO", true},
        {"ção.1", "CAO", "CAZ", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Decoded from UTF-8 so that an accented letter counts as one character: ÇÃO is a prefix
        // of three, though it takes five bytes.
        EXPECT_EQ(PlanoOrcamento::naFaixa(QString::fromUtf8(c.codigo), QString::fromUtf8(c.inicial),
                                          QString::fromUtf8(c.final)),
                  c.dentro);
    }
}
