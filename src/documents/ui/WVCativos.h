#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class ModeloConsulta;
class QPushButton;
class QTableView;

// "Visualização de Docs. que Cativam Verba": the requisition commitments of
// one supplier in a read-only grid, oldest first. Shown modally.
class WVCativos : public QDialog {
    Q_OBJECT
public:
    // The supplier's stored code; the connection is the caller's.
    WVCativos(QSqlDatabase& db, const QString& fornecedor, QWidget* pai = nullptr);

    QTableView* DBGrid1;
    QPushButton* Fechar;

private:
    void carrega(QSqlDatabase& db, const QString& fornecedor);

    ModeloConsulta* modelo_;
};
