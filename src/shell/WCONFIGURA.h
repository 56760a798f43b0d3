#pragma once

#include "controls/CaixaMultilinha.h"
#include "core/RegistoCarregado.h"

#include <QList>
#include <QWidget>

#include <optional>

class Inteiro;
class Ligacao;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SelOpta;
class Valor;

// "Configurações Automáticas": shows and edits the first configura record of
// the year. A save writes the record and its audit row together, only if no
// other workstation changed the record since it was read, and puts the new
// values in force at once.
class WCONFIGURA : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database and the record
    // (added first when the table has none); null, after saying why, when the
    // database cannot be opened or the record cannot be read.
    static WCONFIGURA* abre();
    ~WCONFIGURA() override;

    void Alterar();  // "&Alterar": reads the record again and allows editing
    bool Registar(); // "&Registar"; false when nothing was stored (the typed values stay)
    void Cancelar(); // "&Cancelar"
    void Saida();    // "&Saida"

    QTabWidget* SSTab1;
    // Page 1
    QLineEdit* l_titulo;
    QLineEdit* l_contribuinte;
    QLineEdit* Entidade;
    QList<QLineEdit*> l_Cab; // l_Cab1 to l_Cab5
    SelOpta* l_controlo;
    Valor* ConvEuro;
    QLineEdit* TContrib;
    // Page 2
    QCheckBox* l_excededota;
    QCheckBox* l_cativos;
    QCheckBox* l_transitcativo;
    QCheckBox* l_altdotini;
    QCheckBox* L_EliMovOrc;
    QCheckBox* chkReqPodeLancDatasAnt;
    QCheckBox* chkReqTransPodeLancDatasAnt;
    Inteiro* L_LINHA;
    QLineEdit* locpag;
    SelOpta* eselTipoCalcIva;
    SelOpta* L_ArrTlin;
    SelOpta* L_ArrVIva;
    SelOpta* L_ArrTotal;
    Inteiro* eintNumCasasPunit;
    Inteiro* eintNumCasasQty;
    // Page 3
    QLineEdit* txtDescCap;
    QLineEdit* txtDescDiv;
    QLineEdit* txtDescSubDiv;
    QLineEdit* txtDescCodigo;
    QLineEdit* txtDescAlinea;
    CaixaMultilinha* txtDescPagRosto;
    CaixaMultilinha* txtDescRecRosto;
    CaixaMultilinha* txtDescRecTesouRosto;
    CaixaMultilinha* txtDescRodapeRosto;
    // Page 4
    QLineEdit* txtSMTPServer;
    QLineEdit* txtSMTPLogin;
    QLineEdit* txtSMTPPassword;
    QLineEdit* txtSMTPFrom;

    QPushButton* cmdAlterar;
    QPushButton* cmdRegistar;
    QPushButton* cmdCancelar;
    QPushButton* cmdSaida;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    WCONFIGURA(std::unique_ptr<Ligacao> ligacao, RegistoCarregado registo);
    void constroi();
    bool le();                    // reads the record and shows it; false after saying why not
    void mostra();                // the record's values into the controls
    void editavel(bool sim);      // editing or viewing state
    QVariantMap campos() const;   // the controls' values by field
    void mostraCampo(const QString& campo); // brings the field's control forward

    std::unique_ptr<Ligacao> ligacao_;
    std::optional<RegistoCarregado> registo_; // as last read; empty once it has gone
    QList<QLineEdit*> textos_;     // the bound one-line texts
    QList<CaixaMultilinha*> notas_; // the bound multi-line texts
    QList<QCheckBox*> caixas_;
    QList<SelOpta*> listas_;
    QList<Inteiro*> inteiros_;
};
