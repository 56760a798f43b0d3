/*
 * Maps a transport requisition between its fields and the columns of its table, and proposes its
 * number. One table of column names and widths drives the column list, the name and value pairs
 * for writing and the length check, so these stay in step. Reading a record back names each column
 * by itself.
 */
#include "requisitions/ReqTrans.h"

#include "core/Funcoes.h"
#include "core/NumeroSeguinte.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"

#include <QStringList>

namespace {

// Narrower than the Numero column, which takes ten characters.
constexpr int AlgarismosProposta = 5;

struct Coluna {
    const char* nome;
    int tamanho;
};
// The order matters: campos() pairs these entries with its values by position. A new column needs
// an entry here, a value at the same place there and a line in de().
constexpr Coluna Colunas[] = {{"Numero", 10}, {"C", 100},  {"D", 100},    {"Dde", 100}, {"Dpara", 100},
                              {"E", 250},     {"F", 100},  {"Fpela", 100}, {"G", 20},    {"Gde", 80},
                              {"Data", 10},   {"H1", 80},  {"H2", 80},    {"I", 100},   {"Isao", 5},
                              {"Ide", 80},    {"Ival", 0}, {"Fornecedor", 8}};

} // namespace

QList<std::pair<QString, QVariant>> ReqTrans::campos() const
{
    const QVariant valores[] = {numero, c,  d,  dde, dpara, e,    f,   fpela,        g,
                                gde,    data, h1, h2, i,     isao, ide, ival.paraBD(), fornecedor};
    // Catches a missing or extra entry, but not two in a different order.
    static_assert(std::size(valores) == std::size(Colunas));
    QList<std::pair<QString, QVariant>> r;
    for (size_t n = 0; n < std::size(Colunas); ++n)
        r.append({QString::fromLatin1(Colunas[n].nome), valores[n]});
    return r;
}

const QString& ReqTrans::colunas()
{
    // Built on the first call and kept, so the reference returned stays valid.
    static const QString lista = [] {
        QStringList nomes;
        for (const Coluna& campo : Colunas)
            nomes << QString::fromLatin1(campo.nome);
        return nomes.join(QStringLiteral(", "));
    }();
    return lista;
}

ReqTrans ReqTrans::de(const QSqlRecord& registo)
{
    auto t = [&](const char* nome) { return Sql::texto(registo.value(QString::fromLatin1(nome))); };
    ReqTrans r;
    r.numero = t("Numero");
    r.c = t("C");
    r.d = t("D");
    r.dde = t("Dde");
    r.dpara = t("Dpara");
    r.e = t("E");
    r.f = t("F");
    r.fpela = t("Fpela");
    r.g = t("G");
    r.gde = t("Gde");
    r.data = t("Data");
    r.h1 = t("H1");
    r.h2 = t("H2");
    r.i = t("I");
    r.isao = t("Isao");
    r.ide = t("Ide");
    r.ival = Sql::montante(registo.value(QStringLiteral("Ival")));
    r.fornecedor = t("Fornecedor");
    return r;
}

// Ignores case. A name not in the table gives 0, the same answer as Ival.
int ReqTrans::tamanho(const QString& coluna)
{
    for (const Coluna& campo : Colunas)
        if (coluna.compare(QLatin1String(campo.nome), Qt::CaseInsensitive) == 0)
            return campo.tamanho;
    return 0;
}

// Gives the first column, in table order, whose value does not fit, and an empty text when all
// fit.
QString ReqTrans::campoExcedido() const
{
    for (const auto& [nome, valor] : campos())
        if (!TamanhoCampo::cabe(valor, tamanho(nome)))
            return nome;
    return {};
}

QString ReqTrans::proposta(QSqlDatabase& db)
{
    // With no number to follow, the proposal is 1, given as 00001; 123 would be given as 00123.
    const qint64 n = numeroSeguinte(db, QStringLiteral("ReqTrans"), QStringLiteral("Numero")).value_or(1);
    return PreencheEsquerda(QString::number(n), AlgarismosProposta);
}
