// "Processamento da Folha de Pagamentos": the window, its tabs and the moves
// between them. What each tab does stands in a file of its own: opening a
// sheet (WFOLHAAbertura), adding documents and linking commitments
// (WFOLHAAdicao), the special text and observations (WFOLHAObservacoes),
// processing and removal (WFOLHAProcessamento) and the sheet search
// (WFOLHAPesquisa).
#include "sheets/ui/WFOLHA.h"

#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/ModeloConsulta.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "shell/Janelas.h"
#include "sheets/ui/ListasFolha.h"
#include "sheets/ui/OrdenacaoLista.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ListasFolha;

// Picture 1 is the tick; any other number gives the clip.
QIcon WFOLHA::ImageList1(int imagem)
{
    return QIcon(imagem == 1 ? QStringLiteral(":/visto.svg") : QStringLiteral(":/clipe.svg"));
}

// Gives null when there is no connection, so a window that exists was given one.
WFOLHA* WFOLHA::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WFOLHA(std::move(ligacao)) : nullptr;
}

// The order matters: constroi makes the widgets that the later steps work on, Liga_Desliga(true)
// enables its whole group, and EliminarAtrib, which belongs to that group, is then switched off
// again. CarregaDocumentos comes last, when the list it fills exists.
WFOLHA::WFOLHA(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Processamento da Folha de Pagamentos"));
    PoeIcone(this);
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    Liga_Desliga(true);
    // Links are undone only within a sheet: the grid lists every sheet's
    // until one is opened.
    EliminarAtrib->setEnabled(false);
    // The window opens on tab 1, whose list is the waiting documents; the
    // sheets and the links are read when their tabs are first shown.
    CarregaDocumentos();
}

WFOLHA::~WFOLHA() = default;

// Builds the four tabs and the button row, then connects the signals. The position of each tab is
// its number in SSTab1_Click, so a tab added or moved here must be matched there.
void WFOLHA::constroi()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(constroiTab0(), QStringLiteral("Folhas Existentes &1"));
    // Must come before the next two tabs: constroiTab1 creates the three Tit labels, and
    // constroiTab2 and constroiTab3 place two of them in their own layouts.
    SSTab1->addTab(constroiTab1(), QStringLiteral("Introdução de Folha &2"));
    SSTab1->addTab(constroiTab2(), QStringLiteral("Conteúdo de Folha &3"));
    SSTab1->addTab(constroiTab3(), QStringLiteral("Ligações a Requisições &4"));
    // Done before currentChanged is connected, so SSTab1_Click does not run while the window is
    // still being built.
    SSTab1->setCurrentIndex(1);
    // Four tabs side by side, all in view, as wide as the window allows.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->tabBar()->setExpanding(true);

    ObsGerais = new QPushButton(QStringLiteral("Observações Gerais da Folha"), this);
    Texto = new QPushButton(QStringLiteral("&Texto"), this);
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Stays hidden and stands in no layout; it is there for the Escape shortcut to click.
    Cancelar->hide();
    // Shown when the contents tab is entered, hidden again on tabs 1 and 3.
    ObsGerais->hide();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ObsGerais);
    botoes->addStretch(1);
    botoes->addWidget(Texto);
    botoes->addStretch(1);
    botoes->addWidget(Fechar);
    for (QPushButton* b : {ObsGerais, Texto, Fechar})
        b->setMinimumWidth(Ecra::px(2400));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    l->addWidget(SSTab1, 1);
    l->addLayout(botoes);
    // The designed window measures 9390 by 5820 twips with its frame; wider
    // only where the screen font needs it for the four tabs.
    setFixedSize(QSize(Ecra::px(9270), Ecra::px(5400)).expandedTo(minimumSizeHint()));

    connect(SSTab1, &QTabWidget::currentChanged, this, &WFOLHA::SSTab1_Click);
    connect(Command1, &QPushButton::clicked, this, &WFOLHA::Command1_Click);
    connect(Cancelar, &QPushButton::clicked, this, &WFOLHA::Cancelar_Click);
    connect(Fechar, &QPushButton::clicked, this, &WFOLHA::Fechar_Click);
    connect(Carregar, &QPushButton::clicked, this, [this] {
        // A filter code refused as the click left its field stops the search.
        if (!AvisosCampo::mostraJa())
            Carregar_Click();
    });
    connect(DocAp, &QTreeView::doubleClicked, this, &WFOLHA::DocAp_DblClick);
    connect(DocLF, &QTreeView::doubleClicked, this, &WFOLHA::DocLF_DblClick);
    connect(LData, &Edatas::LostFocus, this, &WFOLHA::verificaData);
    // Escape works while the focus is on the window or on a widget inside it. It clicks the hidden
    // Cancelar, which a hidden button allows as long as it is enabled, and so reaches
    // Cancelar_Click.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, Cancelar, &QPushButton::click);
    ligaAdicaoECativos();
    connect(Texto, &QPushButton::clicked, this, &WFOLHA::Texto_Click);
    connect(Observacoes, &QPushButton::clicked, this, &WFOLHA::Observacoes_Click);
    connect(ObsGerais, &QPushButton::clicked, this, &WFOLHA::ObsGerais_Click);
    ligaProcessamento();
    ligaPesquisa();
    LNumero->installEventFilter(this);
    // textChanged fires for text set by code as well as for typing, so a setText that alters the
    // number also raises this flag.
    connect(LNumero, &QLineEdit::textChanged, this, [this] { numeroAlterado_ = true; });
    // The number is typed first; the date only for a new sheet.
    setTabOrder(LNumero, LData);
    setTabOrder(LData, Command1);
}

// The sheets tab: the search filters above, the list of sheets found below. The list starts empty;
// SSTab1_Click fills it when the tab is first shown.
QWidget* WFOLHA::constroiTab0()
{
    auto* p = new QWidget;
    Frame1 = new QGroupBox(QStringLiteral("Filtros Para Pesquisa de Folhas"), p);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The caption in red bold; what the frame holds keeps the window's font.
    Frame1->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(255, 0, 0); }"));
    QFont negrito = Frame1->font();
    negrito.setBold(true);
    Frame1->setFont(negrito);
    Carregar = new QPushButton(QStringLiteral("&Pesquisar Folhas "), Frame1);
    // A child widget takes over its parent's font, so the button would turn bold with the frame;
    // font() here is the window's own.
    Carregar->setFont(font());
    auto* filtros = new QGridLayout(Frame1);
    filtros->setColumnStretch(0, 1);
    filtros->addLayout(constroiFiltros(), 0, 0);
    filtros->addWidget(Carregar, 0, 1, Qt::AlignBottom);

    Folhas = lista(p);
    ModeloFolhas = new QStandardItemModel(this);
    // From here the view shows the sorted rows and not ModeloFolhas directly. A row number of the
    // view must go through OrdemFolhas before it is used on the model, or after a header click it
    // would name another sheet.
    OrdemFolhas = new OrdenacaoLista(Folhas, ModeloFolhas);
    colunas(ModeloFolhas, Folhas,
            {{"Número", Qt::AlignLeft, ColunasGrelha::codigo(FolhaPagamento::TamanhoNumero).comLargura(1500)},
             {"Data", Qt::AlignHCenter, ColunasGrelha::data().comLargura(1500)},
             {"Valor da Folha", Qt::AlignRight, ColunasGrelha::montante(3).comLargura(1440)},
             {"Situação", Qt::AlignLeft, {.twips = 1440, .amostra = QStringLiteral("Processada")}}});

    auto* l = new QVBoxLayout(p);
    l->addWidget(Frame1);
    l->addWidget(Folhas, 1);
    return p;
}

// The entry tab: date, number and state of the sheet above, the documents that can still be added
// below. It also creates labels that belong to other tabs.
QWidget* WFOLHA::constroiTab1()
{
    auto* p = new QWidget;
    LData = new Edatas(p);
    LData->setFixedWidth(Ecra::px(1500));
    LNumero = new QLineEdit(p);
    LNumero->setMaxLength(FolhaPagamento::TamanhoNumero);
    LNumero->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75));
    LNumero->setFixedWidth(Ecra::px(1500));
    SitFolha = new QLabel(p);
    SitFolha->setFrameShape(QFrame::Box);
    SitFolha->setAlignment(Qt::AlignCenter);
    SitFolha->setFont(Ecra::fonte(QStringLiteral("Arial"), 12, true));
    SitFolha->setMinimumWidth(Ecra::px(2200));
    Command1 = new QPushButton(QStringLiteral("&Novo Número"), p);
    EliProcessar = new QPushButton(QStringLiteral("&Eliminar Processamento"), p);
    // Hidden from the start, though its place in the grid is kept for when it is shown.
    EliProcessar->hide();
    // All three titles are made here with this page as parent; Tit[1] and Tit[0] move to their own
    // pages when those layouts take them in. Only Tit[2] has a fixed text and stays on this tab.
    for (int i = 0; i < 3; ++i)
        Tit[i] = new QLabel(p);
    Tit[2]->setText(QStringLiteral("Documentos Disponíveis para Lançamento na Folha de Pagamento"));
    DocAp = lista(p);
    ModeloDocAp = new QStandardItemModel(this);
    OrdemDocAp = new OrdenacaoLista(DocAp, ModeloDocAp);
    colunasDocumentos(ModeloDocAp, DocAp);
    Adicionar = new QPushButton(QStringLiteral(">> &Adicionar >>"), p);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Data da Folha....:"), p), 0, 0);
    campos->addWidget(LData, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Número da Folha..:"), p), 1, 0);
    campos->addWidget(LNumero, 1, 1);
    campos->addWidget(Command1, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Situação da Folha:"), p), 2, 0);
    campos->addWidget(SitFolha, 2, 1, 1, 2);
    campos->addWidget(EliProcessar, 2, 3);
    campos->setColumnStretch(4, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(Tit[2], 1);
    baixo->addWidget(Adicionar);
    auto* l = new QVBoxLayout(p);
    l->addLayout(campos);
    l->addLayout(baixo);
    l->addWidget(DocAp, 1);
    return p;
}

// The contents tab: the documents already in the sheet, with the actions on them and their total.
// It has the same columns as the list on the entry tab, set by the same colunasDocumentos call.
QWidget* WFOLHA::constroiTab2()
{
    auto* p = new QWidget;
    DocLF = lista(p);
    ModeloDocLF = new QStandardItemModel(this);
    OrdemDocLF = new OrdenacaoLista(DocLF, ModeloDocLF);
    colunasDocumentos(ModeloDocLF, DocLF);
    Retirar = new QPushButton(QStringLiteral("<< &Retirar <<"), p);
    TotRub = new QPushButton(QStringLiteral("Ver Totais por Rú&bricas"), p);
    Observacoes = new QPushButton(QStringLiteral("&Obs. Por Fornecedor"), p);
    Cativos = new QPushButton(QStringLiteral("&Ver Cativos para Atribuir"), p);
    Processar = new QPushButton(QStringLiteral("&Processar Folha"), p);
    TotalFolha = new Valor(p);
    TotalFolha->setObjectName(QStringLiteral("TotalFolha"));
    // The total is there to be read; locking keeps the user from typing over it.
    TotalFolha->setLocked(true);
    TotalFolha->setFixedWidth(Ecra::px(1800));

    auto* botoes = new QGridLayout;
    botoes->addWidget(Retirar, 0, 0);
    botoes->addWidget(TotRub, 0, 1);
    botoes->addWidget(Observacoes, 0, 2);
    botoes->addWidget(Cativos, 1, 0);
    botoes->addWidget(Processar, 1, 1);
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total Lançado na Folha:"), p));
    total->addWidget(TotalFolha);
    botoes->addLayout(total, 1, 2);
    auto* l = new QVBoxLayout(p);
    // Created in constroiTab1; adding it to this layout makes this page its parent.
    l->addWidget(Tit[1]);
    l->addWidget(DocLF, 1);
    l->addLayout(botoes);
    return p;
}

// The links tab: a read-only table with one whole row selectable at a time, since the undo button
// acts on a single link.
QWidget* WFOLHA::constroiTab3()
{
    auto* p = new QWidget;
    LNomeFor = new QLabel(p);
    DBGrid2 = new QTableView(p);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(18);
    // The amounts with up to three decimals, as far as they are not zeros;
    // the row of each link comes last, hidden: the undo names it.
    DLigacao = new ModeloConsulta(this);
    using T = ModeloConsulta::Coluna::Tipo;
    DLigacao->defineColunas({{.titulo = QStringLiteral("Fornecedor"), .tamanho = 8},
                             {.titulo = QStringLiteral("Núm. Req."), .tamanho = 12},
                             {QStringLiteral("Valor Req."), T::Mascara},
                             {.titulo = QStringLiteral("Tipo Fact."), .tamanho = 2},
                             {.titulo = QStringLiteral("Núm. Fact."), .tamanho = 12},
                             {QStringLiteral("Valor Atrib."), T::Mascara}});
    DBGrid2->setModel(DLigacao);
    ColunasGrelha::aplica(DBGrid2);
    EliminarAtrib = new QPushButton(QStringLiteral("&Eliminar a Ligação Selecionada"), p);

    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Nome do Fornecedor:"), p));
    nome->addWidget(LNomeFor, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(EliminarAtrib);
    auto* l = new QVBoxLayout(p);
    l->addWidget(Tit[0]);
    l->addLayout(nome);
    l->addWidget(DBGrid2, 1);
    l->addLayout(baixo);
    return p;
}

// The focus goes to the number only while tab 1 is in front; on the other tabs LNumero is out of
// sight.
void WFOLHA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    if (SSTab1->currentIndex() == 1)
        LNumero->setFocus();
}

// Switches what would change a sheet, together with its date and Texto. LNumero, Command1 and
// Fechar are left out, so another number can still be typed and the window closed while the group
// is off. The state of Adicionar doubles as the sign of this switch: SSTab1_Click and
// DocAp_DblClick test it.
void WFOLHA::Liga_Desliga(bool Flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Adicionar, Retirar, Cativos, Processar, EliminarAtrib, LData,
                                                      Texto})
        w->setEnabled(Flag);
}

// Runs on a change of tab, made by the user or by setCurrentIndex, but not when the tab asked for
// is already in front.
void WFOLHA::SSTab1_Click(int tab)
{
    switch (tab) {
    case 0:
        // The search runs by itself just until the sheets have been read; coming back later keeps
        // the list as it was, and the search button reads it again.
        if (!folhasLidas_)
            Carregar_Click();
        break;
    case 1:
        LNumero->setFocus();
        ObsGerais->hide();
        break;
    case 2:
        ObsGerais->show();
        break;
    case 3:
        // The links are read when the flag says they are not current, for the sheet that
        // folhaLigacoes_ names.
        if (!ligacoesLidas_)
            carregaLigacoes(folhaLigacoes_);
        DBGrid2->setFocus();
        // Three outcomes: no links switches the button off; links with a sheet open and Adicionar
        // enabled switch it on; otherwise it stays as it was. With five links listed and no sheet
        // opened yet, it keeps the disabled state set by the constructor.
        if (DLigacao->rowCount() == 0)
            EliminarAtrib->setEnabled(false);
        else if (folhaAberta_ && Adicionar->isEnabled())
            EliminarAtrib->setEnabled(true);
        ObsGerais->hide();
        break;
    default:
        break;
    }
}

// Goes back to the entry tab from wherever the user is; nothing entered is cleared here.
void WFOLHA::Cancelar_Click()
{
    SSTab1->setCurrentIndex(1);
    // Four tabs side by side, all in view, as wide as the window allows.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->tabBar()->setExpanding(true);
    // Needed when tab 1 is already in front: the index does not change then, so SSTab1_Click does
    // not run and would not set the focus.
    LNumero->setFocus();
}

void WFOLHA::Fechar_Click() { Janelas::fecha(this); }

// Goes through the button, so a double click does just what Adicionar does and follows the same
// enabled state; the row under the mouse is not passed on.
void WFOLHA::DocAp_DblClick()
{
    if (Adicionar->isEnabled())
        Adicionar->click();
}

// While the sheet can be changed a double click takes the document out; once Retirar is disabled
// the same gesture opens the observations instead.
void WFOLHA::DocLF_DblClick()
{
    if (Retirar->isEnabled())
        Retirar->click();
    else
        Observacoes->click();
}
