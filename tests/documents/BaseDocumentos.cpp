/*
 * Fills the 2026 year database with the reference rows the document tests look up, and builds the
 * documents they post. SetUp comes first: it sets the database pointer that cativo and documento
 * write through. valido touches no database, so its codes only resolve once those rows are in.
 */
#include "BaseDocumentos.h"

#include "core/Montante.h"
#include "core/Transacao.h"

DocumentoFornecedor BaseDocumentos::valido()
{
    DocumentoFornecedor d;
    d.data = "2026-03-15";
    d.numero = "FT 2026/17";
    // The stored keys are FT, 0000AB12, 01.01.01.010101.A and CC1, so posting this document relies
    // on the lookup to ignore case and to pad the supplier code to eight places.
    d.tipo = "ft";
    d.fornecedor = "ab12";
    d.rubrica = "01.01.01.010101.a";
    d.centroCusto = "cc1";
    d.cambio = "EUR";
    d.valor = *Montante::deTexto("123.45");
    // Equal because EUR has rate 1. Nothing ties the two afterwards: a test that changes one
    // amount has to set the other itself.
    d.valorFinal = d.valor;
    d.observa1 = "Resmas de papel";
    return d;
}

void BaseDocumentos::SetUp()
{
    BaseTeste::SetUp();
    db_ = &criaBaseAno(2026);
    QSqlDatabase& d = *db_;
    // One commit for the whole fixture, not one a statement.
    Transacao t(d);
    auto x = [&](const char* sql, const QVariantList& v = {}) { Sql::executa(d, QString::fromUtf8(sql), v); };
    x("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', '+'), ('NC', 'Nota de Crédito', '-')");
    x("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Centrais'), ('CC2', 'Oficinas')");
    x("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', ?), ('USD', 'Dólar', ?)",
      {Montante::deUnidades(1).paraBD(), Montante::deTexto("200.482")->paraBD()});
    x("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010101.A', 'Material de escritório', 'M'), "
      "('01.01.01', 'Aquisição de bens', 'I'), ('01.01', 'Despesas correntes', 'B'), "
      "('02.02.02.020202.a', 'Rubrica antiga', 'm')");
    // B carries a message and C a NULL one; for C the refusal ends in a bare line break.
    x("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('A', 'Activo', 0, ''), "
      "('B', 'Bloqueado', 1, 'Dívidas ao Estado'), ('C', 'Suspenso', 1, NULL)");
    x("INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, SITUACAO, descontos, CAMBIO, CCUSTO) VALUES "
      "('00000123', 'Papelaria Central', '500000001', 'A', 1, 'USD', 'CC2'), "
      "('0000AB12', 'Oficina Boa Via', '500000002', 'A', 0, 'EUR', 'CC1'), "
      "('00000200', 'Devedor Lda', '500000003', 'B', 0, 'EUR', 'CC1'), "
      "('00000300', 'Suspensa SA', '500000004', 'C', 0, 'EUR', 'CC1'), "
      "('00000400', 'Sem Centro', '500000005', 'A', 0, 'EUR', 'CCX'), "
      "('00000500', 'Requisitada', '500000006', 'A', 0, 'EUR', 'CC1')");
    // Needs db_ set, and runs on the same connection, so the row belongs to the transaction
    // committed next.
    cativo("R1", "2026-02-10");
    t.commit();
    // The audit rows are checked against this code and name.
    entraComo("01", "SUPERVISOR");
}

void BaseDocumentos::cativo(const QString& numero, const QString& data)
{
    // 12345 cents is 123.45. The type RE is what lets tests count posted documents apart from
    // commitments.
    Sql::executa(*db_,
                 "INSERT INTO movfor (tipo, numero, fornecedor, data, natureza, situacao, valor, observa1, "
                 "centrocusto, rubrica) VALUES ('RE', ?, '00000500', ?, 'R', 'C', ?, ?, 'CC1', '01.01.01.010101.A')",
                 {numero, data, Montante::deCentimos(12345).paraBD(), QStringLiteral("Requisição ") + numero});
}

qint64 BaseDocumentos::documento(const Linha& l)
{
    // RETURNING yields the new key from the insert itself. The one date fills both data and
    // datalanca, and afecta is '+' whatever the type, NC included.
    return Sql::inteiro(Sql::valor(*db_,
                               "INSERT INTO movfor (tipo, numero, fornecedor, data, datalanca, afecta, natureza, "
                               "situacao, valor, centrocusto, rubrica, observa1, observa2) "
                               "VALUES (?, ?, ?, ?, ?, '+', 'F', ?, ?, ?, ?, ?, ?) RETURNING record",
                               {QString::fromUtf8(l.tipo), QString::fromUtf8(l.numero), QString::fromUtf8(l.fornecedor),
                                QString::fromUtf8(l.data), QString::fromUtf8(l.data), QString::fromUtf8(l.situacao),
                                l.valor, QString::fromUtf8(l.centroCusto), QString::fromUtf8(l.rubrica),
                                QStringLiteral("Obs ") + QString::fromUtf8(l.numero),
                                QStringLiteral("Segunda ") + QString::fromUtf8(l.numero)}));
}
