#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class Edatas;
class Ligacao;
class QPushButton;
class QRadioButton;
class QSqlDatabase;
class QTreeWidget;
class cPrinter;

// "Impressão do Resumo da Folha": lists the supplier payment sheets with a
// line dated in a period, with their net totals, states and months, and
// prints a summary of the sheet chosen in the list.
class WImpResFolha1 : public QWidget {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WImpResFolha1* abre();
    ~WImpResFolha1() override;

    // "&Pesquisar Folhas ": both dates wanted first; each search replaces
    // the list.
    void Carregar_Click();
    // Adds one row: the state shows "Aberta" for aberto "S", "Processada"
    // otherwise.
    void InsereFolhaLista(const QString& numero, const QString& dataFolha, const QString& valor, const QString& aberto,
                          const QString& meses);
    // "&Imprimir": the chosen summary of the selected sheet, whatever the
    // dates and the list now hold.
    void Imprimir_Click();

    // What the summaries take from the window when they run: the number of
    // the selected row ("" when none), the connection and the window's one
    // print job, made on first use.
    QString numeroEscolhido() const;
    QSqlDatabase& db();
    cPrinter& job();

    Edatas* DataIni;
    Edatas* DataFim;
    QRadioButton* optRes1;
    QRadioButton* optRes2;
    QPushButton* Carregar;
    QTreeWidget* Folhas;
    QPushButton* Imprimir;
    QPushButton* Fechar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WImpResFolha1(std::unique_ptr<Ligacao> ligacao);
    // The two summaries of the selected sheet, on the window's connection
    // and print job, named by its caption.
    void ImpResumo1();
    void ImpResumo2();

    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<cPrinter> job_;
};
