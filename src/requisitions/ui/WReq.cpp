/*
 * Runs the window where requisitions are entered, changed, committed, deleted and printed. The
 * number field drives it: entering it clears the window and proposes a number, and leaving it
 * loads the stored requisition or opens the fields for a new one. `carregada_` holds the record as
 * read and `ModoAlteracao` the number being changed; together they tell the save whether it
 * replaces a stored requisition. Changes to the lines end in Calcula, which renumbers them and
 * sets the totals. Database work goes through guarded calls, and an empty result from one means it
 * failed.
 */
#include "requisitions/ui/WReq.h"

#include "budget/ui/ControlaOrcamento.h"
#include "commitments/InformacaoCabimento.h"
#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroSaida.h"
#include "controls/FocoUtilizador.h"
#include "controls/PesquisaTabela.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/MenuPrincipal.h"
#include "core/Relogio.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "printing/ControloImpressao.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"
#include "printing/frmNVias.h"
#include "requisitions/AtribuicaoRequisicao.h"
#include "requisitions/CativacaoRequisicao.h"
#include "requisitions/CativoProprio.h"
#include "requisitions/DataPermitida.h"
#include "requisitions/EliminacaoRequisicao.h"
#include "requisitions/LinhasIdentificacao.h"
#include "requisitions/LinhasRequisicao.h"
#include "requisitions/NumeroRequisicao.h"
#include "requisitions/Requisicao.h"
#include "requisitions/RequisicaoImpressa.h"
#include "requisitions/TotaisRequisicao.h"
#include "requisitions/ui/ImpressaoRequisicao.h"
#include "requisitions/ui/WProcReq.h"
#include "requisitions/ui/WReqInt.h"
#include "sheets/AssinaturasFolha.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString Tabela = QStringLiteral("movreq");
const QString Interruptor = QStringLiteral("ReqPodeLancDatasAnt");

constexpr int LarguraEstreita = 1335;
constexpr int LarguraLarga = 2655;

const QString MuitoGrande = QStringLiteral("Número demasiado Grande !");

const QColor Azul(0, 0, 255);
const QColor AzulEscuro(0, 0, 128);

using ControlosJanela::controlo;
using Ecra::poe;

QFont courier() { return Ecra::fonte(QStringLiteral("Courier New"), 8.25); }

// A field caption in blue, placed at the left of its field.
QLabel* legenda(const QString& texto, QWidget* pai, int esquerda, int topo, int largura,
                const QColor& cor = Azul, bool negrito = false)
{
    QFont f = courier();
    f.setBold(negrito);
    QLabel* l = ControlosJanela::legenda(texto, pai, f, cor);
    poe(l, esquerda, topo, largura, 285);
    return l;
}

// A text box placed at a layout position in twips.
QLineEdit* texto(QWidget* pai, const char* nome, int limite, int esquerda, int topo, int largura)
{
    QLineEdit* t = ControlosJanela::texto(pai, nome, limite, Ecra::px(largura));
    poe(t, esquerda, topo, largura, 285);
    return t;
}

QGroupBox* moldura(QWidget* pai, const char* nome, const QString& titulo, int esquerda, int topo, int largura,
                   int altura)
{
    auto* f = controlo<QGroupBox>(pai, nome);
    f->setTitle(titulo);
    poe(f, esquerda, topo, largura, altura);
    return f;
}

// A button of the bottom rows. The mode and the requisition shown change
// widths: fixed, so that the width set is the width shown.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int esquerda, int topo, int largura)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    poe(b, esquerda, topo, largura, 375);
    b->setFixedWidth(Ecra::px(largura));
    return b;
}

// The first control after `de` in the tab order that can take the focus.
QWidget* seguinteActivo(const QWidget* janela, QWidget* de)
{
    // The focus chain is a ring, so the walk ends when it comes back to `de`; null means that no
    // other control can take the focus.
    for (QWidget* w = de->nextInFocusChain(); w && w != de; w = w->nextInFocusChain()) {
        if (janela->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

struct Coluna {
    const char* titulo;
    int largura; // twips
};
// The order is that of the column indexes used with the grid. The widths add up to 10800 twips
// against a grid of 6495, so the columns on the right are reached by scrolling.
constexpr Coluna Colunas[WReq::NumColunas] = {{"Ord", 400},        {"Descrição", 3000}, {"Quant.", 1000},
                                               {"P.Unitário", 1100}, {"Total s/Iva", 1500}, {"Iva", 800},
                                               {"Valor Iva", 1500},  {"Total c/Iva", 1500}};

} // namespace

WReq* WReq::abre()
{
    // Without a connection no window is made and the caller gets null; otherwise the window takes
    // ownership of the connection.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WReq(std::move(ligacao)) : nullptr;
}

WReq::WReq(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Entrada de Requisições"));
    PoeIcone(this);
    setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 8.25));
    // The controls must exist before the supplier field and the connections below, which take
    // their pointers.
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));

    CampoFicheiro::Opcoes opcoes;
    // Any supplier in the file will do; one that is not is marked for the
    // save, keeping its code, and an empty field is looked up as 00000000.
    opcoes.uso = UsoCodigo::Filtro;
    opcoes.marcaInexistente = true;
    opcoes.limpaInexistente = false;
    opcoes.codigo = [](const QString& texto) { return texto.trimmed().isEmpty() ? QStringLiteral("0") : texto; };
    opcoes.lista = ListaPesquisa::FornecedoresRequisicao;
    fornecedor_ = new CampoFicheiro(TipoCodigo::Fornecedor, Fornecedor, PesqFor, NomeFor, Contribuinte,
                                    ligacao_->db(), opcoes, this);
    // Remembers the supplier's cost centre, which the commitment dialog later proposes; a verdict
    // without a supplier empties it, so that of an earlier one is not offered.
    connect(fornecedor_, &CampoFicheiro::encontrou, this,
            [this](const VeredictoCodigo& v) { TCCusto = v.fornecedor ? v.fornecedor->centroCusto : QString(); });
    connect(fornecedor_, &CampoCodigo::escolhido, this, &WReq::escolheuFornecedor);

    connect(Command1, &QPushButton::clicked, this, &WReq::Command1_Click);
    connect(DataReq, &Edatas::LostFocus, this, &WReq::DataReq_LostFocus);
    connect(Fechar, &QPushButton::clicked, this, &WReq::Fechar_Click);
    connect(Cancela, &QPushButton::clicked, this, &WReq::Cancela_Click);
    connect(Cativa, &QPushButton::clicked, this, &WReq::Cativa_Click);
    connect(Encerrar, &QPushButton::clicked, this, &WReq::Encerrar_Click);
    connect(Alterar, &QPushButton::clicked, this, &WReq::Alterar_Click);
    connect(CancAlt, &QPushButton::clicked, this, &WReq::CancAlt_Click);
    connect(EliReq, &QPushButton::clicked, this, &WReq::EliReq_Click);
    connect(Imprimir, &QPushButton::clicked, this, &WReq::Imprimir_Click);
    connect(Adicionar, &QPushButton::clicked, this, &WReq::Adicionar_Click);
    connect(Eliminar, &QPushButton::clicked, this, &WReq::Eliminar_Click);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int linha) { Grid1_DblClick(linha); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    // Esc acts through the hidden Cancela button, whose click sends the focus to the number field.
    connect(esc, &QShortcut::activated, Cancela, &QPushButton::click);
    // The number field clears the window on entering and reads the number on
    // leaving; the other texts are selected on entering. Only the user's own
    // moves count: not a box, a pick list, another window or a focus move of
    // the checks.
    FiltroSaida::Accoes accoes;
    accoes.entra = [this](QWidget* campo, Qt::FocusReason razao) {
        if (fechando_ || !focoDoUtilizador(razao) || AvisosCampo::movendoFoco())
            return;
        if (campo == Numero)
            Numero_GotFocus();
        else
            FiltroSaida::seleccionaDepois(campo);
    };
    // Leaving the number field is what loads a requisition, so a leave caused by closing or hiding
    // the window must not count.
    accoes.sai = [this](QWidget* campo) {
        if (!fechando_ && campo == Numero && isVisible())
            Numero_LostFocus();
    };
    filtro_ = new FiltroSaida(std::move(accoes), this);
    for (QWidget* w : std::initializer_list<QWidget*>{Numero, Para, Lina, Linb})
        filtro_->vigia(w);
    EDivTeclado::InstalaTeclado(this);

    leAssinaturas();
    // The number field comes first: the window opens on a cleared
    // requisition with the next number proposed.
    Numero->setFocus(Qt::OtherFocusReason);
    // Called directly because the window is not shown yet, and a field in it cannot receive the
    // focus now.
    Numero_GotFocus();
}

WReq::~WReq()
{
    // Nothing that goes with the window is a leave of its fields.
    fechando_ = true;
    delete filtro_;
    // Deleted here and not left to Qt: child objects go in the base destructor, after the members,
    // and this one works on the connection that `ligacao_` owns.
    delete fornecedor_;
}

void WReq::constroi()
{
    // The frames first; then the controls in the order of Tab and Enter,
    // which is the order they are made in.
    Frame1 = moldura(this, "Frame1", QStringLiteral("Fornecedor"), 120, 0, 6615, 975);
    Frame3 = moldura(this, "Frame3", QStringLiteral("Requisição"), 6840, 0, 2535, 975);
    Frame2 = moldura(this, "Frame2", QStringLiteral("Totais"), 6720, 2160, 2655, 1695);

    Numero = texto(Frame3, "Numero", NumeroRequisicao::Tamanho, 1080, 240, 1095);
    DataReq = controlo<Edatas>(Frame3, "DataReq");
    poe(DataReq, 1080, 600, 1335, 315);
    Fornecedor = texto(Frame1, "Fornecedor", 8, 1080, 240, 1095);
    Contribuinte = texto(Frame1, "Contribuinte", 15, 4920, 240, 1575);
    Para = texto(this, "Para", 70, 1200, 1080, 8175);
    Lina = texto(this, "Lina", 70, 1200, 1440, 8175);
    Linb = texto(this, "Linb", 70, 1200, 1800, 8175);
    Adicionar = botao(this, "Adicionar", QStringLiteral("&Adicionar Items"), 6720, 4440, 1335);
    Valor = controlo<::Valor>(Frame2, "Valor");
    Iva = controlo<::Valor>(Frame2, "Iva");
    Total = controlo<::Valor>(Frame2, "Total");
    Fechar = botao(this, "Fechar", QStringLiteral("&Fechar"), 6720, 5160, LarguraLarga);
    Grid1 = controlo<QTableWidget>(this, "Grid1");
    PesqFor = ControlosJanela::botaoPesquisa(Frame1, "PesqFor", QStringLiteral("Pes&quisar"));
    PesqFor->setFixedSize(Ecra::px(855), Ecra::px(285));
    PesqFor->move(Ecra::px(2280), Ecra::px(240));
    Eliminar = botao(this, "Eliminar", QStringLiteral("&Eliminar Items"), 8040, 4440, 1335);
    Imprimir = botao(this, "Imprimir", QStringLiteral("&Imprimir Req."), 6720, 4800, 1335);
    Cancela = ControlosJanela::botao(this, "Cancela", QStringLiteral("Command1"));
    Encerrar = botao(this, "Encerrar", QStringLiteral("&Gravar"), 8040, 4800, 1335);
    Command1 = ControlosJanela::botao(Frame3, "Command1", QStringLiteral("&P"));
    poe(Command1, 2160, 240, 255, 285);
    EliReq = botao(this, "EliReq", QStringLiteral("Eliminar &Requisição"), 6600, 4440, 1215);
    Cativa = botao(this, "Cativa", QStringLiteral("&Cativar"), 8040, 5160, 1335);
    Alterar = botao(this, "Alterar", QStringLiteral("Alterar a Req."), 6720, 4080, 1335);
    CancAlt = botao(this, "CancAlt", QStringLiteral("Canc Alt."), 8040, 4080, 1335);
    txtResponsavel = texto(this, "txtResponsavel", 50, 1800, 4920, 4815);
    txtAssina = texto(this, "txtAssina", 50, 1800, 5235, 4815);
    NomeFor = texto(Frame1, "NomeFor", 50, 1080, 600, 5415);

    for (QLineEdit* t : {Fornecedor, Contribuinte, NomeFor, Para, Lina, Linb})
        t->setFont(courier());
    // The tax number and the name are filled in from the supplier's record, not typed.
    Contribuinte->setEnabled(false);
    NomeFor->setEnabled(false);
    DataReq->setProperty("Tag", QStringLiteral("1"));
    QFont negrito = Fechar->font();
    negrito.setBold(true);
    Fechar->setFont(negrito);
    EliReq->hide();
    Cativa->hide();
    Cancela->hide();
    Imprimir->setEnabled(false);

    const struct {
        ::Valor* campo;
        const char* legenda;
        int topo;
    } totais[] = {{Valor, "Valor s/ IVA", 240}, {Iva, "I.V.A.", 720}, {Total, "Valor Total", 1200}};
    for (const auto& t : totais) {
        t.campo->setProperty("Tag", QStringLiteral("1"));
        poe(t.campo, 1080, t.topo, 1455, 315);
        poe(ControlosJanela::rotulo(QString::fromUtf8(t.legenda), Frame2), 60, t.topo, 1000, 315);
    }
    constroiGrelha();
    legendas();
    setFixedSize(Ecra::px(9420), Ecra::px(5580));
}

void WReq::constroiGrelha()
{
    poe(Grid1, 120, 2160, 6495, 2655);
    Grid1->setColumnCount(NumColunas);
    // Cells change through code alone, so the text shown and the exact amount stored beside it are
    // set together by poeLinha.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    for (int c = 0; c < NumColunas; ++c) {
        Grid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(Colunas[c].titulo)));
        Grid1->setColumnWidth(c, Ecra::px(Colunas[c].largura));
    }
    Limpa_Grid();
}

void WReq::legendas()
{
    legenda(QStringLiteral("Código.:"), Frame1, 120, 240, 940);
    legenda(QStringLiteral("Contribuinte:"), Frame1, 3240, 240, 1660);
    legenda(QStringLiteral("Nome...:"), Frame1, 120, 600, 940);
    legenda(QStringLiteral("Número.:"), Frame3, 120, 240, 940);
    legenda(QStringLiteral("Data...:"), Frame3, 120, 600, 940);
    legenda(QStringLiteral("Para...:"), this, 120, 1080, 1060);
    legenda(QStringLiteral("a).....:"), this, 120, 1440, 1060);
    legenda(QStringLiteral("b).....:"), this, 120, 1800, 1060);
    legenda(QStringLiteral("O Responsável:"), this, 120, 4920, 1660, AzulEscuro, true);
    legenda(QStringLiteral("Assina:"), this, 120, 5235, 1660, AzulEscuro, true);
}

void WReq::leAssinaturas()
{
    const auto r = calculaGuardado([this] { return Configuracao::registo(ligacao_->db()); });
    // A failed read or a missing configuration record leaves both names blank for the user to
    // type.
    if (!r || !*r)
        return;
    txtResponsavel->setText(Sql::texto((*r)->value(QStringLiteral("responsavel"))));
    txtAssina->setText(Sql::texto((*r)->value(QStringLiteral("assina"))));
}

void WReq::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// The supplier frame being enabled stands for entry mode. isEnabledTo looks at the frame up to
// this window and leaves out the window's own state, so a window disabled for the moment does not
// change the answer.
bool WReq::modoEntrada() const { return Frame1->isEnabledTo(this); }

void WReq::Numero_GotFocus()
{
    // Clearing and loading can move the focus themselves; the two flags keep the enter and leave
    // handlers from starting each other.
    if (aEntrar_ || aSair_)
        return;
    QScopedValueRollback guarda(aEntrar_, true);
    Limpa_Tudo();
    DataReq->setEnabled(true);
    DataReq->setConteudoAMD(Relogio::hoje().toString(QStringLiteral("yyyy-MM-dd")));
    // Limpa_Tudo does not touch the number, so if no proposal can be read the field keeps what it
    // had.
    if (const auto proposta = calculaGuardado([this] { return NumeroRequisicao::proposta(ligacao_->db()); }))
        Numero->setText(*proposta);
    // A mouse click that brings the focus places the cursor after this handler and would drop the
    // selection, so it is made again once the event is over. With the field as context, the timer
    // dies with it.
    QTimer::singleShot(0, Numero, [n = Numero] {
        if (n->hasFocus())
            n->selectAll();
    });
    Numero->selectAll();
}

void WReq::Numero_LostFocus()
{
    if (aSair_ || aEntrar_)
        return;
    QScopedValueRollback guarda(aSair_, true);
    // Where the focus is going; a stored requisition may disable it.
    QPointer<QWidget> destino = QApplication::focusWidget();
    const QString numero = NumeroRequisicao::normaliza(Numero->text());
    // The normalized form is written back before the read, so the number shown is the one looked
    // up.
    Numero->setText(numero);
    {
        Ampulheta ampulheta;
        const auto lida = calculaGuardado(
            [&] { return RegistoCarregado::le(ligacao_->db(), Tabela, {{QStringLiteral("Numero"), numero}}); });
        // An empty outer result means the read failed: the window stays as it is, with its change
        // mode and loaded record. An empty inner one means that the number is not stored, which
        // opens a new requisition.
        if (!lida)
            return;
        // Whatever was being changed is given up by loading a number.
        ModoAlteracao.clear();
        carregada_ = *lida;
        if (carregada_)
            mostraRequisicao(Requisicao::de(carregada_->registo()));
        else
            novaRequisicao();
    }
    // Loading a stored requisition may disable the very field the user moved to. After a click on
    // the supplier field, for example, the focus is passed on to the next control that can take
    // it, with no message.
    if (destino && destino != Numero && isAncestorOf(destino) && !destino->isEnabled())
        AvisosCampo::avisa({}, seguinteActivo(this, destino), Numero);
}

void WReq::mostraRequisicao(const Requisicao& r)
{
    const bool entrada = modoEntrada();
    Imprimir->setEnabled(true);
    // A stored requisition is shown read-only; Alterar_Click is what enables these controls again.
    for (QWidget* w : std::initializer_list<QWidget*>{Adicionar, Eliminar, Encerrar, Fornecedor, NomeFor, Contribuinte,
                                                      Valor, Iva, Total})
        w->setEnabled(false);
    // Outside entry mode these three fields are left in the state they already have.
    if (entrada) {
        for (QWidget* w : {Para, Lina, Linb})
            w->setEnabled(false);
    }
    Fornecedor->setText(r.fornecedor);
    // A supplier gone from the file leaves what the fields showed.
    const auto f = calculaGuardado([&] { return ConsultaFornecedor::procura(ligacao_->db(), r.fornecedor); });
    if (f && *f) {
        NomeFor->setText((*f)->nome);
        Contribuinte->setText((*f)->contribuinte);
        TCCusto = (*f)->centroCusto;
    }
    Para->setText(r.para);
    Lina->setText(r.impa);
    Linb->setText(r.impb);
    DataReq->setConteudoAMD(r.data);
    Iva->setValor(r.valorIva);
    Valor->setValor(r.valor);
    Total->setValor(r.valorTotal);
    // Committing is offered just for a requisition that has no commitment yet.
    larguraFechar(!r.cativada);
    FillGrid(r.numero);
    // With the switch on, the date of a stored requisition is locked until Alterar_Click enables
    // it. If the switch cannot be read, the field stays as it is.
    const auto activa = calculaGuardado([this] { return OrdemDatasActiva(ligacao_->db(), Interruptor); });
    if (activa && *activa)
        DataReq->setEnabled(false);
}

void WReq::novaRequisicao()
{
    const bool entrada = modoEntrada();
    Imprimir->setEnabled(false);
    if (entrada)
        Adicionar->setEnabled(true);
    // Encerrar being enabled also serves as the mark that the requisition can be edited:
    // Grid1_DblClick and Fechar_Click test it. The supplier field sits inside its frame, so it
    // stays unusable while the frame is disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Eliminar, Encerrar, Fornecedor})
        w->setEnabled(true);
    if (entrada) {
        for (QWidget* w : {Para, Lina, Linb})
            w->setEnabled(true);
    }
}

void WReq::larguraFechar(bool comCativar)
{
    // Both buttons share one space. Fechar starts at 6720 twips; at its wide 2655 it reaches 9375,
    // where Cativar also ends (8040 + 1335), so it must shrink to 1335 before Cativar appears.
    Fechar->setFixedWidth(Ecra::px(comCativar ? LarguraEstreita : LarguraLarga));
    Cativa->setVisible(comCativar);
}

void WReq::Command1_Click()
{
    OpcoesPesquisa opcoes;
    // Columns count from 1: the second field listed is the date and the fifth the total amount.
    opcoes.colunasData = {2};
    opcoes.colunasMontante = {5};
    PesquisaTabela(2, QStringLiteral("Pesquisa de Requisições"), {},
                   {QStringLiteral("numero"), QStringLiteral("data"), QStringLiteral("fornecedor"),
                    QStringLiteral("para"), QStringLiteral("valtotal")},
                   {QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Fornecedor"),
                    QStringLiteral("Para"), QStringLiteral("Valor")},
                   {10, 10, 8, 50, 15}, BaseDados, Tabela, opcoes);
    // The chosen requisition replaces what the window showed: the focus
    // does not pass through the number field, so nothing is cleared first.
    Numero->setText(ResultadoPesquisa.value(1));
    Numero_LostFocus();
}

void WReq::escolheuFornecedor()
{
    // With a stored requisition shown only the fields change; the date is
    // where the user goes on.
    if (!Fornecedor->isEnabled() && DataReq->isEnabled())
        DataReq->txtData->setFocus(Qt::OtherFocusReason);
}

// Checks the date on leaving it, but only while the requisition can be edited, for which the
// enabled supplier field stands. A stored requisition merely on show is not judged again.
void WReq::DataReq_LostFocus()
{
    // An empty date is for the save to refuse.
    if (aVerificarData_ || fechando_ || !Fornecedor->isEnabled() || DataReq->ConteudoAMD().isEmpty()
        || AvisosCampo::movendoFoco())
        return;
    QScopedValueRollback guarda(aVerificarData_, true);
    const QString dia = DataReq->ConteudoAMD();
    const QString numero = Numero->text();
    const auto permitida =
        calculaGuardado([&] { return DataPermitida(ligacao_->db(), Tabela, Interruptor, dia, numero); });
    if (permitida && *permitida)
        return;
    // A failed check empties the date just as a refused one does, so a date that could not be
    // judged does not remain in the field.
    DataReq->setConteudo({});
    // After the move under way, and never without the message: a failed
    // check has shown why already.
    AvisosCampo::avisa(permitida ? QStringLiteral("Data Não Permitida!") : QString(), DataReq->txtData, DataReq,
                         Dialogo::Icone::Critico);
}

void WReq::Limpa_Tudo()
{
    // These two go first: while they are set, a save would take the window for a change of the
    // stored requisition. The number and the date are not cleared here; Numero_GotFocus sets them.
    ModoAlteracao.clear();
    carregada_.reset();
    fornecedor_->limpa();
    for (::Valor* v : {Valor, Iva, Total})
        v->setValor(Montante());
    for (QLineEdit* t : {Lina, Linb, Para})
        t->clear();
    Limpa_Grid();
    const auto configura = calculaGuardado([this] { return Configuracao::registo(ligacao_->db()); });
    // If the configuration cannot be read, the two identification lines stay blank.
    if (configura) {
        const LinhasIdentificacao l = LinhasIdentificacao::porOmissao(*configura);
        Lina->setText(l.a);
        Linb->setText(l.b);
    }
    // Cativar stays hidden until a stored requisition without a commitment is loaded.
    larguraFechar(false);
}

void WReq::Limpa_Grid()
{
    Grid1->clearContents();
    // A grid without lines still has one row, whose empty order cell marks it as no line. Adding,
    // deleting, totalling and saving all rely on that mark, and on the cells of row 0 being there.
    Grid1->setRowCount(1);
    for (int c = 0; c < NumColunas; ++c)
        Grid1->setItem(0, c, new QTableWidgetItem);
    Grid1->setCurrentCell(0, 0);
}

void WReq::Fechar_Click()
{
    // The question comes up only when there is something to lose: the save is enabled and the
    // total is above 0.
    if (Encerrar->isEnabled() && Total->valor() > Montante()) {
        switch (Alerta.pergunta(QStringLiteral("Mensagem"), QStringLiteral("Pretende Sair sem Gravar a Requisição ?"),
                                QStringLiteral("&Gravar"), QStringLiteral("&Fechar"))) {
        case 1:
            // Saving does not close the window: Encerrar_Click ends by returning to the number
            // field. The window closes on the second answer, and any other keeps it open.
            Encerrar_Click();
            return;
        case 2:
            break;
        default:
            return;
        }
    }
    Janelas::fecha(this);
}

void WReq::Cancela_Click() { Numero->setFocus(Qt::OtherFocusReason); }

std::optional<ArredondamentosRequisicao> WReq::arredondamentos()
{
    // Read again at each use, so a changed setting applies from the next calculation; empty when
    // the read fails, and callers then leave the lines alone.
    return calculaGuardado([this] { return ArredondamentosRequisicao::le(ligacao_->db()); });
}

void WReq::poeLinha(int linha, const CelulasLinha::Linha& celulas)
{
    for (int c = 0; c < NumColunas; ++c) {
        // A cell the dialog did not supply keeps what the grid already shows, so a changed line
        // need not bring back every column.
        if (!celulas[c])
            continue;
        QTableWidgetItem* item = Grid1->item(linha, c);
        if (!item) {
            item = new QTableWidgetItem;
            Grid1->setItem(linha, c, item);
        }
        item->setText(celulas[c]->texto);
        // The exact amount is kept beside the formatted text, and calculations and the save read
        // it from here. Reading the text back would lose the decimals not shown.
        item->setData(PapelValor, celulas[c]->valor ? QVariant::fromValue(*celulas[c]->valor) : QVariant());
        if (c != CelulasLinha::Descricao)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

QString WReq::textoCelula(int linha, int coluna) const
{
    const QTableWidgetItem* item = Grid1->item(linha, coluna);
    return item ? item->text() : QString();
}

Montante WReq::valorCelula(int linha, int coluna) const
{
    const QTableWidgetItem* item = Grid1->item(linha, coluna);
    // A cell with no item or no stored amount counts as 0.
    return item ? item->data(PapelValor).value<Montante>() : Montante();
}

void WReq::Adicionar_Click()
{
    const int ultima = Grid1->rowCount() - 1;
    Grid1->setCurrentCell(ultima, 0);
    // The number of lines plus 1: the last row is the empty one of a grid
    // without lines.
    const int n = textoCelula(ultima, CelulasLinha::Ordem).trimmed().isEmpty() ? ultima + 1 : ultima + 2;
    if (const auto a = arredondamentos()) {
        WReqInt d(ligacao_->db(), *a, this);
        d.novaLinha(n);
        if (const auto celulas = d.executa()) {
            int linha = 0;
            // The first line reuses the blank row, and later ones are inserted at the end. An
            // empty grid gives n = 1 and row 0; with three lines `ultima` is 2, n is 4 and the new
            // row has index 3.
            if (n > 1) {
                linha = Grid1->rowCount();
                Grid1->insertRow(linha);
            }
            poeLinha(linha, *celulas);
        }
    }
    Calcula();
}

void WReq::Grid1_DblClick(int linha)
{
    // Only a requisition being entered or changed has lines to change, and
    // the empty row of a grid without lines is no line.
    if (!Encerrar->isEnabled() || textoCelula(linha, CelulasLinha::Ordem).trimmed().isEmpty())
        return;
    const auto a = arredondamentos();
    if (!a)
        return;
    WReqInt d(ligacao_->db(), *a, this);
    // The dialog gets the exact amounts stored in the cells, not the rounded texts, so opening a
    // line and confirming it does not start from shortened figures.
    d.AlteraLinha(textoCelula(linha, CelulasLinha::Descricao), valorCelula(linha, CelulasLinha::Quantidade),
                  valorCelula(linha, CelulasLinha::Preco), valorCelula(linha, CelulasLinha::Taxa),
                  valorCelula(linha, CelulasLinha::ValorIva), Montante());
    // A cancelled dialog gives no cells and the line stays as it was.
    if (const auto celulas = d.executa())
        poeLinha(linha, *celulas);
    Calcula();
}

void WReq::Eliminar_Click()
{
    const int linha = Grid1->currentRow();
    // currentRow gives -1 when no row is current.
    if (linha < 0)
        return;
    const bool soUma = Grid1->rowCount() <= 1;
    if (soUma && textoCelula(0, CelulasLinha::Ordem).isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não existem Items para eliminar !"));
        return;
    }
    if (Alerta.pergunta(QStringLiteral("Eliminação"),
                        QStringLiteral("Confirma a Eliminação da Linha Selecionada? ( ")
                            + textoCelula(linha, CelulasLinha::Ordem) + QStringLiteral(" )"),
                        QStringLiteral("C&onfirma"))
        != 1)
        return;
    if (soUma)
        Limpa_Grid(); // the grid keeps its one empty row
    else
        Grid1->removeRow(linha);
    Calcula();
}

void WReq::Calcula()
{
    const auto a = arredondamentos();
    if (!a)
        return;
    QList<TotaisRequisicao::Linha> linhas;
    // The blank row is passed as well, marked as not numbered, so that entry r of the result
    // belongs to row r of the grid.
    for (int r = 0; r < Grid1->rowCount(); ++r)
        linhas.append({!textoCelula(r, CelulasLinha::Ordem).isEmpty(), valorCelula(r, CelulasLinha::Quantidade),
                       valorCelula(r, CelulasLinha::Preco), valorCelula(r, CelulasLinha::TotalSemIva),
                       valorCelula(r, CelulasLinha::Taxa), valorCelula(r, CelulasLinha::ValorIva)});
    const auto t = TotaisRequisicao::calcula(linhas, a->modo, a->casasIva);
    // A sum out of range leaves the order numbers and the three totals as they were before the
    // change to the lines.
    if (!t) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MuitoGrande);
        return;
    }
    // An empty order number is not written, so a blank row keeps its mark of being no line.
    for (int r = 0; r < Grid1->rowCount(); ++r)
        if (!t->ordens[r].isEmpty())
            Grid1->item(r, CelulasLinha::Ordem)->setText(t->ordens[r]);
    Valor->setValor(t->valor);
    // No value here means that the VAT total keeps what it shows.
    if (t->iva)
        Iva->setValor(*t->iva);
    Total->setValor(t->total);
    // "&Eliminar Items" then offers the last line.
    Grid1->setCurrentCell(Grid1->rowCount() - 1, CelulasLinha::ValorIva);
}

void WReq::FillGrid(const QString& numero)
{
    const auto a = arredondamentos();
    // Cleared before any early return, so the lines of the requisition shown before do not stay
    // under a new number when a read fails.
    Limpa_Grid();
    if (!a)
        return;
    const auto linhas = calculaGuardado([&] { return LinhasRequisicao::le(ligacao_->db(), numero); });
    if (!linhas)
        return;
    if (linhas->isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não Existem Items para esta Requisição !"));
        return;
    }
    for (qsizetype i = 0; i < linhas->size(); ++i) {
        const auto celulas = CelulasLinha::guardada(linhas->at(i), *a);
        if (!celulas) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, MuitoGrande);
            // The lines already placed stay in the grid; this one and those after it are not
            // shown.
            break;
        }
        // Row 0 is already there from Limpa_Grid, so rows are inserted from the second line on.
        if (i > 0)
            Grid1->insertRow(int(i));
        poeLinha(int(i), *celulas);
    }
    // Calcula is not run: the totals on view are the stored ones that mostraRequisicao has just
    // set.
    Grid1->setCurrentCell(0, 0);
}

void WReq::Cativa_Click()
{
    // One copy of the session values serves the whole operation, from the permission test to the
    // write.
    const ValoresSessao sessao = ValoresSessao::actuais();
    if (!sessao.cativos) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Impossível Cativar. Opção Protegida por Configuração."));
        return;
    }
    const QString numero = Numero->text();
    const Montante total = Total->valor();
    // Only an amount above 0 holds budget: a negative one would add to it.
    if (total <= Montante()) {
        recusaCativo();
        return;
    }
    QSqlDatabase& db = ligacao_->db();
    WProcReq::Predefinicao p;
    p.centroCusto = TCCusto;
    // The preset leaves the box ticked, since the user has already asked to commit; in the save it
    // is ticked only when a commitment existed before.
    const WProcReq::Resultado r = WProcReq::pergunta(db, p, this);
    if (!r.cativa)
        return;
    const CativoRequisicao::Cativo c{numero, Fornecedor->text(), DataReq->ConteudoAMD(), r.observacao, r.centroCusto,
                                     r.rubrica, total};
    const auto mes = calculaGuardado([&] { return CativoRequisicao::mes(c.data); });
    if (!mes)
        return;
    const auto passa = calculaGuardado([&] { return ControlaOrcamento(c.rubrica, *mes, total, c.centroCusto, {}); });
    if (!passa)
        return;
    // An empty `passa` means the check failed and ends the click above; false means the budget
    // does not allow the amount.
    if (!*passa) {
        recusaCativo();
        return;
    }
    const auto feito = calculaGuardado([&] { return CativacaoRequisicao::cativa(db, c, sessao); });
    if (!feito)
        return;
    using CativacaoRequisicao::Resultado;
    // Even after the check above passed, the write can still report that the budget does not hold
    // the amount. Cativar is withdrawn after every result except Inexistente.
    switch (feito->resultado) {
    case Resultado::Cativada:
        larguraFechar(false);
        break;
    case Resultado::Inexistente:
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("A Requisição Pretendida Não existe no Ficheiro !"));
        break;
    case Resultado::JaCativada:
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Já existe cativo para esta requisição!"));
        larguraFechar(false);
        break;
    case Resultado::SemVerba:
        if (!feito->mensagemOrcamento.isEmpty())
            Dialogo::mensagem(Dialogo::Icone::Nenhum, feito->mensagemOrcamento);
        recusaCativo();
        break;
    }
}

void WReq::recusaCativo()
{
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não foi Possível Cativar a Verba!"));
    // Nothing written; the requisition offers it again when loaded again.
    larguraFechar(false);
}

void WReq::paraNumero()
{
    // Has to be read before the focus moves, as afterwards it could not be told whether the field
    // had just been entered.
    const bool tinha = Numero->hasFocus();
    Numero->setFocus(Qt::OtherFocusReason);
    // Taking the focus clears the window; held already, or waiting for the
    // window to be active, it would not.
    if (tinha || !Numero->hasFocus())
        Numero_GotFocus();
}

GravacaoRequisicao::Dados WReq::dadosGravacao() const
{
    // The values go in by position, and several neighbours share a type: swapping two texts or two
    // amounts would still compile, so the order must follow the structure's fields.
    GravacaoRequisicao::Dados d{Numero->text(), DataReq->ConteudoAMD(), Fornecedor->text(), Para->text(),
                                Lina->text(),   Linb->text(),          Valor->valor(),     Iva->valor(),
                                Total->valor(), {}};
    using namespace CelulasLinha;
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        // The one empty row of a grid without lines is no line.
        const QString ordem = textoCelula(r, Ordem).trimmed();
        if (ordem.isEmpty())
            continue;
        // Amounts come from the stored cell values and not from the texts, in the order the line
        // structure expects.
        d.linhas.append({ordem, textoCelula(r, Descricao), valorCelula(r, Quantidade), valorCelula(r, Preco),
                         valorCelula(r, TotalSemIva), valorCelula(r, Taxa), valorCelula(r, ValorIva)});
    }
    return d;
}

void WReq::recusaGravacao(const GravacaoRequisicao::Recusa& recusa)
{
    using GravacaoRequisicao::Campo;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, recusa.mensagem);
    switch (recusa.campo) {
    case Campo::Data:
        // An empty date is replaced by today's to start from; a date that was typed and refused
        // stays for the user to correct.
        if (DataReq->ConteudoAMD().isEmpty())
            DataReq->setConteudoAMD(Relogio::hoje().toString(QStringLiteral("yyyy-MM-dd")));
        DataReq->txtData->setFocus(Qt::OtherFocusReason);
        break;
    case Campo::Numero:
        paraNumero();
        break;
    case Campo::Fornecedor:
        Fornecedor->setFocus(Qt::OtherFocusReason);
        break;
    case Campo::Adicionar:
        Adicionar->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void WReq::Encerrar_Click()
{
    using namespace GravacaoRequisicao;
    QSqlDatabase& db = ligacao_->db();
    const ValoresSessao sessao = ValoresSessao::actuais();
    // Taken once: the check, the budget test and the write below all work on this same copy of the
    // window.
    const Dados d = dadosGravacao();
    const auto recusa = calculaGuardado([&] { return verifica(db, d, sessao.ano); });
    if (!recusa)
        return;
    // An empty outer result is a failed check, handled above; an inner value is a refusal, with
    // its message and the field to go to.
    if (*recusa) {
        recusaGravacao(**recusa);
        return;
    }
    if (Alerta.pergunta(QStringLiteral("Encerrar"), QStringLiteral("Confirma o Encerramento da Requisição ?"),
                        QStringLiteral("C&onfirma"))
        != 1)
        return;

    // A stored requisition being changed: its rows make way for the new ones
    // in the save's transaction; its commitment is offered again and left
    // out of the budget check.
    std::optional<RegistoCarregado> anterior;
    std::optional<CativoProprio::Cativo> antigo;
    const QString numero = NumeroRequisicao::normaliza(d.numero);
    // It counts as a change only if a change was started, the number is still the same once
    // normalized, and the record read is at hand. Otherwise `anterior` stays empty and the save is
    // that of a new requisition.
    if (!ModoAlteracao.isEmpty() && NumeroRequisicao::normaliza(ModoAlteracao) == numero && carregada_) {
        anterior = carregada_;
        const auto lido = calculaGuardado([&] { return CativoProprio::le(db, numero, sessao.ano); });
        // The save stops if the old commitment cannot be read, as without it the budget check
        // would count that amount twice.
        if (!lido)
            return;
        antigo = *lido;
    }

    WProcReq::Predefinicao p;
    p.centroCusto = TCCusto;
    p.cativa = antigo.has_value();
    p.rubrica = antigo ? antigo->rubrica : QString();
    const WProcReq::Resultado escolha = WProcReq::pergunta(db, p, this);
    std::optional<Cativo> cativo;
    // A commitment that is refused from here on does not stop the save: `cativo` stays empty and
    // the requisition is written without one. Only a check that fails to run ends the save.
    if (escolha.cativa) {
        const QString semVerba = QStringLiteral("Não foi Possivel Cativar a Verba!");
        if (!sessao.cativos) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum,
                              QStringLiteral("Impossível Cativar. Opção Protegida por Configuração."));
        } else if (d.total <= Montante()) {
            // Only an amount above 0 holds budget.
            Dialogo::mensagem(Dialogo::Icone::Nenhum, semVerba);
        } else {
            const auto passa = calculaGuardado([&] {
                // The record of the old commitment is passed so that it is not counted. Changing a
                // requisition from 300 to 350 has to find room for 350, not for 650.
                const std::optional<qint64> semRegisto = antigo ? std::optional(antigo->record) : std::nullopt;
                return ControlaOrcamento(escolha.rubrica, CativoRequisicao::mes(d.data), d.total, QString(),
                                         QString(), semRegisto);
            });
            if (!passa)
                return;
            if (*passa)
                cativo = Cativo{escolha.centroCusto, escolha.rubrica, escolha.observacao};
            else
                Dialogo::mensagem(Dialogo::Icone::Nenhum, semVerba);
        }
    }

    // `anterior` and `cativo` go in together, so replacing the old rows and committing the amount
    // belong to the same write.
    const auto g = comAmpulheta([&] { return grava(db, d, cativo, anterior, sessao); });
    if (!g)
        return;
    switch (g->resultado) {
    case Resultado::Gravada:
        break;
    case Resultado::Recusada:
        recusaGravacao(*g->recusa);
        return;
    case Resultado::Duplicada:
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MensagemDuplicada);
        paraNumero();
        return;
    case Resultado::Atribuida:
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MensagemAtribuida);
        return;
    }
    // The requisition is stored all the same; only its commitment was refused, and the user is
    // told so.
    if (cativo && !g->cativada) {
        // The budget no longer held it once the write began.
        if (!g->mensagemOrcamento.isEmpty())
            Dialogo::mensagem(Dialogo::Icone::Nenhum, g->mensagemOrcamento);
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não foi Possivel Cativar a Verba!"));
    }
    if (Alerta.pergunta(QStringLiteral("Imprimir"), QStringLiteral("Quer Imprimir a Requisição ?"),
                        QStringLiteral("&Sim"))
        == 1)
        ImpReq(numero, 2);
    Limpa_Tudo();
    paraNumero();
}

void WReq::Alterar_Click()
{
    const auto atribuida = calculaGuardado(
        [this] { return AtribuicaoRequisicao::primeira(ligacao_->db(), Numero->text().trimmed()); });
    if (!atribuida)
        return;
    // A value here means the requisition is already assigned, and changing it is refused before
    // any field opens.
    if (*atribuida) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, GravacaoRequisicao::MensagemAtribuida);
        return;
    }
    // This marks the change for Encerrar_Click, which compares it with the number in the field.
    // `carregada_` still holds the record from loading and becomes the one to replace.
    ModoAlteracao = Numero->text();
    for (QWidget* w : std::initializer_list<QWidget*>{Adicionar, Eliminar, Imprimir, Encerrar, Fornecedor,
                                                      Contribuinte, NomeFor, Para, Lina, Linb, DataReq})
        w->setEnabled(true);
}

void WReq::CancAlt_Click()
{
    Imprimir->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Adicionar, Eliminar, Encerrar, Fornecedor, NomeFor, Contribuinte})
        w->setEnabled(false);
    if (modoEntrada()) {
        for (QWidget* w : {Para, Lina, Linb})
            w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Valor, Iva, Total})
        w->setEnabled(false);
    ModoAlteracao.clear();
    // This clears what was changed in the window; nothing was written, so the stored requisition
    // is as before. The fields open again when the number field is next left.
    paraNumero();
}

void WReq::EliReq_Click()
{
    if (Alerta.pergunta(QStringLiteral("Eliminar"), QStringLiteral("Confirma a Eliminação da Requisição ?"),
                        QStringLiteral("&Eliminar"))
        != 1)
        return;
    // A number not stored when it was shown has nothing to delete.
    if (!carregada_ || NumeroRequisicao::normaliza(Numero->text())
                           != Sql::texto(carregada_->valor(QStringLiteral("Numero"))))
        return;
    const ValoresSessao sessao = ValoresSessao::actuais();
    // Works from the record as it was loaded, not from the fields on the window.
    const auto e = calculaGuardado([&] { return EliminacaoRequisicao::elimina(ligacao_->db(), *carregada_, sessao); });
    if (!e)
        return;
    // An assigned requisition is kept, with the reason shown, and stays on the window; otherwise
    // the window is cleared for the next number.
    if (e->resultado == EliminacaoRequisicao::Resultado::Atribuida) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, e->mensagem);
        return;
    }
    paraNumero();
}

cPrinter& WReq::impressao()
{
    // Made at the first print and then used again for as long as the window lives.
    if (!prt_)
        prt_ = std::make_unique<cPrinter>();
    return *prt_;
}

void WReq::Imprimir_Click()
{
    // Kept for every print, also one then cancelled.
    chamaGuardado([this] {
        // The stored signatures are read first and just these two names replaced, so the others
        // are written back unchanged. If this fails, the print still goes ahead.
        AssinaturasFolha a = AssinaturasFolha::le(ligacao_->db());
        a.responsavel = txtResponsavel->text();
        a.assina = txtAssina->text();
        a.grava(ligacao_->db());
    });
    ImpReq(Numero->text(), 0);
}

void WReq::ImpReq(const QString& numero, int Destino)
{
    // A nonzero `Destino` skips the question and keeps 2, the destination for which copies are
    // asked. An answer of 0 is a cancel.
    int16_t EC = 2;
    if (Destino == 0) {
        EC = PerguntaDestino(QStringLiteral("Imprimir Requisição"));
        if (EC == 0)
            return;
    }
    const int16_t tipo = Alerta.pergunta(QStringLiteral("Impressão"), QStringLiteral("Tipo de Requisição ?"),
                                         QStringLiteral("Com Valores"), QStringLiteral("Sem Valores"));
    if (tipo != 1 && tipo != 2)
        return;
    // The preview holds one copy.
    int16_t copias = 1;
    // A preview skips this question and keeps the single copy; for the printer the number comes
    // back through `copias`, and false cancels.
    if (EC == 2 && !frmNVias::ShowVias(copias))
        return;

    const auto r = comAmpulheta([&] {
        return RequisicaoImpressa::le(ligacao_->db(), numero, AnoAberto, InformacaoCabimento::impContac());
    });
    if (!r)
        return;
    // Only Pronta goes on, as ImpressaoRequisicao requires; the other states give their reason and
    // return before a job is started.
    switch (r->estado) {
    case RequisicaoImpressa::Estado::Pronta:
        break;
    case RequisicaoImpressa::Estado::SemRequisicao:
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("A Requisição Pretendida Não existe no Ficheiro !"));
        return;
    case RequisicaoImpressa::Estado::SemFornecedor:
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("O Fornecedor desta Requisição não Existe !\nImpossível Continuar\n O Código "
                                         "do Fornecedor é (")
                              + r->fornecedor + u')');
        return;
    }

    cPrinter& prt = impressao();
    // The form prints its own page number in each header.
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Entrada de Requisições"), 0, DestinoImpressao(EC), 0,
                 ControloImpressao::PapelA4, false)
        != 0) {
        prt.Show(); // tells the user the document could not be made
        return;
    }
    if (Destino != 0) {
        // Printed straight after the save, with no destination asked: with
        // no printer, the requisition is printed later as a second copy.
        QStringList menu = MenuPrincipal::caminho(QStringLiteral("R02"));
        // The last step of the menu path is the option itself and the rest is the way to it: a
        // path of A, B, C gives option C in menu \"A > B\".
        const QString opcao = menu.isEmpty() ? QString() : menu.takeLast();
        // The three texts go in with one arg call, so a percent sign inside one of them is not
        // taken for a placeholder.
        prt.setSemImpressora(QStringLiteral("A requisição nº %1 foi gravada, mas não foi impressa; pode imprimi-la "
                                            "quando houver uma impressora, na opção «%2» do menu «%3».")
                                 .arg(numero, opcao, menu.join(QStringLiteral(" > "))));
    }
    // The layout object lives for this statement alone, within the life of the requisition it
    // refers to; answer 1 means with values.
    ImpressaoRequisicao(prt, *r, txtAssina->text(), txtResponsavel->text()).imprime(copias, tipo == 1);
    prt.Show(true, 4, true);
}
