/*
 * Enters budget movements through three tabs on one connection: a list of headings, a form that
 * splits a heading's amount among cost centres, and the movements of the current heading. The
 * current row of DBGrid1 drives the rest, as rubricaMudou copies it to the labels and reloads the
 * movements. On the form, movimentaCentros checks the entry and fixes it in entrada_,
 * adicionaLinha and removeLinha alter reparticao_, and validaLancamentos writes both.
 * emReparticao_ tells which half of the form is open. rubricas_ and movimentos_ match their grids
 * row by row, so list and model must be refilled together.
 */
#include "budget/ui/WORCA.h"

#include "budget/DotacoesRubrica.h"
#include "budget/RubricasMovimento.h"
#include "budget/ui/WTransfere.h"
#include "controls/Alert.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/MostraErro.h"
#include "controls/PoeIcone.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "core/Brancos.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "shell/Janelas.h"
#include "tables/ConsultaCentroCusto.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using ControlosJanela::botao;
using ControlosJanela::botaoPesquisa;
using ControlosJanela::controlo;
using ControlosJanela::rotulo;
using ControlosJanela::texto;

using LancamentoOrcamento::Campo;

// These are the tab indexes, so they must follow the order of the addTab calls in constroi;
// mudaSeparador and the buttons that change tab rely on them.
enum Separador { SepRubricas = 0, SepIntroducao = 1, SepHistorico = 2 };

// What a lookup found: a sunken box.
QLabel* caixa(QWidget* pai, const char* nome, int largura)
{
    QLabel* l = ControlosJanela::caixa(pai, nome);
    // A width of 0 leaves the box free to stretch with its layout.
    if (largura > 0)
        l->setFixedWidth(largura);
    return l;
}

QTableView* grelha(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = controlo<QTableView>(pai, nome);
    // The view has a selection model for these rows only once the model is set, and the callers
    // connect to selectionModel() right after this function returns. Calling setModel again later
    // would replace it and lose those connections.
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(Ecra::px(255));
    g->verticalHeader()->hide();
    return g;
}

// A stored date as "dd-mmm-yyyy" with the helper's month abbreviations.
QString dataMovimento(const QString& amd)
{
    const QDate d = EDivDatas::daBD(amd);
    // A stored value that is not a valid date is shown as it stands instead of an empty cell.
    if (!d.isValid())
        return amd;
    // Day and year are padded with zeros: day 5 becomes "05", so the texts keep the same layout.
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(Diversos.Meses(d.month(), false))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* i = new QStandardItem(texto);
    i->setTextAlignment(alinhamento);
    return i;
}

} // namespace

WORCA* WORCA::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WORCA(std::move(ligacao)) : nullptr;
}

// The flags ask for no close button, so the user leaves through the two "Saída" buttons, which
// call Janelas::fecha.
WORCA::WORCA(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Introdução de Valores Orçamentais"));
    PoeIcone(this);
    // Everything after this line that touches a control depends on it: l_tipo, saldo and the
    // fields switched by estadoReparticao do not exist before.
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    l_tipo->setLISTA(LancamentoOrcamento::ListaTipos);
    // Sets the first state of the form: the entry fields open and the split controls closed, with
    // emReparticao_ in agreement.
    estadoReparticao(false);
    mostraSaldo({});
    EDivTeclado::InstalaTeclado(this);
    // Load goes on past a list it cannot read: the window opens empty.
    if (const auto lista = calculaGuardado([this] { return RubricasMovimento::todas(ligacao_->db()); }))
        mostraRubricas(*lista, false);
}

WORCA::~WORCA() = default;

void WORCA::constroi()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(constroiRubricas(), QStringLiteral("&Rubricas"));
    SSTab1->addTab(constroiIntroducao(), QStringLiteral("&Introdução"));
    SSTab1->addTab(constroiHistorico(), QStringLiteral("&Histórico"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab1);
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab and mudaSeparador would run before the controls of the other tabs exist.
    connect(SSTab1, &QTabWidget::currentChanged, this, &WORCA::mudaSeparador);
    // In each direction the window takes the larger of what its contents need and the fixed
    // measure, so large fonts do not cut the controls.
    setFixedSize(minimumSizeHint().expandedTo(QSize(Ecra::px(9600), Ecra::px(6900))));
}

QWidget* WORCA::constroiRubricas()
{
    auto* p = new QWidget;
    Data1 = new QStandardItemModel(0, 3, this);
    Data1->setHorizontalHeaderLabels({QStringLiteral("Rúbrica"), QStringLiteral("Título"), QStringLiteral("Tipo")});
    DBGrid1 = grelha(p, "DBGrid1", Data1);
    // The title takes the room the code and the type leave.
    for (const auto& [c, medida] : {std::pair{0, ColunasGrelha::codigo(20)}, std::pair{1, ColunasGrelha::texto()},
                                    std::pair{2, ColunasGrelha::codigo(1)}})
        ColunasGrelha::descreve(Data1, c, medida);
    ColunasGrelha::aplica(DBGrid1);
    // Enter on the grid is handled in eventFilter, as is Enter on PL_FILTRAR below.
    DBGrid1->installEventFilter(this);
    // rubricaMudou also writes to labels of the other two tabs. That works because the grid is
    // still empty here and gets its first rows only after constroi has finished.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WORCA::rubricaMudou);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { SSTab1->setCurrentIndex(SepIntroducao); });

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), p);
    PL_TITULO = texto(filtros, "PL_TITULO", 30, Ecra::px(3800));
    PL_CONTA = texto(filtros, "PL_CONTA", 20, Ecra::px(2600));
    PL_FILTRAR = botao(filtros, "PL_FILTRAR", QStringLiteral("&1 - Filtrar"));
    PL_TODOS = botao(filtros, "PL_TODOS", QStringLiteral("&2 - Todos"));
    PL_FILTRAR->installEventFilter(this);
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(rotulo(QStringLiteral("Título.......:"), filtros), 0, 0);
    gf->addWidget(PL_TITULO, 0, 1);
    gf->addWidget(PL_FILTRAR, 0, 2);
    gf->addWidget(rotulo(QStringLiteral("Rúbrica......:"), filtros), 1, 0);
    gf->addWidget(PL_CONTA, 1, 1);
    gf->addWidget(PL_TODOS, 1, 2);
    gf->setColumnStretch(3, 1);
    // The filter takes any text: the field only offers the heading prefix.
    CampoCodigo::Opcoes prefixo;
    prefixo.prefixo = CampoCodigo::Prefixo::SeVazio;
    // No lookup button, description box or database goes to this field, so a partial code typed
    // here is not checked against the plan.
    new CampoCodigo(PL_CONTA, nullptr, nullptr, nullptr, {}, prefixo, this);

    L_INTRODUCAO = botao(p, "L_INTRODUCAO", QStringLiteral("Introdução"));
    L_HISTORICO = botao(p, "L_HISTORICO", QStringLiteral("Histórico"));
    L_SAIDA = botao(p, "L_SAIDA", QStringLiteral("&Saída"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(L_INTRODUCAO);
    botoes->addWidget(L_HISTORICO);
    botoes->addStretch();
    botoes->addWidget(L_SAIDA);

    auto* l = new QVBoxLayout(p);
    l->addWidget(DBGrid1, 1);
    l->addWidget(filtros);
    l->addLayout(botoes);

    connect(PL_FILTRAR, &QPushButton::clicked, this, &WORCA::filtra);
    connect(PL_TODOS, &QPushButton::clicked, this, &WORCA::todos);
    connect(L_INTRODUCAO, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(SepIntroducao); });
    connect(L_HISTORICO, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(SepHistorico); });
    connect(L_SAIDA, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    return p;
}

QWidget* WORCA::constroiIntroducao()
{
    auto* p = new QWidget;
    const QFont fixa = Ecra::fonte(QStringLiteral("Courier New"), 9);
    // Created in the order in which Enter moves through them.
    L_DATA = controlo<Edatas>(p, "L_DATA");
    L_DATA->setFixedWidth(Ecra::px(1500));
    L_DATA->setProperty("Tag", QStringLiteral("1"));
    l_conta = texto(p, "l_conta", 20, Ecra::px(2600));
    TRES = botaoPesquisa(p, "TRES", QStringLiteral("&3"));
    l_tipo = controlo<SelOpta>(p, "l_tipo");
    l_tipo->setFixedWidth(Ecra::px(2600));
    l_tipo->setProperty("Tag", QStringLiteral("1"));
    l_valorconta = controlo<Valor>(p, "l_valorconta");
    l_valorconta->setFixedWidth(Ecra::px(2000));
    l_valorconta->setProperty("Tag", QStringLiteral("1"));
    Command3 = botao(p, "Command3", QStringLiteral("&M o v i m e n t a r    C e n t r o s   d e    C u s t o"));
    // Lets Enter press the button while it has the focus; this window is not a dialog, so
    // autoDefault would otherwise start off.
    Command3->setAutoDefault(true);
    l_ccusto = texto(p, "l_ccusto", 5, Ecra::px(1000));
    QUATRO = botaoPesquisa(p, "QUATRO", QStringLiteral("&4"));
    l_valorcusto = controlo<Valor>(p, "l_valorcusto");
    l_valorcusto->setFixedWidth(Ecra::px(2000));
    l_valorcusto->setProperty("Tag", QStringLiteral("1"));
    Command8 = botao(p, "Command8", QStringLiteral("&Adiciona"));
    Command8->setAutoDefault(true);
    Command9 = botao(p, "Command9", QStringLiteral("&Remove"));
    List1 = controlo<QListWidget>(p, "List1");
    List1->setFont(fixa);
    L_VALIDAR = botao(p, "L_VALIDAR", QStringLiteral("&Validar Lançamentos"));
    L_VALIDAR->setAutoDefault(true);
    Transf = botao(p, "Transf", QStringLiteral("&Transferência"));
    Command5 = botao(p, "Command5", QStringLiteral("Rúbricas"));
    Command6 = botao(p, "Command6", QStringLiteral("Histórico"));
    Command7 = botao(p, "Command7", QStringLiteral("&Saída"));
    for (QLineEdit* t : {l_conta, l_ccusto})
        t->setFont(fixa);

    auto* fConta = new QGroupBox(QStringLiteral("Título da Rúbrica"), p);
    TITACONTA = caixa(fConta, "TITACONTA", 0);
    (new QHBoxLayout(fConta))->addWidget(TITACONTA);
    auto* fCusto = new QGroupBox(QStringLiteral("Descrição Centro Custo"), p);
    TITACUSTO = caixa(fCusto, "TITACUSTO", 0);
    (new QHBoxLayout(fCusto))->addWidget(TITACUSTO);
    saldo = caixa(p, "saldo", Ecra::px(2000));
    saldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* g = new QGridLayout(p);
    g->setColumnStretch(3, 1);
    int r = 0;
    // Adds one row and moves r on; a null widget leaves its cell empty. The calls that place
    // widgets directly must advance r themselves. The four first fields take rows 0 to 3, Command3
    // row 4, the cost centre row 5, its value row 6, the list row 7, the balance row 8 and the
    // buttons row 9.
    auto linha = [&](const QString& legenda, QWidget* campo, QWidget* pesquisa, QWidget* resto) {
        g->addWidget(rotulo(legenda, p), r, 0);
        g->addWidget(campo, r, 1);
        if (pesquisa)
            g->addWidget(pesquisa, r, 2);
        if (resto)
            g->addWidget(resto, r, 3);
        ++r;
    };
    linha(QStringLiteral("Data...:"), L_DATA, nullptr, nullptr);
    linha(QStringLiteral("Rúbrica:"), l_conta, TRES, fConta);
    linha(QStringLiteral("Tipo :"), l_tipo, nullptr, nullptr);
    linha(QStringLiteral("Valor:"), l_valorconta, nullptr, nullptr);
    g->addWidget(Command3, r++, 0, 1, 4);
    linha(QStringLiteral("Centro de Custo......:"), l_ccusto, QUATRO, fCusto);
    auto* adiciona = new QHBoxLayout;
    adiciona->addWidget(l_valorcusto);
    adiciona->addWidget(Command8);
    adiciona->addWidget(Command9);
    adiciona->addStretch();
    // r is not advanced here because the value and its buttons go on the same row; the next line
    // does it.
    g->addWidget(rotulo(QStringLiteral("Valor:"), p), r, 0);
    g->addLayout(adiciona, r++, 1, 1, 3);
    g->addWidget(List1, r++, 0, 1, 4);
    auto* fim = new QHBoxLayout;
    fim->addWidget(rotulo(QStringLiteral("Saldo:"), p));
    fim->addWidget(saldo);
    fim->addStretch();
    fim->addWidget(L_VALIDAR);
    fim->addWidget(Transf);
    g->addLayout(fim, r++, 0, 1, 4);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Command5);
    botoes->addWidget(Command6);
    botoes->addStretch();
    botoes->addWidget(Command7);
    g->addLayout(botoes, r++, 0, 1, 4);

    // A heading of any kind passes here; "&M o v i m e n t a r ..." refuses
    // one that is not of movement.
    CampoFicheiro::Opcoes conta;
    conta.uso = UsoCodigo::Filtro;
    conta.prefixo = CampoCodigo::Prefixo::SeVazio;
    conta.inexistente = QStringLiteral("Conta não encontrada ! ");
    // The same conversion that movimentaCentros applies before it searches and stores the code, so
    // the field and the button agree on which heading a typed text means.
    conta.codigo = LancamentoOrcamento::codigoRubrica;
    // Matches the 35 characters to which movimentaCentros cuts the title it shows in the same box.
    conta.larguraDescricao = 35;
    new CampoFicheiro(TipoCodigo::Rubrica, l_conta, TRES, TITACONTA, nullptr, ligacao_->db(), conta, this);
    CampoFicheiro::Opcoes centro;
    centro.inexistente = QStringLiteral("Codigo não encontrado na tabela ! ");
    centro.limpaInexistente = false;
    centro.larguraDescricao = 26;
    new CampoFicheiro(TipoCodigo::CentroCusto, l_ccusto, QUATRO, TITACUSTO, nullptr, ligacao_->db(), centro, this);
    connect(Command3, &QPushButton::clicked, this, &WORCA::movimentaCentros);
    connect(Command8, &QPushButton::clicked, this, &WORCA::adicionaLinha);
    connect(Command9, &QPushButton::clicked, this, &WORCA::removeLinha);
    connect(L_VALIDAR, &QPushButton::clicked, this, &WORCA::validaLancamentos);
    connect(Transf, &QPushButton::clicked, this, &WORCA::transferencia);
    connect(Command5, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(SepRubricas); });
    connect(Command6, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(SepHistorico); });
    connect(Command7, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    return p;
}

QWidget* WORCA::constroiHistorico()
{
    auto* p = new QWidget;
    // More than a display: movimentoMudou and historicoMensal read the heading code back from this
    // label, so its text must stay the bare code.
    CODCONTA = caixa(p, "CODCONTA", Ecra::px(2600));
    NOMCONTA = caixa(p, "NOMCONTA", 0);
    Data2 = new QStandardItemModel(0, 5, this);
    Data2->setHorizontalHeaderLabels({QStringLiteral("Rúbrica"), QStringLiteral("C.Custo"),
                                      QStringLiteral("Data Movimento"), QStringLiteral("Valor Lançado"),
                                      QStringLiteral("Tip")});
    DBGrid2 = grelha(p, "DBGrid2", Data2);
    {
        namespace C = ColunasGrelha;
        // One entry for each column of Data2, in the order of the header labels above; a new
        // column needs its entry here and its cell in actualizaMovimentos.
        const C::Coluna medidas[] = {C::codigo(20), C::codigo(5), C::dataMes(), C::montante(), C::codigo(1)};
        for (int c = 0; c < int(std::size(medidas)); ++c)
            C::descreve(Data2, c, medidas[c]);
        C::aplica(DBGrid2);
    }
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WORCA::movimentoMudou);
    nomtipo = caixa(p, "nomtipo", Ecra::px(2600));
    nomcusto = caixa(p, "nomcusto", 0);
    TOTINI = controlo<Valor>(p, "TOTINI");
    TOTREV = controlo<Valor>(p, "TOTREV");
    ctotini = controlo<Valor>(p, "ctotini");
    ctotrev = controlo<Valor>(p, "ctotrev");
    for (Valor* v : {TOTINI, TOTREV, ctotini, ctotrev}) {
        // These four boxes only show totals that movimentoMudou sets, so they take neither typing
        // nor focus.
        v->setLocked(true);
        v->setFocusPolicy(Qt::NoFocus);
        v->setFixedWidth(Ecra::px(2000));
    }
    Command1 = botao(p, "Command1", QStringLiteral("&Eliminar"));
    Command10 = botao(p, "Command10", QStringLiteral("Histórico"));
    Command2 = botao(p, "Command2", QStringLiteral("Rubricas"));
    Command4 = botao(p, "Command4", QStringLiteral("Introdução"));

    auto* cabeca = new QGridLayout;
    cabeca->addWidget(rotulo(QStringLiteral("Rúbrica:"), p), 0, 0);
    cabeca->addWidget(CODCONTA, 0, 1);
    cabeca->addWidget(rotulo(QStringLiteral("Título :"), p), 1, 0);
    cabeca->addWidget(NOMCONTA, 1, 1, 1, 3);
    cabeca->setColumnStretch(3, 1);
    auto* figuras = new QGridLayout;
    figuras->addWidget(rotulo(QStringLiteral("Tipo :"), p), 0, 0);
    figuras->addWidget(nomtipo, 0, 1);
    figuras->addWidget(rotulo(QStringLiteral("C.Custo:"), p), 0, 2);
    figuras->addWidget(nomcusto, 0, 3);
    figuras->addWidget(rotulo(QStringLiteral("Dotação Inicial Rúbrica"), p), 1, 0);
    figuras->addWidget(TOTINI, 1, 1);
    figuras->addWidget(rotulo(QStringLiteral("C.Custo - Inicial :"), p), 1, 2);
    figuras->addWidget(ctotini, 1, 3, Qt::AlignLeft);
    figuras->addWidget(rotulo(QStringLiteral("Revisão Rúbrica"), p), 2, 0);
    figuras->addWidget(TOTREV, 2, 1);
    figuras->addWidget(rotulo(QStringLiteral("C.Custo -  Revisão :"), p), 2, 2);
    figuras->addWidget(ctotrev, 2, 3, Qt::AlignLeft);
    figuras->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Command1);
    botoes->addWidget(Command10);
    botoes->addStretch();
    botoes->addWidget(Command2);
    botoes->addWidget(Command4);

    auto* l = new QVBoxLayout(p);
    l->addLayout(cabeca);
    l->addWidget(DBGrid2, 1);
    l->addLayout(figuras);
    l->addLayout(botoes);

    connect(Command1, &QPushButton::clicked, this, &WORCA::eliminaMovimento);
    connect(Command10, &QPushButton::clicked, this, &WORCA::historicoMensal);
    connect(Command2, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(SepRubricas); });
    connect(Command4, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(SepIntroducao); });
    return p;
}

void WORCA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    // The grid gets the focus only if no control has it yet; when the window is shown again the
    // user stays where they were.
    if (SSTab1->currentIndex() == SepRubricas && !focusWidget())
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool WORCA::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && objecto == DBGrid1) {
            // Changing the tab runs mudaSeparador, which copies the current heading to the form
            // and sets the focus there.
            SSTab1->setCurrentIndex(SepIntroducao);
            return true;
        }
        if (enter && objecto == PL_FILTRAR) {
            DBGrid1->setFocus(Qt::OtherFocusReason);
            // Returning true consumes the key, so Enter here moves to the grid and the button
            // itself does not receive it.
            return true;
        }
    }
    return QWidget::eventFilter(objecto, evento);
}

// "&Rubricas" ---------------------------------------------------------------

void WORCA::filtra()
{
    const auto lista = calculaGuardado(
        [this] { return RubricasMovimento::filtra(ligacao_->db(), PL_TITULO->text(), PL_CONTA->text()); });
    // After a failed read the list, the grid and the current heading stay as they were; the focus
    // goes to the grid in either case.
    if (lista)
        mostraRubricas(*lista, true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void WORCA::todos()
{
    // The filter fields are emptied so that they agree with the complete list about to be shown.
    PL_TITULO->clear();
    PL_CONTA->clear();
    const auto lista = calculaGuardado([this] { return RubricasMovimento::todas(ligacao_->db()); });
    if (lista)
        mostraRubricas(*lista, true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Replaces the list, its grid and, through rubricaMudou, all that depends on the current heading.
// avisaVazia is false only for the load in the constructor, where an empty list raises no message.
void WORCA::mostraRubricas(const QList<ConsultaRubrica::Rubrica>& lista, bool avisaVazia)
{
    rubricas_ = lista;
    {
        // While the rows are replaced, rubricas_ is already new and the grid is not. Blocking the
        // signals keeps rubricaMudou from running on that mixture and from reading the movements
        // several times; it is called once below, when both agree.
        const QSignalBlocker bloqueio(DBGrid1->selectionModel());
        Data1->removeRows(0, Data1->rowCount());
        for (const ConsultaRubrica::Rubrica& r : rubricas_)
            Data1->appendRow({celula(r.codigo), celula(r.titulo), celula(r.tipoConta)});
        if (!rubricas_.isEmpty())
            DBGrid1->setCurrentIndex(Data1->index(0, 0));
    }
    // Called for an empty list too, so that the labels and movements of the previous heading are
    // cleared.
    rubricaMudou();
    if (rubricas_.isEmpty() && avisaVazia)
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Registo inexistente !"));
}

// The pointer leads into rubricas_ and is good only until mostraRubricas replaces the list. With
// no current row the index is -1 and the result is null.
const ConsultaRubrica::Rubrica* WORCA::rubricaActual() const
{
    const int linha = DBGrid1->currentIndex().row();
    return linha >= 0 && linha < rubricas_.size() ? &rubricas_.at(linha) : nullptr;
}

void WORCA::rubricaMudou()
{
    const ConsultaRubrica::Rubrica* r = rubricaActual();
    if (!r) {
        // Nothing listed: no heading to show, and none on the movements tab.
        CODCONTA->clear();
        NOMCONTA->clear();
    } else {
        CODCONTA->setText(r->codigo);
        NOMCONTA->setText(r->titulo);
        // The heading being split keeps its title.
        if (!emReparticao_)
            TITACONTA->setText(r->titulo);
    }
    // Runs without a heading as well, which empties the movements tab.
    actualizaMovimentos();
}

void WORCA::mudaSeparador(int indice)
{
    switch (indice) {
    case SepRubricas:
        DBGrid1->setFocus(Qt::OtherFocusReason);
        break;
    case SepIntroducao:
        // During a split the fields above are closed and must go on showing what entrada_ holds,
        // so coming back to the tab moves only the focus.
        if (emReparticao_) {
            l_ccusto->setFocus(Qt::OtherFocusReason);
            break;
        }
        // With no heading listed, the code already in the field stays.
        if (const ConsultaRubrica::Rubrica* r = rubricaActual())
            l_conta->setText(r->codigo);
        // Set on each entry to the tab outside a split, so a date typed earlier is replaced by
        // today's.
        L_DATA->setConteudoAMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        L_DATA->setFocus(Qt::OtherFocusReason);
        break;
    case SepHistorico:
        // Read again on each visit, because validaLancamentos writes movements without refreshing
        // this list.
        actualizaMovimentos();
        DBGrid2->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

// "&Introdução" -------------------------------------------------------------

void WORCA::recusa(const LancamentoOrcamento::Recusa& r)
{
    // The message comes before the focus change, so the user is in the refused field once it is
    // dismissed.
    Dialogo::mensagem(Dialogo::Icone::Nenhum, r.mensagem);
    QWidget* campo = nullptr;
    switch (r.campo) {
    case Campo::Data:
        campo = L_DATA;
        break;
    case Campo::Rubrica:
        campo = l_conta;
        break;
    case Campo::Valor:
        campo = l_valorconta;
        break;
    case Campo::CentroCusto:
        campo = l_ccusto;
        break;
    case Campo::ValorCentro:
        campo = l_valorcusto;
        break;
    }
    // A disabled control cannot take the focus. A refusal about the date while a split is open,
    // for instance, shows its message and leaves the focus where it is, since L_DATA is closed
    // then.
    if (campo && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
}

void WORCA::mostraSaldo(Montante valor) { saldo->setText(Diversos.FDNum(valor, 2)); }

// Opens one half of the form and closes the other, so the entry cannot change while its amount is
// being split. A new input belongs in one of the two lists. Disabling the control that has the
// focus moves it elsewhere, so callers set the focus after this call.
void WORCA::estadoReparticao(bool reparticao)
{
    emReparticao_ = reparticao;
    for (QWidget* w : std::initializer_list<QWidget*>{l_ccusto, l_valorcusto, List1, Command8, Command9, L_VALIDAR,
                                                      QUATRO})
        w->setEnabled(reparticao);
    for (QWidget* w :
         std::initializer_list<QWidget*>{L_DATA, l_conta, l_tipo, l_valorconta, Command3, TRES})
        w->setEnabled(!reparticao);
}

void WORCA::movimentaCentros()
{
    // A code refused as its field was left stops the click there.
    if (AvisosCampo::mostraJa())
        return;
    // Takes a copy of the fields; the checks and the split work on it, and it becomes entrada_
    // only once accepted.
    LancamentoOrcamento::Entrada e{L_DATA->ConteudoAMD(), l_conta->text(), l_tipo->Chave(),
                                   l_valorconta->valor()};
    const ValoresSessao sessao = ValoresSessao::actuais();
    // The result has two levels: the outer one is empty when a read failed and was reported, and
    // the inner one holds a refusal or, when the entry is good, nothing. Both must be tested, in
    // that order. adicionaLinha and validaLancamentos follow the same pattern.
    const auto verificada = calculaGuardado([&] {
        const QString codigo = LancamentoOrcamento::codigoRubrica(e.conta);
        if (!codigo.isEmpty()) {
            // The title is refreshed before the check, so it names the heading even when the entry
            // is then refused.
            if (const auto r = ConsultaRubrica::procura(ligacao_->db(), codigo))
                TITACONTA->setText(r->titulo.left(35));
        }
        return LancamentoOrcamento::verificaEntrada(ligacao_->db(), e, sessao);
    });
    if (!verificada)
        return;
    if (*verificada) {
        recusa(**verificada);
        return;
    }
    // Converted only after the entry is accepted, so a refusal leaves the typed text in the field.
    // It has to precede the copy to entrada_, which is what gets written.
    e.conta = LancamentoOrcamento::codigoRubrica(e.conta);
    l_conta->setText(e.conta);
    entrada_ = e;
    // Starts a new split of the whole amount. List1 is emptied with it because its rows stand for
    // the lines of reparticao_.
    reparticao_ = ReparticaoOrcamento(e.valor);
    List1->clear();
    estadoReparticao(true);
    mostraSaldo({});
    // The whole amount is offered first, so a single cost centre can take it without retyping.
    l_valorcusto->setValor(e.valor);
    // Possible only now that estadoReparticao has enabled the field.
    l_ccusto->setFocus(Qt::OtherFocusReason);
}

void WORCA::adicionaLinha()
{
    if (AvisosCampo::mostraJa())
        return;
    // The split does its own checks against the database; nothing is listed until it has accepted
    // the line.
    const auto r = calculaGuardado(
        [this] { return reparticao_.adiciona(ligacao_->db(), l_ccusto->text(), l_valorcusto->valor()); });
    if (!r)
        return;
    if (*r) {
        recusa(**r);
        return;
    }
    // The line just accepted is the last one, and appending it keeps row n of List1 equal to line
    // n of the split, which removeLinha depends on.
    List1->addItem(textoLinha(reparticao_.linhas().last()));
    mostraSaldo(reparticao_.saldo());
    // Offers the new balance as the next amount, so the last cost centre can take it as it stands.
    l_valorcusto->setValor(reparticao_.saldo());
    // A complete split leads to the validation button, and an incomplete one to the next cost
    // centre.
    if (reparticao_.completa())
        L_VALIDAR->setFocus(Qt::OtherFocusReason);
    else
        l_ccusto->setFocus(Qt::OtherFocusReason);
}

void WORCA::removeLinha()
{
    const int linha = List1->currentRow();
    // A list can have a current row with nothing selected, so both are tested; otherwise a line
    // the user did not mark could be removed.
    if (linha < 0 || List1->selectedItems().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não selecionou qualquer item para remover ! "));
        Command9->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The same index goes from the split and from the list. It was read beforehand because taking
    // an item out can change the current row.
    reparticao_.remove(linha);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete List1->takeItem(linha);
    mostraSaldo(reparticao_.saldo());
    l_ccusto->setFocus(Qt::OtherFocusReason);
}

void WORCA::validaLancamentos()
{
    const ValoresSessao sessao = ValoresSessao::actuais();
    // Checks and writes entrada_, not the fields on screen, with one reading of the session values
    // for both steps.
    if (const auto r = LancamentoOrcamento::verificaValidacao(entrada_, reparticao_, sessao)) {
        recusa(*r);
        return;
    }
    // This message is only a notice: with no lines the code still goes on to grava.
    if (reparticao_.linhas().isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, LancamentoOrcamento::SemValor);
    const auto gravada =
        calculaGuardado([&] { return LancamentoOrcamento::grava(ligacao_->db(), entrada_, reparticao_, sessao); });
    // A failed write was shown and rolled back: the split stays for another try.
    if (!gravada)
        return;
    // A refusal at this point also keeps the split and its lines, so the user can correct them and
    // validate again.
    if (*gravada) {
        recusa(**gravada);
        return;
    }
    // The reset starts only after a successful write. The date and the type are not cleared, which
    // lets several headings be entered in a row with the same ones.
    List1->clear();
    reparticao_ = ReparticaoOrcamento();
    l_valorcusto->setValor({});
    // The titles go with the codes they name.
    l_ccusto->clear();
    TITACUSTO->clear();
    // Must come before the focus goes to l_conta, which is disabled during the split.
    estadoReparticao(false);
    mostraSaldo({});
    l_conta->clear();
    TITACONTA->clear();
    l_valorconta->setValor({});
    l_conta->setFocus(Qt::OtherFocusReason);
}

void WORCA::transferencia()
{
    // The dialog is owned here and destroyed on return; a null result means that it could not be
    // opened, and nothing else happens.
    std::unique_ptr<WTransfere> janela = WTransfere::abre(this);
    if (!janela)
        return;
    const ConsultaRubrica::Rubrica* r = rubricaActual();
    // Proposes the current heading as the origin, or empty texts when none is listed.
    janela->ContaOri->setText(r ? r->codigo : QString());
    janela->DContaOri->setText(r ? r->titulo : QString());
    Dialogo::executa(*janela);
    // The listed heading may have given or received.
    actualizaMovimentos();
}

// "&Histórico" --------------------------------------------------------------

const MovimentosRubrica::Movimento* WORCA::movimentoActual() const
{
    // As with rubricaActual, the pointer leads into movimentos_ and must not be used after
    // actualizaMovimentos, which clears the list.
    const int linha = DBGrid2->currentIndex().row();
    return linha >= 0 && linha < movimentos_.size() ? &movimentos_.at(linha) : nullptr;
}

void WORCA::actualizaMovimentos()
{
    const ConsultaRubrica::Rubrica* r = rubricaActual();
    // Cleared before the read, so a missing heading or a failed read gives an empty grid and not
    // the movements of another heading.
    movimentos_.clear();
    if (r) {
        if (const auto lidos = calculaGuardado([&] { return MovimentosRubrica::le(ligacao_->db(), r->codigo); }))
            movimentos_ = *lidos;
    }
    {
        // As in mostraRubricas, the signals wait until list and grid agree; movimentoMudou is then
        // called once, even with no rows, to renew the details below the grid.
        const QSignalBlocker bloqueio(DBGrid2->selectionModel());
        Data2->removeRows(0, Data2->rowCount());
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        for (const MovimentosRubrica::Movimento& m : movimentos_)
            Data2->appendRow({celula(m.conta), celula(Sql::texto(m.centro)), celula(dataMovimento(m.data)),
                              celula(Diversos.FDNum(m.valor, 2), direita), celula(m.tipo)});
        if (!movimentos_.isEmpty())
            DBGrid2->setCurrentIndex(Data2->index(0, 0));
    }
    movimentoMudou();
}

void WORCA::movimentoMudou()
{
    const MovimentosRubrica::Movimento* m = movimentoActual();
    // Dropped first, so if the row is gone or cannot be read no earlier record remains that
    // eliminaMovimento could take for the current one.
    carregado_.reset();
    nomtipo->setText(m ? MovimentosRubrica::nomeTipo(m->tipo, m->reposicao)
                       : MovimentosRubrica::nomeTipo({}, {}));
    QSqlDatabase& db = ligacao_->db();
    // Stands when there is no movement, when the centre is not in the table and when a read fails.
    nomcusto->setText(QStringLiteral("Não encontrado ! "));
    DotacoesRubrica d;
    // The labels and figures go on past a read that fails: they show what
    // was read up to then.
    try {
        if (m) {
            carregado_ = RegistoCarregado::le(db, QStringLiteral("movplano"), {{QStringLiteral("record"), m->record}});
            // The centre is stripped of blanks before the search, as historicoMensal does before
            // passing it on.
            if (const auto c = ConsultaCentroCusto::procura(db, aparaBrancos(Sql::texto(m->centro))))
                nomcusto->setText(c->descricao);
        }
        // Without a movement the centre goes as a null value. d is assigned only when the whole
        // read succeeds, so the four figures below belong to the same reading or are all the
        // initial ones.
        d = LeDotacoesRubrica(db, CODCONTA->text(), m ? m->centro : QVariant());
    } catch (const std::exception&) {
    }
    TOTINI->setValor(d.inicial);
    TOTREV->setValor(d.revista);
    ctotini->setValor(d.inicialCentro);
    ctotrev->setValor(d.revistaCentro);
}

void WORCA::eliminaMovimento()
{
    const ValoresSessao sessao = ValoresSessao::actuais();
    // The permission is tested before anything else, so a user without it gets this message even
    // with no row selected.
    if (!sessao.eliminaMovimentosOrcamento) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MovimentosRubrica::EliminacaoProtegida);
        return;
    }
    const MovimentosRubrica::Movimento* m = movimentoActual();
    if (!m) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não foi selecionado qualquer registo!"));
        return;
    }
    if (!carregado_) {
        // The row went since the list was read.
        MostraErro(ErroBD::FicheiroBloqueado);
        actualizaMovimentos();
        return;
    }
    const auto usado =
        calculaGuardado([&] { return MovimentosRubrica::usadoEmFolhas(ligacao_->db(), m->conta, m->centro); });
    if (!usado)
        return;
    // Movements already used in payment sheets can still be deleted, but only after an extra
    // question that comes before the usual confirmation.
    if (*usado) {
        // The answer 1 is the "Continua" button; any other result stops without deleting. The
        // confirmation below works in the same way.
        if (Alerta.pergunta(QStringLiteral("ATENÇÃO"),
                            QStringLiteral("Já foram efectuados lançamentos nas folhas de pagamento com base no "
                                           "orçamento existente "),
                            QStringLiteral("Continua"))
            != 1)
            return;
    }
    if (Alerta.pergunta(QStringLiteral("ELIMINAÇÃO"), QStringLiteral("Confirma a eliminação ? "),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    // Passes the record as movimentoMudou loaded it when the row became current, not a new reading
    // made after the questions.
    chamaGuardado([&] { MovimentosRubrica::elimina(ligacao_->db(), *carregado_, sessao); });
    // Runs whether or not the deletion succeeded, so the grid shows what the table holds now. From
    // here m no longer points to a valid movement.
    actualizaMovimentos();
    DBGrid2->setFocus(Qt::OtherFocusReason);
}

void WORCA::historicoMensal()
{
    // The values reach the other window by name, so both branches must fill the same two keys.
    QVariantMap valores;
    if (const MovimentosRubrica::Movimento* m = movimentoActual()) {
        valores.insert(QStringLiteral("LCConta"), m->conta);
        valores.insert(QStringLiteral("LCCusto"), aparaBrancos(Sql::texto(m->centro)));
    } else {
        // No movement: the listed heading, with no cost centre.
        valores.insert(QStringLiteral("LCConta"), CODCONTA->text());
        valores.insert(QStringLiteral("LCCusto"), QString());
    }
    Janelas::abreComValores(QStringLiteral("WHistRubMes"), valores);
}
