#pragma once

#include "core/Montante.h"
#include "sheets/CCRubricas.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/ObservacoesImpressas.h"
#include "sheets/RostoFolha.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Edatas;
class Ligacao;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class cPrinter;
struct ModeloObservacoes;
struct ModeloRosto;

// "Impressão de Folhas de Pagamento": finds supplier or salary payment sheets
// by dates or number, keeps the print options and the signatories of the
// forms, and prints the chosen sheet. The print routines of the payment-sheet
// forms are members of this window: they share its connection, its option
// boxes and its one print job.
class WImpFolha : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WImpFolha* abre();
    ~WImpFolha() override;

    void Pesquisa(); // "&Pesquisar Folhas "
    void Imprime();  // "I&mprimir"
    void Fecha();    // "&Fechar": saves the four print options, then closes

    // Adds one row to the list: the state shows "Aberta" for aberto "S",
    // "Processada" otherwise.
    void InsereFolhaLista(const QString& numero, const QString& dataFolha, const QString& valor,
                          const QString& aberto, const QString& meses);

    // Builds the tree of a supplier sheet and prints it: formato 1 A3, 2 A4;
    // EC 1 preview, 2 printer. Total and months are the listed ones.
    void CarregaRubricas(const QString& MFolha, int16_t formato, int16_t EC, Montante MTotal, const QString& XMes);
    // Sets the page origin and hands the tree to the driver of the format;
    // any other format prints nothing.
    void ImprimeFolha(int16_t EC, const QString& MFolha, int16_t formato, const CCRubricas& XRubricas,
                      Montante MTotal, const QString& XMes);

    // The print drivers (WImpFolhaA4.cpp, WImpFolhaA3.cpp, WImpFolhaOrdenados.cpp).
    void ImpFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                    const CCRubricas& XRubricas);
    // The A3 driver: one job on A3 landscape, whose printer must take A3.
    // A sheet with a withholding goes to ImpFolhaA3Descontos; otherwise the
    // cover side (observations on the left half, the cover on the right) and
    // the detail side, both when printing two-sided, else the side the user
    // chooses. The job is shown at the end whatever was chosen.
    void ImpFolhaA3(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                    const CCRubricas& XRubricas);
    // The same sheet with the withholdings block on its cover and the net
    // and gross amount lines on its observations half, on the job
    // ImpFolhaA3 opened; it leaves the job for ImpFolhaA3 to show.
    void ImpFolhaA3Descontos(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                             const CCRubricas& XRubricas);
    void IMPORDENA(int16_t EC, const QString& Folha, Montante TOTALI);

    // The detail side of an A3 sheet ("Movimentos e Valores",
    // WImpFolhaConteudoA3.cpp) on PrtFolha, which the caller has opened on A3
    // landscape and shows afterwards: every heading with its parent headings,
    // payees and documents, with partial sums, totals carried from page to
    // page and the final sum row. Sets OrigemY to 0.
    void ConteudoFolhaA3(int16_t EC, const CCRubricas& XRubricas);
    // The next line position, Passo below Linha. Past 263 mm the page ends
    // with the running totals carried at its foot and a new page starts with
    // the form's header; the line position is then the first body line's.
    int16_t TransporteA3(int16_t EC, int16_t Linha, int16_t Passo, Montante TotParciais, Montante TotSomas,
                         Montante TotDotacoes);
    // The ruled form and column titles of the detail side on the current page
    // (WImpFolhaCabConteudoA3.cpp). Leaves "Times New Roman" 8 bold selected.
    void CabConteudoA3(int16_t EC);

    // The detail pages of an A4 sheet ("Conteúdo", WImpFolhaConteudoA4.cpp)
    // on PrtFolha from its current page, which the driver has turned to
    // landscape: every heading under its parent headings, its suppliers and
    // their documents, with the totals carried from page to page and the
    // closing sum line at the foot of the last page.
    void ConteudoFolhaA4(int16_t EC, const CCRubricas& XRubricas);
    // The next line position, Passo below Linha. From 166 on the page ends
    // with the running totals carried at its foot and a new page starts under
    // the column header; the line position is then the first body line's.
    int16_t TransporteA4(int16_t EC, int16_t Linha, int16_t Passo, Montante TotParciais, Montante TotSomas,
                         Montante TotDotacoes);
    // The boxed column header of the detail pages on the current page
    // (WImpFolhaCabConteudoA4.cpp). Leaves "Times New Roman" 8 regular.
    void CabConteudoA4(int16_t EC);
    // The observations page of an A4 sheet on PrtFolha's current page
    // (WImpFolhaObservacoes.cpp): the special text, or the observations of
    // each heading and supplier pair and the general ones; the amount lines,
    // the place and date and the signatures. What would come below the
    // closing note goes on to a new page.
    void ObservacoesFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const CCRubricas& XRubricas);
    // The sheet's observations and signatories; none when they cannot be
    // read (the user has been told why).
    std::optional<ObservacoesImpressas> LeObservacoes(const QString& MFolha, const CCRubricas& XRubricas);
    // Any observations layout on the current page; `liquido` is the amount of
    // the net line, none for a page without it.
    void DesenhaObservacoes(const ModeloObservacoes& m, const ObservacoesImpressas& o, Montante MTotal,
                            std::optional<Montante> liquido);

    // The cover "MOD. F - 4" of a supplier sheet on PrtFolha's current page
    // (WImpFolhaRosto.cpp): a sheet with a withholding goes to the cover with
    // the withholdings block. Heading rows beyond the cover's room go on to
    // further pages, followed by the total line.
    void RostoFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes);
    void RostoFolhaA4ComDescontos(int16_t EC, const QString& Folha, Montante TotalFolha, const QString& XMes);
    // The cover's values of a sheet; none when they cannot be read (the
    // user has been told why).
    std::optional<RostoFolha> LeRosto(const QString& MFolha);
    // Any cover variant from its layout and the sheet's values.
    void DesenhaRosto(const ModeloRosto& m, const RostoFolha& v, const QString& MFolha, Montante MTotal,
                      const QString& XMes);

    // The window's one print job, made on first use; each print starts a new
    // document on it.
    cPrinter& PrtFolha();
    // A new page of the job; an A3 job printed without margins is given
    // them at 0 again, as each new page brings the job's own back.
    void NovaPagina();

    // Page origin in millimetres of the detail pages.
    int16_t OrigemX = 0;
    int16_t OrigemY = 0;

    Edatas* DataIni;
    Edatas* DataFim;
    QLineEdit* NumFolha;
    QRadioButton* FForn;
    QRadioButton* FOrd;
    QPushButton* Carregar;
    QTreeWidget* Folhas;
    QTabWidget* SSTab1;
    QCheckBox* chkRosto;
    QCheckBox* chkConteudo;
    QCheckBox* chkObservacoes;
    QCheckBox* chkDuplex;
    QCheckBox* chkIgnoraMargens;
    QPushButton* Imprimir;
    QPushButton* Fechar;
    QTabWidget* SSTab2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* txtNomeAssina;
    QLineEdit* Text3;
    QCheckBox* ImpCap;
    QCheckBox* ImpParc;
    QCheckBox* ImpContaC;
    QCheckBox* chkImprimeParciaisUmDoc;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WImpFolha(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    void leOpcoes();
    // The sides of an A3 sheet on the job the driver opened: both when
    // printing two-sided, else the one the user picks; `ladoRosto` draws the
    // cover side. Cancelling leaves the job empty, to be shown on screen.
    void LadosA3(int16_t EC, const CCRubricas& XRubricas, const std::function<void()>& ladoRosto);

    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<cPrinter> prtFolha_;
    // The configura texts of the form being drawn, read before drawing.
    ConfiguraFolha configuraFolha_;
    // The A3 job being printed with "Ignorar Margens": every new page has
    // its margins set to 0.
    bool margensZeroNovaPagina_ = false;
    // The kind of the sheets the list shows: "F" supplier, "O" salary.
    QString naturezaLista_;
};
