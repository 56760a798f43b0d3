/*
 * Fills a fixed-size modal grid with one supplier's commitments, read once while the dialog is
 * being built. The constructor sets up the grid and its model, has carrega define the columns and
 * run the query, and only then measures the widths to fix the window's size. Nothing calls carrega
 * again, so showing the same dialog later does not refresh its rows. The model, grid and button
 * belong to the dialog through Qt's parenting.
 */
#include "documents/ui/WVCativos.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Ecra.h"
#include "controls/ModeloConsulta.h"
#include "controls/PoeIcone.h"
#include "masterfiles/CativosFornecedor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// These window flags leave a title bar without a close box, so the dialog is ended with the button
// or Escape.
WVCativos::WVCativos(QSqlDatabase& db, const QString& fornecedor, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , DBGrid1(new QTableView(this))
    , Fechar(new QPushButton(QStringLiteral("&Fechar"), this))
    , modelo_(new ModeloConsulta(this))
{
    setWindowTitle(QStringLiteral("Visualização de Docs. que Cativam Verba"));
    PoeIcone(this);
    DBGrid1->setModel(modelo_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    ColunasGrelha::aplica(DBGrid1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
    // Must come before larguraMinima, which measures the columns defined here.
    carrega(db, fornecedor);
    // The layout's size, wider where the columns need it.
    DBGrid1->setMinimumWidth(ColunasGrelha::larguraMinima(DBGrid1));
    // minimumSizeHint takes in the grid's minimum width just set, so the window grows past
    // Ecra::px(10500) when the columns need more.
    setFixedSize(std::max(Ecra::px(10500), minimumSizeHint().width()), Ecra::px(4500));
}

void WVCativos::carrega(QSqlDatabase& db, const QString& fornecedor)
{
    // No number or date formats: the amount with the regional decimal sign.
    using T = ModeloConsulta::Coluna::Tipo;
    // Codes as long as they are stored, the date as stored; the observations
    // take the room left.
    modelo_->defineColunas({{.titulo = QStringLiteral("TIPO"), .tamanho = 2},
                            {.titulo = QStringLiteral("NUMERO"), .tamanho = 12},
                            {.titulo = QStringLiteral("DATA"), .tamanho = 10},
                            {QStringLiteral("OBSERVAÇÕES")},
                            {QStringLiteral("VALOR"), T::Montante, ModeloConsulta::Coluna::TodasAsCasas},
                            {.titulo = QStringLiteral("C.CUSTO"), .tamanho = 5},
                            {.titulo = QStringLiteral("RUBRICA"), .tamanho = 20}});
    chamaGuardado([&] { modelo_->carrega(db, CativosFornecedor::sql(), {fornecedor}); });
}
