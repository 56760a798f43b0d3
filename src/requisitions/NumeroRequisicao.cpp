#include "requisitions/NumeroRequisicao.h"

#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/NumeroSeguinte.h"

namespace NumeroRequisicao {

QString normaliza(const QString& texto) { return PreencheEsquerda(texto, Tamanho); }

QString proposta(QSqlDatabase& db)
{
    const qint64 n = numeroSeguinte(db, QStringLiteral("movreq"), QStringLiteral("Numero")).value_or(1);
    if (n > 9'999'999'999LL)
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("Não há mais números de requisição: o número seguinte não cabe em %1 algarismos.")
                         .arg(Tamanho));
    return QString::number(n);
}

} // namespace NumeroRequisicao
