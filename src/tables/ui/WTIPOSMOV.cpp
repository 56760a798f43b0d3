/*
 * Describes the window of movement types for JanelaTabela. Besides a code and a description, each
 * type takes a sign from a fixed list. Reserved codes are tested by one function,
 * TabelasReferencia::tipoMovReservado, at two moments: when the field is left and when the code is
 * checked as a whole.
 */
#include "tables/ui/WTIPOSMOV.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"

#include <QGroupBox>

namespace {

DescricaoJanela descricao()
{
    using E = DescricaoJanela::Entrada;
    using Campo = DescricaoJanela::Campo;
    DescricaoJanela d;
    d.tabela = TabelasReferencia::tiposMov();
    d.titulo = QStringLiteral("Tabela de Tipos de Movimento");
    // Designated initialisers must follow the order in which Campo declares its members. The list
    // is written as key:text pairs closed by semicolons, so "+" and "-" are the keys and the rest
    // is what the user reads.
    d.campos = {
        Campo{.controlo = QStringLiteral("l_codigo"), .coluna = QStringLiteral("CODIGO"),
              .moldura = QStringLiteral("Código"), .tamanho = 2, .marca = {}, .dependeDe = {}},
        Campo{.controlo = QStringLiteral("l_descricao"), .coluna = QStringLiteral("DESCRICAO"),
              .moldura = QStringLiteral("Descrição"), .tamanho = 50, .marca = {}, .entrada = E::SeleccionaTexto,
              .dependeDe = {}},
        Campo{.controlo = QStringLiteral("l_afecta"), .coluna = QStringLiteral("AFECTAFOR"), .moldura = {}, .linha = 1,
              .marca = {}, .dependeDe = {}, .tipo = Campo::Tipo::Opcoes,
              .lista = QStringLiteral("+:Soma movimento Fornecedor;-:Subtrai movimento Fornecedor;"),
              .guardaChaveDesconhecida = true},
    };
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                {QStringLiteral("AFECTAFOR"), QStringLiteral("Afecta")}};
    // The empty code is tested first, so each failure has its own message: "  " gives the first,
    // "RE" the second, and an accepted code an empty string.
    d.verificaCodigo = [](const QString& codigo) {
        if (codigo.trimmed().isEmpty())
            return QStringLiteral("Não definiu o código ! ");
        if (TabelasReferencia::tipoMovReservado(codigo))
            return QStringLiteral("Tipo de Movimento Reservado (RE) e (OR) ! ");
        return QString();
    };
    // An empty code passes here, so the user can leave the field without having typed one.
    d.verificaAoSair = [](const QString& codigo) {
        return TabelasReferencia::tipoMovReservado(codigo) ? QStringLiteral(" Os códigos (OR) e (RE) são reservados ! ")
                                                           : QString();
    };
    d.vazioAlterar = QStringLiteral("Não Selecionou qualquer registo !");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusa = QStringLiteral("Registo com movimentos, Não pode eliminar ! ");
    d.grelhaSemTag = true;
    // The sign list spans the window under the two frames, without one of its own.
    d.preparaCampos = [](QWidget* janela) {
        // The control must already exist under this name, as its parent is asked for at once. A
        // parent that is not a group box is left as it is.
        if (auto* moldura = qobject_cast<QGroupBox*>(janela->findChild<QWidget*>(QStringLiteral("l_afecta"))
                                                         ->parentWidget())) {
            moldura->setFlat(true);
            // The margin goes with the border, since it is the room a group box keeps for its
            // title.
            moldura->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 0; }"));
        }
    };
    return d;
}

} // namespace

WTIPOSMOV* WTIPOSMOV::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WTIPOSMOV(std::move(ligacao)) : nullptr;
}

WTIPOSMOV::WTIPOSMOV(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
