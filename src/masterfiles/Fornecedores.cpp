/*
 * Describes the fornecedor table for its maintenance, and holds the rules of its codes, the checks
 * of a save and the search filter. A code made of digits is a text of eight characters padded with
 * zeros, which makes text order and number order agree. preencheCodigo brings typed digits to that
 * form, codigoValido tests for it and proximoCodigo produces it; the description also carries
 * preencheCodigo as its codigoGravado.
 */
#include "masterfiles/Fornecedores.h"

#include "core/NumeroSeguinte.h"
#include "core/Sql.h"

#include <QStringList>

namespace Fornecedores {

namespace {

constexpr int Digitos = 8;

// Takes the ASCII digits alone, where QChar::isDigit would also accept those of other scripts. An
// empty text is refused, otherwise preencheCodigo would pad it to eight zeros.
bool soDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Part of a text column, without regard to case beyond ASCII.
void acrescentaParte(const QString& coluna, const QString& texto, QStringList& condicoes, QVariantList& valores)
{
    const QString parte = texto.trimmed();
    if (parte.isEmpty())
        return;
    // The condition and its value are added together, which keeps the "?" marks and the bound
    // values in step.
    condicoes << QStringLiteral("ucase(%1) LIKE ucase(?) ESCAPE '\\'").arg(coluna);
    // The outer % signs find the text anywhere in the column: "silva" is bound as "%silva%".
    valores << QStringLiteral("%") + Sql::escapaLike(parte) + QStringLiteral("%");
}

} // namespace

DescricaoTabela descricao()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("fornecedor");
    d.campos = {{QStringLiteral("CODIGO"), Digitos},
                {QStringLiteral("NOME"), 50},
                {QStringLiteral("MORADA"), 50},
                {QStringLiteral("LOCAL"), 50},
                {QStringLiteral("CodPost"), 8},
                {QStringLiteral("TELEFONE"), 12},
                {QStringLiteral("FAX"), 12},
                {QStringLiteral("TELEMOVEL"), 15},
                {QStringLiteral("EMAIL"), 50},
                {QStringLiteral("CONTRIBUINTE"), 12},
                {QStringLiteral("NIB"), 30},
                {QStringLiteral("INTERNO")},
                {QStringLiteral("descontos")},
                {QStringLiteral("OBSERVA")},
                {QStringLiteral("BANCO"), 5},
                {QStringLiteral("FAMILIA"), 3},
                {QStringLiteral("SITUACAO"), 1},
                {QStringLiteral("CCUSTO"), 5},
                {QStringLiteral("CAMBIO"), 3}};
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("movfor"), QStringLiteral("fornecedor")),
                     DescricaoTabela::referencia(QStringLiteral("movreq"), QStringLiteral("Fornecedor"))};
    d.textoCriacao = QStringLiteral("Criar Fornecedor ");
    d.textoAlteracao = QStringLiteral("Alterar Fornecedor ");
    d.textoEliminacao = QStringLiteral("Elim.Fornecedor ");
    d.codigoGravado = preencheCodigo;
    return d;
}

QString preencheCodigo(const QString& codigo)
{
    const QString aparado = codigo.trimmed();
    if (!soDigitos(aparado))
        return codigo;
    // The number the digits make, written out: no overflow however many.
    qsizetype zeros = 0;
    // Stops before the last character, so "000" keeps one zero and becomes "00000000", while
    // "0000000012" is cut to "12" and becomes "00000012". Nine or more significant digits stay
    // longer than eight, since rightJustified does not truncate, and codigoValido then refuses
    // them.
    while (zeros < aparado.size() - 1 && aparado.at(zeros) == u'0')
        ++zeros;
    return aparado.mid(zeros).rightJustified(Digitos, u'0');
}

bool codigoValido(const QString& codigo)
{
    return codigo.size() == Digitos && soDigitos(codigo) && codigo != QString(Digitos, u'0');
}

QString proximoCodigo(QSqlDatabase& db)
{
    const qint64 n = numeroSeguinte(db, QStringLiteral("fornecedor"), QStringLiteral("CODIGO")).value_or(1);
    const QString codigo = QString::number(n).rightJustified(Digitos, u'0');
    // After 99999999 comes 100000000, nine characters that rightJustified leaves whole: the length
    // is what shows that the codes have run out.
    return codigo.size() > Digitos ? QString() : codigo;
}

bool existe(QSqlDatabase& db, const QString& codigo)
{
    return Sql::inteiro(Sql::valor(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM fornecedor WHERE CODIGO = ?)"),
                                   {codigo.trimmed()}))
           != 0;
}

QString descricaoPostal(QSqlDatabase& db, const QString& codigo)
{
    return Sql::texto(Sql::valor(
        db, QStringLiteral("SELECT DESCRICAO FROM tabpostal WHERE Codigo = ? ORDER BY Codigo LIMIT 1"),
        {codigo.trimmed()}));
}

std::optional<Recusa> verificaRegisto(const QVariantMap& valores, bool novo)
{
    auto vazio = [&valores](const char* coluna) { return Sql::texto(valores.value(coluna)).trimmed().isEmpty(); };
    // The code is tested as given, neither trimmed nor padded: "5" is refused here unless
    // preencheCodigo has already made it "00000005".
    if (novo && !codigoValido(Sql::texto(valores.value("CODIGO"))))
        return Recusa{QStringLiteral("Não definiu o código ! "), QStringLiteral("CODIGO")};
    // The order of this list is the order of the refusals: with both BANCO and CAMBIO blank, BANCO
    // is the one reported.
    const std::pair<const char*, QString> exigidos[] = {
        {"CodPost", QStringLiteral("Não definiu o código postal ! ")},
        {"BANCO", QStringLiteral("Não definiu o Banco ! ")},
        {"FAMILIA", QStringLiteral("Não definiu a família ! ")},
        {"SITUACAO", QStringLiteral("Não definiu a situação ! ")},
        {"CCUSTO", QStringLiteral("Não definiu o centro de custo ! ")},
        {"CAMBIO", QStringLiteral("Não definiu o Câmbio ! ")},
    };
    for (const auto& [coluna, mensagem] : exigidos)
        if (vazio(coluna))
            return Recusa{mensagem, QString::fromLatin1(coluna)};
    return std::nullopt;
}

FiltroTabela pesquisa(const QString& nome, const QString& contribuinte)
{
    FiltroTabela f;
    QStringList condicoes;
    // Both calls append to the same lists, so the values follow the order of their conditions as
    // positional binding needs. With both texts blank the condition stays empty.
    acrescentaParte(QStringLiteral("NOME"), nome, condicoes, f.valores);
    acrescentaParte(QStringLiteral("CONTRIBUINTE"), contribuinte, condicoes, f.valores);
    f.condicao = condicoes.join(QStringLiteral(" AND "));
    f.ordem = QStringLiteral("NOME, CODIGO");
    return f;
}

} // namespace Fornecedores
