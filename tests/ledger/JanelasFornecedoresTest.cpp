/*
 * Drives four supplier listing windows through their own widgets and compares what they then show
 * with fixed expectations. The fixture fills a small database first, because the codes typed in
 * the cases are looked up in it. Windows are opened by menu key, either inside the main window or
 * on their own, and criteria, date fields and buttons are then found by object name. Dialogs are
 * answered by a RespostasDialogo, which has to exist, with its answers queued, before the action
 * that opens the dialog. Most cases are tables run in a loop, with a trace naming the row that
 * failed.
 */
#include "AjudaFornecedores.h"
#include "AjudaJanelas.h"
#include "DiaCorrente.h"

#include "app/RegistaPrograma.h"
#include "controls/Alert.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "controls/WPesqTabelas.h"
#include "printing/CriterioListagem.h"
#include "ledger/ui/WBALFOR.h"
#include "ledger/ui/WDiarioF.h"
#include "ledger/ui/WExtratoF.h"
#include "ledger/ui/WRecapitul.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// Read before any case: a day the windows may propose is this or a later one.
const QDate Hoje = QDate::currentDate();

// The rows entered here are the ones the cases below expect to find or miss, so changing a code,
// title or type here changes expected texts there.
class JanelasFornecedores : public FornecedoresTeste {
protected:
    // The base set-up comes first because the inserts go through db.
    void SetUp() override
    {
        FornecedoresTeste::SetUp();
        fornecedor("00000123", "Papelaria Central");
        fornecedor("00000001", "Outro Fornecedor");
        // Each element is one whole statement. The parentheses mark the two joined literals as a
        // single element with three headings, of which just the one typed 'M' counts as a movement
        // heading; 'I' and the lower-case 'm' are there to be refused.
        const char* insercoes[] = {
            "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')",
            ("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010101.A', 'Material', 'M'), "
             "('01.01', 'Divisão', 'I'), ('01.01.01.010101.B', 'Minúscula', 'm')"),
            "INSERT INTO tiposmov (CODIGO, DESCRICAO) VALUES ('FT', 'Factura')",
            "INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('007', 'Papel')",
            "INSERT INTO situacoes (CODIGO, DESCRICAO) VALUES ('A', 'Activo')",
        };
        for (const char* sql : insercoes)
            Sql::executa(*db, sql);
        RegistaPrograma();
    }

    // A window of the family as its menu entry makes it, shown and active.
    std::unique_ptr<QWidget> abre(const QString& chave) { return AjudaJanelas::abre(chave); }
    static CriterioListagem* criterio(QWidget* janela, const QString& campo)
    {
        return AjudaJanelas::criterio(janela, campo);
    }
    // Leaves the code field for the print button, as a click there would.
    static void sai(CriterioListagem* c, QWidget* janela)
    {
        // The field must hold the focus first, otherwise moving to the button would not count as
        // leaving it.
        c->Codigo->setFocus();
        QApplication::processEvents();
        // The search text starts at "mprimir" because some captions carry the mnemonic mark after
        // the first letter, as in "I&mprimir", and others read "Imprimir".
        for (auto* b : janela->findChildren<QPushButton*>())
            if (b->text().contains("mprimir")) {
                // Only the focus moves; the button is not pressed, so no printing starts.
                b->setFocus(Qt::TabFocusReason);
                break;
            }
        // Lets events posted by the focus change run before the caller reads the field.
        QApplication::processEvents();
    }
};

// Each menu entry opens its window in the start state, at the top left, of
// its fixed size, without control box; again the same window with its
// criteria; after "Fechar" afresh.
TEST_F(JanelasFornecedores, MenuAbreCadaJanelaNoSeuEstadoInicial)
{
    struct Caso {
        const char* chave;
        const char* nome;
        QString titulo;
        // Design size in twips, turned into pixels by Ecra::px before it is compared.
        QSize twips;
        QString imprimir;
        QString fechar;
        // Expected start of the supplier box alone; the other criteria are expected ticked in all
        // four windows.
        bool fornecedorTodos;
        bool comDatas;
    };
    const Caso casos[] = {
        {"l0101", "WDiarioF", "Diario de Movimentos Fornecedores (Facturas)", {8310, 4875}, "I&mprimir", "Fecha&r",
         true, true},
        {"l0103", "WExtratoF", "Extracto de Fornecedores", {8355, 3645}, "I&mprimir", "Fecha&r", false, true},
        {"l0104", "WBALFOR", "Balancete de Fornecedores", {8370, 4305}, "I&mprimir", "Fecha&r", true, true},
        {"l0106", "WRecapitul", "Mapa Recapitulativo de Fornecedores", {6705, 3885}, "Imprimir", "&Fechar", true,
         false},
    };
    WOrvandel principal;
    // The window lives on the stack, so Qt must not delete it when it is closed at the end.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        principal.escolhe(c.chave);
        QMdiSubWindow* sub = principal.janela(c.chave);
        ASSERT_NE(sub, nullptr);
        QWidget* w = sub->widget();
        EXPECT_EQ(w->objectName(), c.nome);
        EXPECT_EQ(sub->windowTitle(), c.titulo);
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        // As designed, grown only where the layout needs more room.
        EXPECT_EQ(sub->size(),
                  QSize(Ecra::px(c.twips.width()), Ecra::px(c.twips.height())).expandedTo(sub->minimumSizeHint()));
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
        for (CriterioListagem* k : w->findChildren<CriterioListagem*>()) {
            // The statement's window, l0103, is the one that starts with the supplier box clear
            // and therefore with its code field enabled.
            const bool todos = k->chkTodos->objectName() == u"TodosF" ? c.fornecedorTodos : true;
            EXPECT_EQ(k->chkTodos->isChecked(), todos) << k->chkTodos->objectName().toStdString();
            EXPECT_EQ(k->Codigo->isEnabled(), !todos);
            EXPECT_TRUE(k->Codigo->text().isEmpty());
        }
        auto* ini = w->findChild<Edatas*>("DataIni");
        auto* fim = w->findChild<Edatas*>("DataFim");
        // Both date fields must exist even in l0106, where they are expected to be empty.
        ASSERT_TRUE(ini && fim);
        EXPECT_EQ(ini->Conteudo(), c.comDatas ? "01-01-2026" : "");
        if (c.comDatas) {
            // Matched from Hoje onwards instead of against one fixed day, so a run that passes
            // midnight still holds.
            EXPECT_THAT(fim->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
        } else {
            EXPECT_EQ(fim->Conteudo(), "");
        }
        EXPECT_EQ(w->findChild<QLabel*>()->window(), w->window());
        auto* fechar = w->findChild<QPushButton*>("Fechar");
        ASSERT_NE(fechar, nullptr);
        EXPECT_EQ(fechar->text(), c.fechar);
        QStringList imprimir;
        // The print button is named Imprimir in some windows and Command1 in others. Collecting
        // the captions in a list also shows that there is exactly one such button.
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->objectName() == u"Imprimir" || b->objectName() == u"Command1")
                imprimir << b->text();
        EXPECT_EQ(imprimir, QStringList{c.imprimir});

        // The same window again, with what the user left in it.
        CriterioListagem* f = criterio(w, "CForn");
        ASSERT_NE(f, nullptr);
        // Moves the window away from its start state, so that choosing the entry again shows
        // whether it was kept or rebuilt.
        f->chkTodos->setChecked(false);
        f->Codigo->setText("00000123");
        principal.escolhe(c.chave);
        EXPECT_EQ(principal.janela(c.chave), sub);
        EXPECT_EQ(f->Codigo->text(), "00000123");

        // "Fechar" closes it; the entry then opens a new one.
        QPointer<QMdiSubWindow> fechada = sub;
        fechar->click();
        // Deferred deletions wait for an event loop and none is running here, so they are
        // delivered by hand; without this the closed window would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fechada.isNull());
        principal.escolhe(c.chave);
        sub = principal.janela(c.chave);
        ASSERT_NE(sub, nullptr);
        EXPECT_NE(sub, fechada.data());
        // The code typed before closing is gone, which tells a new window from the old one shown
        // again.
        EXPECT_EQ(criterio(sub->widget(), "CForn")->Codigo->text(), "");
        sub->close();
    }
    // What only some windows hold.
    auto diario = abre("l0101");
    EXPECT_EQ(diario->findChild<SelOpta*>("Situacao")->Chave(), "*");
    EXPECT_FALSE(diario->findChild<QCheckBox*>("chkImpNomeObs")->isChecked());
    auto balancete = abre("l0104");
    EXPECT_TRUE(balancete->findChild<QRadioButton*>("optImpContrib")->isChecked());
    EXPECT_TRUE(balancete->findChild<QRadioButton*>("optOrdNome")->isChecked());
    auto mapa = abre("l0106");
    EXPECT_EQ(mapa->findChild<Valor*>("ValRec")->valor(), Montante());
    EXPECT_TRUE(mapa->findChild<QRadioButton*>("Dis")->isChecked());
    principal.close();
}

// Leaving a code field, as one table over the four windows: what is sought,
// what the field and the description then hold, and the message.
TEST_F(JanelasFornecedores, CodigosAoSairDoCampo)
{
    struct Caso {
        const char* chave;
        const char* campo;
        QString escrito;
        // Text expected in the field afterwards: completed, left as typed, or emptied when the
        // code is refused as unknown.
        QString campoDepois;
        QString rotuloDepois; // "antes": the description it had
        // Empty when no dialog may appear.
        QString mensagem;
    };
    const QString naoHa = "Codigo não encontrado na tabela ! ";
    // Each field has its own rule. A supplier code is trimmed and filled with zeros to eight
    // digits, so "123" becomes "00000123" and " 1 " becomes "00000001", while an empty field is
    // not sought at all. A family "7" becomes "007" and a movement type "ft" becomes "FT", yet
    // cost centre "cc1" is found and stays as typed. An unknown code empties field and
    // description; a heading that exists but is not a movement one keeps its code and leaves the
    // description alone.
    const Caso casos[] = {
        {"l0101", "CForn", "123", "00000123", "Papelaria Central", ""},
        {"l0103", "CForn", " 1 ", "00000001", "Outro Fornecedor", ""},
        {"l0104", "CForn", "999", "", "", "Fornecedor Inexistente !"},
        {"l0106", "CForn", "   ", "", "", "Fornecedor Inexistente !"}, // sought as "00000000"
        {"l0101", "CForn", "000000123", "", "", "Fornecedor Inexistente !"}, // longer: only trimmed
        {"l0101", "CForn", "", "", "antes", ""},
        {"l0101", "CCusto", "  ", "  ", "antes", ""},
        {"l0104", "CCusto", "cc1", "cc1", "Serviços Gerais", ""},
        {"l0103", "CCusto", "CC1 ", "", "", naoHa}, // sought as typed
        {"l0101", "CTipo", "ft", "FT", "Factura", ""},
        {"l0101", "CTipo", "zz", "", "", "Tipo de Movimento Inexistente !"},
        {"l0101", "CConta", "01.01.01.010101.A", "01.01.01.010101.A", "Material", ""},
        {"l0101", "CConta", "01.01", "01.01", "antes", "So pode introduzir o orçamento em contas de movimento ! "},
        {"l0101", "CConta", "01.01.01.010101.B", "01.01.01.010101.B", "antes",
         "So pode introduzir o orçamento em contas de movimento ! "},
        {"l0101", "CConta", "09", "", "", "Conta não encontrada no plano ! "},
        {"l0103", "CFam", "7", "007", "Papel", ""},
        {"l0104", "CFam", " ", " ", "antes", ""},
        {"l0104", "CSit", "a", "a", "Activo", ""},
        {"l0103", "CSit", "Z", "", "", naoHa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.campo + " \"" + c.escrito.toStdString() + "\"");
        // A new window for each row, so nothing typed or refused in one row reaches the next.
        auto janela = abre(c.chave);
        ASSERT_NE(janela, nullptr);
        CriterioListagem* k = criterio(janela.get(), c.campo);
        ASSERT_NE(k, nullptr);
        k->chkTodos->setChecked(false);
        // A marker: if it survives, leaving the field did not touch the description.
        k->Descricao->setText("antes");
        k->Codigo->setText(c.escrito);
        // In place before the field is left, since a refused code opens its message at that
        // moment.
        RespostasDialogo r;
        sai(k, janela.get());
        EXPECT_EQ(k->Codigo->text(), c.campoDepois);
        EXPECT_EQ(k->Descricao->text(), c.rotuloDepois);
        // The whole list is compared, so an unexpected message or a second one fails as well.
        EXPECT_EQ(r.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        if (!c.mensagem.isEmpty()) {
            // The helper had moved the focus to the print button, so finding it here means the
            // refusal brought it back.
            EXPECT_TRUE(k->Codigo->hasFocus());
        }
    }
}

// The box: ticked, field and description emptied and disabled; cleared, the
// focus in the empty field. The pick list fills both, or empties both when
// cancelled; the heading list offers movement headings only.
TEST_F(JanelasFornecedores, TodosEListasDeEscolha)
{
    auto janela = abre("l0101");
    CriterioListagem* f = criterio(janela.get(), "CForn");
    // The box starts ticked in this window, so this click clears it. Unlike setChecked, click()
    // also emits clicked, as a user's click does.
    f->chkTodos->click();
    EXPECT_TRUE(f->Codigo->isEnabled());
    EXPECT_TRUE(f->cmdPesquisa->isEnabled());
    EXPECT_TRUE(f->Codigo->hasFocus());

    RespostasDialogo r;
    QStringList fornecedores;
    // The function runs on the open dialog and its return value serves as the answer. It is queued
    // before the click that opens the list.
    r.responde([&](QDialog& d) {
        // An unchecked cast: this answer must meet a pick list and no other dialog.
        auto& w = static_cast<WPesqTabelas&>(d);
        EXPECT_EQ(w.windowTitle(), "Pesquisa de Fornecedores");
        for (int i = 0; i < w.Lista->model()->rowCount(); ++i)
            fornecedores << w.Lista->model()->index(i, 1).data().toString();
        // Row 1 is "Papelaria Central", since "Outro Fornecedor" comes first; Return then takes
        // the current row.
        w.Lista->setCurrentIndex(w.Lista->model()->index(1, 0));
        QTest::keyClick(w.Lista, Qt::Key_Return);
        return w.result();
    });
    f->cmdPesquisa->click();
    EXPECT_EQ(fornecedores, (QStringList{"Outro Fornecedor", "Papelaria Central"})); // by name
    EXPECT_EQ(f->Codigo->text(), "00000123");
    EXPECT_EQ(f->Descricao->text(), "Papelaria Central");
    EXPECT_TRUE(f->Codigo->hasFocus());
    r.responde([](QDialog& d) {
        static_cast<WPesqTabelas&>(d).Cancelar->click();
        return d.result();
    });
    // Field and description still hold the supplier just picked, so this shows that cancelling
    // clears an earlier choice too.
    f->cmdPesquisa->click();
    EXPECT_EQ(f->Codigo->text(), "");
    EXPECT_EQ(f->Descricao->text(), "");

    // Filled again so that ticking the box has something to empty.
    f->Codigo->setText("00000123");
    f->Descricao->setText("Papelaria Central");
    f->chkTodos->click();
    EXPECT_FALSE(f->Codigo->isEnabled());
    EXPECT_EQ(f->Codigo->text(), "");
    EXPECT_EQ(f->Descricao->text(), "");

    CriterioListagem* conta = criterio(janela.get(), "CConta");
    conta->chkTodos->click();
    QStringList rubricas;
    // Column 0 is read here for the codes, where the supplier list was read in column 1 for the
    // names. The codes are gathered before the list is cancelled.
    r.responde([&](QDialog& d) {
        auto& w = static_cast<WPesqTabelas&>(d);
        for (int i = 0; i < w.Lista->model()->rowCount(); ++i)
            rubricas << w.Lista->model()->index(i, 0).data().toString();
        w.Cancelar->click();
        return w.result();
    });
    conta->cmdPesquisa->click();
    // Of the three headings in the fixture, "01.01" (type 'I') and the one ending in B (type 'm')
    // must be missing.
    EXPECT_EQ(rubricas, QStringList{"01.01.01.010101.A"});
}

// Esc on the supplier box (the trial balance: on its first option) does
// nothing; elsewhere Enter and Esc move between the controls.
TEST_F(JanelasFornecedores, TeclaEscNaPrimeiraCaixa)
{
    // Menu key and the object name of the control on which Esc must stay put.
    const std::pair<const char*, const char*> primeiras[] = {
        {"l0101", "TodosF"}, {"l0103", "TodosF"}, {"l0106", "TodosF"}, {"l0104", "optImpCodigo"}};
    for (const auto& [chave, nome] : primeiras) {
        SCOPED_TRACE(chave);
        auto janela = abre(chave);
        auto* primeira = janela->findChild<QWidget*>(nome);
        ASSERT_NE(primeira, nullptr);
        primeira->setFocus();
        QTest::keyClick(primeira, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), primeira);
        QTest::keyClick(primeira, Qt::Key_Return);
        // Which control comes next is not fixed here; it must differ from the first, and Esc on it
        // must lead back.
        QWidget* seguinte = QApplication::focusWidget();
        EXPECT_NE(seguinte, primeira);
        QTest::keyClick(seguinte, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), primeira);
    }
}

// The statement's window: a date field left empty says so and takes today.
TEST_F(JanelasFornecedores, ExtractoDataVaziaFicaHoje)
{
    auto janela = abre("l0103");
    auto* ini = janela->findChild<Edatas*>("DataIni");
    // The field needs the focus before it is cleared, because the check happens on leaving it.
    ini->setFocus();
    QApplication::processEvents();
    ini->txtData->clear();
    RespostasDialogo r;
    // Leaves the date field without pressing print, so the one message expected comes from the
    // field.
    janela->findChild<QPushButton*>("Imprimir")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(r.textos(), QStringList{"Data Inválida !"});
    EXPECT_THAT(ini->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
    EXPECT_TRUE(ini->txtData->hasFocus());
}

// Each window asks the destination with its own title ("Cancelar" gives 0).
TEST_F(JanelasFornecedores, PerguntaDestinoDeCadaJanela)
{
    // Titles and messages are compared character by character, so the double spaces in two of the
    // titles count.
    const std::tuple<const char*, QString, QString> casos[] = {
        {"l0101", "Diário de Facturas Fornecedores", "Tipo de Impressão Pretendida"},
        {"l0103", "Extrato de  Fornecedores", "Tipo de Impressão Pretendida"},
        {"l0104", "Balancete de  Fornecedores", "Tipo de Impressão Pretendida"},
        {"l0106", "Mapa Recapitulativo de Fornecedores", "Mapa Recapitulativo de Fornecedores"},
    };
    for (const auto& [chave, titulo, mensagem] : casos) {
        SCOPED_TRACE(chave);
        auto janela = abre(chave);
        // The common base gives access to perguntaDestino, so the question is asked without
        // printing anything.
        auto* w = qobject_cast<JanelaFornecedores*>(janela.get());
        ASSERT_NE(w, nullptr);
        RespostasDialogo r;
        // One answer is queued for two calls: the first returns 2 and the second, with none left,
        // returns 0.
        r.responde(2);
        EXPECT_EQ(w->perguntaDestino(), 2);
        EXPECT_EQ(w->perguntaDestino(), 0);
        EXPECT_EQ(r.titulos(), (QStringList{titulo, titulo}));
        // Alerta is shared and holds the texts of the latest question, so it is read after the
        // calls.
        EXPECT_EQ(Alerta.Messa, mensagem);
        EXPECT_EQ(Alerta.Opcao1, "&Ecran");
        EXPECT_EQ(Alerta.Opcao2, "&Impressora");
    }
}

// "Cancelar" at the prompt prints nothing and changes nothing; each print
// opens a new preview.
TEST_F(JanelasFornecedores, ImprimirCancelarENovaPrevisao)
{
    // Gives the listing one movement to print.
    movimento({.data = "2026-01-10", .numero = "1"});
    auto janela = abre("l0101");
    auto* imprimir = janela->findChild<QPushButton*>("Command1");
    ASSERT_NE(imprimir, nullptr);
    {
        // Kept in its own block so that this answerer is gone before the next one is made.
        RespostasDialogo r;
        r.responde(0);
        imprimir->click();
        // One dialog in all: the question itself, with no further message after cancelling.
        EXPECT_EQ(r.vistos(), 1);
        EXPECT_EQ(previsao(), nullptr);
    }
    RespostasDialogo r;
    r.responde(1);
    imprimir->click();
    const DocumentoImpressao* primeira = previsao();
    ASSERT_NE(primeira, nullptr);
    r.responde(1);
    imprimir->click();
    // Counts only visible previews at top level, so two means that the second print left the first
    // one open.
    int previsoes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        previsoes += qobject_cast<WVSPrint*>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(previsoes, 2);
}

} // namespace
