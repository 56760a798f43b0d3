#include "printing/DocumentoImpressao.h"

PaginaImpressa& DocumentoImpressao::acrescentaPagina(QSizeF papel)
{
    // A page mostly holds as many items as the one before it: room for them
    // is made at once instead of growing the page item by item.
    const std::size_t antes = paginas_.empty() ? 0 : paginas_.back().itens.size();
    paginas_.push_back(PaginaImpressa{papel, {}});
    paginas_.back().itens.reserve(antes);
    ++revisao_;
    return paginas_.back();
}

QStringList DocumentoImpressao::textos(int n) const
{
    QStringList r;
    for (const ItemPagina& item : pagina(n).itens)
        if (const auto* t = std::get_if<TextoItem>(&item))
            r << t->texto;
    return r;
}
