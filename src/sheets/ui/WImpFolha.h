#pragma once

#include "core/Montante.h"
#include "sheets/CCRubricas.h"
#include "sheets/FolhaEncontrada.h"
#include "sheets/ui/OpcoesImpressaoFolha.h"
#include "sheets/ui/ValoresFolhaImpressa.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class Edatas;
class Ligacao;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class cPrinter;

// "Impressão de Folhas de Pagamento": finds supplier or salary payment sheets
// by dates or number, keeps the print options and the signatories of the
// forms, and prints the chosen sheet: it reads the options once and the
// sheet's values first, and hands them to the print of the form.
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
    // EC 1 preview, 2 printer. Total and months are the search's.
    void CarregaRubricas(const QString& MFolha, int16_t formato, int16_t EC, Montante MTotal, const QString& XMes);
    // Sets the page origin and hands the tree to the print of the format;
    // any other format prints nothing.
    void ImprimeFolha(int16_t EC, const QString& MFolha, int16_t formato, const CCRubricas& XRubricas,
                      Montante MTotal, const QString& XMes);

    // The A4 print, with the parts ticked on the tab "A4"; none ticked is
    // refused with a message.
    void ImpFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                    const CCRubricas& XRubricas);
    // The A3 print, whose printer must take A3: both sides when printing
    // two-sided, else the side the user chooses.
    void ImpFolhaA3(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                    const CCRubricas& XRubricas);
    // The salary sheet's page; a number without lines is said so.
    void IMPORDENA(int16_t EC, const QString& Folha, Montante TOTALI);

    // The print options as the controls stand now.
    OpcoesImpressaoFolha opcoesImpressao() const;
    // What a supplier sheet's print reads: configura always, the cover's
    // values and the observations when asked for. A part that cannot be read
    // is left empty, the user told why.
    ValoresFolhaImpressa leValores(const QString& MFolha, Montante MTotal, const QString& XMes,
                                   const CCRubricas& XRubricas, bool rosto, bool observacoes);

    // The window's one print job, made on first use; each print starts a new
    // document on it.
    cPrinter& PrtFolha();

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

    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<cPrinter> prtFolha_;
    // The kind of the sheets the list shows: "F" supplier, "O" salary.
    QString naturezaLista_;
    // The sheets the list shows, each row holding its index here.
    std::vector<FolhaEncontrada> folhas_;
};
