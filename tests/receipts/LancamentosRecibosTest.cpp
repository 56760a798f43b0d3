#include "RecibosTeste.h"

#include "receipts/LancamentosRecibos.h"
#include "receipts/Recibos.h"

namespace {

const QString A = QStringLiteral("01.01.01.010101.A");
const QString B = QStringLiteral("01.01.01.010101.B");
const QString Tesouro = QStringLiteral("O Tesoureiro da Fazenda Pública de Ponta Delgada");

class LancamentosRecibosTeste : public RecibosTeste {
protected:
    void SetUp() override
    {
        RecibosTeste::SetUp();
        fornecedor("00000001", "Alfa");
        fornecedor("00000002", "Beta");
        // Sheet 1, inserted out of walk order. Supplier 1, heading A: 1000 less
        // 100 withheld, and a credit note of 300 less 30; heading B neutral.
        linha({"0000000001", "00000002", A, "+", 20000, std::nullopt});
        linha({"0000000001", "00000001", A, "+", 100000, 10000});
        linha({"0000000001", "00000001", B, "N", 50000, 5000});
        linha({"0000000001", "00000001", A + "  ", "-", 30000, 3000});
        // Sheet 2 on the last day, an unknown supplier; sheet 3 whose
        // withholdings cancel out; sheet 4 a credit note alone.
        linha({"0000000002", "00000009", B, "+", 10000, 1000, "F2", "2026-03-01", "2026-03-31"});
        linha({"0000000003", "00000002", A, "+", 10000, 1000});
        linha({"0000000003", "00000002", B, "-", 5000, 1000});
        linha({"0000000004", "00000001", A, "-", 10000, 1000});
        // A salary sheet and a sheet after the window.
        linha({"0000000005", "00000001", A, "+", 10000, 1000, "F5", "2026-03-01", "2026-03-15", "O"});
        linha({"0000000006", "00000001", A, "+", 10000, 1000, "F6", "2026-03-01", "2026-04-01"});
        // Receipts: the first of a key counts; the Treasury's by its sheet alone.
        recibo("0000000011", "00000001", "0000000001", A);
        recibo("0000000012", "00000001", "0000000001", A);
        recibo("0000000013", "TESOU", "0000000001", B);
    }

    // Each row as "sheet heading supplier name amount receipt".
    QStringList linhas(const FiltroLancamentos& f)
    {
        QStringList r;
        for (const LancamentoRecibo& l : PesquisaLancamentos(*db, f))
            r << QStringList{l.folha, l.data, l.rubrica, l.fornecedor, l.nome, l.valor.paraTexto(), l.recibo}.join(u'|');
        return r;
    }
};

} // namespace

TEST_F(LancamentosRecibosTeste, LinhasPorFolhaFornecedorERubrica)
{
    const QString d10 = QStringLiteral("2026-03-10");
    const QString d31 = QStringLiteral("2026-03-31");
    auto l = [](const QString& folha, const QString& data, const QString& rubrica, const QString& fornecedor,
                const QString& nome, const char* valor, const QString& recibo = {}) {
        return QStringList{folha, data, rubrica, fornecedor, nome, valor, recibo}.join(u'|');
    };
    const QString f1 = "0000000001", f2 = "0000000002", f3 = "0000000003", f4 = "0000000004";
    const QStringList folha1 = {
        l(f1, d10, A, "00000001", "Alfa", "630", "0000000011"),
        l(f1, d10, A, "00000002", "Beta", "200"),
        l(f1, d10, A, "TESOU", Tesouro, "70", "0000000013"),
        l(f1, d10, B, "00000001", "Alfa", "0"),
    };
    const QStringList folha2 = {l(f2, d31, B, "00000009", "", "90"), l(f2, d31, B, "TESOU", Tesouro, "10")};
    const QStringList folha3 = {l(f3, d10, A, "00000002", "Beta", "90"), l(f3, d10, B, "00000002", "Beta", "-40")};
    const QStringList folha4 = {l(f4, d10, A, "00000001", "Alfa", "-90"), l(f4, d10, A, "TESOU", Tesouro, "-10")};

    struct Caso {
        const char* nome;
        FiltroLancamentos filtro;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"todos, extremos incluídos", {"2026-03-10", "2026-03-31", {}, Tesouro}, folha1 + folha2 + folha3 + folha4},
        {"extremos excluem as folhas 1, 2, 3 e 4", {"2026-03-11", "2026-03-30", {}, Tesouro}, {}},
        // The Treasury row keeps every withholding of the sheet.
        {"um fornecedor", {"2026-03-01", "2026-03-31", QStringLiteral(" 00000002 "), Tesouro},
         {folha1[1], folha1[2], folha3[0], folha3[1]}},
        {"fornecedor vazio", {"2026-03-01", "2026-03-31", QString(), Tesouro}, {}},
        {"datas trocadas", {"2026-03-31", "2026-03-10", {}, Tesouro}, {}},
        {"data vazia", {"", "2026-03-31", {}, Tesouro}, {}},
        {"data que não existe", {"2026-02-30", "2026-03-31", {}, Tesouro}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhas(c.filtro), c.esperado) << c.nome;
}

// A sheet opens at its first supplier-sheet line in the window: a line before
// it (in walk order) that is out of the window or of another kind is left out,
// every line after it counts whatever its kind or date.
TEST_F(LancamentosRecibosTeste, FolhaAbreNaPrimeiraLinhaNoIntervalo)
{
    linha({"0000000007", "00000001", A, "+", 10000, 1000, "F7", "2026-03-01", "2026-02-01"});
    linha({"0000000007", "00000002", A, "+", 20000, 2000, "F7", "2026-03-01", "2026-03-20"});
    linha({"0000000007", "00000002", B, "+", 40000, 4000, "F7", "2026-03-01", "2026-05-01", "O"});
    const QStringList r = linhas({"2026-03-15", "2026-03-25", {}, Tesouro});
    EXPECT_EQ(r, QStringList({"0000000007|2026-03-20|" + A + "|00000002|Beta|180|",
                              "0000000007|2026-03-20|" + B + "|00000002|Beta|360|",
                              "0000000007|2026-03-20|" + B + "|TESOU|" + Tesouro + "|60|"}));
}

// The rows follow the joined sheet number and heading as plain text, not the
// walk's order of sheets: sheet "1" walks before sheet "12", yet "1" + "23"
// ties with "12" + "3" and both come before "1" + "4"; tied rows keep the
// walk's order, a sheet's Treasury row after its own.
TEST_F(LancamentosRecibosTeste, OrdemDoIndiceEntreFolhas)
{
    linha({"12", "00000001", "3", "+", 10000, 1000, "F8", "2026-04-01", "2026-04-10"});
    linha({"1", "00000001", "4", "+", 20000, std::nullopt, "F9", "2026-04-01", "2026-04-10"});
    linha({"1", "00000002", "23", "+", 40000, std::nullopt, "F9", "2026-04-01", "2026-04-10"});
    EXPECT_EQ(linhas({"2026-04-05", "2026-04-30", {}, Tesouro}),
              QStringList({"1|2026-04-10|23|00000002|Beta|400|", "12|2026-04-10|3|00000001|Alfa|90|",
                           "12|2026-04-10|3|TESOU|" + Tesouro + "|10|", "1|2026-04-10|4|00000001|Alfa|200|"}));
}

// Sheet numbers that begin one another, with headings that make their joined
// indices tie, cross or differ in the first character after the shorter
// number: every row comes out in the plain text order of its indice.
TEST_F(LancamentosRecibosTeste, OrdemDoIndiceComNumerosQueComecamOutros)
{
    const QStringList folhas{"1", "12", "123", "2", "10"};
    const QStringList rubricas{"", "3", "23", "1", "12", "é", "a"};
    int n = 0;
    for (const QString& f : folhas)
        for (const QString& r : rubricas)
            linha({f, n++ % 2 ? "00000001" : "00000002", r, "+", 10000, std::nullopt, "F7", "2026-05-01", "2026-05-10"});
    const Lancamentos l = PesquisaLancamentos(*db, {"2026-05-01", "2026-05-31", {}, Tesouro});
    ASSERT_EQ(l.size(), std::size_t(folhas.size() * rubricas.size()));
    for (std::size_t i = 1; i < l.size(); ++i)
        EXPECT_LE(l[i - 1].indice(), l[i].indice()) << i;
}
