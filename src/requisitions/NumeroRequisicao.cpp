/*
 * Gives requisition numbers their stored form and proposes the next one.
 */
#include "requisitions/NumeroRequisicao.h"

#include "core/Funcoes.h"
#include "core/NumeroSeguinte.h"

namespace NumeroRequisicao {

QString normaliza(const QString& texto) { return PreencheEsquerda(texto, Tamanho); }

QString proposta(QSqlDatabase& db)
{
    // Proposed unpadded: 43 becomes 0000000043 only through normaliza().
    return QString::number(
        numeroSeguinteAte(db, QStringLiteral("movreq"), QStringLiteral("Numero"), Tamanho, QStringLiteral("requisição")));
}

} // namespace NumeroRequisicao
