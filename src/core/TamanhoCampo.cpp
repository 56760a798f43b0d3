/*
 * Measures a text against its field's limit in cabe and turns a refusal into the user's message in
 * verifica.
 */
#include "core/TamanhoCampo.h"

#include "core/ErroBD.h"

namespace TamanhoCampo {

bool cabe(const QVariant& valor, int maximo)
{
    // A null text passes here too, so the count below only meets text that is really there.
    if (maximo <= 0 || valor.isNull() || valor.typeId() != QMetaType::QString)
        return true;
    // Characters, not UTF-16 units.
    return valor.toString().toUcs4().size() <= maximo;
}

void verifica(const QVariant& valor, int maximo)
{
    if (!cabe(valor, maximo))
        throw ErroBD(ErroCampoPequeno,
                     QStringLiteral("O campo é demasiado pequeno para aceitar a quantidade de dados que tentou "
                                    "adicionar. Tente inserir ou colar menos dados."));
}

} // namespace TamanhoCampo
