/*
 * Describes the banks window and opens it. abre() first gets a connection and builds the window
 * only if there is one; the constructor then gives the description and the connection to
 * JanelaTabela, which does the rest.
 */
#include "tables/ui/WBANCO.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    DescricaoJanela d;
    d.tabela = TabelasReferencia::bancos();
    d.titulo = QStringLiteral("Tabela de Bancos");
    d.campos = {
        {QStringLiteral("l_codigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 5, 0, false, {}, E::Sel, {}},
        {QStringLiteral("l_descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 50, 0, false, {},
         E::Sel, {}},
        {QStringLiteral("l_observa1"), QStringLiteral("OBSERVA1"), QStringLiteral("Observações"), 70, 1, false, {},
         E::Sel, {}},
        {QStringLiteral("l_observa2"), QStringLiteral("OBSERVA2"), QStringLiteral("Observações"), 70, 1, false, {},
         E::Sel, {}},
    };
    // The grid shows code and description only; the two remarks appear just in their fields.
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
    // The check runs on the code field and carries the message for a code left blank.
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não definiu o código ! "));
    d.vazioAlterar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusa = QStringLiteral("Registo com movimentos, não pode eliminar ! ");
    return d;
}

} // namespace

WBANCO* WBANCO::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    // Without a connection no window is made, so callers must expect null.
    return ligacao ? new WBANCO(std::move(ligacao)) : nullptr;
}

WBANCO::WBANCO(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
