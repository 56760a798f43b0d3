/*
 * Describes the window of supplier situations for JanelaTabela: a code and a description on the
 * first line, a blocking mark and its message on the second.
 */
#include "tables/ui/WSITUACAO.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    // Both fields of the second line name this one frame title; a single string keeps the two from
    // drifting apart.
    const QString bloqueio = QStringLiteral("Bloqueado / Mensagem de Bloqueio");
    DescricaoJanela d;
    d.tabela = TabelasReferencia::situacoes();
    d.titulo = QStringLiteral("Tabela de Situações");
    // The last value of l_msgbloq is the control name of the mark it depends on. Rename
    // l_bloqueado in one place and the link between them is lost.
    d.campos = {
        {QStringLiteral("l_codigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 1, 0, false, {},
         E::SeleccionaTexto, {}},
        {QStringLiteral("l_descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 50, 0, false, {},
         E::SeleccionaTexto, {}},
        {QStringLiteral("l_bloqueado"), QStringLiteral("BLOQUEADO"), bloqueio, 0, 1, false, QStringLiteral("Bloq."),
         E::Nenhuma, {}},
        // Typed only while the situation is blocked.
        {QStringLiteral("l_msgbloq"), QStringLiteral("MSGBLOQ"), bloqueio, 50, 1, true, {}, E::SeleccionaTexto,
         QStringLiteral("l_bloqueado")},
    };
    // The blocking mark and message are left out of the grid and appear in the fields alone.
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não definiu o código ! "));
    d.vazioAlterar = QStringLiteral("Não foi selecionado qualquer registo !");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusa = QStringLiteral("Registo com movimentos, não pode eliminar !");
    // Unlike the family and postal code windows, novoAposGravar keeps its default here.
    return d;
}

} // namespace

WSITUACAO* WSITUACAO::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WSITUACAO(std::move(ligacao)) : nullptr;
}

WSITUACAO::WSITUACAO(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
