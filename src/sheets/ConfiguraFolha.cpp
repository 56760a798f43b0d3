/*
 * Reads the configuration texts for printed forms in two ways. The full read takes one record and
 * looks its fields up by name; the other hands a query and its callback to the joined reads and
 * fills only the header lines and the place.
 */
#include "sheets/ConfiguraFolha.h"

#include "core/Configuracao.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

ConfiguraFolha ConfiguraFolha::le(QSqlDatabase& db)
{
    const std::optional<QSqlRecord> r = Configuracao::registo(db);
    if (!r)
        return {};
    auto campo = [&r](const char* nome) { return Sql::texto(r->value(QString::fromLatin1(nome))); };
    ConfiguraFolha c;
    c.responsavel = campo("responsavel");
    c.local = campo("local");
    c.tcontrib = campo("tcontrib");
    c.cab = {campo("CAB1"), campo("CAB2"), campo("CAB3"), campo("CAB4"), campo("CAB5")};
    c.contribuinte = campo("contribuinte");
    c.descPagRosto = campo("DescPagRosto");
    c.descRodapeRosto = campo("DescRodapeRosto");
    c.descRecRosto = campo("DescRecRosto");
    c.descRecTesouRosto = campo("DescRecTesouRosto");
    return c;
}

void ConfiguraFolha::juntaCabecalhos(LeiturasJuntas& juntas, ConfiguraFolha& destino)
{
    // The callback holds `destino` by reference, so it must outlive the joined reads; positions 0
    // to 5 follow the SELECT's column order.
    juntas.junta(QStringLiteral("SELECT CAB1, CAB2, CAB3, CAB4, CAB5, local FROM configura ORDER BY rowid LIMIT 1"), {},
                 [&destino](const InstrucaoDirecta& q) {
                     destino.cab = {q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.texto(4)};
                     destino.local = q.texto(5);
                 });
}
