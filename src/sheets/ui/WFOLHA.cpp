#include "sheets/ui/WFOLHA.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FuncoesJanela.h"
#include "controls/MostraErro.h"
#include "controls/PesquisaTabela.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "shell/Janelas.h"
#include "sheets/LigacoesFolha.h"
#include "documents/VerificaCodigo.h"
#include "sheets/NomeFornecedor.h"
#include "sheets/ObservacoesFolha.h"
#include "sheets/PesquisaFolhas.h"
#include "sheets/ProcessamentoFolha.h"
#include "sheets/RemocaoDocumento.h"
#include "sheets/TotaisRubrica.h"
#include "sheets/VerbaDocumento.h"
#include "sheets/ui/CativosFolha.h"
#include "sheets/ui/EditorObservacoes.h"
#include "sheets/ui/OrdenacaoLista.h"
#include "sheets/ui/WFolhaTexto.h"
#include "sheets/ui/WTotRub.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace FolhaPagamento;

namespace {

const QColor AzulEscuro(0, 0, 192);
const QColor Verde(0, 128, 0);
const QColor Vermelho(255, 0, 0);

// The links grid: the amounts with up to three decimals and the regional
// separators, right-aligned.
class ModeloLigacoes : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    static constexpr int ColValorReq = 2;
    static constexpr int ColValorAtrib = 5;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const bool montante = indice.column() == ColValorReq || indice.column() == ColValorAtrib;
        if (montante && papel == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        const QVariant v = QSqlQueryModel::data(indice, papel);
        if (!montante || papel != Qt::DisplayRole || v.isNull())
            return v;
        bool inteiro = false;
        const qlonglong bruto = v.toLongLong(&inteiro);
        return inteiro ? mostra(Montante::deBruto(bruto)) : v;
    }

private:
    // "#,###,###,###.###": decimals only as far as they are not zeros.
    static QString mostra(Montante m)
    {
        QString t = Diversos.FDNum(m, 3);
        const QString decimal = SimboloDecimal.isEmpty() ? QStringLiteral(".") : SimboloDecimal;
        if (!t.contains(decimal))
            return t;
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(decimal))
            t.chop(decimal.size());
        return t;
    }
};

QTreeView* lista(QWidget* pai)
{
    auto* v = new QTreeView(pai);
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setItemsExpandable(false);
    v->setAllColumnsShowFocus(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->header()->setStretchLastSection(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return v;
}

struct DefinicaoColuna {
    const char* titulo;
    int largura; // twips
    Qt::Alignment alinhamento;
    const char* amostra = nullptr; // a text the column must show whole
};

// Gives the model its columns and the view their widths.
void colunas(QStandardItemModel* modelo, QTreeView* vista, std::initializer_list<DefinicaoColuna> definicoes)
{
    modelo->setColumnCount(int(definicoes.size()));
    // Widths were drawn for a smaller screen font: never narrower than the
    // title, or than the sample.
    const QFontMetrics medida = vista->fontMetrics();
    int i = 0;
    for (const DefinicaoColuna& d : definicoes) {
        const QString titulo = QString::fromUtf8(d.titulo);
        modelo->setHeaderData(i, Qt::Horizontal, titulo);
        modelo->setHeaderData(i, Qt::Horizontal, QVariant(d.alinhamento | Qt::AlignVCenter), Qt::TextAlignmentRole);
        int largura = std::max(Ecra::px(d.largura), medida.horizontalAdvance(titulo) + 16);
        if (d.amostra)
            largura = std::max(largura, medida.horizontalAdvance(QString::fromUtf8(d.amostra)) + 12);
        vista->setColumnWidth(i, largura);
        ++i;
    }
}

void colunasDocumentos(QStandardItemModel* modelo, QTreeView* vista)
{
    colunas(modelo, vista,
            {{"Fornecedor", 1200, Qt::AlignLeft, "0000000000"},
             {"Nome do Fornecedor", 2500, Qt::AlignLeft},
             {"Ti", 400, Qt::AlignLeft},
             {"Número", 1100, Qt::AlignLeft},
             {"Valor", 1400, Qt::AlignRight},
             {"Data", 1100, Qt::AlignHCenter, "00-00-0000"},
             {"Rúbrica", 1800, Qt::AlignLeft},
             {"CCusto", 1440, Qt::AlignLeft}});
}

QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* c = new QStandardItem(texto);
    c->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return c;
}

// One row of DocAp or DocLF.
QList<QStandardItem*> linha(const LinhaDocumento& l)
{
    QList<QStandardItem*> r;
    r.reserve(WFOLHA::NumColunas);
    r << celula(l.fornecedor) << celula(l.nome) << celula(l.tipo) << celula(l.numero)
      << celula(Diversos.FDNum(l.valor, 2), Qt::AlignRight) << celula(Diversos.GData(l.data), Qt::AlignHCenter)
      << celula(l.rubrica) << celula(l.centroCusto);
    r[WFOLHA::ColValor]->setData(QVariant::fromValue<qlonglong>(l.valor.bruto()), WFOLHA::PapelMontante);
    return r;
}

// A rule run under the busy pointer; its error is shown once the pointer is
// back.
template <class F>
auto comAmpulheta(F&& calculo) -> std::optional<std::invoke_result_t<F>>
{
    std::optional<std::invoke_result_t<F>> r;
    std::exception_ptr erro;
    {
        Ampulheta ampulheta;
        try {
            r = std::forward<F>(calculo)();
        } catch (...) {
            erro = std::current_exception();
        }
    }
    if (erro)
        mostraExcepcao(erro);
    return r;
}

void pintaRotulo(QLabel* rotulo, const QColor& cor)
{
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

} // namespace

QIcon WFOLHA::ImageList1(int imagem)
{
    return QIcon(imagem == 1 ? QStringLiteral(":/visto.svg") : QStringLiteral(":/clipe.svg"));
}

WFOLHA* WFOLHA::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WFOLHA(std::move(ligacao)) : nullptr;
}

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
    carregaLigacoes(std::nullopt);
    CarregaDocumentos();
    Carregar_Click();
}

WFOLHA::~WFOLHA() = default;

void WFOLHA::constroi()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(constroiTab0(), QStringLiteral("Folhas Existentes &1"));
    SSTab1->addTab(constroiTab1(), QStringLiteral("Introdução de Folha &2"));
    SSTab1->addTab(constroiTab2(), QStringLiteral("Conteúdo de Folha &3"));
    SSTab1->addTab(constroiTab3(), QStringLiteral("Ligações a Requisições &4"));
    SSTab1->setCurrentIndex(1);
    // Four tabs side by side, all in view, as wide as the window allows.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->tabBar()->setExpanding(true);

    ObsGerais = new QPushButton(QStringLiteral("Observações Gerais da Folha"), this);
    Texto = new QPushButton(QStringLiteral("&Texto"), this);
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->hide();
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
    connect(Carregar, &QPushButton::clicked, this, &WFOLHA::Carregar_Click);
    connect(DocAp, &QTreeView::doubleClicked, this, &WFOLHA::DocAp_DblClick);
    connect(DocLF, &QTreeView::doubleClicked, this, &WFOLHA::DocLF_DblClick);
    connect(LData, &Edatas::LostFocus, this, &WFOLHA::verificaData);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, Cancelar, &QPushButton::click);
    ligaAdicaoECativos();
    connect(Texto, &QPushButton::clicked, this, &WFOLHA::Texto_Click);
    connect(Observacoes, &QPushButton::clicked, this, &WFOLHA::Observacoes_Click);
    connect(ObsGerais, &QPushButton::clicked, this, &WFOLHA::ObsGerais_Click);
    ligaProcessamentoEPesquisa();
    LNumero->installEventFilter(this);
    connect(LNumero, &QLineEdit::textChanged, this, [this] { numeroAlterado_ = true; });
    // The number is typed first; the date only for a new sheet.
    setTabOrder(LNumero, LData);
    setTabOrder(LData, Command1);
}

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
    Carregar->setFont(font());
    auto* filtros = new QGridLayout(Frame1);
    filtros->setColumnStretch(0, 1);
    filtros->addLayout(constroiFiltros(), 0, 0);
    filtros->addWidget(Carregar, 0, 1, Qt::AlignBottom);

    Folhas = lista(p);
    ModeloFolhas = new QStandardItemModel(this);
    OrdemFolhas = new OrdenacaoLista(Folhas, ModeloFolhas);
    colunas(ModeloFolhas, Folhas,
            {{"Número", 1500, Qt::AlignLeft},
             {"Data", 1500, Qt::AlignHCenter, "00-00-0000"},
             {"Valor da Folha", 1440, Qt::AlignRight},
             {"Situação", 1440, Qt::AlignLeft}});

    auto* l = new QVBoxLayout(p);
    l->addWidget(Frame1);
    l->addWidget(Folhas, 1);
    return p;
}

QWidget* WFOLHA::constroiTab1()
{
    auto* p = new QWidget;
    LData = new Edatas(p);
    LData->setFixedWidth(Ecra::px(1500));
    LNumero = new QLineEdit(p);
    LNumero->setMaxLength(TamanhoNumero);
    LNumero->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75));
    LNumero->setFixedWidth(Ecra::px(1500));
    SitFolha = new QLabel(p);
    SitFolha->setFrameShape(QFrame::Box);
    SitFolha->setAlignment(Qt::AlignCenter);
    SitFolha->setFont(Ecra::fonte(QStringLiteral("Arial"), 12, true));
    SitFolha->setMinimumWidth(Ecra::px(2200));
    Command1 = new QPushButton(QStringLiteral("&Novo Número"), p);
    EliProcessar = new QPushButton(QStringLiteral("&Eliminar Processamento"), p);
    EliProcessar->hide();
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
    l->addWidget(Tit[1]);
    l->addWidget(DocLF, 1);
    l->addLayout(botoes);
    return p;
}

QWidget* WFOLHA::constroiTab3()
{
    auto* p = new QWidget;
    LNomeFor = new QLabel(p);
    DBGrid2 = new QTableView(p);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(18);
    DLigacao = new ModeloLigacoes(this);
    DBGrid2->setModel(DLigacao);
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

void WFOLHA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    if (SSTab1->currentIndex() == 1)
        LNumero->setFocus();
}

bool WFOLHA::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto != LNumero)
        return QWidget::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // After the line edit's own focus handling, which places the cursor.
        QTimer::singleShot(0, LNumero, [this] {
            if (LNumero->hasFocus())
                SeleccionaTexto();
        });
        break;
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            entradaNumero();
            return true;
        }
        if (tecla->text() == u"'") {
            // Stored numbers never hold an apostrophe.
            LNumero->insert(QStringLiteral("`"));
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Another window or a popup taking the keyboard is not leaving the
        // field; nor is leaving a number not changed since it was opened (or
        // since the window opened).
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || !numeroAlterado_)
            break;
        entradaNumero();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objecto, evento);
}

// Enter in the number field, or leaving it: the number padded and opened.
// A message box shown meanwhile takes the focus away; that is not a second
// entry.
void WFOLHA::entradaNumero()
{
    if (aEntrar_)
        return;
    QScopedValueRollback guarda(aEntrar_, true);
    const QString numero = PreencheEsquerda(LNumero->text(), TamanhoNumero);
    LNumero->setText(numero);
    const std::optional<QString> nat = comAmpulheta([&] { return natureza(ligacao_->db(), numero); });
    if (!nat)
        return;
    if (*nat == u"O") {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" Esta folha é de processamento de Ordenados !"));
        LNumero->clear();
        focoDepois(LNumero);
        return;
    }
    AbreFolha();
}

void WFOLHA::AbreFolha()
{
    const QString numero = LNumero->text();
    MostraFolha(numero);
    Tit[0]->setText(QStringLiteral("Ligações efectuadas para a Folha N.º ") + numero);
    Tit[1]->setText(QStringLiteral("Lançamentos efectuados para a Folha N.º ") + numero);
    carregaLigacoes(numero);
    folhaAberta_ = true;
    numeroAlterado_ = false;
}

void WFOLHA::MostraFolha(const QString& numero)
{
    ModeloDocLF->removeRows(0, ModeloDocLF->rowCount());
    const std::optional<Folha> lida = comAmpulheta([&] { return le(ligacao_->db(), numero); });
    if (!lida)
        return;
    const Folha& folha = *lida;
    if (folha.estado == Estado::Nova) {
        TotalFolha->setValor({});
        Liga_Desliga(true);
        corDosTitulos(AzulEscuro);
        SitFolha->setText(QStringLiteral("Nova Folha"));
        EliProcessar->hide();
        return;
    }
    const bool aberta = folha.estado == Estado::Aberta;
    corDosTitulos(aberta ? Verde : Vermelho);
    SitFolha->setText(aberta ? QStringLiteral("Aberta") : QStringLiteral("Processada"));
    Liga_Desliga(aberta);
    EliProcessar->setVisible(!aberta);
    LData->setConteudoAMD(folha.data);
    LData->setEnabled(false);

    const QIcon clipe = ImageList1(2);
    OrdemDocLF->enche([&] {
        for (const LinhaDocumento& l : folha.linhas) {
            QList<QStandardItem*> r = linha(l);
            if (l.ligada)
                r[ColFornecedor]->setIcon(clipe);
            ModeloDocLF->appendRow(r);
        }
    });
    TotalFolha->setValor(folha.total);
    Texto->setEnabled(folha.linhas.size() <= 1);
}

void WFOLHA::corDosTitulos(const QColor& cor)
{
    for (QLabel* l : {Tit[0], Tit[1], Tit[2], SitFolha})
        pintaRotulo(l, cor);
}

void WFOLHA::CarregaDocumentos()
{
    ModeloDocAp->removeRows(0, ModeloDocAp->rowCount());
    const auto documentos = comAmpulheta([this] { return documentosDisponiveis(ligacao_->db()); });
    if (!documentos)
        return;
    OrdemDocAp->enche([&] {
        for (const LinhaDocumento& l : *documentos) {
            QList<QStandardItem*> r = linha(l);
            r[ColFornecedor]->setData(l.chave(), PapelChave);
            ModeloDocAp->appendRow(r);
        }
    });
}

// The links grid: every link of the year, or those of one sheet.
void WFOLHA::carregaLigacoes(const std::optional<QString>& folha)
{
    folhaLigacoes_ = folha;
    // The row of each link comes last, hidden: the undo names it.
    const QString colunas =
        QStringLiteral("SELECT fornecedor, reqnum, valorreq, facttipo, facnum, valoratrib, rowid FROM ligacao");
    QSqlQuery q(ligacao_->db());
    bool bom = q.prepare(folha ? colunas + QStringLiteral(" WHERE folhanum = ? ORDER BY facttipo, rowid")
                               : colunas + QStringLiteral(" ORDER BY rowid"));
    if (folha)
        q.addBindValue(folha->trimmed());
    bom = bom && q.exec();
    if (!bom) {
        DLigacao->clear();
        MostraErro(ErroBD::deQSqlError(q.lastError(), ligacao_->db()));
        return;
    }
    DLigacao->setQuery(std::move(q));
    // Read to the end, so that the grid holds no statement open.
    while (DLigacao->canFetchMore())
        DLigacao->fetchMore();
    const QStringList titulos = {QStringLiteral("Fornecedor"), QStringLiteral("Núm. Req."),
                                 QStringLiteral("Valor Req."), QStringLiteral("Tipo Fact."),
                                 QStringLiteral("Núm. Fact."), QStringLiteral("Valor Atrib.")};
    for (int i = 0; i < titulos.size(); ++i)
        DLigacao->setHeaderData(i, Qt::Horizontal, titulos[i]);
    DBGrid2->setColumnHidden(int(titulos.size()), true);
    // Read again, the grid stands on its first link.
    if (DLigacao->rowCount() > 0)
        DBGrid2->setCurrentIndex(DLigacao->index(0, 0));
}

void WFOLHA::Liga_Desliga(bool Flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Adicionar, Retirar, Cativos, Processar, EliminarAtrib, LData,
                                                      Texto})
        w->setEnabled(Flag);
}

void WFOLHA::PoeFolha(const QString& TempFolha, const QString& mdata, const QString& TotFolha,
                      const QString& MSituacao)
{
    ModeloFolhas->appendRow({celula(TempFolha), celula(mdata, Qt::AlignHCenter), celula(TotFolha, Qt::AlignRight),
                             celula(MSituacao == u"S" ? QStringLiteral("Aberta") : QStringLiteral("Processada"))});
}

void WFOLHA::Command1_Click()
{
    const auto proposta = calculaGuardado([this] { return propostaNumero(ligacao_->db()); });
    if (!proposta || !*proposta)
        return;
    LNumero->setText(**proposta);
    LNumero->setFocus();
}

// Leaving the date: it may be neither blank nor of another year than the
// open one; either is replaced by today's date.
void WFOLHA::verificaData()
{
    if (aVerificarData_)
        return;
    QScopedValueRollback guarda(aVerificarData_, true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (LData->Conteudo().trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" A Data não pode ser Vazia !"));
        LData->setConteudoAMD(hoje);
        if (LData->isEnabled())
            focoDepois(LData->txtData);
    }
    if (QDate::fromString(LData->ConteudoAMD(), QStringLiteral("yyyy-MM-dd")).year() != AnoAberto.toInt()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Ano Diferente do Ano em Aberto !"));
        LData->setConteudoAMD(hoje);
        if (LData->isEnabled())
            focoDepois(LData->txtData);
    }
}

// Gives a field the focus once the focus change under way has ended.
void WFOLHA::focoDepois(QWidget* campo)
{
    QTimer::singleShot(0, campo, [campo] {
        if (campo->isVisible() && campo->isEnabled())
            campo->setFocus(Qt::OtherFocusReason);
    });
}

void WFOLHA::SSTab1_Click(int tab)
{
    switch (tab) {
    case 1:
        LNumero->setFocus();
        ObsGerais->hide();
        break;
    case 2:
        ObsGerais->show();
        break;
    case 3:
        DBGrid2->setFocus();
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

void WFOLHA::Cancelar_Click()
{
    SSTab1->setCurrentIndex(1);
    // Four tabs side by side, all in view, as wide as the window allows.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->tabBar()->setExpanding(true);
    LNumero->setFocus();
}

void WFOLHA::Fechar_Click() { Janelas::fecha(this); }

void WFOLHA::DocAp_DblClick()
{
    if (Adicionar->isEnabled())
        Adicionar->click();
}

void WFOLHA::DocLF_DblClick()
{
    if (Retirar->isEnabled())
        Retirar->click();
    else
        Observacoes->click();
}

// ---------------------------------------------------------------------------
// Adding documents to the sheet and linking requisition commitments.

void WFOLHA::ligaAdicaoECativos()
{
    connect(Adicionar, &QPushButton::clicked, this, &WFOLHA::Adicionar_Click);
    connect(Cativos, &QPushButton::clicked, this, &WFOLHA::Cativos_Click);
    connect(EliminarAtrib, &QPushButton::clicked, this, &WFOLHA::EliminarAtrib_Click);
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WFOLHA::DLigacao_Reposition);
}

void WFOLHA::Adicionar_Click()
{
    const int escolhida = OrdemDocAp->linhaActual();
    if (ModeloDocAp->rowCount() == 0 || escolhida < 0)
        return;
    AdicaoDocumento::Pedido pedido;
    pedido.numeroFolha = LNumero->text();
    pedido.dataFolha = LData->Conteudo().trimmed().isEmpty() ? QString() : LData->ConteudoAMD();
    pedido.linhasListadas = ModeloDocLF->rowCount();
    pedido.fornecedor = ModeloDocAp->item(escolhida, ColFornecedor)->text();
    pedido.tipo = ModeloDocAp->item(escolhida, ColTipo)->text();
    pedido.numero = ModeloDocAp->item(escolhida, ColNumero)->text();
    const QPersistentModelIndex entrada = ModeloDocAp->index(escolhida, ColFornecedor);

    const auto adicao = calculaGuardado([&] { return AdicaoDocumento::verifica(ligacao_->db(), pedido); });
    if (!adicao || recusaAdicao(adicao->recusa()))
        return;
    // The budget engine has its own word when the heading is short; a
    // refusal then says why the document stays out.
    const auto verba = calculaGuardado(
        [&] { return verificaVerba(ligacao_->db(), adicao->pedidoVerba(), ValoresSessao::actuais()); });
    if (!verba)
        return;
    if (!verba->mensagem.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, verba->mensagem);
    if (!verba->continua) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não existe Verba Para Pagamento deste Documento !"));
        return;
    }
    const auto gravado = comAmpulheta([&] { return adicao->grava(ligacao_->db()); });
    if (!gravado) {
        CarregaDocumentos();
        return;
    }
    if (recusaAdicao(gravado->recusa))
        return;

    const LinhaDocumento& l = gravado->linha;
    if (entrada.isValid())
        ModeloDocAp->itemFromIndex(entrada)->setIcon(ImageList1(1));
    QList<QStandardItem*> nova = linha(l);
    nova[ColFornecedor]->setData(l.chave(), PapelChave);
    nova[ColValor]->setText(Diversos.FDNum(l.valor, 3));
    ModeloDocLF->appendRow(nova);
    TotalFolha->setValor(TotalFolha->valor() + l.valor);
    // The date of a sheet with lines is fixed.
    LData->setEnabled(false);
    SitFolha->setText(QStringLiteral("Aberta"));
    Adicionar->setEnabled(true);
    // A special text belongs to a sheet of one document.
    Texto->setEnabled(ModeloDocLF->rowCount() <= 1);

    if (sinal(gravado->afecta) != 1 || gravado->cativoAutomatico || !gravado->temRequisicoes)
        return;
    Alerta.Titulo = QStringLiteral("Atenção");
    Alerta.Messa = QStringLiteral("Existem documentos que Cativam Verba para este Fornecedor.");
    Alerta.Opcao1 = QStringLiteral("&Ver Cativos");
    Alerta.Opcao2 = QString();
    if (Alerta.DoAlert() != 1)
        return;
    SSTab1->setCurrentIndex(2);
    if (l.valor.negativo()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Não Pode Atribuir Cativos a Documentos com Valor Menor que zero"));
        return;
    }
    DadosCativos dados;
    dados.TipoNum = l.tipo + QStringLiteral(" - ") + l.numero;
    dados.NomeFor = l.nome;
    dados.ValorDoc = Diversos.FDNum(l.valor, 3);
    dados.XTotal = nova[ColValor]->text();
    dados.LFolhaNum = LNumero->text();
    dados.LFornecedor = l.fornecedor;
    dados.LFactTipo = l.tipo;
    dados.LFactNum = l.numero;
    dados.LRubrica = l.rubrica;
    dados.Saldo = VeSaldo(l.fornecedor, l.tipo, l.numero);
    abreCativos(dados);
}

// Tells why a document stays out and puts the focus where the fault is; true
// when it was refused.
bool WFOLHA::recusaAdicao(AdicaoDocumento::Recusa recusa)
{
    using Recusa = AdicaoDocumento::Recusa;
    if (recusa == Recusa::Nenhuma)
        return false;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, AdicaoDocumento::mensagem(recusa));
    switch (recusa) {
    case Recusa::FolhaZero:
    case Recusa::SemNumero:
    case Recusa::NumeroTomado:
        focoDepois(LNumero);
        break;
    case Recusa::SemData:
        focoDepois(LData->txtData);
        break;
    case Recusa::Eliminado:
    case Recusa::JaLancado:
        // The list was a picture of an earlier moment.
        CarregaDocumentos();
        break;
    default:
        break;
    }
    return true;
}

void WFOLHA::Cativos_Click()
{
    const int escolhida = OrdemDocLF->linhaActual();
    if (ModeloDocLF->rowCount() == 0 || escolhida < 0)
        return;
    const auto texto = [&](int coluna) { return ModeloDocLF->item(escolhida, coluna)->text(); };
    const Montante valor =
        Montante::deBruto(ModeloDocLF->item(escolhida, ColValor)->data(PapelMontante).toLongLong());
    if (valor.negativo()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Não Pode Atribuir Cativos a Documentos com Valor Menor que zero"));
        return;
    }
    DadosCativos dados;
    dados.TipoNum = texto(ColTipo) + QStringLiteral(" - ") + texto(ColNumero);
    dados.NomeFor = texto(ColNome);
    dados.ValorDoc = Diversos.FDNum(valor, 2);
    dados.XTotal = texto(ColValor);
    dados.LFolhaNum = LNumero->text();
    dados.LFornecedor = texto(ColFornecedor);
    dados.LFactTipo = texto(ColTipo);
    dados.LFactNum = texto(ColNumero);
    dados.LRubrica = texto(ColRubrica);
    dados.Saldo = VeSaldo(dados.LFornecedor, dados.LFactTipo, dados.LFactNum);
    abreCativos(dados);
}

// The commitment window, modal; each attribution made there is read into
// the links grid, and the sheet is drawn again when it closes, so that
// linked lines show their mark.
void WFOLHA::abreCativos(const DadosCativos& dados)
{
    mostraCativos(this, dados, [this] { carregaLigacoes(folhaLigacoes_); });
    MostraFolha(LNumero->text());
}

Montante WFOLHA::VeSaldo(const QString& Mfor, const QString& Mtipo, const QString& MNum)
{
    const auto saldo = calculaGuardado([&] { return LigacoesFolha::saldo(ligacao_->db(), Mfor, Mtipo, MNum); });
    if (!saldo)
        return {};
    if (!*saldo) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não encontro"));
        return {};
    }
    return **saldo;
}

// The supplier's name of the current link; the label keeps its text when
// there is none or it cannot be read.
void WFOLHA::DLigacao_Reposition(const QModelIndex& actual)
{
    if (!actual.isValid())
        return;
    const QString codigo = DLigacao->index(actual.row(), 0).data().toString();
    try {
        if (const std::optional<QString> nome = nomeFornecedor(ligacao_->db(), codigo))
            LNomeFor->setText(*nome);
    } catch (...) {
    }
}

void WFOLHA::EliminarAtrib_Click()
{
    if (DLigacao->rowCount() == 0)
        return;
    const int linhaGrelha = DBGrid2->currentIndex().isValid() ? DBGrid2->currentIndex().row() : 0;
    const auto campo = [&](int coluna) { return DLigacao->index(linhaGrelha, coluna).data(Qt::EditRole); };
    LigacoesFolha::LigacaoMostrada mostrada;
    mostrada.fornecedor = campo(0).toString();
    mostrada.reqnum = campo(1).toString();
    mostrada.valorreq = Sql::montante(campo(2));
    mostrada.facttipo = campo(3).toString();
    mostrada.facnum = campo(4).toString();
    mostrada.valoratrib = Sql::montante(campo(5));
    mostrada.registo = campo(6).toLongLong();

    Alerta.Messa = QStringLiteral("Confirma a eliminação da Atribuição ?");
    Alerta.Titulo = QStringLiteral("Eliminação");
    Alerta.Opcao1 = QStringLiteral("Confirma");
    Alerta.Opcao2 = QString();
    if (Alerta.DoAlert() != 1) {
        DBGrid2->setFocus();
        return;
    }
    const auto desfeita =
        comAmpulheta([&] { return LigacoesFolha::desfaz(ligacao_->db(), mostrada, CodUtilizador); });
    if (desfeita == LigacoesFolha::Desfeita::ValorInferior) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não é possível eliminar esta Ligação !"));
    } else if (desfeita) {
        MostraFolha(LNumero->text());
        carregaLigacoes(folhaLigacoes_);
    }
    DBGrid2->setFocus();
}

// ---------------------------------------------------------------------------
// The special text and the observations of the sheet.

void WFOLHA::Texto_Click()
{
    WFolhaTexto::mostra(this, LNumero->text());
    QApplication::processEvents();
}

void WFOLHA::Observacoes_Click()
{
    const int escolhida = OrdemDocLF->linhaActual();
    if (ModeloDocLF->rowCount() == 0 || escolhida < 0)
        return;
    const auto texto = [&](int coluna) { return ModeloDocLF->item(escolhida, coluna)->text(); };
    if (texto(ColRubrica).trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não têm rubrica definida !"));
        return;
    }
    // The heading of the document's first line, in whichever sheet it is.
    const auto linha = calculaGuardado([&] {
        return ObservacoesFolha::daLinha(ligacao_->db(), texto(ColTipo), texto(ColNumero), texto(ColFornecedor));
    });
    if (!linha || !*linha)
        return;
    EditorObservacoes::mostra(
        this, ObservacoesFolha::Chave::porFornecedor(LNumero->text(), (*linha)->rubrica, (*linha)->fornecedor),
        texto(ColNome), !Retirar->isEnabled());
    QApplication::processEvents();
}

void WFOLHA::ObsGerais_Click()
{
    if (ModeloDocLF->rowCount() == 0)
        return;
    EditorObservacoes::mostra(this, ObservacoesFolha::Chave::gerais(LNumero->text()), {}, !Retirar->isEnabled());
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Processing a sheet and its undo, removing a line, the sums by heading and
// the sheet search.

namespace {

// What the filter fields of the search do with their keys and focus.
class FiltroCamposPesquisa : public QObject {
public:
    FiltroCamposPesquisa(QObject* pai, std::function<void(QLineEdit*)> entra, std::function<void(QLineEdit*)> sai,
                         std::function<bool(QLineEdit*, QKeyEvent*)> tecla)
        : QObject(pai)
        , entra_(std::move(entra))
        , sai_(std::move(sai))
        , tecla_(std::move(tecla))
    {
    }

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override
    {
        auto* campo = qobject_cast<QLineEdit*>(objecto);
        if (!campo)
            return false;
        switch (evento->type()) {
        case QEvent::FocusIn:
            entra_(campo);
            break;
        case QEvent::FocusOut: {
            // A box or another window taking the keyboard is not leaving the field.
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                sai_(campo);
            break;
        }
        case QEvent::KeyPress:
            return tecla_(campo, static_cast<QKeyEvent*>(evento));
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(QLineEdit*)> entra_;
    std::function<void(QLineEdit*)> sai_;
    std::function<bool(QLineEdit*, QKeyEvent*)> tecla_;
};

} // namespace

QGridLayout* WFOLHA::constroiFiltros()
{
    const auto rotuloDescricao = [this] {
        auto* l = new QLabel(Frame1);
        l->setFrameShape(QFrame::Box);
        l->setFont(font());
        l->setMinimumWidth(Ecra::px(3000));
        return l;
    };
    const auto campo = [this](int largura) {
        auto* c = new QLineEdit(Frame1);
        c->setFont(font());
        c->setFixedWidth(Ecra::px(largura));
        c->setEnabled(false);
        return c;
    };
    const auto botao = [this](const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), Frame1);
        b->setFont(font());
        b->setFixedWidth(Ecra::px(400));
        b->setEnabled(false);
        return b;
    };
    const auto rotulo = [this](const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), Frame1);
        l->setFont(font());
        return l;
    };
    FForn = new QCheckBox(Frame1);
    CForn = campo(1000);
    CForn->setMaxLength(8);
    P5 = botao("&5");
    DForn = rotuloDescricao();
    FConta = new QCheckBox(Frame1);
    CConta = campo(1800);
    CConta->setMaxLength(20);
    P6 = botao("&6");
    DConta = rotuloDescricao();
    FTipo = new QCheckBox(Frame1);
    CTipo = campo(400);
    CTipo->setMaxLength(2);
    CNum = campo(1400);
    CNum->setMaxLength(12);
    P3 = botao("&7");
    DTipo = rotuloDescricao();

    auto* g = new QGridLayout;
    g->addWidget(FForn, 0, 0);
    g->addWidget(rotulo("F&ornecedor:"), 0, 1);
    g->addWidget(CForn, 0, 2);
    g->addWidget(P5, 0, 3);
    g->addWidget(DForn, 0, 4, 1, 3);
    g->addWidget(FConta, 1, 0);
    g->addWidget(rotulo("&Rúbrica:"), 1, 1);
    g->addWidget(CConta, 1, 2);
    g->addWidget(P6, 1, 3);
    g->addWidget(DConta, 1, 4, 1, 3);
    g->addWidget(FTipo, 2, 0);
    g->addWidget(rotulo("&Documento de Fornecedor Nº"), 2, 1);
    auto* documento = new QHBoxLayout;
    documento->addWidget(CTipo);
    documento->addWidget(rotulo("Nº"));
    documento->addWidget(CNum);
    g->addLayout(documento, 2, 2);
    g->addWidget(P3, 2, 3);
    g->addWidget(DTipo, 2, 4, 1, 3);
    g->setColumnStretch(6, 1);
    return g;
}

void WFOLHA::ligaProcessamentoEPesquisa()
{
    connect(Processar, &QPushButton::clicked, this, &WFOLHA::Processar_Click);
    connect(EliProcessar, &QPushButton::clicked, this, &WFOLHA::EliProcessar_Click);
    connect(Retirar, &QPushButton::clicked, this, &WFOLHA::Retirar_Click);
    connect(TotRub, &QPushButton::clicked, this, [this] { TotaisRub(LNumero->text()); });
    connect(Folhas, &QTreeView::clicked, this, &WFOLHA::Folhas_Click);
    connect(Folhas, &QTreeView::doubleClicked, this, &WFOLHA::Folhas_DblClick);
    for (QCheckBox* caixa : {FForn, FConta, FTipo})
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] { filtroMarcado(caixa); });
    for (QPushButton* botao : {P5, P6, P3})
        connect(botao, &QPushButton::clicked, this, [this, botao] { pesquisaFiltro(botao); });

    auto* filtro = new FiltroCamposPesquisa(
        this,
        [this](QLineEdit* campo) {
            if (campo == CTipo) {
                QTimer::singleShot(0, CTipo, [this] {
                    if (CTipo->hasFocus())
                        SeleccionaTexto();
                });
            } else if (campo == CConta && CConta->isEnabled() && CConta->property("Tag").toString() != u"1"
                       && ActivaBaseUtilizador == u"1") {
                CConta->setText(BasePlanoUtilizador);
                CConta->end(false);
            }
        },
        [this](QLineEdit* campo) {
            if (campo != CNum)
                verificaFiltro(campo);
        },
        [this](QLineEdit* campo, QKeyEvent* tecla) {
            if (tecla->text() == u"'") {
                campo->insert(QStringLiteral("`"));
                return true;
            }
            if (campo == CTipo && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                CNum->setFocus();
                return true;
            }
            return false;
        });
    for (QLineEdit* campo : {CForn, CConta, CTipo, CNum})
        campo->installEventFilter(filtro);
}

void WFOLHA::filtroMarcado(QCheckBox* caixa)
{
    const bool marcado = caixa->isChecked();
    QList<QWidget*> controlos;
    QList<QLineEdit*> campos;
    QLabel* descricao = nullptr;
    if (caixa == FForn) {
        controlos = {CForn, P5};
        campos = {CForn};
        descricao = DForn;
    } else if (caixa == FConta) {
        controlos = {CConta, P6};
        campos = {CConta};
        descricao = DConta;
    } else {
        controlos = {CTipo, CNum, P3};
        campos = {CTipo, CNum};
        descricao = DTipo;
    }
    for (QWidget* w : controlos)
        w->setEnabled(marcado);
    if (marcado) {
        campos.front()->setFocus();
        return;
    }
    for (QLineEdit* c : campos)
        c->clear();
    descricao->clear();
}

// Leaving a filter field: its code checked against its table.
void WFOLHA::verificaFiltro(QLineEdit* campo)
{
    if (campo->text().isEmpty())
        return;
    const TipoCodigo tipo = campo == CForn    ? TipoCodigo::Fornecedor
                            : campo == CConta ? TipoCodigo::Rubrica
                                              : TipoCodigo::TipoMovimento;
    QLabel* descricao = campo == CForn ? DForn : campo == CConta ? DConta : DTipo;
    const auto v = calculaGuardado([&] { return VerificaCodigo::verifica(ligacao_->db(), tipo, campo->text()); });
    if (!v)
        return;
    if (v->resultado == VeredictoCodigo::Resultado::Inexistente) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, v->mensagem);
        campo->clear();
        descricao->clear();
        focoDepois(campo);
        return;
    }
    // A blocked supplier or a heading that takes no documents still finds
    // sheets: the search only looks.
    if (v->resultado != VeredictoCodigo::Resultado::Vazio) {
        campo->setText(v->codigo);
        descricao->setText(v->descricao);
    }
}

void WFOLHA::pesquisaFiltro(QPushButton* botao)
{
    QApplication::processEvents();
    QLineEdit* campo = nullptr;
    QLabel* descricao = nullptr;
    if (botao == P3) {
        PesquisaTabela(1, QStringLiteral("Tipos de Movimento"), QString(),
                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                       {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {2, 50}, BaseDados,
                       QStringLiteral("tiposmov"));
        campo = CTipo;
        descricao = DTipo;
    } else if (botao == P5) {
        PesquisaTabela(2, QStringLiteral("Pesquisa de Fornecedores"), QString(),
                       {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("contribuinte")},
                       {QStringLiteral("Codigo"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("Contribuinte")},
                       {8, 50, 15}, BaseDados, QStringLiteral("Fornecedor"));
        campo = CForn;
        descricao = DForn;
    } else {
        OpcoesPesquisa opcoes;
        opcoes.valoresSufixo = {QStringLiteral("M")};
        PesquisaTabela(1, QStringLiteral("Plano"), QStringLiteral(" WHERE TIPOCONTA = ?"),
                       {QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QStringLiteral("TIPOconta")},
                       {QStringLiteral("Conta"), QStringLiteral("Titulo"), QStringLiteral("Tipo")}, {18, 35, 4},
                       BaseDados, QStringLiteral("plano"), opcoes);
        campo = CConta;
        descricao = DConta;
        CConta->setProperty("Tag", QStringLiteral("1"));
    }
    // Filled in as chosen; a cancel empties both.
    campo->setText(ResultadoPesquisa.value(1));
    descricao->setText(ResultadoPesquisa.value(2));
    campo->setFocus();
}

void WFOLHA::Carregar_Click()
{
    ModeloFolhas->removeRows(0, ModeloFolhas->rowCount());
    FiltroFolhas filtro;
    filtro.sinalOutro = 0;
    if (FForn->isChecked())
        filtro.fornecedor = CForn->text();
    if (FConta->isChecked())
        filtro.conta = CConta->text();
    if (FTipo->isChecked())
        filtro.documento = CTipo->text() + CNum->text();
    const auto folhas = comAmpulheta([&] { return PesquisaFolhas(ligacao_->db(), filtro); });
    if (!folhas)
        return;
    OrdemFolhas->enche([&] {
        for (const FolhaEncontrada& f : *folhas)
            PoeFolha(f.numero, Diversos.GData(f.data), Diversos.FDNum(f.total, 3), f.aberto);
    });
}

void WFOLHA::Folhas_Click()
{
    const int linha = OrdemFolhas->linhaActual();
    if (ModeloFolhas->rowCount() == 0 || linha < 0)
        return;
    LNumero->setText(ModeloFolhas->item(linha, 0)->text());
    AbreFolha();
}

void WFOLHA::Folhas_DblClick()
{
    if (ModeloFolhas->rowCount() == 0)
        return;
    Folhas_Click();
    SSTab1->setCurrentIndex(2);
}

void WFOLHA::Processar_Click() { processa(false); }

void WFOLHA::EliProcessar_Click() { processa(true); }

void WFOLHA::processa(bool desfaz)
{
    using namespace ProcessamentoFolha;
    const Operacao operacao = desfaz ? Operacao::Desfaz : Operacao::Processa;
    const QString numero = LNumero->text();
    if (!desfaz) {
        const QString dataFolha = LData->Conteudo().trimmed().isEmpty() ? QString() : LData->ConteudoAMD();
        if (const std::optional<QString> r = recusa(numero, dataFolha, AnoAberto.toInt())) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, *r);
            return;
        }
    }
    Alerta.Messa = pergunta(operacao);
    Alerta.Titulo = tituloPergunta(operacao);
    Alerta.Opcao1 = QStringLiteral("Confirma");
    Alerta.Opcao2 = QString();
    if (Alerta.DoAlert() != 1)
        return;
    const auto feito =
        comAmpulheta([&] { return executa(ligacao_->db(), numero, operacao, ValoresSessao::actuais()); });
    if (!feito)
        return;
    if (feito->estado != Resultado::Estado::Feito) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, feito->mensagem());
        if (feito->estado != Resultado::Estado::Bloqueada)
            return;
    }
    MostraFolha(numero);
    Carregar_Click();
}

void WFOLHA::Retirar_Click()
{
    if (ModeloDocLF->rowCount() == 0)
        return;
    const int escolhida = std::max(OrdemDocLF->linhaActual(), 0);
    const auto texto = [&](int coluna) { return ModeloDocLF->item(escolhida, coluna)->text(); };
    const auto retirado = comAmpulheta([&] {
        return RemocaoDocumento::retira(ligacao_->db(), texto(ColFornecedor), texto(ColTipo), texto(ColNumero));
    });
    if (!retirado)
        return;
    if (*retirado == RemocaoDocumento::Resultado::Ligado) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, RemocaoDocumento::mensagemLigado());
        return;
    }
    MostraFolha(LNumero->text());
    CarregaDocumentos();
}

void WFOLHA::TotaisRub(const QString& NumFolha)
{
    const auto totais = calculaGuardado([&] { return TotaisRubrica(ligacao_->db(), NumFolha); });
    if (!totais || totais->empty())
        return;
    WTotRub janela(*totais, this);
    Dialogo::executa(janela);
}
