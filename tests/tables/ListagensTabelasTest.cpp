/*
 * Runs the table listings to the preview and checks the recorded document: texts, fonts, positions
 * in millimetres, page breaks and the messages shown when there is nothing to print. A test fills
 * tables with insere(), then imprime() answers the prompt and returns the document, which corpo(),
 * igual() and verificaCorpo() compare with tables of expected texts. That document is reached
 * through the printer held in job, so a later call to imprime() makes the earlier pointer stale.
 * The last two tests drive the prompt and the menu entries directly.
 */
#include "../printing/AjudaImpressao.h"
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/EDiv.h"
#include "controls/WAlert.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "shell/Janelas.h"
#include "tables/ui/ListagemTabela.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

using Qual = ListagemTabela::Qual;

// SetUp() puts this in ConfTitulo, and the pages are expected to carry it as their first header
// line.
const QString Entidade = QStringLiteral("Junta de Freguesia de Vila Nova");
constexpr double MX = 197; // A4 portrait, as every listing prints
constexpr double MY = 297;

// A text as a page holds it: y its line's bottom, x from the left margin.
struct Texto {
    // The tables below fill these fields by position: a fourth value of true means bold, "false,
    // true" italic, and "false, false, true" a text aimed at its right edge.
    QString texto;
    double y = 0;
    double x = 0;
    bool negrito = false;
    bool italico = false;
    bool aDireita = false; // then x is where r() was aimed: the text ends 1 mm before it
};

// Compares to within 0.01 mm and also fixes the body font: Times New Roman 10, not underlined.
// Header texts have other sizes and are checked separately.
bool igual(const TextoItem& t, const Texto& e)
{
    // 340 / 56.7 is just under 6 mm. It is subtracted because caixa counts from the edge of the
    // page, while Texto counts from the margin.
    const double margem = 340 / 56.7; // the left margin, in whole twips
    // A text aimed at 187 (MX - 10) has its right edge at 186 from the margin; adding the 1 mm
    // back gives the x written in the tables.
    const double x = e.aDireita ? t.caixa.right() + 1 : t.caixa.left();
    return t.texto == e.texto && std::abs(t.caixa.bottom() - e.y) < 0.01 && std::abs(x - margem - e.x) < 0.01 &&
           t.fonte.nome == u"Times New Roman" && t.fonte.tamanho == 10 && t.fonte.negrito == e.negrito &&
           t.fonte.italico == e.italico && !t.fonte.sublinhado;
}

// Positions are given from the margin, as in Texto, so a failure can be read against the expected
// table. The x is the left edge even for a text aimed at its right.
std::string descreve(const TextoItem& t)
{
    return QStringLiteral("\"%1\" y %2 x %3%4%5")
        .arg(t.texto)
        .arg(t.caixa.bottom())
        .arg(t.caixa.left() - 340 / 56.7)
        .arg(t.fonte.negrito ? " negrito" : "")
        .arg(t.fonte.italico ? " itálico" : "")
        .toStdString();
}

// The texts of a page between the header and the footer, in order.
std::vector<TextoItem> corpo(const DocumentoImpressao& doc, int pagina)
{
    // The lower bound of 33.5 leaves out the column titles at 32 and lets in the first record at
    // 38; the upper one, 285, keeps the footer out.
    std::vector<TextoItem> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* t = std::get_if<TextoItem>(&item); t && t->caixa.bottom() > 33.5 && t->caixa.bottom() < MY - 12)
            r.push_back(*t);
    return r;
}

// Walks the longer of the two lists, so both missing and surplus texts are reported. Texts are
// paired by index: one extra text near the top makes those after it differ too.
void verificaCorpo(const DocumentoImpressao& doc, int pagina, const std::vector<Texto>& esperados)
{
    const std::vector<TextoItem> vistos = corpo(doc, pagina);
    for (std::size_t i = 0; i < std::max(vistos.size(), esperados.size()); ++i) {
        if (i >= vistos.size()) {
            ADD_FAILURE() << "falta " << esperados[i].texto.toStdString() << " na página " << pagina;
        } else if (i >= esperados.size()) {
            ADD_FAILURE() << "a mais: " << descreve(vistos[i]) << " na página " << pagina;
        } else {
            EXPECT_TRUE(igual(vistos[i], esperados[i]))
                << descreve(vistos[i]) << ", esperado \"" << esperados[i].texto.toStdString() << "\" y "
                << esperados[i].y << " x " << esperados[i].x;
        }
    }
}

// Holds the printer of the last listing and the object that answers its dialogs. Both outlive
// imprime(), so a test can go on looking at the document and the preview window.
class ListagensTabelas : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("01", "ANA");
        ConfTitulo = Entidade;
        AcertaDefinicoesRegionais(); // "," and "." as a new installation has them
    }
    void TearDown() override
    {
        // The window is reached through job, so it has to be closed before job is reset.
        if (job && job->janelaPrevisao())
            job->janelaPrevisao()->close();
        job.reset();
        // Objects given to deleteLater() are normally freed by the event loop, which is not
        // running here. Sending the deferred deletions by hand frees them before the base class
        // tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    // Runs a listing to the screen; the document it recorded, or null.
    const DocumentoImpressao* imprime(Qual qual)
    {
        if (job && job->janelaPrevisao())
            job->janelaPrevisao()->close();
        // Replaces the previous printer, so a document pointer from an earlier call must not be
        // used after this one.
        job = std::make_unique<cPrinter>();
        // The assignment below would build the new object before destroying the old one, and two
        // would exist for a moment; the reset prevents that.
        respostas.reset(); // one answering seam at a time
        respostas = std::make_unique<RespostasDialogo>();
        // The answer 1 leads to the preview; 0, used in the prompt's own test, ends the listing.
        respostas->responde(1);
        // Null covers both a listing that stopped before printing and a printer without a
        // VSPrinter, so callers assert on the pointer before using it.
        if (!ImprimeListagemTabela(*job, ListagemTabela::de(qual)))
            return nullptr;
        return job->VSPrinter() ? &job->VSPrinter()->documento() : nullptr;
    }

    QSqlDatabase* db = nullptr;
    std::unique_ptr<cPrinter> job;
    std::unique_ptr<RespostasDialogo> respostas;
};

// Each listing on one or two records of its own: the document's and the
// page's titles, the column titles and the record's lines.
TEST_F(ListagensTabelas, CabecalhoEColunasELinhasDoRegistoDeCadaListagem)
{
    struct Caso {
        Qual qual;
        const char* insercao;
        QString documento;
        // Kept apart from documento because the two can differ: for the families the window says
        // "Famílias" and the page "Familias".
        QString pagina;
        std::vector<Texto> colunas; // at y 32, in bold
        // A NULL field has no entry here, since no text is recorded for it, while a fixed label
        // such as "Observações:" is expected even with nothing after it.
        std::vector<Texto> registos;
    };
    const QString C = QStringLiteral("Código");
    const QString D = QStringLiteral("Descrição");
    // The y values show the spacing: bank 00035 stands at 38 with notes at 42 and 46, and 00036
    // follows at 54, a step of 16 mm. Amounts are stored in ten-thousandths: 15000 prints as
    // "1,5000" and 1234567890 as "123.456,7890". Records are expected in code order, not in the
    // order of the insertion.
    const Caso casos[] = {
        {Qual::TabPostal,
         "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-100', 'Ponta Delgada'), ('9000-001', NULL)",
         "Listagem de Códigos Postais",
         "Listagem de Códigos Postais",
         {{C, 32, 10}, {D, 32, 45}},
         {{"9500-100", 38, 10}, {"Ponta Delgada", 38, 45}, {"9000-001", 42, 10}}},
        {Qual::Bancos,
         "INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1, OBSERVA2) VALUES ('00035', 'Caixa', 'obs um', 'obs dois'), "
         "('00036', 'Outro', NULL, NULL)",
         "Listagem de Bancos",
         "Listagem de Bancos",
         {{C, 32, 10}, {D, 32, 35}},
         {{"00035", 38, 10, true},
          {"Caixa", 38, 35, true},
          {"Observações:", 42, 35, false, true},
          {"obs um", 42, 56},
          {"obs dois", 46, 56},
          {"00036", 54, 10, true},
          {"Outro", 54, 35, true},
          {"Observações:", 58, 35, false, true}}},
        {Qual::Familias,
         "INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Papelaria')",
         "Listagem de Famílias de Fornecedores",
         "Listagem de Familias de Fornecedores",
         {{C, 32, 10}, {D, 32, 45}},
         {{"001", 38, 10}, {"Papelaria", 38, 45}}},
        {Qual::Situacoes,
         "INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES "
         "('B', 'Dívida', 1, 'Falar com a tesouraria'), ('N', 'Normal', 0, NULL)",
         "Listagem de Situações em Fornecedores",
         "Listagem de Situações em Fornecedores",
         {{C, 32, 10}, {D, 32, 35}, {"Bloqueado", 32, 165}},
         {{"B", 38, 10, true},
          {"Dívida", 38, 35, true},
          {"Sim", 38, 165, true},
          {"Mensagem de bloqueio :", 43, 35, false, true},
          {"Falar com a tesouraria", 43, 75},
          {"N", 53, 10, true},
          {"Normal", 53, 35, true},
          {"Não", 53, 165, true},
          {"Mensagem de bloqueio :", 58, 35, false, true}}},
        {Qual::CentroCusto,
         "INSERT INTO centrocusto (CODIGO, DESCRICAO, OBSERVA) VALUES ('CC1', 'Administração', 'Piso 2')",
         "Listagem de Centros de Custo",
         "Listagem de Centros de Custo",
         {{C, 32, 10}, {D, 32, 35}},
         {{"CC1", 38, 10}, {"Administração", 38, 35}, {"Observações:", 42, 35, false, true}, {"Piso 2", 42, 57}}},
        {Qual::Utilizadores,
         "INSERT INTO utilizadores (Codigo, Nome, Password, BasePlano, activabase, acessos) VALUES "
         "('02', NULL, 'segredo', 'PREFIXO', '1', 'SSSNNN'), "
         "('01', 'ANA', 'p4ss', 'BASE', '0', 'NNNSSS')",
         "Listagem de Utilizadores",
         "Listagem de Utilizadores",
         {{C, 32, 10}, {"Nome", 32, 35}},
         {{"01", 38, 10}, {"ANA", 38, 35}, {"02", 42, 10}}},
        {Qual::Cambios,
         "INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES "
         "('USD', 'Dólar dos Estados Unidos da América do Norte', 15000), "
         "('CHF', 'Franco', 0), ('GBP', 'Libra', NULL), ('JPY', 'Iene', 1234567890)",
         "Listagem de Câmbios",
         "Listagem de Câmbios",
         {{C, 32, 10}, {D, 32, 35}, {"Valor", 32, MX - 10, false, false, true}},
         {{"CHF", 38, 10},
          {"Franco", 38, 35},
          {"0,0000", 38, MX - 10, false, false, true},
          {"GBP", 42, 10},
          {"Libra", 42, 35},
          {"JPY", 46, 10},
          {"Iene", 46, 35},
          {"123.456,7890", 46, MX - 10, false, false, true},
          {"USD", 50, 10},
          {"Dólar dos Estados Unidos da América do Norte", 50, 35},
          {"1,5000", 50, MX - 10, false, false, true}}},
        {Qual::TiposMov,
         "INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES "
         "('FT', 'Factura', '+'), ('NC', 'Nota de crédito', '-'), ('XX', 'Outro', '')",
         "Listagem de Tipos de Movimento",
         "Listagem de Tipos de Movimento",
         {{C, 32, 10}, {D, 32, 35}, {"Afectação", 32, 160}},
         {{"FT", 38, 10},
          {"Factura", 38, 35},
          {"Soma", 38, 160},
          {"NC", 42, 10},
          {"Nota de crédito", 42, 35},
          {"Subtrai", 42, 160},
          {"XX", 46, 10},
          {"Outro", 46, 35}}},
        {Qual::Ilhas,
         "INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0002', 'São Miguel'), ('0001', 'Santa Maria')",
         "Listagem de Ilhas",
         "Listagem de Ilhas",
         {{C, 32, 10}, {D, 32, 45}},
         {{"0001", 38, 10}, {"Santa Maria", 38, 45}, {"0002", 42, 10}, {"São Miguel", 42, 45}}},
        {Qual::Concelhos,
         "INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0001', '0001', 'Vila do Porto')",
         "Listagem de Concelhos",
         "Listagem de Concelhos",
         {{C, 32, 10}, {D, 32, 45}},
         {{"Ilha :0001 - Santa Maria", 38, 10, true}, {"0001", 42, 10}, {"Vila do Porto", 42, 45}}},
        {Qual::Freguesias,
         "INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) VALUES ('0001', '0001', '0001', 'Almagreira')",
         "Listagem de Freguesias",
         "Listagem de Freguesias",
         {{C, 32, 10}, {D, 32, 45}},
         {{"Ilha :0001 - Santa Maria", 38, 10, true}, // the cases before filled Ilhas and Concelhos
          {"Concelho :0001 - Vila do Porto", 42, 20, true},
          {"0001", 46, 10},
          {"Almagreira", 46, 45}}},
    };
    // The cases share one database and nothing is deleted between them. Concelhos and Freguesias
    // take their heading names from rows inserted by earlier cases, so the order of the table
    // matters.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento.toStdString());
        insere(QString::fromUtf8(c.insercao));
        const DocumentoImpressao* doc = imprime(c.qual);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 1);
        EXPECT_EQ(doc->nome, c.documento);
        ASSERT_NE(job->janelaPrevisao(), nullptr);
        EXPECT_EQ(job->janelaPrevisao()->windowTitle(), c.documento);
        EXPECT_EQ(job->MX(), MX);
        EXPECT_EQ(job->MY(), MY);

        // The header, in its fonts.
        const TextoItem entidade = textoNaPagina(*doc, 1, Entidade);
        EXPECT_NEAR(entidade.caixa.bottom(), 8, 0.01);
        EXPECT_NEAR(entidade.caixa.left(), 340 / 56.7, 0.01);
        EXPECT_EQ(entidade.fonte, (FonteTexto {"Times New Roman", 16, true}));
        const TextoItem pagina = textoNaPagina(*doc, 1, c.pagina);
        EXPECT_NEAR(pagina.caixa.bottom(), 15, 0.01);
        EXPECT_NEAR(pagina.caixa.left(), 340 / 56.7, 0.01);
        EXPECT_EQ(pagina.fonte, (FonteTexto {"Times New Roman", 12, true}));
        // Gathers the lines drawn above y 40, which are the two rules around the column titles.
        // The limit leaves out lines drawn further down the page.
        std::vector<double> reguas;
        for (const ItemPagina& item : doc->pagina(1).itens)
            if (const auto* l = std::get_if<LinhaItem>(&item); l && l->linha.y1() < 40) {
                reguas.push_back(l->linha.y1());
                EXPECT_NEAR(l->linha.length(), MX, 0.01);
            }
        EXPECT_EQ(reguas.size(), 2u);
        // The size check above does not stop the test, so the indexing is guarded here.
        if (reguas.size() == 2) {
            EXPECT_NEAR(reguas[0], 27, 0.01);
            EXPECT_NEAR(reguas[1], 33, 0.01);
        }
        for (const Texto& col : c.colunas) {
            // The tables of column titles leave the bold flag out; it is set on a copy.
            Texto negrito = col;
            negrito.negrito = true;
            const TextoItem t = textoNaPagina(*doc, 1, col.texto);
            EXPECT_TRUE(igual(t, negrito)) << descreve(t);
        }
        verificaCorpo(*doc, 1, c.registos);
        const QStringList textos = doc->textos(1);
        // filter() matches part of a text, so this counts the texts that contain the phrase,
        // whereas contains() on the list needs a whole text to be equal.
        EXPECT_EQ(textos.filter("Processado por Computador").size(), 1);
        EXPECT_TRUE(textos.contains("Página: 1 / 1"));
        // Nothing of a user but the code and the name.
        for (const char* segredo : {"segredo", "p4ss", "PREFIXO", "BASE", "SSSNNN", "NNNSSS"})
            EXPECT_TRUE(textos.filter(segredo, Qt::CaseInsensitive).isEmpty()) << segredo;
    }
}

// Records are tested for the break on their first line only: a page holds 61
// one-line records, 16 banks, 17 situations or 21 cost centres; one more
// starts the next page at y 38 under the header, and exactly a page's worth
// leaves no empty page.
TEST_F(ListagensTabelas, RegistosPorPagina)
{
    struct Caso {
        Qual qual;
        const char* insercao; // one record, its code bound
        int porPagina;
        // Distance in millimetres from the first line of one record to the first line of the next.
        double passo;
    };
    // The four layouts all put the first line of their last record at 278: 38 + 60 x 4, 38 + 15 x
    // 16, 38 + 16 x 15 and 38 + 20 x 12. One step more gives 282 or beyond, and 282 (MY - 15) is
    // already too low to start a record.
    const Caso casos[] = {
        {Qual::TabPostal, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, 'Lugar')", 61, 4},
        {Qual::Familias, "INSERT INTO familias (CODIGO, DESCRICAO) VALUES (?, 'Família')", 61, 4},
        {Qual::Bancos, "INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1, OBSERVA2) VALUES (?, 'Banco', 'a', 'b')", 16,
         16},
        {Qual::Situacoes,
         "INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES (?, 'Situação', 1, 'm')", 17, 15},
        {Qual::CentroCusto, "INSERT INTO centrocusto (CODIGO, DESCRICAO, OBSERVA) VALUES (?, 'Centro', 'o')", 21, 12},
        {Qual::Utilizadores, "INSERT INTO utilizadores (Codigo, Nome) VALUES (?, 'Nome')", 61, 4},
        {Qual::Cambios, "INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES (?, 'Moeda', 10000)", 61, 4},
        {Qual::TiposMov, "INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES (?, 'Tipo', '+')", 61, 4},
        {Qual::Ilhas, "INSERT INTO Ilhas (Codigo, Descricao) VALUES (?, 'Ilha')", 61, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.insercao);
        // Padding to two digits makes text order agree with number order; without it "10" would
        // sort before "2". The highest code needed is 62.
        const auto codigo = [](int i) { return QString::number(i).rightJustified(2, u'0'); };
        for (int i = 1; i <= c.porPagina; ++i)
            insere(QString::fromUtf8(c.insercao), {codigo(i)});
        const DocumentoImpressao* doc = imprime(c.qual);
        ASSERT_NE(doc, nullptr);
        // A page filled exactly must not open a second one.
        ASSERT_EQ(doc->numeroPaginas(), 1);
        EXPECT_NEAR(textoNaPagina(*doc, 1, codigo(c.porPagina)).caixa.bottom(), 38 + (c.porPagina - 1) * c.passo, 0.01);

        // Adds a single record to those already stored and prints again; doc has to be taken anew
        // because the first document went with its printer.
        insere(QString::fromUtf8(c.insercao), {codigo(c.porPagina + 1)});
        doc = imprime(c.qual);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        for (int p = 1; p <= 2; ++p) {
            const QStringList textos = doc->textos(p);
            EXPECT_TRUE(textos.contains(Entidade));
            EXPECT_EQ(textos.filter("Processado por Computador").size(), 1);
            // Page 1 must show the final total as well, "Página: 1 / 2", although the second page
            // is filled after it.
            EXPECT_TRUE(textos.contains(QStringLiteral("Página: %1 / 2").arg(p)));
        }
        EXPECT_FALSE(doc->textos(1).contains(codigo(c.porPagina + 1)));
        const std::vector<TextoItem> segunda = corpo(*doc, 2);
        ASSERT_FALSE(segunda.empty());
        // The first text below the header is the code of the extra record, so nothing of the
        // previous record spills over.
        EXPECT_EQ(segunda.front().texto, codigo(c.porPagina + 1));
        EXPECT_NEAR(segunda.front().caixa.bottom(), 38, 0.01);
    }
}

// Headings where groups begin: 6 mm from an island's last row to the next
// island, 4 mm from a municipality's last parish to the next municipality.
// An island missing from Ilhas leaves its heading ending in " - "; a
// municipality is named by both of its codes.
TEST_F(ListagensTabelas, ConcelhosEFreguesiasPorGrupos)
{
    insere("INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'Santa Maria'), ('0002', 'São Miguel')");
    insere("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0002', '0001', 'Ponta Delgada'), "
           "('0001', '0002', 'Outro'), ('0001', '0001', 'Vila do Porto'), ('0009', '0001', 'Sem ilha')");
    // Rows are stored out of order, so the groups come out together only if the listing sorts
    // them. Municipality 0001 exists in two islands with different names.
    insere("INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) VALUES "
           "('0002', '0001', '0001', 'Fajã de Baixo'), ('0001', '0001', '0002', 'São Pedro'), "
           "('0001', '0001', '0001', 'Almagreira'), ('0001', '0002', '0001', NULL)");

    const DocumentoImpressao* doc = imprime(Qual::Concelhos);
    ASSERT_NE(doc, nullptr);
    // Within a group the step is 4 mm: heading at 38, rows at 42 and 46. The next heading is at 46
    // + 6 = 52, and the one after at 56 + 6 = 62.
    verificaCorpo(*doc, 1,
                  {{"Ilha :0001 - Santa Maria", 38, 10, true},
                   {"0001", 42, 10},
                   {"Vila do Porto", 42, 45},
                   {"0002", 46, 10},
                   {"Outro", 46, 45},
                   {"Ilha :0002 - São Miguel", 52, 10, true},
                   {"0001", 56, 10},
                   {"Ponta Delgada", 56, 45},
                   {"Ilha :0009 - ", 62, 10, true},
                   {"0001", 66, 10},
                   {"Sem ilha", 66, 45}});

    doc = imprime(Qual::Freguesias);
    ASSERT_NE(doc, nullptr);
    // A new municipality comes 4 mm after the last parish, 50 to 54, and a new island 6 mm after,
    // 58 to 64. The new island brings its own municipality heading below it. The parish at 58 has
    // a NULL description, so only its code is printed. Island 0009 has no parishes and gets no
    // heading.
    verificaCorpo(*doc, 1,
                  {{"Ilha :0001 - Santa Maria", 38, 10, true},
                   {"Concelho :0001 - Vila do Porto", 42, 20, true},
                   {"0001", 46, 10},
                   {"Almagreira", 46, 45},
                   {"0002", 50, 10},
                   {"São Pedro", 50, 45},
                   {"Concelho :0002 - Outro", 54, 20, true},
                   {"0001", 58, 10},
                   {"Ilha :0002 - São Miguel", 64, 10, true},
                   {"Concelho :0001 - Ponta Delgada", 68, 20, true},
                   {"0001", 72, 10},
                   {"Fajã de Baixo", 72, 45}});
}

// A page that fills inside a group goes on with the rows alone; a heading
// that would stand at MY - 15 or lower opens the next page instead, while one
// just above it may end a page.
TEST_F(ListagensTabelas, GruposAtravessamAsPaginas)
{
    struct Caso {
        int concelhosDaPrimeira; // municipalities of the first island
        int paginaCabeca; // where the second island's heading stands
        double yCabeca;
        double yPrimeiro; // its first municipality, on the page after the heading's when it is alone
    };
    // With the first heading at 38, municipality n stands at 38 + 4n. For 59 that is 274: the next
    // heading fits at 280, but its row would be at 284 and moves to page 2. For 60 it is 278, and
    // a heading at 284 is too low, so it opens page 2. For 75, page 1 takes 60 rows and the other
    // 15 run from 38 to 94, which puts the heading at 100.
    const Caso casos[] = {
        {59, 1, 280, 38}, // the last municipality at 274
        {60, 2, 38, 42}, // the last municipality at 278
        {75, 2, 100, 104}, // 15 go on on the second page, from 38 to 94, under no heading
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.concelhosDaPrimeira);
        // Each case counts its rows from an empty table; rows left by the previous one would shift
        // the positions.
        insere("DELETE FROM Concelhos");
        for (int i = 1; i <= c.concelhosDaPrimeira; ++i)
            insere("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0001', ?, 'C')",
                   {QString::number(i).rightJustified(4, u'0')});
        insere("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0002', '0001', 'Segunda')");
        const DocumentoImpressao* doc = imprime(Qual::Concelhos);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        // This test puts no rows in Ilhas, so the headings end after the dash.
        const TextoItem cabeca = textoNaPagina(*doc, c.paginaCabeca, "Ilha :0002 - ");
        EXPECT_NEAR(cabeca.caixa.bottom(), c.yCabeca, 0.01);
        EXPECT_NEAR(textoNaPagina(*doc, 2, "Segunda").caixa.bottom(), c.yPrimeiro, 0.01);
        const std::vector<TextoItem> segunda = corpo(*doc, 2);
        // Holds for the three cases: page 2 begins with a row or with the second island's heading,
        // not with the first island's heading again.
        EXPECT_NE(segunda.front().texto, "Ilha :0001 - ");
        EXPECT_NEAR(segunda.front().caixa.bottom(), 38, 0.01);
        // MY - 15 is 282, and these records have one line each, so no body text may reach it.
        for (int p = 1; p <= 2; ++p)
            for (const TextoItem& t : corpo(*doc, p))
                EXPECT_LT(t.caixa.bottom(), MY - 15) << descreve(t);
    }
}

// The prompt, and what ends a listing before its document: "&Cancelar",
// an empty table, a table or a database that cannot be read.
TEST_F(ListagensTabelas, PerguntaECasosSemDocumento)
{
    // The prompt as the user sees it.
    QStringList botoes;
    QString mensagem;
    {
        job = std::make_unique<cPrinter>();
        RespostasDialogo r;
        // The function runs while the dialog is open, so its buttons and label are read here. The
        // 0 it returns stands for cancelling.
        r.responde([&](QDialog& d) {
            // Buttons that were explicitly hidden are skipped, so the list holds just the choices
            // on offer.
            for (const QPushButton* b : d.findChildren<QPushButton*>())
                if (!b->isHidden())
                    botoes << b->text();
            if (auto* alerta = qobject_cast<WAlert*>(&d))
                mensagem = alerta->Label1->text();
            return 0;
        });
        // With a bank stored, the false below comes from the answer and not from an empty table.
        insere("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1, OBSERVA2) VALUES ('1', 'Banco', NULL, NULL)");
        EXPECT_FALSE(ImprimeListagemTabela(*job, ListagemTabela::de(Qual::Bancos)));
        ASSERT_EQ(r.vistos(), 1);
        EXPECT_EQ(r.titulos().at(0), "Impressão");
        // Cancelling leaves the printer without a VSPrinter, so no document was started.
        EXPECT_EQ(job->VSPrinter(), nullptr);
    }
    // Sorting frees the comparison from the order in which the dialog created its buttons.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList {"&Cancelar", "&Ecran", "&Impressora"}));
    EXPECT_EQ(mensagem, "Tipo de Listagem pretendida");

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem; // the box after the prompt
    };
    // The cases build on one another: familias is empty for the first, is dropped for the second,
    // and for the third BaseDados names a file that is not found. The drop is not undone, so
    // "vazia" has to run first.
    const Caso casos[] = {
        {"vazia", [] {}, "Não existem movimentos!"},
        {"sem tabela", [this] { administra("DROP TABLE familias"); },
         "Base de Dados desactualizada\nEste ano, feito por uma versão anterior do programa, não tem a tabela "
         "familias. Actualize o ano em Utilitários › Actualização da Base de Dados (num ano no servidor, o "
         "administrador)."},
        {"sem base", [] { BaseDados = "publ1999.db"; }, "Não encontro o Ficheiro"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        job = std::make_unique<cPrinter>();
        RespostasDialogo r;
        r.responde(1);
        EXPECT_FALSE(ImprimeListagemTabela(*job, ListagemTabela::de(Qual::Familias)));
        // The prompt comes before the table is read, so even a missing table gives two boxes: the
        // prompt at index 0 and the message at index 1. The answer 1 serves both.
        ASSERT_EQ(r.vistos(), 2);
        EXPECT_EQ(r.textos().at(1), c.mensagem);
        EXPECT_EQ(job->janelaPrevisao(), nullptr);
    }
}

// Every entry of "&Listagem de Tabelas" runs its listing: the preview opens
// maximised at real size, titled with the document.
TEST_F(ListagensTabelas, EntradasDoMenu)
{
    // Runs before the loop because the entries are looked up by key in what has been registered.
    RegistaPrograma();
    const std::pair<const char*, QString> entradas[] = {
        {"T0201", "Listagem de Códigos Postais"},
        {"T0202", "Listagem de Bancos"},
        {"T0203", "Listagem de Famílias de Fornecedores"},
        {"T0204", "Listagem de Situações em Fornecedores"},
        {"T0205", "Listagem de Centros de Custo"},
        {"T0206", "Listagem de Utilizadores"},
        {"T0207", "Listagem de Câmbios"},
        {"T0208", "Listagem de Tipos de Movimento"},
        {"mnuImpIlhas", "Listagem de Ilhas"},
        {"mnuImpConcelhos", "Listagem de Concelhos"},
        {"mnuImpFreg", "Listagem de Freguesias"},
    };
    // Only the postal codes get a row. The other ten entries are followed as far as the message
    // for an empty table, which shows that they reach a listing.
    insere("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('1000-001', 'Lisboa')");
    for (const auto& [chave, titulo] : entradas) {
        SCOPED_TRACE(chave);
        const Janelas::Registo* registo = Janelas::procura(chave);
        ASSERT_NE(registo, nullptr);
        // Checks that the entry holds something to call before it is called below.
        ASSERT_TRUE(registo->accao);
        RespostasDialogo r;
        r.responde(1);
        registo->accao(nullptr);
        ASSERT_GE(r.vistos(), 1);
        EXPECT_EQ(r.titulos().at(0), "Impressão");
        if (QString(chave) != "T0201") {
            // value(1) gives an empty string when there was no second box, so the comparison fails
            // normally; at(1) would go out of range.
            EXPECT_EQ(r.textos().value(1), "Não existem movimentos!");
            continue;
        }
        // The menu entry is run without a printer from the test, so there is no job to ask for the
        // window; it is looked for among the visible top-level widgets.
        WVSPrint* previsao = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
                previsao = p;
        ASSERT_NE(previsao, nullptr);
        EXPECT_EQ(previsao->windowTitle(), titulo);
        EXPECT_TRUE(previsao->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(previsao->cmbZoom->currentText(), "Tamanho Real");
        EXPECT_TRUE(previsao->VP->documento().textos(1).contains("Lisboa"));
        // TearDown() only closes the preview that belongs to job, so this one is closed here,
        // after its document has been read.
        previsao->close();
    }
}

} // namespace
