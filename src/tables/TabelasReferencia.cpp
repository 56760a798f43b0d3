/*
 * Describes the reference tables as data: each builder fills a fresh DescricaoTabela with the
 * table's name, its fields, the columns elsewhere that name its codes, and the texts for creating,
 * changing and deleting a row. Nothing here reads or writes the database; the descriptions are for
 * the code that maintains the tables. Places also state the parent columns within which their
 * codes are numbered. The remaining functions work on codes alone: two shape a code as typed, and
 * one recognises the reserved document types.
 */
#include "tables/TabelasReferencia.h"

namespace TabelasReferencia {

DescricaoTabela bancos()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("bancos");
    // Each entry is a column and the longest text it takes; an entry without a number has no
    // length check.
    d.campos = {{QStringLiteral("CODIGO"), 5},
                {QStringLiteral("DESCRICAO"), 50},
                {QStringLiteral("OBSERVA1"), 70},
                {QStringLiteral("OBSERVA2"), 70}};
    // A supplier's BANCO holds a code of this table. References like this one are what a refusal
    // is checked against, so a column left out could keep a code that no longer exists.
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("BANCO"))};
    d.textoCriacao = QStringLiteral("Criar Tab.Banco ");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Banco ");
    d.textoEliminacao = QStringLiteral("Elim.Tab.Banco ");
    return d;
}

DescricaoTabela familias()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("familias");
    d.campos = {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("DESCRICAO"), 50}};
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("FAMILIA"))};
    d.textoCriacao = QStringLiteral("Criar Tab.Familia ");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Familia ");
    d.textoEliminacao = QStringLiteral("Elim.Tab.Familia ");
    return d;
}

DescricaoTabela situacoes()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("situacoes");
    // BLOQUEADO is a flag and not a text, hence no length.
    d.campos = {{QStringLiteral("CODIGO"), 1},
                {QStringLiteral("DESCRICAO"), 50},
                {QStringLiteral("BLOQUEADO")},
                {QStringLiteral("MSGBLOQ"), 50}};
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("SITUACAO"))};
    d.textoCriacao = QStringLiteral("Criar Tab.Situação ");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Situação ");
    d.textoEliminacao = QStringLiteral("Elim.Tab.Situação ");
    return d;
}

DescricaoTabela postais()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("tabpostal");
    // The key column is spelled Codigo here, so it is named explicitly, both for the table and as
    // the last argument of its reference.
    d.colunaCodigo = QStringLiteral("Codigo");
    d.campos = {{QStringLiteral("Codigo"), 8}, {QStringLiteral("DESCRICAO"), 30}};
    // A year an earlier release made lacks the suppliers' postal code until
    // its upgrade: no supplier names a code there.
    DescricaoTabela::Referencia fornecedores =
        DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("CodPost"), QStringLiteral("Codigo"));
    fornecedores.podemFaltar = true;
    d.referencias = {fornecedores};
    d.textoCriacao = QStringLiteral("Criar Cod.Post.");
    d.textoAlteracao = QStringLiteral("Alterar Cod.Post.");
    d.textoEliminacao = QStringLiteral("Elim.Cod.Post.");
    return d;
}

DescricaoTabela ilhas()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("Ilhas");
    d.colunaCodigo = QStringLiteral("Codigo");
    d.campos = {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Descricao"), 80}};
    // Documents, municipalities and parishes each carry the island's code in a column of their
    // own, so all three are listed.
    d.referencias = {
        DescricaoTabela::referencia(QStringLiteral("movfor"), QStringLiteral("Ilha"), QStringLiteral("Codigo")),
        DescricaoTabela::referencia(QStringLiteral("Concelhos"), QStringLiteral("Ilha"), QStringLiteral("Codigo")),
        DescricaoTabela::referencia(QStringLiteral("Freguesias"), QStringLiteral("Ilha"), QStringLiteral("Codigo")),
    };
    d.textoCriacao = QStringLiteral("Criar Tab. Ilhas.");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Ilhas");
    d.textoEliminacao = QStringLiteral("Elim.Ilhas.");
    d.digitosCodigo = 4;
    return d;
}

DescricaoTabela concelhos()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("Concelhos");
    d.colunaCodigo = QStringLiteral("Codigo");
    // A municipality code is unique only together with its island: 0001 may exist once in each.
    d.ambito = {QStringLiteral("Ilha")};
    d.campos = {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Descricao"), 80}};
    // Each pair is the column in the referring table, then the column here. Both pairs count: a
    // document of municipality 0002 in island 0003 does not name municipality 0002 of island 0001.
    // Documents and parishes use the same column names, so one list serves both.
    const QList<std::pair<QString, QString>> municipio = {{QStringLiteral("Concelho"), QStringLiteral("Codigo")},
                                                          {QStringLiteral("Ilha"), QStringLiteral("Ilha")}};
    d.referencias = {{QStringLiteral("movfor"), municipio}, {QStringLiteral("Freguesias"), municipio}};
    d.textoCriacao = QStringLiteral("Criar Tab. Concelhos.");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Concelhos");
    d.textoEliminacao = QStringLiteral("Elim.Concelhos.");
    d.digitosCodigo = 4;
    return d;
}

DescricaoTabela freguesias()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("Freguesias");
    d.colunaCodigo = QStringLiteral("Codigo");
    // Parish codes start afresh in each municipality, so both parent codes are needed to tell two
    // parishes apart.
    d.ambito = {QStringLiteral("Ilha"), QStringLiteral("Concelho")};
    d.campos = {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Descricao"), 80}};
    // All three pairs together identify the parish; with the first alone, a document would seem to
    // name every parish with that number.
    d.referencias = {{QStringLiteral("movfor"),
                      {{QStringLiteral("Freguesia"), QStringLiteral("Codigo")},
                       {QStringLiteral("Ilha"), QStringLiteral("Ilha")},
                       {QStringLiteral("Concelho"), QStringLiteral("Concelho")}}}};
    d.textoCriacao = QStringLiteral("Criar Tab. Freguesias.");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Freguesias");
    d.textoEliminacao = QStringLiteral("Elim.Freguesias.");
    d.digitosCodigo = 4;
    return d;
}

QString preencheCodigoFamilia(const QString& codigo)
{
    // Blanks around the digits are ignored, so " 5 " gives "005". The early returns hand back the
    // untouched argument, blanks included.
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return codigo;
    // Only the digits 0 to 9 count; a sign, a separator or a letter, as in "-5" or "1A", leaves
    // the text as typed.
    for (const QChar c : aparado)
        if (c < u'0' || c > u'9')
            return codigo;
    // The number the digits make, written out: no overflow however many.
    qsizetype zeros = 0;
    // Stopping one short of the end keeps the last digit even when it is a zero: "000" skips two
    // zeros and leaves "0", not an empty text.
    while (zeros < aparado.size() - 1 && aparado.at(zeros) == u'0')
        ++zeros;
    // Pads to three but does not cut: "00012" loses three zeros and becomes "012", while "1234"
    // stays "1234".
    return aparado.mid(zeros).rightJustified(3, u'0');
}

DescricaoTabela cambios()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("cambios");
    // The rate is an amount, so VALOR has no text length.
    d.campos = {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("DESCRICAO"), 50}, {QStringLiteral("VALOR")}};
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("CAMBIO"))};
    d.textoCriacao = QStringLiteral("Criar Tab.Cambios ");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Cambios ");
    d.textoEliminacao = QStringLiteral("Elim.Tab.Cambios ");
    return d;
}

DescricaoTabela tiposMov()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("tiposmov");
    // The sign has no length check: a change writes back a stored sign that
    // the user did not replace, whatever it holds.
    d.campos = {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("DESCRICAO"), 50}, {QStringLiteral("AFECTAFOR")}};
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("movfor"), QStringLiteral("tipo"))};
    d.textoCriacao = QStringLiteral("Criar Tab.Tipos Mov. ");
    d.textoAlteracao = QStringLiteral("Alterar Tab.Tipos Mov. ");
    d.textoEliminacao = QStringLiteral("Elim.Tab.Tipos Mov. ");
    // The audit text keeps the code as typed.
    d.codigoGravado = [](const QString& codigo) { return codigo.toUpper(); };
    return d;
}

DescricaoTabela centrosCusto()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("centrocusto");
    d.campos = {{QStringLiteral("CODIGO"), 5}, {QStringLiteral("DESCRICAO"), 50}, {QStringLiteral("OBSERVA"), 70}};
    // The budget rows first, then the documents, as the refusal has always
    // been checked; the others name a centre as well and would be left with
    // a code that no longer exists.
    const QString coluna = QStringLiteral("centrocusto");
    // The columns that name a cost centre are not all called the same: suppliers use CCUSTO, the
    // other four tables centrocusto.
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("movplano"), coluna),
                     DescricaoTabela::referencia(QStringLiteral("movfor"), coluna),
                     DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("CCUSTO")),
                     DescricaoTabela::referencia(QStringLiteral("movfolha"), coluna),
                     DescricaoTabela::referencia(QStringLiteral("ligacao"), coluna)};
    // Without this, a budget row holding "12" followed by three blanks would not count as naming
    // centre "12".
    d.referenciasAparadas = true; // budget rows keep the code padded to five
    d.textoCriacao = QStringLiteral("Criar Centro Custo ");
    d.textoAlteracao = QStringLiteral("Alterar Centro Custo ");
    d.textoEliminacao = QStringLiteral("Elim.Centro Custo");
    // Applied to the code that is stored, so capitals do not depend on maiusculasCentroCusto
    // having run on the field.
    d.codigoGravado = [](const QString& codigo) { return codigo.toUpper(); };
    return d;
}

bool tipoMovReservado(const QString& codigo)
{
    // Trimmed and raised to capitals for the comparison only, so " or " is recognised as reserved
    // just like "OR".
    const QString c = codigo.trimmed().toUpper();
    return c == u"OR" || c == u"RE";
}

QString maiusculasCentroCusto(const QString& codigo)
{
    // The trim serves only the blank test; the result comes from the untrimmed text, so "ab "
    // gives "AB ".
    return codigo.trimmed().isEmpty() ? codigo : codigo.toUpper();
}

} // namespace TabelasReferencia
