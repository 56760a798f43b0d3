/*
 * Builds the SQL text and the bound values for the window's list without running anything. Both
 * statements share one column list, whose order matches the Coluna enum, so a change to one needs
 * the same change in the other.
 */
#include "documents/ListaDocumentos.h"

namespace ListaDocumentos {

namespace {

    const QString Colunas = QStringLiteral(
        "SELECT afecta, fornecedor, tipo, numero, data, observa1, situacao, valor, datafolha, folhanum, "
        "centrocusto, rubrica, descc, descv, record, observa2 FROM movfor WHERE ");
    const QString SemReservados = QStringLiteral("tipo <> 'RE' AND tipo <> 'OR'");

    void condicao(Consulta& c, const char* coluna, const std::optional<QString>& valor)
    {
        if (!valor)
            return;
        c.sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        // A null QString would be bound as SQL Null, and an equality with Null is never true; the
        // empty text matches the rows that store one.
        c.valores << (valor->isNull() ? QStringLiteral("") : *valor);
    }

} // namespace

Consulta todos()
{
    // The record breaks ties between documents of one day: the order they
    // were entered in.
    return {Colunas + SemReservados + QStringLiteral(" ORDER BY data, record"), {}};
}

Consulta filtrada(const Filtro& f)
{
    // Gives WHERE a first condition, so each later one can simply begin with AND.
    Consulta c{Colunas + QStringLiteral("record > 0"), {}};
    if (f.tipo)
        condicao(c, "tipo", f.tipo);
    else
        c.sql += QStringLiteral(" AND ") + SemReservados;
    condicao(c, "centrocusto", f.centroCusto);
    condicao(c, "fornecedor", f.fornecedor);
    condicao(c, "rubrica", f.rubrica);
    if (f.processados)
        c.sql += QStringLiteral(" AND situacao = 'P'");
    c.sql += QStringLiteral(" ORDER BY data DESC, record DESC");
    return c;
}

} // namespace ListaDocumentos
