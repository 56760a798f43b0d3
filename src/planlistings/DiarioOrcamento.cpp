#include "planlistings/DiarioOrcamento.h"

#include "ledger/Periodo.h"

#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"

namespace DiarioOrcamento {

namespace {

// The kind as read (trimmed and upper-cased by the statement): one letter,
// or anything else, which has no text.
char letraTipo(QByteArrayView tipo) { return tipo.size() == 1 ? tipo.front() : '\0'; }

QString textoTipo(char tipo, bool reposicao)
{
    switch (tipo) {
    case 'I':
        return QStringLiteral("Inicial");
    case 'R':
        return reposicao ? QStringLiteral("Reposição") : QStringLiteral("Reforço");
    case 'A':
        return QStringLiteral("Anulação");
    default:
        return {};
    }
}

} // namespace

std::vector<Movimento> movimentos(QSqlDatabase& db, const Criterios& c)
{
    std::vector<Movimento> r;
    if (!Periodo::eData(c.dataInicial) || !Periodo::eData(c.dataFinal))
        return r;
    // Only the rows printed are read: the period through the date index (a
    // date that is no real day, moved by no days, comes out changed or
    // Null), the codes trimmed and without case (a Null matches none).
    QString sql = QStringLiteral("SELECT data, conta, centrocusto, upper(trim(tipo)), reposicao, valor, observacoes "
                                 "FROM movplano WHERE data >= ? AND data <= ? AND date(data, '+0 days') = data");
    QVariantList parametros{c.dataInicial, c.dataFinal};
    if (c.rubrica) {
        sql += QStringLiteral(" AND ucase(trim(conta)) = ?");
        parametros << aparaBrancos(*c.rubrica).toUpper();
    }
    if (c.centroCusto) {
        sql += QStringLiteral(" AND ucase(trim(centrocusto)) = ?");
        parametros << aparaBrancos(*c.centroCusto).toUpper();
    }
    if (c.tipo != u"T") {
        sql += QStringLiteral(" AND upper(trim(tipo)) = ?");
        parametros << c.tipo;
    }
    sql += QStringLiteral(" ORDER BY data, rowid");
    // Straight on the engine's handle: Qt's path costs as much again as the
    // engine's own read of a long period.
    InstrucaoDirecta q(db, sql);
    for (const QVariant& p : parametros)
        q.liga(p);
    // The date, heading and cost centre repeat from row to row: each
    // distinct text is made once and the rows share it.
    TextosRepetidos textos;
    while (q.proxima()) {
        Movimento& m = r.emplace_back();
        m.data = textos(q, 0);
        m.conta = textos(q, 1);
        m.centroCusto = textos(q, 2);
        const char tipo = letraTipo(q.bytes(3));
        m.tipo = textoTipo(tipo, q.inteiro(4) == 1);
        m.valor = q.montante(5);
        if (tipo == 'A')
            m.valor = -m.valor;
        QString obs = q.texto(6);
        if (!aparaBrancos(obs).isEmpty())
            m.observacoes = std::move(obs);
    }
    return r;
}

} // namespace DiarioOrcamento
