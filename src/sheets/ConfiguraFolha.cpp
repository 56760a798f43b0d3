#include "sheets/ConfiguraFolha.h"

#include "core/Configuracao.h"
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
