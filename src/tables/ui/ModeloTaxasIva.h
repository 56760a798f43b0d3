#pragma once

#include "tables/TaxasIva.h"

#include <QAbstractTableModel>
#include <QList>

// The VAT rates as the grid edits them: one column "Taxa", and below the
// stored rows an empty line on which a new rate is typed. A row keeps what
// was typed until the window saves it; nothing here touches the database.
class ModeloTaxasIva : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloTaxasIva(QObject* parent = nullptr);

    // The stored rates; the empty line follows them.
    void defineTaxas(const QList<TaxasIva::Taxa>& taxas);

    // Whether the row is the empty line for a new rate.
    bool linhaNova(int linha) const { return linha == int(linhas_.size()) - 1; }
    // Whether the row holds a typed value that is not saved yet.
    bool pendente(int linha) const;
    // The row as it was read (id 0 on the empty line) and the value typed.
    const TaxasIva::Taxa& lida(int linha) const { return linhas_.at(linha).lida; }
    const std::optional<Montante>& escrita(int linha) const { return linhas_.at(linha).escrita; }
    // After a save: the row holds the value as stored; a saved new line
    // gets its id and a new empty line comes below it.
    void gravada(int linha, qint64 id);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    // Takes the text typed with the regional decimal separator; refuses one
    // that is not a number.
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    QVariant headerData(int seccao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    struct Linha {
        TaxasIva::Taxa lida;
        std::optional<Montante> escrita;
        bool alterada = false;
    };
    QList<Linha> linhas_;
};
