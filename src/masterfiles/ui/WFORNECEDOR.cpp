/*
 * Turns the generic table window JanelaTabela into the supplier window. A description lists the
 * fields, grid columns and messages; the base makes the controls from it, and the constructor then
 * moves them onto three tab pages, chains the keyboard order and hangs the supplier's own steps on
 * the description's hooks: proposing a code, refusing a duplicate, checking a record and showing
 * the postal description. The searches only hand the base a filter or take it away. Control names
 * such as l_codpost link the description, the pages, the key order and the event filter, so a
 * rename has to reach all of them.
 */
#include "masterfiles/ui/WFORNECEDOR.h"

#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/FocoUtilizador.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FuncoesJanela.h"
#include "controls/PesquisaTabela.h"
#include "core/MainMod.h"
#include "masterfiles/Fornecedores.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Campo = DescricaoJanela::Campo;

Campo campoTexto(const char* controlo, const char* coluna, int tamanho)
{
    Campo c;
    c.controlo = QString::fromLatin1(controlo);
    c.coluna = QString::fromLatin1(coluna);
    c.tamanho = tamanho;
    c.entrada = DescricaoJanela::Entrada::SeleccionaTexto;
    return c;
}

Campo campoLista(const char* controlo, const char* coluna, const char* tabela)
{
    Campo c;
    c.controlo = QString::fromLatin1(controlo);
    c.coluna = QString::fromLatin1(coluna);
    c.tipo = Campo::Tipo::ListaTabela;
    c.lista = QString::fromLatin1(tabela);
    return c;
}

Campo campoMarca(const char* controlo, const char* coluna, const QString& legenda)
{
    Campo c;
    c.controlo = QString::fromLatin1(controlo);
    c.coluna = QString::fromLatin1(coluna);
    c.marca = legenda;
    return c;
}

DescricaoJanela descricao()
{
    DescricaoJanela d;
    d.tabela = Fornecedores::descricao();
    d.titulo = QStringLiteral("Ficheiro de Fornecedores");
    Campo observa;
    observa.controlo = QStringLiteral("l_observa");
    observa.coluna = QStringLiteral("OBSERVA");
    observa.tipo = Campo::Tipo::Multilinha;
    d.campos = {
        campoTexto("l_codigo", "CODIGO", 8),
        campoTexto("l_contribuinte", "CONTRIBUINTE", 12),
        campoMarca("l_interno", "INTERNO", QStringLiteral("Interno")),
        campoTexto("l_nome", "NOME", 50),
        campoTexto("l_morada", "MORADA", 50),
        campoTexto("l_local", "LOCAL", 50),
        campoTexto("l_codpost", "CodPost", 8),
        campoTexto("l_telefone", "TELEFONE", 12),
        campoTexto("l_fax", "FAX", 12),
        campoTexto("l_telemovel", "TELEMOVEL", 15),
        campoTexto("l_email", "EMAIL", 50),
        campoLista("l_banco", "BANCO", "bancos"),
        campoTexto("l_nib", "NIB", 30),
        campoLista("l_familia", "FAMILIA", "familias"),
        campoLista("l_situacao", "SITUACAO", "situacoes"),
        campoLista("l_ccusto", "CCUSTO", "centrocusto"),
        campoLista("l_cambio", "CAMBIO", "cambios"),
        observa,
        campoMarca("Descontos", "descontos", QStringLiteral("Fornecedor com Tratamento especial de Descontos")),
    };
    d.grelha = {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("NOME"), QStringLiteral("Nome")},
                {QStringLiteral("CONTRIBUINTE"), QStringLiteral("Contribuinte")}};
    // This field sits on the second page; the constructor's focoAlteracao gives another one for an
    // edit begun on the third.
    d.campoAlteracao = QStringLiteral("l_contribuinte");
    d.preencheCodigo = Fornecedores::preencheCodigo;
    d.vazioAlterar = QStringLiteral("Não foi selecionado qualquer registo ! ");
    d.vazioEliminar = QStringLiteral("Não selecionou qualquer registo ! ");
    d.recusa = QStringLiteral("Registo com movimento, não pode eliminar ! ");
    // The pages are laid out by montaPesquisa, montaFicha and montaObservacoes, which is why no
    // field above carries a frame or a row.
    d.disposicaoPropria = true;
    d.larguraGrelha = 8500;
    d.alturaGrelha = 3300;
    return d;
}

const QColor AzulEscuro(0, 0, 128);
const QColor VermelhoEscuro(128, 0, 0);

QLabel* legenda(const QString& texto, QWidget* pai, const QColor& cor = AzulEscuro)
{
    QLabel* l = ControlosJanela::legenda(texto, pai, Ecra::fonte(QStringLiteral("Courier New"), 11.25));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// Text boxes draw with the palette's Text role, whereas the labels made by legenda() draw with
// WindowText; setting the wrong one would leave the colour unchanged.
void pintaTexto(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

} // namespace

WFORNECEDOR* WFORNECEDOR::abre()
{
    // The connection is tested before the window is made because the constructor already reads the
    // database, through mostraDescPost.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WFORNECEDOR(std::move(ligacao)) : nullptr;
}

// The order of the steps matters: the three monta functions create the search boxes, the buttons
// and DescPost, and set the members that the key order, the connections and the first postal
// look-up then use.
WFORNECEDOR::WFORNECEDOR(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao))
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(montaPesquisa(), QStringLiteral("Página &1"));
    SSTab1->addTab(montaFicha(), QStringLiteral("Página &2"));
    SSTab1->addTab(montaObservacoes(), QStringLiteral("Página &3"));
    // Relies on the base giving the window a vertical box layout. Position 0 puts the pages above
    // whatever the base has placed there.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, SSTab1);
    ordenaTeclado();

    // Searching is open only while consulting, so the list cannot be filtered anew under a record
    // being typed.
    for (QWidget* w : {static_cast<QWidget*>(pescanome), static_cast<QWidget*>(pescacont),
                       static_cast<QWidget*>(Pesquisar), static_cast<QWidget*>(todos)})
        defineActivo(w, Estado::Consulta);
    // The pick list writes into the postal-code field, so its button works only while a record is
    // being created or changed.
    defineActivo(Command1, Estado::Novo | Estado::Alteracao);

    connect(Pesquisar, &QPushButton::clicked, this, &WFORNECEDOR::Pesquisa);
    connect(todos, &QPushButton::clicked, this, &WFORNECEDOR::Todos);
    connect(Command1, &QPushButton::clicked, this, &WFORNECEDOR::EscolhePostal);
    // The fields' events reach eventFilter already, through the component.
    pescanome->installEventFilter(this);
    pescacont->installEventFilter(this);

    // This has to be a reference: the hooks go into the description the base holds, and set on a
    // copy they would have no effect. They are added here and not in descricao() because they need
    // the window itself.
    DescricaoJanela& d = descricaoJanela();
    d.aoNovo = [this] { propoeCodigo(); };
    d.aoSairCodigo = [this] { verificaCodigoExistente(); };
    d.verificaRegisto = [this](const QVariantMap& valores) { return verificaRegisto(valores); };
    // An edit begun on the remarks page starts in the remarks, so the user is not sent to a field
    // on another page. For the other pages no widget is named.
    d.focoAlteracao = [this]() -> QWidget* {
        return SSTab1->currentIndex() == 2 ? campo(QStringLiteral("l_observa")) : nullptr;
    };
    d.aposMostrar = [this] { mostraDescPost(); };
    // The hook above was not yet set while the base was being constructed, so the description for
    // the record already in the fields is filled in once by hand.
    mostraDescPost();
    SSTab1->setCurrentIndex(0);
}

QWidget* WFORNECEDOR::montaPesquisa()
{
    auto* pagina = new QWidget;
    auto* disposicao = new QVBoxLayout(pagina);
    auto* moldura = new QGroupBox(QStringLiteral("Pesquisas"), pagina);
    auto* linha = new QHBoxLayout(moldura);
    // `tamanho` serves twice, as the limit of characters and as the stretch factor: with 30 and 12
    // the two boxes share the spare width of the row 30 to 12.
    auto campoPesquisa = [moldura, linha](const char* nome, const QString& titulo, int tamanho) {
        linha->addWidget(new QLabel(titulo, moldura));
        auto* t = new QLineEdit(moldura);
        t->setObjectName(QString::fromLatin1(nome));
        t->setMaxLength(tamanho);
        EDivTeclado::PoeTag(t, QStringLiteral("1"));
        linha->addWidget(t, tamanho);
        return t;
    };
    pescanome = campoPesquisa("pescanome", QStringLiteral("Nome :"), 30);
    pescacont = campoPesquisa("pescacont", QStringLiteral("Contrib. :"), 12);
    auto botao = [moldura, linha](const char* nome, const QString& titulo) {
        auto* b = new QPushButton(titulo, moldura);
        b->setObjectName(QString::fromLatin1(nome));
        // Keeps Qt from making this the button that Enter presses in a dialog.
        b->setAutoDefault(false);
        EDivTeclado::PoeTag(b, QStringLiteral("1"));
        linha->addWidget(b);
        return b;
    };
    Pesquisar = botao("Pesquisar", QStringLiteral("&Pesquisar"));
    todos = botao("todos", QStringLiteral("&Todos"));
    disposicao->addWidget(moldura);
    // The grid is made by the base; adding it to this layout moves it onto the page. Its stretch
    // of 1 gives it the height that the search frame leaves.
    disposicao->addWidget(DBGrid1, 1);
    return pagina;
}

QWidget* WFORNECEDOR::montaFicha()
{
    auto* pagina = new QWidget;
    auto* disposicao = new QVBoxLayout(pagina);
    const QFont fonteCampo = Ecra::fonte(QStringLiteral("Courier New"), 9.75);
    // One line of captions and fields; a caption in dark red when asked.
    auto linha = [&](std::initializer_list<std::pair<QString, QString>> itens) {
        auto* l = new QHBoxLayout;
        for (const auto& [titulo, controlo] : itens) {
            if (!titulo.isEmpty()) {
                // A leading "!" is a mark for dark red and is not shown: "!Banco....:" appears as
                // "Banco....:".
                const bool vermelho = titulo.startsWith(u'!');
                l->addWidget(legenda(vermelho ? titulo.mid(1) : titulo, pagina,
                                     vermelho ? VermelhoEscuro : AzulEscuro));
            }
            // These two widgets are not fields of the description, so they are taken from the
            // members and not through campo().
            QWidget* w = controlo == QStringLiteral("Command1") ? static_cast<QWidget*>(Command1)
                         : controlo == QStringLiteral("DescPost") ? static_cast<QWidget*>(DescPost)
                                                                  : campo(controlo);
            if (w != Command1 && w != DescPost && controlo != QStringLiteral("l_codigo"))
                w->setFont(fonteCampo);
            // Only text boxes that hold more than 15 characters grow with the window: by the sizes
            // in descricao(), the name (50) and the NIB (30) do, the mobile number (15) does not.
            // Lists, labels and check boxes get 0. The qobject_cast comes first so that the
            // static_cast is reached only for a real QLineEdit.
            l->addWidget(w, qobject_cast<QLineEdit*>(w) && static_cast<QLineEdit*>(w)->maxLength() > 15 ? 1 : 0);
        }
        // In a row where nothing grows, this takes the spare width and keeps the fields to the
        // left.
        l->addStretch();
        disposicao->addLayout(l);
    };
    // Both widgets must exist before the first call of `linha`, which compares every widget it
    // places with these two members.
    Command1 = new QPushButton(QStringLiteral("P"), pagina);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setFixedWidth(Command1->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8);
    DescPost = new QLabel(pagina);
    DescPost->setObjectName(QStringLiteral("DescPost"));
    DescPost->setFrameStyle(QFrame::Box | QFrame::Plain);
    DescPost->setMinimumWidth(Ecra::px(2400));
    pintaTexto(campo(QStringLiteral("l_contribuinte")), VermelhoEscuro);
    pintaTexto(campo(QStringLiteral("l_nib")), VermelhoEscuro);

    linha({{QStringLiteral("Código...:"), QStringLiteral("l_codigo")},
           {QStringLiteral("!Contrib..:"), QStringLiteral("l_contribuinte")},
           {QString(), QStringLiteral("l_interno")}});
    linha({{QStringLiteral("Nome.....:"), QStringLiteral("l_nome")}});
    linha({{QStringLiteral("Morada...:"), QStringLiteral("l_morada")}});
    linha({{QStringLiteral("Local....:"), QStringLiteral("l_local")}});
    linha({{QStringLiteral("C.Postal.:"), QStringLiteral("l_codpost")},
           {QString(), QStringLiteral("Command1")},
           {QString(), QStringLiteral("DescPost")},
           {QStringLiteral("Telefone.:"), QStringLiteral("l_telefone")}});
    linha({{QStringLiteral("Fax......:"), QStringLiteral("l_fax")},
           {QStringLiteral("Telemóvel.:"), QStringLiteral("l_telemovel")}});
    linha({{QStringLiteral("Email....:"), QStringLiteral("l_email")}});
    linha({{QStringLiteral("!Banco....:"), QStringLiteral("l_banco")},
           {QStringLiteral("!Nib..:"), QStringLiteral("l_nib")}});
    linha({{QStringLiteral("Família..:"), QStringLiteral("l_familia")},
           {QStringLiteral("Sit..:"), QStringLiteral("l_situacao")}});
    linha({{QStringLiteral("C.Custo..:"), QStringLiteral("l_ccusto")},
           {QStringLiteral("Câmb.:"), QStringLiteral("l_cambio")}});
    // The lists have no stretch, so this minimum is what keeps room for their descriptions.
    for (const char* l : {"l_banco", "l_familia", "l_situacao", "l_ccusto", "l_cambio"})
        campo(QString::fromLatin1(l))->setMinimumWidth(Ecra::px(2700));
    disposicao->addStretch();
    return pagina;
}

QWidget* WFORNECEDOR::montaObservacoes()
{
    auto* pagina = new QWidget;
    auto* disposicao = new QVBoxLayout(pagina);
    auto* moldura = new QGroupBox(QStringLiteral("Observações"), pagina);
    auto* dentro = new QVBoxLayout(moldura);
    dentro->addWidget(campo(QStringLiteral("l_observa")));
    disposicao->addWidget(moldura, 1);
    QWidget* descontos = campo(QStringLiteral("Descontos"));
    // Enter and Esc keep their ordinary effect on it.
    EDivTeclado::PoeTag(descontos, QString());
    disposicao->addWidget(descontos);
    return pagina;
}

// Qt accepts a tab order only between widgets of the same window, so this runs after the pages
// have been put into the tab widget. One chain serves all three pages, since Tab passes over
// widgets that are not visible.
void WFORNECEDOR::ordenaTeclado()
{
    QList<QWidget*> ordem{DBGrid1};
    for (const char* c : {"l_codigo", "l_contribuinte", "l_interno", "l_nome", "l_morada", "l_local", "l_codpost",
                          "l_telefone", "l_fax", "l_telemovel", "l_email", "l_banco", "l_nib", "l_familia",
                          "l_situacao", "l_ccusto", "l_cambio"})
        ordem << campo(QString::fromLatin1(c));
    ordem << registar << novo << alterar << eliminar << cancelar << campo(QStringLiteral("l_observa")) << saida
          << pescanome << pescacont << Pesquisar << todos << campo(QStringLiteral("Descontos")) << Command1;
    // The pairs are set from front to back. Each call places the second widget right after the
    // first, so setting a later pair before an earlier one would break the chain.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
}

// Gives null for a field that is not a text box. The callers use the result untested, so they may
// name only fields declared with campoTexto.
QLineEdit* WFORNECEDOR::texto(const QString& nome) const { return qobject_cast<QLineEdit*>(campo(nome)); }

// Runs when a new record is started, and again when the typed code turns out to be taken. If the
// guarded call brings no value, the field keeps what it has.
void WFORNECEDOR::propoeCodigo()
{
    if (const std::optional<QString> codigo = calculaGuardado([this] { return Fornecedores::proximoCodigo(db()); }))
        texto(QStringLiteral("l_codigo"))->setText(*codigo);
}

void WFORNECEDOR::verificaCodigoExistente()
{
    QLineEdit* codigo = texto(QStringLiteral("l_codigo"));
    // A blank code is not looked up. The trimming serves only this test; the look-up gets the text
    // as typed.
    if (codigo->text().trimmed().isEmpty())
        return;
    const std::optional<bool> existe =
        calculaGuardado([this, codigo] { return Fornecedores::existe(db(), codigo->text()); });
    // No answer from the guarded call counts as not existing, so the message comes only when the
    // code was really found.
    if (!existe.value_or(false))
        return;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Já existe um fornecedor com este código ! "));
    // The next free proposal replaces the duplicate before the focus returns, so the user comes
    // back to a code that can be kept or typed over.
    propoeCodigo();
    foca(codigo);
}

// Tells the check whether the record is new or changed, and returns false to stop the save. The
// message comes before the focus is moved, because the dialog takes the focus while it is open.
bool WFORNECEDOR::verificaRegisto(const QVariantMap& valores)
{
    const std::optional<Fornecedores::Recusa> recusa =
        Fornecedores::verificaRegisto(valores, estado() == Estado::Novo);
    if (!recusa)
        return true;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, recusa->mensagem);
    // The refusal names a column, which is turned back into its control here. The comparison is
    // case-sensitive, so the column must be spelt as in descricao(), such as "CodPost" or
    // "descontos"; with no match the save is still refused but the focus stays where it was.
    for (const DescricaoJanela::Campo& c : descricaoJanela().campos)
        if (c.coluna == recusa->coluna)
            foca(campo(c.controlo));
    return false;
}

void WFORNECEDOR::mostraDescPost()
{
    const QString codigo = texto(QStringLiteral("l_codpost"))->text();
    // This runs on showing a record and from eventFilter. An exception must not pass through Qt's
    // event handling, so every kind is stopped here.
    try {
        DescPost->setText(Fornecedores::descricaoPostal(db(), codigo));
    } catch (...) {
        DescPost->clear(); // a look-up that fails shows nothing, as a missing code does
    }
}

void WFORNECEDOR::Pesquisa()
{
    defineFiltro(Fornecedores::pesquisa(pescanome->text(), pescacont->text()));
    foca(DBGrid1);
}

void WFORNECEDOR::Todos()
{
    // The boxes are emptied along with the filter, so they do not go on showing criteria that no
    // longer apply.
    pescanome->clear();
    pescacont->clear();
    defineFiltro(std::nullopt);
    foca(DBGrid1);
}

void WFORNECEDOR::EscolhePostal()
{
    // Lets events already waiting, such as repaints and focus changes, be handled before the pick
    // list opens.
    QCoreApplication::processEvents();
    PesquisaTabela(1, QStringLiteral("Codigos Postais"), QString(),
                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")}, {8, 50}, BaseDados,
                   QStringLiteral("tabpostal"));
    // The choice comes back through the shared ResultadoPesquisa and is read at once, before
    // another search can replace it. Entries 1 and 2 follow the order of the columns asked for:
    // code, then description.
    texto(QStringLiteral("l_codpost"))->setText(ResultadoPesquisa.value(1));
    DescPost->setText(ResultadoPesquisa.value(2));
    foca(campo(QStringLiteral("l_codpost")));
}

bool WFORNECEDOR::eventFilter(QObject* objecto, QEvent* evento)
{
    const bool entra = evento->type() == QEvent::FocusIn;
    const bool sai = evento->type() == QEvent::FocusOut;
    if (entra && (objecto == pescanome || objecto == pescacont)) {
        auto* w = static_cast<QWidget*>(objecto);
        // Put off until the box has finished its own handling, as a mouse click that brings the
        // focus would otherwise undo the selection. The focus may have moved on by then, hence the
        // test; with `w` as context the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, w, [w] {
            if (w->hasFocus())
                SeleccionaTexto();
        });
    } else if (sai) {
        const bool saidaDoUtilizador = focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason());
        // The description is refreshed however the field is left, while the jump from the remarks
        // to the save button below depends on the reason for the focus change.
        if (objecto == campo(QStringLiteral("l_codpost"))) {
            mostraDescPost();
        } else if (objecto == campo(QStringLiteral("l_observa")) && saidaDoUtilizador && registar->isEnabled()) {
            // Leaving the remarks during an edit goes on to the save.
            QTimer::singleShot(0, registar, [this] {
                if (registar->isEnabled())
                    registar->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    // The filter only watches: every event still goes to the base, which does its own work on the
    // fields.
    return JanelaTabela::eventFilter(objecto, evento);
}
