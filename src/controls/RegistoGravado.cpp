/*
 * Rebuilds in memory the row a save produced, starting from the loaded row for a change or from
 * emptied columns for a new one.
 */
#include "controls/RegistoGravado.h"

#include "core/Sql.h"

#include <QSqlField>

QSqlRecord registoGravado(const RegrasTabela& regras, const QVariantMap& valores,
                          const std::optional<RegistoCarregado>& alterado, const QSqlRecord& listada)
{
    const DescricaoTabela& d = regras.descricao();
    QSqlRecord r = alterado ? alterado->registo() : listada;
    if (!alterado)
        r.clearValues();
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        // A change never writes the key of a stored row.
        const bool chave = i.key().compare(d.colunaCodigo, Qt::CaseInsensitive) == 0
                           || d.ambito.contains(i.key(), Qt::CaseInsensitive);
        if (alterado && chave)
            continue;
        // QSqlRecord ignores a value set under an unknown name, so the field is added first.
        if (r.indexOf(i.key()) < 0)
            r.append(QSqlField(i.key(), i.value().metaType()));
        r.setValue(i.key(), i.value());
    }
    // Comes after the loop so that the stored form of the code replaces the typed one.
    if (!alterado)
        r.setValue(d.colunaCodigo, regras.codigoGravado(Sql::texto(valores.value(d.colunaCodigo))));
    return r;
}
