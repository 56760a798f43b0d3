#pragma once

#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <cmath>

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

// Geometry equal to 0.01 mm: the left margin every page starts with is a
// whole number of twips (340, not 6 mm exactly).
inline bool perto(const QRectF& a, const QRectF& b)
{
    return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01 &&
           std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

inline bool perto(const QLineF& a, const QLineF& b)
{
    return std::abs(a.x1() - b.x1()) < 0.01 && std::abs(a.y1() - b.y1()) < 0.01 &&
           std::abs(a.x2() - b.x2()) < 0.01 && std::abs(a.y2() - b.y2()) < 0.01;
}
