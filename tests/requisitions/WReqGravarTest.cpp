/*
 * Takes the requisition window through saving, changing, deleting and printing, and compares the
 * tables, the boxes shown and the printed document with what is expected. A test fills the window
 * through its widgets, queues the answers in the order the boxes will open, and clicks the button
 * that opens them. The answers and the record of boxes live for a whole test, so item dialogs and
 * earlier cases count too; checks therefore look at the last boxes or count from a noted position.
 * Rows are read back as text, with amounts in their raw stored form.
 */
#include "BaseTeste.h"
#include "Formulario.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "controls/Edatas.h"
#include "controls/Inteiro.h"
#include "controls/Valor.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "printing/frmNVias.h"
#include "requisitions/ui/WProcReq.h"
#include "requisitions/ui/WReq.h"
#include "requisitions/ui/WReqInt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace RequisicoesTeste;

namespace {

const QString Rubrica = QStringLiteral("01.01.01.020101.A");
const QString Guardada = QStringLiteral("0000000005");

// The configuration, one cost centre, one heading, the 23% rate and a budget of 1000 are ready
// before a window opens. Helpers fill a new requisition or store a committed one directly in the
// tables.
class GravarReq : public AnoCativos {
protected:
    void SetUp() override
    {
        AnoCativos::SetUp();
        // configura() deletes the record before inserting, so the fields a test needs go in one
        // call; a second call would drop these.
        configura(*db, {{"controlo", "A"},
                        {"ReqPodeLancDatasAnt", 1},
                        {"NumCasasQty", 0},
                        {"NumCasasPUnit", 2},
                        {"arrtlin", 2},
                        {"arrviva", 2},
                        {"TipoArreIvaReq", "0"},
                        {"local", "Horta"}});
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M')", {Rubrica});
        Sql::executa(*db, "INSERT INTO Tabiva (Taxa) VALUES (?)", {montante("23").paraBD()});
        orcamento("1000");
    }
    void TearDown() override
    {
        // The window is destroyed before the base closes the read connection and releases the
        // clock.
        w.reset();
        AnoCativos::TearDown();
    }

    // The held day, so a run that passes midnight still compares equal dates.
    static QString hoje() { return Relogio::hoje().toString("yyyy-MM-dd"); }
    void orcamento(const char* valor)
    {
        // The old budget is removed first, so the amount given is the whole budget and not an
        // addition.
        Sql::executa(*db, "DELETE FROM movplano");
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, ?)",
                     {Rubrica, montante(valor).paraBD(), hoje()});
    }
    // Requisition 5 of today, 100.00 + 23%, committed in full.
    void guardada()
    {
        // The three inserts agree with each other: header and line give 100.00 + 23.00, and the
        // commitment holds those 123.00 under the same number. They write no History row.
        requisicao(*db, {.numero = Guardada, .data = hoje(), .fornecedor = "00000123", .geroutipo = "RE"});
        linha(*db, {.numero = Guardada});
        Sql::executa(*db,
                     "INSERT INTO movfor (tipo, numero, fornecedor, data, situacao, valor, rubrica, centrocusto) "
                     "VALUES ('RE', ?, '00000123', ?, 'C', ?, ?, 'CC1')",
                     {Guardada, hoje(), montante("123").paraBD(), Rubrica});
    }

    void abre()
    {
        w.reset(WReq::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w.get());
        // The focus checks need an active window, so the helper waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void mostra(const QString& numero)
    {
        w->Numero->setText(numero);
        // setText moves no focus; the handler that reacts to the number is called directly.
        w->Numero_LostFocus();
    }
    // A new requisition of the supplier, with one line per price.
    void nova(std::initializer_list<const char*> precos, const QString& numero = "1")
    {
        // The number goes first, because its handler can load or clear the window; the other
        // fields are filled after it.
        mostra(numero);
        w->Fornecedor->setText("123");
        // The short code is completed by the check: 123 is saved as 00000123.
        ASSERT_TRUE(w->fornecedor()->verifica());
        w->Para->setText("Papel");
        for (const char* p : precos)
            adiciona(p);
    }
    // One line of quantity 1 at 23% through the item dialog.
    void adiciona(const char* preco)
    {
        // Queued before Adicionar is clicked, because the item dialog runs inside that click.
        // preco is copied as a pointer, so callers pass literals.
        respostas.responde([=](QDialog& d) {
            auto& i = static_cast<WReqInt&>(d);
            i.Designacao->setPlainText("Resmas");
            i.Quantidade->setValor(montante("1"));
            i.Punit->setValor(montante(preco));
            // setValor is not typing, so the typed price is set by hand beside the shown one
            // before the line is calculated. A price of 50 at 23% then gives 11.50 of VAT.
            i.PunitDigitado = montante(preco);
            i.Tiva->setValor(montante("23"));
            i.CalculaLinha();
            i.Command1->click();
            return d.result();
        });
        w->Adicionar->click();
    }
    // The commitment dialog: its presets are kept; it is left cleared, or
    // ticked on the heading and the preset cost centre.
    void dialogo(bool cativa)
    {
        respostas.responde([this, cativa](QDialog& d) {
            auto& p = static_cast<WProcReq&>(d);
            // Taken before any change, so a test can compare what the dialog proposed.
            preset = {p.Cativa->isChecked() ? "marcada" : "limpa", p.L_CONTA->text(), p.l_ccusto->text()};
            if (cativa) {
                // Only the tick, the heading and the observation are set; the cost centre stays as
                // proposed, which lets its preset reach the commitment.
                p.Cativa->setChecked(true);
                p.L_CONTA->setText(Rubrica);
                p.Observa->setText("Obras");
            } else {
                p.Cativa->setChecked(false);
            }
            p.Continuar->click();
            return d.result();
        });
    }

    QStringList linhas(const QString& sql, const QVariantList& parametros = {})
    {
        // A Null and an empty text both come out as nothing between the spaces. Queries that must
        // tell them apart use coalesce, and an empty last column leaves a trailing space.
        QStringList r;
        Sql::percorre(*db, sql, parametros, [&](const QSqlQuery& q) {
            QStringList campos;
            for (int c = 0; c < q.record().count(); ++c)
                campos << q.value(c).toString();
            r << campos.join(u' ');
        });
        return r;
    }
    QStringList history() { return linhas("SELECT Accao, Observa FROM History ORDER BY record"); }
    QStringList cativos() { return linhas("SELECT numero, valor, rubrica, observa1 FROM movfor ORDER BY record"); }

    // Kept for the whole test, unlike a record renewed for each case, so its texts and titles
    // accumulate.
    RespostasDialogo respostas;
    QStringList preset;
    std::unique_ptr<WReq> w;
};

// The raw stored number as text, the form in which linhas() returns an amount column.
QString bd(const char* valor) { return QString::number(montante(valor).bruto()); }

} // namespace

// Two saves in one window: the first with the box cleared writes no commitment, the second with it
// ticked writes the commitment and the mark.
TEST_F(GravarReq, NovaSemCativoEDepoisCativada)
{
    abre();
    // 100 + 50 = 150, with VAT of 23 + 11.50 = 34.50, gives the 184.50 expected in valtotal.
    nova({"100", "50"});
    respostas.responde(1); // "C&onfirma"
    dialogo(false);
    respostas.responde(0); // no print
    w->Encerrar->click();
    // The two item dialogs were seen before, so the last three boxes are taken.
    EXPECT_EQ(respostas.textos().mid(respostas.vistos() - 3),
              QStringList({"Encerrar", "Processamento de Requisições", "Imprimir"}));
    // A new requisition: the box cleared, the supplier's cost centre.
    EXPECT_EQ(preset, QStringList({"limpa", "", "CC1"}));
    // The '-' shows a Null mark, and the final space an empty observation.
    EXPECT_EQ(linhas("SELECT Numero, Data, Fornecedor, Para, coalesce(geroutipo, '-'), valtotal, Observa FROM movreq"),
              QStringList{"0000000001 " + hoje() + " 00000123 Papel - " + bd("184.5") + " "});
    EXPECT_EQ(linhas("SELECT numordem, Descricao, Totlin, taxaiva, ValIva FROM linreq ORDER BY numordem"),
              QStringList({"1 Resmas " + bd("100") + " " + bd("23") + " " + bd("23"),
                           "2 Resmas " + bd("50") + " " + bd("23") + " " + bd("11.5")}));
    EXPECT_EQ(history(), QStringList{"Criação Requisição Nº 0000000001"});
    EXPECT_TRUE(cativos().isEmpty());
    // Cleared for the next one.
    EXPECT_EQ(w->Numero->text(), "2");
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_TRUE(w->Numero->hasFocus());

    // Ticked, with the budget to hold it: the commitment and the mark too.
    nova({"100"}, "2");
    respostas.responde(1);
    dialogo(true);
    respostas.responde(0);
    w->Encerrar->click();
    // 123 is 100 plus 23. The dialog's observation goes both to the commitment and to the
    // requisition.
    EXPECT_EQ(cativos(), QStringList{"0000000002 " + bd("123") + " " + Rubrica + " Obras"});
    EXPECT_EQ(linhas("SELECT geroutipo, gerounumero, Observa FROM movreq WHERE Numero = '0000000002'"),
              QStringList{"RE 0000000002 Obras"});
    // One entry for each requisition saved; the commitment adds none of its own.
    EXPECT_EQ(history().size(), 2);
}

// Text pasted with half of a surrogate pair keeps the character after it:
// the lone half is stored as U+FFFD.
TEST_F(GravarReq, ParaComMeioParDeSubstitutos)
{
    abre();
    nova({"100"});
    // 0xD83D is the first half of a pair, followed here by an ordinary letter.
    const QString para = "Pap" + QString(QChar(0xD83D)) + "el";
    w->Para->setText(para);
    // Proves that the field itself keeps the lone half, so the replacement seen below happens on
    // the way to the table.
    ASSERT_EQ(w->Para->text(), para);
    respostas.responde(1);
    dialogo(false);
    respostas.responde(0);
    w->Encerrar->click();
    EXPECT_EQ(linhas("SELECT Para FROM movreq"), QStringList{"Pap" + QString(QChar::ReplacementCharacter) + "el"});
}

// Each refusal is checked by its message, by the field that gets the focus and by whether the
// window keeps what was typed. Nothing may be added to movreq.
TEST_F(GravarReq, RecusasLevamAoCampo)
{
    // Stored beforehand for the duplicate number case; it must also remain the only row after
    // every case.
    requisicao(*db, {.numero = "0000000009", .data = hoje()});
    struct Caso {
        const char* descricao;
        std::function<void()> muda;
        QString mensagem;
        // A function, because the table is built before any window exists; the widget is looked up
        // once the case has opened one.
        std::function<QWidget*()> foco;
    } casos[] = {
        {"data inválida: a de hoje", [this] { w->DataReq->setConteudo(""); }, "Data Inválida !",
         [this] { return w->DataReq->txtData; }},
        {"número vazio: a janela limpa", [this] { w->Numero->setText(" "); },
         " O Número da Requisição está Vazio. Impossível Encerrar !", [this] { return w->Numero; }},
        {"total zero", [this] { w->Total->setValor(Montante()); },
         " A Requisição está com Valor Zero ! Impossível Encerrar", [this] { return w->Adicionar; }},
        {"fornecedor inexistente", [this] { w->Fornecedor->setText("00000999"); }, "Fornecedor inexistente !",
         [this] { return w->Fornecedor; }},
        {"número guardado noutro posto: a janela limpa",
         [this] {
             // Set without calling the focus handler, so the stored requisition is not loaded and
             // the clash is met at the save. This case alone gets past the confirmation and the
             // commitment dialog, hence its two answers.
             w->Numero->setText("0000000009");
             respostas.responde(1);
             dialogo(false);
         },
         "Já existe uma Requisição com Este Número !", [this] { return w->Numero; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        abre();
        nova({"100"});
        c.muda();
        w->Encerrar->click();
        EXPECT_EQ(respostas.textos().last(), c.mensagem);
        EXPECT_TRUE(c.foco()->hasFocus());
        // The window is cleared exactly in the cases that send the focus to the number.
        const bool limpa = c.foco() == w->Numero;
        EXPECT_EQ(w->Para->text(), limpa ? "" : "Papel");
        // Holds for the emptied date as well, which goes back to today.
        EXPECT_EQ(w->DataReq->ConteudoAMD(), hoje());
        EXPECT_EQ(linhas("SELECT Numero FROM movreq"), QStringList{"0000000009"});
        w.reset();
    }
}

// Done when: a committed requisition changed to a higher total, a linked
// one, an untouched one deleted.
TEST_F(GravarReq, AlterarEEliminar)
{
    guardada();
    // 123 + 246 would not fit; the old commitment leaves room.
    orcamento("300");
    abre();
    mostra(Guardada);
    // A stored requisition opens closed to changes; Encerrar waits for Alterar.
    ASSERT_FALSE(w->Encerrar->isEnabled());
    // "Canc Alt." gives the change up: the window cleared.
    w->Alterar->click();
    // Holds the number under change, and is empty outside a change.
    EXPECT_EQ(w->ModoAlteracao, Guardada);
    w->CancAlt->click();
    EXPECT_TRUE(w->ModoAlteracao.isEmpty());
    // The next free number after the stored 5.
    EXPECT_EQ(w->Numero->text(), "6");
    EXPECT_FALSE(w->Encerrar->isEnabled());

    mostra(Guardada);
    w->Alterar->click();
    for (QWidget* c : std::initializer_list<QWidget*>{w->Adicionar, w->Encerrar, w->Fornecedor, w->Para, w->DataReq})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    adiciona("100");
    // Two lines of 100 + 23 make 246.
    EXPECT_EQ(w->Total->valor(), montante("246"));
    respostas.responde(1);
    // dialogo() is not used here because it would set the fields. The heading and cost centre must
    // come from the old commitment and go through untouched.
    respostas.responde([this](QDialog& d) {
        auto& p = static_cast<WProcReq&>(d);
        preset = {p.Cativa->isChecked() ? "marcada" : "limpa", p.L_CONTA->text(), p.l_ccusto->text()};
        p.Continuar->click();
        return d.result();
    });
    respostas.responde(0);
    w->Encerrar->click();
    EXPECT_EQ(preset, QStringList({"marcada", Rubrica, "CC1"}));
    // A single row of 246 shows that the old 123 was replaced. Both together would be 369, over
    // the budget of 300, while 246 alone fits.
    EXPECT_EQ(cativos(), QStringList{Guardada + " " + bd("246") + " " + Rubrica + " "});
    EXPECT_EQ(linhas("SELECT count(*) FROM linreq"), QStringList{"2"});
    // The change is logged with the same text as a creation, and it is the only entry because
    // guardada() writes none.
    EXPECT_EQ(history(), QStringList{"Criação Requisição Nº 0000000005"});

    // Given in part to an invoice: neither changed nor deleted.
    Sql::executa(*db, "INSERT INTO ligacao (reqnum, folhanum, facttipo, facnum) VALUES (?, '0000000031', 'FT', '7')",
                 {Guardada});
    // Loaded again after the link to the invoice is stored.
    mostra(Guardada);
    w->Alterar->click();
    EXPECT_EQ(respostas.textos().last(), "Esta Requisição já foi atribuida a Facturas de Fornecedores, nas Folhas "
                                         "de Pagamento. Impossivel Alterar!");
    EXPECT_TRUE(w->ModoAlteracao.isEmpty());
    EXPECT_FALSE(w->Encerrar->isEnabled());
    respostas.responde(1); // "&Eliminar"
    // The link is reported after the confirmation, so an answer is needed even though the deletion
    // is refused.
    w->EliReq->click();
    EXPECT_EQ(respostas.textos().last(), "Não Pode Eliminar esta Requisição, porque  já está atribuida parcialmente "
                                         "à Factura de Fornecedor Nº FT - 7\nna Folha de Pagamentos Nº 0000000031");
    EXPECT_EQ(linhas("SELECT Numero FROM movreq"), QStringList{Guardada});

    // Untouched: it goes with its lines and its commitment.
    Sql::executa(*db, "DELETE FROM ligacao");
    mostra(Guardada);
    respostas.responde(0); // "&Cancelar" keeps it
    w->EliReq->click();
    EXPECT_EQ(linhas("SELECT Numero FROM movreq"), QStringList{Guardada});
    respostas.responde(1);
    w->EliReq->click();
    EXPECT_TRUE(linhas("SELECT * FROM movreq").isEmpty());
    EXPECT_TRUE(linhas("SELECT * FROM linreq").isEmpty());
    EXPECT_TRUE(cativos().isEmpty());
    // History keeps the deletion although the requisition, its lines and its commitment are gone.
    EXPECT_EQ(history().last(), "Eliminação Requisição Nº 0000000005");
    // With no requisition left, numbering starts again at 1.
    EXPECT_EQ(w->Numero->text(), "1");
}

// Prints a stored requisition three times: cancelled at the destination, sent to the screen, and
// with a number that is not stored.
TEST_F(GravarReq, ImprimirGuardaAssinaturasEPerguntaOQueImprimir)
{
    guardada();
    abre();
    mostra(Guardada);
    w->txtResponsavel->setText("João Responsável");
    w->txtAssina->setText("Maria Assina");
    respostas.responde(0); // the destination cancelled
    w->Imprimir->click();
    EXPECT_EQ(respostas.titulos(), QStringList{"Imprimir Requisição"});
    // The signatures are saved although the print was cancelled at its first question.
    EXPECT_EQ(linhas("SELECT responsavel, assina FROM configura"), QStringList{"João Responsável Maria Assina"});

    // The screen: one copy, no copies dialog.
    respostas.responde(1);
    respostas.responde(1); // "Com Valores"
    w->Imprimir->click();
    // The first title belongs to the cancelled print. The two that follow are the destination and
    // the choice of values, with no dialog for copies between or after them.
    EXPECT_EQ(respostas.titulos().mid(1), QStringList({"Imprimir Requisição", "Impressão"}));
    const DocumentoImpressao& doc = w->impressao().VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 1);
    // Each entry gives a text, its font and its position. The chapter line comes from the first
    // three groups of 01.01.01.020101.A.
    EXPECT_TRUE(Formulario::contem(Formulario::textos(doc, 1, {0, 0}),
                                   {{"Original", {"Courier New", 10, true, true}, 152, 83},
                                    {"Maria Assina", {"Arial", 10, false, true}, 110, 215},
                                    {"Cap. : 01    Div. : 01    Subd.: 01", {"Arial", 8}, 27, 236}}));

    // A number not stored: the message and no document.
    w->Numero->setText("0000000077");
    // The number was changed without its focus handler, so the window still shows requisition 5
    // while the print looks for 77. Both questions are still asked before the message.
    respostas.responde(1);
    respostas.responde(2);
    w->Imprimir->click();
    EXPECT_EQ(respostas.textos().last(), "A Requisição Pretendida Não existe no Ficheiro !");
}

// After a save, straight to the printer: no destination question; then the
// copies, each from its page 1.
TEST_F(GravarReq, ImpressoraComTresVias)
{
    // The expected ending is the message about a missing printer, which a machine with a default
    // printer would not show.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "há uma impressora instalada";
    abre();
    nova({"100"});
    respostas.responde(1);
    dialogo(false);
    respostas.responde(1); // "&Sim"
    respostas.responde(2); // "Sem Valores"
    // The copies dialog comes after the choice of values, so its answer is queued in that place.
    respostas.responde([](QDialog& d) {
        auto& f = static_cast<frmNVias&>(d);
        f.eintNVias->setValor(3);
        f.cmdOK->click();
        return d.result();
    });
    respostas.responde(0); // no printer installed
    w->Encerrar->click();
    // Of the last four boxes three are compared by title; the fourth, the missing printer, is
    // compared by its text.
    EXPECT_EQ(respostas.titulos().mid(respostas.vistos() - 4, 3), QStringList({"Imprimir", "Impressão", "Imprimir"}));
    // What the clerk can do: print it later as a second copy, from the menu
    // entry as the menu shows it.
    EXPECT_EQ(respostas.textos().last(),
              "Não existe nenhuma impressora instalada.\nA requisição nº 0000000001 foi gravada, mas não foi "
              "impressa; pode imprimi-la quando houver uma impressora, na opção «Impressão 2ªs Vias Requisições» do "
              "menu «Requisições».");
    // The document is complete even though it could not be sent to a printer.
    const DocumentoImpressao& doc = w->impressao().VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 3);
    const char* vias[] = {"Original", "Duplicado", "Triplicado"};
    // Page p of the document carries the name of copy p, yet all three say "Página: 1", because
    // the numbering restarts with each copy.
    for (int p = 1; p <= 3; ++p) {
        const auto textos = Formulario::textos(doc, p, {0, 0});
        EXPECT_TRUE(Formulario::contem(textos, {{vias[p - 1], {"Courier New", 10, true, true}, 152, 83},
                                                {"Página: 1", {"Courier New", 10, true, true}, 165, 113}}));
        // Without values: no total line.
        EXPECT_TRUE(Formulario::entre(textos, 204, 210).empty());
    }
    // The requisition was saved before the print and stays saved when that fails.
    EXPECT_EQ(linhas("SELECT Numero FROM movreq"), QStringList{"0000000001"});
}

// A commitment refused never stops the save: saved without it, without its
// observation and without the mark.
TEST_F(GravarReq, CativoRecusadoGravaSemCativo)
{
    struct Caso {
        const char* descricao;
        // Runs once the window is open, so the setting or the budget changes under a window
        // already in use.
        std::function<void()> prepara;
        QStringList mensagens;
    } casos[] = {
        {"cativos desligados", [] { ConfCativos = false; },
         {"Impossível Cativar. Opção Protegida por Configuração."}},
        {"orçamento curto", [this] { orcamento("100"); },
         {"Excedeu o Orçamento. Impossível Continuar .", "Não foi Possivel Cativar a Verba!"}},
    };
    // Both cases share the database and each saves its requisition, so the second needs a new
    // number.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString numero = QString::number(++n);
        abre();
        c.prepara();
        nova({"100"}, numero);
        respostas.responde(1);
        dialogo(true);
        respostas.responde(0);
        // Noted after the item dialog and before the save. From here, position 0 is the
        // confirmation and 1 the commitment dialog, so the refusals start at 2.
        const int antes = respostas.vistos();
        w->Encerrar->click();
        // Between the dialog and the print question.
        EXPECT_EQ(respostas.textos().mid(antes + 2, c.mensagens.size()), c.mensagens);
        // The number is padded to ten digits, 1 becoming 0000000001. The expected "- " is a Null
        // mark and an empty observation, although the dialog was given "Obras".
        EXPECT_EQ(linhas("SELECT coalesce(geroutipo, '-'), Observa FROM movreq WHERE Numero = ?",
                         {QString("%1").arg(n, 10, 10, QChar(u'0'))}),
                  QStringList{"- "});
        EXPECT_TRUE(cativos().isEmpty());
        // Undoes what prepara() changed, so the next case is refused for its own reason and not
        // for the previous one.
        ConfCativos = true;
        orcamento("1000");
    }
}
