// The budget day book's rows: date order, the period's bounds, a whole
// heading or cost centre without case or blanks, kinds and their signs.
#include "AjudaListagensOrcamento.h"

#include "planlistings/DiarioOrcamento.h"

namespace {

class DiarioOrcamentoTeste : public ListagensOrcamentoTeste {
protected:
    // Stores the rows the cases below pick from. They go in out of date order, the last day of the
    // period first, so the listing's order can't come from the order of storing alone.
    void SetUp() override
    {
        ListagensOrcamentoTeste::SetUp();
        movimento({.data = "2026-03-31", .tipo = "A", .valor = 40, .observacoes = "Corte"});
        movimento({.conta = "01.01", .data = "2026-01-01", .valor = 1000});
        // Kind R splits on reposicao: 1 is listed as "Reposição", Null as "Reforço" in the next
        // row, which shares the date and is listed after this one.
        movimento({.data = "2026-02-01", .tipo = "R", .valor = 20, .reposicao = 1});
        movimento({.conta = "01.01.01.010101.a", .centro = "CC1  ", .data = "2026-02-01", .tipo = "R",
                   .valor = 30, .reposicao = {}});
        movimento({.conta = {}, .centro = {}, .data = "2026-02-15", .valor = {}, .observacoes = "   "});
        movimento({.data = "2025-12-31", .valor = 1});
        movimento({.data = "2026-04-01", .valor = 2});
        // No such calendar day, though as text it falls between the bounds; the full listing
        // expects it left out.
        movimento({.data = "2026-02-30", .valor = 3});
    }
};

} // namespace

TEST_F(DiarioOrcamentoTeste, OrdemFiltrosETipos)
{
    struct Caso {
        const char* nome;
        std::optional<QString> rubrica;
        std::optional<QString> centro;
        QString tipo;
        // "date conta centre kind amount", in order
        QStringList esperados;
    };
    const QString inicial = "2026-01-01 01.01 CC1 Inicial 1000";
    const QString reposicao = "2026-02-01 01.01.01.010101.A CC1 Reposição 20";
    const QString reforco = "2026-02-01 01.01.01.010101.a CC1   Reforço 30";
    // Null codes are joined as empty texts, hence the three blanks in a row; the Null amount reads
    // 0.
    const QString semCodigos = "2026-02-15   Inicial 0";
    const QString anulacao = "2026-03-31 01.01.01.010101.A CC1 Anulação -40";
    // The row without codes drops out as soon as a heading or a centre is asked for. "01" finds
    // nothing although the stored headings begin with it.
    const Caso casos[] = {
        {"todos", {}, {}, "T", {inicial, reposicao, reforco, semCodigos, anulacao}},
        {"uma rúbrica inteira", " 01.01.01.010101.a ", {}, "T", {reposicao, reforco, anulacao}},
        {"capítulo sem movimentos seus", "01", {}, "T", {}},
        {"centro com brancos e minúsculas", {}, "cc1 ", "T", {inicial, reposicao, reforco, anulacao}},
        {"reforços e reposições", {}, {}, "R", {reposicao, reforco}},
        {"anulações negativas", {}, {}, "A", {anulacao}},
        {"inicial", "01.01", "CC1", "I", {inicial}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DiarioOrcamento::Criterios criterios{c.rubrica, c.centro, c.tipo, "2026-01-01", "2026-03-31"};
        QStringList vistos;
        for (const DiarioOrcamento::Movimento& m : DiarioOrcamento::movimentos(*db, criterios)) {
            vistos << QStringList{m.data, m.conta, m.centroCusto, m.tipo, m.valor.paraTexto()}.join(' ');
            // The blank remark stored on 2026-02-15 must come back empty.
            EXPECT_EQ(m.observacoes, m.tipo == "Anulação" ? "Corte" : "");
        }
        EXPECT_EQ(vistos, c.esperados);
    }
}
