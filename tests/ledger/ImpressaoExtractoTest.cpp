/*
 * Prints supplier statements from their window and checks each page's header, running balance,
 * totals and page breaks against exact positions. Suppliers come from ficha and their documents
 * from movimento; imprime then returns the document or null, with the dialogs left in a
 * RespostasDialogo. Documents dated before the period are expected only inside the opening line,
 * those within it as rows that move the balance, and later ones nowhere. Expected pages are
 * assembled piece by piece with figuras and junta before being compared.
 */
#include "AjudaFornecedores.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "ledger/ui/WExtratoF.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Arial10{QStringLiteral("arial"), 10};
const FonteTexto Arial10N{QStringLiteral("arial"), 10, true};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
const FonteTexto Tnr10{};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
const FonteTexto Tnr6{QStringLiteral("Times New Roman"), 6};

// Keeps one statement window per test, opened inside the base fixture's lifetime and set to
// February 2026 for all suppliers. A test therefore places a document before, in or after the
// period by its date alone.
class ImpressaoExtracto : public FornecedoresTeste {
protected:
    void SetUp() override
    {
        FornecedoresTeste::SetUp();
        janela.reset(WExtratoF::abre());
        ASSERT_NE(janela, nullptr);
        janela->txtDataInicial->setConteudoAMD("2026-02-01");
        janela->txtDataFinal->setConteudoAMD("2026-02-28");
        janela->Fornecedor->chkTodos->setChecked(true);
    }
    void TearDown() override
    {
        janela.reset();
        FornecedoresTeste::TearDown();
    }
    // Only code and name vary; the address, cost centre, situation and family are constants that
    // the header expectations repeat literally, so both must change together.
    void ficha(const QString& codigo, const QString& nome)
    {
        Sql::executa(*db,
                     "INSERT INTO fornecedor (CODIGO, NOME, MORADA, LOCAL, CCUSTO, SITUACAO, FAMILIA) "
                     "VALUES (?, ?, 'Rua Direita, 12', '9500-100 Ponta Delgada', 'CC1', 'A', '007')",
                     {codigo, nome});
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    static QString euros(int n) { return Diversos.FDNum(Montante::deUnidades(n)); }
    // A line of the three figures at y, after its label at x 10.
    static std::vector<Texto> figuras(const QString& rotulo, int facturado, int pago, double y)
    {
        // The balance is derived and never passed in, so a line whose three figures disagree
        // cannot be expected by mistake: figuras with 80 and 50 expects 30. The x values 95, 135
        // and 192 are right edges, matching the column titles.
        return {{rotulo, Tnr10N, 10, y},
                {euros(facturado), Tnr10N, 95, y, Alinha::Direita},
                {euros(pago), Tnr10N, 135, y, Alinha::Direita},
                {euros(facturado - pago), Tnr10N, 192, y, Alinha::Direita}};
    }
    static void junta(std::vector<Texto>& a, const std::vector<Texto>& b) { a.insert(a.end(), b.begin(), b.end()); }

    std::unique_ptr<WExtratoF> janela;
};

// One supplier's page: its header with its record and "Página: 1", the
// opening line, an unpaid row raising the balance, a paid row with its sheet
// in small print and its balance 1 mm lower, the totals line, the footer; no
// page stamp of the job.
TEST_F(ImpressaoExtracto, PaginaDeUmFornecedor)
{
    ficha("00000001", "Papelaria Central");
    // The two January documents make up the opening line: 50 + 30 = 80 invoiced, 50 paid because
    // only this one has situation P, and so a balance of 30.
    movimento({.data = "2026-01-20", .numero = "A1", .valor = 50, .situacao = "P"});
    movimento({.data = "2026-01-31", .numero = "A2", .valor = 30});
    // Situation T counts as unpaid here, so the balance rises from 30 to 130.
    movimento({.data = "2026-02-01", .numero = "F-1", .valor = 100, .situacao = "T"});
    // Dated on the last day of the period and negative. Being paid, its -40 enters both the
    // invoiced and the paid column, and the balance stays at 130.
    movimento({.data = "2026-02-28", .tipo = "NC", .numero = "F-2", .valor = 40, .afecta = "-", .situacao = "P"});
    movimento({.data = "2026-03-01", .numero = "depois", .valor = 999});
    // Ties a payment sheet to F-2 by supplier, type and number; its number and date are what the
    // small print beside the paid amount shows.
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, natureza) "
                      "VALUES ('0000000012', '2026-03-05', '00000001', 'NC', 'F-2', 'F')");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Extrato de  Fornecedores"});
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const double meio = 197 / 2.0;
    std::vector<Texto> esperados = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Extracto de Movimentos de Fornecedores", Arial14, meio, 25, Alinha::Centro},
        {"De 01-02-2026  a  28-02-2026", Arial10, meio, 30, Alinha::Centro},
        {"Data", Tnr10N, 0, 65},
        {"Ti", Tnr10N, 25, 65},
        {"Número", Tnr10N, 32, 65},
        {"Facturado", Tnr10N, 95, 65, Alinha::Direita},
        {"Pago", Tnr10N, 135, 65, Alinha::Direita},
        {"Saldo", Tnr10N, 192, 65, Alinha::Direita},
        {"Fornecedor: 00000001", Courier10, 0, 40},
        {"C.Custo...: CC1", Courier10, 0, 45},
        {"Situação..: A", Courier10, 0, 50},
        {"Familia...: 007", Courier10, 0, 55},
        {"Papelaria Central", Arial10N, 90, 40},
        {"Rua Direita, 12", Arial10N, 90, 45},
        {"9500-100 Ponta Delgada", Arial10N, 90, 50},
        {"Página: 1", Tnr10N, 197, 55, Alinha::Direita},
    };
    junta(esperados, figuras("Saldo Anterior  .......", 80, 50, 75));
    // The paid row takes 5 mm instead of 4: its sheet number is at 83, and the sheet date and
    // balance at 85. That is why the totals stand at 85 + 4 + 2 = 91.
    junta(esperados, {
                         {"01-02-2026", Tnr10, 0, 80},
                         {"FT", Tnr10, 25, 80},
                         {"F-1", Tnr10, 32, 80},
                         {euros(100), Tnr10, 95, 80, Alinha::Direita},
                         {euros(130), Tnr10, 192, 80, Alinha::Direita},
                         {"28-02-2026", Tnr10, 0, 84},
                         {"NC", Tnr10, 25, 84},
                         {"F-2", Tnr10, 32, 84},
                         {euros(-40), Tnr10, 95, 84, Alinha::Direita},
                         {euros(-40), Tnr10, 135, 84, Alinha::Direita},
                         {"(0000000012)", Tnr6, 135, 83},
                         {"05-03-2026", Tnr6, 136, 85},
                         {euros(130), Tnr10, 192, 85, Alinha::Direita},
                     });
    // Opening figures included: 80 + 100 - 40 = 140 invoiced and 50 - 40 = 10 paid, leaving the
    // same 130 as the last row.
    junta(esperados, figuras("Totais.........", 140, 10, 91));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 280), esperados));
    EXPECT_TRUE(Formulario::contem(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 60, 197, 60, 0.1}, {0, 67, 197, 67, 0.1}, {0, 285, 197, 285, 0.1}}));
    // The pattern requires the " / " of a page-of-total stamp, so the supplier's own "Página: 1"
    // does not match it.
    EXPECT_EQ(doc->textos(1).filter(QRegularExpression("^Página: \\d+ / ")).size(), 0);
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
}

// Each supplier starts a page of its own numbered 1, in code order; one
// without documents has none. No supplier with documents: the message alone.
TEST_F(ImpressaoExtracto, CadaFornecedorNaSuaPagina)
{
    // Inserted out of order, so the page sequence expected below must come from sorting by code.
    ficha("00000002", "Banco");
    ficha("00000001", "Papelaria");
    ficha("00000003", "Sem Documentos");
    movimento({.data = "2026-02-10", .fornecedor = "00000002", .numero = "B1", .valor = 20});
    // Dated before the period, so this supplier gets a page although no row of it can be listed.
    movimento({.data = "2026-01-10", .fornecedor = "00000001", .numero = "P0", .valor = 5});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    // A supplier without rows in the period: its opening line and equal totals.
    std::vector<Texto> primeira = {{"Fornecedor: 00000001", Courier10, 0, 40},
                                   {"Página: 1", Tnr10N, 197, 55, Alinha::Direita}};
    junta(primeira, figuras("Saldo Anterior  .......", 5, 0, 75));
    // With no rows the totals follow the opening line directly, at 80 + 2 = 82; one row moves them
    // to 86, as on the second page.
    junta(primeira, figuras("Totais.........", 5, 0, 82));
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), primeira));
    std::vector<Texto> segunda = {{"Fornecedor: 00000002", Courier10, 0, 40},
                                  {"Banco", Arial10N, 90, 40},
                                  {"Página: 1", Tnr10N, 197, 55, Alinha::Direita},
                                  {"B1", Tnr10, 32, 80}};
    junta(segunda, figuras("Saldo Anterior  .......", 0, 0, 75));
    junta(segunda, figuras("Totais.........", 20, 0, 86));
    EXPECT_TRUE(Formulario::contem(textos(*doc, 2), segunda));
    EXPECT_FALSE(doc->textos(2).contains("Papelaria"));
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(doc->textos(p).filter("Processado por Computador").size(), 1);

    // The documents stay in the table but none qualifies any more, so the empty result comes from
    // the selection and not from an empty table.
    Sql::executa(*db, "UPDATE movfor SET natureza = 'O'");
    RespostasDialogo r2;
    EXPECT_EQ(imprime(*janela, r2), nullptr);
    EXPECT_EQ(r2.textos(), (QStringList{"Extrato de  Fornecedores", "Não existem Registos nestas Condições !"}));
    EXPECT_EQ(previsao(), nullptr);

    // Rows that cannot be read: the error, nothing printed.
    administra("DROP TABLE movfolha");
    RespostasDialogo r3;
    EXPECT_EQ(imprime(*janela, r3), nullptr);
    // Stops the test before index 1 is read if the error dialog did not appear. The title question
    // is the first dialog, the error the second.
    ASSERT_EQ(r3.vistos(), 2);
    EXPECT_NE(r3.textos().at(1), "Não existem Registos nestas Condições !");
    EXPECT_EQ(previsao(), nullptr);
}

// 51 unpaid rows fill a page from y 80 to 280 and the totals line goes on to
// page 2 after the carried line; a 52nd row goes on under "Transporte........."
// at y 75, on a page numbered 2, with the carried figures.
TEST_F(ImpressaoExtracto, QuebraAos51ComTransporte)
{
    ficha("00000001", "Papelaria");
    for (const int n : {51, 52}) {
        SCOPED_TRACE(n);
        Sql::executa(*db, "DELETE FROM movfor");
        // The remainder by 28 keeps every date within 1 to 28 February, with row 28 back on the
        // 1st, so several documents share a day. As each is worth 1, the running balance equals
        // the count of rows printed, whatever their order within a day.
        for (int i = 1; i <= n; ++i)
            movimento({.data = QDate(2026, 2, 1).addDays(i % 28).toString("yyyy-MM-dd"),
                       .numero = QString("N%1").arg(i, 2, 10, QChar('0')),
                       .valor = 1});
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        const auto pagina1 = textos(*doc, 1);
        // The 51st row stands at 80 + 50 * 4 = 280 and shows a balance of 51.
        EXPECT_TRUE(Formulario::contem(pagina1, {{euros(51), Tnr10, 192, 280, Alinha::Direita}}));
        // Expected in both cases: even when the rows end exactly at the foot of the page, the
        // totals no longer fit and the figures are carried.
        EXPECT_TRUE(Formulario::contem(pagina1, figuras(" a Transportar .....", 51, 0, 285)));
        EXPECT_FALSE(doc->textos(1).contains("Totais........."));
        std::vector<Texto> pagina2 = {{"Página: 2", Tnr10N, 197, 55, Alinha::Direita}};
        junta(pagina2, figuras("Transporte.........", 51, 0, 75));
        // The extra row takes y 80 and puts the totals at 86. Without it they stand at 80, right
        // under the carried line at 75.
        if (n == 52) {
            junta(pagina2, {{euros(52), Tnr10, 192, 80, Alinha::Direita}});
            junta(pagina2, figuras("Totais.........", 52, 0, 86));
        } else {
            junta(pagina2, figuras("Totais.........", 51, 0, 80));
        }
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2), pagina2));
        // The opening line belongs to the supplier's first page alone; a continuation page starts
        // from the carried figures.
        EXPECT_FALSE(doc->textos(2).contains("Saldo Anterior  ......."));
    }
}

} // namespace
