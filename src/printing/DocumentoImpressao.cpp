#include "printing/DocumentoImpressao.h"

PaginaImpressa& DocumentoImpressao::acrescentaPagina(QSizeF papel)
{
    paginas_.push_back(PaginaImpressa{papel, {}});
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
