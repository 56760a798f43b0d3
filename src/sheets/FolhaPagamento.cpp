#include "sheets/FolhaPagamento.h"

#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/NumeroSeguinte.h"
#include "core/Sql.h"
#include "core/TextosRepetidos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace FolhaPagamento {

QString natureza(QSqlDatabase& db, const QString& numero)
{
    return Sql::texto(Sql::valor(
        db, QStringLiteral("SELECT natureza FROM movfolha WHERE numfolha = ? ORDER BY numfolha, rowid LIMIT 1"),
        {numero.trimmed()}));
}

Folha le(QSqlDatabase& db, const QString& numero)
{
    // Names and link marks come with the lines: one statement for the sheet.
    QSqlQuery q = Sql::executa(
        db,
        QStringLiteral(
            "SELECT m.fornecedor, f.NOME, m.tipfact, m.numfact, m.afecta, m.valor, m.datafact, m.conta, "
            "m.centrocusto, m.aberto, m.datafolha, "
            "EXISTS (SELECT 1 FROM ligacao l WHERE l.fornecedor = m.fornecedor AND l.facttipo = m.tipfact "
            "AND l.facnum = m.numfact) "
            "FROM movfolha m LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor "
            "WHERE m.numfolha = ? ORDER BY m.numfolha, m.rowid"),
        {numero.trimmed()});
    Folha folha;
    while (q.next()) {
        if (folha.linhas.isEmpty()) {
            folha.estado = Sql::texto(q.value(9)) == u"S" ? Estado::Aberta : Estado::Processada;
            folha.data = Sql::texto(q.value(10));
        }
        LinhaDocumento l;
        l.fornecedor = Sql::texto(q.value(0));
        l.nome = Sql::texto(q.value(1));
        l.tipo = Sql::texto(q.value(2));
        l.numero = Sql::texto(q.value(3));
        l.valor = Sql::montante(q.value(5)) * sinalAfecta(Sql::texto(q.value(4)));
        l.data = Sql::texto(q.value(6));
        l.rubrica = Sql::texto(q.value(7));
        l.centroCusto = Sql::texto(q.value(8));
        l.ligada = Sql::sim(q.value(11));
        folha.total += l.valor;
        folha.linhas.append(std::move(l));
    }
    if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    return folha;
}

QList<LinhaDocumento> documentosDisponiveis(QSqlDatabase& db)
{
    // A row of an old layout has CativoAutomatico Null: not a manual commitment.
    // Read on the connection's kept statement, straight on the engine's
    // handle. The list is every waiting document of the year: only the
    // columns it shows cross the network, the signed value and the date
    // shown made by the engine. Suppliers, names, types, dates and codes
    // repeat from row to row: each distinct text is made once and the rows
    // share it. The one-letter states are compared as stored, in either
    // case: the server's case-blind comparison lowers the text of every row
    // of the year's movements, which made a quarter of the read's time.
    TextosRepetidos textos;
    QList<LinhaDocumento> linhas;
    InstrucaoDirecta::percorre(
        db,
        QStringLiteral("SELECT m.fornecedor, f.NOME, m.tipo, m.numero, "
                       "CASE m.afecta WHEN '+' THEN m.valor WHEN '-' THEN -m.valor ELSE 0 END, "
                       "CASE WHEN m.UsaDataAlternativa = 1 THEN m.DataAlternativa ELSE m.data END, "
                       "m.rubrica, m.centrocusto, m.record "
                       "FROM movfor m LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor "
                       "WHERE CAST(m.natureza AS TEXT) IN (?, ?) AND CAST(m.situacao AS TEXT) NOT IN (?, ?, ?, ?) "
                       "AND (coalesce(m.CativoAutomatico, 0) <> 1 OR CAST(m.situacao AS TEXT) IN (?, ?)) "
                       "ORDER BY m.data DESC, m.record DESC"),
        {QStringLiteral("F"), QStringLiteral("f"), QStringLiteral("P"), QStringLiteral("p"), QStringLiteral("T"),
         QStringLiteral("t"), QStringLiteral("C"), QStringLiteral("c")},
        [&](const InstrucaoDirecta& q) {
            // A server's rows come whole: the list is made its size at once.
            if (linhas.isEmpty())
                linhas.reserve(q.linhasTodas().value_or(0));
            LinhaDocumento l;
            l.fornecedor = textos(q, 0);
            l.nome = textos(q, 1);
            l.tipo = textos(q, 2);
            l.numero = q.texto(3);
            l.valor = q.montante(4);
            l.data = textos(q, 5);
            l.rubrica = textos(q, 6);
            l.centroCusto = textos(q, 7);
            l.registo = q.inteiro(8);
            linhas.append(std::move(l));
        });
    return linhas;
}

std::optional<QString> propostaNumero(QSqlDatabase& db)
{
    if (!Sql::existe(db, QStringLiteral("SELECT 1 FROM movfolha LIMIT 1")))
        return std::nullopt;
    return QString::number(numeroSeguinteAte(db, QStringLiteral("movfolha"), QStringLiteral("numfolha"),
                                             TamanhoNumero, QStringLiteral("folha")));
}

} // namespace FolhaPagamento
