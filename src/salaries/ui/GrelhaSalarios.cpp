/*
 * Joins a query model to a read-only table view and keeps the statement's extra columns available
 * but hidden. Loading fills the model, hides those columns and picks the current row; the window
 * then reads values by row and statement column.
 */
#include "salaries/ui/GrelhaSalarios.h"

#include "controls/Ecra.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QTableView>

// The column count is taken in the initialiser list, before the body moves `colunas` away.
GrelhaSalarios::GrelhaSalarios(QList<ModeloConsulta::Coluna> colunas, QWidget* pai)
    : QObject(pai)
    , modelo_(new ModeloConsulta(this))
    , vista_(new QTableView(pai))
    , visiveis_(int(colunas.size()))
{
    modelo_->defineColunas(std::move(colunas));
    vista_->setObjectName(QStringLiteral("DBGrid1"));
    vista_->setModel(modelo_);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->verticalHeader()->setDefaultSectionSize(Ecra::px(255));
}

void GrelhaSalarios::carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores, int campo,
                             qint64 chave)
{
    modelo_->carrega(db, sql, valores);
    // With 5 declared columns and 9 in the statement, columns 5 to 8 are hidden, yet valor still
    // reads them.
    for (int c = 0; c < modelo_->columnCount(); ++c)
        vista_->setColumnHidden(c, c >= visiveis_);
    vista_->resizeColumnsToContents();
    // Starts at the first row, or -1 for an empty result, which selects nothing. A negative
    // `campo` skips the search; if several rows match, the last wins.
    int linha = modelo_->rowCount() > 0 ? 0 : -1;
    for (int r = 0; campo >= 0 && r < modelo_->rowCount(); ++r)
        if (valor(r, campo).toLongLong() == chave)
            linha = r;
    if (linha >= 0)
        vista_->setCurrentIndex(modelo_->index(linha, 0));
}

void GrelhaSalarios::limpa() { modelo_->clear(); }

int GrelhaSalarios::linhas() const { return modelo_->rowCount(); }

QVariant GrelhaSalarios::valor(int linha, int campo) const { return modelo_->record(linha).value(campo); }

std::optional<int> GrelhaSalarios::linhaActual() const
{
    const QModelIndex i = vista_->currentIndex();
    if (!i.isValid() || i.row() >= modelo_->rowCount())
        return std::nullopt;
    return i.row();
}
