/*
 * Lets the user choose which suppliers to list and in what order, then prepares the listing for
 * printing. The constructor puts the order and kind boxes above the criteria added through the
 * JanelaListagem base, and valida turns away an incomplete choice with a message. filtro gathers
 * the state of the controls into one value, used both for the calculation and for the heading.
 * cabecalho_ carries the answer to the header question from executa to descricao.
 */
#include "masterfiles/ui/WSELAFOR.h"

#include "masterfiles/ui/ImpressaoFicheiros.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/Alert.h"
#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/FiltroTeclado.h"
#include "controls/PesquisaTabela.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Checking one box of a group unchecks the others; unchecking leaves none.
void exclusivas(const std::vector<QCheckBox*>& caixas)
{
    // clicked follows the user's action and not setChecked, so unchecking the others here sets off
    // no further handler. The list is captured by value because the callers pass a temporary.
    for (QCheckBox* c : caixas)
        QObject::connect(c, &QCheckBox::clicked, c, [c, caixas](bool marcada) {
            if (marcada)
                for (QCheckBox* o : caixas)
                    if (o != c)
                        o->setChecked(false);
        });
}

// The four criteria of the window differ only in wording, table and code width; for Familias the
// code column is 3 wide and the description 50.
CriterioListagem::Definicao criterio(const QString& todos, const QString& botao, const QString& tabela,
                                     const QString& titulo, int largura)
{
    CriterioListagem::Definicao d;
    d.todos = todos;
    d.botao = botao;
    d.comprimento = 32767;
    d.verificaAoSair = false; // a typed code is used as typed
    // The captures are copies because this function is called after criterio has returned.
    // PesquisaTabela leaves its outcome in the shared ResultadoPesquisa, which is read at once:
    // value 1 is the code and value 2 the description, in the order of the columns asked for.
    d.escolhe = [tabela, titulo, largura] {
        PesquisaTabela(1, titulo, QString(), {QStringLiteral("codigo"), QStringLiteral("descricao")},
                       {QStringLiteral("Código"), QStringLiteral("Descrição")}, {largura, 50}, BaseDados, tabela);
        return std::make_pair(ResultadoPesquisa.value(1), ResultadoPesquisa.value(2));
    };
    return d;
}

} // namespace

WSELAFOR::WSELAFOR(QWidget* pai)
    : JanelaListagem(false, pai)
{
    setWindowTitle(QStringLiteral("Listagem de Fornecedores"));
    setObjectName(QStringLiteral("WSELAFOR"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box: "&Saída" closes
    auto* topo = new QWidget;
    auto* linhaTopo = new QHBoxLayout(topo);
    auto* ordenacao = new QGroupBox(QStringLiteral("Ordenação"));
    auto* lo = new QHBoxLayout(ordenacao);
    OrdAlf = new QCheckBox(QStringLiteral("Alfabética"));
    OrdNum = new QCheckBox(QStringLiteral("Numérica"));
    lo->addWidget(OrdAlf);
    lo->addWidget(OrdNum);
    auto* tipo = new QGroupBox(QStringLiteral("Interno / Externo"));
    auto* lt = new QHBoxLayout(tipo);
    IETodos = new QCheckBox(QStringLiteral("Todos"));
    Interno = new QCheckBox(QStringLiteral("Interno"));
    Externo = new QCheckBox(QStringLiteral("Externo"));
    lt->addWidget(IETodos);
    lt->addWidget(Interno);
    lt->addWidget(Externo);
    linhaTopo->addWidget(ordenacao);
    linhaTopo->addWidget(tipo);
    OrdAlf->setChecked(true);
    IETodos->setChecked(true);
    exclusivas({OrdAlf, OrdNum});
    exclusivas({IETodos, Interno, Externo});
    topo->setParent(this);
    // Position 0 puts the boxes above what the base has already laid out. The cast relies on the
    // base using a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, topo);

    Familia = acrescentaCriterio(new CriterioListagem(
        criterio(QStringLiteral("Todas"), QStringLiteral("&Pesquisa"), QStringLiteral("Familias"),
                 QStringLiteral("Tabela de Famílias"), 3)));
    SubDivFam = new QCheckBox(QStringLiteral(" SubDivisão de Famílias"), Familia);
    Familia->layout()->addWidget(SubDivFam);
    SubDivFam->setChecked(true);
    // Subdivision goes with the choice of all families: leaving "Todas" unchecks and disables the
    // box, and returning to it enables and checks it again. toggled also answers changes made by
    // code, which clicked would miss.
    connect(Familia->chkTodos, &QCheckBox::toggled, SubDivFam, [this](bool todas) {
        SubDivFam->setEnabled(todas);
        SubDivFam->setChecked(todas);
    });
    Bancos = acrescentaCriterio(new CriterioListagem(criterio(
        QStringLiteral("Todos"), QStringLiteral("P&esquisa"), QStringLiteral("Bancos"), QStringLiteral("Tabela de Bancos"), 5)));
    CodPostal = acrescentaCriterio(new CriterioListagem(
        criterio(QStringLiteral("Todos"), QStringLiteral("Pes&quisa"), QStringLiteral("TabPostal"),
                 QStringLiteral("Tabela de Códigos Postais"), 8)));
    Situacao = acrescentaCriterio(new CriterioListagem(
        criterio(QStringLiteral("Todas"), QStringLiteral("Pesq&uisa"), QStringLiteral("Situacoes"),
                 QStringLiteral("Tabela de Situações"), 1)));
    for (CriterioListagem* c : {Familia, Bancos, CodPostal, Situacao})
        EDivTeclado::PoeTag(c->Codigo, QStringLiteral("1"));
    for (QWidget* w : std::initializer_list<QWidget*> {OrdAlf, OrdNum, IETodos, Interno, Externo, SubDivFam,
                                                       Familia->chkTodos, Bancos->chkTodos, CodPostal->chkTodos,
                                                       Situacao->chkTodos, cmdImprimir, cmdSair})
        EDivTeclado::PoeTag(w, QStringLiteral("1"));
    cmdImprimir->setObjectName(QStringLiteral("Imprimir"));
    cmdSair->setObjectName(QStringLiteral("Saida"));
    cmdSair->setText(QStringLiteral("&Saída"));
    FiltroTeclado::instala(this);
    FiltroTeclado::ignoraEsc(OrdAlf);
}

// Reads the controls afresh at each call, so a caller gets the choice as it stands at that moment.
ListagemFornecedores::Filtro WSELAFOR::filtro() const
{
    using namespace ListagemFornecedores;
    Filtro f;
    f.todasFamilias = Familia->todos();
    f.familia = Familia->Codigo->text();
    f.subdivisao = SubDivFam->isChecked();
    f.tipo = Interno->isChecked() ? Tipo::Interno : Externo->isChecked() ? Tipo::Externo : Tipo::Todos;
    const auto filtroDe = [](const CriterioListagem* c) {
        return c->todos() ? std::nullopt : std::optional<QString>(c->Codigo->text());
    };
    f.banco = filtroDe(Bancos);
    f.codPostal = filtroDe(CodPostal);
    f.situacao = filtroDe(Situacao);
    // The order is numeric only with OrdNum checked and OrdAlf not; any other state gives the
    // alphabetical one.
    f.numerica = !OrdAlf->isChecked() && OrdNum->isChecked();
    return f;
}

// Stops at the first problem, so one message appears at a time, and puts the focus on the control
// to correct.
bool WSELAFOR::valida()
{
    const auto aviso = [](const QString& texto, QWidget* foco) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, texto, QStringLiteral("Aviso"));
        foco->setFocus();
        return false;
    };
    // This state can arise because clicking a checked box of the group unchecks it without
    // checking another.
    if (!IETodos->isChecked() && !Interno->isChecked() && !Externo->isChecked())
        return aviso(QStringLiteral("Indique se pretende Todos / Interno / Externo"), IETodos);
    const std::pair<CriterioListagem*, QString> criterios[] = {
        {Familia, QStringLiteral("Indique uma Família ou Todas")},
        {Bancos, QStringLiteral("Indique um Banco ou Todos")},
        {CodPostal, QStringLiteral("Indique um Código Postal ou Todos")},
    };
    // An empty code matters only when the criterion's "all" box is unchecked; the focus then goes
    // to that box and not to the code field.
    for (const auto& [c, texto] : criterios)
        if (!c->todos() && c->Codigo->text().isEmpty())
            return aviso(texto, c->chkTodos);
    if (!OrdAlf->isChecked() && !OrdNum->isChecked())
        return aviso(QStringLiteral("Indique o Tipo de Ordenação que pretende"), OrdAlf);
    return true;
}

// Spells out the selections only while cabecalho_ is 1, its starting value, so executa has to
// store the answer before calling this.
DescricaoListagem WSELAFOR::descricao() const
{
    return ImpressaoFicheiros::descricaoFornecedores(filtro(), cabecalho_ == 1);
}

std::vector<LinhaListagem> WSELAFOR::calculaLinhas()
{
    return ImpressaoFicheiros::linhasFornecedores(ListagemFornecedores::calcula(LigacaoLeitura::db(), filtro()));
}

// Hands ExecutaListagem a function that prepares the listing; when that function returns no value
// there is no listing to go on with.
bool WSELAFOR::executa()
{
    return ExecutaListagem(
        job(), QStringLiteral("Impressão"), QStringLiteral("Tipo de Listagem pretendida"),
        [this]() -> std::optional<ListagemPreparada> {
            // Kept in the member because descricao takes no argument and reads the answer from
            // there.
            cabecalho_ = Alerta.pergunta(QStringLiteral("Descriminação do Cabeçalho"),
                                         QStringLiteral("Pretende descriminação das selecções no cabeçalho ?"),
                                         QStringLiteral("&Sim"), QStringLiteral("&Não"));
            const ListagemFornecedores::Filtro f = filtro();
            // The session's reading connection: none opened at each print.
            const ListagemFornecedores::Resultado r = ListagemFornecedores::calcula(LigacaoLeitura::db(), f);
            // Tested before the answer, so the user learns that there is nothing to list even
            // after dismissing the question.
            if (r.semFornecedores) {
                Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não existem movimentos!"));
                return std::nullopt;
            }
            // Only 1 ("&Sim") and 2 ("&Não") go on; another answer abandons the listing.
            if (cabecalho_ != 1 && cabecalho_ != 2)
                return std::nullopt;
            // The lines come from the result already at hand; calling calculaLinhas here would run
            // the calculation a second time.
            return ListagemPreparada {descricao(), ImpressaoFicheiros::linhasFornecedores(r)};
        });
}

// Inside an MDI area the parent is the sub-window frame, which is fixed at its size hint so that
// it cannot be resized. Without such a parent the cast gives null and the size is left alone.
void WSELAFOR::showEvent(QShowEvent* evento)
{
    JanelaListagem::showEvent(evento);
    Janelas::colocaNoCanto(this);
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->setFixedSize(moldura->sizeHint());
}
