/*
 * Shows the docdesp table in a read-only grid and acts on its current row. le() loads the rows,
 * hides the number column and selects the first row; numeroActual() reads the hidden number back,
 * and printing and deleting work from it. Entering a document and a successful delete both lead
 * back to le(), so the grid is refilled from the table instead of being patched.
 */
#include "sheets/ui/WDocsDesp.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/ModeloConsulta.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "shell/Janelas.h"
#include "sheets/DocDespesa.h"
#include "sheets/ui/ImprimeDocDespesa.h"
#include "sheets/ui/WDocEmic.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// What the description gets beyond its title's width.
constexpr int LarguraDescricao = 250;

} // namespace

// Gives null when there is no connection, so no window is made without one and the methods use
// ligacao_ untested.
WDocsDesp* WDocsDesp::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WDocsDesp(std::move(ligacao)) : nullptr;
}

WDocsDesp::WDocsDesp(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Documentos Despesa por conta do Fundo Permanente"));
    PoeIcone(this);
    modelo_ = new ModeloConsulta(this);
    // The number comes first, hidden: the key of printing and deleting.
    modelo_->defineColunas({{QStringLiteral("numero")},
                            {QStringLiteral("Valor"), ModeloConsulta::Coluna::Tipo::Montante},
                            {.titulo = QStringLiteral("Rubrica"), .tamanho = 20},
                            {QStringLiteral("Descrição")}});
    DBGrid1 = new QTableView;
    DBGrid1->setModel(modelo_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    ColunasGrelha::aplica(DBGrid1);
    cmdNovo = new QPushButton(QStringLiteral("Novo Doc."));
    cmdImprimir = new QPushButton(QStringLiteral("Imprimir"));
    cmdEliminar = new QPushButton(QStringLiteral("Eliminar Doc."));
    cmdFechar = new QPushButton(QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    for (QPushButton* b : {cmdNovo, cmdImprimir, cmdEliminar, cmdFechar}) {
        b->setFont(f);
        botoes->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1);
    l->addLayout(botoes);
    connect(cmdNovo, &QPushButton::clicked, this, &WDocsDesp::NovoDoc);
    connect(cmdImprimir, &QPushButton::clicked, this, &WDocsDesp::Imprimir);
    connect(cmdEliminar, &QPushButton::clicked, this, &WDocsDesp::EliminarDoc);
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    // Read before the width is measured, since le() also hides the number column.
    le();
    // Every column in view, the description with room for a line.
    DBGrid1->setMinimumWidth(ColunasGrelha::larguraMinima(DBGrid1) + LarguraDescricao);
    resize(minimumSizeHint().width(), 380);
}

WDocsDesp::~WDocsDesp() = default;

void WDocsDesp::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// The SELECT must name its columns in the order given to defineColunas, with numero first: column
// 0 is the one hidden here and read by numeroActual().
void WDocsDesp::le()
{
    // A list that cannot be read says so, empty.
    chamaGuardado(
        [this] { modelo_->carrega(ligacao_->db(), QStringLiteral("SELECT numero, valor, rubrica, descricao FROM docdesp")); });
    DBGrid1->setColumnHidden(0, true);
    // The first row becomes current after each load, whichever row was current before; an empty
    // list leaves none.
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// Looks up column 0 of the current row in the model, whichever cell is current; hiding the column
// in the view does not affect this. Since 0 means no row, a document numbered 0 could be neither
// printed nor deleted.
qint64 WDocsDesp::numeroActual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return 0;
    return Sql::inteiro(modelo_->data(modelo_->index(i.row(), 0), Qt::DisplayRole));
}

void WDocsDesp::NovoDoc()
{
    WDocEmic janela(this);
    Dialogo::executa(janela);
    // Runs whether the form wrote a document or was cancelled, as its result is not looked at.
    le();
}

void WDocsDesp::Imprimir()
{
    if (const qint64 n = numeroActual())
        ImprimeDocDespesa(ligacao_->db(), n);
}

void WDocsDesp::EliminarDoc()
{
    // The number is fixed before the question is asked, so the answer applies to the row that was
    // current at the click.
    const qint64 n = numeroActual();
    if (n == 0)
        return;
    if (Alerta.pergunta(QStringLiteral("Eliminar Doc."), QStringLiteral("Confirma a Eliminação do Documento ?"),
                        QStringLiteral("Confirma"), QString()) != 1)
        return;
    // A failed delete leaves the list and its current row as they are.
    if (chamaGuardado([&] { DocDespesa::elimina(ligacao_->db(), n); }))
        le();
}
