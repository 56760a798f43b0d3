/*
 * Drives the payment-sheet window as a user would: opens a sheet by number, adds supplier
 * documents to it, offers and removes commitment links, and writes observations. The fixture
 * replaces the budget check and the commitment window with functions that record what they were
 * asked and answer as the case wants. The cases then compare three things: the messages shown,
 * what the window displays, and the rows read straight from the year base. The order matters: rows
 * the window must find are written before it opens the sheet, and changes from another station
 * after that.
 */
#include "BaseTeste.h"
#include "Dados.h"
#include "DiaCorrente.h"
#include "FalhaForcada.h"
#include "ProxyCorte.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/Dialecto.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "sheets/VerbaDocumento.h"
#include "sheets/ui/CativosFolha.h"
#include "sheets/ui/EditorObservacoes.h"
#include "sheets/ui/WFOLHA.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// The cases' day, read before any of them.
const QDate Dia = QDate::currentDate();
// The same text serves to fill the date field and to compare with the date stored in the tables.
const QString Hoje = Dia.toString("yyyy-MM-dd");
const QString Falta = "Não Pode Atribuir Cativos a Documentos com Valor Menor que zero";

// The payment-sheet window with the budget check and the commitment window
// answered by the test.
class AdicaoJanela : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(Dia.year());
        entraComo("07", "ANA");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        Dados::fornecedor(*db, "00000001", "Fornecedor Um");
        Dados::fornecedor(*db, "00000002", "Fornecedor Dois");
        // Takes the place of the budget check: keeps the request for the case to examine, then
        // answers from the queue if it holds something, otherwise with `verba`.
        defineVerificacaoVerba([this](QSqlDatabase&, const PedidoVerba& p, const ValoresSessao&) {
            pedidosVerba.append(p);
            return respostasVerba.isEmpty() ? verba : respostasVerba.takeFirst();
        });
        // Takes the place of the commitment window. Without a naJanelaCativos it returns at once,
        // as a window closed with nothing assigned; with one, the case acts while the window would
        // be open and reports through `atribuido`.
        defineMostraCativos([this](QWidget*, const DadosCativos& d, const std::function<void()>& atribuido) {
            cativos.append(d);
            if (naJanelaCativos)
                naJanelaCativos(atribuido);
        });
    }
    void TearDown() override
    {
        // The window goes first, while the functions it may call are still set. Both functions
        // capture this fixture, so they are cleared before it ends.
        w.reset();
        defineVerificacaoVerba({});
        defineMostraCativos({});
        BaseTeste::TearDown();
    }

    void abre()
    {
        w.reset(WFOLHA::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        // The cases read QApplication::focusWidget(), which gives a widget only while a window of
        // the application is active, so the helper waits for that.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Types the number and presses Enter; a new sheet gets today's date.
    void abreFolha(const QString& numero, bool comData = true)
    {
        // A widget on a hidden tab cannot take the focus, so the sheet's tab is brought forward
        // before the number is typed.
        w->SSTab1->setCurrentIndex(1);
        w->LNumero->setFocus();
        w->LNumero->clear();
        QTest::keyClicks(w->LNumero, numero);
        QTest::keyClick(w->LNumero, Qt::Key_Return);
        // The date is filled only while its field is enabled, so a sheet whose date is locked
        // keeps its own. comData = false leaves the field as the window put it.
        if (comData && w->LData->isEnabled())
            w->LData->setConteudoAMD(Hoje);
    }

    // Makes the entry of that document number the current one of the list.
    static bool escolhe(QTreeView* lista, const QString& numero)
    {
        // Stops at the first row with that number, and leaves the current entry alone when there
        // is none.
        const QAbstractItemModel* m = lista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, WFOLHA::ColNumero).data().toString() == numero) {
                lista->setCurrentIndex(m->index(i, 0));
                return true;
            }
        return false;
    }

    void adiciona(const QString& numero)
    {
        // A number missing from the list fails here and returns before the click, so the button
        // never acts on an entry chosen earlier.
        ASSERT_TRUE(escolhe(w->DocAp, numero)) << numero.toStdString();
        w->Adicionar->click();
    }

    static QString celula(const QTreeView* lista, const QString& numero, int coluna)
    {
        const QAbstractItemModel* m = lista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, WFOLHA::ColNumero).data().toString() == numero)
                return m->index(i, coluna).data().toString();
        // A marker no cell would hold, so that a missing row is not taken for an empty cell.
        return "<ausente>";
    }

    static bool temIcone(const QTreeView* lista, const QString& numero)
    {
        // A missing document also gives false. Where its presence matters, the case has to check
        // that too, with celula.
        const QAbstractItemModel* m = lista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, WFOLHA::ColNumero).data().toString() == numero)
                return !m->index(i, 0).data(Qt::DecorationRole).value<QIcon>().isNull();
        return false;
    }

    // Whether the cell of the document's row shows its value whole.
    static bool inteira(const QTreeView* lista, const QString& numero, int coluna)
    {
        const QAbstractItemModel* m = lista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, WFOLHA::ColNumero).data().toString() == numero)
                return lista->sizeHintForIndex(m->index(i, coluna)).width() <= lista->columnWidth(coluna);
        return false;
    }

    // Situation, sheet number and date of a document; "-" for Null.
    QString documento(const QString& numero)
    {
        // A document still free reads "A|-|-"; one added to sheet 126 reads "T|0000000126|" and
        // the date. Without coalesce a single Null would make the whole joined text Null.
        return Sql::valor(*db,
                          "SELECT coalesce(situacao, '-') || '|' || coalesce(folhanum, '-') || '|' || "
                          "coalesce(datafolha, '-') FROM movfor WHERE numero = ?",
                          {numero})
            .toString();
    }

    int linhasDaFolha(const QString& folha)
    {
        // The number is compared as stored, padded with zeros to ten digits: "0000000126", not the
        // "126" typed in the window.
        return Sql::valor(*db, "SELECT count(*) FROM movfolha WHERE numfolha = ?", {folha}).toInt();
    }

    QSqlDatabase* db = nullptr;
    std::unique_ptr<WFOLHA> w;
    // Left as constructed, it lets the document through without a message.
    VerbaDocumento verba;
    QList<VerbaDocumento> respostasVerba; // answered first, in turn, before `verba`
    // Grows with each budget request of the case, so its size also tells whether a refusal came
    // before or after the check.
    QList<PedidoVerba> pedidosVerba;
    QList<DadosCativos> cativos;
    // Runs in place of the commitment window; calling its argument tells the sheet window that
    // something was assigned.
    std::function<void(const std::function<void()>&)> naJanelaCativos;
};

} // namespace

TEST_F(AdicaoJanela, AdicionaDocumentosAUmaFolhaNova)
{
    Dados::documento(*db, {.numero = "F1", .centimos = 123456});
    Dados::documento(*db, {.numero = "F2", .centimos = 5000});
    RespostasDialogo respostas;
    abre();
    abreFolha("126");
    // The typed 126 has no lines yet, so the sheet is only a proposal until the first document is
    // written.
    ASSERT_EQ(w->SitFolha->text(), "Nova Folha");

    adiciona("F1");
    EXPECT_EQ(respostas.textos(), QStringList());
    EXPECT_EQ(documento("F1"), "T|0000000126|" + Hoje);
    EXPECT_EQ(linhasDaFolha("0000000126"), 1);
    // The first line makes the sheet exist: its state changes and its date can no longer be
    // edited.
    EXPECT_EQ(w->SitFolha->text(), "Aberta");
    EXPECT_FALSE(w->LData->isEnabled());
    EXPECT_TRUE(w->Adicionar->isEnabled());
    // The special text is open to a sheet with one line; the second document, below, closes it.
    EXPECT_TRUE(w->Texto->isEnabled());
    EXPECT_TRUE(temIcone(w->DocAp, "F1"));
    EXPECT_FALSE(temIcone(w->DocAp, "F2"));
    // Beside the tick, the supplier and the heading stay whole.
    for (int coluna : {0, 6})
        EXPECT_TRUE(inteira(w->DocAp, "F1", coluna)) << coluna;
    // A line just added is drawn with three decimals; the same amount has two once the list is
    // drawn again from the table.
    EXPECT_EQ(celula(w->DocLF, "F1", WFOLHA::ColValor), "1.234,560");
    EXPECT_EQ(celula(w->DocLF, "F1", WFOLHA::ColCCusto), "CC2");
    EXPECT_EQ(w->TotalFolha->valor(), Montante::deCentimos(123456));
    // Asked once, inside the write, for what the list showed.
    ASSERT_EQ(pedidosVerba.size(), 1);
    EXPECT_EQ(pedidosVerba[0].rubrica, "02.01.01.020101.A");
    EXPECT_THAT(pedidosVerba[0].mes, deUmDosDias(Dia, [](const QDate& d) { return d.month(); }));
    EXPECT_EQ(pedidosVerba[0].valor, Montante::deCentimos(123456));
    EXPECT_EQ(pedidosVerba[0].centroCusto, "CC2");
    EXPECT_EQ(pedidosVerba[0].fornecedor, "00000001");

    adiciona("F2");
    EXPECT_EQ(w->DocLF->model()->rowCount(), 2);
    EXPECT_FALSE(w->Texto->isEnabled());
    // 123456 + 5000 cents.
    EXPECT_EQ(w->TotalFolha->valor(), Montante::deCentimos(128456));
    EXPECT_EQ(Sql::valor(*db, "SELECT nordem FROM movfolha WHERE numfact = 'F2'").toInt(), 2);

    // The entry with the tick, chosen again: refused, and the list is read
    // again without it.
    adiciona("F1");
    EXPECT_EQ(respostas.textos(), QStringList({"Este Documento já está lançado numa folha !"}));
    EXPECT_EQ(linhasDaFolha("0000000126"), 2);
    EXPECT_EQ(w->DocLF->model()->rowCount(), 2);
    EXPECT_EQ(celula(w->DocAp, "F1", WFOLHA::ColNumero), "<ausente>");
    // Still the two requests of the two additions: the repeated document is refused before the
    // budget is asked.
    EXPECT_EQ(pedidosVerba.size(), 2);
}

TEST_F(AdicaoJanela, RecusasComASuaMensagemENadaEscrito)
{
    // One refusal per entry: how the sheet is opened, what another station does meanwhile, the
    // only message expected and where the focus must land.
    struct Caso {
        const char* nome;
        const char* folha;
        bool comData;
        std::function<void(QSqlDatabase&)> entretanto; // after the sheet is opened
        QString mensagem;
        bool focoNoNumero;
        bool focoNaData;
    } casos[] = {
        {"zero", "0", true, {}, "Não pode Lançar Facturas na Folha ZERO", true, false},
        {"sem data", "126", false, {}, "Tem que Introduzir a Data da Folha", false, true},
        {"número tomado", "126", true,
         [](QSqlDatabase& d) { Dados::linhaFolha(d, {.numfolha = "0000000126", .fornecedor = "00000002"}); },
         "Já existe um numero de folha com este Número, atribuido por outro utilizador\n"
         "Por Favor Peça um Novo Número",
         true, false},
        {"texto especial", "130", true,
         [](QSqlDatabase& d) {
             // The sheet already has a line when it is opened; the text arrives afterwards, so
             // only a check made at the moment of adding can find it.
             Sql::executa(d, "INSERT INTO folhatexto (folha, texto) VALUES ('0000000130', 'Pagamento especial')");
         },
         "Não pode lançar mais documentos porque esta folha contem texto especial !", false, false},
        {"eliminado", "126", true, [](QSqlDatabase& d) { Sql::executa(d, "DELETE FROM movfor"); },
         "Este Documento acabou de ser eliminado por outro utilizador", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rounds share one base, so the tables they touch are emptied and filled again before
        // the window is opened.
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM movfolha");
        Sql::executa(*db, "DELETE FROM folhatexto");
        Dados::documento(*db, {.numero = "F1"});
        // Sheet 130 must exist beforehand for the special text case. Its document X1 is not F1, so
        // the search for F1 below is not misled.
        Dados::linhaFolha(*db, {.numfolha = "0000000130", .fornecedor = "00000002", .numfact = "X1",
                                .datafolha = Hoje});
        abre();
        abreFolha(c.folha, c.comData);
        if (c.entretanto)
            c.entretanto(*db);
        // Created once the sheet is open, so the messages compared are those of the addition.
        RespostasDialogo respostas;
        adiciona("F1");
        // Events still queued are run first, so that the focus read below is the settled one.
        QApplication::processEvents();
        EXPECT_EQ(respostas.textos(), QStringList({c.mensagem}));
        EXPECT_FALSE(Sql::existe(*db, "SELECT 1 FROM movfolha WHERE numfact = 'F1'"));
        // Never cleared between rounds, so it shows that none of the refusals so far reached the
        // budget check.
        EXPECT_TRUE(pedidosVerba.isEmpty());
        if (c.focoNoNumero) {
            EXPECT_EQ(QApplication::focusWidget(), w->LNumero);
        }
        if (c.focoNaData) {
            EXPECT_EQ(QApplication::focusWidget(), w->LData->txtData);
        }
        // A document deleted elsewhere leaves the list, which is read again.
        EXPECT_EQ(celula(w->DocAp, "F1", WFOLHA::ColNumero) == "F1", std::string(c.nome) != "eliminado");
        // The next round changes the tables again and needs a window that has read them anew.
        w.reset();
    }
}

TEST_F(AdicaoJanela, OrcamentoCurtoRecusaOuSoAvisa)
{
    Dados::documento(*db, {.numero = "F1"});
    abre();
    abreFolha("126");
    {
        RespostasDialogo respostas;
        // A refusal gives two messages, the check's own text and then the window's. The document
        // stays free and the sheet stays new, so the next block can go on with the same window.
        verba = {false, "Excedeu o Orçamento. Impossível Continuar ."};
        adiciona("F1");
        EXPECT_EQ(respostas.textos(), QStringList({"Excedeu o Orçamento. Impossível Continuar .",
                                                   "Não existe Verba Para Pagamento deste Documento !"}));
        EXPECT_EQ(documento("F1"), "A|-|-");
        EXPECT_EQ(linhasDaFolha("0000000126"), 0);
        EXPECT_EQ(w->SitFolha->text(), "Nova Folha");
    }
    {
        // The document's amount changed at another station since the list
        // showed it: the budget is asked for the document's, and its refusal
        // is told as any, nothing written.
        Sql::executa(*db, "UPDATE movfor SET valor = 20000 WHERE numero = 'F1'");
        RespostasDialogo respostas;
        verba = {false, "Excedeu o Orçamento. Impossível Continuar ."};
        adiciona("F1");
        EXPECT_EQ(respostas.textos(), QStringList({"Excedeu o Orçamento. Impossível Continuar .",
                                                   "Não existe Verba Para Pagamento deste Documento !"}));
        // Raw 20000 is 200 cents, the amount written by the update above and not the one the list
        // was showing.
        EXPECT_EQ(pedidosVerba.last().valor, Montante::deBruto(20000));
        EXPECT_EQ(documento("F1"), "A|-|-");
        EXPECT_EQ(linhasDaFolha("0000000126"), 0);
        EXPECT_EQ(w->SitFolha->text(), "Nova Folha");
    }
    {
        RespostasDialogo respostas;
        // An accepted answer that carries a text is only a warning: the text is shown once and the
        // document is added all the same.
        verba = {true, "Atenção que excedeu o Orçamento para a Rúbrica:02.01.01.020101.A"};
        adiciona("F1");
        EXPECT_EQ(respostas.textos(),
                  QStringList({"Atenção que excedeu o Orçamento para a Rúbrica:02.01.01.020101.A"}));
        EXPECT_EQ(documento("F1"), "T|0000000126|" + Hoje);
        EXPECT_EQ(w->SitFolha->text(), "Aberta");
    }
}

TEST_F(AdicaoJanela, FalhaAoEscreverNaoDeixaNadaERefazALista)
{
    Dados::documento(*db, {.numero = "F1"});
    // Makes the insert of the sheet line fail, after the window has accepted the document and the
    // budget has let it through.
    const FalhaForcada falha(*db, "BEFORE INSERT", "movfolha");
    abre();
    abreFolha("126");
    RespostasDialogo respostas;
    adiciona("F1");
    EXPECT_EQ(respostas.vistos(), 1);
    // The document must not be left marked as being on a sheet that has no line for it, so its own
    // row is also as before.
    EXPECT_EQ(documento("F1"), "A|-|-");
    EXPECT_EQ(w->SitFolha->text(), "Nova Folha");
    EXPECT_EQ(w->DocLF->model()->rowCount(), 0);
    EXPECT_FALSE(temIcone(w->DocAp, "F1"));
    // The missing tick above would also be true of a document gone from the list; this shows that
    // it is still there to be added.
    EXPECT_EQ(celula(w->DocAp, "F1", WFOLHA::ColNumero), "F1");
}

TEST_F(AdicaoJanela, CativosOferecidosSoAFacturasComRequisicoes)
{
    // The offer needs an invoice that adds ("+"), requisitions to commit, and a document that is
    // not itself a manual commitment. `mensagens` is empty where no question is due, and `janela`
    // tells whether the commitment window opens.
    struct Caso {
        const char* nome;
        Dados::Documento documento;
        bool requisicoes;
        int resposta;
        QStringList mensagens;
        bool janela;
    } casos[] = {
        {"factura +", {.numero = "F1"}, true, 1, {"Atenção"}, true},
        {"recusada", {.numero = "F1"}, true, 0, {"Atenção"}, false},
        {"documento -", {.numero = "F1", .afecta = "-"}, true, 1, {}, false},
        {"neutro", {.numero = "F1", .afecta = "N"}, true, 1, {}, false},
        {"cativo manual", {.numero = "F1", .situacao = "C", .cativoAutomatico = 1}, true, 1, {}, false},
        {"sem requisições", {.numero = "F1"}, false, 1, {}, false},
        {"valor negativo", {.numero = "F1", .centimos = -1000}, true, 1, {"Atenção", Falta}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM movfolha");
        cativos.clear();
        Dados::documento(*db, c.documento);
        // The requisition belongs to the default supplier, as the invoice does; without it there
        // is nothing to offer.
        if (c.requisicoes)
            Dados::documento(*db, {.tipo = "RE", .numero = "R1", .situacao = "C", .natureza = "R", .afecta = "N"});
        abre();
        abreFolha("126");
        RespostasDialogo respostas;
        // An answer is set even where no question is expected; it then simply goes unused.
        respostas.responde(c.resposta);
        adiciona("F1");
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_EQ(cativos.size(), c.janela ? 1 : 0);
        // The line is already saved when the question comes, so neither a refusal nor a negative
        // amount undoes the addition.
        EXPECT_EQ(linhasDaFolha("0000000126"), 1);
        EXPECT_EQ(w->SitFolha->text(), "Aberta");
        // Accepting the offer moves to tab 2 even if the window is then denied, as with the
        // negative amount. A refusal, or no question at all, stays on tab 1.
        EXPECT_EQ(w->SSTab1->currentIndex(), c.resposta == 1 && !c.mensagens.isEmpty() ? 2 : 1);
        w.reset();
    }
}

// The commitment window gets the new line's values; what it links shows in
// the grid at once and as the line's mark once it closes.
TEST_F(AdicaoJanela, JanelaDeCativosDepoisDaAdicao)
{
    Dados::documento(*db, {.numero = "F1", .centimos = 123456});
    Dados::documento(*db, {.tipo = "RE", .numero = "R1", .situacao = "C", .natureza = "R", .afecta = "N"});
    // Starts at -1 so that a function never called is told apart from a grid with no rows.
    int ligacoesNaGrelha = -1;
    naJanelaCativos = [&](const std::function<void()>& atribuido) {
        // Does what an assignment does, a link of 300,00 for the new line, and then reports it.
        // The grid is read before returning, since it must be filled again while the window is
        // still open.
        Dados::ligacao(*db, "0000000126", "00000001", "FA", "F1", 30000);
        atribuido();
        ligacoesNaGrelha = w->DLigacao->rowCount();
    };
    abre();
    abreFolha("126");
    RespostasDialogo respostas;
    respostas.responde(1);
    adiciona("F1");
    ASSERT_EQ(cativos.size(), 1);
    const DadosCativos& d = cativos[0];
    EXPECT_EQ(d.TipoNum, "FA - F1");
    EXPECT_EQ(d.NomeFor, "Fornecedor Um");
    EXPECT_EQ(d.ValorDoc, "1.234,560");
    EXPECT_EQ(d.XTotal, "1.234,560");
    EXPECT_EQ(d.LFolhaNum, "0000000126");
    EXPECT_EQ(d.LFornecedor, "00000001");
    EXPECT_EQ(d.LFactTipo, "FA");
    EXPECT_EQ(d.LFactNum, "F1");
    EXPECT_EQ(d.LRubrica, "02.01.01.020101.A");
    // No link existed when the window was asked for, so the balance is the whole amount.
    EXPECT_EQ(d.Saldo, Montante::deCentimos(123456));
    EXPECT_EQ(ligacoesNaGrelha, 1);
    // Drawn again: two decimals and the paper clip.
    EXPECT_EQ(celula(w->DocLF, "F1", WFOLHA::ColValor), "1.234,56");
    EXPECT_TRUE(temIcone(w->DocLF, "F1"));
}

TEST_F(AdicaoJanela, CativosDaLinhaEscolhida)
{
    const QString folha = "0000000140";
    Dados::documento(*db, {.numero = "F1", .centimos = 10000});
    Dados::documento(*db, {.numero = "F3", .afecta = "N", .centimos = 2500});
    // This link is on another sheet, yet it counts: 10000 - 3000 leaves F1 a balance of 7000.
    Dados::ligacao(*db, "0000000099", "00000001", "FA", "F1", 3000);
    // F2 and F4 have a sheet line but no document in movfor; F1 and F3 have both.
    for (auto [numero, afecta, centimos] : {std::tuple{"F1", "+", 10000}, {"F2", "-", 2000}, {"F3", "N", 2500},
                                            {"F4", "+", 1000}})
        Dados::linhaFolha(*db, {.numfolha = folha, .fornecedor = "00000001", .numfact = numero, .afecta = afecta,
                                .centimos = centimos, .datafolha = Hoje});
    abre();
    abreFolha("140");

    struct Caso {
        const char* numero;
        QStringList mensagens;
        std::optional<Montante> saldo; // nullopt: no window
        const char* valorDoc;
    } casos[] = {
        {"F1", {}, Montante::deCentimos(7000), "100,00"},
        {"F2", {Falta}, std::nullopt, ""},
        {"F3", {}, Montante::deCentimos(2500), "0,00"},
        {"F4", {"Não encontro"}, Montante(), "10,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        cativos.clear();
        RespostasDialogo respostas;
        ASSERT_TRUE(escolhe(w->DocLF, c.numero));
        w->Cativos->click();
        EXPECT_EQ(respostas.textos(), c.mensagens);
        // Must stop the case on a mismatch, because the first entry is read below.
        ASSERT_EQ(cativos.size(), c.saldo ? 1 : 0);
        if (!c.saldo)
            continue;
        EXPECT_EQ(cativos[0].Saldo, *c.saldo);
        EXPECT_EQ(cativos[0].ValorDoc, c.valorDoc);
        EXPECT_EQ(cativos[0].XTotal, c.valorDoc);
        // The heading is the sheet line's; the document F1 in movfor has another,
        // 02.01.01.020101.A.
        EXPECT_EQ(cativos[0].LRubrica, "01.01.01.010101.A");
        EXPECT_EQ(cativos[0].LFolhaNum, folha);
        EXPECT_EQ(cativos[0].NomeFor, "Fornecedor Um");
    }
}

TEST_F(AdicaoJanela, SeparadorDeLigacoes)
{
    const QString folha = "0000000150";
    Dados::linhaFolha(*db, {.numfolha = folha, .fornecedor = "00000001", .numfact = "F1", .datafolha = Hoje});
    Dados::linhaFolha(*db, {.numfolha = folha, .fornecedor = "00000002", .numfact = "F2", .datafolha = Hoje});
    Dados::ligacao(*db, folha, "00000001", "FA", "F1", 5000); // R1 valorreq 100, valoratrib 50
    Dados::ligacao(*db, folha, "00000002", "FA", "F2", 2000); // R1 valorreq 40, valoratrib 20
    // Belongs to the second supplier, so only the link of F2 gives its amount back to this row.
    Dados::documento(*db, {.tipo = "RE", .numero = "R1", .fornecedor = "00000002", .situacao = "C",
                           .natureza = "R", .afecta = "N", .centimos = 5000});
    abre();
    abreFolha("150");
    w->SSTab1->setCurrentIndex(3);
    ASSERT_EQ(w->DLigacao->rowCount(), 2);
    EXPECT_EQ(w->LNomeFor->text(), "Fornecedor Um");
    // Moving through the grid is enough to change the supplier's name shown beside it.
    w->DBGrid2->setCurrentIndex(w->DLigacao->index(1, 0));
    EXPECT_EQ(w->LNomeFor->text(), "Fornecedor Dois");
    EXPECT_TRUE(w->EliminarAtrib->isEnabled());

    {
        RespostasDialogo respostas;
        // Closing the question without confirming must leave both the grid and the table as they
        // were.
        respostas.responde(0);
        w->EliminarAtrib->click();
        EXPECT_EQ(respostas.textos(), QStringList({"Eliminação"}));
        EXPECT_EQ(w->DLigacao->rowCount(), 2);
        EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM ligacao").toInt(), 2);
    }
    {
        RespostasDialogo respostas;
        respostas.responde(1);
        w->EliminarAtrib->click();
        EXPECT_EQ(respostas.textos(), QStringList({"Eliminação"}));
        EXPECT_EQ(w->DLigacao->rowCount(), 1);
        // The removed row was the last, so the selection moves to the one left and a further
        // removal has a row to act on.
        EXPECT_EQ(w->DBGrid2->currentIndex().row(), 0);
        EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM ligacao WHERE facnum = 'F2'").toInt(), 0);
        // The same requisition's row takes the amount back.
        EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valor FROM movfor WHERE tipo = 'RE'")),
                  Montante::deCentimos(7000));
        // F2 has lost its only link and with it the paper clip; F1 keeps its own.
        EXPECT_FALSE(temIcone(w->DocLF, "F2"));
        EXPECT_TRUE(temIcone(w->DocLF, "F1"));
        EXPECT_EQ(QApplication::focusWidget(), w->DBGrid2);
    }
    {
        // A link that gave more than its commitment held stays.
        Sql::executa(*db, "UPDATE ligacao SET valorreq = ?", {Montante::deCentimos(1000).paraBD()});
        // The window has the old link in its grid, so the sheet is opened again to read the
        // changed value. That also returns to tab 1, hence the change of tab after it.
        abreFolha("150");
        w->SSTab1->setCurrentIndex(3);
        RespostasDialogo respostas;
        respostas.responde(1);
        w->EliminarAtrib->click();
        EXPECT_EQ(respostas.textos(), QStringList({"Eliminação", "Não é possível eliminar esta Ligação !"}));
        EXPECT_EQ(w->DLigacao->rowCount(), 1);
        EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valor FROM movfor WHERE tipo = 'RE'")),
                  Montante::deCentimos(7000));
    }
}

// The observations of the chosen line open for its heading and supplier, and
// the general ones for the sheet; what is typed is stored when the editor is
// closed. A line without a heading says so and opens nothing.
TEST_F(AdicaoJanela, ObservacoesDaLinhaEscolhidaEGerais)
{
    const QString folha = "0000000160";
    Dados::linhaFolha(*db, {.numfolha = folha, .fornecedor = "00000002", .numfact = "F1", .datafolha = Hoje});
    // The heading is a single blank, which must count as no heading.
    Dados::linhaFolha(*db, {.numfolha = folha, .fornecedor = "00000001", .numfact = "F2", .datafolha = Hoje,
                            .conta = " "});
    abre();
    abreFolha("160");
    // Builds an answer that works on the open editor: checks its title, types the first line and
    // closes it by its button. The cast to a reference throws if another dialog appears. The texts
    // are captured by value because the answer runs after this call has returned.
    auto escreve = [](const QString& titulo, const QString& linha) {
        return [titulo, linha](QDialog& d) {
            auto& e = dynamic_cast<EditorObservacoes&>(d);
            EXPECT_EQ(e.windowTitle(), titulo);
            e.Obs[0]->setText(linha);
            e.Command1_Click();
            return 0;
        };
    };

    RespostasDialogo respostas;
    ASSERT_TRUE(escolhe(w->DocLF, "F2"));
    w->Observacoes->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Não têm rubrica definida !"});

    // The answer has to be in place before the click, which returns only when the editor is
    // closed.
    respostas.responde(escreve("Observações Por Fornecedor", "Entrega parcial"));
    ASSERT_TRUE(escolhe(w->DocLF, "F1"));
    w->Observacoes->click();
    respostas.responde(escreve("Observações Gerais da Folha", "Pagamento de Março"));
    w->ObsGerais->click();
    // One message and two editors: the line without a heading opened none.
    EXPECT_EQ(respostas.vistos(), 3);
    EXPECT_EQ(Sql::valor(*db, "SELECT rubrica || '|' || fornecedor || '|' || obs1 FROM folhaobs WHERE numfolha = ?",
                         {folha})
                  .toString(),
              "01.01.01.010101.A|00000002|Entrega parcial");
    EXPECT_EQ(Sql::valor(*db, "SELECT obs1 FROM folhaobsgeral WHERE numfolha = ?", {folha}).toString(),
              "Pagamento de Março");
}

// The window's connection cut at each point of a line's save: the window
// says what the year holds, and shows the line as saved exactly when it is.
TEST_F(AdicaoJanela, LigacaoCortadaNaGravacaoDizOQueOAnoGuarda)
{
    SO_SERVIDOR("corta a ligação ao servidor a meio de uma gravação");
    using Corte = ProxyCorte::Corte;
    const struct {
        Corte corte;
        // Whether the year must hold the line after the cut. A commit already on its way counts as
        // saved, though the window never receives the reply.
        bool gravada;
    } casos[] = {{Corte::AntesDoCommit, false}, {Corte::CommitACaminho, true}, {Corte::DepoisDaConfirmacao, true}};
    for (const auto& c : casos) {
        // The tables are not emptied between rounds, so each cut has its own document and sheet:
        // one of value 1 uses C1 and 0000000211.
        const QString numero = QStringLiteral("C%1").arg(int(c.corte));
        const QString folha = QStringLiteral("%1").arg(210 + int(c.corte), 10, 10, QLatin1Char('0'));
        SCOPED_TRACE(numero.toStdString());
        Dados::documento(*db, {.numero = numero, .centimos = 2500});
        const auto proxy = proxyPara(caminhoBase());
        // Only connections opened from here on pass through the proxy. `db` was opened in SetUp
        // and goes direct, so it can still read the truth after the cut.
        FicheiroBaseDados = BaseDados = atravesDe(*proxy, caminhoBase());
        RespostasDialogo respostas;
        abre();
        abreFolha(QString::number(210 + int(c.corte)));
        // Armed only when the sheet is already open, so that the cut falls on the addition and not
        // on the reads before it.
        proxy->arma(c.corte);
        adiciona(numero);
        // Without this, a cut that never happened would pass for a save that survived one.
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(linhasDaFolha(folha), c.gravada ? 1 : 0);
        EXPECT_EQ(documento(numero).left(1), c.gravada ? "T" : "A");
        if (c.gravada) {
            // A saved line gives no message even though the connection was lost, and list, total
            // and tick show it as in an ordinary addition.
            EXPECT_EQ(respostas.textos(), QStringList());
            EXPECT_EQ(w->DocLF->model()->rowCount(), 1);
            EXPECT_EQ(w->TotalFolha->valor(), Montante::deCentimos(2500));
            EXPECT_TRUE(temIcone(w->DocAp, numero));
        } else {
            // One message, that nothing was written, and a window that shows no trace of the line.
            EXPECT_EQ(respostas.textos(), QStringList{Dialecto::textoNadaGravado()});
            EXPECT_EQ(w->DocLF->model()->rowCount(), 0);
            EXPECT_EQ(w->TotalFolha->valor(), Montante());
            EXPECT_FALSE(temIcone(w->DocAp, numero));
        }
        // Closed here, before the proxy that carries its connection goes out of scope.
        w.reset();
    }
}
