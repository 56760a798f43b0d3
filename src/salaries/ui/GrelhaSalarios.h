#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlQueryModel;

// The read-only grids of the salary windows: a statement's rows read whole
// into a QSqlQueryModel (no statement stays open on the window's
// connection), shown through columns declared as text, amount (two decimals,
// regional separators, right-aligned) or date ("dd-mmm-yyyy" with the
// month's short name in lower case).
class GrelhaSalarios : public QIdentityProxyModel {
    Q_OBJECT
public:
    enum class Tipo { Texto, Montante, Data };
    struct Coluna {
        int campo; // column of the statement
        QString titulo;
        Tipo tipo = Tipo::Texto;
    };

    GrelhaSalarios(QList<Coluna> colunas, QObject* pai);

    // Runs the statement with its bound values and reads every row; throws
    // ErroBD, with the grid emptied, when it fails.
    void carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores);
    void limpa();

    // The stored value of a statement's column in a row.
    QVariant valor(int linha, int campo) const;

    // Shows only the declared columns of the view.
    void mostraColunas(class QTableView* vista) const;

    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int seccao, Qt::Orientation orientacao, int papel) const override;

    // "15-mar-2026"; the text as it is when it names no date.
    static QString dataCurta(const QString& amd);

private:
    const Coluna* coluna(int campo) const;

    QSqlQueryModel* sql_;
    QList<Coluna> colunas_;
};
