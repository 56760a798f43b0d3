#include "sheets/ui/WImpFolha.h"

#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "core/Ligacao.h"
#include "printing/cPrinter.h"
#include "sheets/ConteudoA3.h"

#include <QCheckBox>

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

// Body lines start at this position below the page origin; a text stands
// 1 mm lower. The last line of a page is at 262: the 40th row of the form
// holds only the carry or sum row, at 269.
constexpr int16_t PrimeiraLinha = 34;
constexpr int16_t UltimaLinha = 263;
constexpr int16_t PassoLinha = 6;
constexpr double LinhaSoma = 269;

// The x of the five code pieces, chapter first; with the code shortened the
// chapter is left out and division and subdivision move left.
constexpr double PedacosCompletos[] = {19, 30, 40, 50, 67};
constexpr double PedacosCurtos[] = {-1, 19, 30, 50, 67};

QString valor(Montante m) { return Diversos.FDNum(m, 2); }

// One body line, its fonts chosen in the order of its columns, so that the
// font left in force is the one a carry row after the line is printed in.
void imprimeLinha(cPrinter& prt, const ConteudoA3::Linha& l, int16_t linha, bool contaCompleta, bool cortaSubContas)
{
    using Tipo = ConteudoA3::Tipo;
    const double y = linha + 1;
    if (l.ordem) {
        prt.PFont(Fonte, 10);
        prt.L(Diversos.Zerar(QString::number(*l.ordem), 3), y, 9);
    }
    if (l.tipo == Tipo::SubConta || l.tipo == Tipo::Rubrica) {
        prt.PFont(Fonte, 10, l.tipo == Tipo::Rubrica);
        const auto pedacos = ConteudoA3::pedacosConta(l.conta);
        const double* x = contaCompleta ? PedacosCompletos : PedacosCurtos;
        for (std::size_t i = 0; i < pedacos.size(); ++i)
            if (x[i] >= 0)
                prt.L(u' ' + pedacos[i], y, x[i]);
    }
    switch (l.tipo) {
    case Tipo::SubConta:
        if (cortaSubContas)
            prt.L(l.descricao, y, 77, 92);
        else
            prt.L(l.descricao, y, 77);
        break;
    case Tipo::Rubrica:
    case Tipo::Morada:
    case Tipo::CodPostal:
        prt.L(l.descricao, y, 77, 92);
        break;
    case Tipo::Interessado:
        prt.PFont(Fonte, 10, true);
        prt.L(l.descricao, y, 77, 92);
        prt.PFont(Fonte, 10);
        break;
    case Tipo::Documento:
        prt.L(l.descricao, y, 77);
        break;
    case Tipo::Tesouraria:
        prt.PFont(Fonte, 9, true);
        prt.L(l.descricao, y, 77);
        prt.PFont(Fonte, 10);
        break;
    case Tipo::Vazia:
        break;
    }
    if (l.contrib)
        prt.L(*l.contrib, y, 172);
    if (l.numero)
        prt.L(*l.numero, y, 214);
    if (l.data)
        prt.L(QStringLiteral("  ") + Diversos.GData(*l.data), y, 239);
    if (l.parcial)
        prt.r(valor(*l.parcial), y, 289);
    if (l.nib) {
        prt.PFont(Fonte, 9);
        prt.L(*l.nib, y, 351);
        prt.PFont(Fonte, 10);
    }
    if (l.soma)
        prt.r(valor(*l.soma), y, 319);
    if (l.dotacao)
        prt.r(valor(*l.dotacao), y, 348);
}

} // namespace

void WImpFolha::ConteudoFolhaA3(int16_t EC, const CCRubricas& XRubricas)
{
    cPrinter& prt = PrtFolha();
    OrigemY = 0;
    // A configura that cannot be read leaves its texts empty: the side is
    // still drawn whole.
    configuraFolha_ =
        calculaGuardado([this] { return ConfiguraFolha::le(ligacao_->db()); }).value_or(ConfiguraFolha{});
    const ConteudoA3::Opcoes opcoes{ImpCap->isChecked(), chkImprimeParciaisUmDoc->isChecked()};
    const std::optional<ConteudoA3> conteudo = calculaGuardado(
        [&] { return ConteudoA3::monta(XRubricas, opcoes, configuraFolha_.local, configuraFolha_.tcontrib); });
    if (!conteudo)
        return;

    if (chkIgnoraMargens->isChecked())
        prt.SetMargens(0, 0, 0, 0, 0, 0);
    CabConteudoA3(EC);
    int16_t linha = int16_t(OrigemY + PrimeiraLinha);
    const bool contaCompleta = ImpContaC->isChecked();
    for (std::size_t i = 0; i < conteudo->linhas.size(); ++i) {
        const ConteudoA3::Linha& l = conteudo->linhas[i];
        imprimeLinha(prt, l, linha, contaCompleta, ImpCap->isChecked());
        if (i + 1 < conteudo->linhas.size())
            linha = TransporteA3(EC, linha, PassoLinha, l.totais.parciais, l.totais.somas, l.totais.dotacoes);
    }

    prt.PFont(Fonte, 10);
    prt.L(QStringLiteral(" SOMA") + QString(90, u'.') + u':', LinhaSoma, 77);
    if (ImpParc->isChecked()) {
        prt.r(valor(conteudo->soma.parciais), LinhaSoma, 289);
        prt.r(valor(conteudo->soma.somas), LinhaSoma, 319);
    }
    prt.r(valor(conteudo->soma.dotacoes), LinhaSoma, 348);
}

int16_t WImpFolha::TransporteA3(int16_t EC, int16_t Linha, int16_t Passo, Montante TotParciais, Montante TotSomas,
                                Montante TotDotacoes)
{
    cPrinter& prt = PrtFolha();
    int16_t nova = int16_t(Linha + Passo);
    if (nova > UltimaLinha) {
        // In the font the last line left: bold after a heading's title.
        prt.L(QStringLiteral(" TRANSPORTE...............................:"), LinhaSoma, 77);
        if (ImpParc->isChecked()) {
            prt.r(valor(TotParciais), LinhaSoma, 289);
            prt.r(valor(TotSomas), LinhaSoma, 319);
        }
        prt.r(valor(TotDotacoes), LinhaSoma, 348);
        prt.PNP();
        if (chkIgnoraMargens->isChecked())
            prt.SetMargens(0, 0, 0, 0, 0, 0);
        CabConteudoA3(EC);
        nova = int16_t(OrigemY + PrimeiraLinha);
    }
    prt.PFont(Fonte, 10);
    return nova;
}
