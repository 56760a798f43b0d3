/*
 * Stores, reads and deletes expense documents, and works out the values and texts used to fill and
 * print them. Reading and writing build their column list with the same helper, so the numbered
 * line columns keep one order in both. The amount for a period is computed from supplier
 * movements, apart from any stored document.
 */
#include "sheets/DocDespesa.h"

#include "core/Sql.h"
#include "masterfiles/ConsultaRubrica.h"
#include "masterfiles/VerificaCodigo.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Gives "lin1, lin2, ..., lin20"; the reader's column offsets and the writer's bound values both
// rely on this order.
QString colunasLinhas()
{
    QStringList c;
    for (int k = 1; k <= DocDespesa::NumLinhas; ++k)
        c << QStringLiteral("lin%1").arg(k);
    return c.join(QStringLiteral(", "));
}

} // namespace

std::optional<DocDespesa> DocDespesa::le(QSqlDatabase& db, qint64 numero)
{
    std::optional<DocDespesa> d;
    Sql::percorre(db,
                  QStringLiteral("SELECT numero, rubrica, descricao, valor, dataini, datafim, %1 FROM docdesp "
                                 "WHERE numero = ? ORDER BY numero LIMIT 1")
                      .arg(colunasLinhas()),
                  {numero}, [&](const QSqlQuery& q) {
                      DocDespesa r;
                      r.numero = Sql::inteiro(q.value(0));
                      r.rubrica = Sql::texto(q.value(1));
                      r.descricao = Sql::texto(q.value(2));
                      r.valor = Sql::montante(q.value(3));
                      r.dataini = Sql::texto(q.value(4));
                      r.datafim = Sql::texto(q.value(5));
                      // The line columns come after the six fixed ones, so lin1 is at position 6
                      // and lin20 at 25.
                      for (int k = 0; k < NumLinhas; ++k)
                          r.linhas[k] = Sql::texto(q.value(6 + k));
                      d = std::move(r);
                  });
    return d;
}

qint64 DocDespesa::grava(QSqlDatabase& db, const DocDespesa& doc)
{
    // The heading as the chart has it, whatever case it was typed or pasted
    // in, looked up as its field's check looks it up; one the chart lacks
    // goes as it came.
    const std::optional<ConsultaRubrica::Rubrica> rubrica =
        ConsultaRubrica::procura(db, VerificaCodigo::normaliza(TipoCodigo::Rubrica, doc.rubrica));
    QVariantList p{rubrica ? rubrica->codigo : doc.rubrica, doc.descricao, doc.valor.paraBD(), doc.dataini, doc.datafim};
    QStringList marcas;
    // Five fixed fields and twenty lines make 25 markers, which must match the values in `p` in
    // number and order.
    for (int k = 0; k < 5 + NumLinhas; ++k)
        marcas << QStringLiteral("?");
    // A null QString would be bound as SQL NULL, so it is replaced by an empty text that is not
    // null.
    for (const QString& l : doc.linhas)
        p << (l.isNull() ? QString(QLatin1String("")) : l);
    // RETURNING hands back the new number from the insert itself, with no second query.
    return Sql::inteiro(Sql::valor(
        db,
        QStringLiteral("INSERT INTO docdesp (rubrica, descricao, valor, dataini, datafim, %1) VALUES (%2) "
                       "RETURNING numero")
            .arg(colunasLinhas(), marcas.join(QStringLiteral(", "))),
        p));
}

void DocDespesa::elimina(QSqlDatabase& db, qint64 numero)
{
    Sql::executa(db, QStringLiteral("DELETE FROM docdesp WHERE numero = ?"), {numero});
}

std::optional<Montante> DocDespesa::calculaValores(QSqlDatabase& db, const QString& dataIni, const QString& dataFim,
                                                   const QString& conta)
{
    // One row per document (type, number, supplier): two internal suppliers'
    // documents alike in everything else both count.
    bool algum = false;
    Montante soma;
    const QString alvo = conta.trimmed();
    Sql::percorre(db,
                  QStringLiteral("SELECT m.valor, m.rubrica FROM movfor m "
                                 "INNER JOIN fornecedor f ON m.fornecedor = f.codigo "
                                 "WHERE m.afecta = '+' AND coalesce(f.interno, 0) <> 0 AND m.natureza = 'F' "
                                 "AND m.data >= ? AND m.data <= ? "
                                 "GROUP BY m.tipo, m.numero, m.fornecedor, m.valor, m.rubrica, m.data"),
                  {dataIni, dataFim}, [&](const QSqlQuery& q) {
                      // Set before the heading is compared: a period whose documents all belong to
                      // other headings gives zero, not nullopt.
                      algum = true;
                      if (Sql::texto(q.value(1)).trimmed() == alvo)
                          soma = soma + Sql::montante(q.value(0));
                  });
    if (!algum)
        return std::nullopt;
    return soma;
}

std::pair<QString, QString> DocDespesa::linhasCabecalho(const std::array<QString, 5>& cab)
{
    // Searches from the end for the last filled line. The line before it is returned even if
    // empty: with only the first and fourth filled, the result is an empty text and the fourth.
    for (int n = 4; n >= 0; --n) {
        if (cab[n].isEmpty())
            continue;
        if (n == 0)
            return {cab[0], QString()};
        return {cab[n - 1], cab[n]};
    }
    return {};
}

QString DocDespesa::primeiroDiaDoMes(const QDate& hoje)
{
    // For 17 March 2024 this gives "2024-03-01".
    return QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
}

