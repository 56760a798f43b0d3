/*
 * Draws the summary grid from one shared list of columns, so that header and body boxes line up.
 */
#include "sheetreports/ui/GrelhaResumo.h"

#include "printing/cPrinter.h"

namespace GrelhaResumo {

void cabecalho(cPrinter& prt, const std::vector<Coluna>& colunas)
{
    prt.PFont(QStringLiteral("Arial"), 8, true);
    for (const Coluna& c : colunas) {
        prt.PBox(c.topo, c.x, c.largura, c.altura, 1);
        for (const Titulo& t : c.titulos)
            prt.L(t.texto, t.y, t.x);
    }
}

void linha(cPrinter& prt, const std::vector<Coluna>& colunas, double y, const std::vector<QString>& textos)
{
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const Coluna& c = colunas[i];
        prt.PBox(y, c.x, c.largura, AlturaLinha, 1);
        // A list shorter than the columns counts as empty texts at its end; the box is already
        // drawn by then, so the grid stays whole.
        const QString& texto = i < textos.size() ? textos[i] : QString();
        if (texto.isEmpty())
            continue;
        if (c.direita)
            prt.r(texto, y + 4, c.xTexto);
        else
            prt.L(texto, y + 4, c.xTexto);
    }
}

} // namespace GrelhaResumo
