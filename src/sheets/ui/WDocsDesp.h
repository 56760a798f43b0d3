#pragma once

#include <QWidget>

#include <memory>

class Ligacao;
class ModeloConsulta;
class QPushButton;
class QTableView;

// The list of permanent-fund expense documents, from which they are issued,
// printed and deleted. A read-only list with its own four actions, not a
// maintenance window: documents are never edited once written.
class WDocsDesp : public QWidget {
    Q_OBJECT

public:
    static WDocsDesp* abre();
    ~WDocsDesp() override;

    QTableView* DBGrid1 = nullptr;
    QPushButton* cmdNovo = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* cmdFechar = nullptr;

    void NovoDoc();
    void Imprimir();
    void EliminarDoc();
    // Re-reads the table.
    void le();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WDocsDesp(std::unique_ptr<Ligacao> ligacao);
    // The current row's number; 0 when there is none.
    qint64 numeroActual() const;

    std::unique_ptr<Ligacao> ligacao_;
    ModeloConsulta* modelo_ = nullptr;
};
