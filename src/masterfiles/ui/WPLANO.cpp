/*
 * Turns the generic table window JanelaTabela into the window of the chart of accounts. The base
 * builds the form from the description; the constructor then inserts a row with a filter by title
 * and type, and sets two hooks that help in typing a new heading: the user's prefix is put into
 * the code at the start, and a type is proposed from the code when the field is left. Whether
 * there is a prefix, and which, comes from the shared values ActivaBaseUtilizador and
 * BasePlanoUtilizador, read again at each use.
 */
#include "masterfiles/ui/WPLANO.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/FuncoesJanela.h"
#include "controls/SelOpta.h"
#include "core/MainMod.h"
#include "masterfiles/PlanoContas.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Campo = DescricaoJanela::Campo;

Campo novoCampo(const char* controlo, const char* coluna, const QString& moldura, int linha)
{
    Campo c;
    c.controlo = QString::fromLatin1(controlo);
    c.coluna = QString::fromLatin1(coluna);
    c.moldura = moldura;
    c.linha = linha;
    return c;
}

// An option list that a new heading takes over from the one shown before.
Campo opcoes(const char* controlo, const char* coluna, const QString& moldura, const QString& lista)
{
    Campo c = novoCampo(controlo, coluna, moldura, 0);
    c.tipo = Campo::Tipo::Opcoes;
    c.lista = lista;
    c.mantemNoNovo = true;
    return c;
}

DescricaoJanela descricao()
{
    DescricaoJanela d;
    d.tabela = PlanoContas::descricao();
    d.titulo = QStringLiteral("Ficheiro Plano de Contas");
    Campo codigo = novoCampo("l_codigo", "CODIGO", QStringLiteral("Rúbrica"), 0);
    codigo.tamanho = 20;
    Campo titulo = novoCampo("l_titulo", "TITULO", QStringLiteral("Título"), 1);
    titulo.tamanho = 42;
    titulo.entrada = DescricaoJanela::Entrada::SeleccionaTexto;
    // In the option lists the part before the colon is the key and the rest its caption: "M:
    // Movimento" stands for the type M, the letter that linhasPlano also tests.
    d.campos = {codigo,
                opcoes("l_tipo", "TIPOCONTA", QStringLiteral("Tipo de Rúbrica"),
                       QStringLiteral("M: Movimento;I: Intermédia;B: Base;")),
                opcoes("l_Despesa", "DESPESA", QStringLiteral("Despesas de :"),
                       QStringLiteral("CO: Correntes;CA: Capital;PL: Plano;")),
                titulo};
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Rúbrica")},
                {QStringLiteral("TITULO"), QStringLiteral("Título")},
                {QStringLiteral("TIPOCONTA"), QStringLiteral("Tipo")}};
    d.campoAlteracao = QStringLiteral("l_titulo");
    d.verificaCodigo = DescricaoJanela::codigoPreenchido(QStringLiteral("Não preencheu o Conta ! "));
    d.vazioAlterar = QStringLiteral("Não foi selecionado qualquer registo !");
    d.vazioEliminar = QStringLiteral("Não foi selecionado qualquer registo!");
    d.recusa = QStringLiteral("Registo com movimento, não pode eliminar ! ");
    d.novoAposGravar = true;
    d.legendaSaida = QStringLiteral("&Saída");
    d.larguraGrelha = 7600;
    d.alturaGrelha = 3000;
    return d;
}

} // namespace

const QString WPLANO::TextoNota = QStringLiteral(
    " AS RÚBRICAS DEVEM SER CRIADAS COMO      << 01.01.01.010101.A >>  "
    "--------------------------------------------------------------------->    (Cap./Div./Sub./Cód./Alínea) ");

WPLANO* WPLANO::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WPLANO(std::move(ligacao)) : nullptr;
}

WPLANO::WPLANO(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao))
{
    // Comes first because the lines below use the boxes and buttons it creates.
    montaFiltros();
    // Command1 is left out of this list, as the note on how codes are written is of use while a
    // heading is being typed.
    for (QWidget* w : {static_cast<QWidget*>(l_chave), static_cast<QWidget*>(l_tipcha),
                       static_cast<QWidget*>(Pesquisa), static_cast<QWidget*>(todos)})
        defineActivo(w, Estado::Consulta);
    connect(Pesquisa, &QPushButton::clicked, this, &WPLANO::Filtra);
    connect(todos, &QPushButton::clicked, this, &WPLANO::Todos);
    connect(Command1, &QPushButton::clicked, this, &WPLANO::Nota);
    // The filter box is not a field of the description, so it needs the event filter installed by
    // hand; the code field's events arrive through the base.
    l_chave->installEventFilter(this);

    DescricaoJanela& d = descricaoJanela();
    d.aoNovo = [this] { poePrefixo(); };
    d.aoSairCodigo = [this] { propoeTipo(); };
}

void WPLANO::montaFiltros()
{
    auto* linha = new QHBoxLayout;
    auto* moldura = new QGroupBox(QStringLiteral("Filtros "), this);
    auto* dentro = new QHBoxLayout(moldura);
    dentro->addWidget(new QLabel(QStringLiteral("Título.:"), moldura));
    l_chave = new QLineEdit(moldura);
    l_chave->setObjectName(QStringLiteral("l_chave"));
    l_chave->setMaxLength(30);
    EDivTeclado::PoeTag(l_chave, QStringLiteral("1"));
    dentro->addWidget(l_chave, 1);
    dentro->addWidget(new QLabel(QStringLiteral("Tipo.:"), moldura));
    l_tipcha = new SelOpta(moldura);
    l_tipcha->setObjectName(QStringLiteral("l_tipcha"));
    l_tipcha->setLISTA(QStringLiteral("B: Base;I: Intermédia;M: Movimento;T: Todas;"));
    EDivTeclado::PoeTag(l_tipcha, QStringLiteral("1"));
    dentro->addWidget(l_tipcha);
    linha->addWidget(moldura, 1);

    auto botao = [this, linha](const char* nome, const QString& titulo) {
        auto* b = new QPushButton(titulo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        EDivTeclado::PoeTag(b, QStringLiteral("1"));
        linha->addWidget(b);
        return b;
    };
    Pesquisa = botao("Pesquisa", QStringLiteral("&Filtrar"));
    todos = botao("todos", QStringLiteral("&Todos"));
    Command1 = botao("Command1", QStringLiteral("N&ota"));

    // Between the heading's fields and the list, in the order of the keys.
    auto* disposicao = static_cast<QVBoxLayout*>(layout());
    // Inserting at the grid's own position pushes the grid down one place, so the row lands just
    // above it. The cast relies on the base using a vertical box layout.
    disposicao->insertLayout(disposicao->indexOf(DBGrid1), linha);
    // Set from front to back, so that Tab goes from the title through the filter row to the grid
    // in one chain.
    setTabOrder(campo(QStringLiteral("l_titulo")), l_chave);
    setTabOrder(l_chave, l_tipcha);
    setTabOrder(l_tipcha, Pesquisa);
    setTabOrder(Pesquisa, todos);
    setTabOrder(todos, Command1);
    setTabOrder(Command1, DBGrid1);
}

// Only the exact text "1" switches the prefix on; an empty or different value leaves it off.
bool WPLANO::prefixoActivo() const { return ActivaBaseUtilizador == QStringLiteral("1"); }

void WPLANO::poePrefixo()
{
    if (!prefixoActivo())
        return;
    auto* codigo = static_cast<QLineEdit*>(campoCodigo());
    // The caret is placed after the prefix with nothing selected, so typing continues it: with a
    // prefix of "01.02.", typing "01" gives "01.02.01". Were the text selected, the first key
    // would replace it.
    codigo->setText(BasePlanoUtilizador);
    codigo->deselect();
    codigo->end(false);
}

void WPLANO::propoeTipo()
{
    auto* tipo = static_cast<SelOpta*>(campo(QStringLiteral("l_tipo")));
    // The proposal replaces the choice in the list, including one carried over from the heading
    // before. While the list is disabled nothing is being edited there, and the type shown is left
    // alone.
    if (tipo->isEnabled())
        tipo->setChave(PlanoContas::tipoProposto(static_cast<QLineEdit*>(campoCodigo())->text()));
}

void WPLANO::Filtra()
{
    defineFiltro(PlanoContas::filtro(l_tipcha->Chave(), l_chave->text()));
    foca(DBGrid1);
}

void WPLANO::Todos()
{
    l_chave->clear();
    // T is the key of "Todas" in the list set by montaFiltros. The filter itself is removed by the
    // empty value below, not by this key.
    l_tipcha->setChave(QStringLiteral("T"));
    defineFiltro(std::nullopt);
    foca(DBGrid1);
}

void WPLANO::Nota() { Dialogo::mensagem(Dialogo::Icone::Nenhum, TextoNota); }

bool WPLANO::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        auto* w = static_cast<QWidget*>(objecto);
        if (objecto == l_chave) {
            // Put off so that a mouse click bringing the focus does not undo the selection; the
            // focus is tested again as it may have moved on meanwhile.
            QTimer::singleShot(0, w, [w] {
                if (w->hasFocus())
                    SeleccionaTexto();
            });
        } else if (w == campoCodigo() && w->isEnabled() && prefixoActivo()) {
            // The user types on after the prefix: the caret at the end, after
            // the field's own handling of the focus.
            auto* codigo = static_cast<QLineEdit*>(w);
            QTimer::singleShot(0, codigo, [codigo] {
                if (codigo->hasFocus()) {
                    codigo->deselect();
                    codigo->end(false);
                }
            });
        }
    }
    return JanelaTabela::eventFilter(objecto, evento);
}
