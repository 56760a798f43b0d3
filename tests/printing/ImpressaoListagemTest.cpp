/*
 * Prints synthetic listings into a document held by a print control and reads the pages back,
 * checking texts, bottom edges, page breaks, carried totals and footers. The ImpressaoListagem
 * tests start a job with Init, build the printer from that job and a description, print rows, and
 * then query the document. The ExecutaListagem tests go through the user's route instead: a queued
 * reply answers the destination prompt, a callback or a prepared list supplies the rows, and the
 * job's preview window holds the result. Init must succeed before the listing is built, because
 * the listing draws through the job.
 */
#include "AjudaImpressao.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/ImpressaoListagem.h"
#include "printing/WVSPrint.h"
#include "printing/WVSProcessando.h"
#include "printing/cPrinter.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {

// Serves both as a prefix and as a substring to recognise the footer, so text may follow it on the
// same item.
const QString Rodape = QStringLiteral("Processado por Computador");

// Members are destroyed in reverse order, so job, which receives the address of vp through Init,
// goes away before vp does. Keep vp declared first.
struct Trabalho {
    ControloImpressao vp;
    cPrinter job;
    const DocumentoImpressao& doc() const { return vp.documento(); }
};

// Amounts grow by 123 cents a row, so no two rows share one and a skipped or repeated row changes
// the sum. Row 1 gives 168 cents, row 2 gives 291.
Montante valorDaLinha(int i) { return Montante::deCentimos(i * 123 + 45); }

// Rows are numbered from 1 and their second amount is fixed at -10, so after row n that column's
// running total must be -10 * n. With n at zero the list is empty.
std::vector<LinhaListagem> linhasSinteticas(int n)
{
    std::vector<LinhaListagem> linhas;
    for (int i = 1; i <= n; ++i)
        linhas.push_back({LinhaListagem::Tipo::Detalhe,
                          {QStringLiteral("Linha %1").arg(i), valorDaLinha(i), Montante::deUnidades(-10)},
                          {}});
    return linhas;
}

// Starts from the variant's own layout and replaces only the texts and the columns, so positions
// and carry rules under test remain those of the variant. The three columns match the three cells
// that linhasSinteticas fills: a text and two amounts.
DescricaoListagem descricao(VarianteListagem v)
{
    DescricaoListagem d = DescricaoListagem::variante(v);
    d.titulo = d.tituloPagina = QStringLiteral("Listagem de Ensaio");
    d.entidade = QStringLiteral("Junta de Freguesia");
    d.colunas = {{QStringLiteral("Descrição"), 0, false, 60.0},
                 {QStringLiteral("Valor"), 170, true, {}},
                 {QStringLiteral("Outro"), 197, true, {}}};
    return d;
}

// The amounts printed on the line whose bottom is y, left to right.
QStringList valoresNaLinha(const DocumentoImpressao& doc, int pagina, double y)
{
    // Items are copied out and sorted by left edge, so the result follows the columns and not the
    // order in which the texts were drawn. Right alignment picks the amounts and keeps out the
    // label that stands on the same line.
    std::vector<TextoItem> itens;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* t = std::get_if<TextoItem>(&item);
            t && std::abs(t->caixa.bottom() - y) < 0.01 && (t->alinhamento & Qt::AlignRight))
            itens.push_back(*t);
    std::sort(itens.begin(), itens.end(),
              [](const TextoItem& a, const TextoItem& b) { return a.caixa.left() < b.caixa.left(); });
    QStringList r;
    for (const TextoItem& t : itens)
        r << t.texto;
    return r;
}

// Puts the expected amounts in column order, the order valoresNaLinha returns, so the two lists
// can be compared directly.
QStringList formatados(Montante a, Montante b) { return {Diversos.FDNum(a), Diversos.FDNum(b)}; }

// Everything but the footer stays above the footer's band.
void verificaBandaDoRodape(const DocumentoImpressao& doc, double my)
{
    // Pages are numbered from 1, both here and in the document's own calls.
    for (int p = 1; p <= doc.numeroPaginas(); ++p) {
        EXPECT_EQ(doc.textos(p).filter(Rodape).size(), 1) << "página " << p;
        for (const ItemPagina& item : doc.pagina(p).itens) {
            const auto* t = std::get_if<TextoItem>(&item);
            // The footer, the issue date and the time are the texts allowed inside the band, so
            // they are left out of the limit. Ruled lines are not text items and are passed over
            // too.
            if (!t || t->texto.startsWith(Rodape) || t->texto.startsWith(QStringLiteral("Data Emissão")) ||
                t->texto.startsWith(QStringLiteral("Hora : ")))
                continue;
            // The bottom edge may touch MY - 12 itself; the extra 0.01 only absorbs rounding.
            EXPECT_LE(t->caixa.bottom(), my - 12 + 0.01) << t->texto.toStdString() << " na página " << p;
        }
    }
}

TEST(ImpressaoListagem, CentoECinquentaLinhasQuebramETransportamEmCadaVariante)
{
    // One layout to print with the same 150 rows. An empty primeiraLinha keeps the variant's own
    // starting position.
    struct Caso {
        const char* nome;
        VarianteListagem variante;
        std::optional<double> primeiraLinha; // to land a row exactly on the break line
        // Gives the expected page count by its size and the rows of each page by its values, which
        // must add up to 150.
        std::vector<int> linhasPorPagina;
    };
    const Caso casos[] = {
        {"ordenados", VarianteListagem::MovimentoOrdenados, {}, {55, 55, 40}},
        {"exacto", VarianteListagem::MovimentoOrdenados, 62, {55, 55, 40}},
        {"plano", VarianteListagem::ListagemPlano, {}, {54, 54, 42}},
        {"balancete", VarianteListagem::BalanceteFornecedores, {}, {51, 51, 48}},
        {"extracto", VarianteListagem::ExtratoFornecedor, {}, {51, 51, 48}},
    };
    AcertaDefinicoesRegionais(); // "," and "." as a new installation has them
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DescricaoListagem d = descricao(c.variante);
        if (c.primeiraLinha)
            d.primeiraLinha = *c.primeiraLinha;
        // A new control and job for each case, so pages and totals do not run on from the case
        // before.
        Trabalho t;
        ASSERT_EQ(t.job.Init(&t.vp, d.titulo), 0);
        ImpressaoListagem listagem(t.job, d);
        ASSERT_TRUE(listagem.imprime(linhasSinteticas(150)));
        t.vp.terminaDocumento();
        const DocumentoImpressao& doc = t.doc();
        // Must stop the test on a mismatch: the loop below indexes linhasPorPagina by page and
        // would run past its end if there were more pages than expected.
        ASSERT_EQ(doc.numeroPaginas(), int(c.linhasPorPagina.size()));
        const double my = t.job.MY();

        // These two run on across pages, because the carried amounts cover the listing from its
        // first row and not just the current page.
        int ultima = 0;
        Montante soma;
        for (int p = 1; p <= doc.numeroPaginas(); ++p) {
            const QStringList textos = doc.textos(p);
            // With 55, 55 and 40 rows, page 2 starts at row 56 and ends at row 110.
            const int primeira = ultima + 1;
            ultima += c.linhasPorPagina[std::size_t(p - 1)];
            // The pattern is anchored at both ends, so only a text that is exactly a row label
            // counts as a row.
            EXPECT_EQ(textos.filter(QRegularExpression(QStringLiteral("^Linha \\d+$"))).size(),
                      c.linhasPorPagina[std::size_t(p - 1)])
                << "página " << p;
            const TextoItem primeiraLinha = textoNaPagina(doc, p, QStringLiteral("Linha %1").arg(primeira));
            // The first page starts at the description's primeiraLinha, while later pages start
            // where linhaAposSalto puts them.
            EXPECT_NEAR(primeiraLinha.caixa.bottom(), p == 1 ? d.primeiraLinha : d.linhaAposSalto(), 0.01);
            EXPECT_TRUE(textos.contains(QStringLiteral("Linha %1").arg(ultima)));
            for (int i = primeira; i <= ultima; ++i)
                soma += valorDaLinha(i);
            // After 55 rows the first column is 123 * 1540 + 45 * 55 = 191895 cents, that is
            // 1918.95, and the second is -10 * 55 = -550.
            const QStringList esperado = formatados(soma, Montante::deUnidades(-10 * ultima));

            // A page that is followed by another ends with the carried line; the last page has the
            // final totals in its place and must not show the carried label.
            if (p < doc.numeroPaginas()) {
                // The running totals of every row so far, at the foot...
                const TextoItem pe = textoNaPagina(doc, p, d.rotuloTransporte);
                EXPECT_TRUE(pe.fonte.negrito);
                EXPECT_EQ(valoresNaLinha(doc, p, pe.caixa.bottom()), esperado) << "página " << p;
                // ...and the same under the next header where the variant carries them there.
                if (d.transporte == TransporteListagem::NoPeENaCabeca) {
                    // The line under the next header repeats the amounts from the foot of page p,
                    // so both are compared with the same expected list.
                    const TextoItem cabeca = textoNaPagina(doc, p + 1, d.rotuloTransporteCabeca);
                    EXPECT_NEAR(cabeca.caixa.bottom(), d.yTransporteCabeca, 0.01);
                    EXPECT_EQ(valoresNaLinha(doc, p + 1, cabeca.caixa.bottom()), esperado);
                } else {
                    EXPECT_FALSE(doc.textos(p + 1).contains(d.rotuloTransporteCabeca));
                }
            } else {
                const TextoItem totais = textoNaPagina(doc, p, d.rotuloTotais);
                // After imprime returns, Linha() still holds the position of the totals line,
                // which is why the listing is kept in a variable here.
                EXPECT_NEAR(totais.caixa.bottom(), listagem.Linha(), 0.01);
                EXPECT_EQ(valoresNaLinha(doc, p, totais.caixa.bottom()), esperado);
                EXPECT_FALSE(textos.contains(d.rotuloTransporte));
            }
            // The header on every page.
            EXPECT_TRUE(textos.contains(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR")));
            EXPECT_TRUE(textos.contains(QStringLiteral("Junta de Freguesia")));
        }
        // Checks the case table itself: page counts that did not add up to 150 would leave rows
        // unchecked.
        EXPECT_EQ(ultima, 150);
        EXPECT_TRUE(doc.textos(1).contains(QStringLiteral("1,68"))); // the first row's amount
        // 150 rows of -10 make -1500. Page 3 can be named outright because each case in the table
        // ends there.
        EXPECT_TRUE(doc.textos(3).contains(QStringLiteral("-1.500,00"))); // the second column's total
        verificaBandaDoRodape(doc, my);
    }
}

// Draws only the header, with no rows, and compares the bottom edge of each text with a fixed
// position.
TEST(ImpressaoListagem, CabecalhoNosSeusLugares)
{
    DescricaoListagem d = descricao(VarianteListagem::BalanceteFornecedores);
    d.periodo = QStringLiteral("De 01-01-2026  a  31-03-2026");
    // The value is printed straight after the criterion's label as a single text, hence the search
    // for "Fornecedor: *" below.
    d.criterios[0].valor = QStringLiteral("*");
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp, d.titulo), 0);
    ImpressaoListagem(t.job, d).CabListagem(1);
    const DocumentoImpressao& doc = t.doc();
    struct Esperado {
        QString texto;
        double y;
    };
    // Positions are bottom edges from the top of the page down. The two column titles share the
    // line at 65.
    const Esperado linhas[] = {{QStringLiteral("Junta de Freguesia"), 10},
                               {QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 20},
                               {QStringLiteral("Listagem de Ensaio"), 25},
                               {QStringLiteral("De 01-01-2026  a  31-03-2026"), 30},
                               {QStringLiteral("Fornecedor: *"), 40},
                               {QStringLiteral("Familia...: "), 55},
                               {QStringLiteral("Descrição"), 65},
                               {QStringLiteral("Valor"), 65}};
    for (const Esperado& e : linhas)
        EXPECT_NEAR(textoNaPagina(doc, 1, e.texto).caixa.bottom(), e.y, 0.01) << e.texto.toStdString();
    // The entity is centred on a span 197 wide that starts at 6, so its middle is at 104.5.
    EXPECT_NEAR(textoNaPagina(doc, 1, QStringLiteral("Junta de Freguesia")).caixa.center().x(), 6 + 197 / 2.0, 0.01);
    // The column was described at 170; its title ends at 175, which is the left 6 plus 169, one
    // less than the described position.
    EXPECT_NEAR(textoNaPagina(doc, 1, QStringLiteral("Valor")).caixa.right(), 6 + 169, 0.01);
    EXPECT_EQ(textoNaPagina(doc, 1, QStringLiteral("Fornecedor: *")).fonte.nome, QStringLiteral("courier new"));
    // Collects the horizontal position of the ruled lines in drawing order. The size is asserted
    // before indexing, and the two rules at 60 and 66 enclose the column titles, whose bottom is
    // at 65.
    std::vector<double> reguas;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* l = std::get_if<LinhaItem>(&item))
            reguas.push_back(l->linha.y1());
    ASSERT_EQ(reguas.size(), 2u);
    EXPECT_NEAR(reguas[0], 60, 0.01);
    EXPECT_NEAR(reguas[1], 66, 0.01);
    // The header uses other fonts, so it has to leave the control set to the body's font for the
    // rows that follow.
    EXPECT_EQ(t.vp.fonte(), (FonteTexto{QStringLiteral("Times New Roman"), 8})); // the body's font
}

// Mixes headings, subtotals and records of one or three lines, so page breaks fall at irregular
// places.
TEST(ImpressaoListagem, GruposERegistosDeVariasLinhasNuncaNaBandaDoRodape)
{
    DescricaoListagem d = descricao(VarianteListagem::MovimentoOrdenados);
    std::vector<LinhaListagem> linhas;
    Montante soma;
    // Headings come before records 1, 10, 19 and so on up to 118, and subtotals after 9, 18 and so
    // on up to 117. The last group, 118 to 120, therefore ends without a subtotal.
    for (int i = 1; i <= 120; ++i) {
        if (i % 9 == 1)
            linhas.push_back({LinhaListagem::Tipo::Grupo,
                              {QStringLiteral("Grupo %1 com uma descrição longa que passa a coluna").arg(i)},
                              {}});
        LinhaListagem l{LinhaListagem::Tipo::Detalhe, {QStringLiteral("Registo %1").arg(i), valorDaLinha(i)}, {}};
        // Every fourth record gets two further lines with different texts, so counting both on a
        // page shows whether the record was split between them.
        if (i % 4 == 0)
            l.seguintes = {{QStringLiteral("continuação a")}, {QStringLiteral("continuação b")}};
        soma += valorDaLinha(i);
        linhas.push_back(l);
        // The subtotal carries an amount of its own on purpose: if it were added to the totals,
        // the 13 subtotals would put the sum 13 units too high.
        if (i % 9 == 0)
            linhas.push_back({LinhaListagem::Tipo::Subtotal, {QStringLiteral("Sub Total"), Montante::deUnidades(1)}, {}});
    }
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp, d.titulo), 0);
    ImpressaoListagem listagem(t.job, d);
    ASSERT_TRUE(listagem.imprime(linhas));
    t.vp.terminaDocumento();
    ASSERT_GT(t.doc().numeroPaginas(), 2);
    verificaBandaDoRodape(t.doc(), t.job.MY());
    // Headings and subtotals add nothing; headings are not cut to the column.
    EXPECT_EQ(listagem.totais().at(1), soma);
    EXPECT_TRUE(t.doc().textos(1).contains(QStringLiteral("Grupo 1 com uma descrição longa que passa a coluna")));
    // A record's lines stay together on one page.
    for (int p = 1; p <= t.doc().numeroPaginas(); ++p)
        EXPECT_EQ(t.doc().textos(p).count(QStringLiteral("continuação a")),
                  t.doc().textos(p).count(QStringLiteral("continuação b")));
}

// A record longer than a whole page body cannot stay together: it goes on
// over the break instead of running into the footer, and the foot of the page
// carries its amount, printed on its first line.
TEST(ImpressaoListagem, RegistoMaiorQueUmaPaginaContinuaNaSeguinte)
{
    AcertaDefinicoesRegionais();
    const DescricaoListagem d = descricao(VarianteListagem::MovimentoOrdenados);
    LinhaListagem longo{LinhaListagem::Tipo::Detalhe, {QStringLiteral("Registo longo"), valorDaLinha(1)}, {}};
    // With its first line the record has 81 lines, while a first page of this variant takes 55
    // single-line rows, so it must spill onto page 2.
    for (int i = 1; i <= 80; ++i)
        longo.seguintes.push_back({QStringLiteral("continuação %1").arg(i)});
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp, d.titulo), 0);
    ImpressaoListagem listagem(t.job, d);
    ASSERT_TRUE(listagem.imprime({longo}));
    t.vp.terminaDocumento();
    ASSERT_EQ(t.doc().numeroPaginas(), 2);
    verificaBandaDoRodape(t.doc(), t.job.MY());
    const TextoItem pe = textoNaPagina(t.doc(), 1, d.rotuloTransporte);
    // The record has no third cell, yet the carried line still prints a zero for that column.
    EXPECT_EQ(valoresNaLinha(t.doc(), 1, pe.caixa.bottom()), formatados(valorDaLinha(1), Montante()));
    // Linha() stands on the totals, which lie one step plus 2 below the last line printed, so
    // going back by that much finds the record's final line.
    EXPECT_NEAR(textoNaPagina(t.doc(), 2, QStringLiteral("continuação 80")).caixa.bottom(),
                listagem.Linha() - d.passo - 2, 0.01);
}

// An empty list is not a failure for imprime: it returns true and leaves a page with header, zero
// totals and footer.
TEST(ImpressaoListagem, SemLinhasUmaPaginaComTotaisAZero)
{
    Trabalho t;
    const DescricaoListagem d = descricao(VarianteListagem::MovimentoOrdenados);
    ASSERT_EQ(t.job.Init(&t.vp, d.titulo), 0);
    ImpressaoListagem listagem(t.job, d);
    ASSERT_TRUE(listagem.imprime({}));
    // terminaDocumento is not called here, so the page, the totals and the footer all come from
    // imprime itself.
    ASSERT_EQ(t.doc().numeroPaginas(), 1);
    const TextoItem totais = textoNaPagina(t.doc(), 1, d.rotuloTotais);
    EXPECT_NEAR(totais.caixa.bottom(), 65, 0.01);
    EXPECT_EQ(valoresNaLinha(t.doc(), 1, 65), formatados(Montante(), Montante()));
    EXPECT_EQ(t.doc().textos(1).filter(Rodape).size(), 1);
}

// The reference tables' layout tests a record on its first line only: one
// whose first line stands at MY - 16 stays, its further lines below the break
// line; at MY - 15 it opens the next page.
TEST(ImpressaoListagem, TabelasTestamSoAPrimeiraLinhaDoRegisto)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::Tabelas);
    d.titulo = QStringLiteral("Listagem de Ensaio");
    // This layout places texts by record format instead of by columns: each TextoRegisto names the
    // cell it prints, its x and its offset dy below the record's line.
    TextoRegisto primeira;
    primeira.x = 10;
    primeira.celula = 0;
    // Copied from the first text, so it keeps x at 10 and changes only the cell, the style and the
    // offset.
    TextoRegisto terceira = primeira;
    terceira.dy = 8;
    terceira.celula = 1;
    terceira.italico = true;
    d.formatos = {{{primeira, terceira}, 16}};
    struct Caso {
        double y; // of the first record
        int pagina;
        double yNaPagina;
    };
    // 281 is MY - 16, which makes MY 297. The first record stays there with its further line at
    // 281 + 8 = 289. Starting at 282, one unit lower, it moves to page 2 and is printed at 38.
    for (const Caso& c : {Caso{281, 1, 281}, Caso{282, 2, 38}}) {
        SCOPED_TRACE(c.y);
        d.primeiraLinha = c.y;
        // Where the first record of a following page stands; the second case expects its record at
        // this position.
        d.primeiraLinhaSeguinte = 38;
        LinhaListagem registo;
        registo.celulas = {QStringLiteral("primeira"), QStringLiteral("terceira")};
        registo.formato = 0;
        Trabalho t;
        ASSERT_EQ(t.job.Init(&t.vp, d.titulo), 0);
        // Two records give two pages in both cases: one on each page when starting at 281, both on
        // page 2 when starting at 282. The page count alone cannot tell the cases apart, so the
        // texts on page 1 are counted as well.
        ASSERT_TRUE(ImpressaoListagem(t.job, d).imprime({registo, registo}));
        t.vp.terminaDocumento();
        ASSERT_EQ(t.doc().numeroPaginas(), 2);
        EXPECT_EQ(t.doc().textos(1).count(QStringLiteral("primeira")), c.pagina == 1 ? 1 : 0);
        const TextoItem p = textoNaPagina(t.doc(), c.pagina, QStringLiteral("primeira"));
        const TextoItem u = textoNaPagina(t.doc(), c.pagina, QStringLiteral("terceira"));
        EXPECT_NEAR(p.caixa.bottom(), c.yNaPagina, 0.01);
        EXPECT_NEAR(u.caixa.bottom(), c.yNaPagina + 8, 0.01);
        EXPECT_TRUE(u.fonte.italico);
        EXPECT_FALSE(p.fonte.italico);
        // No totals, no carried line.
        for (int n = 1; n <= 2; ++n)
            EXPECT_TRUE(t.doc().textos(n).filter(QStringLiteral("Transporte")).isEmpty());
    }
}

// The rows come from a callback so that nothing is calculated before a destination is chosen. A
// reply of 0 cancels the prompt, and then neither the callback runs nor a print control or preview
// window exists.
TEST(ExecutaListagem, DestinoCanceladoNaoFazDocumento)
{
    RespostasDialogo respostas;
    respostas.responde(0);
    cPrinter job;
    bool calculou = false;
    EXPECT_FALSE(ExecutaListagem(job, descricao(VarianteListagem::MovimentoOrdenados), [&] {
        calculou = true;
        return linhasSinteticas(3);
    }));
    EXPECT_FALSE(calculou);
    EXPECT_EQ(job.VSPrinter(), nullptr);
    EXPECT_EQ(job.janelaPrevisao(), nullptr);
    // Asserted first because the next line reads the title of the first dialog seen.
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(respostas.titulos().at(0), QStringLiteral("Listagem de Ensaio"));
}

// The prompt's answers bear the description's captions ("&Ecran" and
// "&Impressora" unless it gives others).
TEST(ExecutaListagem, PerguntaComAsOpcoesDaDescricao)
{
    RespostasDialogo respostas;
    QStringList opcoes;
    // Runs while the prompt is open and reads the captions of its two buttons. They are looked up
    // by object name and used without a null check, so the prompt must keep the names Command1 and
    // Command2.
    const auto le = [&](QDialog& d) {
        for (const char* nome : {"Command1", "Command2"})
            opcoes << d.findChild<QPushButton*>(QString::fromLatin1(nome))->text();
        // Cancels the prompt once the captions are read, so no listing is printed.
        return 0;
    };
    // One reply is queued for each of the two ExecutaListagem calls below, which leaves four
    // captions in calling order.
    respostas.responde(le);
    respostas.responde(le);
    cPrinter job;
    DescricaoListagem d = descricao(VarianteListagem::MovimentoOrdenados);
    EXPECT_FALSE(ExecutaListagem(job, d, [] { return linhasSinteticas(3); }));
    d.opcaoEcran = QStringLiteral("Ecran");
    d.opcaoImpressora = QStringLiteral("Impressora");
    EXPECT_FALSE(ExecutaListagem(job, d, [] { return linhasSinteticas(3); }));
    EXPECT_EQ(opcoes, QStringList({"&Ecran", "&Impressora", "Ecran", "Impressora"}));
}

// With avisaSemRegistos set, an empty result shows a notice and returns false instead of printing
// a page of zero totals.
TEST(ExecutaListagem, SemRegistosAvisaQuandoPedido)
{
    RespostasDialogo respostas;
    respostas.responde(1);
    cPrinter job;
    DescricaoListagem d = descricao(VarianteListagem::BalanceteFornecedores);
    d.avisaSemRegistos = true;
    EXPECT_FALSE(ExecutaListagem(job, d, [] { return std::vector<LinhaListagem>(); }));
    // Two dialogs are expected: the destination prompt at index 0 and the notice at index 1.
    ASSERT_EQ(respostas.vistos(), 2);
    EXPECT_EQ(respostas.textos().at(1), QStringLiteral("Não existem Registos nestas Condições !"));
    EXPECT_EQ(job.janelaPrevisao(), nullptr);
}

TEST(ExecutaListagem, CancelarNaCaixaDeProgressoMostraAsPaginasFeitas)
{
    RespostasDialogo respostas;
    respostas.responde(1); // screen
    cPrinter job;
    // The user presses cancel while the second page is started.
    QObject::connect(&job, &cPrinter::PageBegin, [](int32_t& pagina) {
        if (pagina == 2 && WVSProcessando::instancia())
            WVSProcessando::instancia()->cmdCancelar->click();
    });
    const DescricaoListagem d = descricao(VarianteListagem::MovimentoOrdenados);
    // Cancelling at the progress box still returns true, because the pages already made are shown;
    // cancelling the destination prompt returns false.
    EXPECT_TRUE(ExecutaListagem(job, d, [] { return linhasSinteticas(150); }));
    ASSERT_NE(job.janelaPrevisao(), nullptr);
    EXPECT_TRUE(job.janelaPrevisao()->isVisible());
    const DocumentoImpressao& doc = job.VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 2);
    // The row that broke the page is on it; nothing after, no totals, no footer.
    const QStringList segunda = doc.textos(2);
    // Page 1 holds 55 rows, so row 56 is the one that opened page 2. It is still printed before
    // the cancel takes effect.
    EXPECT_TRUE(segunda.contains(QStringLiteral("Linha 56")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("Linha 57")));
    EXPECT_FALSE(segunda.contains(d.rotuloTotais));
    EXPECT_TRUE(segunda.filter(Rodape).isEmpty());
    // The total counts the pages actually made, 2, and not the 3 that all 150 rows would have
    // needed.
    EXPECT_TRUE(segunda.contains(QStringLiteral("Página: 2 / 2")));
    EXPECT_EQ(WVSProcessando::instancia(), nullptr);
    job.janelaPrevisao()->close();
}

// Two listings in one document: each from a page of its own, numbered
// together. A cancel at the progress box ends the listing it stops, here
// with the footer its description asks for, and the next one goes on.
TEST(ExecutaListagem, VariasListagensNumDocumento)
{
    RespostasDialogo respostas;
    respostas.responde(1); // screen
    cPrinter job;
    // Page numbers run on through the document, so page 2 occurs only in the first listing. The
    // second one starts at page 3 and is not cancelled.
    QObject::connect(&job, &cPrinter::PageBegin, [](int32_t& pagina) {
        if (pagina == 2 && WVSProcessando::instancia())
            WVSProcessando::instancia()->cmdCancelar->click();
    });
    ListagemPreparada primeira{descricao(VarianteListagem::MovimentoOrdenados), linhasSinteticas(150)};
    // Without this the cancelled page would end with no footer, as in the test above.
    primeira.descricao.rodapeAoCancelar = true;
    const ListagemPreparada segunda{descricao(VarianteListagem::MovimentoOrdenados), linhasSinteticas(3)};
    // One prompt serves both listings and shows the title passed here, while the job takes its
    // name from the listing's own title.
    EXPECT_TRUE(ExecutaListagens(job, QStringLiteral("Título"), QStringLiteral("Mensagem"), {primeira, segunda}));
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(respostas.titulos().at(0), QStringLiteral("Título"));
    ASSERT_NE(job.janelaPrevisao(), nullptr);
    EXPECT_EQ(job.nome(), QStringLiteral("Listagem de Ensaio"));
    const DocumentoImpressao& doc = job.VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 3);
    const QStringList cancelada = doc.textos(2);
    EXPECT_FALSE(cancelada.contains(QStringLiteral("Linha 57")));
    EXPECT_FALSE(cancelada.contains(primeira.descricao.rotuloTotais));
    EXPECT_EQ(cancelada.filter(Rodape).size(), 1);
    const QStringList terceira = doc.textos(3);
    EXPECT_TRUE(terceira.contains(QStringLiteral("Linha 3")));
    EXPECT_EQ(terceira.filter(Rodape).size(), 1);
    // Both listings share one total: two pages from the cancelled one and one from the other make
    // 3.
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(doc.textos(p).contains(QStringLiteral("Página: %1 / 3").arg(p)));
    job.janelaPrevisao()->close();
}

} // namespace
