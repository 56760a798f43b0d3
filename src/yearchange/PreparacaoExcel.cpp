#include "yearchange/PreparacaoExcel.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/EDivDatas.h"
#include "core/HandleSqlite.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDate>
#include <QSqlQuery>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace PreparacaoExcel {

namespace {

// datadocumento(date): a date of movfor in the stored form "yyyy-mm-dd",
// read as every stored date is read; "" when it is no date, and a date
// holding no value stays so.
void dataDocumento(sqlite3_context* contexto, int, sqlite3_value** argumentos)
{
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argumentos[0]));
    const int n = sqlite3_value_bytes(argumentos[0]);
    // The stored form itself, nearly every row, goes as it is.
    auto digitos = [texto](int de, int ate) {
        int v = 0;
        for (int i = de; i < ate; ++i) {
            if (texto[i] < '0' || texto[i] > '9')
                return -1;
            v = v * 10 + (texto[i] - '0');
        }
        return v;
    };
    if (n == 10 && texto[4] == '-' && texto[7] == '-') {
        const int ano = digitos(0, 4), mes = digitos(5, 7), dia = digitos(8, 10);
        if (ano > 0 && mes >= 0 && dia >= 0 && QDate::isValid(ano, mes, dia)) {
            sqlite3_result_value(contexto, argumentos[0]);
            return;
        }
    }
    const QDate data = EDivDatas::daBD(QString::fromUtf8(texto, n));
    const QByteArray guardada = data.isValid() ? data.toString(Qt::ISODate).toLatin1() : QByteArray();
    sqlite3_result_text(contexto, guardada.constData(), int(guardada.size()), SQLITE_TRANSIENT);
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
    char numero[Montante::TamanhoTexto];
    const int n = Montante::deBruto(sqlite3_value_int64(argumentos[0])).escreveTexto(numero);
    const auto* simbolo = reinterpret_cast<const char*>(sqlite3_value_text(argumentos[1]));
    const int m = simbolo ? sqlite3_value_bytes(argumentos[1]) : 0;
    if (m > 8) {
        sqlite3_result_error(contexto, "textovalor: símbolo decimal inválido", -1);
        return;
    }
    char texto[Montante::TamanhoTexto + 8];
    int t = 0;
    for (int i = 0; i < n; ++i) {
        if (numero[i] == '.') {
            for (int j = 0; j < m; ++j)
                texto[t++] = simbolo[j];
        } else {
            texto[t++] = numero[i];
        }
    }
    sqlite3_result_text(contexto, texto, t, SQLITE_TRANSIENT);
}

void registaFuncoes(QSqlDatabase& db)
{
    sqlite3* h = handleSqlite(db);
    sqlite3_create_function_v2(h, "textovalor", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, textoValor, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(h, "datadocumento", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, dataDocumento,
                               nullptr, nullptr, nullptr);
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
// table knows it) found by their codes.
void preencheFolhas(QSqlDatabase& db, const QString& simboloDecimal)
{
    registaFuncoes(db);
    const QString sql =
        QStringLiteral("INSERT INTO folhaexcel (FOLHANUM, DATAFOLHA, CODFORN, NOMEFORN, MORADAFORN, LOCALFORN, "
                       "CODPOSTFORN, CONTRIBUINTE, NIB, RUBRICA, DATAFACTURA, NUMFACTURA, VALORFACTURA) "
                       "SELECT CASE WHEN movfor.situacao = 'C' COLLATE BINARY THEN 'CATIVO    ' "
                       "ELSE movfor.folhanum END, "
                       "CASE WHEN movfor.situacao = 'C' COLLATE BINARY THEN 'REQUISICAO' "
                       "WHEN movfor.folhanum IS NULL THEN NULL ELSE datadocumento(movfor.datafolha) END, "
                       "movfor.fornecedor, f.NOME, f.MORADA, f.LOCAL, "
                       "CASE WHEN t.Codigo IS NOT NULL THEN printf('%-!8s', f.CodPost) || coalesce(t.DESCRICAO, '') "
                       "ELSE f.CodPost END, "
                       "f.CONTRIBUINTE, f.NIB, movfor.rubrica, datadocumento(movfor.data), movfor.numero, "
                       "textovalor(CASE WHEN movfor.afecta = '-' COLLATE BINARY THEN -movfor.valor "
                       "ELSE movfor.valor END, ?) "
                       "FROM movfor LEFT JOIN fornecedor f ON f.CODIGO = movfor.fornecedor "
                       "LEFT JOIN tabpostal t ON trim(f.CodPost) <> '' AND t.Codigo = f.CodPost "
                       "WHERE %1 ORDER BY movfor.rowid")
            .arg(SelecaoMovimentos::processadoOuCativo());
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
    // The figures first, then the writes.
    const std::vector<QVariantList> plano = linhasPlano(db, ano);
    passo(1);
    Sql::executa(db, QStringLiteral("DELETE FROM folhaexcel"));
    Sql::executa(db, QStringLiteral("DELETE FROM planoexcel"));
    preenchePlano(db, plano);
    passo(2);
    preencheFolhas(db, simboloDecimal);
    passo(3);
    t.commit();
    passo(4);
}

} // namespace PreparacaoExcel
