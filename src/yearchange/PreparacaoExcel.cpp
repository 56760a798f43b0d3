#include "yearchange/PreparacaoExcel.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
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

// A date of movfor in the stored form "yyyy-mm-dd", read as every stored
// date is read; "" when it is no date, and a date holding no value stays so.
QVariant dataDocumento(const QVariant& guardada)
{
    if (guardada.isNull())
        return guardada;
    const QString texto = guardada.toString();
    // The stored form itself, nearly every row, goes as it is.
    if (texto.size() == 10 && QDate::fromString(texto, Qt::ISODate).isValid())
        return texto;
    const QDate data = EDivDatas::daBD(texto);
    return data.isValid() ? data.toString(Qt::ISODate) : QStringLiteral("");
}

// The amount's plain number text, negated when the document subtracts: the
// symbol for its point, no grouping, no trailing zeros of the decimals.
QVariant textoValor(const QVariant& valor, bool subtrai, const QString& simboloDecimal)
{
    if (valor.isNull())
        return valor;
    char numero[Montante::TamanhoTexto];
    const qint64 bruto = valor.toLongLong();
    const int n = Montante::deBruto(subtrai ? -bruto : bruto).escreveTexto(numero);
    QString texto = QString::fromLatin1(numero, n);
    texto.replace(u'.', simboloDecimal);
    return texto;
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
// table knows it) found by their codes. Read whole, then written: the dates
// and amounts are put in their written form here.
void preencheFolhas(QSqlDatabase& db, const QString& simboloDecimal)
{
    const QString leitura =
        QStringLiteral("SELECT movfor.situacao, movfor.folhanum, movfor.datafolha, movfor.fornecedor, f.NOME, "
                       "f.MORADA, f.LOCAL, f.CodPost, t.Codigo, t.DESCRICAO, f.CONTRIBUINTE, f.NIB, movfor.rubrica, "
                       "movfor.data, movfor.numero, movfor.afecta, movfor.valor "
                       "FROM movfor LEFT JOIN fornecedor f ON f.CODIGO = movfor.fornecedor "
                       "LEFT JOIN tabpostal t ON trim(f.CodPost) <> '' AND t.Codigo = f.CodPost "
                       "WHERE %1 ORDER BY movfor.rowid")
            .arg(SelecaoMovimentos::processadoOuCativo());
    std::vector<QVariantList> linhas;
    Sql::percorre(db, leitura, {}, [&](const QSqlQuery& q) {
        // Compared exactly, as the letters are stored.
        const bool cativo = Sql::texto(q.value(0)) == u"C";
        const QVariant folha = q.value(1);
        QVariant codigoPostal = q.value(7);
        if (!q.value(8).isNull())
            codigoPostal = Sql::texto(codigoPostal).leftJustified(8) + Sql::texto(q.value(9));
        linhas.push_back({cativo ? QVariant(QStringLiteral("CATIVO    ")) : folha,
                          cativo         ? QVariant(QStringLiteral("REQUISICAO"))
                          : folha.isNull() ? QVariant()
                                           : dataDocumento(q.value(2)),
                          q.value(3), q.value(4), q.value(5), q.value(6), codigoPostal, q.value(10), q.value(11),
                          q.value(12), dataDocumento(q.value(13)), q.value(14),
                          textoValor(q.value(16), Sql::texto(q.value(15)) == u"-", simboloDecimal)});
    });
    const QString escrita =
        QStringLiteral("INSERT INTO folhaexcel (FOLHANUM, DATAFOLHA, CODFORN, NOMEFORN, MORADAFORN, LOCALFORN, "
                       "CODPOSTFORN, CONTRIBUINTE, NIB, RUBRICA, DATAFACTURA, NUMFACTURA, VALORFACTURA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariantList& l : linhas)
        Sql::executa(db, escrita, l);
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
