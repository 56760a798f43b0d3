#include "shell/WHistory.h"

#include "controls/ControlosJanela.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "controls/Dialogo.h"
#include "controls/ModeloConsulta.h"
#include "shell/Janelas.h"
#include "core/Ligacao.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "controls/PesquisaTabela.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>


namespace {

// The column order here has to match defineColunas in the constructor, which gives titles and
// types by position.
const QString Colunas = QStringLiteral("SELECT utilizador, Nome, Observa, Accao, datahora FROM History");
// record settles the order of entries logged at the same time.
const QString Ordem = QStringLiteral(" ORDER BY datahora, record");

using ControlosJanela::rotulo;

// What the observations get beyond their title's width.
constexpr int LarguraObservacoes = 220;

} // namespace

WHistory::Consulta WHistory::consulta(const QString& utilizador, const QString& accao, const QString& dataAMD)
{
    // This first condition lets every filter below start with AND, whichever of them are present.
    Consulta c{Colunas + QStringLiteral(" WHERE record > 0"), {}};
    if (!utilizador.trimmed().isEmpty()) {
        // The C++ literal yields a single backslash, the escape character named to the database,
        // so that a typed % or _ can be matched as itself.
        c.sql += QStringLiteral(" AND utilizador LIKE ? ESCAPE '\\'");
        c.valores << Sql::escapaLike(utilizador);
    }
    if (!accao.trimmed().isEmpty() && accao != u"TODOS") {
        c.sql += QStringLiteral(" AND Accao LIKE ? ESCAPE '\\'");
        c.valores << Sql::escapaLike(accao);
    }
    // An empty or malformed date gives an invalid QDate and so no condition on the day.
    const QDate dia = QDate::fromString(dataAMD.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (dia.isValid()) {
        // The whole calendar day, whatever the time.
        c.sql += QStringLiteral(" AND datahora >= ? AND datahora < ?");
        // For 2026-03-31 the bounds are "2026-03-31" and "2026-04-01", the second excluded;
        // addDays takes care of the month's end.
        c.valores << dia.toString(QStringLiteral("yyyy-MM-dd")) << dia.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    c.sql += Ordem;
    return c;
}

// Null when there is no connection; otherwise a window without a parent that owns its connection.
WHistory* WHistory::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WHistory(std::move(ligacao)) : nullptr;
}

WHistory::WHistory(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , DBGrid1(new QTableView(this))
    , l_util(new QLineEdit(this))
    , cmdPesquisa(new QPushButton(QStringLiteral("&P"), this))
    , l_combo(new QComboBox(this))
    , l_data(new Edatas(this))
    , cmdFiltrar(new QPushButton(QStringLiteral("&Filtrar"), this))
    , cmdTodos(new QPushButton(QStringLiteral("&Todos"), this))
    , cmdSaida(new QPushButton(QStringLiteral("&SAIDA"), this))
    , ligacao_(std::move(ligacao))
    , modelo_(new ModeloConsulta(this))
{
    setWindowTitle(QStringLiteral("Visualização dos Movimentos Efectuados pelos Vários Utilizadores"));
    PoeIcone(this);
    // The time shown as "dd-mmm-yyyy hh:mm", with the month's short name; the
    // name and the observations share the room the others leave.
    modelo_->defineColunas({{.titulo = QStringLiteral("Utiliz."), .tamanho = 2},
                            {QStringLiteral("Nome do Utilizador")},
                            {QStringLiteral("Observações")},
                            {.titulo = QStringLiteral("Acção"), .tamanho = 10},
                            {QStringLiteral("Data / Hora"), ModeloConsulta::Coluna::Tipo::DataHora}});
    // The model is set before ColunasGrelha::aplica, which works on the grid's columns.
    DBGrid1->setModel(modelo_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    ColunasGrelha::aplica(DBGrid1);
    l_util->setMaxLength(2);
    l_util->setMaximumWidth(40);
    cmdPesquisa->setMaximumWidth(28);
    l_combo->setEditable(false);
    l_combo->addItems({QStringLiteral("Criação"), QStringLiteral("Alteração"), QStringLiteral("Eliminação"),
                       QStringLiteral("Repar.B.D."), QStringLiteral("Ver Hist."), QStringLiteral("TODOS")});
    // Adding items to an empty list selects the first one; without this the window would open with
    // "Criação" chosen as a filter.
    l_combo->setCurrentIndex(-1);
    l_data->setMaximumWidth(110);
    // The same tag WCONFIGURA gives to controls that Enter moves on from.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, l_util, cmdPesquisa, l_combo, l_data, cmdFiltrar,
                                                      cmdTodos, cmdSaida})
        w->setProperty("Tag", QStringLiteral("1"));
    QFont negrito = cmdSaida->font();
    negrito.setBold(true);
    cmdSaida->setFont(negrito);
    cmdSaida->setMinimumSize(120, 50);

    auto* campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Utilizador :"), this), 0, 0, 1, 2);
    campos->addWidget(rotulo(QStringLiteral("Accção :"), this), 0, 2);
    campos->addWidget(rotulo(QStringLiteral("Data :"), this), 0, 3);
    campos->addWidget(l_util, 1, 0);
    campos->addWidget(cmdPesquisa, 1, 1);
    campos->addWidget(l_combo, 1, 2);
    campos->addWidget(l_data, 1, 3);
    campos->addWidget(cmdFiltrar, 0, 4);
    campos->addWidget(cmdTodos, 1, 4);
    campos->setColumnStretch(5, 1);
    campos->addWidget(cmdSaida, 0, 6, 2, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(campos);

    connect(cmdPesquisa, &QPushButton::clicked, this, &WHistory::Pesquisa);
    connect(cmdFiltrar, &QPushButton::clicked, this, &WHistory::Filtrar);
    connect(cmdTodos, &QPushButton::clicked, this, &WHistory::Todos);
    connect(cmdSaida, &QPushButton::clicked, this, &WHistory::Saida);
    l_util->installEventFilter(this);
    EDivTeclado::InstalaTeclado(this);

    // Logged first and loaded once, so that the grid ends on this opening.
    chamaGuardado([this] { RegistaHistory(ligacao_->db(), QStringLiteral("Ver Histórico"), QStringLiteral("V")); });
    carrega({Colunas + Ordem, {}});

    // Every column in view beside the row numbers and the scroll bar that a
    // long log shows, with room for a line of observations.
    DBGrid1->setMinimumWidth(ColunasGrelha::larguraMinima(DBGrid1) + LarguraObservacoes);
    // Comes after the grid's minimum width is set, because the window's minimum size is computed
    // from it.
    resize(minimumSizeHint().width(), 460);
}

WHistory::~WHistory() = default;

// A failed load returns before the scroll. Rows come in ascending time, so the bottom holds the
// latest entries.
void WHistory::carrega(const Consulta& c)
{
    if (!chamaGuardado([&] { modelo_->carrega(ligacao_->db(), c.sql, c.valores); }))
        return;
    DBGrid1->scrollToBottom();
}

void WHistory::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    DBGrid1->setFocus();
}

// Rewrites the user code when its text loses the focus, then lets the event go on to the control.
bool WHistory::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto == l_util && evento->type() == QEvent::FocusOut) {
        // A typed code is written with at least two digits.
        const QString t = l_util->text().trimmed();
        bool numero = false;
        // "7" becomes "07"; a code that is not a number, such as "AB", stays as typed.
        const qlonglong n = t.toLongLong(&numero);
        if (!t.isEmpty() && numero)
            l_util->setText(QString::number(n).rightJustified(2, u'0'));
    }
    return QWidget::eventFilter(objecto, evento);
}

void WHistory::Filtrar()
{
    // Without a selection the action is an empty text, which consulta leaves out.
    const QString accao = l_combo->currentIndex() < 0 ? QString() : l_combo->currentText();
    if (l_util->text().trimmed().isEmpty() && accao.isEmpty() && l_data->ConteudoAMD().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não preencheu qualquer filtro !"));
        return;
    }
    carrega(consulta(l_util->text(), accao, l_data->ConteudoAMD()));
    DBGrid1->setFocus();
}

// Loads the whole log and empties the filter controls, so they agree with what the grid shows.
void WHistory::Todos()
{
    carrega({Colunas + Ordem, {}});
    l_util->clear();
    l_combo->setCurrentIndex(-1);
    l_data->setConteudoAMD({});
    DBGrid1->setFocus();
}

void WHistory::Pesquisa()
{
    PesquisaTabela(1, QStringLiteral("Tabela de Utilizadores"), {}, {QStringLiteral("Codigo"), QStringLiteral("Nome")},
                   {QStringLiteral("Codigo"), QStringLiteral("Nome")}, {8, 50}, BaseDados,
                   QStringLiteral("utilizadores"));
    // The search leaves its answer in the shared ResultadoPesquisa, so it is read right after the
    // call. Without an entry 1 the text becomes empty, which means no filter by user.
    l_util->setText(ResultadoPesquisa.value(1));
    // With the focus here, leaving the text pads the chosen code just like a typed one.
    l_util->setFocus();
}

void WHistory::Saida() { Janelas::fecha(this); }
