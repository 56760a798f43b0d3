#include "maps/ContasGerencia.h"

#include "ledger/Periodo.h"

#include "budget/FigurasRubricas.h"
#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace ContasGerencia {

std::vector<Rubrica> calcula(QSqlDatabase& db, const Criterios& c)
{
    for (const QString* data : {&c.dataInicial, &c.dataFinal})
        if (!Periodo::eData(*data))
            throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Data Inválida ! "));

    // One grouped read: a heading's sheets of the period, each summed, and
    // its lines of other dates in one group with no sheet (Null sorts
    // first), which lists the heading without adding to it. Sheets are told
    // apart by their exact number, in the order of numbers without case.
    const QString sinal = QStringLiteral("CASE m.afecta WHEN '+' THEN %1 WHEN '-' THEN -%1 ELSE 0 END");
    QString sql = QStringLiteral("SELECT min(conta || ''), min(titulo), folha, SUM(v)");
    for (int t = 1; t <= TiposDesconto; ++t)
        sql += QStringLiteral(", SUM(CASE WHEN descc = %1 THEN d END)").arg(t);
    // Without regard to case is lower(), with regard to it a text joined
    // to '' (no column's collation left).
    sql += QStringLiteral(" FROM (SELECT m.conta AS conta, p.TITULO AS titulo, CASE WHEN m.datafolha >= ? "
                          "AND m.datafolha <= ? THEN coalesce(m.numfolha, '') || '' END AS folha, %1 AS v, "
                          "m.descc AS descc, %2 AS d FROM movfolha m JOIN plano p ON p.CODIGO = m.conta "
                          "WHERE lower(substr(m.conta, 1, ?)) >= lower(?) "
                          "AND lower(substr(m.conta, 1, ?)) <= lower(?) AND m.natureza = 'F') linhas "
                          "GROUP BY lower(conta), folha "
                          "ORDER BY lower(conta), lower(folha) NULLS FIRST, folha")
               .arg(sinal.arg(QStringLiteral("m.valor")), sinal.arg(QStringLiteral("m.descv")));

    std::vector<Rubrica> rubricas;
    QString chave;
    Sql::percorre(db, sql,
                  {c.dataInicial, c.dataFinal, c.inicial.trimmed().size(), c.inicial, c.final.trimmed().size(),
                   c.final},
                  [&](const QSqlQuery& q) {
                      const QString conta = Sql::texto(q.value(0));
                      // Codes equal but for letter case are one heading, as
                      // the database groups them.
                      QString k = chaveRubrica(conta);
                      if (rubricas.empty() || k != chave) {
                          chave = std::move(k);
                          Rubrica& r = rubricas.emplace_back();
                          r.conta = conta;
                          r.titulo = Sql::texto(q.value(1));
                      }
                      if (q.value(2).isNull())
                          return;
                      Rubrica& r = rubricas.back();
                      Folha& f = r.folhas.emplace_back();
                      f.numero = Sql::texto(q.value(2));
                      f.iliquido = Sql::montante(q.value(3));
                      r.iliquido += f.iliquido;
                      for (std::size_t t = 0; t < TiposDesconto; ++t) {
                          f.descontos[t] = Sql::montante(q.value(4 + int(t)));
                          r.descontos[t] += f.descontos[t];
                      }
                  });
    return rubricas;
}

} // namespace ContasGerencia
