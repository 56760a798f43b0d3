/*
 * Builds the supplier statements from two reads: the chosen suppliers' records go into a hash by
 * record number, then one ordered read of their rows fills the accounts. Both statements use the
 * same supplier conditions. Totals run from a supplier's earliest dated row; the start of the
 * period only decides which rows are listed.
 */
#include "ledger/ExtractoFornecedores.h"

#include "core/InstrucaoDirecta.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/TextosRepetidos.h"

#include <QHash>

namespace ExtractoFornecedores {

namespace {

Conta conta(const QSqlQuery& q)
{
    Conta c;
    c.codigo = Sql::texto(q.value(1));
    c.nome = Sql::texto(q.value(2));
    c.morada = Sql::texto(q.value(3));
    c.local = Sql::texto(q.value(4));
    c.centroCusto = Sql::texto(q.value(5));
    c.situacao = Sql::texto(q.value(6));
    c.familia = Sql::texto(q.value(7));
    return c;
}

} // namespace

Resultado calcula(QSqlDatabase& db, const ContasFornecedores::Criterios& criterios)
{
    QVariantList valores;
    // This text has to open a WHERE clause even when no criterion is set: the second statement
    // adds an AND to it, which would otherwise fall into the LEFT JOIN's ON and no longer filter
    // the rows.
    const QString condicoes = ContasFornecedores::condicoes(criterios, valores);
    // The chosen suppliers' records, then every row of theirs in one
    // statement, a paid row with its first sheet line.
    Resultado r;
    QHash<qint64, Conta> fichas;
    Sql::percorre(db,
                  QStringLiteral("SELECT f.record, f.CODIGO, f.NOME, f.MORADA, f.LOCAL, f.CCUSTO, f.SITUACAO, "
                                 "f.FAMILIA FROM fornecedor f") +
                      condicoes,
                  valores, [&](const QSqlQuery& q) { fichas.insert(q.value(0).toLongLong(), conta(q)); });
    r.semFornecedores = fichas.isEmpty();
    if (r.semFornecedores)
        return r;
    // Only a paid row of the period prints its sheet.
    const QString& inicio = criterios.dataInicial;
    const QString& fim = criterios.dataFinal;
    QVariantList valoresLinhas;
    QString doPeriodo;
    for (const auto& [data, condicao] : {std::pair(&inicio, " AND m.data >= ?"), std::pair(&fim, " AND m.data <= ?")}) {
        if (!data->isEmpty()) {
            doPeriodo += QLatin1String(condicao);
            valoresLinhas << *data;
        }
    }
    // Values are bound by position: the dates stand in the join's CASE, ahead of the supplier
    // conditions, so they go first.
    valoresLinhas += valores;
    const QString sql =
        QStringLiteral("SELECT f.record, m.data, m.tipo, m.numero, m.afecta, m.situacao, m.valor, l.numfolha, "
                       "l.datafolha, l.rowid FROM movfor m JOIN fornecedor f ON f.CODIGO = m.fornecedor "
                       "LEFT JOIN movfolha l ON l.rowid = CASE WHEN m.situacao || '' = 'P'") +
        doPeriodo +
        QStringLiteral(" THEN (SELECT rowid FROM movfolha WHERE fornecedor = m.fornecedor "
                       "AND tipfact = m.tipo AND numfact = m.numero ORDER BY rowid LIMIT 1) END") +
        condicoes + QStringLiteral(" AND m.natureza = 'F' ORDER BY f.CODIGO, m.data, m.tipo, m.numero, m.record");
    qint64 fornecedor = -1;
    TextosRepetidos datas, tipos, folhas;
    InstrucaoDirecta q(db, sql);
    for (const QVariant& v : valoresLinhas)
        q.liga(v);
    while (q.proxima()) {
        // Rows arrive supplier by supplier, so a new record number opens the next account. This
        // comes before the date tests: a supplier whose rows are all undated or too late still
        // gets an account, with no rows listed.
        if (const qint64 record = q.inteiro(0); record != fornecedor) {
            fornecedor = record;
            r.contas.push_back(fichas.value(record));
        }
        Conta& c = r.contas.back();
        const QString data = datas(q, 1);
        if (data.isEmpty() || (!fim.isEmpty() && data > fim))
            continue;
        const std::optional<Montante> valor =
            q.nulo(6) ? std::nullopt : std::optional<Montante>(q.montante(6) * sinalAfecta(q.texto(4)));
        const bool pago = ContasFornecedores::pago(q.texto(5));
        if (valor) {
            c.facturado += *valor;
            if (pago)
                c.pago += *valor;
        }
        // Rows before the period add to the totals without being listed, and the last of them
        // leaves the opening figures. With 100 paid before the start and 50 unpaid inside, the
        // opening figures are 100 and 100, and the listed row's saldo is 150 - 100 = 50.
        if (!inicio.isEmpty() && data < inicio) {
            c.facturadoAnterior = c.facturado;
            c.pagoAnterior = c.pago;
            continue;
        }
        Movimento m;
        m.data = data;
        m.tipo = tipos(q, 2);
        m.numero = q.texto(3);
        m.valor = valor;
        m.pago = pago;
        // Column 9 is the joined line's rowid, null when the join found no line.
        if (pago && !q.nulo(9)) {
            m.folha = folhas(q, 7);
            m.dataFolha = datas(q, 8);
        }
        m.saldo = c.facturado - c.pago;
        c.movimentos.push_back(std::move(m));
    }
    return r;
}

} // namespace ExtractoFornecedores
