#pragma once

#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"

#include <QString>

#include <gtest/gtest.h>

// The first text item of page n whose text is `texto`; fails the test when
// there is none.
inline TextoItem textoNaPagina(const DocumentoImpressao& doc, int n, const QString& texto)
{
    for (const ItemPagina& item : doc.pagina(n).itens)
        if (const auto* t = std::get_if<TextoItem>(&item); t && t->texto == texto)
            return *t;
    ADD_FAILURE() << "texto não encontrado na página " << n << ": " << texto.toStdString();
    return {};
}

// The last text item recorded on page n.
inline TextoItem ultimoTexto(const DocumentoImpressao& doc, int n)
{
    const auto& itens = doc.pagina(n).itens;
    for (auto it = itens.rbegin(); it != itens.rend(); ++it)
        if (const auto* t = std::get_if<TextoItem>(&*it))
            return *t;
    ADD_FAILURE() << "página " << n << " sem textos";
    return {};
}

// Width in millimetres of a text in the control's current font.
inline double larguraMm(const ControloImpressao& vp, const QString& texto)
{
    return vp.medeTexto(texto).width() / ControloImpressao::TwipsPorMm;
}
