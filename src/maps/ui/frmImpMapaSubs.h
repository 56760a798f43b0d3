#pragma once

#include "maps/MapaSubsidios.h"
#include "maps/ui/ImpressaoMapaSubsidios.h"
#include "planlistings/ui/JanelaListagemPlano.h"

#include <memory>
#include <optional>
#include <vector>

class cPrinter;
class CriterioListagem;
class QCheckBox;

// "Mapa de Subsídios não Rembolsáveis": the subsidies paid in a period, by
// place, supplier and heading, printed and, when asked, also written to a
// workbook. The "all" boxes only choose the clauses: every code field stays
// open, is checked when left, and the place codes typed name the place
// column whatever the boxes say.
class frmImpMapaSubs : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static frmImpMapaSubs* abre();
    ~frmImpMapaSubs() override;

    CriterioListagem* Ilha;       // chkTodasIlhas, txtIlha, cmdIlha, lblIlha
    CriterioListagem* Concelho;   // chkTodosConcelhos, txtConcelho, cmdConcelho, lblConcelho
    CriterioListagem* Freguesia;  // chkTodasFreg, txtFreguesia, cmdFreguesia, lblFreguesia
    CriterioListagem* Fornecedor; // TodosF, CForn, P5, DForn
    CriterioListagem* Rubrica;    // l_todas, l_conta, um, l_titulo
    QCheckBox* chkQuebraPag;
    QCheckBox* chkExcel;

protected:
    // The codes are checked after the destination has been chosen.
    bool valida() override { return true; }
    // The options kept, the prompt, the checks, the rows, the file's name,
    // the document and the workbook.
    bool executa() override;

private:
    explicit frmImpMapaSubs(std::unique_ptr<Ligacao> ligacao);

    MapaSubsidios::Filtro filtro() const;
    // False, after telling the user and sending the focus there, for a
    // refusal.
    bool aceita(MapaSubsidios::Recusa recusa);
    // The workbook's path, or none when the user cancelled.
    std::optional<QString> escolheFicheiro();
    // The workbook of the map's rows; a file that cannot be written is said.
    void exporta(const std::vector<MapaSubsidios::Linha>& linhas, const ImpressaoMapaSubsidios::Dados& mapa,
                 const QString& ficheiro);

    // Made anew at each print that gets past the prompt.
    std::unique_ptr<cPrinter> prt_;
};
