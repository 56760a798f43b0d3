/*
 * Lets the user search a database table and pick a row, whose cells come back as text in
 * ResultadoPesquisa. The caller's parameters name the table, its columns and how to show and sort
 * them. carrega takes the connection and does the first read; pesquisa reads again with a
 * condition. Both go through le, which refills modelo_ and sorts it through ordem_, the model the
 * list shows. carrega must come first, since without a connection le only empties the list.
 * escolhe and reject set the result before the dialog closes.
 */
#include "controls/WPesqTabelas.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/Ecra.h"
#include "controls/EDiv.h"
#include "controls/FuncoesJanela.h"
#include "core/ColacaoPortuguesa.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "core/SemCaixa.h"
#include "core/Sql.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

// Direction of the last sort by a header click, 0 ascending and 1 descending. It is static, so all
// windows of this class share it and the next one opened goes on from it.
int WPesqTabelas::SentidoOrdem = 0;

namespace {

// Cells sort as Portuguese text: case and accents do not split the
// alphabet ("Águas" stands among the A's).
class OrdemTexto : public QSortFilterProxyModel {
public:
    explicit OrdemTexto(QObject* parent) : QSortFilterProxyModel(parent) {}

protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        const int c = ColacaoPortuguesa().compare(a.data().toString(), b.data().toString());
        // Texts equal but for case or accents keep a fixed order.
        return c != 0 ? c < 0 : a.data().toString() < b.data().toString();
    }
};

} // namespace

// Builds the window without reading any data. The parameters are moved into p_, so the body must
// use p_ and not the emptied argument.
WPesqTabelas::WPesqTabelas(Parametros parametros, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Ordenacao(new QLabel(this))
    , TextoPesquisa(new QLineEdit(this))
    , ColunaPesquisa(new QComboBox(this))
    , Pesquisar(new QPushButton(QStringLiteral("&P"), this))
    , NumeroRegistos(new QLabel(QStringLiteral("0"), this))
    , Lista(new QTreeView(this))
    , SairSelecionando(new QPushButton(QStringLiteral("&Sair Selecionando"), this))
    , Cancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
    , p_(std::move(parametros))
    , modelo_(new QStandardItemModel(this))
    , ordem_(new OrdemTexto(this))
{
    PoeIcone(this);
    setObjectName(QStringLiteral("WPesqTabelas"));
    setWindowTitle(QStringLiteral("Pesquisa de Tabelas"));
    setStyleSheet(QStringLiteral("QLineEdit:focus, QComboBox:focus, QTreeView:focus { color: rgb(0, 0, 192); }"
                                 "QPushButton#Pesquisar:focus { font-weight: bold; }"));
    Pesquisar->setObjectName(QStringLiteral("Pesquisar"));

    modelo_->setColumnCount(int(p_.campos.size()));
    modelo_->setHorizontalHeaderLabels(p_.titulos);
    ordem_->setSourceModel(modelo_);
    // Rows are not sorted as they arrive: le appends them all and then sorts once through ordena.
    ordem_->setDynamicSortFilter(false);
    Lista->setModel(ordem_);
    Lista->setRootIsDecorated(false);
    Lista->setUniformRowHeights(true);
    Lista->setAllColumnsShowFocus(true);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view's own sorting stays off so that a header click is handled by ordenaPorColuna alone.
    // The sections must then be made clickable by hand, or sectionClicked would not be emitted.
    Lista->setSortingEnabled(false);
    Lista->header()->setSectionsClickable(true);
    Lista->header()->setStretchLastSection(false);
    // The caller's widths, never narrower than a column's title.
    for (int c = 0; c < p_.larguras.size(); ++c)
        ColunasGrelha::descreve(modelo_, c, {.twips = p_.larguras[c] * 125});
    ColunasGrelha::aplica(Lista);
    ListViewLinhaInteira(Lista);
    connect(Lista->header(), &QHeaderView::sectionClicked, this, &WPesqTabelas::ordenaPorColuna);
    connect(Lista, &QTreeView::doubleClicked, this, [this] { escolhe(); });

    for (int c = 1; c <= p_.campos.size(); ++c)
        ColunaPesquisa->addItem(QString::number(c));
    // Searches start on the second column when there is one; the entries show positions from 1, so
    // index 1 is column "2".
    ColunaPesquisa->setCurrentIndex(ColunaPesquisa->count() > 1 ? 1 : 0);

    // No button takes Enter by default: in the search box and in the list eventFilter gives that
    // key its meaning.
    for (QPushButton* b : {Pesquisar, SairSelecionando, Cancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Pesquisar, &QPushButton::clicked, this, &WPesqTabelas::pesquisa);
    connect(SairSelecionando, &QPushButton::clicked, this, &WPesqTabelas::escolhe);
    connect(Cancelar, &QPushButton::clicked, this, &WPesqTabelas::reject);
    TextoPesquisa->installEventFilter(this);
    Lista->installEventFilter(this);

    auto* caixaOrdem = new QGroupBox(QStringLiteral("Ordenação"), this);
    auto* lo = new QHBoxLayout(caixaOrdem);
    lo->addWidget(Ordenacao);
    auto* caixaPesquisa = new QGroupBox(QStringLiteral("P&esquisas"), this);
    auto* lp = new QHBoxLayout(caixaPesquisa);
    lp->addWidget(TextoPesquisa, 1);
    lp->addWidget(ColunaPesquisa);
    lp->addWidget(Pesquisar);
    auto* topo = new QHBoxLayout;
    topo->addWidget(caixaOrdem, 1);
    topo->addWidget(caixaPesquisa, 1);
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(new QLabel(QStringLiteral("Número de Registos Encontrados:"), this));
    contagem->addWidget(NumeroRegistos);
    contagem->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(SairSelecionando);
    botoes->addStretch();
    botoes->addWidget(Cancelar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(topo);
    coluna->addLayout(contagem);
    coluna->addWidget(Lista, 1);
    coluna->addLayout(botoes);
    setFixedSize(Ecra::px(8040), Ecra::px(5535));
}

WPesqTabelas::~WPesqTabelas() = default;

// An index outside the list gives an empty string.
QString WPesqTabelas::campoSQL(int coluna) const { return p_.campos.value(coluna); }

void WPesqTabelas::carrega()
{
    Ampulheta ocupado;
    ligacao_ = ligacaoDaJanela(p_.baseDados);
    le({}, {});
    // Decided once, from this first read without a search; a later search may find nothing, and
    // escolhe checks for that itself.
    SairSelecionando->setEnabled(modelo_->rowCount() > 0);
}

void WPesqTabelas::pesquisa()
{
    Ampulheta ocupado;
    const QString texto = TextoPesquisa->text().trimmed();
    // A blank search brings back the whole list, as carrega showed it.
    if (texto.isEmpty()) {
        le({}, {});
        return;
    }
    // Found anywhere in the column, without regard to case (the engines'
    // folding: Qt's own would turn "İ" into two characters); the text is
    // bound, so quotes and wildcards in it are taken literally.
    const QString juncao = p_.sufixo.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    // The combo box counts from 1 and p_.campos from 0: "2" searches p_.campos[1].
    const int coluna = ColunaPesquisa->currentText().toInt() - 1;
    // With no sufixo, a field nome and the text "Lis", the condition is " WHERE lcase(nome) LIKE ?
    // ESCAPE '\'" and the bound value "%lis%". The outer % signs are added after the escaping, so
    // they alone act as wildcards. When there is a sufixo the condition is joined with AND, so the
    // sufixo must already hold a WHERE and end where another term can follow.
    le(juncao + QStringLiteral("lcase(") + campoSQL(coluna) + QStringLiteral(") LIKE ? ESCAPE '\\'"),
       {u'%' + Sql::escapaLike(SemCaixa::minusculas(texto)) + u'%'});
}

void WPesqTabelas::le(const QString& condicao, const QVariantList& valores)
{
    // Removes only the rows; clear() would take the column titles away too.
    modelo_->removeRows(0, modelo_->rowCount());
    if (ligacao_) {
        QStringList campos;
        for (int c = 0; c < p_.campos.size(); ++c)
            campos << campoSQL(c);
        QString sql = QStringLiteral("SELECT ") + campos.join(u',') + QStringLiteral(" FROM ") + p_.tabela;
        // Joined straight to the table name, so sufixo must bring its own leading space.
        if (!p_.sufixo.trimmed().isEmpty())
            sql += p_.sufixo;
        chamaGuardado([&] {
            // Values are bound by position: those of sufixo go first because its text stands
            // before condicao in the statement.
            QSqlQuery q = Sql::executa(ligacao_->db(), sql + condicao, p_.valoresSufixo + valores);
            const int n = int(p_.campos.size());
            while (q.next()) {
                QList<QStandardItem*> linha;
                for (int c = 0; c < n; ++c) {
                    const QVariant v = q.value(c);
                    QString t;
                    // NULL is tested first, so it shows as an empty cell and never reaches the
                    // conversions. The caller's column lists count from 1, hence c + 1: a 3 in
                    // colunasMontante means c == 2. Doubles are written with 15 significant
                    // digits, which hides binary noise: 0.1 + 0.2 shows as 0.3, with the regional
                    // decimal sign.
                    if (v.isNull())
                        t.clear();
                    else if (p_.colunasMontante.contains(c + 1))
                        t = Montante::daBD(v).paraTexto().replace(u'.', decimalRegional());
                    else if (p_.colunasData.contains(c + 1))
                        t = Diversos.GData(v.toString());
                    else if (v.typeId() == QMetaType::Double)
                        t = QString::number(v.toDouble(), 'g', 15).replace(u'.', decimalRegional());
                    else
                        t = v.toString();
                    linha << new QStandardItem(t);
                }
                // The model takes ownership of the items here.
                modelo_->appendRow(linha);
            }
        });
    }
    // Every read goes back to the caller's column, ascending, whatever header was clicked before.
    // colunaOrdem counts from 1; a 0 becomes column -1, for which the proxy keeps the order of the
    // query.
    ordena(p_.colunaOrdem - 1, Qt::AscendingOrder);
    NumeroRegistos->setText(QString::number(modelo_->rowCount()));
}

void WPesqTabelas::ordena(int coluna, Qt::SortOrder ordem)
{
    ordem_->sort(coluna, ordem);
    Lista->header()->setSortIndicatorShown(true);
    // Only draws the arrow: with the view's sorting off it does not sort a second time.
    Lista->header()->setSortIndicator(coluna, ordem);
    Ordenacao->setText(p_.titulos.value(coluna) + QStringLiteral("  ")
                       + (ordem == Qt::AscendingOrder ? QStringLiteral("(Asc)") : QStringLiteral("(Des)")));
    // The first row in the new order becomes current, so Enter on the list can pick it at once.
    if (ordem_->rowCount() > 0)
        Lista->setCurrentIndex(ordem_->index(0, 0));
}

void WPesqTabelas::ordenaPorColuna(int coluna)
{
    // The direction flips on each click, whichever column is clicked: from the initial 0 the first
    // click sorts descending and the next ascending.
    SentidoOrdem = SentidoOrdem == 0 ? 1 : 0;
    ordena(coluna, SentidoOrdem == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void WPesqTabelas::resultadoVazio()
{
    // One entry more than there are fields, so that column n stands at index n; three fields give
    // four entries, and entry 0 stays empty.
    ResultadoPesquisa = QStringList();
    for (int c = 0; c <= p_.campos.size(); ++c)
        ResultadoPesquisa << QString();
}

void WPesqTabelas::escolhe()
{
    // Emptied first: without a current row the window stays open and no earlier choice is left in
    // the result.
    resultadoVazio();
    const QModelIndex actual = Lista->currentIndex();
    if (ordem_->rowCount() == 0 || !actual.isValid())
        return;
    // The row number belongs to the sorted order, so the cells must be read through ordem_; in
    // modelo_ it could be another record. The caller gets the texts as shown, already formatted.
    for (int c = 0; c < p_.campos.size(); ++c)
        ResultadoPesquisa[c + 1] = ordem_->index(actual.row(), c).data().toString();
    accept();
}

void WPesqTabelas::reject()
{
    // The Cancelar button and a close of the window both end here, so neither leaves a choice
    // behind.
    resultadoVazio();
    QDialog::reject();
}

bool WPesqTabelas::eventFilter(QObject* objecto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objecto == TextoPesquisa) {
                // The search leaves the first match current and the focus then moves to the list,
                // so a second Enter picks it.
                pesquisa();
                Lista->setFocus();
                return true;
            }
            if (objecto == Lista) {
                escolhe();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objecto, e);
}

void WPesqTabelas::keyPressEvent(QKeyEvent* e)
{
    // Only the two buttons close the pick list.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
