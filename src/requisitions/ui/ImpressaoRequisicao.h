#pragma once

#include "requisitions/RequisicaoImpressa.h"

#include <QString>

#include <array>

class cPrinter;

// The printed requisition form "Mod. R Q 1" laid out on a job already
// started, from rows read before: every page of every copy carries its top
// block (Header), its item lines with their breaks, and its bottom block
// (Footer); the VAT summary and the total close the last page of a copy.
// All six margins are 0 on every page.
class ImpressaoRequisicao {
public:
    // The requisition must be Pronta. `assina` and `responsavel` are the
    // signatory and the authorising official the window shows.
    ImpressaoRequisicao(cPrinter& prt, const RequisicaoImpressa& r, QString assina, QString responsavel);

    // The copies 1 to `copias`, each from page 1 and from a new page, with
    // values ("Com Valores") or without. With more than four VAT rates each
    // copy says so (ResumoIvaRequisicao::MaisDeQuatroTaxas) and is printed.
    void imprime(int copias, bool comValores);

    // The top block of page `mpag` of copy `Vias` (1 to 3 have a label;
    // 4 an empty one; any other none). Leaves the font at arial 10 bold italic.
    void Header(int mpag, int Vias);
    // The bottom block from `FimGrelha` (mm) down: the form puts it at 206.
    void Footer(double FimGrelha);

    // The labels of the copies; the fourth is never set.
    std::array<QString, 4> NomesVias{QStringLiteral("Original"), QStringLiteral("Duplicado"),
                                     QStringLiteral("Triplicado"), QString()};

private:
    void copia(int vias, bool comValores);
    // Ends the page full at the line position: "CONTINUA", the footer, a new
    // page with its header.
    void quebra(int vias, int& mpag, double& y);
    void margens();

    cPrinter& prt_;
    const RequisicaoImpressa& r_;
    QString assina_;
    QString responsavel_;
};
