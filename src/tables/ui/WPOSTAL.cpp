/*
 * Describes the postal code window for JanelaTabela, with a required code, a description and a new
 * record begun after each one stored.
 */
#include "tables/ui/WPOSTAL.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    DescricaoJanela d;
    d.tabela = TabelasReferencia::postais();
    d.titulo = QStringLiteral("Manutenção da Tabela de Códigos Postais");
    // Eight places hold a full code with its hyphen, such as 9500-123.
    d.campos = {
        {QStringLiteral("l_codigo"), QStringLiteral("Codigo"), QStringLiteral("Código"), 8, 0, false, {},
         E::SeleccionaTexto, {}},
        {QStringLiteral("l_descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30, 0, false, {},
         E::SeleccionaTexto, {}},
    };
    d.grelha = {{QStringLiteral("Codigo"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
    // The call builds the check around this message. No preencheCodigo is set beside it, so
    // nothing here pads a short code.
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não preencheu o código ! "));
    d.vazioAlterar = QStringLiteral("Não foi selecionado qualquer registo !");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusa = QStringLiteral("Registo com movimentos, não pode eliminar ! ");
    d.novoAposGravar = true;
    // In a Qt caption the ampersand makes the next letter, S, the shortcut key.
    d.legendaSaida = QStringLiteral("&Saída");
    return d;
}

} // namespace

WPOSTAL* WPOSTAL::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    // Without a connection no window is built, so callers must test for null.
    return ligacao ? new WPOSTAL(std::move(ligacao)) : nullptr;
}

WPOSTAL::WPOSTAL(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
