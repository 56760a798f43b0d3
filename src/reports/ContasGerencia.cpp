/*
 * Totals the 'F' lines of movfolha by account, for a range of accounts and a period, with a
 * breakdown by sheet under each account. One query fixes the accounts; a second, run once per
 * account, adds each line to both its sheet and its account, so the two levels agree. The first
 * query ignores the period, so an account without lines in it stays in the result with no sheets.
 */
#include "reports/ContasGerencia.h"

#include "reports/Periodo.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "sheets/FolhaPagamento.h"

#include <QSqlQuery>

namespace ContasGerencia {

std::vector<Rubrica> calcula(QSqlDatabase& db, const Criterios& c)
{
    for (const QString* data : {&c.dataInicial, &c.dataFinal})
        if (!Periodo::eData(*data))
            throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Data Inválida ! "));

    std::vector<Rubrica> rubricas;
    // Each bound is compared with as many leading characters of the account as it has itself: a
    // final bound of "02" still takes "020105", whose first two characters equal it. The join
    // leaves out accounts that plano does not hold.
    Sql::percorre(db,
                  QStringLiteral("SELECT DISTINCT m.conta, p.TITULO FROM movfolha m "
                                 "JOIN plano p ON p.CODIGO = m.conta "
                                 "WHERE substr(m.conta, 1, ?) >= ? COLLATE NOCASE "
                                 "AND substr(m.conta, 1, ?) <= ? COLLATE NOCASE "
                                 "AND m.natureza = 'F' ORDER BY m.conta"),
                  {c.inicial.trimmed().size(), c.inicial, c.final.trimmed().size(), c.final},
                  [&](const QSqlQuery& q) {
                      Rubrica r;
                      r.conta = Sql::texto(q.value(0));
                      r.titulo = Sql::texto(q.value(1));
                      rubricas.push_back(std::move(r));
                  });

    const QString linhas = QStringLiteral("SELECT numfolha, afecta, valor, descc, descv FROM movfolha "
                                          "WHERE conta = ? AND natureza = 'F' "
                                          "AND datafolha >= ? AND datafolha <= ? ORDER BY numfolha");
    for (Rubrica& r : rubricas) {
        Sql::percorre(db, linhas, {r.conta, c.dataInicial, c.dataFinal}, [&](const QSqlQuery& q) {
            const QString numero = Sql::texto(q.value(0));
            // The lines of a sheet follow one another.
            if (r.folhas.empty() || r.folhas.back().numero != numero)
                r.folhas.push_back({numero, {}, {}});
            Folha& f = r.folhas.back();
            const int sinal = FolhaPagamento::sinal(Sql::texto(q.value(1)));
            const Montante valor = Sql::montante(q.value(2)) * sinal;
            f.iliquido += valor;
            r.iliquido += valor;
            const QVariant tipo = q.value(3);
            const qint64 t = tipo.isNull() ? 0 : Sql::inteiro(tipo);
            // Kinds count from 1, so kind 1 goes to index 0. A Null, 0 or a kind above
            // TiposDesconto adds no discount, though the line's value is already in iliquido.
            if (t >= 1 && t <= TiposDesconto) {
                const Montante desconto = Sql::montante(q.value(4)) * sinal;
                f.descontos[std::size_t(t - 1)] += desconto;
                r.descontos[std::size_t(t - 1)] += desconto;
            }
        });
    }
    return rubricas;
}

} // namespace ContasGerencia
