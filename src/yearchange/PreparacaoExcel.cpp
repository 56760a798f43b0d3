#include "yearchange/PreparacaoExcel.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Dialecto.h"
#include "core/EDivDatas.h"
#include "core/Montante.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDate>
#include <QSqlQuery>

#include <utility>
#include <vector>

namespace PreparacaoExcel {

namespace {

// A date read as every stored date is read, in the stored form
// "yyyy-mm-dd"; "" when it is no date.
QString dataDocumento(const QString& guardada)
{
    const QDate data = EDivDatas::daBD(guardada);
    return data.isValid() ? data.toString(Qt::ISODate) : QStringLiteral("");
}

// True when the text (an expression) is a day in the stored form: as the
// engine tests no day, the calendar's own rule.
QString diaGuardado(const QString& d)
{
    const QString ano = QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(d);
    const QString mes = QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(d);
    const QString dias = QStringLiteral("CASE WHEN %2 = 2 THEN CASE WHEN %1 % 4 = 0 AND (%1 % 100 <> 0 OR "
                                        "%1 % 400 = 0) THEN 29 ELSE 28 END WHEN %2 IN (4, 6, 9, 11) THEN 30 "
                                        "ELSE 31 END")
                             .arg(ano, mes);
    // The casts only on digits: the inner test is read only then.
    return QStringLiteral("(CASE WHEN length(%1) = 10 AND glob('[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]', %1) "
                          "THEN CASE WHEN %2 > 0 AND %3 BETWEEN 1 AND 12 AND "
                          "CAST(substr(%1, 9, 2) AS INTEGER) BETWEEN 1 AND %4 THEN 1 ELSE 0 END ELSE 0 END = 1)")
        .arg(d, ano, mes, dias);
}

// The plain number text of an amount (an expression of its integer count):
// the decimal symbol (a parameter) for its point, no grouping, no trailing
// zeros of the decimals.
QString textoValor(const QString& v)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE CASE WHEN %1 < 0 THEN '-' ELSE '' END || "
                          "CAST(abs(%1) / 10000 AS TEXT) || CASE WHEN abs(%1) % 10000 = 0 THEN '' "
                          "ELSE CAST(? AS TEXT) || rtrim(substr(CAST(abs(%1) % 10000 + 10000 AS TEXT), 2), '0') "
                          "END END")
        .arg(v);
}

// A row per heading, in the chart's order: the figures of its own code over
// the year, and the initial allocations and execution over the codes it
// covers.
std::vector<QVariantList> linhasPlano(QSqlDatabase& db, const QString& ano)
{
    OpcoesFiguras opcoes;
    opcoes.documentos = true;
    const QMap<QString, FigurasRubrica> figuras =
        FigurasRubricas(db, ano + QStringLiteral("-01-01"), ano + QStringLiteral("-12-31"), opcoes);
    std::vector<std::pair<QString, Montante>> inicial;
    std::vector<std::pair<QString, Montante>> documentos;
    inicial.reserve(std::size_t(figuras.size()));
    documentos.reserve(std::size_t(figuras.size()));
    for (const FigurasRubrica& f : figuras) {
        inicial.push_back({f.rubrica, f.inicial});
        documentos.push_back({f.rubrica, f.documentos});
    }
    const AgregadoRubricas<Montante> iniciais(inicial);
    const AgregadoRubricas<Montante> executados(documentos);

    std::vector<QVariantList> r;
    Sql::percorre(db, QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY rowid"), {},
                  [&](const QSqlQuery& q) {
                      const QString codigo = aparaBrancos(Sql::texto(q.value(0)));
                      const QString tipo = Sql::texto(q.value(2));
                      const FigurasRubrica proprias = figuras.value(chaveRubrica(codigo));
                      const bool comCodigo = !codigo.isEmpty();
                      r.push_back({q.value(0), q.value(1), q.value(2),
                                   (comCodigo ? executados.daRubrica(codigo, tipo) : Montante()).paraBD(),
                                   (comCodigo ? iniciais.daRubrica(codigo, tipo) : Montante()).paraBD(),
                                   proprias.dotacao().paraBD(), proprias.cativos.paraBD(), proprias.pago.paraBD()});
                  });
    return r;
}

void preenchePlano(QSqlDatabase& db, const std::vector<QVariantList>& linhas)
{
    const QString sql = QStringLiteral("INSERT INTO planoexcel (RUBRICA, TITULO, TIPOCONTA, EXECUTADO, ORCAINI, "
                                       "ORCAREV, OrcaCat, OrcaPago) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariantList& l : linhas)
        Sql::executa(db, sql, l);
}

// A row per document, in the documents' order, with its supplier and the
// supplier's postal code (padded to 8 and followed by its place when the
// table knows it) found by their codes. The dates are copied as stored;
// the few not in the stored form are then read as every stored date is.
// A year an earlier release made lacks the postal code until its upgrade:
// its rows are made there without one.
void preencheFolhas(QSqlDatabase& db, const QString& simboloDecimal)
{
    const QString escrita =
        QStringLiteral("INSERT INTO folhaexcel (FOLHANUM, DATAFOLHA, CODFORN, NOMEFORN, MORADAFORN, LOCALFORN, "
                       "CODPOSTFORN, CONTRIBUINTE, NIB, RUBRICA, DATAFACTURA, NUMFACTURA, VALORFACTURA) "
                       "SELECT CASE WHEN CAST(movfor.situacao AS TEXT) = 'C' THEN 'CATIVO    ' "
                       "ELSE movfor.folhanum END, "
                       "CASE WHEN CAST(movfor.situacao AS TEXT) = 'C' THEN 'REQUISICAO' "
                       "WHEN movfor.folhanum IS NULL THEN NULL ELSE movfor.datafolha END, "
                       "movfor.fornecedor, f.NOME, f.MORADA, f.LOCAL, "
                       "CASE WHEN t.Codigo IS NULL THEN %3 WHEN length(%3) >= 8 "
                       "THEN %3 || coalesce(t.DESCRICAO, '') "
                       "ELSE %3 || substr('        ', 1, 8 - length(%3)) || coalesce(t.DESCRICAO, '') "
                       "END, "
                       "f.CONTRIBUINTE, f.NIB, movfor.rubrica, movfor.data, movfor.numero, %2 "
                       "FROM movfor LEFT JOIN fornecedor f ON f.CODIGO = movfor.fornecedor "
                       "LEFT JOIN tabpostal t ON trim(%3) <> '' AND t.Codigo = %3 "
                       "WHERE %1 ORDER BY movfor.rowid")
            .arg(SelecaoMovimentos::processadoOuCativo(),
                 textoValor(QStringLiteral("CASE WHEN CAST(movfor.afecta AS TEXT) = '-' THEN -movfor.valor "
                                           "ELSE movfor.valor END")),
                 Dialecto::de(db).campoSeExiste(db, QStringLiteral("f"), QStringLiteral("fornecedor"),
                                                QStringLiteral("CodPost")));
    Sql::executa(db, escrita, {simboloDecimal});

    // The rows of a date to read again, with a flag for each date.
    static const QString fora = [] {
        const QString folha = QStringLiteral("CASE WHEN DATAFOLHA IS NULL OR (CAST(FOLHANUM AS TEXT) = 'CATIVO    ' "
                                             "AND CAST(DATAFOLHA AS TEXT) = 'REQUISICAO') OR %1 THEN 0 ELSE 1 END")
                                  .arg(diaGuardado(QStringLiteral("DATAFOLHA")));
        const QString factura = QStringLiteral("CASE WHEN DATAFACTURA IS NULL OR %1 THEN 0 ELSE 1 END")
                                    .arg(diaGuardado(QStringLiteral("DATAFACTURA")));
        return QStringLiteral("SELECT rowid, DATAFOLHA, DATAFACTURA, %1, %2 FROM folhaexcel WHERE %1 = 1 OR %2 = 1")
            .arg(folha, factura);
    }();
    std::vector<QVariantList> acertos;
    Sql::percorre(db, fora, {}, [&acertos](const QSqlQuery& q) {
        const auto acerta = [&q](int coluna) {
            return Sql::inteiro(q.value(coluna + 2)) != 0 ? QVariant(dataDocumento(q.value(coluna).toString()))
                                                          : q.value(coluna);
        };
        acertos.push_back({acerta(1), acerta(2), q.value(0)});
    });
    for (const QVariantList& a : acertos)
        Sql::executa(db, QStringLiteral("UPDATE folhaexcel SET DATAFOLHA = ?, DATAFACTURA = ? WHERE rowid = ?"), a);
}

} // namespace

void prepara(QSqlDatabase& db, const QString& ano, const QString& simboloDecimal, const Progresso& progresso)
{
    auto passo = [&progresso](int n) {
        if (progresso)
            progresso(n, Passos);
    };
    Transacao t(db);
    // The figures first, then the writes.
    const std::vector<QVariantList> plano = linhasPlano(db, ano);
    passo(1);
    Sql::executa(db, QStringLiteral("DELETE FROM folhaexcel"));
    Sql::executa(db, QStringLiteral("DELETE FROM planoexcel"));
    preenchePlano(db, plano);
    PontoParagem::passa("preparacaoexcel.folhas");
    passo(2);
    preencheFolhas(db, simboloDecimal);
    passo(3);
    t.commit();
    passo(4);
}

} // namespace PreparacaoExcel
