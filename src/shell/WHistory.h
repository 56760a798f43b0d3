#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>

#include <memory>

class Edatas;
class Ligacao;
class ModeloConsulta;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "Visualização dos Movimentos Efectuados pelos Vários Utilizadores": the
// audit log in a read-only grid, filtered by user, action and day. Opening it
// is itself logged.
class WHistory : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WHistory* abre();
    ~WHistory() override;

    // The statement of a filter: user code as typed ("" for any), action word
    // ("" or "TODOS" for any), stored date of one calendar day ("" for any).
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    static Consulta consulta(const QString& utilizador, const QString& accao, const QString& dataAMD);

    void Filtrar();  // "&Filtrar"
    void Todos();    // "&Todos"
    void Pesquisa(); // "&P"
    void Saida();    // "&SAIDA"

    QTableView* DBGrid1;
    QLineEdit* l_util;
    QPushButton* cmdPesquisa;
    QComboBox* l_combo;
    Edatas* l_data;
    QPushButton* cmdFiltrar;
    QPushButton* cmdTodos;
    QPushButton* cmdSaida;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WHistory(std::unique_ptr<Ligacao> ligacao);
    void carrega(const Consulta& c);

    std::unique_ptr<Ligacao> ligacao_;
    ModeloConsulta* modelo_;
};
