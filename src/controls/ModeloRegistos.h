#pragma once

#include "controls/ColunasGrelha.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>

// Read-only rows that a rule has read, shown in the columns asked for. It
// holds no statement open on the window's connection, so the connection
// keeps no old read snapshot between one write and the next.
class ModeloRegistos : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString coluna; // column of the rows
        QString titulo;
        ColunasGrelha::Coluna medida{}; // how wide it is
    };

    explicit ModeloRegistos(QList<Coluna> colunas, QObject* parent = nullptr);

    void defineLinhas(QList<QSqlRecord> linhas);
    const QSqlRecord& linha(int i) const { return linhas_.at(i); }
    int linhas() const { return int(linhas_.size()); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int seccao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<Coluna> colunas_;
    QList<QSqlRecord> linhas_;
};
