/*
 * The whole text must match: an empty one gives `outro`.
 */
#include "core/SinalAfecta.h"

int sinalAfecta(const QString& afecta, int outro)
{
    if (afecta == u"+")
        return 1;
    if (afecta == u"-")
        return -1;
    return outro;
}
