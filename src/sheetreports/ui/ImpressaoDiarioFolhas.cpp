#include "sheetreports/ui/ImpressaoDiarioFolhas.h"

#include "controls/EDiv.h"

namespace ImpressaoDiarioFolhas {

namespace {

// The break test each sheet ends with in the detailed journal: a record of
// no height that prints nothing, so that a sheet ending at the break line
// sends the totals line to a new page.
constexpr int FimDeFolha = 0;

} // namespace

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d;
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Diário de Movimento de Folhas");
    d.entidade = c.entidade;
    d.criterios = {
        {QStringLiteral("Natureza......: "), c.ordenados ? QStringLiteral("Ordenados") : QStringLiteral("Facturas"),
         0, 35},
        {QStringLiteral("Resumo/Discri.: "), c.resumo ? QStringLiteral("Resumo") : QStringLiteral("Discriminado"), 0,
         40},
        {QStringLiteral("Data Inicial....: "), c.dataInicial, 80, 35},
        {QStringLiteral("Data Final......: "), c.dataFinal, 80, 40},
    };
    // The summary fills only the date, number and amount columns under the
    // same titles.
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Folha Nº"), 24, false, {}},
                 {QStringLiteral("Rúbrica"), 47, false, {}},
                 {QStringLiteral("C.C."), 91, false, {}},
                 {QStringLiteral("Fornec."), 105, false, {}},
                 {QStringLiteral("Documento"), 123, false, {}},
                 {QStringLiteral("Valor"), 0, true, {}, true}};
    d.primeiraLinha = 64;
    d.margemSalto = 20;
    d.rotuloTotais = QStringLiteral("TOTAIS......................:");
    d.tituloPergunta = QStringLiteral("Diário de Movimentos de Folhas");
    // The totals line follows the last line; only the break test that ends
    // each sheet of the detailed journal sends it to a new page.
    d.totaisAteAoRodape = true;
    if (!c.resumo)
        d.formatos = {FormatoRegisto{{}, 0}};
    return d;
}

std::vector<LinhaListagem> linhas(const std::vector<DiarioFolhas::Folha>& folhas, bool resumo)
{
    std::vector<LinhaListagem> r;
    for (const DiarioFolhas::Folha& f : folhas) {
        const CelulaListagem data = celulaTexto(Diversos.GData(f.data));
        const CelulaListagem numero = celulaTexto(f.numero);
        LinhaListagem linha;
        if (resumo) {
            linha.celulas = {data, numero, {}, {}, {}, {}, f.soma};
            r.push_back(std::move(linha));
            continue;
        }
        for (const DiarioFolhas::Linha& l : f.linhas) {
            linha.celulas = {data,
                             numero,
                             celulaTexto(l.conta),
                             celulaTexto(l.centroCusto),
                             celulaTexto(l.fornecedor),
                             celulaTexto(l.documento),
                             l.valor};
            r.push_back(linha);
        }
        LinhaListagem fim;
        fim.formato = FimDeFolha;
        r.push_back(std::move(fim));
    }
    return r;
}

} // namespace ImpressaoDiarioFolhas
