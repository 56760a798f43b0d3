/*
 * Moves salary postings between pending and closed, keeping two tables in step: movfor holds the
 * postings and movfolha the lines of closed sheets. Closing first reads and sorts all the chosen
 * postings, then marks each pending one "P" and copies it to a movfolha line; deletion undoes both
 * halves. The window can ask for the checks alone beforehand, and the close runs them again inside
 * its own transaction. A refusal travels back as a value and leaves before the commit, while a
 * sheet changed before its deletion is reported by exception.
 */
#include "salaries/FechoFolhaSalarios.h"

#include "core/EDivDatas.h"
#include "core/EDivNumeros.h"
#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "salaries/FolhaSalarios.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace FechoFolhaSalarios {

namespace {

// A posting of the sheet as it stands inside the close's transaction.
struct Movimento {
    qint64 record = 0;
    QString situacao;
    QString folha;
    QVariantList linha; // the sheet line's conta, valor, centrocusto, datafact
    QString data;
    Montante valor;
    QString rubrica;
};

// The nature is part of the condition, so a record that exists under another nature comes back as
// nullopt, just like a deleted one, and the close skips it.
std::optional<Movimento> le(QSqlDatabase& db, qint64 record)
{
    QSqlQuery q = Sql::executa(db,
                               QStringLiteral("SELECT rubrica, valor, centrocusto, data, situacao, folhanum FROM movfor "
                                              "WHERE record = ? AND natureza = 'O' ORDER BY record LIMIT 1"),
                               {record});
    if (!q.next())
        return std::nullopt;
    Movimento m;
    m.record = record;
    m.rubrica = Sql::texto(q.value(0)).trimmed();
    m.valor = Sql::montante(q.value(1));
    m.data = Sql::texto(q.value(3)).trimmed();
    m.situacao = Sql::texto(q.value(4)).trimmed();
    m.folha = Sql::texto(q.value(5)).trimmed();
    // These three values follow the order of conta, valor and centrocusto in the INSERT of
    // encerra; the posting's date is kept apart in `data` because it is bound ahead of them.
    m.linha = {m.rubrica, m.valor.paraBD(), Sql::texto(q.value(2)).trimmed()};
    return m;
}

// Builds one message row per posting from the values read inside the transaction, so each row
// names the sheet that holds the posting now. The records go into `tomados` in the same order,
// letting the caller find those lines without parsing the text.
Recusa recusaTomados(const std::vector<Movimento>& tomados)
{
    Recusa r;
    r.foco = Foco::Linhas;
    r.mensagem = QStringLiteral("Estes movimentos foram entretanto encerrados noutra folha, noutro posto:\n");
    const EDivDatas datas;
    const EDivNumeros numeros;
    for (const Movimento& m : tomados) {
        r.mensagem += QStringLiteral("%1  %2  %3  (folha %4)\n")
                          .arg(datas.GData(m.data).left(10), m.rubrica, numeros.FDNum(m.valor, 2), m.folha);
        r.tomados.push_back(m.record);
    }
    r.mensagem += QStringLiteral("A folha não foi encerrada e nada foi gravado. Retire-os e encerre novamente. ");
    return r;
}

} // namespace

// The first failing check decides the message and the focus. The two checks that need no database
// come first, so an empty sheet or a blank number is refused without a query.
std::optional<Recusa> verifica(QSqlDatabase& db, const QString& numero, const QString& data, std::size_t linhas,
                               const QString& anoAberto)
{
    if (linhas == 0)
        return Recusa{QStringLiteral("Não existem movimentos a processar ! "), Foco::Adicionar, {}, {}};
    if (numero.trimmed().isEmpty())
        return Recusa{QStringLiteral("Falta o número da folha ! "), Foco::Numero, {}, {}};
    // The lookup does not filter by nature, so a number carried by any movfolha line counts as
    // taken. With "0000000041" taken, the refusal proposes "0000000042"; that proposal is not
    // itself looked up here, only when the close is tried again.
    if (FolhaSalarios::existe(db, numero))
        return Recusa{QStringLiteral("Já existe este número de folha, vou propor outro. Encerre novamente "),
                      Foco::Encerrar, FolhaSalarios::numeroApos(numero), {}};
    // An open year that is not a number converts to 0, a year no valid QDate has, so the date is
    // then refused rather than let through.
    const QDate dia = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid() || dia.year() != anoAberto.trimmed().toInt())
        return Recusa{QStringLiteral("Ano diferente do ano em aberto ! "), Foco::Data, {}, {}};
    return std::nullopt;
}

Encerramento encerra(QSqlDatabase& db, const QString& numero, const QString& data,
                     const std::vector<qint64>& records, const QString& anoAberto)
{
    Encerramento r;
    const QString n = numero.trimmed();
    Transacao t(db);
    // Another station may have closed a sheet under this number meanwhile.
    r.recusa = verifica(db, n, data, records.size(), anoAberto);
    if (r.recusa)
        return r;
    // All postings are sorted into the two lists before the first write, because a single one no
    // longer at "A" refuses the whole sheet.
    std::vector<Movimento> pendentes;
    std::vector<Movimento> tomados;
    for (const qint64 record : records) {
        std::optional<Movimento> m = le(db, record);
        // Deleted since it was added: skipped.
        if (!m)
            continue;
        (m->situacao == QLatin1String("A") ? pendentes : tomados).push_back(std::move(*m));
    }
    // Tested before the empty case: when every posting left was taken by another sheet, the user
    // gets the list of them and not the message about deleted postings.
    if (!tomados.empty()) {
        r.recusa = recusaTomados(tomados);
        return r;
    }
    if (pendentes.empty()) {
        r.recusa = Recusa{QStringLiteral("Os movimentos desta folha foram entretanto eliminados noutro posto. "
                                         "A folha não foi encerrada e nada foi gravado. "),
                          Foco::Linhas, {}, {}};
        return r;
    }
    for (const Movimento& m : pendentes) {
        Sql::executa(db,
                     QStringLiteral("UPDATE movfor SET situacao = 'P', folhanum = ?, datafolha = ? WHERE record = ?"),
                     {n, data, m.record});
        // The line's datafact is the posting's own date, while datafolha is the sheet's date. The
        // bound values run date, heading, amount, cost centre, number, sheet date, and must stay
        // in the order of the question marks.
        Sql::executa(db,
                     QStringLiteral("INSERT INTO movfolha (tipfact, numfact, datafact, afecta, conta, valor, "
                                    "centrocusto, numord, datafolha, aberto, natureza) "
                                    "VALUES ('OR', 'ORDENADOS', ?, 'N', ?, ?, ?, ?, ?, 'N', 'O')"),
                     QVariantList{m.data} + m.linha + QVariantList{n, data});
        // Counts lines written, not records asked for: five records with one deleted meanwhile
        // give 4.
        ++r.linhasEscritas;
    }
    t.commit();
    return r;
}

void elimina(QSqlDatabase& db, const QString& numero, std::vector<qint64> records)
{
    const QString n = numero.trimmed();
    Transacao t(db);
    std::vector<qint64> actuais;
    Sql::percorre(db,
                  QStringLiteral("SELECT record FROM movfor WHERE natureza = 'O' AND folhanum = ? ORDER BY record"),
                  {n}, [&actuais](const QSqlQuery& q) { actuais.push_back(q.value(0).toLongLong()); });
    // The query returns records in ascending order, so sorting the caller's copy lets the vectors
    // be compared directly: {7, 3} matches {3, 7}, but a record more or less on either side stops
    // the deletion.
    std::sort(records.begin(), records.end());
    if (actuais != records)
        throw ErroBD(ErroBD::FicheiroBloqueado,
                     QStringLiteral("A folha %1 foi alterada noutro posto desde que foi mostrada.").arg(n));
    // The number is called folhanum in movfor and numord in movfolha. Both statements share one
    // commit, so postings cannot become available for a new sheet while their old lines remain.
    Sql::executa(db,
                 QStringLiteral("UPDATE movfor SET situacao = 'A', folhanum = '', datafolha = '' "
                                "WHERE natureza = 'O' AND folhanum = ?"),
                 {n});
    Sql::executa(db, QStringLiteral("DELETE FROM movfolha WHERE numord = ? AND natureza = 'O'"), {n});
    t.commit();
}

} // namespace FechoFolhaSalarios
