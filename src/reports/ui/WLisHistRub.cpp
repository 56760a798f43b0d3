/*
 * Lets the user choose a range of headings and a cost centre, then computes and prints their
 * history. The constructor takes over the connection, builds the controls and puts a starting
 * range in the two code fields. From then on the field checks, the pick lists and the print work
 * on what the controls hold, and the database reads go through that one connection. When a print
 * is asked for, valida settles the range and executa hands the print routine a function that reads
 * the fields, calculates and lays out the lines.
 */
#include "reports/ui/WLisHistRub.h"

#include "reports/HistoricoRubricas.h"
#include "reports/ui/ImpressaoHistoricoRubricas.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/AvisosCampo.h"
#include "controls/CampoCodigo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/JanelaFilha.h"
#include "controls/PesquisaTabela.h"
#include "core/Brancos.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "masterfiles/ListasPesquisa.h"
#include "tables/ConsultaCentroCusto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pick lists with this window's column titles.
DescricaoPesquisa lista(ListaPesquisa qual, const QStringList& titulos)
{
    DescricaoPesquisa d = ListasPesquisa::descricao(qual);
    // Replaces the whole list of titles, so the caller must give them in the order of the list's
    // columns.
    d.titulos = titulos;
    return d;
}

} // namespace

WLisHistRub* WLisHistRub::abre()
{
    // Without a connection no window is built, so the other methods can use ligacao_ without
    // testing it.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WLisHistRub(std::move(ligacao)) : nullptr;
}

WLisHistRub::WLisHistRub(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagem(false)
    , ligacao_(std::move(ligacao))
{
    setObjectName(QStringLiteral("WLisHistRub"));
    setWindowTitle(QStringLiteral("Listagem do Histórico das Rúbricas"));
    // The controls must exist before the starting codes are written into them below.
    constroi();
    // Opens on the first and last heading with budget movements; the titles
    // wait until the fields are left.
    if (const auto lista = calculaGuardado([this] { return HistoricoRubricas::orcamentadas(ligacao_->db()); });
        lista && !lista->isEmpty()) {
        // With headings 01, 02 and 05 the window opens on 01 to 05; with a single heading both
        // ends get the same code. When the read gives no result or an empty list, the fields are
        // left as constroi made them.
        ContaIni->setText(lista->first().conta);
        ContaFim->setText(lista->last().conta);
    }
}

// Defined here rather than in the header, where Ligacao is only declared: unique_ptr needs the
// complete type to delete it.
WLisHistRub::~WLisHistRub() = default;

void WLisHistRub::constroi()
{
    auto* linhas = new QWidget(this);
    auto* g = new QGridLayout(linhas);
    g->setContentsMargins(0, 0, 0, 0);
    ContaIni = ControlosJanela::texto(linhas, "ContaIni", 20, Ecra::px(2400));
    UM = ControlosJanela::botaoPesquisa(linhas, "UM", QStringLiteral("&1"));
    l_tituloi = ControlosJanela::caixa(linhas, "l_tituloi", Ecra::px(4000));
    ContaFim = ControlosJanela::texto(linhas, "ContaFim", 20, Ecra::px(2400));
    DOIS = ControlosJanela::botaoPesquisa(linhas, "DOIS", QStringLiteral("&2"));
    l_titulof = ControlosJanela::caixa(linhas, "l_titulof", Ecra::px(4000));
    g->addWidget(ControlosJanela::rotulo(QStringLiteral("Da Rúbrica.:"), linhas), 0, 0);
    g->addWidget(ContaIni, 0, 1);
    g->addWidget(UM, 0, 2);
    g->addWidget(l_tituloi, 0, 3);
    g->addWidget(ControlosJanela::rotulo(QStringLiteral("À Rúbrica..:"), linhas), 1, 0);
    g->addWidget(ContaFim, 1, 1);
    g->addWidget(DOIS, 1, 2);
    g->addWidget(l_titulof, 1, 3);
    g->setColumnStretch(3, 1);
    // The cast is not checked at run time: it relies on the base window's layout being a
    // QVBoxLayout.
    auto* coluna = static_cast<QVBoxLayout*>(layout());
    coluna->insertWidget(0, linhas);

    CriterioListagem::Definicao d;
    d.todos = QStringLiteral("&Todos");
    d.botao = QStringLiteral("&3");
    d.comprimento = 5;
    d.inexistente = QStringLiteral("Centro de Custo Inexistente...!");
    d.focoNoCodigo = true;
    // Sought as typed, without turning it to capitals.
    d.procura = [this](const QString& codigo) -> std::optional<QString> {
        // Two levels of optional: the outer one is empty when the guarded read gave no result, the
        // inner one when no cost centre has the code. Both end as nullopt, so the criterion gets a
        // description or nothing.
        const auto c = calculaGuardado([&] { return ConsultaCentroCusto::procura(ligacao_->db(), codigo); });
        if (c && *c)
            return (*c)->descricao;
        return std::nullopt;
    };
    d.escolhe = [] {
        // The search leaves the chosen row in the shared ResultadoPesquisa, so it is read straight
        // after the call, before another search can replace it. The code is at index 1 and the
        // description at index 2.
        PesquisaTabela(lista(ListaPesquisa::CentrosCusto, {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO")}));
        return std::make_pair(ResultadoPesquisa.value(1), ResultadoPesquisa.value(2));
    };
    CentroCusto = acrescentaCriterio(new CriterioListagem(std::move(d)));
    // These members are shortcuts to widgets that belong to the criterion, not further controls.
    // They are valid as long as CentroCusto is, and must not be deleted on their own.
    L_TODOS = CentroCusto->chkTodos;
    CCusto = CentroCusto->Codigo;
    TRES = CentroCusto->cmdPesquisa;
    l_dccusto = CentroCusto->Descricao;
    L_TODOS->setObjectName(QStringLiteral("L_TODOS"));
    CCusto->setObjectName(QStringLiteral("CCusto"));
    CCusto->setFixedWidth(Ecra::px(900));
    TRES->setObjectName(QStringLiteral("TRES"));
    TRES->setFixedSize(Ecra::px(375), Ecra::px(315));
    // Without a focus policy the button stays out of the tab chain, and a click on it leaves the
    // focus where it was. With autoDefault off, Enter in a dialog does not press it either.
    TRES->setFocusPolicy(Qt::NoFocus);
    TRES->setAutoDefault(false);
    l_dccusto->setObjectName(QStringLiteral("l_dccusto"));
    l_dccusto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    static_cast<QHBoxLayout*>(CentroCusto->layout())
        ->insertWidget(0, ControlosJanela::rotulo(QStringLiteral("C.Custo..:"), CentroCusto));

    L_DIVIDE = new QCheckBox(QStringLiteral("&Divisão por Centros de Custo"), this);
    L_DIVIDE->setObjectName(QStringLiteral("L_DIVIDE"));
    L_DIVIDE->setChecked(true);
    // Position 2 counts the range block inserted at 0 above; another widget put in ahead of it
    // would shift where this box lands.
    coluna->insertWidget(2, L_DIVIDE);

    cmdImprimir->setObjectName(QStringLiteral("l_imprimir"));
    cmdSair->setObjectName(QStringLiteral("l_saida"));
    for (QWidget* w : std::initializer_list<QWidget*>{L_TODOS, CCusto, L_DIVIDE, cmdImprimir, cmdSair})
        EDivTeclado::PoeTag(w, QStringLiteral("1"));
    // Qt places the second widget right after the first, so the calls form a chain in which each
    // starts from the widget the previous one ended on. A new field has to be linked in at its
    // place, not added at the end.
    setTabOrder(ContaIni, ContaFim);
    setTabOrder(ContaFim, L_TODOS);
    setTabOrder(L_TODOS, CCusto);
    setTabOrder(CCusto, L_DIVIDE);
    setTabOrder(L_DIVIDE, cmdImprimir);
    setTabOrder(cmdImprimir, cmdSair);
    FiltroTeclado::instala(this);
    FiltroTeclado::ignoraEsc(ContaIni);

    extremo(ContaIni, UM, l_tituloi, QStringLiteral("Esta Conta Não Orçamento Lançado !"));
    extremo(ContaFim, DOIS, l_titulof, QStringLiteral("Esta Conta não tem Orçamento Lançado!"));
}

void WLisHistRub::extremo(QLineEdit* campo, QPushButton* botao, QLabel* titulo, const QString& mensagem)
{
    // Checked against the headings with budget movements; the pick list
    // offers the movement headings and fills the code alone.
    const auto verifica = [this, mensagem](const QString& texto) {
        CampoCodigo::Veredicto v;
        // Blanks are trimmed just to decide whether the field is empty. An empty end gets the
        // verdict as built, without a read; otherwise the search and the accepted code use the
        // text as typed.
        if (aparaBrancos(texto).isEmpty())
            return v;
        const std::optional<HistoricoRubricas::Rubrica> r = HistoricoRubricas::procura(ligacao_->db(), texto);
        if (!r) {
            v.resultado = CampoCodigo::Veredicto::Resultado::Inexistente;
            v.mensagem = mensagem;
            // Clears the title, so that the one of an earlier, accepted code does not stay beside
            // a refused one.
            v.descricao = QString();
            return v;
        }
        v.resultado = CampoCodigo::Veredicto::Resultado::Aceite;
        v.codigo = texto;
        v.descricao = r->titulo;
        return v;
    };
    CampoCodigo::Opcoes o;
    o.lista = lista(ListaPesquisa::RubricasMovimento,
                    {QStringLiteral("Rúbrica"), QStringLiteral("Título"), QStringLiteral("Tipo")});
    // The code is at index 1 of the chosen row. A row too short to have it gives an empty string,
    // which clears the field.
    o.escolhida = [campo](const QStringList& linha) { campo->setText(linha.value(1)); };
    new CampoCodigo(campo, botao, titulo, nullptr, verifica, std::move(o), this);
}

QString WLisHistRub::centro() const
{
    return L_TODOS->isChecked() ? QString() : aparaBrancos(CCusto->text());
}

bool WLisHistRub::valida()
{
    // An end of the range refused as it was left stops the print there.
    if (AvisosCampo::mostraJa())
        return false;
    // Only an end that sorts before the start is refused; equal codes pass and list a single
    // heading. The focus goes to the final code, ready to be corrected.
    if (HistoricoRubricas::comparaCodigos(ContaFim->text(), ContaIni->text()) < 0) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" A Conta Final não pode ser MENOR que a Inicial"));
        ContaFim->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool WLisHistRub::executa()
{
    const DescricaoListagem pergunta = DescricaoListagem::variante(VarianteListagem::HistoricoRubrica);
    // The fields are read inside the function passed here, when the print routine calls it, not
    // when executa starts. The calculation has to come first in it, since the layout is built from
    // the control code that the calculation returns.
    return ExecutaListagem(job(), pergunta.tituloPergunta, pergunta.mensagemPergunta,
                           [this]() -> std::optional<ListagemPreparada> {
                               const HistoricoRubricas::Listagem l = HistoricoRubricas::calcula(
                                   ligacao_->db(), ContaIni->text(), ContaFim->text(), centro());
                               return ListagemPreparada{ImpressaoHistoricoRubricas::descricao(l.controlo),
                                                        ImpressaoHistoricoRubricas::linhas(l)};
                           });
}

void WLisHistRub::showEvent(QShowEvent* evento)
{
    // The base class handles the event first; the window is then placed and its size fixed, each
    // time it is shown.
    JanelaListagem::showEvent(evento);
    JanelaFilha::colocaNoCanto(this);
    // Inside the main window the frame around this widget is what the user could resize, so the
    // frame is fixed; standing alone, the widget fixes itself.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->setFixedSize(moldura->sizeHint());
    else
        setFixedSize(sizeHint());
}
