#pragma once

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class cPrinter;
class CriterioListagem;
class Edatas;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SelOpta;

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
    // A row of a caption and an option list under the criteria added so
    // far; the list shows its first entry.
    struct LinhaOpcoes {
        QLabel* legenda;
        SelOpta* opcoes;
    };
    LinhaOpcoes acrescentaOpcoes(const QString& legenda, const QString& lista);
    // A check box on a row of its own under the period.
    QCheckBox* acrescentaCaixa(const QString& texto, bool marcada);
    // A caption and its field on a row of their own under the period (and
    // the check boxes above it), next in the order of Tab and Enter.
    void acrescentaLinha(QLabel* legenda, QWidget* campo);
    // "&Imprimir" and "&Saida" share the window's width.
    void botoesLarguraToda();
    // A child window of this name and caption without control box (its exit
    // button closes it) or, when asked, with a close box alone, of its size
    // as designed (in twips), fixed, shown at the top left of the main
    // window's working area.
    void fixaJanela(const QString& nome, const QString& legenda, QSize twips, bool caixaFechar = false);
    void showEvent(QShowEvent* evento) override;
    virtual DescricaoListagem descricao() const = 0;
    virtual std::vector<LinhaListagem> calculaLinhas() = 0;
    // The checks before a print: the criteria, then the period.
    virtual bool valida();
    // After the checks, run guarded: the prompt, the rows and the document.
    virtual bool executa();

    cPrinter& job();
    // Refuses an empty date of the period, telling the user.
    bool validaPeriodo();

private:
    // Puts the control after the last one under the period (after the
    // period itself when it is the first) in the order of Tab and Enter.
    void segueNaOrdem(QWidget* controlo);

    bool temPeriodo_;
    QVBoxLayout* criterios_ = nullptr;
    QVBoxLayout* depoisPeriodo_ = nullptr;
    QHBoxLayout* botoes_ = nullptr;
    QWidget* ultimoDepoisPeriodo_ = nullptr;
    std::optional<QSize> tamanho_;
    std::vector<CriterioListagem*> listaCriterios_;
    std::unique_ptr<cPrinter> job_;
};
