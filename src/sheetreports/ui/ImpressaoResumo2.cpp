/*
 * Prints the suppliers of a sheet and the amounts to transfer as a boxed grid. ImprimeResumo2
 * lends ImprimeResumoFolha a reading step and a drawing step over one optional result.
 * DesenhaResumo2 places a row per supplier, adds its amount to a single running total and, when
 * the page is full, prints that total as a sub-total and repeats the header through CabResumo2.
 * Rows, column titles and total lines share the geometry in colunas().
 */
#include "sheetreports/ui/ImpressaoResumo2.h"

#include "controls/EDiv.h"
#include "printing/cPrinter.h"
#include "sheetreports/ResumoFolha2.h"
#include "sheetreports/ui/GrelhaResumo.h"
#include "sheetreports/ui/ImprimeResumoFolha.h"

#include <optional>

namespace {

const QString Arial = QStringLiteral("Arial");

constexpr int PrimeiraLinha = 48;
constexpr int MargemQuebra = 20;
// The gap above the sub-total and total lines.
constexpr int AntesDoTotal = 2;

const std::vector<GrelhaResumo::Coluna>& colunas()
{
    // The title boxes end at 39 + 9 or 34 + 14, both 48, the value of PrimeiraLinha. Columns that
    // start at 39 leave a band of 5 mm above them for the group titles drawn by CabResumo2.
    static const std::vector<GrelhaResumo::Coluna> c = {
        {15, 10, 39, 9, {{QStringLiteral("Cap."), 17, 45}}, 16},
        {25, 10, 39, 9, {{QStringLiteral("Div."), 27, 45}}, 26},
        {35, 10, 39, 9, {{QStringLiteral("Sub."), 37, 45}}, 36},
        {45, 19, 39, 9, {{QStringLiteral("Código"), 49, 45}}, 46},
        {64, 10, 39, 9, {{QStringLiteral("Al."), 67, 45}}, 65},
        {74, 18, 39, 9, {{QStringLiteral("Zona"), 79, 43}, {QStringLiteral("interbancár."), 75, 47}}, 75},
        {92, 25, 39, 9, {{QStringLiteral("Número"), 99, 43}, {QStringLiteral("de conta"), 99, 47}}, 93},
        {117, 7, 39, 9, {{QStringLiteral("Dig"), 118, 43}, {QStringLiteral("Ctr"), 118, 47}}, 118},
        {124, 25, 34, 14, {{QStringLiteral("Número"), 131, 40}, {QStringLiteral("Fiscal"), 132, 44}}, 125},
        {149, 85, 34, 14, {{QStringLiteral("Nome do Fornecedor"), 176, 43}}, 150},
        {234, 34, 34, 14, {{QStringLiteral("Importância"), 243, 39}, {QStringLiteral("(euros)"), 245, 43}}, 263, true},
    };
    return c;
}

// The sub-total and total lines: the name and amount cells alone.
const std::vector<GrelhaResumo::Coluna>& colunasTotal()
{
    // Takes the last two columns by position, so name and amount must stay at the end of
    // colunas(). A total line then spans 149 to 268.
    static const std::vector<GrelhaResumo::Coluna> c(colunas().end() - 2, colunas().end());
    return c;
}

void linhaFornecedor(cPrinter& prt, const ResumoFolha2::Fornecedor& f, int y)
{
    prt.PFont(Arial, 8);
    const QString& conta = f.conta;
    // One text per column, in the order of colunas(). The code 01-02-03-040506-07 splits into 01,
    // 02, 03, 040506 and 07.
    GrelhaResumo::linha(prt, colunas(), y,
                        {conta.mid(0, 2), conta.mid(3, 2), conta.mid(6, 2), conta.mid(9, 6), conta.mid(16, 2),
                         f.nib[0], f.nib[1], f.nib[2], f.contribuinte, f.nome, Diversos.FDNum(f.valor, 2)});
}

void linhaTotal(cPrinter& prt, const QString& texto, Montante valor, int y)
{
    prt.PFont(Arial, 8);
    GrelhaResumo::linha(prt, colunasTotal(), y, {texto, Diversos.FDNum(valor, 2)});
}

} // namespace

void CabResumo2(cPrinter& prt, const std::array<QString, 5>& cab, const QString& numero)
{
    prt.PFont(Arial, 10, true);
    prt.C(QStringLiteral("RELAÇÃO DOS FORNECEDORES E QUANTIAS A TRANSFERIR"), 5);
    const struct {
        double tamanho;
        bool negrito;
        double y;
    } linhasCab[] = {{10, true, 10}, {10, true, 15}, {9, false, 20}, {9, false, 25}, {9, false, 30}};
    for (std::size_t i = 0; i < cab.size(); ++i) {
        prt.PFont(Arial, linhasCab[i].tamanho, linhasCab[i].negrito);
        if (!cab[i].isEmpty())
            prt.L(cab[i], linhasCab[i].y, 15);
    }
    prt.PFont(Arial, 10, true);
    prt.L(QStringLiteral("FOLHA Nº:"), 29, 230);
    prt.PFont(Arial, 10);
    if (!numero.trimmed().isEmpty())
        prt.L(numero.trimmed(), 29, 249);

    GrelhaResumo::cabecalho(prt, colunas());
    // Each box spans whole columns: 15 to 45 covers Cap., Div. and Sub., 45 to 74 covers Código
    // and Al., and 74 to 124 the three N.I.B. parts.
    const struct {
        double x, largura;
        QString titulo;
        double xTitulo;
    } grupos[] = {
        {15, 30, QStringLiteral("Class. orgânica"), 20},
        {45, 29, QStringLiteral("Class."), 55},
        {74, 50, QStringLiteral("N.I.B."), 95},
    };
    for (const auto& g : grupos) {
        prt.PBox(34, g.x, g.largura, 5, 1);
        prt.L(g.titulo, 38, g.xTitulo);
    }
}

void DesenhaResumo2(cPrinter& prt, const ResumoFolha2& r)
{
    CabResumo2(prt, r.cab, r.folha);
    int y = PrimeiraLinha;
    Montante total;
    for (const ResumoFolha2::Fornecedor& f : r.fornecedores) {
        if (!prt.Wait())
            return;
        if (y >= prt.MY() - MargemQuebra) {
            y += AntesDoTotal;
            linhaTotal(prt, QStringLiteral("Sub-Total da Folha nº ") + r.folha, total, y);
            prt.PNP();
            CabResumo2(prt, r.cab, r.folha);
            y = PrimeiraLinha;
        }
        linhaFornecedor(prt, f, y);
        total += f.valor;
        y += GrelhaResumo::AlturaLinha;
    }
    y += AntesDoTotal;
    linhaTotal(prt, QStringLiteral("Total da Folha nº ") + r.folha, total, y);
}

bool ImprimeResumo2(cPrinter& prt, QSqlDatabase& db, const QString& folha, const QString& nome)
{
    std::optional<ResumoFolha2> resumo;
    return ImprimeResumoFolha(
        prt, nome,
        [&] {
            resumo = ResumoFolha2::le(db, folha);
            return !resumo->fornecedores.empty();
        },
        [&] { DesenhaResumo2(prt, *resumo); });
}
