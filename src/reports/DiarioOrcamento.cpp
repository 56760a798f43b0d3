/*
 * Reads the whole of movplano in date order and keeps the movements that fall in the period and
 * match the chosen heading, cost centre and type. The filters run here, row by row, not in the
 * statement. Each row kept becomes a Movimento with its type spelled out and its amount signed.
 */
#include "reports/DiarioOrcamento.h"

#include "reports/Periodo.h"

#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace DiarioOrcamento {

namespace {

// A chosen code against a row's: a Null never matches.
bool igual(const std::optional<QString>& escolhido, const QVariant& valor)
{
    // With no code chosen even a Null passes; a chosen blank code matches a stored blank but not a
    // Null.
    if (!escolhido)
        return true;
    return !valor.isNull()
           && QString::compare(aparaBrancos(valor.toString()), aparaBrancos(*escolhido), Qt::CaseInsensitive) == 0;
}

QString textoTipo(const QString& tipo, bool reposicao)
{
    if (tipo == u"I")
        return QStringLiteral("Inicial");
    if (tipo == u"R")
        return reposicao ? QStringLiteral("Reposição") : QStringLiteral("Reforço");
    if (tipo == u"A")
        return QStringLiteral("Anulação");
    // A row of another type is still listed under "T", with an empty type text.
    return {};
}

} // namespace

std::vector<Movimento> movimentos(QSqlDatabase& db, const Criterios& c)
{
    Periodo periodo(c.dataInicial, c.dataFinal);
    const bool todos = c.tipo == u"T";
    std::vector<Movimento> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT data, conta, centrocusto, tipo, reposicao, valor, observacoes "
                                 "FROM movplano ORDER BY data, rowid"),
                  {}, [&](const QSqlQuery& q) {
                      const QString data = Sql::texto(q.value(0));
                      if (!periodo.contem(data) || !igual(c.rubrica, q.value(1)) || !igual(c.centroCusto, q.value(2)))
                          return;
                      const QString tipo = aparaBrancos(Sql::texto(q.value(3))).toUpper();
                      // Only the row's type has been trimmed and capitalised, so c.tipo must
                      // already be a bare capital letter to match.
                      if (!todos && tipo != c.tipo)
                          return;
                      Movimento m;
                      m.data = data;
                      m.conta = Sql::texto(q.value(1));
                      m.centroCusto = Sql::texto(q.value(2));
                      m.tipo = textoTipo(tipo, Sql::inteiro(q.value(4)) == 1);
                      m.valor = Sql::montante(q.value(5));
                      // An "A" row stored as 100 comes out as -100; the other types keep their
                      // stored sign.
                      if (tipo == u"A")
                          m.valor = -m.valor;
                      const QString obs = Sql::texto(q.value(6));
                      if (!aparaBrancos(obs).isEmpty())
                          m.observacoes = obs;
                      r.push_back(std::move(m));
                  });
    return r;
}

} // namespace DiarioOrcamento
