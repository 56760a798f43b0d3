/*
 * Works out what a field holds after a paste: the pasted text is read as a number, rewritten in
 * simple form, joined to the field's text and read again as a whole.
 */
#include "controls/NumeroColado.h"

std::optional<NumeroColado> NumeroColado::le(const Colagem::Texto& t, bool ocupaTudo, const QString& decimal)
{
    using Escrita = NumeroDecimal::Escrita;
    const auto escrito = [&decimal](const NumeroDecimal& n) {
        QString s = n.textoSimples();
        if (decimal != u".")
            s.replace(u'.', decimal);
        return s;
    };
    const std::optional<NumeroDecimal> colado = NumeroDecimal::leituraEscrita(t.colado, Escrita::regional());
    // A part that is no number alone ("-", ".") goes in as typed, and the
    // whole text decides.
    const QString parte = colado ? escrito(*colado) : t.colado;
    const QString junto = ocupaTudo ? parte : t.com(parte);
    const std::optional<NumeroDecimal> lido =
        ocupaTudo ? colado : NumeroDecimal::leituraEscrita(junto, Escrita{decimal, {}, 0});
    if (!lido)
        return std::nullopt;
    NumeroColado r;
    r.numero = *lido;
    r.texto = escrito(*lido);
    // When the text stands as joined, pasting "5" at position 1 puts the cursor at 2.
    r.cursor = r.texto != junto ? r.texto.size() : (ocupaTudo ? 0 : t.inicio) + parte.size();
    return r;
}
