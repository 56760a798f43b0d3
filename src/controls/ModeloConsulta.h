#pragma once

#include "controls/ColunasGrelha.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantList>

// The read-only list of a grid, read from one statement: each column
// declared as text, an amount or a date, its title in the header. Amounts
// stand right-aligned; a Null shows empty, and a value that is not what its
// column declares shows as it is stored. The header tells the grid how wide
// each column is (ColunasGrelha): amounts and dates as their format, a code
// as its stored length, and a text column with neither a length nor a sample
// is free text, which takes the room the others leave.
class ModeloConsulta : public QSqlQueryModel {
public:
    struct Coluna {
        enum class Tipo {
            Texto,    // as stored
            Montante, // with `casas` decimals and grouping; TodasAsCasas: as stored, the regional decimal sign
            Mascara,  // "#,###,###,###.###": up to three decimals, those not trailing zeros
            Data,     // "dd-mm-yyyy"
            DataHora, // "dd-mmm-yyyy hh:mm", the month's short name
            DataMes,  // "dd-mmm-yyyy", the month's short name in lower case
        };
        static constexpr int TodasAsCasas = -1;

        QString titulo;
        Tipo tipo = Tipo::Texto;
        int casas = 2;
        int tamanho = 0;   // a code: its stored length, shown whole
        int largura = 0;   // the width the layout gives, in twips
        QString amostra{}; // the widest value expected, shown whole

        ColunasGrelha::Coluna medida() const;
    };

    explicit ModeloConsulta(QObject* pai = nullptr);

    // The columns of the statements the model reads, in their order. The
    // statement may give more: those show as they are, untitled (a grid
    // usually hides them).
    void defineColunas(QList<Coluna> colunas);

    // Binds the values, runs the statement and reads every row, so that no
    // statement stays open on the connection. Throws ErroBD when it cannot;
    // the list is then empty. A server's session found lost is opened again
    // and the read run once more.
    void carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int seccao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    void le(QSqlDatabase& db, const QString& sql, const QVariantList& valores);
    QString mostra(const Coluna& coluna, const QVariant& valor) const;

    QList<Coluna> colunas_;
};
