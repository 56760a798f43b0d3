#pragma once

#include "salaries/AvisosLancamento.h"

#include <QString>
#include <QWidget>

#include <memory>

class Edatas;
class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Avisos de Lançamento": the processed supplier or salary sheets of a date
// range; the posting notice typed for the sheet clicked is written on its
// lines and movements, which from then on count as paid.
class WAvisosLanc : public QWidget {
    Q_OBJECT

public:
    // The window with its own connection; null, after the error message,
    // when the database cannot be opened.
    static WAvisosLanc* abre();
    ~WAvisosLanc() override;

    // The list's columns.
    enum Coluna { ColNumero, ColData, ColValor, ColAvisoNumero, ColAvisoData };

    void Carregar_Click();
    void Folhas_Click();
    void Command1_Click();

    Edatas* DataIni;
    Edatas* DataFim;
    QRadioButton* FForn;
    QRadioButton* FOrd;
    QPushButton* Carregar;
    QTreeWidget* Folhas;
    QLabel* Label2;
    QLineEdit* NumAv;
    Edatas* DatAv;
    QPushButton* Command1;
    QPushButton* Fechar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WAvisosLanc(std::unique_ptr<Ligacao> ligacao);

    std::unique_ptr<Ligacao> ligacao_;
    QString naturezaLista_;    // the kind of the sheets listed
    QString naturezaEscolhida_; // the kind of the sheet in "Nº de Folha"
    AvisosLancamento::AvisoListado avisoListado_; // that sheet's notice as listed
};
