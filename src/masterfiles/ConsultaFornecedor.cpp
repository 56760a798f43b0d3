#include "masterfiles/ConsultaFornecedor.h"

#include "core/Sql.h"

namespace ConsultaFornecedor {

std::optional<Fornecedor> procura(QSqlDatabase& db, const QString& codigo)
{
    QSqlQuery q = Sql::executa(
        db,
        QStringLiteral("SELECT f.CODIGO, f.NOME, f.CONTRIBUINTE, f.SITUACAO, f.descontos, f.CAMBIO, f.CCUSTO, "
                       "(SELECT s.BLOQUEADO FROM situacoes s WHERE s.CODIGO = f.SITUACAO ORDER BY s.CODIGO LIMIT 1), "
                       "(SELECT s.MSGBLOQ FROM situacoes s WHERE s.CODIGO = f.SITUACAO ORDER BY s.CODIGO LIMIT 1), "
                       "f.MORADA, f.LOCAL, f.CodPost "
                       "FROM fornecedor f WHERE f.CODIGO = ? ORDER BY f.CODIGO LIMIT 1"),
        {codigo});
    if (!q.next())
        return std::nullopt;
    Fornecedor f;
    f.codigo = Sql::texto(q.value(0));
    f.nome = Sql::texto(q.value(1));
    f.contribuinte = Sql::texto(q.value(2));
    f.situacao = Sql::texto(q.value(3));
    f.descontos = Sql::sim(q.value(4));
    f.cambio = Sql::texto(q.value(5));
    f.centroCusto = Sql::texto(q.value(6));
    f.bloqueado = Sql::sim(q.value(7));
    f.msgBloq = Sql::texto(q.value(8));
    f.morada = Sql::texto(q.value(9));
    f.local = Sql::texto(q.value(10));
    f.codPost = Sql::texto(q.value(11));
    return f;
}

} // namespace ConsultaFornecedor
