#include "yearchange/PreparacaoExcel.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "core/Brancos.h"
#include "core/HandleSqlite.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace PreparacaoExcel {

namespace {

// The rows both tables are made of: processed documents and open commitments.
const QString Documento = QStringLiteral("movfor.situacao COLLATE BINARY IN ('P', 'C')");

// A date of movfor as stored when it is a real day, "" when it is not one; a
// date holding no value stays so. The engine takes any day up to 31 as a
// date until a modifier makes it count the days over.
QString data(const QString& campo)
{
    return QStringLiteral("(CASE WHEN date(%1, '+0 days') IS %1 THEN %1 ELSE '' END)").arg(campo);
}

// textovalor(amount, decimal symbol): the amount's plain number text, the
// symbol for its point, no grouping, no trailing zeros of the decimals.
void textoValor(sqlite3_context* contexto, int, sqlite3_value** argumentos)
{
    switch (sqlite3_value_type(argumentos[0])) {
    case SQLITE_NULL: sqlite3_result_null(contexto); return;
    case SQLITE_INTEGER: break;
    default: sqlite3_result_error(contexto, "textovalor: o valor não é um montante", -1); return;
    }
    QString texto = Montante::deBruto(sqlite3_value_int64(argumentos[0])).paraTexto();
    const auto* simbolo = reinterpret_cast<const char*>(sqlite3_value_text(argumentos[1]));
    texto.replace(u'.', QString::fromUtf8(simbolo ? simbolo : "."));
    const QByteArray utf8 = texto.toUtf8();
    sqlite3_result_text(contexto, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void registaTextoValor(QSqlDatabase& db)
{
    sqlite3_create_function_v2(handleSqlite(db), "textovalor", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               textoValor, nullptr, nullptr, nullptr);
}

struct Rubrica {
    QString codigo;
    QVariant titulo;
    QString tipoConta;
};

// A row per heading: the figures of its own code over the year, and the
// initial allocations and execution over the codes it covers.
void preenchePlano(QSqlDatabase& db, const QString& ano)
{
    const QMap<QString, FigurasRubrica> figuras =
        FigurasRubricas(db, ano + QStringLiteral("-01-01"), ano + QStringLiteral("-12-31"));
    std::vector<std::pair<QString, Montante>> valores;
    valores.reserve(std::size_t(figuras.size()));
    for (const FigurasRubrica& f : figuras)
        valores.push_back({f.rubrica, f.inicial});
    const AgregadoRubricas<Montante> iniciais(valores);

    // Signed over every date; a neutral movement counts 0.
    valores.clear();
    Sql::percorre(db,
                  QStringLiteral("SELECT rubrica, SUM(CASE WHEN afecta = '-' COLLATE BINARY THEN -valor "
                                 "WHEN afecta = 'N' COLLATE BINARY THEN 0 ELSE valor END) "
                                 "FROM movfor WHERE rubrica IS NOT NULL AND %1 GROUP BY rubrica")
                      .arg(Documento),
                  {}, [&valores](const QSqlQuery& q) {
                      valores.push_back({Sql::texto(q.value(0)), Sql::montante(q.value(1))});
                  });
    const AgregadoRubricas<Montante> executados(valores);

    std::vector<Rubrica> plano;
    Sql::percorre(db, QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY rowid"), {},
                  [&plano](const QSqlQuery& q) {
                      plano.push_back({Sql::texto(q.value(0)), q.value(1), Sql::texto(q.value(2))});
                  });
    const QString sql = QStringLiteral("INSERT INTO planoexcel (RUBRICA, TITULO, TIPOCONTA, EXECUTADO, ORCAINI, "
                                       "ORCAREV, OrcaCat, OrcaPago) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Rubrica& r : plano) {
        const QString codigo = aparaBrancos(r.codigo);
        const FigurasRubrica proprias = figuras.value(chaveRubrica(codigo));
        const bool comCodigo = !codigo.isEmpty();
        Sql::executa(db, sql,
                     {r.codigo, r.titulo, r.tipoConta,
                      (comCodigo ? executados.daRubrica(codigo, r.tipoConta) : Montante()).paraBD(),
                      (comCodigo ? iniciais.daRubrica(codigo, r.tipoConta) : Montante()).paraBD(),
                      proprias.dotacao().paraBD(), proprias.cativos.paraBD(), proprias.pago.paraBD()});
    }
}

// A row per document, in the documents' order, with its supplier and the
// supplier's postal code (padded to 8 and followed by its place when the
// table knows it) found by their codes.
void preencheFolhas(QSqlDatabase& db, const QString& simboloDecimal)
{
    registaTextoValor(db);
    const QString sql =
        QStringLiteral("INSERT INTO folhaexcel (FOLHANUM, DATAFOLHA, CODFORN, NOMEFORN, MORADAFORN, LOCALFORN, "
                       "CODPOSTFORN, CONTRIBUINTE, NIB, RUBRICA, DATAFACTURA, NUMFACTURA, VALORFACTURA) "
                       "SELECT CASE WHEN movfor.situacao = 'C' COLLATE BINARY THEN 'CATIVO    ' "
                       "ELSE movfor.folhanum END, "
                       "CASE WHEN movfor.situacao = 'C' COLLATE BINARY THEN 'REQUISICAO' "
                       "WHEN movfor.folhanum IS NULL THEN NULL ELSE %1 END, "
                       "movfor.fornecedor, f.NOME, f.MORADA, f.LOCAL, "
                       "CASE WHEN t.Codigo IS NOT NULL THEN printf('%-!8s', f.CodPost) || coalesce(t.DESCRICAO, '') "
                       "ELSE f.CodPost END, "
                       "f.CONTRIBUINTE, f.NIB, movfor.rubrica, %2, movfor.numero, "
                       "textovalor(CASE WHEN movfor.afecta = '-' COLLATE BINARY THEN -movfor.valor "
                       "ELSE movfor.valor END, ?) "
                       "FROM movfor LEFT JOIN fornecedor f ON f.CODIGO = movfor.fornecedor "
                       "LEFT JOIN tabpostal t ON trim(f.CodPost) <> '' AND t.Codigo = f.CodPost "
                       "WHERE %3 ORDER BY movfor.rowid")
            .arg(data(QStringLiteral("movfor.datafolha")), data(QStringLiteral("movfor.data")), Documento);
    Sql::executa(db, sql, {simboloDecimal});
}

} // namespace

void prepara(QSqlDatabase& db, const QString& ano, const QString& simboloDecimal, const Progresso& progresso)
{
    auto passo = [&progresso](int n) {
        if (progresso)
            progresso(n, Passos);
    };
    Transacao t(db);
    Sql::executa(db, QStringLiteral("DELETE FROM folhaexcel"));
    Sql::executa(db, QStringLiteral("DELETE FROM planoexcel"));
    passo(1);
    preenchePlano(db, ano);
    passo(2);
    preencheFolhas(db, simboloDecimal);
    passo(3);
    t.commit();
    passo(4);
}

} // namespace PreparacaoExcel
