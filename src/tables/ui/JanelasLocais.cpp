/*
 * Builds the descriptions shared by the windows of tables that have a four-character code and a
 * description. descricao() fills one DescricaoJanela with fields, grid columns, code rules and
 * messages, while ilha() and concelho() describe parent grids that reuse the same two columns.
 * recusa() words a text that can go into the recusas list. No state is kept between calls.
 */
#include "tables/ui/JanelasLocais.h"

#include "controls/EDiv.h"
#include "tables/TabelasReferencia.h"

namespace JanelasLocais {

namespace {

QList<DescricaoJanela::Coluna> colunas()
{
    return {{QStringLiteral("Codigo"), QStringLiteral("Código")},
            {QStringLiteral("Descricao"), QStringLiteral("Descrição")}};
}

} // namespace

DescricaoJanela descricao(DescricaoTabela tabela, const QString& titulo, const QStringList& recusas)
{
    using E = DescricaoJanela::Entrada;
    DescricaoJanela d;
    // tabela was taken by value and is moved from here, so nothing below may read it.
    d.tabela = std::move(tabela);
    d.titulo = titulo;
    d.campos = {
        {QStringLiteral("l_codigo"), QStringLiteral("Codigo"), QStringLiteral("Código"), 4, 0, false, {},
         E::SeleccionaTexto, {}},
        {QStringLiteral("l_descricao"), QStringLiteral("Descricao"), QStringLiteral("Descrição"), 30, 0, false, {},
         E::SeleccionaTexto, {}},
    };
    d.grelha = colunas();
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não preencheu o código ! "));
    // A cleared field becomes "0000", which is a code like any other.
    d.preencheCodigo = [](const QString& codigo) { return Diversos.Zerar(codigo, 4); };
    d.vazioAlterar = QStringLiteral("Não foi selecionado qualquer registo !");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusas = recusas;
    // The first message doubles as the single refusal. value(0) gives an empty string for an empty
    // list, where indexing would be out of range.
    d.recusa = recusas.value(0);
    d.iconeRecusa = Dialogo::Icone::Critico;
    d.novoAposGravar = true;
    d.legendaSaida = QStringLiteral("&Saída");
    d.propoeCodigo = true;
    d.duplicado = QStringLiteral("Já Existe Este Código!");
    return d;
}

DescricaoJanela::Pai ilha()
{
    return {TabelasReferencia::ilhas(), QStringLiteral("Ilha"), colunas(), QStringLiteral("Ilha"),
            QStringLiteral("Não foi selecionada qualquer ilha !")};
}

DescricaoJanela::Pai concelho()
{
    return {TabelasReferencia::concelhos(), QStringLiteral("Concelho"), colunas(), QStringLiteral("Concelho"),
            QStringLiteral("Não foi selecionado qualquer concelho !")};
}

// The name takes the place of %1, so "Facturas" ends the message with "(Facturas)".
QString recusa(const QString& tabela)
{
    return QStringLiteral("Não pode Eliminar porque já existem registos lançados com este código! (%1)")
        .arg(tabela);
}

} // namespace JanelasLocais
