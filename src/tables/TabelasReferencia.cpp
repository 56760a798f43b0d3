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
