/*
 * Prints the period history of a range of headings that have budget movements. The constructor
 * gives the range its own lookup and its own starting values, both taken from HistoricoRubricas,
 * and then keeps direct pointers to the inner controls of the criteria, which the other methods
 * read. valida checks the order of the range, and executa computes the history once and derives
 * both the description and the rows from that result.
 */
#include "planlistings/ui/WLisHistRub.h"

#include "planlistings/HistoricoRubricas.h"
#include "planlistings/ui/ImpressaoHistoricoRubricas.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "core/Brancos.h"
#include "core/Ligacao.h"
#include "masterfiles/ListasPesquisa.h"

#include <QCheckBox>
#include <QLineEdit>

#include <tuple>

WLisHistRub* WLisHistRub::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WLisHistRub(std::move(ligacao)) : nullptr;
}

WLisHistRub::WLisHistRub(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("WLisHistRub"), QStringLiteral("Listagem do Histórico das Rúbricas"),
                           {9135, 3450}, false},
                          std::move(ligacao))
{
    DescricaoPesquisa movimento = ListasPesquisa::descricao(ListaPesquisa::RubricasMovimento);
    movimento.titulos = QStringList{QStringLiteral("Rúbrica"), QStringLiteral("Título"), QStringLiteral("Tipo")};
    DescricaoPesquisa centros = ListasPesquisa::descricao(ListaPesquisa::CentrosCusto);
    centros.titulos[0] = QStringLiteral("CÓDIGO");
    // The ends of the range are headings with budget movements.
    const auto orcamentada = [](QSqlDatabase& db, const QString& codigo) -> std::optional<QString> {
        // A code that procura finds yields its title; one it does not find yields nullopt, so a
        // heading may be in the chart and still not be accepted here.
        if (const auto r = HistoricoRubricas::procura(db, codigo))
            return r->titulo;
        return std::nullopt;
    };
    // It opens on the first and last of them, their titles shown once the
    // fields are left.
    const ExtremosFaixa extremos = [](QSqlDatabase& db) -> ExtremosFaixa::result_type {
        const QList<HistoricoRubricas::Rubrica> l = HistoricoRubricas::orcamentadas(db);
        // first() and last() need at least one element, so an empty list has to return before they
        // are reached.
        if (l.isEmpty())
            return std::nullopt;
        // The outer pair is start and end, each inner pair a code and its title, left empty here.
        // With a single heading in the list both ends get the same code.
        return std::make_pair(std::make_pair(l.first().conta, QString()), std::make_pair(l.last().conta, QString()));
    };
    std::tie(RubricaInicial, RubricaFinal) =
        faixaRubricas({QStringLiteral("Da Rúbrica.:"), {}, QStringLiteral("&1"),
                       QStringLiteral("Esta Conta Não Orçamento Lançado !"), movimento, orcamentada, true},
                      {QStringLiteral("À Rúbrica..:"), {}, QStringLiteral("&2"),
                       QStringLiteral("Esta Conta não tem Orçamento Lançado!"), movimento, orcamentada, true},
                      extremos);
    CentroCusto = criterioCentroCusto(
        {QStringLiteral("C.Custo..:"), QStringLiteral("&Todos"), QStringLiteral("&3"), {}, centros});
    L_DIVIDE = caixa(QStringLiteral("&Divisão por Centros de Custo"));
    L_DIVIDE->setObjectName(QStringLiteral("L_DIVIDE"));
    // These point to the very controls inside the criteria, not to copies, so a change through
    // either name is seen by both. They can be set only after the criteria exist.
    ContaIni = RubricaInicial->Codigo;
    ContaFim = RubricaFinal->Codigo;
    CCusto = CentroCusto->Codigo;
    L_TODOS = CentroCusto->chkTodos;
    ContaIni->setObjectName(QStringLiteral("ContaIni"));
    ContaFim->setObjectName(QStringLiteral("ContaFim"));
    CCusto->setObjectName(QStringLiteral("CCusto"));
    conclui();
}

QString WLisHistRub::centro() const
{
    // The tick is tested first, so a code left in the field has no effect while all are asked for.
    return L_TODOS->isChecked() ? QString() : aparaBrancos(CCusto->text());
}

bool WLisHistRub::valida()
{
    // The end is compared with the start, so a negative result means the range runs backwards.
    // Equal codes give 0 and pass, which prints a single heading. The cost centre needs no test
    // because an empty one means all.
    if (HistoricoRubricas::comparaCodigos(ContaFim->text(), ContaIni->text()) < 0) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" A Conta Final não pode ser MENOR que a Inicial"));
        // The focus is set after the message, so the user returns to the field to correct.
        ContaFim->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool WLisHistRub::executa()
{
    const DescricaoListagem pergunta = DescricaoListagem::variante(VarianteListagem::HistoricoRubrica);
    return ExecutaListagem(job(), pergunta.tituloPergunta, pergunta.mensagemPergunta,
                           [this]() -> std::optional<ListagemPreparada> {
                               // The whole result is kept in l because the description needs its
                               // controlo and the rows need the rest; both then come from the same
                               // calculation.
                               const HistoricoRubricas::Listagem l =
                                   HistoricoRubricas::calcula(db(), ContaIni->text(), ContaFim->text(), centro());
                               return ListagemPreparada{ImpressaoHistoricoRubricas::descricao(l.controlo),
                                                        ImpressaoHistoricoRubricas::linhas(l)};
                           });
}
