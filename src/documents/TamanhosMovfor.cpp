/*
 * Holds the field sizes in a fixed table and passes each value with its size to TamanhoCampo,
 * which does the refusing.
 */
#include "documents/TamanhosMovfor.h"

#include "core/TamanhoCampo.h"

namespace TamanhosMovfor {

int tamanho(const QString& campo)
{
    struct Tamanho {
        const char* campo;
        int maximo;
    };
    static constexpr Tamanho Tamanhos[] = {
        {"tipo", 2},       {"numero", 12},      {"fornecedor", 8},   {"afecta", 1},     {"natureza", 1},
        {"situacao", 1},   {"observa1", 50},    {"observa2", 50},    {"centrocusto", 5}, {"rubrica", 20},
        {"folhanum", 10},  {"IntervCom", 10},   {"CodProgOper", 10}, {"Ilha", 4},       {"Concelho", 4},
        {"Freguesia", 4},  {"EncLegal", 100},   {"JOF", 100},        {"Finalidade", 100}, {"AvNum", 5},
        {"DataAlternativa", 10},
    };
    for (const Tamanho& t : Tamanhos) {
        if (campo.compare(QLatin1String(t.campo), Qt::CaseInsensitive) == 0)
            return t.maximo;
    }
    return 0;
}

void verifica(const QVariantMap& campos)
{
    // The map runs in ascending order of names, capitals first, so if both numero and Ilha are too
    // long, Ilha is the one refused, whatever order the caller gave.
    for (auto i = campos.cbegin(); i != campos.cend(); ++i)
        TamanhoCampo::verifica(i.value(), tamanho(i.key()));
}

} // namespace TamanhosMovfor
