/*
 * Builds INSERT and UPDATE statements as text with ? marks, the values kept apart as parameters in
 * the order of the marks. Both builders call verifica first and throw before any text is made. The
 * first entry of campos goes into neither statement: the loops start at 1. The last two functions
 * turn amounts into text and back.
 */
#include "core/ConstroiSQL.h"

#include "core/EDivNumeros.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/Sql.h"


namespace {

std::optional<QString> verifica(const QString& tabela, const QStringList& campos, const QVariantList& valores)
{
    if (!Sql::identificadorValido(tabela.trimmed()))
        return QStringLiteral("Nome de tabela inválido: \"%1\"").arg(tabela);
    // Entry 0 is never written, so a list of one name leaves nothing to store.
    if (campos.size() < 2)
        return QStringLiteral("Não há campos para gravar na tabela %1").arg(tabela.trimmed());
    if (valores.size() != campos.size())
        return QStringLiteral("O número de valores não corresponde ao número de campos da tabela %1")
            .arg(tabela.trimmed());
    return InstrucaoSQL::campoInvalido(campos, campos.size() - 1);
}

} // namespace

InstrucaoSQL ConstroiInsertSQL(const QString& tabela, const QStringList& campos, QVariantList& valores)
{
    if (const auto erro = verifica(tabela, campos, valores))
        throw ErroBD(ErroBD::ChamadaInvalida, *erro);
    InstrucaoSQL r;
    r.parametros = InstrucaoSQL::valoresDosCampos(campos, valores);
    QStringList nomes;
    QStringList marcas;
    // For table T and the fields x, a, b this gives "INSERT INTO T (a,b) VALUES (? , ? )".
    for (qsizetype i = 1; i < campos.size(); ++i) {
        nomes << campos[i];
        marcas << QStringLiteral("?");
    }
    r.texto = QStringLiteral("INSERT INTO ") + tabela.trimmed() + QStringLiteral(" (") + nomes.join(u',')
              + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(" , ")) + QStringLiteral(" )");
    return r;
}

InstrucaoSQL ConstroiUpdateSQL(const QString& tabela, const QStringList& campos, QVariantList& valores,
                               const QString& condicao, const QVariantList& parametrosCondicao)
{
    auto erro = verifica(tabela, campos, valores);
    // Each test runs only while no error is held, so the first one found is reported.
    if (!erro && condicao.trimmed().isEmpty())
        erro = QStringLiteral("Alteração da tabela %1 sem condição: nenhum registo foi alterado").arg(tabela.trimmed());
    // Every '?' in the condition counts, even one inside a quoted literal, so such a text has to
    // come as a parameter.
    if (!erro && condicao.count(u'?') != parametrosCondicao.size())
        erro = QStringLiteral("A condição da alteração da tabela %1 não corresponde aos seus valores").arg(tabela.trimmed());
    if (erro)
        throw ErroBD(ErroBD::ChamadaInvalida, *erro);
    InstrucaoSQL r;
    r.parametros = InstrucaoSQL::valoresDosCampos(campos, valores);
    QStringList pares;
    for (qsizetype i = 1; i < campos.size(); ++i)
        pares << campos[i] + QStringLiteral("=?");
    // Marks are bound from left to right, and SET stands before the condition, so its values must
    // come first.
    r.parametros << parametrosCondicao;
    r.texto = QStringLiteral("UPDATE ") + tabela.trimmed() + QStringLiteral(" SET ") + pares.join(u',') + u' '
              + condicao;
    return r;
}

QString ValorParaSQL(Montante valor) { return valor.paraTexto(); }

Montante TextoParaValor(const QString& texto)
{
    return EDivNumeros().StrToCurr(texto, SimboloMilhares, SimboloDecimal);
}
