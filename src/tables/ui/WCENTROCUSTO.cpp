/*
 * Describes the cost centres window, opens it on its own connection and colours its background.
 * abre() builds the window only when a connection was obtained; the constructor passes description
 * and connection to JanelaTabela and sets the palette afterwards, once the base widget exists.
 */
#include "tables/ui/WCENTROCUSTO.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"

#include <QPalette>

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    using Campo = DescricaoJanela::Campo;
    DescricaoJanela d;
    d.tabela = TabelasReferencia::centrosCusto();
    d.titulo = QStringLiteral("Tabela de Centros de Custo");
    d.campos = {
        // Without the tag: Enter stays in the code field.
        Campo{.controlo = QStringLiteral("l_codigo"), .coluna = QStringLiteral("CODIGO"),
              .moldura = QStringLiteral("Código"), .tamanho = 5, .marca = {}, .entrada = E::Sel, .dependeDe = {},
              .semTag = true},
        Campo{.controlo = QStringLiteral("l_descricao"), .coluna = QStringLiteral("DESCRICAO"),
              .moldura = QStringLiteral("Descrição"), .tamanho = 50, .marca = {}, .entrada = E::Sel, .dependeDe = {}},
        Campo{.controlo = QStringLiteral("l_observa"), .coluna = QStringLiteral("OBSERVA"),
              .moldura = QStringLiteral("Observações"), .tamanho = 70, .linha = 1, .marca = {}, .entrada = E::Sel,
              .dependeDe = {}},
    };
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não preencheu o código ! "));
    // The code goes through this function of TabelasReferencia, given as a pointer, so the rule
    // for capitals stays in one place outside the window.
    d.preencheCodigo = &TabelasReferencia::maiusculasCentroCusto;
    d.vazioAlterar = QStringLiteral("Não selecionou qualquer registo ! ");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusa = QStringLiteral("Registo com movimentos, não pode eliminar ! ");
    d.novoAposGravar = true;
    // The grid goes without the tag, as the code field above does with semTag.
    d.grelhaSemTag = true;
    return d;
}

} // namespace

WCENTROCUSTO* WCENTROCUSTO::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WCENTROCUSTO(std::move(ligacao)) : nullptr;
}

WCENTROCUSTO::WCENTROCUSTO(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao))
{
    // Light grey, as the window has always been.
    setAutoFillBackground(true);
    // Starts from the current palette and replaces the Window role alone, so text and field
    // colours stay as they were. The automatic fill set above is what makes a child widget paint
    // that role behind its contents.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
}
