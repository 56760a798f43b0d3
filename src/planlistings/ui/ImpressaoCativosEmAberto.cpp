/*
 * Turns open commitments into what the listing printer takes: a description of the page and one
 * row of cells a commitment. The two functions are tied by position alone, as the cells built in
 * linhas must follow the order of the columns declared in descricao.
 */
#include "planlistings/ui/ImpressaoCativosEmAberto.h"

#include "controls/EDiv.h"

namespace ImpressaoCativosEmAberto {

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::CativosEmAberto);
    d.titulo = documento;
    d.entidade = c.entidade;
    // The layout's criteria, in its order.
    const QString valores[] = {c.rubrica, c.centroCusto, c.dataInicial, c.dataFinal, c.fornecedor};
    // The labels and places come with the variant and just the values are filled in, by position:
    // the supplier goes last here, though Cabecalho holds it before the dates. Stopping at the
    // shorter of the two lists keeps both indexes in range.
    for (std::size_t i = 0; i < d.criterios.size() && i < std::size(valores); ++i)
        d.criterios[i].valor = valores[i];
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Rúbrica"), 30, false, {}},
                 {QStringLiteral("C.Custo"), 73, false, {}},
                 {QStringLiteral("Fornecedor"), 91, false, {}},
                 {QStringLiteral("Documento"), 120, false, {}},
                 {QStringLiteral("Valor"), 0, true, {}, true}};
    d.tituloPergunta = QStringLiteral("Listagem de Cativos");
    return d;
}

std::vector<LinhaListagem> linhas(const CativosEmAberto::Cativos& cativos)
{
    std::vector<LinhaListagem> r;
    r.reserve(cativos.size());
    // Commitments come in runs of one date: its text is made once a run.
    QString data = QStringLiteral("?");
    QString textoData;
    for (const CativosEmAberto::Cativo& c : cativos) {
        // The starting "?" differs from a real date and from an empty one, so the first row gets
        // its text made too.
        if (c.data != data) {
            data = c.data;
            textoData = Diversos.GData(c.data);
        }
        // The document's type and number, made in one block.
        QString documento;
        // Room for both parts and the blank between: a type of 2 characters and a number of 3 take
        // 6.
        documento.reserve(c.tipo.size() + 1 + c.numero.size());
        documento.append(c.tipo).append(u' ').append(c.numero);
        LinhaListagem linha;
        linha.celulas = {celulaTexto(textoData),     celulaTexto(c.rubrica),
                         celulaTexto(c.centroCusto), celulaTexto(c.fornecedor),
                         celulaTexto(documento), c.valor};
        r.push_back(std::move(linha));
    }
    return r;
}

} // namespace ImpressaoCativosEmAberto
