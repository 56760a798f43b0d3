/*
 * Describes the window that keeps the supplier families and hands that description to
 * JanelaTabela, which is given all the table, field, grid and message settings at construction.
 */
#include "tables/ui/WFAMILIAS.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    DescricaoJanela d;
    d.tabela = TabelasReferencia::familias();
    d.titulo = QStringLiteral("Tabela de Famílias de Fornecedores");
    // The values go by position: control, column, frame title, length, line, and after them the
    // mark, the way of entry and the field depended on.
    d.campos = {
        {QStringLiteral("l_codigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 3, 0, false, {}, E::Nenhuma,
         {}},
        {QStringLiteral("l_descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 50, 0, false, {},
         E::Sel, {}},
    };
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
    // "000" is what a code of zeros fills to, and is no code either.
    d.verificaCodigo = [](const QString& codigo) {
        // The text returned is the refusal, and an empty one accepts: "  " and "000" give the
        // message, "012" gives an empty string.
        const QString c = codigo.trimmed();
        return c.isEmpty() || c == u"000" ? QStringLiteral("Não preencheu o código ! ") : QString();
    };
    d.preencheCodigo = &TabelasReferencia::preencheCodigoFamilia;
    d.vazioAlterar = QStringLiteral("Não selecionou qualquer registo ! ");
    d.vazioEliminar = QStringLiteral("Não selecionou qualquer registo ! ");
    d.recusa = QStringLiteral("Registo com movimentos, não pode eliminar !");
    d.novoAposGravar = true;
    return d;
}

} // namespace

WFAMILIAS* WFAMILIAS::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    // The connection moves into the window, so each open window works on its own.
    return ligacao ? new WFAMILIAS(std::move(ligacao)) : nullptr;
}

WFAMILIAS::WFAMILIAS(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
