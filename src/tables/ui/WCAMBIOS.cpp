/*
 * Describes the currencies window and opens it on its own connection. The description adds to the
 * code and name a rate held in an amount field, and a hook that sets that field's decimals. abre()
 * returns null when there is no connection; otherwise the constructor passes description and
 * connection to JanelaTabela.
 */
#include "tables/ui/WCAMBIOS.h"

#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "tables/TabelasReferencia.h"

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    using Campo = DescricaoJanela::Campo;
    DescricaoJanela d;
    d.tabela = TabelasReferencia::cambios();
    d.titulo = QStringLiteral("Tabela de Câmbios");
    // Designated initialisers must follow the order in which Campo declares its members; those
    // left out keep their defaults.
    d.campos = {
        Campo{.controlo = QStringLiteral("l_codigo"), .coluna = QStringLiteral("CODIGO"),
              .moldura = QStringLiteral("Cód."), .tamanho = 3, .marca = {}, .entrada = E::Sel, .dependeDe = {}},
        Campo{.controlo = QStringLiteral("l_descricao"), .coluna = QStringLiteral("DESCRICAO"),
              .moldura = QStringLiteral("Descrição"), .tamanho = 50, .marca = {}, .entrada = E::Sel, .dependeDe = {}},
        // The rate, to four decimals: the amount field, which selects its
        // own text on entry.
        Campo{.controlo = QStringLiteral("l_valor"), .coluna = QStringLiteral("VALOR"),
              .moldura = QStringLiteral("Valor"), .tamanho = 18, .marca = {}, .dependeDe = {},
              .tipo = Campo::Tipo::Valor},
    };
    // The rate is not a grid column; it is seen in its field.
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não preencheu o código ! "));
    d.vazioAlterar = QStringLiteral("Não selecionou qualquer registo ! ");
    d.vazioEliminar = QStringLiteral("Não selecionou qualquer registo ! ");
    d.recusa = QStringLiteral("Registo com movimento, não pode eliminar ! ");
    d.novoAposGravar = true;
    d.aposCancelar = DescricaoJanela::AposCancelar::Primeira;
    d.legendaSaida = QStringLiteral("&Saída");
    // Four decimals, the same number as casasDecimais in the listing of currencies; a change to
    // one needs the other.
    d.preparaCampos = [](QWidget* janela) { Diversos.SetCasasDecimaisEmValores(janela, 4, QStringLiteral("Todos")); };
    d.caixaFechar = true;
    return d;
}

} // namespace

WCAMBIOS* WCAMBIOS::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WCAMBIOS(std::move(ligacao)) : nullptr;
}

WCAMBIOS::WCAMBIOS(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
