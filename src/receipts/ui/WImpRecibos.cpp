/*
 * Runs a window of two tabs over one database connection: one searches payment-sheet lines and
 * issues a receipt for the selected line, the other lists recorded receipts to reprint or delete.
 * What the two tables show is kept twice, as rows on screen and as records in lancamentos_ and
 * recibos_, and a selection is resolved to its record before it is acted on. Issuing checks, asks,
 * records, prints and then reloads both tabs; deleting reloads both too. Database work goes
 * through guarded calls, where an empty result from calculaGuardado means that the read or write
 * failed.
 */
#include "receipts/ui/WImpRecibos.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/AvisosCampo.h"
#include "controls/CampoCodigo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/FuncoesJanela.h"
#include "controls/PoeIcone.h"
#include "core/Definicoes.h"
#include "core/Ligacao.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "printing/cPrinter.h"
#include "receipts/EmissaoRecibos.h"
#include "receipts/ReciboImpresso.h"
#include "receipts/Recibos.h"
#include "receipts/ui/ImprimeRecibo.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The print options, shared with the payment-sheet print window.
const QString SeccaoOpcoes = QStringLiteral("IMPFOLHA");

// Makes a control as a child of pai, which owns it, so the window can keep plain pointers. With
// tag set, the control also gets the EDivTeclado tag "1".
template <class T>
T* controlo(QWidget* pai, const char* nome, bool tag = false)
{
    auto* c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    if (tag)
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
    return c;
}

// Starts checked, so a search has no supplier criterion until the user unchecks it. Call this
// before liga, which reads the state to enable or disable the field.
QCheckBox* todosFornecedores(QWidget* pai, const char* nome)
{
    auto* c = controlo<QCheckBox>(pai, nome, true);
    c->setText(QStringLiteral("Todos os F&ornecedores existentes"));
    c->setChecked(true);
    return c;
}

QLabel* nomeFornecedor(QWidget* pai, const char* nome)
{
    auto* l = controlo<QLabel>(pai, nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumSize(Ecra::px(3000), Ecra::px(285));
    return l;
}

// A supplier criterion: the box that takes every supplier, the code field
// with its pick button and name; the field and button work only while the
// box is unchecked, and unchecking it takes the focus to the field.
void liga(QCheckBox* todos, QLineEdit* campo, QPushButton* botao)
{
    // Captures the three pointers by value, because the connection below keeps this lambda after
    // liga has returned.
    const auto activa = [=](bool focar) {
        campo->setEnabled(!todos->isChecked());
        botao->setEnabled(!todos->isChecked());
        if (focar && !todos->isChecked())
            campo->setFocus(Qt::OtherFocusReason);
    };
    // The clicked signal follows a click and not a setChecked call, so code that changes the box
    // neither moves the focus nor enables the field. With campo as context, the connection ends
    // when the field is destroyed.
    QObject::connect(todos, &QCheckBox::clicked, campo, [activa] { activa(true); });
    // Sets the first state without touching the focus: with the box checked, field and button
    // start disabled.
    activa(false);
}

} // namespace

// Returns null when ligacaoDaJanela yields no connection, so a window is not built without one.
// Otherwise the connection moves into the window, which owns it from then on.
WImpRecibos* WImpRecibos::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WImpRecibos(std::move(ligacao)) : nullptr;
}

// Builds the two pages first, because the field helpers, the options and the first read below all
// use controls made there. The window flags give a title bar without the system's close button, so
// Fechar is the way out that the window itself offers.
WImpRecibos::WImpRecibos(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Impressão de Recibos de Fornecedores"));
    setObjectName(QStringLiteral("WImpRecibos"));
    PoeIcone(this);
    setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 8));

    SSTab1 = controlo<QTabWidget>(this, "SSTab1");
    SSTab1->addTab(constroiHistorico(), QStringLiteral("&Histórico"));
    SSTab1->addTab(constroiLancamentos(), QStringLiteral("&Lançamentos"));
    Fechar = ControlosJanela::botao(this, "Fechar", QStringLiteral("Fecha&r"));
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab1, 1);
    l->addLayout(baixo);
    // Every column of the list whole in the first view, in the window's font:
    // an amount cut at the list's edge would show its first digits as if they
    // were the amount. The window is wider than its layout where that needs it.
    Folhas->setMinimumWidth(ColunasGrelha::larguraMinima(Folhas));
    // Must come after the list's minimum width is set, since minimumSizeHint takes it in.
    // expandedTo picks the larger width and the larger height separately, so a wide list does not
    // change the height.
    setFixedSize(QSize(Ecra::px(9405), Ecra::px(5820)).expandedTo(minimumSizeHint()));
    connect(Fechar, &QPushButton::clicked, this, &WImpRecibos::Fechar_Click);

    QSqlDatabase& db = ligacao_->db();
    CampoFicheiro::Opcoes opcoes;
    opcoes.uso = UsoCodigo::Filtro;
    new CampoFicheiro(TipoCodigo::Fornecedor, CForn1, PP1, DForn1, nullptr, db, opcoes, this);
    new CampoFicheiro(TipoCodigo::Fornecedor, CForn, P5, DForn, nullptr, db, opcoes, this);
    // EmissaoRecibos::numero decides whether the typed text can be a receipt number. When it can,
    // the function's result, not the typed text, is handed on as the code; when it gives nothing,
    // the field is refused with the message.
    new CampoCodigo(
        NumRecibo, nullptr, nullptr, nullptr,
        [](const QString& texto) {
            CampoCodigo::Veredicto v;
            if (const std::optional<QString> n = EmissaoRecibos::numero(texto)) {
                v.resultado = CampoCodigo::Veredicto::Resultado::Aceite;
                v.codigo = *n;
            } else {
                v.resultado = CampoCodigo::Veredicto::Resultado::Recusado;
                v.mensagem = QStringLiteral("Número de Recibo Inválido");
            }
            return v;
        },
        {}, this);

    // Read once and kept for the window's life. The search and the recording both use this same
    // text, so the Treasury's line in the list and its stored receipt bear one name. If the read
    // fails, the name is used without its place and the window still opens.
    nomeTesouraria_ = calculaGuardado([&db] { return Recibos::nomeTesouraria(db); })
                          .value_or(Recibos::nomeTesouraria(QString()));
    ImpCap->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("ImpCap"), true));
    ImpParc->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("ImpParc"), true));
    ImpContaC->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("ImpContac"), true));
    // Fills the history tab at once; the other tab's list stays empty until Pesquisar is pressed.
    leGrelha();
    FiltroTeclado::instala(this);
}

// Defaulted here, where the included headers make cPrinter and Ligacao complete types, as
// std::unique_ptr needs in order to delete them.
WImpRecibos::~WImpRecibos() = default;

// Builds the history tab and returns it without a parent; addTab in the constructor gives it one.
// The grid gets its columns here, and its rows later through acrescentaRecibos.
QWidget* WImpRecibos::constroiHistorico()
{
    auto* p = new QWidget;
    TodosF1 = todosFornecedores(p, "TodosF1");
    CForn1 = ControlosJanela::texto(p, "CForn1", 8, Ecra::px(1300));
    PP1 = ControlosJanela::botaoPesquisa(p, "PP1", QStringLiteral("&1"));
    DForn1 = nomeFornecedor(p, "DForn1");
    Command4 = ControlosJanela::botao(p, "Command4", QStringLiteral("&Pesquisar"));
    EDivTeclado::PoeTag(Command4, QStringLiteral("1"));
    // Needs all three controls to exist, as it sets their first state straight away.
    liga(TodosF1, CForn1, PP1);

    DBGrid1 = controlo<QTableView>(p, "DBGrid1");
    // Row i of this model stands for recibos_[i], which reciboActual relies on. Rows may therefore
    // be added or removed only together with their records, and sorting the model would make a
    // button act on the wrong receipt.
    DRecibos = new QStandardItemModel(0, 5, this);
    DRecibos->setHorizontalHeaderLabels({QStringLiteral("Nº Recibo"), QStringLiteral("Fornecedor"),
                                         QStringLiteral("Nome do Fornecedor"), QStringLiteral("NumFolha"),
                                         QStringLiteral("Valor")});
    DBGrid1->setModel(DRecibos);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    {
        // The amount with three decimals, as the grid's format shows it.
        namespace C = ColunasGrelha;
        const C::Coluna medidas[] = {C::codigo(10), C::codigo(8), C::texto(), C::codigo(10), C::montante(3)};
        for (int c = 0; c < int(std::size(medidas)); ++c)
            C::descreve(DRecibos, c, medidas[c]);
        C::aplica(DBGrid1);
    }

    Vias2 = ControlosJanela::botao(p, "Vias2", QStringLiteral("&2ª Via"));
    Command2 = ControlosJanela::botao(p, "Command2", QStringLiteral("&Eliminar Recibo"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(CForn1);
    filtro->addWidget(PP1);
    filtro->addWidget(DForn1, 1);
    filtro->addWidget(Command4);
    auto* accoes = new QHBoxLayout;
    accoes->addStretch();
    accoes->addWidget(Vias2);
    accoes->addWidget(Command2);
    auto* l = new QVBoxLayout(p);
    l->addWidget(TodosF1);
    l->addLayout(filtro);
    l->addWidget(DBGrid1, 1);
    l->addLayout(accoes);
    connect(Command4, &QPushButton::clicked, this, &WImpRecibos::Command4_Click);
    // The next page of the grid when its last rows come into view.
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        // Asks for more one view before the end: with a maximum of 180 and a page step of 20, from
        // value 160 on. The signal comes for many positions in that zone, and leMaisRecibos
        // returns at once when no further page is expected.
        const QScrollBar* barra = DBGrid1->verticalScrollBar();
        if (valor >= barra->maximum() - barra->pageStep())
            leMaisRecibos();
    });
    connect(Vias2, &QPushButton::clicked, this, &WImpRecibos::Vias2_Click);
    connect(Command2, &QPushButton::clicked, this, &WImpRecibos::Command2_Click);
    return p;
}

// Builds the tab that issues receipts, with the criteria and options above, the lines found in the
// middle, and the receipt number with its button below. As with the history tab, addTab gives the
// returned page its parent.
QWidget* WImpRecibos::constroiLancamentos()
{
    auto* p = new QWidget;
    auto* filtros = new QGroupBox(QStringLiteral("Filtros a Utilizar na Pesquisa das Folhas"), p);
    TodosF = todosFornecedores(filtros, "TodosF");
    CForn = ControlosJanela::texto(filtros, "CForn", 8, Ecra::px(1300));
    P5 = ControlosJanela::botaoPesquisa(filtros, "P5", QStringLiteral("&1"));
    DForn = nomeFornecedor(filtros, "DForn");
    liga(TodosF, CForn, P5);
    DataIni = controlo<Edatas>(filtros, "DataIni", true);
    DataFim = controlo<Edatas>(filtros, "DataFim", true);
    Pesquisar = ControlosJanela::botao(filtros, "Pesquisar", QStringLiteral("&Pesquisar"));
    EDivTeclado::PoeTag(Pesquisar, QStringLiteral("1"));
    auto* opcoes = new QGroupBox(QStringLiteral("Opções de Impressão"), filtros);
    ImpContaC = controlo<QCheckBox>(opcoes, "ImpContaC");
    ImpContaC->setText(QStringLiteral("Imp Conta Completa"));
    ImpCap = controlo<QCheckBox>(opcoes, "ImpCap");
    ImpCap->setText(QStringLiteral("Imprime Cap. e Divisão"));
    ImpParc = controlo<QCheckBox>(opcoes, "ImpParc");
    ImpParc->setText(QStringLiteral("ImpTot. Parc. e Soma"));
    // Hidden, yet both boxes are still loaded by the constructor and stored again by Fechar_Click,
    // so closing this window leaves the values of the shared section as they were read.
    ImpCap->hide();
    ImpParc->hide();
    (new QVBoxLayout(opcoes))->addWidget(ImpContaC);

    auto* g = new QGridLayout(filtros);
    g->setVerticalSpacing(2);
    g->addWidget(TodosF, 0, 0, 1, 3);
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(CForn);
    fornecedor->addWidget(P5);
    fornecedor->addWidget(DForn, 1);
    g->addLayout(fornecedor, 1, 0, 1, 5);
    QLabel* ini = ControlosJanela::rotulo(QStringLiteral("Data &Inicial:"), filtros);
    ini->setBuddy(DataIni);
    QLabel* fim = ControlosJanela::rotulo(QStringLiteral("Data &Final:"), filtros);
    fim->setBuddy(DataFim);
    g->addWidget(ini, 2, 0);
    g->addWidget(DataIni, 2, 1);
    g->addWidget(fim, 2, 2);
    g->addWidget(DataFim, 2, 3);
    g->addWidget(Pesquisar, 2, 4);
    g->addWidget(opcoes, 0, 5, 3, 1);
    g->setColumnStretch(4, 1);

    Folhas = controlo<QTreeWidget>(p, "Folhas");
    // Each column is a title, a width and an alignment number: the two columns with 2 get centred
    // items in Pesquisar_Click, the one with 1 right-aligned items. The order must agree with the
    // Col constants and with the texts that Pesquisar_Click puts in each item.
    Diversos.CreateListViewCol(Folhas, {QStringLiteral("Folha Nº"), 1000, 0, QStringLiteral("Data"), 1000, 2,
                                        QStringLiteral("Rúbrica"), 1701, 0, QStringLiteral("Fornecedor"), 1100, 2,
                                        QStringLiteral("Nome do Fornecedor"), 2500, 0, QStringLiteral("Valor"), 1000,
                                        1, QStringLiteral("Recibo"), 1440, 0, QStringLiteral("index"), 0, 0});
    {
        // Never narrower than a sheet number, a heading, a supplier's code or
        // an amount, where this font is wider than the old screens'.
        namespace C = ColunasGrelha;
        const C::Coluna medidas[] = {C::codigo(10).comLargura(1000), C::data().comLargura(1000),
                                     C::codigo(20).comLargura(1701), C::codigo(8).comLargura(1100),
                                     C::texto().comLargura(2500),    C::montante().comLargura(1000),
                                     C::codigo(10).comLargura(1440)};
        // There are seven measures for eight columns; the last column, the hidden index, has none.
        for (int c = 0; c < int(std::size(medidas)); ++c)
            C::descreve(Folhas->model(), c, medidas[c]);
    }
    // The index is only the sort key used by Pesquisar_Click, so the user does not see it.
    Folhas->setColumnHidden(ColIndice, true);
    ListViewLinhaInteira(Folhas);

    // A number longer than ten digits is kept as typed.
    NumRecibo = ControlosJanela::texto(p, "NumRecibo", 32767, Ecra::px(1500));
    QLabel* numero = ControlosJanela::rotulo(QStringLiteral("N.º Recibo a utilizar:"), p);
    numero->setBuddy(NumRecibo);
    Command1 = ControlosJanela::botao(p, "Command1", QStringLiteral("&Novo Recibo"));
    auto* recibo = new QHBoxLayout;
    recibo->addWidget(numero);
    recibo->addWidget(NumRecibo);
    recibo->addStretch();
    recibo->addWidget(Command1);

    auto* l = new QVBoxLayout(p);
    l->addWidget(filtros);
    l->addWidget(Folhas, 1);
    l->addLayout(recibo);
    connect(Pesquisar, &QPushButton::clicked, this, &WImpRecibos::Pesquisar_Click);
    connect(Command1, &QPushButton::clicked, this, &WImpRecibos::Command1_Click);
    return p;
}

// Places the window at each show event, once the base class has handled it.
void WImpRecibos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// Empties the list and its records before reading, so a failed search leaves nothing selectable
// from the previous one. Also called after a receipt is issued or deleted, and it then uses
// whatever the criteria fields hold at that moment.
void WImpRecibos::Pesquisar_Click()
{
    Folhas->clear();
    lancamentos_.clear();
    // The criteria are copied out of the fields before the guarded read. An unchecked box passes
    // the field's text even when it is empty, which is not the same as having no supplier
    // criterion.
    const FiltroLancamentos filtro{DataIni->ConteudoAMD(), DataFim->ConteudoAMD(),
                                   TodosF->isChecked() ? std::nullopt : std::optional<QString>(CForn->text()),
                                   nomeTesouraria_};
    std::optional<Lancamentos> linhas = calculaGuardado([&] {
        Ampulheta ampulheta;
        return PesquisaLancamentos(ligacao_->db(), filtro);
    });
    if (!linhas)
        return;
    // The records must be in place before the items are made, because each item stores its
    // position in this vector.
    lancamentos_ = std::move(*linhas);
    QList<QTreeWidgetItem*> itens;
    itens.reserve(qsizetype(lancamentos_.size()));
    for (std::size_t i = 0; i < lancamentos_.size(); ++i) {
        const LancamentoRecibo& l = lancamentos_[i];
        auto* item = new QTreeWidgetItem({l.folha, Diversos.GData(l.data), l.rubrica, l.fornecedor, l.nome,
                                          Diversos.FDNum(l.valor, 2), l.recibo, l.indice()});
        // Keeps the record's position with the item, since the sort below moves rows and a row
        // number would then no longer lead to its record.
        item->setData(ColFolha, Qt::UserRole, qulonglong(i));
        item->setTextAlignment(ColData, Qt::AlignHCenter | Qt::AlignVCenter);
        item->setTextAlignment(ColFornecedor, Qt::AlignHCenter | Qt::AlignVCenter);
        item->setTextAlignment(ColValor, Qt::AlignRight | Qt::AlignVCenter);
        itens << item;
    }
    Folhas->addTopLevelItems(itens);
    // Compares the texts of the index column, so "10" would come before "9"; the order wanted has
    // to be built into what indice() returns.
    Folhas->sortItems(ColIndice, Qt::AscendingOrder);
}

void WImpRecibos::Command4_Click()
{
    // The criterion is kept rather than read from the fields at each refresh. The reloads after
    // issuing or deleting thus repeat the last search, even if the box or the code has been
    // changed since.
    pesquisaGrelha_ = TodosF1->isChecked() ? std::nullopt : std::optional<QString>(CForn1->text());
    leGrelha();
}

// Reloads the history grid from its start, by the last search or, without one, by the first page.
void WImpRecibos::leGrelha()
{
    // Until the first search the grid lists every receipt of the year: its
    // rows are read a page at a time, as the grid scrolls to them. A search
    // reads what it found whole.
    const auto r = calculaGuardado([this] {
        QSqlDatabase& db = ligacao_->db();
        return pesquisaGrelha_ ? RecibosRegistados::pesquisa(db, *pesquisaGrelha_)
                               : RecibosRegistados::pagina(db, 0, PaginaGrelha);
    });
    if (!r)
        return;
    // Reached only after a successful read, so a failure leaves the old rows and their records
    // standing. Both are emptied together to keep their positions equal.
    recibos_.clear();
    DRecibos->removeRows(0, DRecibos->rowCount());
    // A full page may have more behind it, a shorter one is the end. With a page of 100 rows, 200
    // receipts take a third, empty read before paging stops. A search is complete at once and
    // never pages.
    maisRecibos_ = !pesquisaGrelha_ && r->size() == std::size_t(PaginaGrelha);
    acrescentaRecibos(*r);
    // The first row is the current one, as the grid of the form has it.
    if (!recibos_.empty())
        DBGrid1->setCurrentIndex(DRecibos->index(0, 0));
}

void WImpRecibos::leMaisRecibos()
{
    // Only every receipt's list has more pages, and then it holds a whole one.
    if (!maisRecibos_)
        return;
    // Goes on from the last rowid held instead of counting rows to skip, so receipts deleted
    // meanwhile do not shift the pages: after rowid 250 comes the first receipt above 250,
    // whatever has gone before it.
    const qint64 ultimo = recibos_.back().id;
    const auto r = calculaGuardado(
        [this, ultimo] { return RecibosRegistados::pagina(ligacao_->db(), ultimo, PaginaGrelha); });
    // A failed read is told; the grid keeps what it has and asks again at
    // the next scroll.
    if (!r)
        return;
    maisRecibos_ = r->size() == std::size_t(PaginaGrelha);
    acrescentaRecibos(*r);
}

// Adds each receipt to recibos_ and to the model in the same step, so the two stay equal in length
// and order. Both the first page and the later ones pass through here.
void WImpRecibos::acrescentaRecibos(const std::vector<ReciboRegistado>& recibos)
{
    for (const ReciboRegistado& r : recibos) {
        recibos_.push_back(r);
        QList<QStandardItem*> linha;
        // The five texts follow the column headings. The amount has to stay last, as the alignment
        // below is applied to the row's last item; its three decimals match the measure given to
        // that column.
        for (const QString& t : {r.numrecibo, r.fornecedor, r.nomefor, r.numfolha, Diversos.FDNum(r.valor, 3)})
            linha << new QStandardItem(t);
        linha.back()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DRecibos->appendRow(linha);
    }
}

void WImpRecibos::Fechar_Click()
{
    chamaGuardado([this] {
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("ImpCap"), ImpCap->isChecked());
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("ImpParc"), ImpParc->isChecked());
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("ImpContaC"), ImpContaC->isChecked());
    });
    // Stands outside the guarded call, so options that could not be stored do not keep the window
    // open.
    Janelas::fecha(this);
}

// Makes the print job on first use and returns the same one afterwards; each ImprimeRecibo call
// starts a new document on it.
cPrinter& WImpRecibos::PrtRecibo()
{
    if (!prtRecibo_)
        prtRecibo_ = std::make_unique<cPrinter>();
    return *prtRecibo_;
}

// Prints a supplier's receipt, computed from the sheet's lines and not from the stored amount. The
// texts are captured by reference, which holds because ImprimeRecibo runs the function before it
// returns; the caller's strings must last as long.
void WImpRecibos::ImpRec(const QString& folha, const QString& fornecedor, const QString& numRecibo,
                         const QString& rubrica)
{
    // Taken before ImprimeRecibo asks for the destination, so the receipt follows the box as it
    // stood when the print was requested.
    const bool contaCompleta = ImpContaC->isChecked();
    ImprimeRecibo(PrtRecibo(), [&] {
        return ReciboImpresso::doFornecedor(ligacao_->db(), folha, fornecedor, numRecibo, rubrica, contaCompleta);
    });
}

// Needs no supplier or heading, as one Treasury receipt covers all withholdings of the sheet. The
// ImpContaC box has no effect here: the code is printed in full.
void WImpRecibos::ImpRecTesou(const QString& numRec, const QString& numFolha)
{
    ImprimeRecibo(PrtRecibo(), [&] { return ReciboImpresso::daTesouraria(ligacao_->db(), numRec, numFolha); });
}

// Gives the record behind the selected row, or null without a selection. The pointer leads into
// lancamentos_ and is good only until the next Pesquisar_Click, so a caller that refreshes must
// copy the record first.
const LancamentoRecibo* WImpRecibos::linhaSeleccionada() const
{
    const QList<QTreeWidgetItem*> seleccao = Folhas->selectedItems();
    if (seleccao.isEmpty())
        return nullptr;
    // The stored position, not the row's place in the sorted list.
    const auto i = seleccao.front()->data(ColFolha, Qt::UserRole).toULongLong();
    return i < lancamentos_.size() ? &lancamentos_[i] : nullptr;
}

// Gives the record of the grid's current row, or null when there is none. The pointer leads into
// recibos_, which may move its contents when another page is added.
const ReciboRegistado* WImpRecibos::reciboActual() const
{
    // Without a current row this is -1, so the sign is tested before the cast to an unsigned type,
    // where -1 would become a huge number.
    const int linha = DBGrid1->currentIndex().row();
    return linha >= 0 && std::size_t(linha) < recibos_.size() ? &recibos_[std::size_t(linha)] : nullptr;
}

// Issues a receipt for the selected line. Everything up to the recording can stop it with nothing
// stored; after that the print may be cancelled or fail, and the receipt remains recorded.
void WImpRecibos::Command1_Click()
{
    // A number refused on leaving its field for this button stops here.
    if (AvisosCampo::mostraJa())
        return;
    if (NumRecibo->text().trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não introduziu o numero de recibo!"));
        NumRecibo->setFocus();
        return;
    }
    const LancamentoRecibo* seleccionada = linhaSeleccionada();
    if (!seleccionada) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Não tem Registos Selecionados !\n Por Favor Seleccione entre duas Datas as "
                                         "Folhas Pretendidas, e o Respectivo Fornecedor depois da Busca ser Feita ."));
        DataIni->setFocus();
        return;
    }
    // The refresh below replaces the list's rows.
    const LancamentoRecibo linha = *seleccionada;
    QSqlDatabase& db = ligacao_->db();
    // A receipt already registered is told with the information icon, the other refusals without
    // one.
    const auto recusa = [](EmissaoRecibos::Recusa r) {
        const bool registado = r == EmissaoRecibos::Recusa::JaRegistado;
        Dialogo::mensagem(registado ? Dialogo::Icone::Informacao : Dialogo::Icone::Nenhum,
                          EmissaoRecibos::mensagem(r));
    };
    // Checked before the question, so the user is not asked to confirm a receipt that would be
    // refused anyway. An empty result is a failed read and also stops here.
    const auto antes = calculaGuardado([&] { return EmissaoRecibos::verifica(db, linha); });
    if (!antes)
        return;
    if (*antes != EmissaoRecibos::Recusa::Nenhuma)
        return recusa(*antes);
    if (Alerta.pergunta(QStringLiteral("Folha n.º ") + linha.folha, QStringLiteral("Confirma o Processamento do Recibo ?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    const QString numero = NumRecibo->text();
    // The recording returns a refusal of its own, which has to be tested even though the check
    // above passed: the data may have changed while the question was open.
    const auto registo =
        calculaGuardado([&] { return EmissaoRecibos::regista(db, linha, numero, nomeTesouraria_); });
    if (!registo)
        return;
    if (*registo != EmissaoRecibos::Recusa::Nenhuma)
        return recusa(*registo);
    // Recorded: whatever comes of the print, the window shows it.
    if (linha.tesouraria())
        ImpRecTesou(numero, linha.folha);
    else
        ImpRec(linha.folha, linha.fornecedor, numero, linha.rubrica);
    // The number is cleared so that it is not used again by mistake for the next receipt. Then
    // both lists are read anew, the lines for their receipt column and the grid for the new
    // record.
    NumRecibo->clear();
    Pesquisar_Click();
    leGrelha();
}

// Deletes the current receipt after a confirmation. Any answer other than 1 leaves everything as
// it is.
void WImpRecibos::Command2_Click()
{
    const ReciboRegistado* actual = reciboActual();
    if (!actual)
        return;
    // Copied because the record is needed after the question and recibos_ may change or be
    // reloaded; the refresh below empties it in any case.
    const ReciboRegistado recibo = *actual;
    if (Alerta.pergunta(QStringLiteral("Eliminar"), QStringLiteral("Confirma a Eliminação do Recibo Selecionado?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    // Gone elsewhere already: nothing to delete; the grid shows it either way.
    chamaGuardado([&] { EmissaoRecibos::elimina(ligacao_->db(), recibo); });
    // Both tabs are reloaded even when the deletion failed, so they show what the table holds now.
    leGrelha();
    Pesquisar_Click();
}

// Prints the current receipt again under its recorded number. Nothing is written, and the lists
// need no refresh.
void WImpRecibos::Vias2_Click()
{
    const ReciboRegistado* actual = reciboActual();
    if (!actual)
        return;
    // A copy, since its texts are passed by reference through the whole print and must not depend
    // on recibos_ staying put.
    const ReciboRegistado r = *actual;
    // The stored supplier code tells which form to print. Blanks around it and case do not count,
    // so " tesou " is the Treasury as well; any other code prints the supplier's receipt for its
    // sheet and heading.
    if (r.fornecedor.trimmed().compare(Recibos::Tesouraria, Qt::CaseInsensitive) == 0)
        ImpRecTesou(r.numrecibo, r.numfolha);
    else
        ImpRec(r.numfolha, r.fornecedor, r.numrecibo, r.rubrica);
}
