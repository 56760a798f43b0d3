/*
 * Runs the transport requisition window: a list of stored rows on one tab and an entry form on the
 * other, with just one tab enabled at a time. lblControl holds the state both share: "N" for a new
 * requisition, "A" for a stored one being changed, empty while the list is up. novo_Click and
 * Alterar_Click fill the form and open it; Gravar_Click checks it, may add a budget commitment and
 * hands a single Pedido to ReqTransGravacao. LimpaCampos then goes back to the list and
 * carregaLista reads it again. An empty result from calculaGuardado means that the call failed.
 */
#include "requisitions/ui/WReqTrans.h"

#include "budget/ui/ControlaOrcamento.h"
#include "controls/Alert.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroSaida.h"
#include "controls/FiltroTeclado.h"
#include "controls/ModeloConsulta.h"
#include "controls/MostraErro.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Relogio.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/DataPermitida.h"
#include "requisitions/ReqTrans.h"
#include "requisitions/ReqTransCativo.h"
#include "requisitions/ReqTransEliminacao.h"
#include "requisitions/ReqTransGravacao.h"
#include "requisitions/ui/ImprimeReqTransporte.h"
#include "requisitions/ui/WProcReq.h"
#include "shell/Janelas.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>

namespace {

const QString Tabela = QStringLiteral("ReqTrans");
// The date check of a new requisition and the locking of the date in a change both read this one
// switch, so the two stay in step.
const QString Interruptor = QStringLiteral("ReqTransPodeLancDatasAnt");
// Gravar_Click knows an unknown supplier by finding exactly this text in NomeFor, so its wording
// must match the mark that the supplier lookup leaves there.
const QString Inexistente = QStringLiteral("Fornecedor Inexistente !");
const QString SemVerba = QStringLiteral("Não foi Possivel Cativar a Verba!");

// The columns of the list, the Record last and hidden.
enum ColunaLista { ColNumero, ColC, ColData, ColRecord };

// Typing is left unlimited in most fields; recusaTamanhos compares the texts with the column sizes
// when the requisition is saved.
constexpr int SemLimite = 32767;
constexpr int Linha = 420; // twips from one row of the entry to the next

using ControlosJanela::controlo;
using Ecra::poe;

// The bordered, centred caption in front of a field of the entry.
void legenda(const char* texto, QWidget* pai, int esquerda, int linha, int largura)
{
    QLabel* l = ControlosJanela::rotulo(QString::fromUtf8(texto), pai);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    // Row 0 starts at 120 twips and row 8 at 120 + 8 * 420 = 3480. texto places its fields by the
    // same formula, which keeps each caption level with its field.
    poe(l, esquerda, 120 + linha * Linha, largura, 285);
}

QLineEdit* texto(QWidget* pai, const char* nome, int limite, int esquerda, int linha, int largura)
{
    QLineEdit* t = ControlosJanela::texto(pai, nome, limite, Ecra::px(largura));
    poe(t, esquerda, 120 + linha * Linha, largura, 285);
    return t;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int esquerda, int topo, int largura)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    b->setAutoDefault(false);
    poe(b, esquerda, topo, largura, 375);
    return b;
}

void mensagem(const QString& texto) { Dialogo::mensagem(Dialogo::Icone::Nenhum, texto); }
void critico(const QString& texto) { Dialogo::mensagem(Dialogo::Icone::Critico, texto); }

} // namespace

// The connection is opened before the window is made, so a failure gives null and leaves no
// half-built window behind. On success the window takes ownership of the connection.
WReqTrans* WReqTrans::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WReqTrans(std::move(ligacao)) : nullptr;
}

WReqTrans::WReqTrans(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Requisições de Transporte de Pessoal"));
    PoeIcone(this);
    setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 8.25));

    // Both pages are built before anything else is wired: the supplier check, the leave filter and
    // the connections below all use fields that constroiLista and constroiEntrada create.
    SSTab1 = controlo<QTabWidget>(this, "SSTab1");
    poe(SSTab1, 60, 60, 10080, 6540);
    SSTab1->addTab(constroiLista(), QStringLiteral("Pesquisar"));
    SSTab1->addTab(constroiEntrada(), QStringLiteral("Introdução / Alteração de Registos"));
    Imprimir = botao(this, "Imprimir", QStringLiteral("&Imprimir"), 120, 6720, 1455);
    Sair = botao(this, "Sair", QStringLiteral("&Fechar"), 8625, 6720, 1455);
    setFixedSize(Ecra::px(10200), Ecra::px(7215));
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));

    CampoFicheiro::Opcoes opcoes;
    // Any supplier in the file will do; one that is not is marked for the
    // save to refuse, keeping its code, and an empty field is looked up as
    // 00000000.
    opcoes.uso = UsoCodigo::Filtro;
    opcoes.marcaInexistente = true;
    opcoes.limpaInexistente = false;
    opcoes.codigo = [](const QString& texto) { return texto.trimmed().isEmpty() ? QStringLiteral("0") : texto; };
    opcoes.lista = ListaPesquisa::FornecedoresRequisicao;
    fornecedor_ =
        new CampoFicheiro(TipoCodigo::Fornecedor, Fornecedor, PesqFor, NomeFor, nullptr, ligacao_->db(), opcoes, this);
    // Keeps the cost centre of the supplier last found, or clears it when the verdict carries no
    // supplier. CCustoFornecedor hands it on to the commitment dialog.
    connect(fornecedor_, &CampoFicheiro::encontrou, this,
            [this](const VeredictoCodigo& v) { ccusto_ = v.fornecedor ? v.fornecedor->centroCusto : QString(); });

    // Entering a text selects it; leaving the number checks the date order
    // again; Enter in the search box does nothing.
    FiltroSaida::Accoes accoes;
    // DataPermitida judges the date together with the number, so a number changed after its date
    // was accepted needs the check again. fechando_ keeps the handler quiet while the window is
    // being destroyed.
    accoes.sai = [this](QWidget* campo) {
        if (!fechando_ && campo == Numero)
            Data_LostFocus();
    };
    accoes.tecla = [this](QWidget* campo, QKeyEvent* tecla) {
        return campo == ChavePesq && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter);
    };
    filtro_ = new FiltroSaida(std::move(accoes), this);
    for (QLineEdit* t : {ChavePesq, Numero, D, Dde, DPara, E, F, Fpela, G, Gde, H1, H2, I, Isao, Ide})
        filtro_->vigia(t);
    FiltroTeclado::ignoraEsc(Numero);

    connect(novo, &QPushButton::clicked, this, &WReqTrans::novo_Click);
    connect(Alterar, &QPushButton::clicked, this, &WReqTrans::Alterar_Click);
    connect(Eliminar, &QPushButton::clicked, this, &WReqTrans::Eliminar_Click);
    connect(Gravar, &QPushButton::clicked, this, &WReqTrans::Gravar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &WReqTrans::Cancelar_Click);
    connect(Imprimir, &QPushButton::clicked, this, &WReqTrans::Imprimir_Click);
    connect(Sair, &QPushButton::clicked, this, &WReqTrans::Sair_Click);
    connect(Data, &Edatas::LostFocus, this, &WReqTrans::Data_LostFocus);

    // addTab leaves both tabs enabled; this call locks the entry until novo_Click or Alterar_Click
    // opens it.
    mostraTab(TabLista);
    carregaLista();
}

// The order matters because ligacao_, being a member, is destroyed before QWidget deletes its
// children. The filter, the supplier check and the list's query would otherwise still be there
// when the connection has gone.
WReqTrans::~WReqTrans()
{
    // Nothing that goes with the window is a leave of its fields.
    fechando_ = true;
    delete filtro_;
    delete fornecedor_;
    // The list's statement goes before its connection.
    DGridTable->clear();
}

QWidget* WReqTrans::constroiLista()
{
    // Made without a parent; addTab in the constructor gives the page to SSTab1.
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("Lista"));
    poe(ControlosJanela::rotulo(QStringLiteral("Pesquisar:"), p), 120, 150, 900, 285);
    ChavePesq = texto(p, "ChavePesq", SemLimite, 1080, 0, 5055);
    ChavePesq->setProperty("Tag", QVariant());
    Pesquisar = botao(p, "Pesquisar", QStringLiteral("&Pesquisar"), 6240, 75, 1455);

    DBGrid1 = controlo<QTableView>(p, "DBGrid1");
    poe(DBGrid1, 120, 540, 9780, 4935);
    DGridTable = new ModeloConsulta(this);
    // The number whole, the date as "dd-mm-yyyy"; the name takes the rest.
    DGridTable->defineColunas({{.titulo = QStringLiteral("Numero"), .tamanho = ReqTrans::tamanho("Numero")},
                               {.titulo = QStringLiteral("Requesita-se a")},
                               {.titulo = QStringLiteral("Data"), .tipo = ModeloConsulta::Coluna::Tipo::Data}});
    DBGrid1->setModel(DGridTable);
    // The list serves to pick one row: cells cannot be edited, and single row selection fits
    // linhaActual, which gives one row to print, change or delete.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);

    novo = botao(p, "novo", QStringLiteral("&Novo"), 120, 5595, 1455);
    Alterar = botao(p, "Alterar", QStringLiteral("&Alterar"), 1695, 5595, 1455);
    Eliminar = botao(p, "Eliminar", QStringLiteral("&Eliminar"), 3270, 5595, 1455);
    return p;
}

QWidget* WReqTrans::constroiEntrada()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("Entrada"));
    // Made in the order of Tab, Enter and Esc; the rows follow the printed form.
    A = texto(p, "A", SemLimite, 600, 0, 5415);
    B = texto(p, "B", SemLimite, 600, 1, 5415);
    Numero = texto(p, "Numero", SemLimite, 7320, 0, 1500);
    Data = controlo<Edatas>(p, "Data");
    poe(Data, 7320, 120 + Linha, 1500, 315);
    Data->setProperty("Tag", QStringLiteral("1"));
    Fornecedor = texto(p, "Fornecedor", 8, 2400, 2, 1095);
    C = texto(p, "C", SemLimite, 2400, 2, 100);
    D = texto(p, "D", SemLimite, 2400, 3, 7455);
    Dde = texto(p, "Dde", SemLimite, 2400, 4, 3300);
    DPara = texto(p, "DPara", SemLimite, 6540, 4, 3315);
    E = texto(p, "E", SemLimite, 2400, 5, 7455);
    F = texto(p, "F", SemLimite, 2400, 6, 7455);
    Fpela = texto(p, "Fpela", SemLimite, 4740, 7, 5115);
    G = texto(p, "G", SemLimite, 2400, 8, 900);
    Gde = texto(p, "Gde", SemLimite, 4740, 8, 2400);
    H1 = texto(p, "H1", SemLimite, 7860, 8, 1995);
    H2 = texto(p, "H2", SemLimite, 2400, 9, 7455);
    I = texto(p, "I", SemLimite, 4740, 10, 5115);
    Isao = texto(p, "Isao", SemLimite, 2400, 11, 900);
    Ide = texto(p, "Ide", SemLimite, 4740, 11, 2400);
    IVal = controlo<Valor>(p, "IVal");
    poe(IVal, 2400, 120 + 12 * Linha, 2000, 315);
    IVal->setProperty("Tag", QStringLiteral("1"));
    Gravar = botao(p, "Gravar", QStringLiteral("&Gravar"), 8040, 120 + 11 * Linha, 1815);
    Gravar->setProperty("Tag", QStringLiteral("1"));
    Cancelar = botao(p, "Cancelar", QStringLiteral("&Cancelar"), 8040, 120 + 12 * Linha + 60, 1815);
    PesqFor = ControlosJanela::botaoPesquisa(p, "PesqFor", QStringLiteral("..."));
    poe(PesqFor, 3540, 120 + 2 * Linha, 375, 285);
    NomeFor = texto(p, "NomeFor", 50, 3960, 2, 5895);
    NomeFor->setProperty("Tag", QVariant());

    // These fields are filled by the program: A and B from the configuration in poeCabecalhos,
    // NomeFor from the supplier lookup or from the stored row.
    for (QWidget* w : {A, B, NomeFor})
        w->setEnabled(false);
    // The C column of the table is shown and saved through NomeFor, so this field stays hidden and
    // holds nothing that the save reads.
    C->setEnabled(false);
    C->hide();

    legenda("a)", p, 120, 0, 420);
    legenda("b)", p, 120, 1, 420);
    legenda("Número", p, 6135, 0, 1110);
    legenda("Data", p, 6135, 1, 1110);
    legenda("Requesita-se a (c)", p, 120, 2, 2160);
    legenda("o transporte em (d)", p, 120, 3, 2160);
    legenda("de", p, 120, 4, 2160);
    legenda("para", p, 5820, 4, 660);
    legenda("para o (e)", p, 120, 5, 2160);
    legenda("que vai (f)", p, 120, 6, 2160);
    legenda("devendo a importância do mesmo ser paga pela", p, 120, 7, 4500);
    legenda("(g) são", p, 120, 8, 2160);
    legenda("lugares de", p, 3420, 8, 1200);
    legenda("(h)", p, 7260, 8, 480);
    legenda("(h)", p, 120, 9, 2160);
    legenda("(i) Satisfeita como se requisitou para", p, 120, 10, 4500);
    legenda("São", p, 120, 11, 2160);
    legenda("Bilhetes de", p, 3420, 11, 1200);
    legenda("na importância de ", p, 120, 12, 2160);

    // Enter and Esc go from field to field on this tab only.
    EDivTeclado::InstalaTeclado(p);
    return p;
}

void WReqTrans::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// The target tab is enabled and made current before the other is disabled. Disabling the current
// tab would make QTabWidget choose another by itself.
void WReqTrans::mostraTab(int tab)
{
    SSTab1->setTabEnabled(tab, true);
    SSTab1->setCurrentIndex(tab);
    SSTab1->setTabEnabled(tab == TabLista ? TabEntrada : TabLista, false);
}

// A code missing from the supplier file gives an empty cost centre, so one left in ccusto_ by an
// earlier supplier is not proposed for it.
QString WReqTrans::CCustoFornecedor() const { return fornecedor_->inexistente() ? QString() : ccusto_; }

// Gives the number proposed for a new requisition. The call is not guarded here, so the caller has
// to wrap it, as novo_Click does.
QString WReqTrans::GetUltimaReqTrans() { return ReqTrans::proposta(ligacao_->db()); }

// Reads the list again and selects the row with the given Record. Without one, or when it is not
// in the list, the selection stays at the same position as before.
void WReqTrans::carregaLista(std::optional<qint64> record)
{
    // The position is taken before the load, because replacing the rows of the model loses the
    // current index.
    const QModelIndex actual = DBGrid1->currentIndex();
    const int antes = actual.isValid() ? actual.row() : 0;
    if (!chamaGuardado([this] {
            DGridTable->carrega(ligacao_->db(),
                                QStringLiteral("SELECT Numero, C, Data, Record FROM ReqTrans ORDER BY Numero, Record"));
        }))
        return;
    // Record stays out of sight but is part of the query: Alterar_Click, Eliminar_Click and the
    // search below identify a row by it.
    DBGrid1->setColumnHidden(ColRecord, true);
    const int linhas = DGridTable->rowCount();
    if (linhas == 0)
        return;
    // Deleting the last of five rows leaves antes at 4 and linhas at 4, so min(4, 3) selects row
    // 3, the new last one.
    int linha = std::min(antes, linhas - 1);
    if (record) {
        for (int r = 0; r < linhas; ++r)
            if (DGridTable->record(r).value(ColRecord).toLongLong() == *record)
                linha = r;
    }
    DBGrid1->setCurrentIndex(DGridTable->index(linha, ColNumero));
}

// Gives nullopt just for an empty list. When there are rows but no valid current one, the first
// stands in, so callers can read the record of the result without another check.
std::optional<int> WReqTrans::linhaActual() const
{
    if (DGridTable->rowCount() == 0)
        return std::nullopt;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < DGridTable->rowCount() ? i.row() : 0;
}

// Returns false when the configuration cannot be read, which stops the caller. A configuration
// table without a row is no failure: both headings are then left blank.
bool WReqTrans::poeCabecalhos()
{
    const auto configura = calculaGuardado([this] { return Configuracao::registo(ligacao_->db()); });
    if (!configura)
        return false;
    A->setText(*configura ? Sql::texto((*configura)->value(QStringLiteral("CAB1"))) : QString());
    B->setText(*configura ? Sql::texto((*configura)->value(QStringLiteral("CAB2"))) : QString());
    return true;
}

void WReqTrans::novo_Click()
{
    // The proposal and the headings are read before the form opens, so a failed read leaves the
    // user on the list with lblControl unchanged.
    const auto proposta = calculaGuardado([this] { return GetUltimaReqTrans(); });
    if (!proposta || !poeCabecalhos())
        return;
    mostraTab(TabEntrada);
    lblControl = QStringLiteral("N");
    carregado_.reset();
    Numero->setText(*proposta);
    Data->setConteudoAMD(Relogio::hoje().toString(QStringLiteral("yyyy-MM-dd")));
    // An earlier change may have disabled these controls, and LimpaCampos enables just Numero
    // again, so each new requisition has to enable them itself.
    for (QWidget* w : std::initializer_list<QWidget*>{PesqFor, Fornecedor, Data, IVal})
        w->setEnabled(true);
    Numero->setFocus(Qt::OtherFocusReason);
    Numero->selectAll();
}

void WReqTrans::Data_LostFocus()
{
    // An empty date is for the save to refuse; a change keeps its date.
    if (aVerificarData_ || fechando_ || lblControl != u"N" || Data->ConteudoAMD().isEmpty()
        || AvisosCampo::movendoFoco())
        return;
    // A message shown during the check can take the focus and set off another leave. The flag
    // makes that second call return at once, and it is restored on every way out.
    QScopedValueRollback guarda(aVerificarData_, true);
    const QString dia = Data->ConteudoAMD();
    const QString numero = Numero->text().trimmed();
    const auto permitida =
        calculaGuardado([&] { return DataPermitida(ligacao_->db(), Tabela, Interruptor, dia, numero); });
    if (permitida && *permitida)
        return;
    // The date is emptied both when it is refused and when the check itself fails. Gravar_Click
    // refuses an empty date, so a date that did not pass cannot be stored.
    Data->setConteudo({});
    // After the move under way; a failed check has shown why already.
    AvisosCampo::avisa(permitida ? QStringLiteral("Data Não Permitida!") : QString(), Data->txtData, Data,
                         Dialogo::Icone::Critico);
}

void WReqTrans::LimpaCampos()
{
    // Cleared before the fields: with lblControl empty, Data_LostFocus and Gravar_Click return at
    // once, so a focus change caused by the clearing below starts no check.
    lblControl.clear();
    carregado_.reset();
    Numero->setEnabled(true);
    Numero->clear();
    for (QLineEdit* t : {C, D, Dde, DPara, E, F, Fpela, G, Gde, H1, H2, I, Isao, Ide})
        t->clear();
    Data->setConteudoAMD({});
    IVal->setValor(Montante());
    mostraTab(TabLista);
}

// Gives up the entry without asking. Nothing has to be undone in the database, because the form is
// written in Gravar_Click alone.
void WReqTrans::Cancelar_Click() { LimpaCampos(); }

void WReqTrans::Sair_Click() { Janelas::fecha(this); }

void WReqTrans::Imprimir_Click()
{
    // The list's current requisition, whichever the entry shows; with none
    // there is nothing to ask.
    const std::optional<int> linha = linhaActual();
    if (!linha)
        return;
    const QString numero = Sql::texto(DGridTable->record(*linha).value(ColNumero));
    // The answer is the number of the button pressed: 1 shows the requisition on the screen, 2
    // sends it to the printer, and any other value prints nothing.
    const int16_t destino = Alerta.pergunta(QStringLiteral("Imprimir"), QStringLiteral("Tipo de Impressão Pretendida?"),
                                            QStringLiteral("Ecran"), QStringLiteral("Impressora"));
    if (destino == 1 || destino == 2)
        ImprimeReqTransporte(destino, numero);
}

void WReqTrans::Alterar_Click()
{
    const std::optional<int> linha = linhaActual();
    if (!linha) {
        mensagem(QStringLiteral("Não tem registos para alterar!"));
        // Requisitions may have been stored at another station since the list was read, so an
        // empty list is read again.
        carregaLista();
        return;
    }
    QSqlDatabase& db = ligacao_->db();
    const qint64 record = DGridTable->record(*linha).value(ColRecord).toLongLong();
    // The row is read again by its Record instead of being taken from the list, which may be out
    // of date. The result has two levels: an empty outer one is a failed read, an empty inner one
    // a row that no longer exists.
    const auto carregado =
        calculaGuardado([&] { return RegistoCarregado::le(db, Tabela, {{QStringLiteral("Record"), record}}); });
    if (!carregado)
        return;
    if (!*carregado) {
        // Deleted at another station since the list was read.
        MostraErro(ErroBD(ErroBD::FicheiroBloqueado, Tabela));
        carregaLista();
        return;
    }
    const ReqTrans r = ReqTrans::de((*carregado)->registo());
    // Everything that can fail is read before the form changes, so an early return leaves the list
    // and lblControl as they were. poeCabecalhos stands last in the test because it already writes
    // to A and B.
    const auto ligacao = calculaGuardado([&] { return ReqTransCativo::primeiraLigacao(db, r.numero); });
    const auto ordemDatas = calculaGuardado([&] { return OrdemDatasActiva(db, Interruptor); });
    if (!ligacao || !ordemDatas || !poeCabecalhos())
        return;

    // The row as loaded is kept for Gravar_Click, which passes it on in the Pedido. r has its own
    // copy of the values, so it stays usable after the move.
    carregado_ = std::move(**carregado);
    lblControl = QStringLiteral("A");
    Numero->setText(r.numero);
    // Looked up for its cost centre, which the commitment dialog proposes;
    // the code and the name stay as stored.
    Fornecedor->setText(r.fornecedor);
    // The lookup would turn a blank code into "0", so it is skipped. ccusto_ is cleared instead,
    // or the previous supplier's cost centre would be proposed for this requisition.
    if (r.fornecedor.trimmed().isEmpty())
        ccusto_.clear();
    else
        fornecedor_->verifica();
    Fornecedor->setText(r.fornecedor);
    // Gravar_Click tests the text of this field, so with the stored name back, a requisition whose
    // supplier has left the file can still be saved.
    NomeFor->setText(r.c);
    PesqFor->setEnabled(false);
    Fornecedor->setEnabled(false);
    const std::pair<QLineEdit*, const QString*> textos[] = {
        {D, &r.d},         {Dde, &r.dde}, {DPara, &r.dpara}, {E, &r.e}, {F, &r.f},       {Fpela, &r.fpela}, {G, &r.g},
        {Gde, &r.gde},     {H1, &r.h1},   {H2, &r.h2},       {I, &r.i}, {Isao, &r.isao}, {Ide, &r.ide}};
    for (const auto& [campo, valor] : textos)
        campo->setText(*valor);
    Data->setConteudoAMD(r.data);
    IVal->setValor(r.ival);
    // The number is fixed during a change because the commitment lines and the links to folhas are
    // looked up by it.
    Numero->setEnabled(false);
    // While the date order is enforced the stored date is locked. Otherwise it may be edited
    // freely, as Data_LostFocus checks new requisitions only.
    Data->setEnabled(!*ordemDatas);
    if (*ligacao) {
        critico(QStringLiteral("Já existem Ligações efectuadas em Folhas (") + (*ligacao)->folhanum
                + QStringLiteral(")\rNão vai poder alterar o valor da requisição!\rPara alterar o valor da mesma , "
                                 "tem que eliminar as ligações existentes!"));
        // This does more than block typing: Gravar_Click reads the enabled state of IVal to decide
        // whether the amount goes along with the change, so the two must be altered together.
        IVal->setEnabled(false);
    } else {
        IVal->setEnabled(true);
    }
    mostraTab(TabEntrada);
    if (Data->isEnabled())
        Data->txtData->setFocus(Qt::OtherFocusReason);
}

void WReqTrans::Eliminar_Click()
{
    const std::optional<int> linha = linhaActual();
    if (!linha) {
        mensagem(QStringLiteral("Não existem Requisições para Eliminar !"));
        return;
    }
    if (Alerta.pergunta(QStringLiteral("Eliminar"), QStringLiteral("Confirma a Eliminação da Requisição ?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    // The number, name and date go along with the Record, so elimina is told what the user saw in
    // the list and not just which row to delete.
    const QSqlRecord r = DGridTable->record(*linha);
    const ReqTransEliminacao::Listada listada{r.value(ColRecord).toLongLong(), Sql::texto(r.value(ColNumero)),
                                              Sql::texto(r.value(ColC)), Sql::texto(r.value(ColData))};
    // There are three outcomes: no value is a failed call, a text is the reason for a refusal, and
    // an empty text means there was none. The list is read again after each of them.
    const auto recusa = calculaGuardado([&] { return ReqTransEliminacao::elimina(ligacao_->db(), listada); });
    if (recusa && !recusa->isEmpty())
        mensagem(*recusa);
    carregaLista();
}

// Returns true, which stops the save, at the first text too long for its column. The sizes come
// from the table, as most of these fields accept any length while typing.
bool WReqTrans::recusaTamanhos()
{
    const std::pair<QLineEdit*, const char*> campos[] = {
        {Numero, "Numero"}, {Fornecedor, "Fornecedor"}, {NomeFor, "C"}, {D, "D"},         {Dde, "Dde"},
        {DPara, "Dpara"},   {E, "E"},                   {F, "F"},       {Fpela, "Fpela"}, {G, "G"},
        {Gde, "Gde"},       {H1, "H1"},                 {H2, "H2"},     {I, "I"},         {Isao, "Isao"},
        {Ide, "Ide"}};
    for (const auto& par : campos) {
        // Named copies: a lambda may not capture a structured binding (clang 14).
        QLineEdit* campo = par.first;
        const int maximo = ReqTrans::tamanho(QLatin1String(par.second));
        if (TamanhoCampo::cabe(campo->text(), maximo))
            continue;
        // Run for its error alone: verifica fails on the text that cabe has just refused, and
        // chamaGuardado shows that to the user.
        chamaGuardado([&] { TamanhoCampo::verifica(campo->text(), maximo); });
        // Numero and Fornecedor are disabled during a change, and a disabled field cannot take the
        // focus.
        if (campo->isEnabled())
            campo->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// Asks whether the budget allows the new amount on each commitment line of the requisition.
// Without lines there is nothing to ask and the answer is true; a failed read or a single refusal
// gives false.
bool WReqTrans::verificaValorAlterado()
{
    QSqlDatabase& db = ligacao_->db();
    const auto linhas = calculaGuardado([&] { return ReqTransCativo::linhas(db, Numero->text()); });
    const auto mes = calculaGuardado([&] { return CativoRequisicao::mes(Data->ConteudoAMD()); });
    if (!linhas || !mes)
        return false;
    const Montante valor = IVal->valor();
    for (const ReqTransCativo::Linha& l : *linhas) {
        // A lower or equal amount needs no more budget. For a line of 100, a new amount of 80 or
        // 100 is skipped, while 120 is checked.
        if (valor <= l.valor)
            continue;
        // The whole new amount is passed, 120 and not the difference of 20, together with the
        // Record of the line being replaced.
        const auto passa =
            calculaGuardado([&] { return ControlaOrcamento(l.rubrica, *mes, valor, l.centroCusto, {}, l.record); });
        if (!passa || !*passa)
            return false;
    }
    return true;
}

void WReqTrans::Gravar_Click()
{
    // A field check that the click itself set off has its say first.
    if (AvisosCampo::mostraJa() || lblControl.isEmpty())
        return;
    const bool nova = lblControl == u"N";
    QSqlDatabase& db = ligacao_->db();
    if (NomeFor->text() == Inexistente || Fornecedor->text().trimmed().isEmpty()) {
        critico(QStringLiteral("Não pode gravar a requisição sem um fornecedor válido!"));
        return;
    }
    if (Data->ConteudoAMD().isEmpty()) {
        critico(QStringLiteral("Data Inválida!"));
        if (Data->isEnabled())
            Data->txtData->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A new number is stored without outer spaces. That of a change is taken as it was loaded,
    // since trimming it could stop it matching the rows stored under it.
    const QString numero = nova ? Numero->text().trimmed() : Numero->text();
    if (nova && numero.isEmpty()) {
        critico(ReqTransGravacao::SemNumero);
        Numero->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (recusaTamanhos())
        return;
    if (nova) {
        // This early test spares the user the dialogs that follow. Another station may still store
        // the number while they are open, so the result of grava is tested for it again.
        const auto existe = calculaGuardado([&] { return ReqTransGravacao::numeroExiste(db, numero); });
        if (!existe)
            return;
        if (*existe) {
            critico(QStringLiteral("Já existe este número!"));
            Numero->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The amount goes along with a change only while IVal is enabled, which Alterar_Click prevents
    // when the requisition has links to folhas. A new requisition takes its amount from r, with no
    // earlier one to compare.
    const bool valorSegue = !nova && IVal->isEnabled();
    if (valorSegue && !verificaValorAlterado())
        return;
    if (Alerta.pergunta(QStringLiteral("Gravar"), QStringLiteral("Confirma o Registo dos Dados ?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;

    ReqTrans r;
    r.numero = numero;
    r.c = NomeFor->text();
    r.d = D->text();
    r.dde = Dde->text();
    r.dpara = DPara->text();
    r.e = E->text();
    r.f = F->text();
    r.fpela = Fpela->text();
    r.g = G->text();
    r.gde = Gde->text();
    r.data = Data->ConteudoAMD();
    r.h1 = H1->text();
    r.h2 = H2->text();
    r.i = I->text();
    r.isao = Isao->text();
    r.ide = Ide->text();
    r.ival = IVal->valor();
    r.fornecedor = Fornecedor->text();

    // carregado_ is empty for a new requisition and holds the loaded row for a change. The
    // commitment starts empty and is filled in only if each test below passes.
    ReqTransGravacao::Pedido pedido{r, carregado_, valorSegue, std::nullopt};
    WProcReq::Predefinicao predefinicao;
    predefinicao.centroCusto = CCustoFornecedor();
    const WProcReq::Resultado dialogo = WProcReq::pergunta(db, predefinicao, this);
    // A refusal in these tests drops the commitment but not the requisition: the user gets a
    // message and the save goes on without it. Only a failed call stops the save, with the form
    // still filled.
    if (dialogo.cativa) {
        const auto existe = calculaGuardado([&] { return ReqTransCativo::existe(db, numero, r.fornecedor); });
        if (!existe)
            return;
        if (*existe) {
            critico(QStringLiteral("Já existe cativo para esta requisição!"));
        } else if (!ValoresSessao::actuais().cativos) {
            mensagem(QStringLiteral("Impossível Cativar. Opção Protegida por Configuração."));
        } else if (r.ival <= Montante()) {
            // Only an amount above 0 holds budget.
            mensagem(SemVerba);
        } else {
            const auto mes = calculaGuardado([&] { return CativoRequisicao::mes(r.data); });
            if (!mes)
                return;
            // No Record is passed here, unlike in verificaValorAlterado, because the commitment is
            // new and replaces no line.
            const auto passa = calculaGuardado(
                [&] { return ControlaOrcamento(dialogo.rubrica, *mes, r.ival, dialogo.centroCusto, {}); });
            if (!passa)
                return;
            if (*passa)
                pedido.compromisso = ReqTransGravacao::Compromisso{dialogo.centroCusto, dialogo.rubrica,
                                                                   dialogo.observacao};
            else
                mensagem(SemVerba);
        }
    }

    // The result has two parts: resultado says whether the requisition was stored, and cativacao
    // what became of the commitment. They are handled in that order.
    const auto g = calculaGuardado([&] { return ReqTransGravacao::grava(db, pedido, ValoresSessao::actuais()); });
    if (!g)
        return;
    using ReqTransGravacao::Cativacao;
    using ReqTransGravacao::Resultado;
    // The two refusals return with the form and lblControl untouched, so the user can correct the
    // entry and save again.
    switch (g->resultado) {
    case Resultado::NumeroExistente:
        critico(QStringLiteral("Já existe este número!"));
        Numero->setFocus(Qt::OtherFocusReason);
        return;
    case Resultado::ValorRecusado:
        if (!g->mensagemOrcamento.isEmpty())
            mensagem(g->mensagemOrcamento);
        return;
    case Resultado::Gravada:
        break;
    }
    // From here on the requisition is stored. A commitment that was not made is reported, but the
    // window still closes the entry as after any other save.
    switch (g->cativacao) {
    case Cativacao::JaExiste:
        critico(QStringLiteral("Já existe cativo para esta requisição!"));
        break;
    case Cativacao::SemVerba:
        if (!g->mensagemOrcamento.isEmpty())
            mensagem(g->mensagemOrcamento);
        mensagem(SemVerba);
        break;
    case Cativacao::NaoPedida:
    case Cativacao::Cativada:
        break;
    }
    LimpaCampos();
    // The saved row is found by its Record, since the list is ordered by number and a new
    // requisition may land anywhere in it.
    carregaLista(g->record);
}
