/*
 * Builds the frame that the supplier report windows have in common and turns its fields into
 * selections and header texts. The constructor sets up the controls of the base window; a derived
 * constructor then adds its criteria through the criterio functions and its own rows through
 * acrescentaLinha. The criteria share the window's connection. When printing, filtro and cabecalho
 * read the same criterion, one for the query and one for the page, so they have to agree on what a
 * ticked box means.
 */
#include "ledger/ui/JanelaFornecedores.h"

#include "ledger/ui/CriteriosFornecedores.h"

#include "printing/CriterioListagem.h"
#include "printing/PerguntaDestino.h"

#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The connection arrives with a single owner and becomes shared here, because each criterion
// created later is given it too.
JanelaFornecedores::JanelaFornecedores(const Desenho& desenho, std::unique_ptr<Ligacao> ligacao)
    : JanelaListagem(true)
    , ligacao_(std::move(ligacao))
    , tituloPergunta_(desenho.tituloPergunta)
    , mensagemPergunta_(desenho.mensagemPergunta)
{
    fixaJanela(desenho.nome, desenho.legenda, desenho.twips);
    // New object names for controls the base window made; a lookup by name has to use these.
    // WDiarioF changes the print button's name once more.
    txtDataInicial->setObjectName(QStringLiteral("DataIni"));
    txtDataFinal->setObjectName(QStringLiteral("DataFim"));
    lblDataInicial->setText(QStringLiteral("Data &Inicial:"));
    lblDataFinal->setText(QStringLiteral("Data &Final:"));
    cmdImprimir->setText(QStringLiteral("I&mprimir"));
    cmdImprimir->setObjectName(QStringLiteral("Imprimir"));
    cmdSair->setText(QStringLiteral("Fecha&r"));
    cmdSair->setObjectName(QStringLiteral("Fechar"));
    marca({txtDataInicial, txtDataFinal, cmdImprimir, cmdSair});
    FiltroTeclado::instala(this);
}

std::optional<QString> JanelaFornecedores::filtro(const CriterioListagem* c)
{
    // No value and an empty value differ: an unticked box with an empty code gives an empty
    // string, which goes on as a restriction, while a ticked box gives none.
    return c->todos() ? std::nullopt : std::optional<QString>(c->Codigo->text());
}

QString JanelaFornecedores::cabecalho(const CriterioListagem* c)
{
    return c->todos() ? QStringLiteral("*") : c->Codigo->text();
}

void JanelaFornecedores::avisaSemRegistos()
{
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não existem Registos nestas Condições !"));
}

QString JanelaFornecedores::entidade() { return Configuracao::titulo(db()); }

// The parameters are all of one type, so a swapped pair still compiles and filters on the wrong
// field. The situation comes second here, before the cost centre.
ContasFornecedores::Criterios JanelaFornecedores::criteriosContas(const CriterioListagem* fornecedor,
                                                                  const CriterioListagem* situacao,
                                                                  const CriterioListagem* centroCusto,
                                                                  const CriterioListagem* familia) const
{
    ContasFornecedores::Criterios c;
    c.fornecedor = filtro(fornecedor);
    c.situacao = filtro(situacao);
    c.centroCusto = filtro(centroCusto);
    c.familia = filtro(familia);
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    return c;
}

int16_t JanelaFornecedores::perguntaDestino() const { return PerguntaDestino(tituloPergunta_, mensagemPergunta_); }

// The reference belongs to the connection object, so it must not be kept longer than that object
// lives.
QSqlDatabase& JanelaFornecedores::db() { return ligacao_->db(); }

void JanelaFornecedores::marca(std::initializer_list<QWidget*> controlos)
{
    for (QWidget* c : controlos)
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
}

// Adds the group to the window, then sizes its controls from design units through Ecra. The search
// button takes no focus, which is why it is left out of the tagged controls. The pointer comes
// back so that a caller can go on to name the controls.
CriterioListagem* JanelaFornecedores::acrescenta(CriterioListagem* c, const QString& moldura)
{
    acrescentaCriterio(c, moldura);
    ControlosJanela::larguraFixa(c->chkTodos, 3300);
    c->Codigo->setFixedWidth(Ecra::px(1300));
    c->cmdPesquisa->setFixedSize(Ecra::px(375), Ecra::px(315));
    c->cmdPesquisa->setFocusPolicy(Qt::NoFocus);
    c->Descricao->setMinimumWidth(Ecra::px(2200));
    c->Descricao->setFrameShape(QFrame::Panel);
    c->Descricao->setFrameShadow(QFrame::Sunken);
    marca({c->chkTodos, c->Codigo});
    return c;
}

CriterioListagem* JanelaFornecedores::criterioFornecedor(const QString& todos, int comprimento,
                                                         const QString& moldura)
{
    auto* c = acrescenta(new CriterioListagem(CriteriosFornecedores::fornecedor(ligacao_, todos, comprimento)),
                         moldura);
    // The names go to the group's controls in the order box, code field, search button,
    // description.
    CriteriosFornecedores::nomeia(c, QStringLiteral("TodosF"), QStringLiteral("CForn"), QStringLiteral("P5"),
                                  QStringLiteral("DForn"));
    return c;
}

CriterioListagem* JanelaFornecedores::criterioCentroCusto()
{
    auto* c = acrescenta(new CriterioListagem(CriteriosFornecedores::centroCusto(ligacao_)));
    CriteriosFornecedores::nomeia(c, QStringLiteral("TCCusto"), QStringLiteral("CCusto"), QStringLiteral("P1"),
                                  QStringLiteral("DCCusto"));
    return c;
}

CriterioListagem* JanelaFornecedores::criterioRubrica()
{
    auto* c = acrescenta(new CriterioListagem(CriteriosFornecedores::rubrica(ligacao_)));
    CriteriosFornecedores::nomeia(c, QStringLiteral("TContas"), QStringLiteral("CConta"), QStringLiteral("P2"),
                                  QStringLiteral("DConta"));
    return c;
}

CriterioListagem* JanelaFornecedores::criterioTipo()
{
    auto* c = acrescenta(new CriterioListagem(CriteriosFornecedores::tipo(ligacao_)));
    CriteriosFornecedores::nomeia(c, QStringLiteral("FTipo"), QStringLiteral("CTipo"), QStringLiteral("P3"),
                                  QStringLiteral("DTipo"));
    return c;
}

// Its search button is named P2, as is the one of criterioRubrica, so a window with both criteria
// would have two controls under one name. WBALFOR uses this one and WDiarioF the other.
CriterioListagem* JanelaFornecedores::criterioFamilia(const QString& botao)
{
    auto* c = acrescenta(new CriterioListagem(CriteriosFornecedores::familia(ligacao_, botao)));
    CriteriosFornecedores::nomeia(c, QStringLiteral("TFam"), QStringLiteral("CFam"), QStringLiteral("P2"),
                                  QStringLiteral("DFam"));
    return c;
}

CriterioListagem* JanelaFornecedores::criterioSituacao(const QString& botao)
{
    auto* c = acrescenta(new CriterioListagem(CriteriosFornecedores::situacao(ligacao_, botao)));
    CriteriosFornecedores::nomeia(c, QStringLiteral("TSit"), QStringLiteral("CSit"), QStringLiteral("P4"),
                                  QStringLiteral("DSit"));
    return c;
}

// Takes a widget made without a parent and makes the window its owner.
void JanelaFornecedores::acrescentaLinha(QWidget* linha)
{
    linha->setParent(this);
    // Index 0 is left to the criteria, which count as one item however many there are. The first
    // row goes in at 1 and the second at 2, so rows keep the order of the calls. The cast is not
    // checked: the window's layout has to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1 + linhas_++, linha);
}
