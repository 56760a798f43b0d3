/*
 * Turns a ListaPesquisa into the description of a search: title, table, columns, headings and
 * widths, and for the lists of movement headings a condition with its value. Small builders make
 * the shapes that several lists share, descricao picks and adjusts them, and de chooses the list
 * from a kind of code and its use. The columns, headings and widths run in parallel, so a column
 * added to one of the three needs its entry in the other two at the same position.
 */
#include "masterfiles/ListasPesquisa.h"

#include "masterfiles/ConsultaRubrica.h"

namespace ListasPesquisa {

namespace {

    // Fills only what the lists here have in common; condition, values, order column and amount
    // columns keep their defaults unless the caller sets them afterwards. fromUtf8 is needed for
    // titles with accents, such as "Tabela de Câmbios".
    DescricaoPesquisa lista(const char* titulo, const char* tabela, QStringList campos, QStringList titulos,
                            QList<int> larguras)
    {
        DescricaoPesquisa d;
        d.titulo = QString::fromUtf8(titulo);
        d.tabela = QString::fromUtf8(tabela);
        d.campos = std::move(campos);
        d.titulos = std::move(titulos);
        d.larguras = std::move(larguras);
        return d;
    }

    // Works on its own copy of the description. The condition has a single "?" and valores its
    // single value, so the two must change together; a condition or values already in the
    // description would be replaced, not extended.
    DescricaoPesquisa soMovimento(DescricaoPesquisa d)
    {
        d.condicao = QStringLiteral(" WHERE ") + ConsultaRubrica::CondicaoMovimento;
        d.valores = {ConsultaRubrica::Movimento};
        return d;
    }

    DescricaoPesquisa fornecedores(bool situacao)
    {
        DescricaoPesquisa d = lista("Pesquisa de Fornecedores", "Fornecedor",
                                    {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("contribuinte")},
                                    {QStringLiteral("Codigo"), QStringLiteral("Nome do Fornecedor"),
                                     QStringLiteral("Contribuinte")},
                                    {8, 50, 15});
        // The situation goes last in all three lists, so the positions of the other columns, and
        // colunaOrdem with them, are the same with or without it.
        if (situacao) {
            d.campos << QStringLiteral("situacao");
            d.titulos << QStringLiteral("Sit.");
            d.larguras << 1;
        }
        d.colunaOrdem = 2;
        return d;
    }

    // The width given is that of the code column alone; the description keeps 50 and the optional
    // AFECTAFOR column 2.
    DescricaoPesquisa tiposMovimento(int largura, bool afecta)
    {
        DescricaoPesquisa d = lista("Tipos de Movimento", "tiposmov",
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {largura, 50});
        if (afecta) {
            d.campos << QStringLiteral("AFECTAFOR");
            d.titulos << QStringLiteral("AFECTA");
            d.larguras << 2;
        }
        return d;
    }

    DescricaoPesquisa planoContas()
    {
        return lista("Plano de Contas", "plano", {QStringLiteral("CODIGO"), QStringLiteral("TITULO")},
                     {QStringLiteral("CODIGO"), QStringLiteral("TITULO")}, {20, 42});
    }

} // namespace

DescricaoPesquisa descricao(ListaPesquisa l)
{
    switch (l) {
    case ListaPesquisa::TiposMovimento:
        return tiposMovimento(2, true);
    case ListaPesquisa::TiposMovimentoCativos:
        return tiposMovimento(4, true);
    case ListaPesquisa::TiposMovimentoFiltro:
        return tiposMovimento(2, false);
    case ListaPesquisa::Fornecedores:
        return fornecedores(true);
    case ListaPesquisa::FornecedoresFiltro:
        return fornecedores(false);
    case ListaPesquisa::FornecedoresRequisicao: {
        DescricaoPesquisa d = fornecedores(false);
        // Only the heading shown gains its accent; the column read is still "Codigo". The index is
        // valid because fornecedores fills the list beforehand.
        d.titulos[0] = QStringLiteral("Código");
        return d;
    }
    case ListaPesquisa::RubricasMovimento: {
        // Built on the Plano list, so a change to its columns or widths shows here too; only the
        // first heading, "Rúbrica" there and "Conta" here, and the condition differ.
        DescricaoPesquisa d = descricao(ListaPesquisa::Plano);
        d.titulos[0] = QStringLiteral("Conta");
        return soMovimento(d);
    }
    case ListaPesquisa::Plano:
        return lista("Plano", "plano",
                     {QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QStringLiteral("TIPOconta")},
                     {QStringLiteral("Rúbrica"), QStringLiteral("Titulo"), QStringLiteral("Tipo")}, {18, 35, 4});
    case ListaPesquisa::PlanoContas:
        return planoContas();
    case ListaPesquisa::PlanoContasMovimento:
        return soMovimento(planoContas());
    case ListaPesquisa::Contas:
        return lista(" de Contas", "plano", {QStringLiteral("codigo"), QStringLiteral("titulo")},
                     {QStringLiteral("Conta"), QStringLiteral("Descrição")}, {20, 50});
    case ListaPesquisa::CentrosCusto:
        return lista("CENTROS DE CUSTO", "CENTROCUSTO", {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {8, 50});
    case ListaPesquisa::CentrosCustoRecodificacao:
        return lista("Centros de Custo", "centrocusto", {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {5, 40});
    case ListaPesquisa::Cambios: {
        DescricaoPesquisa d = lista("Tabela de Câmbios", "cambios",
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("valor")},
                                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("VALOR")},
                                    {3, 30, 20});
        // Columns are counted from one: 3 is valor, the last of the three, and a count from zero
        // would point past the end.
        d.colunasMontante = {3};
        return d;
    }
    }
    // Reached only by a value outside the cases above, as each of them returns. With no default
    // label, a compiler can warn of a new enumerator that was given no case.
    return {};
}

// Only movement types and suppliers have a list of their own for filters; the other kinds give the
// same list whatever the use. For example, Fornecedor with Filtro gives FornecedoresFiltro, which
// lacks the situation column, and Cambio gives Cambios either way.
ListaPesquisa de(TipoCodigo tipo, UsoCodigo uso)
{
    const bool filtro = uso == UsoCodigo::Filtro;
    switch (tipo) {
    case TipoCodigo::TipoMovimento:
        return filtro ? ListaPesquisa::TiposMovimentoFiltro : ListaPesquisa::TiposMovimento;
    case TipoCodigo::Fornecedor:
        return filtro ? ListaPesquisa::FornecedoresFiltro : ListaPesquisa::Fornecedores;
    case TipoCodigo::Rubrica:
        return ListaPesquisa::RubricasMovimento;
    case TipoCodigo::CentroCusto:
        return ListaPesquisa::CentrosCusto;
    case TipoCodigo::Cambio:
        return ListaPesquisa::Cambios;
    }
    // A value outside the cases falls back to the movement headings, so the caller gets a list
    // that descricao knows.
    return ListaPesquisa::RubricasMovimento;
}

} // namespace ListasPesquisa
