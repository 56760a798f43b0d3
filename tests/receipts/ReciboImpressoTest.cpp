#include "RecibosTeste.h"

#include "core/MainMod.h"
#include "receipts/ReciboImpresso.h"

namespace {

const QString A = QStringLiteral("01.02.03.040506.A");
const QString B = QStringLiteral("07.08.09.101112.B");
const QString C = QStringLiteral("13.14.15.161718.C");

class ReciboImpressoTeste : public RecibosTeste {
protected:
    void SetUp() override
    {
        RecibosTeste::SetUp();
        configuraRecibos();
    }
};

} // namespace

// The supplier's lines of the sheet and heading, each sign x (valor - descv):
// a credit note subtracts its net amount, a neutral line counts nothing but
// lists its invoice, a Null withholding counts the whole amount. Invoices sort
// as text without regard to case, a repeated one twice.
TEST_F(ReciboImpressoTeste, ReciboDoFornecedor)
{
    linha({"0000000001", "00000001", A, "+", 100000, 10000, "9", "2026-02-01"});
    linha({"0000000001", "00000001", A + " ", "-", 30000, 3000, "10", "2026-02-02"});
    linha({"0000000001", "00000001", A, "N", 50000, 5000, "fa1", "2026-02-03"});
    linha({"0000000001", "00000001", A, "+", 20000, std::nullopt, "FA1", "2026-02-04"});
    linha({"0000000001", "00000001", A, "+", 1000, 100, "9", "2026-02-01"});
    // Another heading, another supplier, another sheet: not this receipt's.
    linha({"0000000001", "00000001", B, "+", 70000, 0, "X1"});
    linha({"0000000001", "00000002", A, "+", 70000, 0, "X2"});
    linha({"0000000002", "00000001", A, "+", 70000, 0, "X3"});

    const ReciboImpresso r = ReciboImpresso::doFornecedor(*db, "0000000001", "00000001", " 0000000031 ", A, false);
    EXPECT_FALSE(r.tesouraria);
    EXPECT_EQ(r.folha, "0000000001");
    EXPECT_EQ(r.recibo, "0000000031");
    const Montante total = Montante::deCentimos(90000 - 27000 + 20000 + 900);
    ASSERT_EQ(r.rubricas.size(), 1u);
    EXPECT_EQ(r.rubricas[0],
              (ReciboImpresso::Rubrica{A, total, {"Cap 02", "Div 03", "Subdiv ", "Código 040506", "Ali A"}}));
    EXPECT_EQ(r.total, total);
    EXPECT_EQ(r.facturas,
              QStringList({"10/02-02-2026", "9/01-02-2026", "9/01-02-2026", "fa1/03-02-2026", "FA1/04-02-2026"}));
    const QString lista = "10/02-02-2026 , 9/01-02-2026 , 9/01-02-2026 , fa1/03-02-2026 , FA1/04-02-2026 , ";
    EXPECT_EQ(r.linhasFacturas, QStringList{lista + QString(103 - (lista.size() - 1), u'*')});
    EXPECT_EQ(r.linhasExtenso, ReciboImpresso::extensoEmLinhas(total));
    EXPECT_EQ(r.nome, "Alfa");
    EXPECT_EQ(r.morada, "Rua de Alfa");
    EXPECT_EQ(r.contribuinte, "500000001");
    EXPECT_EQ(r.localidade, "Terra de Alfa     9900-001 - HORTA");
    EXPECT_EQ(r.cab[0], "Cabeçalho 1");
    EXPECT_EQ(r.cab[4], "Cabeçalho 5");
    EXPECT_EQ(r.frase, "Recebi a quantia de 839,00");
    EXPECT_EQ(r.rodape, "Rodapé do recibo");

    // The full code when asked.
    EXPECT_EQ(ReciboImpresso::doFornecedor(*db, "0000000001", "00000001", "1", A, true).rubricas[0].niveis,
              (std::array<QString, 5>{"Cap 01", "Div 02", "Subdiv 03", "Código 040506", "Ali A"}));
}

// A supplier not on file and a key without lines: the labels' texts empty,
// no heading row, a zero total, the words of zero and a list of asterisks.
TEST_F(ReciboImpressoTeste, ReciboSemLinhasNemFornecedor)
{
    const ReciboImpresso r = ReciboImpresso::doFornecedor(*db, "0000000009", "00000009", "1", A, true);
    EXPECT_TRUE(r.rubricas.empty());
    EXPECT_EQ(r.total, Montante());
    EXPECT_EQ(r.nome, "");
    EXPECT_EQ(r.morada, "");
    EXPECT_EQ(r.contribuinte, "");
    EXPECT_EQ(r.localidade, "      - ");
    EXPECT_EQ(r.linhasFacturas, QStringList{QString(103, u'*')});
    EXPECT_EQ(r.linhasExtenso, QStringList{"Zero Euros." + QString(59, u'*')});
}

// The Treasury's receipt: every line of the sheet that withholds, sign x
// descv, one row per heading in the order the headings first come; a line
// withholding nothing leaves no trace.
TEST_F(ReciboImpressoTeste, ReciboDaTesouraria)
{
    linha({"0000000001", "00000002", C, "+", 100000, 1000, "T1"});
    linha({"0000000001", "00000001", A, "+", 100000, 2000, "T2"});
    linha({"0000000001", "00000001", C, "-", 100000, 300, "T3"});
    linha({"0000000001", "00000001", B, "+", 100000, 0, "T4"});
    linha({"0000000001", "00000001", B, "+", 100000, std::nullopt, "T5"});
    linha({"0000000001", "00000003", B, "N", 100000, 400, "T6"});
    linha({"0000000002", "00000001", A, "+", 100000, 5000, "T7"});

    const ReciboImpresso r = ReciboImpresso::daTesouraria(*db, "0000000040", "0000000001");
    EXPECT_TRUE(r.tesouraria);
    const std::vector<ReciboImpresso::Rubrica> esperadas = {
        {C, Montante::deCentimos(700), {"Cap 13", "Div 14", "Subdiv 15", "Código 161718", "Ali C"}},
        {A, Montante::deCentimos(2000), {"Cap 01", "Div 02", "Subdiv 03", "Código 040506", "Ali A"}},
        {B, Montante(), {"Cap 07", "Div 08", "Subdiv 09", "Código 101112", "Ali B"}},
    };
    EXPECT_EQ(r.rubricas, esperadas);
    EXPECT_EQ(r.total, Montante::deCentimos(2700));
    EXPECT_EQ(r.facturas, QStringList({"T1/01-03-2026", "T2/01-03-2026", "T3/01-03-2026", "T6/01-03-2026"}));
    EXPECT_EQ(r.nome, "O Tesou. da Deleg. de Contab. Pública de Horta");
    EXPECT_EQ(r.morada, " Horta ");
    EXPECT_EQ(r.contribuinte, std::nullopt);
    EXPECT_EQ(r.localidade, std::nullopt);
    EXPECT_EQ(r.frase, "Recebi dos fornecedores 27,00");
}

// The words followed by ".": the last line filled with "*" to 70, the lines
// before it widened to 70 and printed whole.
TEST(ExtensoRecibo, LinhasComAsteriscos)
{
    const QStringList um = ReciboImpresso::extensoEmLinhas(Montante::deUnidades(1));
    EXPECT_EQ(um, QStringList{"Um Euro." + QString(62, u'*')});
    for (const qint64 centimos : {123456789LL, 94642498494LL}) {
        const QStringList l = ReciboImpresso::extensoEmLinhas(Montante::deCentimos(centimos));
        ASSERT_EQ(l.size(), centimos == 123456789LL ? 2 : 3);
        for (const QString& linha : l)
            EXPECT_EQ(linha.size(), 70) << qPrintable(linha);
        EXPECT_FALSE(l.front().contains(u'*'));
        QString ultima = l.back();
        while (ultima.endsWith(u'*'))
            ultima.chop(1);
        EXPECT_TRUE(ultima.endsWith("Centimos.")) << qPrintable(l.back());
    }
}

// The joined list on one line filled with "*" to 103 characters (the final
// blank not counted); a longer one in lines of 104, the rest without its
// closing " , ", an empty second line when nothing is left of it.
TEST(FacturasRecibo, LinhasDaLista)
{
    // Texts of 17 characters, 20 with " , ".
    auto facturas = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("FAC%1/01-03-2026").arg(i, 3, 10, QChar(u'0'));
        return l;
    };
    const QStringList cinco = facturas(5); // 100 characters, 99 trimmed
    const QString lista5 = cinco.join(" , ") + " , ";
    EXPECT_EQ(ReciboImpresso::facturasEmLinhas(cinco), QStringList{lista5 + "****"});

    // 103 trimmed: one line, no asterisks.
    QStringList l103 = cinco;
    l103.last() += "abcd";
    EXPECT_EQ(ReciboImpresso::facturasEmLinhas(l103), QStringList{l103.join(" , ") + " , "});

    // 104 trimmed: the first 104 characters, then an empty line.
    QStringList l104 = cinco;
    l104.last() += "abcde";
    const QString lista104 = l104.join(" , ") + " , ";
    EXPECT_EQ(ReciboImpresso::facturasEmLinhas(l104), QStringList({lista104.left(104), QString()}));

    // 12 texts: 240 characters, lines of 104, the last without " , ".
    const QString lista12 = facturas(12).join(" , ");
    EXPECT_EQ(ReciboImpresso::facturasEmLinhas(facturas(12)),
              QStringList({lista12.left(104), lista12.mid(104, 104), lista12.mid(208)}));
}
