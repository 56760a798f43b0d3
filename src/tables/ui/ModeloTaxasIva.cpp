/*
 * Holds the VAT rates being edited, each row with the value read, the value typed and a flag for
 * unsaved changes. defineTaxas() loads the rows, setData() records an edit and sets the flag, and
 * gravada() must be called once the row is stored, to make the typed value the read one. The last
 * row is the empty line for a new rate.
 */
#include "tables/ui/ModeloTaxasIva.h"

#include "core/MainMod.h"

// Loading an empty list still adds the empty line, so a last row exists from the start.
ModeloTaxasIva::ModeloTaxasIva(QObject* parent) : QAbstractTableModel(parent) { defineTaxas({}); }

void ModeloTaxasIva::defineTaxas(const QList<TaxasIva::Taxa>& taxas)
{
    beginResetModel();
    linhas_.clear();
    for (const TaxasIva::Taxa& t : taxas)
        linhas_ << Linha{t, t.taxa, false};
    linhas_ << Linha{};
    endResetModel();
}

bool ModeloTaxasIva::pendente(int linha) const
{
    return linha >= 0 && linha < linhas_.size() && linhas_.at(linha).alterada;
}

void ModeloTaxasIva::gravada(int linha, qint64 id)
{
    Linha& l = linhas_[linha];
    // Taken before the append below, after which this row is no longer the last.
    const bool nova = linhaNova(linha);
    l.lida = {id, l.escrita};
    l.alterada = false;
    emit headerDataChanged(Qt::Vertical, linha, linha);
    // The new line has become a stored rate, so another takes its place. The append may move the
    // rows in memory: l must not be used after it.
    if (nova) {
        beginInsertRows({}, int(linhas_.size()), int(linhas_.size()));
        linhas_ << Linha{};
        endInsertRows();
    }
}

int ModeloTaxasIva::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

int ModeloTaxasIva::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 1; }

Qt::ItemFlags ModeloTaxasIva::flags(const QModelIndex& indice) const
{
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant ModeloTaxasIva::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= linhas_.size())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        return TaxasIva::texto(linhas_.at(indice.row()).escrita, SimboloDecimal);
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool ModeloTaxasIva::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (papel != Qt::EditRole || !indice.isValid() || indice.row() >= linhas_.size())
        return false;
    // The outer optional is empty when the text is refused, the inner one when it is accepted but
    // holds no rate.
    const std::optional<std::optional<Montante>> lida = TaxasIva::le(valor.toString(), SimboloDecimal);
    if (!lida)
        return false;
    Linha& l = linhas_[indice.row()];
    l.escrita = *lida;
    // Typed back to what was read, or an empty line left empty: nothing to save.
    l.alterada = linhaNova(indice.row()) ? l.escrita.has_value() : l.escrita != l.lida.taxa;
    emit dataChanged(indice, indice);
    emit headerDataChanged(Qt::Vertical, indice.row(), indice.row());
    return true;
}

QVariant ModeloTaxasIva::headerData(int seccao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal)
        return seccao == 0 ? QVariant(QStringLiteral("Taxa")) : QVariant();
    // The record selectors: a row being edited, and the line of a new rate.
    if (seccao >= 0 && seccao < linhas_.size() && linhas_.at(seccao).alterada)
        return QStringLiteral("✎");
    // Reached only by rows without unsaved changes, so a new line being typed shows the pencil and
    // not the asterisk.
    return linhaNova(seccao) ? QStringLiteral("*") : QString();
}
