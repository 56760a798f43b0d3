/*
 * Builds a recapitulative map of suppliers whose closed invoice lines in a period reach a minimum
 * total, together with a cover list of their addresses. calcula makes three passes over the same
 * selection of movfolha lines: it collects requisition numbers by line, then groups the lines into
 * suppliers and attaches those numbers, and finally lets the database total the suppliers for the
 * cover. The first pass must come before the second, which looks up its results by rowid.
 */
#include "reports/MapaRecapitulativo.h"

#include "core/Sql.h"

#include <QHash>

namespace MapaRecapitulativo {

namespace {

// The lines the map and its cover list are made of.
const QString Linhas = QStringLiteral(" WHERE m.natureza = 'F' AND m.aberto = 'N' AND m.datafact >= ? AND m.datafact <= ?");

} // namespace

// Numbers 12 and 15 give (12),(15); an empty list gives an empty text.
QString textoRequisicoes(const std::vector<QString>& numeros)
{
    QString texto;
    for (const QString& n : numeros) {
        if (!texto.isEmpty())
            texto += u',';
        texto += u'(' + n + u')';
    }
    return texto;
}

Resultado calcula(QSqlDatabase& db, const Criterios& criterios)
{
    const QVariantList periodo{criterios.dataInicial, criterios.dataFinal};
    // Without a chosen supplier every code passes; otherwise the code must match exactly, case
    // included.
    const auto escolhido = [&](const QString& codigo) {
        return !criterios.fornecedor || *criterios.fornecedor == codigo;
    };
    Resultado r;

    // The requisitions linked to each line's document, in the order linked.
    QHash<qint64, std::vector<QString>> requisicoes;
    // Kept apart from the main query because a line with several requisitions would come back once
    // for each, and its value would be added to the supplier's total as many times.
    Sql::percorre(db,
                  QStringLiteral("SELECT m.rowid, l.reqnum FROM ligacao l JOIN movfolha m ON m.fornecedor = "
                                 "l.fornecedor AND m.tipfact = l.facttipo AND m.numfact = l.facnum") +
                      Linhas + QStringLiteral(" ORDER BY l.rowid"),
                  periodo, [&](const QSqlQuery& q) {
                      requisicoes[q.value(0).toLongLong()].push_back(Sql::texto(q.value(1)));
                  });

    // The lines by supplier; a supplier's total is known once its last line
    // is read, and only then whether it qualifies.
    std::optional<Fornecedor> actual;
    // Keeps the open supplier if it qualifies and clears it either way. With a minimum of 100,
    // documents of 60 and 40 qualify, while 60 and 30 are dropped with all their documents.
    const auto fecha = [&] {
        if (actual && actual->total >= criterios.minimo && escolhido(actual->codigo))
            r.fornecedores.push_back(std::move(*actual));
        actual.reset();
    };
    Sql::percorre(db,
                  QStringLiteral("SELECT m.rowid, m.fornecedor, f.NOME, f.CONTRIBUINTE, m.datafact, m.numfact, "
                                 "m.valor, m.numfolha, m.datafolha FROM movfolha m JOIN fornecedor f ON "
                                 "m.fornecedor = f.CODIGO") +
                      Linhas + QStringLiteral(" ORDER BY m.fornecedor, m.datafact, m.rowid"),
                  periodo, [&](const QSqlQuery& q) {
                      // Set by any line read, so a result with no suppliers can still be told from
                      // a period with no lines.
                      r.temLinhas = true;
                      const QString codigo = Sql::texto(q.value(1));
                      // Relies on the query's order by supplier: a change of code closes the
                      // previous group. Codes that differ only in case stay together under the
                      // first spelling read.
                      if (!actual || actual->codigo.compare(codigo, Qt::CaseInsensitive) != 0) {
                          fecha();
                          actual = Fornecedor{codigo, Sql::texto(q.value(2)), Sql::texto(q.value(3)), {}, {}};
                      }
                      Documento d;
                      d.dataFactura = Sql::texto(q.value(4));
                      d.numero = Sql::texto(q.value(5));
                      d.valor = Sql::montante(q.value(6));
                      d.folha = Sql::texto(q.value(7));
                      d.dataFolha = Sql::texto(q.value(8));
                      if (const auto i = requisicoes.constFind(q.value(0).toLongLong()); i != requisicoes.cend())
                          d.requisicoes = textoRequisicoes(*i);
                      actual->total += d.valor;
                      actual->documentos.push_back(std::move(d));
                  });
    // The last supplier has no following row to close it.
    fecha();

    // The cover list: only suppliers whose postal code is in the table.
    Sql::percorre(db,
                  QStringLiteral("SELECT f.CODIGO, f.NOME, f.MORADA, f.CodPost, t.DESCRICAO, f.TELEFONE, "
                                 "f.CONTRIBUINTE FROM movfolha m JOIN fornecedor f ON m.fornecedor = f.CODIGO "
                                 "JOIN tabpostal t ON f.CodPost = t.Codigo") +
                      Linhas +
                      QStringLiteral(" GROUP BY f.CODIGO HAVING COALESCE(SUM(m.valor), 0) >= ? ORDER BY f.CODIGO"),
                  periodo + QVariantList{criterios.minimo.paraBD()}, [&](const QSqlQuery& q) {
                      Rosto l;
                      l.codigo = Sql::texto(q.value(0));
                      l.nome = Sql::texto(q.value(1));
                      l.morada = Sql::texto(q.value(2));
                      l.codigoPostal = Sql::texto(q.value(3));
                      l.localidade = Sql::texto(q.value(4));
                      l.telefone = Sql::texto(q.value(5));
                      l.contribuinte = Sql::texto(q.value(6));
                      // Unlike the map, the cover list keeps every supplier that reaches the
                      // minimum and only marks the chosen one.
                      l.escolhido = escolhido(l.codigo);
                      r.rosto.push_back(std::move(l));
                  });
    return r;
}

} // namespace MapaRecapitulativo
