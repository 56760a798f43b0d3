/*
 * Builds and runs the selection windows of the plan listings. A derived window constructs the
 * base, adds its rows and fields in the order they are to show, and calls conclui last. The makers
 * of criterion rows choose names and format and leave the work to acrescenta. Controls gather in
 * two lists, ordem_ for the rows and depois_ for the fields under the period, from which conclui
 * makes the keyboard order. executaListagem asks for the destination and then reads the listing
 * through the derived class's descricao and calculaLinhas.
 */
#include "planlistings/ui/JanelaListagemPlano.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/PesquisaTabela.h"
#include "controls/SelOpta.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/ConsultaRubrica.h"
#include "masterfiles/ListagemPlano.h"
#include "tables/ConsultaCentroCusto.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString Courier = QStringLiteral("Courier New");
const QString SansSerif = QStringLiteral("MS Sans Serif");

// Works on a copy of the palette and changes the text colour alone, so the widget keeps its other
// colours.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

// Field captions in navy, boxes in maroon, both Courier New bold.
void legenda(QLabel* l)
{
    l->setFont(Ecra::fonte(Courier, 9.75, true));
    pinta(l, QColor(0, 0, 128));
}

void estiloCaixa(QCheckBox* c)
{
    c->setFont(Ecra::fonte(Courier, 9.75, true));
    pinta(c, QColor(128, 0, 0));
}

// The name a lookup button has from its caption.
QString nomeBotao(const QString& botao)
{
    if (botao == u"&2")
        return QStringLiteral("DOIS");
    if (botao == u"&3")
        return QStringLiteral("TRES");
    // Any other caption ends here, "&1" and an empty one included.
    return QStringLiteral("UM");
}

// Binds a lookup to a share of the connection, so that a criterion holding the function keeps the
// database open for as long as it may search.
template <class F>
std::function<std::optional<QString>(const QString&)> procura(std::shared_ptr<Ligacao> b, F descricao)
{
    return [b = std::move(b), descricao](const QString& codigo) -> std::optional<QString> {
        // The lookup's own optional comes wrapped in that of calculaGuardado; value_or folds a
        // call that gave no result into the same answer as a code not found.
        return calculaGuardado([&] { return descricao(b->db(), codigo); }).value_or(std::nullopt);
    };
}

std::optional<QString> tituloRubrica(QSqlDatabase& db, const QString& codigo)
{
    if (const auto r = ConsultaRubrica::procura(db, codigo))
        return r->titulo;
    return std::nullopt;
}

std::optional<QString> descricaoCentroCusto(QSqlDatabase& db, const QString& codigo)
{
    if (const auto c = ConsultaCentroCusto::procura(db, codigo))
        return c->descricao;
    return std::nullopt;
}

} // namespace

// The period's labels and dates are touched only when the design asks for a period; conclui tests
// the date pointer for the same reason.
JanelaListagemPlano::JanelaListagemPlano(const Desenho& desenho, std::unique_ptr<Ligacao> ligacao)
    : JanelaListagem(desenho.periodo)
    , ligacao_(std::move(ligacao))
{
    fixaJanela(desenho.nome, desenho.legenda, desenho.twips, desenho.caixaFechar);
    if (desenho.periodo) {
        txtDataInicial->setObjectName(QStringLiteral("L_DATAI"));
        txtDataFinal->setObjectName(QStringLiteral("L_DATAF"));
        for (Edatas* d : {txtDataInicial, txtDataFinal})
            d->setMensagemRecusa(QStringLiteral("Data Inválida ! "));
        legenda(lblDataInicial);
        legenda(lblDataFinal);
    }
    cmdImprimir->setObjectName(QStringLiteral("l_imprimir"));
    cmdSair->setObjectName(QStringLiteral("l_saida"));
    for (QPushButton* b : {cmdImprimir, cmdSair})
        b->setFont(Ecra::fonte(SansSerif, 9.75, true));
    if (desenho.botoesLarguraToda)
        botoesLarguraToda();
    FiltroTeclado::instala(this);
}

QSqlDatabase& JanelaListagemPlano::db() { return ligacao_->db(); }

CriterioListagem* JanelaListagemPlano::acrescenta(const Campo& campo, const char* codigo, const char* descricao,
                                                  const char* todos, const Formato& formato)
{
    // The control's name decides the default lookup: any name but l_ccusto is sought among the
    // headings, unless campo.procura is given.
    const bool rubrica = qstrcmp(codigo, "l_ccusto") != 0;
    CriterioListagem::Definicao d;
    d.rotulo = campo.rotulo;
    d.semTodos = campo.todos.isEmpty();
    d.todos = campo.todos;
    d.botao = campo.botao;
    // A length set in the field wins over the format's: a supplier's 8 holds only while
    // campo.comprimento is 0.
    d.comprimento = campo.comprimento > 0 ? campo.comprimento : formato.comprimento;
    d.amostra = formato.amostra;
    d.inexistente = campo.inexistente;
    d.esvaziaInexistente = campo.esvazia;
    d.vazioLimpaDescricao = campo.vazioLimpaTitulo;
    d.vazioSemCaracteres = campo.vazioSemCaracteres;
    d.caixaSoMarca = campo.caixaSoMarca;
    // The field's own function comes first, then zero padding to the format's width (8 for a
    // supplier), and last the typed text unchanged.
    if (campo.prepara)
        d.prepara = campo.prepara;
    else if (formato.preenche > 0)
        d.preenche = formato.preenche;
    else // sought as typed, blanks and all
        d.prepara = [](const QString& escrito) { return escrito; };
    if (campo.procura)
        d.procura = procura(ligacao_, campo.procura);
    else
        d.procura = rubrica ? procura(ligacao_, tituloRubrica) : procura(ligacao_, descricaoCentroCusto);
    // Captures copies, because `campo` is a reference to the caller's object and the button is
    // clicked long after this call. The choice comes back in the shared ResultadoPesquisa, code at
    // 1 and description at 2, so it is read straight after the search, before another one can
    // replace it.
    d.escolhe = [lista = campo.lista, actual = campo.listaActual, descricao = campo.escolhaComDescricao] {
        PesquisaTabela(actual ? actual() : lista);
        return std::make_pair(ResultadoPesquisa.value(1), descricao ? ResultadoPesquisa.value(2) : QString());
    };
    d.escolhaSoCodigo = !campo.escolhaComDescricao;
    d.focoNoCodigo = campo.escolhaComDescricao;

    auto* c = new CriterioListagem(std::move(d));
    acrescentaCriterio(c);
    c->Codigo->setObjectName(QString::fromLatin1(codigo));
    c->Codigo->setFont(Ecra::fonte(Courier, formato.faixa ? 9 : 9.75));
    c->Codigo->setFixedWidth(Ecra::px(formato.largura));
    c->cmdPesquisa->setObjectName(nomeBotao(campo.botao));
    c->cmdPesquisa->setFont(Ecra::fonte(SansSerif, 8.25, true));
    c->cmdPesquisa->setFixedWidth(Ecra::px(255));
    // A click on the button leaves the focus in the code field, so opening the lookup does not
    // count as leaving the field and does not set off its check.
    c->cmdPesquisa->setFocusPolicy(Qt::NoFocus);
    c->Descricao->setObjectName(QString::fromLatin1(descricao));
    c->Descricao->setFont(Ecra::fonte(Courier, 9, true));
    c->Descricao->setFrameStyle(QFrame::Box | QFrame::Plain);
    c->Descricao->setMinimumWidth(0);
    legenda(c->Rotulo);
    if (c->chkTodos) {
        c->chkTodos->setObjectName(QString::fromLatin1(todos));
        estiloCaixa(c->chkTodos);
        ordem_.push_back(c->chkTodos);
    }
    ordem_.push_back(c->Codigo);
    return c;
}

// Makes both rows first and fills them afterwards. When no extremes are found, as in a chart
// without headings, the fields are left as they were made and the rows are returned all the same.
std::pair<CriterioListagem*, CriterioListagem*> JanelaListagemPlano::faixaRubricas(const Campo& inicial,
                                                                                  const Campo& final,
                                                                                  const ExtremosFaixa& extremos)
{
    const Formato faixa{.faixa = true, .amostra = ControlosJanela::amostraRubrica()};
    CriterioListagem* i = acrescenta(inicial, "l_contai", "l_tituloi", "", faixa);
    CriterioListagem* f = acrescenta(final, "l_contaf", "l_titulof", "", faixa);
    const ExtremosFaixa doPlano = [](QSqlDatabase& base) -> ExtremosFaixa::result_type {
        if (const auto e = ListagemPlano::extremos(base))
            return std::make_pair(std::make_pair(e->first.codigo, e->first.titulo),
                                  std::make_pair(e->second.codigo, e->second.titulo));
        return std::nullopt;
    };
    chamaGuardado([&] {
        // An empty std::function tests false, so without `extremos` the chart's own first and last
        // heading serve.
        if (const auto e = (extremos ? extremos : doPlano)(db())) {
            i->Codigo->setText(e->first.first);
            i->Descricao->setText(e->first.second);
            f->Codigo->setText(e->second.first);
            f->Descricao->setText(e->second.second);
        }
    });
    return {i, f};
}

CriterioListagem* JanelaListagemPlano::criterioRubrica(const Campo& campo)
{
    return acrescenta(campo, "l_conta", "l_titulo", "l_todas", {.amostra = ControlosJanela::amostraRubrica()});
}

CriterioListagem* JanelaListagemPlano::criterioCentroCusto(const Campo& campo)
{
    // Works on a copy, since `campo` is const; a message the caller gave is kept.
    Campo c = campo;
    if (c.inexistente.isEmpty())
        c.inexistente = QStringLiteral("Centro de Custo Inexistente...!");
    return acrescenta(c, "l_ccusto", "l_dccusto", "L_TODOS", {.comprimento = 5, .largura = 1095});
}

CriterioListagem* JanelaListagemPlano::criterioFornecedor(const Campo& campo)
{
    Campo c = campo;
    // Without this the row would fall to the default of acrescenta and seek the supplier's code
    // among the headings.
    if (!c.procura)
        c.procura = [](QSqlDatabase& base, const QString& codigo) -> std::optional<QString> {
            if (const auto f = ConsultaFornecedor::procura(base, codigo))
                return f->nome;
            return std::nullopt;
        };
    return acrescenta(c, "l_for", "l_dfor", "l_todosf", {.comprimento = 8, .largura = 1335, .preenche = 8});
}

QRadioButton* JanelaListagemPlano::opcao(const QString& texto, const char* nome)
{
    auto* b = new QRadioButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    acrescentaControlo(b);
    // Goes with the controls under the period, so the keyboard reaches it after the two dates.
    depois_.push_back(b);
    return b;
}

// The empty Formato leaves its defaults: 20 characters, 2295 twips wide, no zero padding and no
// sample code.
CriterioListagem* JanelaListagemPlano::criterio(const Campo& campo, const char* codigo, const char* descricao,
                                                const char* todos)
{
    return acrescenta(campo, codigo, descricao, todos, {});
}

SelOpta* JanelaListagemPlano::opcoes(const QString& texto, const QString& lista)
{
    const LinhaOpcoes l = acrescentaOpcoes(texto, lista);
    legenda(l.legenda);
    l.opcoes->setFonte(Ecra::fonte(SansSerif, 8.25));
    // Unlike opcao and caixa, this joins the criterion rows, so the keyboard meets it before the
    // period.
    ordem_.push_back(l.opcoes);
    return l.opcoes;
}

QCheckBox* JanelaListagemPlano::caixa(const QString& texto)
{
    QCheckBox* c = acrescentaCaixa(texto, true);
    estiloCaixa(c);
    depois_.push_back(c);
    return c;
}

QLineEdit* JanelaListagemPlano::campoTexto(const QString& texto, const char* nome, int comprimento)
{
    auto* campo = new QLineEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaxLength(comprimento);
    // Sends the field's events through eventFilter below, which selects the text as the focus
    // arrives.
    campo->installEventFilter(this);
    auto* l = new QLabel(texto);
    legenda(l);
    acrescentaLinha(l, campo);
    depois_.push_back(campo);
    return campo;
}

Edatas* JanelaListagemPlano::campoData(const QString& texto, const char* nome)
{
    auto* campo = new Edatas;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setConteudoAMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    auto* l = new QLabel(texto);
    legenda(l);
    acrescentaLinha(l, campo);
    depois_.push_back(campo);
    return campo;
}

// Acts only on line edits and passes the event on to the base class in any case, so nothing is
// swallowed here. The field is the timer's context object: if it is destroyed first, the selection
// is not attempted.
bool JanelaListagemPlano::eventFilter(QObject* objecto, QEvent* evento)
{
    // A text field under the period takes the focus with its whole text
    // selected, once the click or key that brought it there is done.
    if (evento->type() == QEvent::FocusIn)
        if (auto* campo = qobject_cast<QLineEdit*>(objecto))
            QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
    return JanelaListagem::eventFilter(objecto, evento);
}

// Only for a window whose Desenho has `periodo` set, the condition under which the constructor
// touches these labels.
void JanelaListagemPlano::legendasPeriodo(const QString& inicial, const QString& final)
{
    lblDataInicial->setText(inicial);
    lblDataFinal->setText(final);
}

// Call it after the last row or field, as a control added later gets no tag. A window with a cost
// centre, its "all" box and a period is ordered L_TODOS, l_ccusto, L_DATAI, L_DATAF, l_imprimir,
// l_saida.
void JanelaListagemPlano::conclui()
{
    // The rows were made in their order, after the period and the buttons:
    // Tab and Enter go round from the last row to the period.
    std::vector<QWidget*> controlos = ordem_;
    if (txtDataInicial)
        controlos.insert(controlos.end(), {txtDataInicial, txtDataFinal});
    controlos.insert(controlos.end(), depois_.begin(), depois_.end());
    // The two buttons go in whatever the window holds, so the list is not empty and front() below
    // is valid.
    controlos.insert(controlos.end(), {cmdImprimir, cmdSair});
    for (QWidget* c : controlos)
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
    // The first control has none before it, and the window opens on it.
    FiltroTeclado::ignoraEsc(controlos.front());
    controlos.front()->setFocus();
}

bool JanelaListagemPlano::exigeCodigo(CriterioListagem* criterio, const QString& mensagem)
{
    // A ticked "all" box is enough, whatever the field holds.
    if (criterio->todos() || !criterio->codigo().isEmpty())
        return true;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, mensagem);
    criterio->Codigo->setFocus();
    return false;
}

// The description is made here for the prompt's titles and options, and made again inside the
// lambda, so that what is printed follows the fields as they stand at that moment.
bool JanelaListagemPlano::executaListagem()
{
    const DescricaoListagem pergunta = descricao();
    return ExecutaListagem(
        job(), pergunta.tituloPergunta.isEmpty() ? pergunta.titulo : pergunta.tituloPergunta,
        pergunta.mensagemPergunta,
        [this]() -> std::optional<ListagemPreparada> {
            // Braces evaluate from left to right: the description is complete before calculaLinhas
            // runs, so nothing that calculaLinhas sets can reach it. The entity's name is put in
            // afterwards and replaces whatever descricao gave.
            ListagemPreparada l{descricao(), calculaLinhas()};
            l.descricao.entidade = Configuracao::titulo(db());
            return l;
        },
        pergunta.opcaoEcran, pergunta.opcaoImpressora);
}
