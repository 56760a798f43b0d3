#include "AjudaResumos.h"

#include "sheetreports/ResumoFolha1.h"
#include "sheetreports/ResumoFolha2.h"

#include <QStringList>

namespace {

using ResumoFolha = DadosResumosTeste;

Montante euros(int64_t centimos) { return Montante::deCentimos(centimos); }

} // namespace

// Summary 1's groups are runs of lines in code order (equal codes in the
// order written) sharing the division, whatever the chapter; each is named
// by its first line's chapter and division in the chart, with its date.
// Lines of a missing supplier and of other sheets stay out; the Treasury
// payee takes the configured place trimmed.
TEST_F(ResumoFolha, GruposPorDivisaoEmOrdemDeConta)
{
    Sql::executa(*db, "UPDATE configura SET local = '  Ponta Delgada ', CAB1 = 'Região', CAB3 = NULL");
    fornecedorNib("00000001", "Alfa");
    rubrica("01.01", "Administração", "CO");
    rubrica("01.02", "Obras", "PL");
    rubrica("02.02", "Outro capítulo", "CA");
    const struct {
        QString conta;
        QString numfact;
        QString datafolha;
        QString fornecedor = QStringLiteral("00000001");
        QString folha = Folha;
    } linhas[] = {
        {"03.01.01.010101.A", "F1", "2026-03-03"},
        {"01.02.03.010101.A", "F2", "2026-03-02"},
        {"01.01.01.010101.B", "F3", "2026-03-01"},
        {"02.02.01.010101.B", "F4", "2026-03-04"},
        {"01.02.03.010101.A", "F5", "2026-03-05"},
        {"01.02.03.010101.A", "F6", "2026-03-05", "00000009"},
        {"01.01.01.010101.A", "F7", "2026-03-01", "00000001", "0000000008"},
    };
    for (const auto& l : linhas)
        linhaFolha({.numfolha = l.folha, .datafolha = l.datafolha, .conta = l.conta, .fornecedor = l.fornecedor,
                    .numfact = l.numfact});

    const ResumoFolha1 r = ResumoFolha1::le(*db, Folha);
    EXPECT_EQ(r.folha, Folha);
    EXPECT_EQ(r.cab, (std::array<QString, 5>{"Região", "", "", "", ""}));
    EXPECT_EQ(r.tesouraria, "O Tes. da Deleg. de Contab. Pública de Ponta Delgada");
    QStringList grupos;
    for (const ResumoFolha1::Grupo& g : r.grupos) {
        QStringList facturas;
        for (const ResumoFolha1::Linha& l : g.linhas)
            facturas << l.numfact + " " + l.nome;
        grupos << QStringList{g.programa, g.data, g.titulo, g.despesa, facturas.join(",")}.join("|");
    }
    EXPECT_EQ(grupos, (QStringList{
                          "01|2026-03-01|Administração|DESPESAS CORRENTES|F3 Alfa",
                          "02|2026-03-02|Obras|DESPESAS DO PLANO|F2 Alfa,F5 Alfa,F4 Alfa",
                          "01|2026-03-03|||F1 Alfa",
                      }));

    // No line: no group; the place missing, the payee ends at "de ".
    Sql::executa(*db, "DELETE FROM configura");
    const ResumoFolha1 vazio = ResumoFolha1::le(*db, "0000000009");
    EXPECT_TRUE(vazio.grupos.empty());
    EXPECT_EQ(vazio.tesouraria, "O Tes. da Deleg. de Contab. Pública de ");
}

// A line finds its programme heading in the chart whatever the case of the
// letters in either code.
TEST_F(ResumoFolha, CapituloDoPlanoSemOlharAMaiusculas)
{
    fornecedorNib("00000001", "Alfa");
    rubrica("0a.03", "Letras", "CO");
    linhaFolha({.numfolha = Folha, .datafolha = "2026-03-01", .conta = "0A.03.01.010101.A", .numfact = "F1"});
    const ResumoFolha1 r = ResumoFolha1::le(*db, Folha);
    ASSERT_EQ(r.grupos.size(), 1u);
    EXPECT_EQ(r.grupos[0].titulo, "Letras");
    EXPECT_EQ(r.grupos[0].despesa, "DESPESAS CORRENTES");
}

// Both summaries count "+" as +1, "-" as -1 and anything else as 0, net of
// the withholding (a Null one deducts nothing); summary 1 keeps the signed
// withholding beside the net amount, and the group's total is their sum.
TEST_F(ResumoFolha, SinaisEDescontos)
{
    fornecedorNib("00000001", "Alfa");
    const struct {
        QVariant afecta;
        int valor;
        QVariant descv;
        int64_t liquido;
        int64_t desconto;
    } casos[] = {
        {"+", 10000, 1000, 9000, 1000},  {"-", 10000, 1000, -9000, -1000}, {"N", 10000, 1000, 0, 0},
        {QVariant(), 10000, QVariant(), 0, 0}, {"x", 10000, 0, 0, 0},   {"+", 10000, QVariant(), 10000, 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString folha = QString::number(++n).rightJustified(10, u'0');
        SCOPED_TRACE(folha.toStdString());
        linhaFolha({.numfolha = folha, .afecta = c.afecta, .valor = c.valor, .descv = c.descv});
        const ResumoFolha1 r1 = ResumoFolha1::le(*db, folha);
        ASSERT_EQ(r1.grupos.size(), 1u);
        const ResumoFolha1::Grupo& g = r1.grupos[0];
        ASSERT_EQ(g.linhas.size(), 1u);
        EXPECT_EQ(g.linhas[0].liquido, euros(c.liquido));
        EXPECT_EQ(g.linhas[0].desconto, euros(c.desconto));
        EXPECT_EQ(g.subtotal, euros(c.liquido));
        EXPECT_EQ(g.descontos, euros(c.desconto));
        EXPECT_EQ(g.total(), euros(c.liquido + c.desconto));
        const ResumoFolha2 r2 = ResumoFolha2::le(*db, folha);
        ASSERT_EQ(r2.fornecedores.size(), 1u);
        EXPECT_EQ(r2.fornecedores[0].valor, euros(c.liquido));
    }
}

// Summary 2 gives one row per supplier in code order: the classification of
// its lowest heading, its file's bank number cut in three, tax number and
// name, and the net of all its lines; a supplier missing from the file and
// other sheets' lines stay out.
TEST_F(ResumoFolha, UmaLinhaPorFornecedor)
{
    fornecedorNib("00000002", "Beta", "000700000012345678901", "500000002");
    fornecedorNib("00000001", "Alfa");
    linhaFolha({.numfolha = Folha, .valor = 1000, .conta = "01.02.03.040506.B", .fornecedor = "00000002"});
    linhaFolha({.numfolha = Folha, .afecta = "-", .valor = 300, .descv = 100, .conta = "01.01.01.010101.A",
                .fornecedor = "00000002"});
    linhaFolha({.numfolha = Folha, .afecta = "N", .valor = 500, .fornecedor = "00000001"});
    linhaFolha({.numfolha = Folha, .valor = 700, .fornecedor = "00000009"});
    linhaFolha({.numfolha = "0000000008", .valor = 900, .fornecedor = "00000001"});

    const ResumoFolha2 r = ResumoFolha2::le(*db, Folha);
    ASSERT_EQ(r.fornecedores.size(), 2u);
    const ResumoFolha2::Fornecedor& alfa = r.fornecedores[0];
    EXPECT_EQ(alfa.nome, "Alfa");
    EXPECT_EQ(alfa.valor, Montante());
    EXPECT_EQ(alfa.nib, (std::array<QString, 3>{"", "", ""}));
    const ResumoFolha2::Fornecedor& beta = r.fornecedores[1];
    EXPECT_EQ(beta.conta, "01.01.01.010101.A");
    EXPECT_EQ(beta.nib, (std::array<QString, 3>{"00070000", "00123456789", "01"}));
    EXPECT_EQ(beta.contribuinte, "500000002");
    EXPECT_EQ(beta.valor, euros(1000 - 200));
    EXPECT_TRUE(ResumoFolha2::le(*db, "").fornecedores.empty());
}

TEST(ResumoFolha2, PartesDoNib)
{
    const struct {
        QString nib;
        std::array<QString, 3> partes;
    } casos[] = {
        {"000700000012345678901", {"00070000", "00123456789", "01"}},
        {"0007000000123456789012345", {"00070000", "00123456789", "01"}},
        {"00070000001", {"00070000", "001", ""}},
        {"0007", {"0007", "", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ResumoFolha2::partesNib(c.nib), c.partes) << c.nib.toStdString();
}
