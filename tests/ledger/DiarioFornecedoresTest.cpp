#include "AjudaFornecedores.h"

#include "ledger/DiarioFornecedores.h"
#include "ledger/Periodo.h"

namespace {

using namespace DiarioFornecedores;

class Diario : public FornecedoresTeste {
protected:
    Criterios periodo(const QString& inicio = "2026-01-01", const QString& fim = "2026-12-31")
    {
        Criterios c;
        c.dataInicial = inicio;
        c.dataFinal = fim;
        return c;
    }
    static QStringList numeros(const Resultado& r)
    {
        QStringList n;
        for (const Movimento& m : r.movimentos)
            n << m.numero;
        return n;
    }
};

// The selection, its order and the period: each criterion narrows by its
// exact value (an empty one to the empty code), only natureza "F" counts, and
// a row is in the period when it and both bounds are real dates within it.
TEST_F(Diario, SeleccaoOrdemEPeriodo)
{
    movimento({.data = "2026-03-10", .fornecedor = "00000002", .tipo = "FT", .numero = "a"});
    movimento({.data = "2026-03-10", .fornecedor = "00000001", .tipo = "FT", .numero = "b"});
    movimento({.data = "2026-03-10", .fornecedor = "00000001", .tipo = "FT", .numero = "c"});
    movimento({.data = "2026-03-10", .fornecedor = "00000001", .tipo = "ND", .numero = "d", .situacao = "P"});
    movimento({.data = "2026-01-01", .tipo = "NC", .numero = "e", .centroCusto = "", .rubrica = "02.A"});
    movimento({.data = "2026-12-31", .numero = "f", .situacao = "T", .centroCusto = "CC2"});
    movimento({.data = "2025-12-31", .numero = "antes"});
    movimento({.data = "2027-01-01", .numero = "depois"});
    movimento({.data = "2026-02-30", .numero = "dia inexistente"});
    movimento({.data = "", .numero = "sem data"});
    movimento({.data = "2026-3-5", .numero = "mal escrita"});
    movimento({.numero = "ordenado", .natureza = "O"});
    movimento({.numero = "requisição", .natureza = "R"});

    struct Caso {
        const char* nome;
        std::function<void(Criterios&)> muda;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"tudo, por data, tipo, fornecedor e entrada", [](Criterios&) {}, {"e", "b", "c", "a", "d", "f"}},
        {"fornecedor", [](Criterios& c) { c.fornecedor = "00000002"; }, {"a"}},
        {"tipo em minúsculas", [](Criterios& c) { c.tipo = "nd"; }, {"d"}},
        {"tipo comprido", [](Criterios& c) { c.tipo = "FTX"; }, {}},
        {"situação", [](Criterios& c) { c.situacao = "T"; }, {"f"}},
        {"centro de custo", [](Criterios& c) { c.centroCusto = "CC2"; }, {"f"}},
        {"centro vazio", [](Criterios& c) { c.centroCusto = ""; }, {"e"}},
        {"rubrica", [](Criterios& c) { c.rubrica = "02.A"; }, {"e"}},
        {"vários", [](Criterios& c) { c.fornecedor = "00000001"; c.tipo = "FT"; c.situacao = "A"; }, {"b", "c"}},
        {"limites incluídos", [](Criterios& c) { c.dataInicial = "2026-03-10"; c.dataFinal = "2026-03-10"; },
         {"b", "c", "a", "d"}},
        {"início não é data", [](Criterios& c) { c.dataInicial = ""; }, {}},
        {"fim não é data", [](Criterios& c) { c.dataFinal = "2026-13-01"; }, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Criterios c = periodo();
        caso.muda(c);
        const Resultado r = porData(*db, c);
        EXPECT_EQ(numeros(r), caso.esperado);
        EXPECT_EQ(r.semRegistos, QString(caso.nome) == u"tipo comprido");
    }
    // Nothing selected at all, in the period or not: nothing to print.
    Criterios c = periodo();
    c.fornecedor = "";
    EXPECT_TRUE(porData(*db, c).semRegistos);
}

// The sign: "-" takes the amount away, "+", "N" and anything else add it; a
// row without an amount has none.
TEST_F(Diario, SinalDoMovimento)
{
    movimento({.numero = "mais", .valor = 10, .afecta = "+"});
    movimento({.numero = "menos", .valor = 20, .afecta = "-"});
    movimento({.numero = "neutro", .valor = 30, .afecta = "N"});
    movimento({.numero = "vazio", .valor = 40, .afecta = ""});
    movimento({.numero = "sem valor", .valor = QVariant(), .afecta = "-"});
    const Resultado r = porData(*db, periodo());
    ASSERT_EQ(r.movimentos.size(), 5u);
    const std::optional<Montante> esperados[] = {Montante::deUnidades(10), Montante::deUnidades(-20),
                                                 Montante::deUnidades(30), Montante::deUnidades(40), std::nullopt};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(r.movimentos[i].valor, esperados[i]) << r.movimentos[i].numero.toStdString();
}

// By heading: the headings' groups in code order, each with the sum of its
// rows in the period; the name from the supplier file, the remarks joined.
TEST_F(Diario, PorRubricaGruposNomesEObservacoes)
{
    fornecedor("00000001", "Papelaria Central");
    movimento({.data = "2026-02-01", .numero = "1", .valor = 50, .rubrica = "02.B", .observa1 = " primeira ",
               .observa2 = " segunda "});
    movimento({.data = "2026-01-15", .fornecedor = "00000009", .numero = "2", .valor = 20, .afecta = "-",
               .rubrica = "02.B", .observa2 = "só a segunda"});
    movimento({.data = "2025-06-01", .numero = "fora", .rubrica = "01.A"});
    movimento({.data = "2027-06-01", .numero = "fora", .rubrica = "02.B"});
    movimento({.data = "2026-05-05", .numero = "3", .valor = 7, .rubrica = "03.C", .observa1 = "só a primeira",
               .observa2 = "  "});
    const ResultadoRubricas r = porRubrica(*db, periodo());
    EXPECT_FALSE(r.semRegistos);
    ASSERT_EQ(r.rubricas.size(), 2u); // 01.A has no row in the period
    EXPECT_EQ(r.rubricas[0].rubrica, "02.B");
    EXPECT_EQ(r.rubricas[0].subtotal, Montante::deUnidades(30));
    ASSERT_EQ(r.rubricas[0].movimentos.size(), 2u);
    const MovimentoRubrica& a = r.rubricas[0].movimentos[0];
    const MovimentoRubrica& b = r.rubricas[0].movimentos[1];
    EXPECT_EQ(a.numero, "2"); // by date within the heading
    EXPECT_EQ(a.nome, "");    // no such supplier
    EXPECT_EQ(a.observacoes, ";só a segunda");
    EXPECT_EQ(b.nome, "Papelaria Central");
    EXPECT_EQ(b.observacoes, "primeira;segunda");
    EXPECT_EQ(r.rubricas[1].rubrica, "03.C");
    EXPECT_EQ(r.rubricas[1].movimentos[0].observacoes, "só a primeira");
    EXPECT_EQ(r.rubricas[1].subtotal, Montante::deUnidades(7));

    Criterios fora = periodo("2028-01-01", "2028-12-31");
    const ResultadoRubricas vazio = porRubrica(*db, fora);
    EXPECT_FALSE(vazio.semRegistos);
    EXPECT_TRUE(vazio.rubricas.empty());
}

// The order is the same on both engines: codes compare with ASCII letters
// alike in either case, an empty code first, then the stored order, whatever
// order the rows were written in; by heading, a heading written in two cases
// is one group, named as its first row holds it.
TEST_F(Diario, OrdemDosCodigosSemCaixa)
{
    movimento({.data = "2026-03-10", .fornecedor = "00000002", .tipo = "ft", .numero = "1", .rubrica = "02.A"});
    movimento({.data = "2026-03-10", .fornecedor = "00000001", .tipo = "FT", .numero = "2", .rubrica = "02.a"});
    movimento({.data = "2026-03-09", .fornecedor = "00000003", .tipo = "ND", .numero = "3", .rubrica = "01.B"});
    movimento({.data = "2026-03-10", .fornecedor = "00000001", .tipo = "Ft", .numero = "4", .rubrica = "02.A"});
    movimento({.data = "2026-03-10", .fornecedor = "00000009", .tipo = "", .numero = "5", .rubrica = "01.B"});
    movimento({.data = "2026-01-02", .fornecedor = "0000000A", .tipo = "FT", .numero = "6", .rubrica = "02.a"});
    movimento({.data = "2026-01-02", .fornecedor = "0000000a", .tipo = "FT", .numero = "7", .rubrica = "02.A"});
    EXPECT_EQ(numeros(porData(*db, periodo())), (QStringList{"6", "7", "3", "5", "2", "4", "1"}));

    const ResultadoRubricas r = porRubrica(*db, periodo());
    ASSERT_EQ(r.rubricas.size(), 2u);
    EXPECT_EQ(r.rubricas[0].rubrica, "01.B");
    EXPECT_EQ(r.rubricas[1].rubrica, "02.a");
    QStringList porRubrica;
    for (const Rubrica& g : r.rubricas)
        for (const MovimentoRubrica& m : g.movimentos)
            porRubrica << m.numero;
    EXPECT_EQ(porRubrica, (QStringList{"3", "5", "6", "7", "2", "4", "1"}));
}

TEST(Periodo, SoDiasReais)
{
    for (const char* d : {"2026-01-01", "2024-02-29", "2026-12-31"})
        EXPECT_TRUE(Periodo::eData(d)) << d;
    for (const char* d : {"", "2026-02-29", "2026-1-01", "2026/01/01", "2026-01-01 10:00:00", "20260101  ", "abcd-ef-gh"})
        EXPECT_FALSE(Periodo::eData(d)) << d;
}

} // namespace
