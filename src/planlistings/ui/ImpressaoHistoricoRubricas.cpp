/*
 * Turns the period histories of headings into a printable listing: descricao lays out one block of
 * fixed labels and numbered cells, and linhas fills those cells, one row a block. The two meet
 * only through the cell numbers: code is 0, title 1, and the figures follow, four a period. The
 * order of the pushes in linhas must therefore match the numbering in descricao.
 */
#include "planlistings/ui/ImpressaoHistoricoRubricas.h"

#include "controls/EDiv.h"
#include "core/Brancos.h"

namespace ImpressaoHistoricoRubricas {

namespace {

// The figures of a period in the order they print, top down.
constexpr int FigurasPeriodo = 4;
constexpr int PrimeiraFigura = 2; // after code and title

TextoRegisto texto(double dy, double x, int celula, const QString& rotulo, bool negrito, double tamanho,
                   bool aDireita = false)
{
    TextoRegisto t;
    t.dy = dy;
    t.x = x;
    t.celula = celula;
    t.rotulo = rotulo;
    t.negrito = negrito;
    t.tamanho = tamanho;
    t.aDireita = aDireita;
    return t;
}

} // namespace

DescricaoListagem descricao(const QString& controlo)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::HistoricoRubrica);
    const int meses = mesesPorPeriodo(controlo);
    // Periods in the year: 3 months each give 4. With 0 months the division is skipped and the
    // block keeps only code, title and the labels at the left.
    const int periodos = meses > 0 ? 12 / meses : 0;
    FormatoRegisto f;
    f.passo = 26;
    f.textos.push_back(texto(0, 0, 0, {}, true, 8));
    f.textos.push_back(texto(0, 36, 1, {}, true, 8));
    // With 3 months a period, k = 1 names month 4 and is set against x = 25 + 22 = 47.
    for (int k = 0; k < periodos; ++k)
        f.textos.push_back(texto(4, XPrimeiroPeriodo + LarguraPeriodo * k, -1, Diversos.Meses(1 + k * meses, true),
                                 true, 8, true));
    const char* const rotulos[FigurasPeriodo] = {"Orç.", "Cat.", "Exe.", "Sal."};
    for (int i = 0; i < FigurasPeriodo; ++i)
        f.textos.push_back(texto(8 + 4 * i, 0, -1, QString::fromUtf8(rotulos[i]), true, 7));
    // Figure i of period k reads cell 2 + 4k + i: the balance (i = 3) of the second period (k = 1)
    // is cell 9, printed 8 + 12 = 20 mm down.
    for (int k = 0; k < periodos; ++k)
        for (int i = 0; i < FigurasPeriodo; ++i)
            f.textos.push_back(texto(8 + 4 * i, XPrimeiroPeriodo + LarguraPeriodo * k,
                                     PrimeiraFigura + FigurasPeriodo * k + i, {}, false, 7, true));
    d.formatos.push_back(std::move(f));
    return d;
}

std::vector<LinhaListagem> linhas(const HistoricoRubricas::Listagem& listagem)
{
    std::vector<LinhaListagem> r;
    r.reserve(listagem.blocos.size());
    for (const HistoricoRubricas::Bloco& b : listagem.blocos) {
        LinhaListagem l;
        l.formato = 0;
        l.celulas.reserve(std::size_t(PrimeiraFigura + FigurasPeriodo * int(b.historico.periodos.size())));
        l.celulas.push_back(aparaBrancos(b.rubrica.conta));
        l.celulas.push_back(b.rubrica.titulo);
        // Same order as the labels Orç., Cat., Exe. and Sal.; two pushes swapped would print
        // figures beside the wrong label.
        for (const PeriodoOrcamento& p : b.historico.periodos) {
            l.celulas.push_back(p.orcamentado);
            l.celulas.push_back(p.cativo);
            l.celulas.push_back(p.executado);
            l.celulas.push_back(p.saldo);
        }
        r.push_back(std::move(l));
    }
    return r;
}

} // namespace ImpressaoHistoricoRubricas
