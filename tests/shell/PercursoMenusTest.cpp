// Every entry of the main menu chosen in turn on a new year database, signed
// on as the vendor user: each opens its own window or runs its routine, and
// nothing shows an error.
#include "AvisosQt.h"
#include "BaseTeste.h"
#include "LocalEnsaio.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "app/RegistaPrograma.h"
#include "budget/ui/WORCA.h"
#include "core/Definicoes.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "core/MenuPrincipal.h"
#include "core/Password.h"
#include "core/Sql.h"
#include "shell/AreaFundo.h"
#include "shell/Janelas.h"
#include "shell/WLogin.h"
#include "shell/WOrvandel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>

namespace {

// A window entry: the class of the window it opens and its caption.
struct Janela {
    // Compared with the meta-object's class name, so a window class without Q_OBJECT would show up
    // under its base's name.
    const char* classe;
    const char* legenda;
};

// Keyed by menu key, upper and lower case apart: "l0104" and "L0204" are written as the menu has
// them. A new window entry in the menu needs a row here, or the walk below fails on it.
const std::map<QString, Janela> Janelas_ = {
    {"T0101", {"WPOSTAL", "Manutenção da Tabela de Códigos Postais"}},
    {"T0102", {"WBANCO", "Tabela de Bancos"}},
    {"T0103", {"WFAMILIAS", "Tabela de Famílias de Fornecedores"}},
    {"T0104", {"WSITUACAO", "Tabela de Situações"}},
    {"T0105", {"WCENTROCUSTO", "Tabela de Centros de Custo"}},
    {"T0106", {"WUtilizadores", "TABELA DE UTILIZADORES"}},
    {"T0107", {"WCAMBIOS", "Tabela de Câmbios"}},
    {"T0108", {"WTIPOSMOV", "Tabela de Tipos de Movimento"}},
    {"t0109", {"WTabIva", "Tabela de Iva"}},
    {"F0101", {"WFORNECEDOR", "Ficheiro de Fornecedores"}},
    {"F0102", {"WPLANO", "Ficheiro Plano de Contas"}},
    {"F0201", {"WSELAFOR", "Listagem de Fornecedores"}},
    {"F0202", {"WSELAPLANO", "Listagem do Plano de Contas"}},
    {"E01", {"WMOVFOR", "Entrada de Documentos em Fornecedores"}},
    {"E02", {"WORCA", "Introdução de Valores Orçamentais"}},
    {"E03", {"WSALARIO", "Entrada de movimentos de Salários"}},
    {"E04", {"WFOLHA", "Processamento da Folha de Pagamentos"}},
    {"E05", {"WPROSAL", "Processamento de folhas de Ordenados"}},
    {"e06", {"WAvisosLanc", "Avisos de Lançamento"}},
    {"mnucat", {"WCativaVerbas", "Cativar / Executar no Orçamento"}},
    {"R01", {"WReq", "Entrada de Requisições"}},
    {"R02", {"WReq", "Entrada de Requisições"}},
    {"reqpe", {"WReqTrans", "Requisições de Transporte de Pessoal"}},
    {"l0101", {"WDiarioF", "Diario de Movimentos Fornecedores (Facturas)"}},
    {"l0103", {"WExtratoF", "Extracto de Fornecedores"}},
    {"l0104", {"WBALFOR", "Balancete de Fornecedores"}},
    {"l0105", {"WImpRecibos", "Impressão de Recibos de Fornecedores"}},
    {"l0106", {"WRecapitul", "Mapa Recapitulativo de Fornecedores"}},
    {"l0107", {"WDocsDesp", "Documentos Despesa por conta do Fundo Permanente"}},
    {"l0201", {"wlisorca", "Listagem do Plano (Orçamento)"}},
    {"l0207", {"WBalOrcAli", "Balancete do Plano por Alíneas"}},
    {"L0202", {"WLISDIAPLA", "Listagem do Diário (Orçamento)"}},
    {"L0203", {"WLISEXTPLA", "Extractos de Contas do Plano  (Orçam. / Executado)"}},
    {"L0204", {"WLISBALPLA", "Balancete do Plano"}},
    {"L0205", {"WLisHistRub", "Listagem do Histórico das Rúbricas"}},
    {"l03", {"wlisord", "Listagem de Lançamentos de Ordenados"}},
    {"L04", {"wliscat", "Listagem de cativos"}},
    {"L05", {"WImpFolha", "Impressão de Folhas de Pagamento"}},
    {"l08", {"WImpResFolha1", "Impressão do Resumo da Folha"}},
    {"l06", {"WDIFOLHA", "Diário de Folhas de Pagamento "}},
    {"l07", {"WGrafic", "Análise Gráfica do Movimento do Orçamento"}},
    {"mnuImpMapaSubs", {"frmImpMapaSubs", "Mapa de Subsídios não Rembolsáveis"}},
    {"mnuMapaTRib", {"frmImpMapaTribunal", "Mapa da Despesa em Conta"}},
    {"mnuImpMapaGerencia", {"frmImpContasGerencia", "Contas de Gerência"}},
    {"U01", {"WMUDANO", "Abertura de Novo Ano"}},
    {"U02", {"WRECUPA", "Preparação do Ficheiro Plano para Excel"}},
    {"U03", {"WHistory", "Visualização dos Movimentos Efectuados pelos Vários Utilizadores"}},
    {"U04", {"WCONFIGURA", "Configurações Automáticas"}},
    {"U06", {"WAcerca", "Acerca de"}},
    {"mnuacereqtrans", {"frmAcertaReqTrans", "Rectificação de Fornecedores"}},
    {"mnuAlteraRubricas", {"frmMudaContas", "Alterar rubricas já processadas"}},
    {"mnuAlteraplano", {"frmAlteraPlano", "Alteração do Plano"}},
};

// A routine entry: the title of the first box it shows and the start of
// its text (a message box's text, or the captions of a dialog's labels).
struct Caixa {
    const char* titulo;
    const char* texto;
};

// The same question opens every listing routine, so their rows share it.
const Caixa Listagem{"Impressão", "Tipo de Listagem pretendida"};

// Keys here must not also be in Janelas_, which is looked up first and would hide the row.
const std::map<QString, Caixa> Rotinas = {
    {"mnuIlhas", {"Manutenção da Tabela de Ilhas", ""}},
    {"mnuConcelhos", {"Manutenção da Tabela de Concelhos", ""}},
    {"mnuFreguesias", {"Manutenção da Tabela de Freguesias", ""}},
    {"mnuImpIlhas", Listagem},
    {"mnuImpConcelhos", Listagem},
    {"mnuImpFreg", Listagem},
    {"T0201", Listagem},
    {"T0202", Listagem},
    {"T0203", Listagem},
    {"T0204", Listagem},
    {"T0205", Listagem},
    {"T0206", Listagem},
    {"T0207", Listagem},
    {"T0208", Listagem},
    {"U05", {"Reparação", "Confirma a Reparação da Base de Dados ?"}},
    {"U08", {"Varquelmont", "Exportacao efectuada com sucesso !"}},
    {"mnuActDB", {"Actualização ", "Confirma a Actualização ? "}},
};

// The box a window entry shows: as its window loads (once), or from the
// menu's routine before the window opens or comes forward (at each choice).
struct Aviso {
    QString texto;
    // Boxes expected over the two choices abreEFecha makes: 1 when the window shows it on loading,
    // 2 when the menu shows it at each choice.
    int vezes;
};
const std::map<QString, Aviso> AvisosAoAbrir = {
    {"mnuAlteraRubricas", {"Atenção!\nEsta opção altera as rubricas e centros de custos", 1}},
    {"mnuacereqtrans", {"É conveniente fazer uma segurança da base de dados", 2}},
};

// Gives the text to compare for either kind of dialog. A message box has its own text; for others
// the non-empty label captions are joined one to a line, so the expected start must be in the
// first label found.
QString textoCaixa(QDialog& d)
{
    if (auto* m = qobject_cast<QMessageBox*>(&d))
        return m->text();
    QStringList textos;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            textos << l->text();
    return textos.join(u'\n');
}

// The widget or one of its children is of the class.
bool eDaClasse(QWidget* w, const char* classe)
{
    // The name must match exactly; a class derived from the expected one does not count.
    if (qstrcmp(w->metaObject()->className(), classe) == 0)
        return true;
    // Looks one level down, for a window held in a plain container, and no deeper, so that a
    // control far inside is not taken for the window.
    for (QWidget* filho : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qstrcmp(filho->metaObject()->className(), classe) == 0)
            return true;
    return false;
}

// Brings forward the tab page that holds the control, as the user clicks it.
void mostraAba(QWidget* controlo)
{
    // Climbs from the control to its window. A tab widget keeps its pages in an inner stack, so
    // the tab widget is the page's grandparent; with tabs inside tabs, each level is brought
    // forward in turn.
    for (QWidget* w = controlo; w && w->parentWidget(); w = w->parentWidget()) {
        auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        if (abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    }
}

void apagaAdiados()
{
    // processEvents alone does not carry out deleteLater for objects released at this level, so
    // those deletions are sent by hand first; what they set off is then processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Finds the sign-on window by type among the top-level ones, skipping any hidden one. Null when
// none is on screen, which entra passes on to its caller.
WLogin* loginVisivel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<WLogin*>(w); l && l->isVisible())
            return l;
    return nullptr;
}

// Calls f only on entries without children, in menu order; a parent only opens a submenu and has
// nothing to run.
void folhas(const QList<EntradaMenu>& entradas, const std::function<void(const EntradaMenu&)>& f)
{
    for (const EntradaMenu& e : entradas) {
        if (e.filhos.isEmpty())
            f(e);
        folhas(e.filhos, f);
    }
}

// Prepares a year database with one supervisor, points the settings at it and registers the whole
// program. The test then signs on through the real sign-on window, and the helpers choose entries
// through their actions, as the menu does.
class PercursoMenus : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        QSqlDatabase& db = criaBaseAno(2026);
        // Every access box ticked, so that rights never stand between the supervisor and an entry.
        MenuAcessos::Caixas todas{};
        todas.fill(true);
        // The password is stored encoded, as the sign-on compares it; the plain one is typed in
        // the second session at the end of the test.
        Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos) VALUES ('01', 'SUPERVISOR', ?, ?)",
                     {CodificaPassword("chave"), MenuAcessos::texto(todas)});
        // The entity code the configuration asks for names the export.
        Sql::executa(db, "INSERT INTO configura (entidade) VALUES ('001')");
        // The sign-on finds the year through the settings, so they must be written before the
        // session starts.
        guardaLocal(caminhoBase(), pasta());
        RegistaPrograma();
    }
    void TearDown() override
    {
        // Deleting one window may take another with it. The list is made first, and its QPointers
        // turn null for those already gone, on which delete does nothing.
        QList<QPointer<QWidget>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WLogin*>(w) || qobject_cast<WOrvandel*>(w))
                janelas << w;
        for (const QPointer<QWidget>& w : janelas)
            delete w.data();
        // Windows go before the registry they were made from and before the base class takes the
        // database down.
        apagaAdiados();
        Janelas::limpa();
        BaseTeste::TearDown();
    }

    // Signs on through the sign-on window, as a user types it.
    WOrvandel* entra(const char* codigo, const char* password)
    {
        // Types the code and Return, then the password and Return. The sign-on window has to be on
        // screen already; the result is null if it is not or if no main window came of it.
        WLogin* login = loginVisivel();
        if (!login)
            return nullptr;
        login->Text1->setText(codigo);
        QTest::keyClick(login->Text1, Qt::Key_Return);
        QTest::keyClicks(login->txtPassword, password);
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        // Lets the sign-on window finish closing before the caller counts the windows on screen.
        apagaAdiados();
        return WOrvandel::instancia();
    }

    // Chooses the entry through its action; the hidden entry's action is
    // disabled, so its signal is sent as its menu would.
    static void escolhe(WOrvandel* principal, const QString& chave)
    {
        QAction* a = principal->accao(chave);
        ASSERT_NE(a, nullptr) << chave.toStdString();
        // trigger() does nothing on a disabled action, so a visible entry must be enabled or the
        // choice would pass unnoticed.
        if (a->isVisible()) {
            ASSERT_TRUE(a->isEnabled()) << chave.toStdString();
            a->trigger();
        } else {
            emit a->triggered();
        }
    }

    // Opens the entry's window twice and closes it: one window of its class
    // and caption, brought forward by the second choice, gone once closed.
    void abreEFecha(WOrvandel* principal, const QString& chave, const Janela& j, QMdiSubWindow* outra)
    {
        const std::string c = chave.toStdString();
        // Counts are taken against this one, since the caller keeps another window open
        // throughout.
        const qsizetype antes = principal->mdiArea->subWindowList().size();
        escolhe(principal, chave);
        ASSERT_EQ(principal->mdiArea->subWindowList().size(), antes + 1) << c;
        // Turns null when the window is destroyed, which is how the end of this method tells
        // closed from merely hidden.
        QPointer<QMdiSubWindow> sub = principal->mdiArea->activeSubWindow();
        ASSERT_TRUE(sub) << c;
        EXPECT_TRUE(eDaClasse(sub->widget(), j.classe)) << c << " " << sub->widget()->metaObject()->className();
        EXPECT_EQ(sub->widget()->windowTitle(), QString::fromUtf8(j.legenda)) << c;

        // Puts another window in front; otherwise the second choice would prove nothing, with the
        // entry's window active already.
        principal->mdiArea->setActiveSubWindow(outra);
        escolhe(principal, chave);
        // Same count as after the first choice: no second copy was made.
        EXPECT_EQ(principal->mdiArea->subWindowList().size(), antes + 1) << c;
        EXPECT_EQ(principal->mdiArea->activeSubWindow(), sub.data()) << c;

        sub->close();
        apagaAdiados();
        // The window must be deleted, not hidden, or the next choice would return to its old
        // state.
        EXPECT_TRUE(sub.isNull()) << c;
        EXPECT_EQ(principal->mdiArea->subWindowList().size(), antes) << c;
    }
};

} // namespace

TEST_F(PercursoMenus, CadaEntradaAbreASuaJanelaOuCorreASuaRotina)
{
    // In place before the sign-on, so that any box from there on is answered and recorded instead
    // of stopping the test.
    RespostasDialogo respostas;
    AvisosQt avisos;
    ASSERT_TRUE(WLogin::IniciaSessao());
    WOrvandel* principal = entra("00", "quelbiarventa");
    ASSERT_NE(principal, nullptr);
    ASSERT_EQ(CodUtilizador, "00");

    // A window that stays open behind, for the second choices to come
    // forward over.
    escolhe(principal, "U06");
    QMdiSubWindow* outra = principal->janela("U06");
    ASSERT_NE(outra, nullptr);
    EXPECT_TRUE(eDaClasse(outra->widget(), Janelas_.at("U06").classe));
    EXPECT_EQ(outra->widget()->windowTitle(), QString::fromUtf8(Janelas_.at("U06").legenda));

    // Keys in the order met, compared at the end with the two tables.
    QStringList vistas;
    // A failed ASSERT in here ends only the current entry's turn, and the walk goes on with the
    // next one.
    folhas(MenuPrincipal::arvore(), [&](const EntradaMenu& e) {
        // Sair would end the session in the middle of the walk, and U06 is the window kept open
        // behind; both are tried outside the loop.
        if (e.chave == MenuPrincipal::Sair || e.chave == u"U06")
            return;
        vistas << e.chave;
        const std::string c = e.chave.toStdString();
        // Marks where this entry's boxes begin, so that mid() leaves out those of earlier entries.
        const int caixasAntes = respostas.vistos();
        const QList<QWidget*> antes = QApplication::topLevelWidgets();
        // Must come before the table lookups: this key is also in Janelas_, whose case would
        // expect the window to open.
        if (e.chave == u"mnuacereqtrans") {
            // The supervisor's alone: the vendor user is refused.
            escolhe(principal, e.chave);
            EXPECT_EQ(respostas.textos().mid(caixasAntes), QStringList{"Só o supervisor pode aceder a esta opção!"});
            // The one window is U06, still open.
            EXPECT_EQ(principal->mdiArea->subWindowList().size(), 1);
        } else if (anosNoServidor() && (e.chave == u"U01" || e.chave == u"U05")) {
            // The administrator's on a server: the workstations' role is told
            // so before anything is asked, and nothing opens.
            escolhe(principal, e.chave);
            const QStringList caixas = respostas.textos().mid(caixasAntes);
            ASSERT_EQ(caixas.size(), 1) << c << ": " << caixas.join(" | ").toStdString();
            EXPECT_TRUE(caixas[0].contains("administrador do servidor")) << c << ": " << caixas[0].toStdString();
            EXPECT_EQ(principal->mdiArea->subWindowList().size(), 1) << c;
        } else if (auto j = Janelas_.find(e.chave); j != Janelas_.end()) {
            abreEFecha(principal, e.chave, j->second, outra);
            // Stays empty for an entry without a row in AvisosAoAbrir, so any box such a window
            // shows is a failure.
            QStringList esperadas;
            if (auto a = AvisosAoAbrir.find(e.chave); a != AvisosAoAbrir.end())
                for (int i = 0; i < a->second.vezes; ++i)
                    esperadas << a->second.texto;
            const QStringList caixas = respostas.textos().mid(caixasAntes);
            // Also keeps the loop below within esperadas, which it indexes by the position in
            // caixas.
            ASSERT_EQ(caixas.size(), esperadas.size()) << c << ": " << caixas.join(" | ").toStdString();
            for (qsizetype i = 0; i < caixas.size(); ++i)
                EXPECT_TRUE(caixas[i].startsWith(esperadas[i])) << c << ": " << caixas[i].toStdString();
        } else if (auto r = Rotinas.find(e.chave); r != Rotinas.end()) {
            QString titulo;
            QString texto;
            // Runs while the box is open: takes its title and text, then cancels it, so no routine
            // goes further than its first question. A box without that button gives back the
            // result it already has.
            respostas.responde([&](QDialog& d) {
                titulo = d.windowTitle();
                texto = textoCaixa(d);
                for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
                    if (b->text() == u"&Cancelar" && b->isVisible())
                        b->click();
                return d.result();
            });
            escolhe(principal, e.chave);
            EXPECT_EQ(titulo, QString::fromUtf8(r->second.titulo)) << c;
            // Only the start is compared, and a row with no text checks the title alone.
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8(r->second.texto), Qt::CaseSensitive) || !*r->second.texto)
                << c << ": " << texto.toStdString();
            // Exactly one box: an error or a second question after the first would raise the
            // count.
            EXPECT_EQ(respostas.vistos(), caixasAntes + 1) << c << ": " << respostas.textos().join(" | ").toStdString();
            EXPECT_EQ(principal->mdiArea->subWindowList().size(), 1) << c;
        } else {
            // Reached by a menu entry described in neither table.
            ADD_FAILURE() << "entrada sem caso: " << c;
        }
        // Nothing left open beside the main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && w->isWindow())
                ADD_FAILURE() << c << " deixou aberta " << w->metaObject()->className() << " \""
                              << w->windowTitle().toStdString() << "\"";
        EXPECT_TRUE(avisos.lista().isEmpty()) << c << ": " << avisos.lista().join(" | ").toStdString();
        // Emptied after each entry, so that one entry's warnings are not reported against the
        // next.
        avisos.limpa();
    });
    // The tables above describe the menu whole: each of their entries was
    // chosen ("Re&ferências do Produto" first, "Log &Off" last).
    QStringList descritas;
    for (const auto& [chave, j] : Janelas_)
        if (chave != u"U06")
            descritas << chave;
    for (const auto& [chave, r] : Rotinas)
        descritas << chave;
    // One list follows the menu and the other the order of the maps, so both are sorted. Being
    // lists and not sets, they also show an entry met twice.
    descritas.sort();
    vistas.sort();
    EXPECT_EQ(vistas, descritas);
    // The extension is the entity code put in configura by SetUp.
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta()).filePath("Export.001")));

    // The budget entry's "Histórico" opens the monthly history of a heading.
    escolhe(principal, "E02");
    auto* orca = qobject_cast<WORCA*>(principal->mdiArea->activeSubWindow()->widget());
    ASSERT_NE(orca, nullptr);
    // A button on a tab page that is not in front is not visible and would get no click.
    mostraAba(orca->Command10);
    ASSERT_TRUE(orca->Command10->isVisible());
    ASSERT_TRUE(orca->Command10->isEnabled());
    const int caixasAntes = respostas.vistos();
    QTest::mouseClick(orca->Command10, Qt::LeftButton);
    QMdiSubWindow* historico = principal->mdiArea->activeSubWindow();
    ASSERT_NE(historico, nullptr);
    EXPECT_TRUE(eDaClasse(historico->widget(), "WHistRubMes"));
    EXPECT_EQ(historico->widget()->windowTitle(), "Histórico Mensal de Rubricas");
    // The history opened without showing any box.
    EXPECT_EQ(respostas.vistos(), caixasAntes) << respostas.textos().join(" | ").toStdString();

    // "Log &Off" closes the session and the sign-on comes back; the
    // supervisor's entry opens for the supervisor.
    escolhe(principal, MenuPrincipal::Sair);
    // The old main window is deleted here, and its child windows with it; principal and outra must
    // not be used again until principal is assigned below.
    apagaAdiados();
    EXPECT_EQ(WOrvandel::instancia(), nullptr);
    ASSERT_NE(loginVisivel(), nullptr);
    // The supervisor inserted by SetUp, with the password stored there encoded.
    principal = entra("01", "chave");
    ASSERT_NE(principal, nullptr);
    ASSERT_EQ(CodUtilizador, "01");
    // A new window to stand behind, as the first one went with the first session.
    escolhe(principal, "U06");
    QMdiSubWindow* acerca = principal->janela("U06");
    ASSERT_NE(acerca, nullptr);
    const int caixasSupervisor = respostas.vistos();
    abreEFecha(principal, "mnuacereqtrans", Janelas_.at("mnuacereqtrans"), acerca);
    const QStringList caixas = respostas.textos().mid(caixasSupervisor);
    // One notice for each of the two choices in abreEFecha, the second shown although the window
    // was already open.
    ASSERT_EQ(caixas.size(), 2) << caixas.join(" | ").toStdString();
    for (const QString& t : caixas)
        EXPECT_TRUE(t.startsWith(AvisosAoAbrir.at("mnuacereqtrans").texto)) << t.toStdString();
    EXPECT_EQ(respostas.titulos().mid(caixasSupervisor), (QStringList{"Atenção", "Atenção"}));
    EXPECT_TRUE(avisos.lista().isEmpty()) << avisos.lista().join(" | ").toStdString();
}
