/*
 * Builds the Treasury's names by putting the trimmed place after a fixed text, and works out a
 * line's amounts by multiplying them by the sign of afecta.
 */
#include "receipts/Recibos.h"

#include "sheets/ConfiguraFolha.h"
#include "sheets/FolhaPagamento.h"

namespace Recibos {

QString nomeTesouraria(const QString& local)
{
    return QStringLiteral("O Tesoureiro da Fazenda Pública de ") + local.trimmed();
}

QString nomeTesouraria(QSqlDatabase& db) { return nomeTesouraria(ConfiguraFolha::le(db).local); }

QString nomeTesourariaImpresso(const QString& local)
{
    return QStringLiteral("O Tesou. da Deleg. de Contab. Pública de ") + local.trimmed();
}

Montante liquido(const QString& afecta, Montante valor, Montante descv)
{
    // With valor 100, descv 20 and afecta "-", this gives -80.
    return (valor - descv) * FolhaPagamento::sinal(afecta);
}

Montante retido(const QString& afecta, Montante descv) { return descv * FolhaPagamento::sinal(afecta); }

} // namespace Recibos
