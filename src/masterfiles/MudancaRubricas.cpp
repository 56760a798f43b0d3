/*
 * Lists movfor rows that can change heading and cost centre, checks a proposed destination, and
 * rewrites the rows. pesquisa builds one SELECT per mode and turns its rows into candidates whose
 * destination fields are still empty. processa passes over a candidate until both of those fields
 * are filled, then updates by the key values pesquisa stored in it. The columns selected and the
 * WHERE clauses of the updates therefore belong together: change one and the other has to follow.
 */
#include "masterfiles/MudancaRubricas.h"

#include "core/LimiteSomas.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCentroCusto.h"

namespace MudancaRubricas {

// Only the executed mode looks at the candidate; the two commitment modes give a fixed text. The
// requisition case leaves the switch for the final return, which also gives a text to a mode
// outside the enum.
QString textoNatureza(Modo modo, const Candidato& c)
{
    switch (modo) {
    case Modo::Executados:
        return c.ordenados() ? QStringLiteral("Ordenados") : QStringLiteral("Fornecedores");
    case Modo::CativosAutomaticos:
        return QStringLiteral("Cativo Auto");
    case Modo::CativosRequisicoes:
        break;
    }
    return QStringLiteral("Requisições");
}

namespace {

// Both conditions start with AND and are appended in place, so the caller's statement must already
// have a WHERE and must not yet have its GROUP BY or ORDER BY. Each value goes into p in the order
// of its question mark, after those the caller has already put there.
void filtros(const Filtro& f, QString& sql, QVariantList& p)
{
    // The prefix is compared over its own length: "0201" asks for the first 4 characters to be
    // "0201", so "020105" is listed and "0301" is not.
    const QString rubrica = f.rubrica.trimmed();
    if (!rubrica.isEmpty()) {
        // Folded as the column compares: lower() folds every letter on both
        // engines (SemCaixa).
        sql += QStringLiteral(" AND lower(substr(rubrica, 1, ?)) = lower(?)");
        p << int(rubrica.size()) << rubrica;
    }
    const QString cc = f.centroCusto.trimmed();
    // Unlike the heading, the cost centre is matched whole, not by its beginning.
    if (!cc.isEmpty()) {
        sql += QStringLiteral(" AND centrocusto = ?");
        p << cc;
    }
}

} // namespace

QList<Candidato> pesquisa(QSqlDatabase& db, Modo modo, const Filtro& filtro)
{
    QString sql;
    QVariantList p;
    // Each SELECT puts heading, cost centre, natureza, number or type, date and amount in
    // positions 0 to 5, because the reader below takes them by position whatever the mode.
    switch (modo) {
    case Modo::Executados: {
        sql = QStringLiteral("SELECT rubrica, centrocusto, natureza, folhanum, datafolha, SUM(valor) FROM movfor");
        const QString num = filtro.numFolha.trimmed();
        // A blank sheet number limits the list to the kinds F and O; a given one selects by the
        // number alone, whatever the kind. Either way a WHERE is opened for the conditions that
        // follow.
        if (num.isEmpty()) {
            sql += QStringLiteral(" WHERE natureza IN ('F', 'O')");
        } else {
            sql += QStringLiteral(" WHERE folhanum = ?");
            p << num;
        }
        // Rows outside any sheet drop out here, those with a Null number too, since length of Null
        // is Null and the comparison is then not true. executaFolha can thus compare the number
        // with a plain equals sign.
        sql += QStringLiteral(" AND length(folhanum) > 0");
        filtros(filtro, sql, p);
        sql += QStringLiteral(" GROUP BY rubrica, centrocusto, natureza, folhanum, datafolha"
                              " ORDER BY rubrica, centrocusto, natureza, folhanum, datafolha");
        break;
    }
    case Modo::CativosAutomaticos:
        // No grouping here: each movement is a candidate of its own and brings its record, by
        // which processa finds it again.
        sql = QStringLiteral("SELECT rubrica, centrocusto, natureza, tipo, data, valor, numero, record FROM movfor"
                             " WHERE CativoAutomatico = 1 AND situacao = 'C'");
        filtros(filtro, sql, p);
        sql += QStringLiteral(" ORDER BY rubrica, centrocusto, natureza, data");
        break;
    case Modo::CativosRequisicoes:
        // The rows of a requisition that share heading, cost centre, natureza and date become one
        // candidate with their amounts added up.
        sql = QStringLiteral("SELECT rubrica, centrocusto, natureza, numero, data, SUM(valor) FROM movfor"
                             " WHERE tipo = 'RE'");
        filtros(filtro, sql, p);
        sql += QStringLiteral(" GROUP BY rubrica, centrocusto, natureza, numero, data"
                              " ORDER BY rubrica, centrocusto, natureza, numero, data");
        break;
    }
    QList<Candidato> r;
    Sql::percorre(db, sql, p, [&](const QSqlQuery& q) {
        Candidato c;
        c.rubrica = q.value(0);
        c.centroCusto = q.value(1);
        c.natureza = q.value(2);
        c.data = Sql::texto(q.value(4));
        c.valor = Sql::montante(q.value(5));
        // Only the automatic mode selects columns 6 and 7. Its position 3 holds the type, so type
        // "AB" with number 15 is shown as "AB - 15" while numeroChave keeps "15". In the other
        // modes position 3 is already the number, and shown text and key are the same.
        if (modo == Modo::CativosAutomaticos) {
            c.numeroChave = Sql::texto(q.value(6));
            c.numero = Sql::texto(q.value(3)) + QStringLiteral(" - ") + c.numeroChave;
            c.record = Sql::inteiro(q.value(7));
        } else {
            c.numeroChave = Sql::texto(q.value(3));
            c.numero = c.numeroChave;
        }
        r << c;
    });
    return r;
}

// The checks run from the cheapest on and stop at the first that fails: blank fields before any
// query, then the heading's existence, its kind, and the cost centre.
std::optional<QString> verificaDestino(QSqlDatabase& db, QString& rubrica, QString& centroCusto)
{
    if (rubrica.trimmed().isEmpty())
        return QStringLiteral("Tem que introduzir a conta!");
    if (centroCusto.trimmed().isEmpty())
        return QStringLiteral("Tem que introduzir o centro de custo!");
    const auto r = ConsultaRubrica::procura(db, rubrica.trimmed());
    if (!r)
        return QStringLiteral("Rúbrica Inexistente...!");
    if (!r->movimento())
        return QStringLiteral("Só pode utilizar Contas de Movimento !");
    const auto cc = ConsultaCentroCusto::procura(db, centroCusto.trimmed());
    if (!cc)
        return QStringLiteral("Centro de Custo Inexistente...!");
    // Assigned only after both look-ups have passed, so a refusal leaves the caller's two strings
    // as they were.
    rubrica = r->codigo;
    centroCusto = cc->codigo;
    return std::nullopt;
}

namespace {

// Carries one sheet candidate through the tables that repeat its heading. Every statement looks
// for the old codes, and a failure halfway would leave the tables disagreeing, so it has to run
// inside the transaction processa opens. IS NOT DISTINCT FROM lets a Null heading or cost centre
// match the Null that was listed; an equals sign would find no row.
void executaFolha(QSqlDatabase& db, const Candidato& c)
{
    const QString& novaR = c.rubricaDestino;
    const QString& novoCC = c.centroCustoDestino;
    // The movement statement keeps to the row's own kind of sheet: supplier
    // and salary sheets are numbered apart and may share a number.
    Sql::executa(db,
                 QStringLiteral("UPDATE movfor SET rubrica = ?, centrocusto = ? WHERE "
                                "rubrica IS NOT DISTINCT FROM ? AND centrocusto IS NOT DISTINCT FROM ? AND "
                                "folhanum = ? AND natureza IS NOT DISTINCT FROM ?"),
                 {novaR, novoCC, c.rubrica, c.centroCusto, c.numeroChave, c.natureza});
    // At this point movfor has the new codes and the sheet tables still have the old ones, with
    // nothing committed.
    PontoParagem::passa("mudancarubricas.movimentos");
    // movfolha keeps the two numberings in different columns: a salary sheet is found by numord,
    // any other by numfolha. Its heading column is conta, not rubrica.
    Sql::executa(db,
                 c.ordenados()
                     ? QStringLiteral("UPDATE movfolha SET conta = ?, centrocusto = ? WHERE "
                                      "conta IS NOT DISTINCT FROM ? AND centrocusto IS NOT DISTINCT FROM ? AND "
                                      "numord = ?")
                     : QStringLiteral("UPDATE movfolha SET conta = ?, centrocusto = ? WHERE "
                                      "conta IS NOT DISTINCT FROM ? AND centrocusto IS NOT DISTINCT FROM ? AND "
                                      "numfolha = ?"),
                 {novaR, novoCC, c.rubrica, c.centroCusto, c.numeroChave});
    // Observations, receipts and links hold supplier-sheet numbers only.
    if (c.ordenados())
        return;
    Sql::executa(db,
                 QStringLiteral("UPDATE folhaobs SET rubrica = ? WHERE rubrica IS NOT DISTINCT FROM ? AND "
                                "numfolha = ?"),
                 {novaR, c.rubrica, c.numeroChave});
    Sql::executa(db,
                 QStringLiteral("UPDATE recibos SET rubrica = ? WHERE rubrica IS NOT DISTINCT FROM ? AND "
                                "numfolha = ?"),
                 {novaR, c.rubrica, c.numeroChave});
    // The sheet number is called folhanum in this table, as in movfor, and not numfolha as in the
    // two before.
    Sql::executa(db,
                 QStringLiteral("UPDATE ligacao SET rubrica = ?, centrocusto = ? WHERE "
                                "rubrica IS NOT DISTINCT FROM ? AND centrocusto IS NOT DISTINCT FROM ? AND "
                                "folhanum = ?"),
                 {novaR, novoCC, c.rubrica, c.centroCusto, c.numeroChave});
}

} // namespace

// A candidate lacking either destination code is skipped and not counted: of three candidates, one
// without a cost centre, the result is 2.
int processa(QSqlDatabase& db, Modo modo, const QList<Candidato>& candidatos)
{
    int feitos = 0;
    for (const Candidato& c : candidatos) {
        if (c.rubricaDestino.trimmed().isEmpty() || c.centroCustoDestino.trimmed().isEmpty())
            continue;
        // Declared inside the loop so that each candidate gets its own transaction, which ends
        // before the next begins.
        Transacao t(db);
        switch (modo) {
        case Modo::Executados:
            executaFolha(db, c);
            break;
        case Modo::CativosRequisicoes:
            // The requisition's links keep their heading and cost centre.
            Sql::executa(db,
                         QStringLiteral("UPDATE movfor SET rubrica = ?, centrocusto = ? WHERE "
                                        "rubrica IS NOT DISTINCT FROM ? AND centrocusto IS NOT DISTINCT FROM ? AND "
                                        "tipo = 'RE' AND numero = ?"),
                         {c.rubricaDestino, c.centroCustoDestino, c.rubrica, c.centroCusto, c.numeroChave});
            break;
        case Modo::CativosAutomaticos:
            // The record alone identifies the movement, so the old codes are not compared.
            Sql::executa(db, QStringLiteral("UPDATE movfor SET rubrica = ?, centrocusto = ? WHERE record = ?"),
                         {c.rubricaDestino, c.centroCustoDestino, c.record});
            break;
        }
        // Called after the updates and before the commit, on the same connection, so the moved
        // rows are already visible to it and an exception here still undoes them.
        LimiteSomas::verificaRubrica(db, c.rubricaDestino);
        t.commit();
        ++feitos;
    }
    return feitos;
}

} // namespace MudancaRubricas
