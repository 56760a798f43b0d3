#pragma once

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QWidget>

#include <memory>
#include <vector>

class cPrinter;
class CriterioListagem;
class Edatas;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The common parts of a report window: its criteria, the period, the print
// and exit buttons, and the print handler. A listing says what it prints
// (descricao) and computes its rows (calculaLinhas); the prompt, the pages,
// the carried totals, the footers and the preview are shared.
class JanelaListagem : public QWidget {
    Q_OBJECT

public:
    explicit JanelaListagem(bool temPeriodo, QWidget* pai = nullptr);
    ~JanelaListagem() override;

    // The print handler: validation, destination prompt, rows, document.
    // False when nothing was shown or printed.
    bool imprime();

    // Stored dates ("yyyy-mm-dd") of the period; "" when not a date.
    QString dataInicial() const;
    QString dataFinal() const;
    // "De <start>  a  <end>" as the header prints it.
    QString textoPeriodo() const;

    Edatas* txtDataInicial = nullptr;
    Edatas* txtDataFinal = nullptr;
    // Their labels, which give the dates' mnemonics.
    QLabel* lblDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdSair = nullptr;

protected:
    // Adds a criterion row above the period, in a frame of its own when a
    // caption is given.
    CriterioListagem* acrescentaCriterio(CriterioListagem* criterio, const QString& moldura = {});
    virtual DescricaoListagem descricao() const = 0;
    virtual std::vector<LinhaListagem> calculaLinhas() = 0;
    // The checks before a print: the criteria, then the period.
    virtual bool valida();
    // After the checks, run guarded: the prompt, the rows and the document.
    virtual bool executa();

    cPrinter& job();

private:
    bool validaPeriodo();

    bool temPeriodo_;
    QVBoxLayout* criterios_ = nullptr;
    std::vector<CriterioListagem*> listaCriterios_;
    std::unique_ptr<cPrinter> job_;
};
