#include "tables/TabelasReferencia.h"

namespace TabelasReferencia {

DescricaoTabela bancos()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("bancos");
    d.campos = {{QStringLiteral("CODIGO"), 5},
                {QStringLiteral("DESCRICAO"), 50},
                {QStringLiteral("OBSERVA1"), 70},
                {QStringLiteral("OBSERVA2"), 70}};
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
    d.colunaCodigo = QStringLiteral("Codigo");
    d.campos = {{QStringLiteral("Codigo"), 8}, {QStringLiteral("DESCRICAO"), 30}};
    d.referencias = {DescricaoTabela::referencia(QStringLiteral("fornecedor"), QStringLiteral("CodPost"),
                                                 QStringLiteral("Codigo"))};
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
    d.ambito = {QStringLiteral("Ilha")};
    d.campos = {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Descricao"), 80}};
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
    d.ambito = {QStringLiteral("Ilha"), QStringLiteral("Concelho")};
    d.campos = {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Descricao"), 80}};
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
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return codigo;
    for (const QChar c : aparado)
        if (c < u'0' || c > u'9')
            return codigo;
    // The number the digits make, written out: no overflow however many.
    qsizetype zeros = 0;
    while (zeros < aparado.size() - 1 && aparado.at(zeros) == u'0')
        ++zeros;
    return aparado.mid(zeros).rightJustified(3, u'0');
}

} // namespace TabelasReferencia
