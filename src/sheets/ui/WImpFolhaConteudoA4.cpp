#include "sheets/ui/WImpFolha.h"

#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "core/Ligacao.h"
#include "printing/cPrinter.h"

#include <QCheckBox>

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

// A line whose position would reach this goes on the next page.
constexpr int16_t FimCorpo = 166;
// Parent headings with codes this short (chapter, division) may be left out.
constexpr qsizetype TamanhoCodigoDivisao = 5;
constexpr qsizetype TamanhoNome = 36;

QString valor(Montante m) { return Diversos.FDNum(m, 2); }

} // namespace

void WImpFolha::ConteudoFolhaA4(int16_t EC, const CCRubricas& XRubricas)
{
    cPrinter& prt = PrtFolha();
    // A configura that cannot be read leaves its texts empty: the pages are
    // still drawn whole.
    configuraFolha_ =
        calculaGuardado([this] { return ConfiguraFolha::le(ligacao_->db()); }).value_or(ConfiguraFolha{});
    const double x = OrigemX;
    // A body line at position `linha` has its text bottom 3 mm below the
    // origin added to it.
    auto y = [this](int16_t linha) { return double(OrigemY + linha + 3); };

    CabConteudoA4(EC);
    int16_t Linha = int16_t(OrigemY + 20);
    Montante TotParciais, TotSomas, TotDotacoes;
    int NumOrdem = 1;
    // Whether the last advance opened a new page.
    bool quebrou = false;
    auto avanca = [&](int16_t passo) {
        const int16_t seguinte = int16_t(Linha + passo);
        Linha = TransporteA4(EC, Linha, passo, TotParciais, TotSomas, TotDotacoes);
        quebrou = Linha != seguinte;
    };

    for (int k = 1; k <= XRubricas.Count(); ++k) {
        const CRubricas& rubrica = XRubricas.Item(k);
        prt.PFont(Fonte, 8);
        for (const CSubConta& sub : rubrica.CCSubContas) {
            if (!ImpCap->isChecked() && sub.Codigo.trimmed().size() <= TamanhoCodigoDivisao)
                continue;
            prt.L(sub.Codigo, y(Linha), x + 17);
            prt.L(sub.Titulo, y(Linha), x + 52);
            avanca(4);
        }
        prt.PFont(Fonte, 8, true);
        prt.L(rubrica.Conta, y(Linha), x + 17);
        prt.L(rubrica.Titulo, y(Linha), x + 52);
        prt.PLine(Linha + 15, x + 8, Linha + 15, x + 257, 1);
        prt.PFont(Fonte, 8);
        avanca(6);

        for (int f = 1; f <= rubrica.CCFornecedores.Count(); ++f) {
            const CFornecedores& fornecedor = rubrica.CCFornecedores.Item(f);
            prt.PFont(Fonte, 8);
            prt.L(Diversos.Zerar(QString::number(NumOrdem), 3), y(Linha), x + 9);
            prt.L(fornecedor.Nome.left(TamanhoNome), y(Linha), x + 52);
            if (!fornecedor.Morada.trimmed().isEmpty()) {
                avanca(4);
                prt.L(fornecedor.Morada, y(Linha), x + 52);
            }
            if (!fornecedor.Localidade.trimmed().isEmpty()) {
                avanca(4);
                prt.L(fornecedor.Localidade + QStringLiteral(" - ") + fornecedor.CodPost, y(Linha), x + 52);
            } else if (!fornecedor.CodPost.trimmed().isEmpty()) {
                avanca(4);
                prt.L(fornecedor.CodPost, y(Linha), x + 52);
            }
            if (!fornecedor.Contrib.trimmed().isEmpty()) {
                avanca(4);
                prt.PFont(Fonte, 8, true);
                prt.L(QStringLiteral("Número de Contribuinte..:") + fornecedor.Contrib, y(Linha), x + 52);
                prt.PFont(Fonte, 8);
            }

            Montante SomaFornecedor;
            const int n = fornecedor.CCFacturas.Count();
            for (int e = 1; e <= n; ++e) {
                const CFacturas& documento = fornecedor.CCFacturas.Item(e);
                prt.PFont(Fonte, 7);
                const Montante liquido = documento.Valor - documento.ValDesc;
                if (e > 1)
                    prt.L(QStringLiteral("Idem"), y(Linha), x + 52);
                if (!fornecedor.Interno)
                    prt.L(documento.Numero, y(Linha), x + 120);
                prt.L(Diversos.GData(documento.Data), y(Linha), x + 135);
                if (chkImprimeParciaisUmDoc->isChecked() || n > 1) {
                    prt.r(valor(liquido), y(Linha), x + 170);
                    TotParciais += liquido;
                }
                SomaFornecedor += liquido;
                avanca(4);
            }
            // The closing values stand on the last document's line, or on
            // the first line of the page a break opened after it.
            if (n > 0 && !quebrou)
                Linha = int16_t(Linha - 4);
            prt.PFont(Fonte, 7, true);
            prt.r(valor(SomaFornecedor), y(Linha), x + 194);
            TotSomas += SomaFornecedor;
            prt.PFont(Fonte, 6);
            prt.L(fornecedor.Nib.trimmed(), y(Linha), x + 221);
            prt.PFont(Fonte, 7);
            avanca(3);
            prt.PLine(OrigemY + Linha + 1, x + 8, OrigemY + Linha + 1, x + 257, 1);
            avanca(3);
            ++NumOrdem;
        }

        // On the closing line of the heading's last supplier; when the page
        // broke right after it, on the new page's first line, never up in
        // its header.
        if (!quebrou)
            Linha = int16_t(Linha - 6);
        prt.PFont(Fonte, 7, true);
        const Montante total = XRubricas.TotalRubrica(k);
        prt.r(valor(total), y(Linha), x + 218);
        TotDotacoes += total;
        prt.PFont(Fonte, 7);
        avanca(6);
    }

    const Montante descontos = XRubricas.TotalDescontos();
    if (descontos != Montante()) {
        prt.L(Diversos.Zerar(QString::number(NumOrdem), 3), y(Linha), x + 9);
        prt.L(QStringLiteral("O Tesou. da Deleg. de Contab. Pública ") + configuraFolha_.local.trimmed(), y(Linha),
              x + 52);
        // Advanced like any other line, so that it never comes down onto the
        // foot of the page.
        avanca(4);
        prt.PFont(Fonte, 7, true);
        prt.L(QStringLiteral("Número de Contribuinte..:") + configuraFolha_.tcontrib, y(Linha), x + 52);
        prt.r(valor(descontos), y(Linha), x + 218);
        prt.PFont(Fonte, 7);
    }

    const double yPe = OrigemY + 172;
    prt.PLine(OrigemY + 168, x + 8, OrigemY + 168, x + 257, 2);
    prt.L(QStringLiteral("SOMA") + QString(92, u'.') + u':', yPe, x + 52);
    prt.PFont(Fonte, 7, true);
    if (ImpParc->isChecked()) {
        prt.r(valor(TotParciais), yPe, x + 170);
        prt.r(valor(TotSomas), yPe, x + 194);
    }
    prt.r(valor(TotDotacoes + descontos), yPe, x + 218);
}

int16_t WImpFolha::TransporteA4(int16_t EC, int16_t Linha, int16_t Passo, Montante TotParciais, Montante TotSomas,
                                Montante TotDotacoes)
{
    const int16_t nova = int16_t(Linha + Passo);
    if (nova < FimCorpo)
        return nova;
    cPrinter& prt = PrtFolha();
    const double x = OrigemX;
    const double yPe = OrigemY + 172;
    prt.PLine(OrigemY + 168, x + 8, OrigemY + 168, x + 257, 2);
    // In the font in force when the advance was asked for.
    prt.L(QStringLiteral("Transporte") + QString(61, u'.') + u':', yPe, x + 52);
    prt.PFont(Fonte, 7, true);
    if (ImpParc->isChecked()) {
        prt.r(valor(TotParciais), yPe, x + 170);
        prt.r(valor(TotSomas), yPe, x + 194);
    }
    prt.r(valor(TotDotacoes), yPe, x + 218);
    prt.PFont(Fonte, 7);
    prt.PNP();
    CabConteudoA4(EC);
    prt.PFont(Fonte, 8);
    return int16_t(OrigemY + 23);
}
