#pragma once

#include "controls/ModeloConsulta.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

class QTableView;
class QWidget;

// The read-only grid (DBGrid1) of the salary windows over the shared list
// model: the statement's first columns shown as declared, the rest hidden
// for the window to read, whole rows chosen one at a time.
class GrelhaSalarios : public QObject {
    Q_OBJECT
public:
    GrelhaSalarios(QList<ModeloConsulta::Coluna> colunas, QWidget* pai);

    QTableView* vista() const { return vista_; }

    // Reads the statement (throwing ErroBD, with the grid emptied, when it
    // fails) and stands on the row whose statement column `campo` holds
    // `chave`, else on the first.
    void carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores, int campo = -1,
                 qint64 chave = 0);
    // Lets the statement go (before its connection).
    void limpa();

    int linhas() const;
    // The stored value of a statement's column in a row.
    QVariant valor(int linha, int campo) const;
    // The grid's current row; nullopt when it stands on none.
    std::optional<int> linhaActual() const;

private:
    ModeloConsulta* modelo_;
    QTableView* vista_;
    int visiveis_;
};
