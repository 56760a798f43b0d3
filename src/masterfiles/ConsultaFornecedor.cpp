#include "masterfiles/ConsultaFornecedor.h"

#include "core/Dialecto.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace ConsultaFornecedor {

std::optional<Fornecedor> procura(QSqlDatabase& db, const QString& codigo)
{
    return LeiturasJuntas::sozinha(db, std::optional<Fornecedor>(), [&](LeiturasJuntas& juntas, auto& r) {
        procura(juntas, codigo, r);
    });
}

void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<Fornecedor>& encontrado)
{
    encontrado.reset();
    // The postal code is a field of this release that a year an earlier one
    // made lacks until its upgrade: the supplier is read there without it.
    // Asked in the row itself, so that the look-up keeps its round trip.
    QSqlDatabase& db = juntas.db();
    const QString codPost = Dialecto::de(db).campoSeExiste(db, QStringLiteral("f"), QStringLiteral("fornecedor"),
                                                           QStringLiteral("CodPost"), Dialecto::ProcuraCampo::NaLinha);
    const QString sql =
        QStringLiteral("SELECT f.CODIGO, f.NOME, f.CONTRIBUINTE, f.SITUACAO, f.descontos, f.CAMBIO, f.CCUSTO, "
                       "(SELECT s.BLOQUEADO FROM situacoes s WHERE s.CODIGO = f.SITUACAO ORDER BY s.CODIGO LIMIT 1), "
                       "(SELECT s.MSGBLOQ FROM situacoes s WHERE s.CODIGO = f.SITUACAO ORDER BY s.CODIGO LIMIT 1), "
                       "f.MORADA, f.LOCAL, ")
        + codPost + QStringLiteral(" FROM fornecedor f WHERE f.CODIGO = ? ORDER BY f.CODIGO LIMIT 1");
    juntas.junta(sql, {codigo}, [&encontrado](const InstrucaoDirecta& q) {
        Fornecedor f;
        f.codigo = Sql::texto(q.valor(0));
        f.nome = Sql::texto(q.valor(1));
        f.contribuinte = Sql::texto(q.valor(2));
        f.situacao = Sql::texto(q.valor(3));
        f.descontos = Sql::sim(q.valor(4));
        f.cambio = Sql::texto(q.valor(5));
        f.centroCusto = Sql::texto(q.valor(6));
        f.bloqueado = Sql::sim(q.valor(7));
        f.msgBloq = Sql::texto(q.valor(8));
        f.morada = Sql::texto(q.valor(9));
        f.local = Sql::texto(q.valor(10));
        f.codPost = Sql::texto(q.valor(11));
        encontrado = f;
    });
}

} // namespace ConsultaFornecedor
