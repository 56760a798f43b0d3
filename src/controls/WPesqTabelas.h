#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Ligacao;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTreeView;

// The shared pick list over one table: every row in a sortable list, a
// search on any column, and the chosen row left in ResultadoPesquisa.
class WPesqTabelas : public QDialog {
    Q_OBJECT
public:
    struct Parametros {
        QStringList campos;          // column order
        QStringList titulos;
        QList<int> larguras;         // in units of 125 twips
        QString tabela;
        QString sufixo;              // "" or " WHERE ..." with "?" for its values
        QVariantList valoresSufixo;  // bound to the suffix's "?"
        QString baseDados;
        int colunaOrdem = 1;         // 1-based
        QList<int> colunasMontante;  // 1-based: stored amounts, shown regionally
        QList<int> colunasData;      // 1-based: stored dates, shown regionally
    };

    explicit WPesqTabelas(Parametros parametros, QWidget* parent = nullptr);
    ~WPesqTabelas() override;

    // Opens the connection and reads every row, sorted on the sort column.
    void carrega();
    // Reads the rows again, narrowed to those whose chosen column holds the
    // search text, if any.
    void pesquisa();
    // A click on a column header: sorts it the other way from the last click.
    void ordenaPorColuna(int coluna);
    // Leaves the selected row in ResultadoPesquisa and closes; with no row
    // the result is empty and the window stays open.
    void escolhe();

    // The sort direction of header clicks (0 ascending, 1 descending): one
    // for every pick list while the program runs.
    static int SentidoOrdem;

    QLabel* Ordenacao;
    QLineEdit* TextoPesquisa;
    QComboBox* ColunaPesquisa;
    QPushButton* Pesquisar;
    QLabel* NumeroRegistos;
    QTreeView* Lista;
    QPushButton* SairSelecionando;
    QPushButton* Cancelar;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objecto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void le(const QString& condicao, const QVariantList& valores);
    void ordena(int coluna, Qt::SortOrder ordem);
    void resultadoVazio();
    QString campoSQL(int coluna) const;

    Parametros p_;
    std::unique_ptr<Ligacao> ligacao_;
    QStandardItemModel* modelo_;
    QSortFilterProxyModel* ordem_;
};
