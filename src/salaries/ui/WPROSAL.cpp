/*
 * Builds a salary sheet in memory from the postings in a grid, has it closed or deleted in the
 * database, and shows closed sheets again by number. The lines in memory are the working copy, and
 * the list and the total are rebuilt from them after each change. The window's state decides which
 * controls are enabled, while a separate editing flag lets double-clicks add and remove lines. A
 * number, typed or picked, goes through the same lookup, and a successful closing or deletion ends
 * by emptying the window for the next sheet.
 */
#include "salaries/ui/WPROSAL.h"

#include "budget/ui/ControlaOrcamento.h"
#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroSaida.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "salaries/FechoFolhaSalarios.h"
#include "salaries/ui/GrelhaSalarios.h"
#include "salaries/ui/WPROSAL1.h"
#include "shell/Janelas.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace FolhaSalarios;
using ControlosJanela::rotulo;

namespace {

void mensagem(const char* texto) { Dialogo::mensagem(Dialogo::Icone::Nenhum, QString::fromUtf8(texto)); }

// What each state enables; nullopt leaves the control as it was.
struct Activos {
    bool nova;
    // Fechada leaves this alone, so it depends on the way in. A sheet picked from the list keeps
    // the search enabled for another pick; one found by typing its number during Nova keeps it
    // disabled until Cancelar.
    std::optional<bool> pesca;
    bool constroi; // "&Adicionar", "&Remover", "&Encerrar Folha"
    bool eliminar;
    bool cancelar;
    bool saida;
    bool numero;
    std::optional<bool> data;
    bool listas; // the grid and the sheet's lines
    // Vazia leaves the flag as it was, which has no effect on double-clicks there because both
    // lists are disabled in that state.
    std::optional<bool> edicao;
};

// The values are positional and must follow the order of the fields in Activos: in carregada the
// second one is pesca and the seventh is numero. The tables are static, so the returned reference
// stays valid after the call. Fechada is returned after the switch, which gives every path a
// result.
const Activos& activos(WPROSAL::Estado e)
{
    static const Activos carregada{true, true, false, false, false, true, false, true, false, false};
    static const Activos vazia{true, true, false, false, false, true, false, false, false, std::nullopt};
    static const Activos nova{false, false, true, false, true, false, true, true, true, true};
    static const Activos fechada{false, std::nullopt, false, true, true, false, false, std::nullopt, true, false};
    switch (e) {
    case WPROSAL::Estado::Carregada:
        return carregada;
    case WPROSAL::Estado::Vazia:
        return vazia;
    case WPROSAL::Estado::Nova:
        return nova;
    case WPROSAL::Estado::Fechada:
        break;
    }
    return fechada;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* legenda)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, QString::fromUtf8(legenda));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Without a connection no window is built. Otherwise the window takes the connection over and uses
// it for its queries and for the pick list.
WPROSAL* WPROSAL::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WPROSAL(std::move(ligacao)) : nullptr;
}

// The window flags leave out the close button, so the way out is saida. The states Nova and
// Fechada disable it, which makes the user go through Cancelar or finish the sheet first. The grid
// gets three headings, but the code also reads other fields of its rows by index.
WPROSAL::WPROSAL(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
    , grelha_(new GrelhaSalarios({{QStringLiteral("Data"), ModeloConsulta::Coluna::Tipo::DataMes},
                                  {QStringLiteral("Valor"), ModeloConsulta::Coluna::Tipo::Montante},
                                  {QStringLiteral("SIT.")}},
                                 this))
    , textos_(new QStringListModel(this))
{
    setWindowTitle(QStringLiteral("Processamento de folhas de Ordenados"));
    PoeIcone(this);

    nova = botao(this, "nova", "&Nova");
    l_numero = ControlosJanela::texto(this, "l_numero", TamanhoNumero, Ecra::px(1700));
    l_numero->setProperty("Tag", QString());
    l_numero->setFont(Ecra::fonte(QStringLiteral("Courier New"), 11.25));
    pesca = botao(this, "pesca", "&Pesquisar");
    L_DATA = ControlosJanela::controlo<Edatas>(this, "L_DATA");
    L_DATA->setFixedWidth(Ecra::px(1500));
    l_conta = ControlosJanela::caixa(this, "l_conta", Ecra::px(2300));
    l_titulo = ControlosJanela::caixa(this, "l_titulo", Ecra::px(4000));
    l_ccusto = ControlosJanela::caixa(this, "l_ccusto", Ecra::px(900));
    l_dccusto = ControlosJanela::caixa(this, "l_dccusto", Ecra::px(4000));
    l_observa = ControlosJanela::caixa(this, "l_observa", Ecra::px(5400));

    DBGrid1 = grelha_->vista();
    DBGrid1->setFixedWidth(Ecra::px(4200));

    LISTA1 = new QListView(this);
    LISTA1->setObjectName(QStringLiteral("LISTA1"));
    LISTA1->setModel(textos_);
    LISTA1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LISTA1->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9));
    // Room for 38 characters of a fixed-pitch font. The font has to be set before this line, since
    // the width is measured with it.
    LISTA1->setMinimumWidth(QFontMetrics(LISTA1->font()).horizontalAdvance(QString(38, u'0')));
    L_VALOR = ControlosJanela::controlo<Valor>(this, "L_VALOR");
    L_VALOR->setDecimais(2);
    L_VALOR->setComprimento(18);
    // The total is derived from linhas_ and set by mostraLinhas, so it is not a field to type in.
    L_VALOR->setLocked(true);
    L_VALOR->setFixedWidth(Ecra::px(2200));

    Adicionar = botao(this, "Adicionar", "&Adicionar");
    remover = botao(this, "remover", "&Remover");
    Encerrar = botao(this, "Encerrar", "&Encerrar Folha");
    Eliminar = botao(this, "Eliminar", "&Eliminar Folha");
    Cancelar = botao(this, "Cancelar", "&Cancelar");
    saida = botao(this, "saida", "&Saida");

    auto* topo = new QHBoxLayout;
    topo->addWidget(nova);
    topo->addSpacing(Ecra::px(300));
    topo->addWidget(rotulo(QStringLiteral("Folha Nº.: "), this));
    topo->addWidget(l_numero);
    topo->addWidget(pesca);
    topo->addStretch();
    topo->addWidget(rotulo(QStringLiteral("Data Folha.:"), this));
    topo->addWidget(L_DATA);

    auto* detalhe = new QGridLayout;
    detalhe->addWidget(rotulo(QStringLiteral("Rúbrica.: "), this), 0, 0);
    detalhe->addWidget(l_conta, 0, 1);
    detalhe->addWidget(l_titulo, 0, 2);
    detalhe->addWidget(rotulo(QStringLiteral("C.Custo.:"), this), 1, 0);
    detalhe->addWidget(l_ccusto, 1, 1, Qt::AlignLeft);
    detalhe->addWidget(l_dccusto, 1, 2);
    detalhe->addWidget(rotulo(QStringLiteral("Observa.:"), this), 2, 0);
    detalhe->addWidget(l_observa, 2, 1, 1, 2);

    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(rotulo(QStringLiteral("Total..:"), this));
    total->addWidget(L_VALOR);
    auto* direita = new QVBoxLayout;
    direita->addWidget(LISTA1, 1);
    direita->addLayout(total);
    auto* meio = new QHBoxLayout;
    meio->addWidget(DBGrid1);
    meio->addLayout(direita, 1);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {Adicionar, remover, Encerrar, Eliminar, Cancelar, saida})
        botoes->addWidget(b);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(detalhe);
    l->addLayout(meio, 1);
    l->addLayout(botoes);
    setFixedSize(Ecra::px(10400), Ecra::px(7200));

    connect(nova, &QPushButton::clicked, this, &WPROSAL::nova_Click);
    connect(pesca, &QPushButton::clicked, this, &WPROSAL::pesca_Click);
    connect(Adicionar, &QPushButton::clicked, this, &WPROSAL::Adicionar_Click);
    connect(remover, &QPushButton::clicked, this, &WPROSAL::remover_Click);
    connect(Encerrar, &QPushButton::clicked, this, &WPROSAL::Encerrar_Click);
    connect(Eliminar, &QPushButton::clicked, this, &WPROSAL::Eliminar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &WPROSAL::Cancelar_Click);
    connect(saida, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    // This listens to the selection model the view has now. A later setModel on the view would
    // create another one, and the detail fields would stop following the current row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WPROSAL::mostraActual);
    // The grid is also enabled while a closed sheet is shown, so edicao_ and not the state of the
    // control keeps a double-click from adding to it.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (edicao_)
            Adicionar_Click();
    });
    connect(LISTA1, &QListView::doubleClicked, this, [this] {
        if (edicao_)
            remover_Click();
    });
    // Enter (13) goes on to the grid. The key is passed by reference, so setting it to 0 changes
    // what the sender sees after this handler.
    connect(L_DATA, &Edatas::KeyPress, this, [this](int16_t& k) {
        if (k == 13) {
            k = 0;
            DBGrid1->setFocus(Qt::TabFocusReason);
        }
    });
    // Entering the number selects it; leaving it loads the sheet of that
    // number; Enter goes on to the date.
    FiltroSaida::Accoes numero;
    numero.sai = [this](QWidget*) { l_numero_LostFocus(); };
    numero.tecla = [this](QWidget*, QKeyEvent* tecla) {
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        // Moving the focus is what loads the sheet: the number field loses it and sai runs
        // l_numero_LostFocus. A direct call here as well would look the number up twice.
        L_DATA->setFocus(Qt::TabFocusReason);
        return true;
    };
    (new FiltroSaida(std::move(numero), this))->vigia(l_numero);
    FiltroTeclado::instala(this);

    setTabOrder(nova, l_numero);
    setTabOrder(l_numero, pesca);
    setTabOrder(pesca, L_DATA);
    setTabOrder(L_DATA, DBGrid1);
    setTabOrder(DBGrid1, LISTA1);
    // The state is set before the first load, so the controls are right even when the load fails.
    defineEstado(Estado::Carregada);
    chamaGuardado([this] { carregaGrelha(nenhuma()); });
}

// ligacao_ is a member and is destroyed before QWidget deletes its children, so leaving the
// clean-up to the grid's own destructor would come too late.
WPROSAL::~WPROSAL()
{
    // The grid's statement goes before its connection.
    grelha_->limpa();
}

// The focus goes to nova only when no control has had it yet, so a window shown again keeps its
// place.
void WPROSAL::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    // Opened, the window stands on its first control, "&Nova".
    if (!focusWidget())
        nova->setFocus(Qt::OtherFocusReason);
}

// Applies one row of the table in activos. It changes neither the lines nor the grid's contents,
// so callers do that themselves. They must also call it before setFocus, because a disabled
// control cannot take the focus.
void WPROSAL::defineEstado(Estado estado)
{
    estado_ = estado;
    const Activos& a = activos(estado);
    nova->setEnabled(a.nova);
    if (a.pesca)
        pesca->setEnabled(*a.pesca);
    for (QPushButton* b : {Adicionar, remover, Encerrar})
        b->setEnabled(a.constroi);
    Eliminar->setEnabled(a.eliminar);
    Cancelar->setEnabled(a.cancelar);
    saida->setEnabled(a.saida);
    l_numero->setEnabled(a.numero);
    if (a.data)
        L_DATA->setEnabled(*a.data);
    DBGrid1->setEnabled(a.listas);
    LISTA1->setEnabled(a.listas);
    if (a.edicao)
        edicao_ = *a.edicao;
}

// Detail fields are refreshed by hand, since new contents need not raise currentRowChanged. If the
// load throws, that refresh is skipped, and the callers guard the call.
void WPROSAL::carregaGrelha(const Consulta& consulta)
{
    grelha_->carrega(ligacao_->db(), consulta.sql, consulta.valores);
    mostraActual();
}

// Without a current row all five fields are emptied, so they never keep the details of a posting
// that has gone from the grid.
void WPROSAL::mostraActual()
{
    const std::optional<int> linha = grelha_->linhaActual();
    auto campo = [&](int c) { return linha ? Sql::texto(grelha_->valor(*linha, c)) : QString(); };
    l_conta->setText(campo(ColRubrica));
    l_titulo->setText(campo(ColTitulo));
    l_ccusto->setText(campo(ColCentroCusto));
    l_dccusto->setText(campo(ColDescricaoCentro));
    l_observa->setText(campo(ColObserva));
}

// Row i of LISTA1 is built from linhas_[i]. remover_Click and Encerrar_Click rely on that match,
// so the list must not be sorted or filtered on its own.
void WPROSAL::mostraLinhas()
{
    QStringList textos;
    for (const Linha& l : linhas_)
        textos << textoLinha(l);
    textos_->setStringList(textos);
    L_VALOR->setValor(total(linhas_));
}

// Copies the current posting out of the grid, so a line on the sheet does not depend on the grid's
// later contents. Its record identifies the posting when duplicates are checked and when the sheet
// is closed or deleted.
std::optional<Linha> WPROSAL::linhaDaGrelha() const
{
    const std::optional<int> linha = grelha_->linhaActual();
    if (!linha)
        return std::nullopt;
    const int r = *linha;
    return Linha{grelha_->valor(r, ColRecord).toLongLong(), Sql::texto(grelha_->valor(r, ColData)),
                 Sql::montante(grelha_->valor(r, ColValor)), Sql::texto(grelha_->valor(r, ColRubrica)),
                 Sql::texto(grelha_->valor(r, ColCentroCusto))};
}

std::vector<qint64> WPROSAL::records() const
{
    std::vector<qint64> r;
    for (const Linha& l : linhas_)
        r.push_back(l.record);
    return r;
}

// Starts a sheet with a proposed number, no lines, the pending postings and today's date. The
// proposed number is looked up like a typed one when the field loses the focus, and building goes
// on if no closed sheet has it.
void WPROSAL::nova_Click()
{
    // A step that fails is shown and the next one runs.
    const std::optional<QString> numero = calculaGuardado([this] { return propostaNumero(ligacao_->db()); });
    // A proposal that failed leaves the number blank for the user to type.
    l_numero->setText(numero.value_or(QString()));
    linhas_.clear();
    mostraLinhas();
    defineEstado(Estado::Nova);
    chamaGuardado([this] { carregaGrelha(pendentes()); });
    // The date is given as year-month-day, the form in which Adicionar_Click parses it back.
    L_DATA->setConteudoAMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    l_numero->setFocus(Qt::OtherFocusReason);
}

void WPROSAL::l_numero_LostFocus()
{
    // The field is enabled only in Nova. When defineEstado disables it while it has the focus, Qt
    // moves the focus away and this runs again; the test stops a second lookup.
    if (!l_numero->isEnabled())
        return;
    l_numero->setText(preencheNumero(l_numero->text()));
    L_ACCAO_Click();
}

// Looks the number up and either shows the closed sheet or lets a new one go on.
void WPROSAL::L_ACCAO_Click()
{
    // Double-clicks stay off until the lookup has answered that the number is free.
    edicao_ = false;
    const QString numero = l_numero->text().trimmed();
    if (numero.isEmpty()) {
        nova->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The result has two layers. An empty outer value means that the lookup failed and nothing
    // more is done; an empty inner one means that it worked and found no closed sheet with this
    // number.
    const auto fechada = calculaGuardado([&] { return procura(ligacao_->db(), numero); });
    if (!fechada)
        return;
    if (!*fechada) {
        // A new sheet goes on under this number.
        edicao_ = true;
        return;
    }
    L_DATA->setConteudoAMD((*fechada)->data);
    // The closed sheet's lines replace whatever was in linhas_, including lines gathered for a new
    // sheet before this number was typed.
    linhas_ = std::move((*fechada)->linhas);
    mostraLinhas();
    chamaGuardado([&] { carregaGrelha(daFolha(numero)); });
    defineEstado(Estado::Fechada);
    // This comes after defineEstado because the grid is disabled in Carregada and Vazia, from
    // which a picked sheet arrives.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Adds the grid's current posting to the sheet. The checks that need no budget query come first,
// and linhas_ changes only after all have passed, so a refusal leaves the sheet as it was.
void WPROSAL::Adicionar_Click()
{
    const std::optional<Linha> movimento = linhaDaGrelha();
    if (!movimento) {
        mensagem("Não foi selecionado qualquer registo ! ");
        return;
    }
    // A posting may stand on the sheet once. The comparison is by record, so two postings with
    // equal date and amount are still different lines.
    if (contemplado(linhas_, movimento->record)) {
        mensagem("Registo já Contemplado ! ");
        return;
    }
    // The budget is asked in the month of the sheet date.
    const QDate dia = QDate::fromString(L_DATA->ConteudoAMD(), QStringLiteral("yyyy-MM-dd"));
    // Without a valid date there is no month to ask for: 2024-03-15 gives 3, while an empty date
    // stops here.
    if (!dia.isValid()) {
        mensagem("Data Inválida ! ");
        L_DATA->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Worked out from the lines already on the sheet together with the new one, so it has to come
    // before the push_back below.
    const Montante montante = montanteOrcamento(linhas_, *movimento);
    const std::optional<bool> cabe = calculaGuardado([&] {
        return ControlaOrcamento(movimento->rubrica, dia.month(), montante, movimento->centroCusto, QString());
    });
    // A check that failed counts as a refusal: only an explicit true lets the line in.
    if (!cabe.value_or(false)) {
        mensagem("Não existe cabimento para este valor ...! ");
        Adicionar->setFocus(Qt::OtherFocusReason);
        return;
    }
    linhas_.push_back(*movimento);
    mostraLinhas();
}

void WPROSAL::remover_Click()
{
    const QModelIndex i = LISTA1->currentIndex();
    // A view can keep a current row that is no longer selected, so both are tested. The bound on
    // the row protects the erase below.
    if (!i.isValid() || !LISTA1->selectionModel()->isSelected(i) || i.row() >= int(linhas_.size())) {
        mensagem("Não selecionou o registo ! ");
        return;
    }
    // Removal goes by position: row 2 erases linhas_[2], the third line added, and those after it
    // move up, so the list is rebuilt at once.
    linhas_.erase(linhas_.begin() + i.row());
    mostraLinhas();
}

// Closes the sheet in three steps: verify, ask the user, then write. Both verifying and writing
// can refuse, and both refusals go through recusa, which leaves the lines in place to be
// corrected.
void WPROSAL::Encerrar_Click()
{
    QSqlDatabase& db = ligacao_->db();
    const QString numero = l_numero->text().trimmed();
    const QString dataFolha = L_DATA->ConteudoAMD();
    auto recusa = [this](const FechoFolhaSalarios::Recusa& r) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, r.mensagem);
        // A refusal may bring another number for the sheet. It is put in the field, so the next
        // attempt reads it from there.
        if (!r.novoNumero.isEmpty())
            l_numero->setText(r.novoNumero);
        switch (r.foco) {
        case FechoFolhaSalarios::Foco::Adicionar:
            Adicionar->setFocus(Qt::OtherFocusReason);
            break;
        case FechoFolhaSalarios::Foco::Encerrar:
            Encerrar->setFocus(Qt::OtherFocusReason);
            break;
        case FechoFolhaSalarios::Foco::Data:
            L_DATA->setFocus(Qt::OtherFocusReason);
            break;
        case FechoFolhaSalarios::Foco::Numero:
            l_numero->setFocus(Qt::OtherFocusReason);
            break;
        case FechoFolhaSalarios::Foco::Linhas:
            // The lines stay; the first one taken elsewhere is selected for removal.
            for (std::size_t i = 0; i < linhas_.size(); ++i)
                if (!r.tomados.empty() && linhas_[i].record == r.tomados.front()) {
                    // The index in linhas_ is also the row in the list. With records 40, 41 and 42
                    // and 41 first in tomados, i is 1 and the second row becomes current, ready
                    // for remover_Click.
                    LISTA1->setCurrentIndex(textos_->index(int(i)));
                    break;
                }
            LISTA1->setFocus(Qt::OtherFocusReason);
            break;
        }
    };
    const auto antes = calculaGuardado(
        [&] { return FechoFolhaSalarios::verifica(db, numero, dataFolha, linhas_.size(), AnoAberto); });
    if (!antes)
        return;
    // Here an empty inner value is the good case: nothing was refused. A refusal is shown before
    // the user is asked to confirm.
    if (*antes) {
        recusa(**antes);
        return;
    }
    if (Alerta.pergunta(QStringLiteral("ENCERRAR FOLHA DE ORDENADOS ") + numero, QStringLiteral("Confirma ? "),
                        QStringLiteral("C&onfirma"))
        != 1) {
        Encerrar->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto feito = calculaGuardado(
        [&] { return FechoFolhaSalarios::encerra(db, numero, dataFolha, records(), AnoAberto); });
    // A failure was shown and rolled back: the lines stay for another try.
    if (!feito)
        return;
    if (feito->recusa) {
        recusa(*feito->recusa);
        return;
    }
    // Once closed, the sheet is not kept on screen; the window is emptied as after a cancel.
    Cancelar_Click();
}

void WPROSAL::pesca_Click()
{
    // Left without a choice, the window stays as it was, its number included.
    const std::optional<QString> numero = WPROSAL1::escolhe(ligacao_->db(), this);
    if (!numero)
        return;
    // The number field is disabled whenever the search is enabled, so losing the focus would load
    // nothing. The lookup is therefore called directly.
    l_numero->setText(*numero);
    L_ACCAO_Click();
}

void WPROSAL::Eliminar_Click()
{
    if (linhas_.empty()) {
        mensagem("Não existem movimentos processados ! ");
        return;
    }
    const QString numero = l_numero->text().trimmed();
    // The deletion runs only after a confirmation, since && stops at the first false. Only a
    // confirmed deletion that fails returns here and keeps the sheet on screen; declining empties
    // the window just as success does.
    if (Alerta.pergunta(QStringLiteral("ELIMINAÇÃO DA FOLHA DE ORDENADOS ") + numero,
                        QStringLiteral("Confirma a eliminação ? "), QStringLiteral("C&onfirma"))
            == 1
        && !chamaGuardado([&] { FechoFolhaSalarios::elimina(ligacao_->db(), numero, records()); }))
        return;
    Cancelar_Click();
}

// Drops the lines in memory and empties the window without writing to the database, which is why
// closing and deleting can end here too.
void WPROSAL::Cancelar_Click()
{
    linhas_.clear();
    mostraLinhas();
    defineEstado(Estado::Vazia);
    chamaGuardado([this] { carregaGrelha(nenhuma()); });
    // Repeated because carregaGrelha does not reach its own refresh when the load fails.
    mostraActual();
    l_numero->clear();
    // nova can take the focus only because Vazia has enabled it; it is disabled in both Nova and
    // Fechada.
    nova->setFocus(Qt::OtherFocusReason);
}
