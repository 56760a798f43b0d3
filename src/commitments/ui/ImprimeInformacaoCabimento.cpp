/*
 * Computes the availability note and draws it on one page. ImprimeInformacaoCabimento gathers the
 * whole content first, then starts a print job, hands both to DesenhaInformacaoCabimento and shows
 * the preview. The drawing works at fixed millimetre positions from top to bottom, with two
 * helpers for the rows of boxes, and it reads nothing from the database.
 */
#include "commitments/ui/ImprimeInformacaoCabimento.h"

#include "commitments/ui/ImprimeCaixaTexto.h"
#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/LogotipoImpresso.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"


namespace {

const QString Arial = QStringLiteral("arial");

// Three boxes of a classification row: label, code, title.
void linhaClassificacao(cPrinter& prt, int16_t y, const QString& rotulo, const QString& codigo,
                        const QString& titulo)
{
    // The widths 30, 20 and 110 run from 10 to 170, the same outer edges as the rows of
    // linhaValor, so the two tables line up.
    ImprimeCaixaTexto(y, 10, rotulo, 30, 7, prt, QStringLiteral("C"));
    ImprimeCaixaTexto(y, 40, codigo, 20, 7, prt, QStringLiteral("C"));
    ImprimeCaixaTexto(y, 60, titulo, 110, 7, prt, QStringLiteral("L"));
}

// Three boxes of a numbered line: number, meaning, amount.
void linhaValor(cPrinter& prt, int16_t y, const QString& numero, const QString& descricao, const QString& valor)
{
    ImprimeCaixaTexto(y, 10, numero, 30, 7, prt, QStringLiteral("C"));
    ImprimeCaixaTexto(y, 40, descricao, 100, 7, prt, QStringLiteral("C"));
    ImprimeCaixaTexto(y, 140, valor, 30, 7, prt, QStringLiteral("R"));
}

} // namespace

void DesenhaInformacaoCabimento(cPrinter& prt, const InformacaoCabimento::Conteudo& c)
{
    prt.PDrawImg(prt.PNewImg(LogotipoImpresso()), 5, 88);

    const double mx = prt.MX();
    struct Cabecalho {
        double y;
        double tamanho;
    };
    // Height and font size of the header lines, paired by index with c.cabecalhos: a sixth header
    // line would need an entry here.
    constexpr Cabecalho cabecalhos[] = {{23, 12}, {28, 12}, {33, 10}, {38, 10}, {43, 10}};
    for (std::size_t i = 0; i < c.cabecalhos.size(); ++i) {
        prt.PFont(Arial, cabecalhos[i].tamanho, true, false, false);
        prt.C(c.cabecalhos[i], cabecalhos[i].y, 0, mx, {}, false);
    }

    // Set before the first box, because ImprimeCaixaTexto draws with whatever fill and pen the job
    // had last.
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    prt.PFont(Arial, 12, true, false, false);
    prt.C(QStringLiteral("INFORMAÇÃO DE CABIMENTO"), 53, 0, mx, {}, false);
    prt.C(QStringLiteral("Orçamento ") + c.ano, 63, 0, mx, {}, false);

    prt.PFont(Arial, 10, true, false, false);
    const QString niveis[] = {QStringLiteral("Capítulo"), QStringLiteral("Divisão"), QStringLiteral("Subdivisão"),
                              QStringLiteral("Código"), QStringLiteral("Alínea")};
    // Rows are 7 high and 7 apart, so they touch: the first is at 73, the fifth at 101, ending at
    // 108. The next block starts at 115.
    for (std::size_t i = 0; i < c.segmentos.size(); ++i)
        linhaClassificacao(prt, int16_t(73 + 7 * i), niveis[i], c.segmentos[i], c.titulos[i]);

    ImprimeCaixaTexto(115, 10, QStringLiteral("Iniciativa"), 30, 7, prt, QStringLiteral("L"));
    ImprimeCaixaTexto(115, 40, c.iniciativa, 130, 7, prt, QStringLiteral("L"));
    ImprimeCaixaTexto(122, 10, QStringLiteral("Nº Informação"), 30, 7, prt, QStringLiteral("L"));
    ImprimeCaixaTexto(122, 40, c.numeroInformacao, 130, 7, prt, QStringLiteral("L"));

    // The formulas printed here restate the arithmetic of InformacaoCabimento::linhas, so a change
    // there has to be made here too. The order of both arrays is that of c.linhas.
    const QString numeros[] = {QStringLiteral("1"), QStringLiteral("2"),         QStringLiteral("3 = 2 + 1"),
                               QStringLiteral("4"), QStringLiteral("5"),         QStringLiteral("6 = 3 - 4 - 5"),
                               QStringLiteral("7"), QStringLiteral("8 = 6 - 7")};
    const QString descricoes[] = {QStringLiteral("Orçamento Inicial"),
                                  QStringLiteral("Reforços / Anulações"),
                                  QStringLiteral("Orçamento corrigido"),
                                  QStringLiteral("Despesas pagas"),
                                  QStringLiteral("Encargos assumidos"),
                                  QStringLiteral("Saldo disponível"),
                                  QStringLiteral("Despesa emergente que fica cativa"),
                                  QStringLiteral("Saldo residual")};
    // The eighth row falls at 137 + 49 = 186 and ends at 193, which leaves 8 mm before the date
    // and signature boxes at 201.
    for (std::size_t i = 0; i < c.linhas.size(); ++i)
        linhaValor(prt, int16_t(137 + 7 * i), numeros[i], descricoes[i], c.linhas[i]);

    ImprimeCaixaTexto(201, 10, QStringLiteral("Data : ") + Diversos.GData(c.data), 40, 7, prt, QStringLiteral("C"));
    ImprimeCaixaTexto(201, 50, QStringLiteral("O funcionário"), 120, 7, prt, QStringLiteral("L"));
}

WVSPrint* ImprimeInformacaoCabimento(QSqlDatabase& db, const QString& rubrica, const QString& iniciativa,
                                     const QString& numeroInformacao, const QString& data, Montante valor)
{
    const InformacaoCabimento::Pedido pedido{rubrica, iniciativa, numeroInformacao, data, valor};
    // Computed before the job exists, so a failed read returns without having started any
    // printing.
    const std::optional<InformacaoCabimento::Conteudo> conteudo =
        calculaGuardado([&] { return InformacaoCabimento::le(db, pedido, AnoAberto); });
    if (!conteudo)
        return nullptr;

    cPrinter prt;
    prt.setPrintPageNumbers(false);
    // A result other than 0 means the job did not start, and nothing may be drawn on it.
    if (prt.Init(nullptr, QStringLiteral("Informação de Cabimento"), 0, QStringLiteral("S"), std::nullopt,
                 ControloImpressao::PapelA4, false) != 0)
        return nullptr;
    DesenhaInformacaoCabimento(prt, *conteudo);
    // Taken before Show, but handed to the caller only when Show succeeds; otherwise the caller
    // gets null.
    WVSPrint* previsao = prt.janelaPrevisao();
    if (!prt.Show(true, 4, true))
        return nullptr;
    return previsao;
}
