/*
 * Runs the salary posting window as a switch between two modes: browsing, where the grid's current
 * row fills the fields, and entering, where the grid is off and the fields take input. Reading,
 * registering and deleting run over the window's own connection, with the calls wrapped so that a
 * failure comes back as an ordinary result. An accepted registration, a confirmed deletion and a
 * cancelled entry each read the grid again, which refills the fields. The mode has to change
 * before the focus moves, since Qt gives no focus to a disabled control.
 */
#include "salaries/ui/WSALARIO.h"

#include "controls/Alert.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "salaries/FolhaSalarios.h"
#include "salaries/LancamentoSalarios.h"
#include "salaries/ui/GrelhaSalarios.h"
#include "shell/Janelas.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace LancamentoSalarios;
using ControlosJanela::rotulo;

namespace {

// The stored lengths of a heading and a cost centre: the fields take them
// whole and the grid shows them whole.
constexpr int TamanhoRubrica = 20;
constexpr int TamanhoCentro = 5;

} // namespace

WSALARIO* WSALARIO::abre()
{
    // The constructor is private and takes over the connection, so a window is built only once a
    // connection is there to give it.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WSALARIO(std::move(ligacao)) : nullptr;
}

// The window flags give a title bar without a close box, which leaves the saida button as the way
// out that the window itself offers.
WSALARIO::WSALARIO(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
    , grelha_(new GrelhaSalarios({{QStringLiteral("Data"), ModeloConsulta::Coluna::Tipo::DataMes},
                                  {.titulo = QStringLiteral("Rúbrica"), .tamanho = TamanhoRubrica},
                                  {.titulo = QStringLiteral("C.Custo"), .tamanho = TamanhoCentro},
                                  {QStringLiteral("Valor"), ModeloConsulta::Coluna::Tipo::Montante},
                                  {.titulo = QStringLiteral("Sit."), .tamanho = 1},
                                  {.titulo = QStringLiteral("Folha Nº"), .tamanho = FolhaSalarios::TamanhoNumero},
                                  {QStringLiteral("Data da Folha"), ModeloConsulta::Coluna::Tipo::DataMes}},
                                 this))
{
    setWindowTitle(QStringLiteral("Entrada de movimentos de Salários"));
    PoeIcone(this);

    DBGrid1 = grelha_->vista();

    L_DATA = ControlosJanela::controlo<Edatas>(this, "L_DATA");
    L_DATA->setFixedWidth(Ecra::px(1500));
    L_CONTA = ControlosJanela::texto(this, "L_CONTA", TamanhoRubrica, Ecra::px(2400));
    L_CCUSTO = ControlosJanela::texto(this, "L_CCUSTO", TamanhoCentro, Ecra::px(900));
    L_VALOR = ControlosJanela::controlo<Valor>(this, "L_VALOR");
    L_VALOR->setComprimento(18);
    L_VALOR->setFixedWidth(Ecra::px(2200));
    l_observa = ControlosJanela::texto(this, "l_observa", 50, Ecra::px(7000));
    L_TITULO = ControlosJanela::caixa(this, "L_TITULO", Ecra::px(5000));
    L_DCCUSTO = ControlosJanela::caixa(this, "L_DCCUSTO", Ecra::px(5000));
    // What the lookups found is only shown.
    L_TITULO->setEnabled(false);
    // defineModo lists neither of these two boxes, so they stay disabled in both modes.
    L_DCCUSTO->setEnabled(false);
    UM = ControlosJanela::botaoPesquisa(this, "UM", QStringLiteral("&1"));
    DOIS = ControlosJanela::botaoPesquisa(this, "DOIS", QStringLiteral("&2"));
    registar = ControlosJanela::botao(this, "registar", QStringLiteral("&Registar"));
    novo = ControlosJanela::botao(this, "novo", QStringLiteral("&Novo"));
    eliminar = ControlosJanela::botao(this, "eliminar", QStringLiteral("&Eliminar"));
    cancelar = ControlosJanela::botao(this, "cancelar", QStringLiteral("&Cancelar"));
    saida = ControlosJanela::botao(this, "saida", QStringLiteral("&Saída"));
    for (QPushButton* b : {registar, novo, eliminar, cancelar, saida})
        b->setAutoDefault(false);
    for (QWidget* c : std::initializer_list<QWidget*>{L_DATA, L_VALOR, registar})
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));

    auto* campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Data : "), this), 0, 0);
    campos->addWidget(L_DATA, 0, 1, 1, 2, Qt::AlignLeft);
    campos->addWidget(rotulo(QStringLiteral("Rúbrica :"), this), 1, 0);
    campos->addWidget(L_CONTA, 1, 1);
    campos->addWidget(UM, 1, 2);
    campos->addWidget(rotulo(QStringLiteral("Título da Rúbrica :"), this), 1, 3);
    campos->addWidget(L_TITULO, 1, 4);
    campos->addWidget(rotulo(QStringLiteral("C.Custo:"), this), 2, 0);
    campos->addWidget(L_CCUSTO, 2, 1, Qt::AlignLeft);
    campos->addWidget(DOIS, 2, 2);
    campos->addWidget(rotulo(QStringLiteral("Designação do C.Custo"), this), 2, 3);
    campos->addWidget(L_DCCUSTO, 2, 4);
    campos->addWidget(rotulo(QStringLiteral("Valor :"), this), 3, 0);
    campos->addWidget(L_VALOR, 3, 1, 1, 2, Qt::AlignLeft);
    campos->addWidget(rotulo(QStringLiteral("Observações:"), this), 4, 0);
    campos->addWidget(l_observa, 4, 1, 1, 4, Qt::AlignLeft);
    campos->setColumnStretch(5, 1);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {registar, novo, eliminar, cancelar, saida})
        botoes->addWidget(b);

    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(campos);
    l->addLayout(botoes);
    // Every column of the grid in view; the designed size, grown where the
    // layout needs more.
    DBGrid1->setMinimumWidth(ColunasGrelha::larguraMinima(DBGrid1));
    // The size hint already counts the grid's minimum width, so that has to be set first.
    // expandedTo compares width and height separately: a hint wider but lower than the designed
    // size changes the width alone.
    setFixedSize(QSize(Ecra::px(11400), Ecra::px(7400)).expandedTo(minimumSizeHint()));

    // One chain serves both modes, because Qt passes over disabled controls when tabbing. The
    // lookup buttons and l_observa come after the action buttons, so tabbing through an entry goes
    // from the amount straight to registar.
    setTabOrder(DBGrid1, L_DATA);
    QWidget* antes = L_DATA;
    for (QWidget* c : std::initializer_list<QWidget*>{L_CONTA, L_CCUSTO, L_VALOR, registar, novo, eliminar,
                                                      cancelar, saida, UM, DOIS, l_observa}) {
        setTabOrder(antes, c);
        antes = c;
    }

    // Both codes checked on leaving with this window's words; the heading
    // kept in capitals, the user's prefix offered in an empty one.
    QSqlDatabase& db = ligacao_->db();
    CampoFicheiro::Opcoes rubrica;
    rubrica.prefixo = CampoCodigo::Prefixo::SeVazio;
    rubrica.inexistente = mensagemContaInexistente();
    rubrica.recusado = mensagemContaNaoMovimento();
    rubrica.codigo = rubricaGuardada;
    new CampoFicheiro(TipoCodigo::Rubrica, L_CONTA, UM, L_TITULO, nullptr, db, rubrica, this);
    CampoFicheiro::Opcoes centro;
    centro.inexistente = mensagemCentroInexistente();
    // An unknown cost centre is left in its field to be corrected, where the heading's options
    // keep the default.
    centro.limpaInexistente = false;
    new CampoFicheiro(TipoCodigo::CentroCusto, L_CCUSTO, DOIS, L_DCCUSTO, nullptr, db, centro, this);

    connect(novo, &QPushButton::clicked, this, &WSALARIO::novo_Click);
    connect(registar, &QPushButton::clicked, this, &WSALARIO::registar_Click);
    connect(eliminar, &QPushButton::clicked, this, &WSALARIO::eliminar_Click);
    connect(cancelar, &QPushButton::clicked, this, &WSALARIO::cancelar_Click);
    // defineModo turns saida off during an entry, so the user registers or cancels before leaving.
    connect(saida, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    // This listens to the selection model the view has at this moment. Giving the view another
    // model later would replace that selection model, and the fields would stop following the
    // grid.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WSALARIO::mostraActual);
    EDivTeclado::InstalaTeclado(this);

    // modo_ already starts as Consulta, but the controls do not match it until this call enables
    // and disables them.
    defineModo(Modo::Consulta);
    carregaGrelha();
}

// The members are destroyed before the QWidget base deletes its children. Without this call
// ligacao_ would be gone while the grid, made with this window as its parent, still held a
// statement on it.
WSALARIO::~WSALARIO()
{
    // The grid's statement goes before its connection.
    grelha_->limpa();
}

void WSALARIO::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// The two lists are opposites: what one mode enables the other disables. The grid has to be off
// during an entry, because a change of row would run mostraActual and overwrite what was typed.
void WSALARIO::defineModo(Modo modo)
{
    modo_ = modo;
    const bool entrada = modo == Modo::Entrada;
    for (QWidget* c : std::initializer_list<QWidget*>{DBGrid1, novo, eliminar, saida})
        c->setEnabled(!entrada);
    for (QWidget* c : std::initializer_list<QWidget*>{registar, cancelar, UM, DOIS, L_DATA, L_CONTA, L_CCUSTO,
                                                      L_VALOR, l_observa})
        c->setEnabled(entrada);
}

// The fields are refreshed by a direct call instead of relying on currentRowChanged, which Qt does
// not emit when a selection model is reset. That way a grid left without rows still updates them.
void WSALARIO::carregaGrelha(std::optional<qint64> record)
{
    const Consulta c = lista();
    chamaGuardado([&] { grelha_->carrega(ligacao_->db(), c.sql, c.valores, ColRecord, record.value_or(0)); });
    mostraActual();
}

void WSALARIO::mostraActual()
{
    const std::optional<int> linha = grelha_->linhaActual();
    // Without a current row every column yields a null QVariant, so the fields are overwritten
    // rather than left showing the previous posting.
    auto campo = [&](int c) { return linha ? grelha_->valor(*linha, c) : QVariant(); };
    L_DATA->setConteudoAMD(Sql::texto(campo(ColData)));
    L_CONTA->setText(Sql::texto(campo(ColRubrica)));
    L_CCUSTO->setText(Sql::texto(campo(ColCentroCusto)));
    L_VALOR->setValor(Sql::montante(campo(ColValor)));
    l_observa->setText(Sql::texto(campo(ColObserva)));
    L_TITULO->setText(Sql::texto(campo(ColTitulo)));
    L_DCCUSTO->setText(Sql::texto(campo(ColDescricaoCentro)));
}

// Starts from blank fields, since until now they showed the grid's current posting. Nothing is
// stored until registar_Click, so cancelling only has to read the grid again.
void WSALARIO::novo_Click()
{
    for (QLineEdit* c : {L_CONTA, L_CCUSTO, l_observa})
        c->clear();
    L_TITULO->clear();
    L_DCCUSTO->clear();
    L_VALOR->setValor(Montante());
    // Has to come before the setFocus below, as L_DATA is still disabled in browsing mode.
    defineModo(Modo::Entrada);
    if (ActivaBaseUtilizador == u"1")
        L_CONTA->setText(BasePlanoUtilizador);
    L_DATA->setConteudoAMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    L_DATA->setFocus(Qt::OtherFocusReason);
}

// There are three ways out: the call failed, the posting was refused, or it was stored. Only the
// last leaves entry mode; the other two keep the typed fields, save a heading the refusal asks to
// clear, so the user can correct and try again.
void WSALARIO::registar_Click()
{
    // A code check that the click itself set off has its say first.
    if (AvisosCampo::mostraJa())
        return;
    const Movimento m{L_DATA->ConteudoAMD(), L_CONTA->text(), L_CCUSTO->text(), L_VALOR->valor(),
                      l_observa->text()};
    const std::optional<Resultado> r = calculaGuardado(
        [&] { return regista(ligacao_->db(), m, ValoresSessao::actuais(), QDate::currentDate()); });
    if (!r) {
        // Shown already; what was typed stays for another try.
        L_DATA->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (r->recusa) {
        const Recusa& recusa = *r->recusa;
        Dialogo::mensagem(Dialogo::Icone::Nenhum, recusa.mensagem);
        // The date field is the fallback: it takes the focus for a refusal about the date and for
        // one tied to no field.
        QWidget* foco = L_DATA;
        switch (recusa.campo) {
        case Campo::Rubrica:
            foco = L_CONTA;
            if (recusa.limpaCampo)
                L_CONTA->clear();
            break;
        case Campo::CentroCusto:
            foco = L_CCUSTO;
            break;
        case Campo::Valor:
            foco = L_VALOR;
            break;
        case Campo::Data:
        case Campo::Nenhum:
            break;
        }
        foco->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Browsing mode comes first so that the grid is enabled again by the time it is given the
    // focus. Passing the new record's number makes the posting just stored the current one.
    defineModo(Modo::Consulta);
    carregaGrelha(r->record);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Checks the row shown, asks for confirmation, then lets elimina decide.
void WSALARIO::eliminar_Click()
{
    const std::optional<int> linha = grelha_->linhaActual();
    if (!linha) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não foi selecionado qualquer registo!"));
        return;
    }
    // Only situation "A" goes on to the question. This is the value from the last read of the
    // grid, so elimina can still refuse a posting whose row looked pending here.
    if (Sql::texto(grelha_->valor(*linha, ColSituacao)) != u"A") {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, mensagemProcessado());
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 record = grelha_->valor(*linha, ColRecord).toLongLong();
    if (Alerta.pergunta(QStringLiteral("ELIMINAÇÃO"), QStringLiteral("Confirma a eliminação ? "),
                        QStringLiteral("Confirma"))
        == 1) {
        // An empty optional means the call failed, an empty text means there is nothing to report,
        // and any other text is a refusal to show.
        const std::optional<QString> recusa =
            calculaGuardado([&] { return elimina(ligacao_->db(), record, ValoresSessao::actuais()); });
        if (recusa && !recusa->isEmpty())
            Dialogo::mensagem(Dialogo::Icone::Nenhum, *recusa);
        // Read again whatever the outcome, so that a refused deletion also shows the table as it
        // now stands. No record is passed, as the one just handled may be gone.
        carregaGrelha();
    }
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Drops what was typed by reading the grid again, which makes the first posting current and not
// the one shown before novo_Click.
void WSALARIO::cancelar_Click()
{
    defineModo(Modo::Consulta);
    carregaGrelha();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}
