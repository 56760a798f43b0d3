/*
 * Draws the boxed forms of summary 1, with positions in millimetres. ImprimeResumo1 hands
 * ImprimeResumoFolha two callbacks that share one optional: the first fills it from the database,
 * the second passes it to DesenhaResumo1. That function walks the groups, keeping the vertical
 * position and a running sub-total, and calls CabResumo1 on entering a page and RodapeResumo1 on
 * closing it. Column titles and body lines take their positions from the same colunas() table,
 * which keeps them aligned.
 */
#include "sheetreports/ui/ImpressaoResumo1.h"

#include "controls/EDiv.h"
#include "printing/cPrinter.h"
#include "sheetreports/ResumoFolha1.h"
#include "sheetreports/ui/GrelhaResumo.h"
#include "sheetreports/ui/ImprimeResumoFolha.h"

#include <optional>

namespace {

const QString Arial = QStringLiteral("Arial");

// Where every page's body starts, and how far above the printable foot a
// line must start to stay on the page.
constexpr int PrimeiraLinha = 64;
constexpr int MargemQuebra = 30;

// The values index both colunas() and the text vectors, so their order must follow the table's.
// The table has two more columns than there are names here; those two get no text.
enum ColunaCorpo { Programa, Projecto, Accao, Intervencao, ProgOper, Destinatario, Factura, DataFactura, Valor };

const std::vector<GrelhaResumo::Coluna>& colunas()
{
    // Each row holds x, width, top and height, then the titles with their own x and y, then the x
    // of the body text. The first column spans 5 to 16, where the second begins, and its text
    // starts at 6. The title boxes end at 59 + 5 or 54 + 10, both 64, which is PrimeiraLinha:
    // change one and the other must follow.
    static const std::vector<GrelhaResumo::Coluna> c = {
        {5, 11, 59, 5, {{QStringLiteral("Prog."), 8, 63}}, 6},
        {16, 11, 59, 5, {{QStringLiteral("Proj."), 18, 63}}, 17},
        {27, 11, 59, 5, {{QStringLiteral("Acção"), 28, 63}}, 28},
        {38, 15, 54, 10, {{QStringLiteral("Interv."), 42, 58}, {QStringLiteral("Comunit."), 40, 63}}, 39},
        {53, 20, 54, 10, {{QStringLiteral("Código"), 59, 58}, {QStringLiteral("Prog. Oper."), 56, 63}}, 54},
        {73, 81, 54, 10, {{QStringLiteral("Destinatário"), 103, 58}, {QStringLiteral("(Designação)"), 103, 63}}, 74},
        {154, 21, 59, 5, {{QStringLiteral("Nº"), 165, 63}}, 155},
        {175, 15, 59, 5, {{QStringLiteral("DATA"), 179, 63}}, 176},
        {190, 28, 59, 5, {{QStringLiteral("VALOR"), 198, 63}}, 217, true},
        {220, 27, 59, 5, {{QStringLiteral("Nº"), 233, 63}}, 0},
        {247, 28, 59, 5, {{QStringLiteral("DATA"), 256, 63}}, 0},
    };
    return c;
}

// The programme, project and action pieces of a heading code.
void poeCodigo(std::vector<QString>& textos, const QString& conta)
{
    // The pieces sit at fixed positions: 01-02-03-040506-07 gives 02, 03 and 07. A code too short
    // for a piece leaves that cell empty, because mid() past the end returns an empty string.
    textos[Programa] = conta.mid(3, 2);
    textos[Projecto] = conta.mid(6, 2);
    textos[Accao] = conta.mid(16, 2);
}

void linhaCorpo(cPrinter& prt, const ResumoFolha1::Linha& l, int y)
{
    prt.PFont(Arial, 8);
    std::vector<QString> textos(colunas().size());
    poeCodigo(textos, l.conta);
    textos[Intervencao] = l.intervcom;
    textos[ProgOper] = l.codprogoper;
    textos[Destinatario] = l.nome;
    textos[Factura] = l.numfact;
    textos[Valor] = Diversos.FDNum(l.liquido, 2);
    GrelhaResumo::linha(prt, colunas(), y, textos);
    // The date is left out of the row's texts and printed over the finished row at 7 point, its
    // column being 15 mm wide. The font then goes back to 8.
    const QString data = Diversos.GData(l.datafact);
    if (!data.isEmpty()) {
        prt.PFont(Arial, 7);
        prt.L(data, y + 4, colunas()[DataFactura].xTexto);
        prt.PFont(Arial, 8);
    }
}

void linhaTesouraria(cPrinter& prt, const QString& conta, const QString& tesouraria, Montante descontos, int y)
{
    prt.PFont(Arial, 8);
    std::vector<QString> textos(colunas().size());
    poeCodigo(textos, conta);
    textos[Destinatario] = tesouraria;
    textos[Valor] = Diversos.FDNum(descontos, 2);
    GrelhaResumo::linha(prt, colunas(), y, textos);
}

// The sub-total and total lines: a text and an amount, without boxes.
void linhaTotal(cPrinter& prt, const QString& texto, double x, Montante valor, int y)
{
    prt.PFont(Arial, 8);
    prt.L(texto, y, x);
    prt.r(Diversos.FDNum(valor, 2), y, colunas()[Valor].xTexto);
}

// A text that may be empty (a Null field): nothing is printed for it.
void escreve(cPrinter& prt, const QString& texto, double y, double x)
{
    if (!texto.isEmpty())
        prt.L(texto, y, x);
}

} // namespace

void CabResumo1(cPrinter& prt, const std::array<QString, 5>& cab, const QString& numero, const QString& data,
                const QString& codigo, const QString& titulo, const QString& despesa)
{
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    const struct {
        double tamanho;
        double y;
    } linhasCab[] = {{12, 5}, {12, 10}, {10, 15}, {10, 20}, {10, 25}};
    for (std::size_t i = 0; i < cab.size(); ++i) {
        prt.PFont(Arial, linhasCab[i].tamanho, true);
        escreve(prt, cab[i], linhasCab[i].y, 5);
    }

    // The last three boxes head groups of grid columns: 5 to 38 covers the code pieces, 154 to 218
    // the invoice number, date and amount, 220 to 275 the two columns without a name. The table
    // gives x before y, while PBox takes y first.
    const struct {
        double x, y, largura, altura;
    } caixas[] = {
        {135, 15, 40, 10}, {220, 15, 55, 20}, {220, 38, 55, 6}, {5, 30, 70, 6},  {75, 30, 75, 6},
        {5, 39, 110, 6},   {115, 39, 35, 6},  {5, 48, 213, 6},  {220, 48, 55, 6}, {5, 54, 33, 5},
        {154, 54, 64, 5},  {220, 54, 55, 5},
    };
    for (const auto& c : caixas)
        prt.PBox(c.y, c.x, c.largura, c.altura, 1);

    prt.PFont(Arial, 8, true);
    prt.L(QStringLiteral("Nota: Ler atentamente"), 20, 138);
    prt.L(QStringLiteral("as instruções"), 23, 145);
    prt.L(QStringLiteral("Deleg.  Contab./Tesouraria"), 22, 222);
    prt.L(QStringLiteral("De:"), 33, 222);
    prt.PFont(Arial, 8);
    prt.L(QStringLiteral("AUT. Nº                    Data:"), 43, 222);
    prt.PFont(Arial, 12, true);
    escreve(prt, despesa, 36, 15);
    prt.PFont(Arial, 10, true);
    prt.L(QStringLiteral("FOLHA Nº:"), 35, 77);
    prt.PFont(Arial, 8);
    escreve(prt, numero.trimmed(), 35, 96);
    prt.PFont(Arial, 10, true);
    prt.L(QStringLiteral("DATA:"), 35, 115);
    prt.PFont(Arial, 10);
    escreve(prt, Diversos.GData(data), 35, 127);
    prt.PFont(Arial, 8, true);
    prt.L(QStringLiteral("Designação do Programa:"), 44, 6);
    prt.PFont(Arial, 8);
    escreve(prt, titulo, 44, 44);
    prt.PFont(Arial, 8, true);
    prt.L(QStringLiteral("Código:"), 44, 117);
    escreve(prt, codigo, 44, 130);
    prt.PFont(Arial, 12);
    prt.L(QStringLiteral("RESERVADO AO SERVIÇO PROCESSADOR"), 54, 60);
    prt.PFont(Arial, 8, true);
    prt.L(QStringLiteral("Res. Contab. / Tesouraria"), 53, 230);
    prt.L(QStringLiteral("Código do Plano"), 58, 7);
    prt.L(QStringLiteral("Factura / Portaria"), 58, 175);
    prt.L(QStringLiteral("RECIBO / CHEQUE"), 58, 230);
    GrelhaResumo::cabecalho(prt, colunas());
}

void RodapeResumo1(cPrinter& prt)
{
    prt.PFont(Arial, 8);
    prt.L(QStringLiteral("a) Secretaria Regional"), 188, 5);
    prt.L(QStringLiteral("b) Direcção Regional"), 192, 5);
    prt.L(QStringLiteral("c) Serviço"), 196, 5);
}

void DesenhaResumo1(cPrinter& prt, const ResumoFolha1& r)
{
    for (std::size_t i = 0; i < r.grupos.size(); ++i) {
        const ResumoFolha1::Grupo& g = r.grupos[i];
        if (i > 0)
            prt.PNP();
        const auto cabecalho = [&] { CabResumo1(prt, r.cab, r.folha, g.data, g.programa, g.titulo, g.despesa); };
        cabecalho();
        int y = PrimeiraLinha;
        // Declared inside the loop, so each group starts from zero, while a page break within the
        // group carries it on.
        Montante subtotal;
        // A line starting this low goes to a new page: the sub-total so far
        // and the footnotes close this one.
        const auto quebra = [&] {
            // With the printable foot at 200 the limit is 170: a line at 169 stays and one at 170
            // goes to the next page.
            if (y < prt.MY() - MargemQuebra)
                return;
            y += 5;
            linhaTotal(prt, QStringLiteral("Sub Total da Folha nº ") + r.folha, 142, subtotal, y);
            RodapeResumo1(prt);
            prt.PNP();
            cabecalho();
            y = PrimeiraLinha;
        };
        for (const ResumoFolha1::Linha& l : g.linhas) {
            // Cancelling leaves the whole function, so the remaining groups, this group's total
            // and its footnotes are not drawn.
            if (!prt.Wait())
                return;
            quebra();
            linhaCorpo(prt, l, y);
            subtotal += l.liquido;
            y += GrelhaResumo::AlturaLinha;
        }
        // Withholdings are not added to subtotal, so a break at this point shows the supplier
        // lines alone; the closing figure comes from g.total(). The heading code is taken from the
        // group's last line, so linhas must not be empty here.
        if (g.descontos != Montante()) {
            quebra();
            linhaTesouraria(prt, g.linhas.back().conta, r.tesouraria, g.descontos, y);
            y += GrelhaResumo::AlturaLinha;
        }
        // There is no page check for the total: it relies on the room that MargemQuebra keeps free
        // under the last line.
        y += 6;
        linhaTotal(prt, QStringLiteral("Total da Folha nº ") + r.folha, 152, g.total(), y);
        RodapeResumo1(prt);
    }
}

bool ImprimeResumo1(cPrinter& prt, QSqlDatabase& db, const QString& folha, const QString& nome)
{
    // It lives outside both callbacks because one fills it and the other reads it. Drawing happens
    // after the reading callback has answered true, so the optional holds a value by then.
    std::optional<ResumoFolha1> resumo;
    return ImprimeResumoFolha(
        prt, nome,
        [&] {
            resumo = ResumoFolha1::le(db, folha);
            return !resumo->grupos.empty();
        },
        [&] { DesenhaResumo1(prt, *resumo); });
}
