/*
 * Works on two lists, each read through AcertoReqTrans on the window's own connection. On the
 * first tab, choosing a requisition reads the suppliers for its name, cmdAcerta_Click copies the
 * chosen code to the listed requisitions of that name, and nothing reaches the database until
 * cmdGravar_Click sends the whole list. On the second, the rows read are also kept in repetidos_,
 * so that a deletion hands over the row as it was listed. Reads and writes come back empty when
 * they fail, and each handler tests for that before going on.
 */
#include "requisitions/ui/frmAcertaReqTrans.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "printing/CListViewManager.h"
#include "shell/Janelas.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using Ecra::poe;

// Said in three cases: no requisition to repair, no repeated row, and a deletion refused because
// the row is the only one of its number.
const QString NadaARectificar = QStringLiteral("Não existem movimentos a rectificar!");
const QString CampoFornecedor = QStringLiteral("Fornecedor");
const QString CampoData = QStringLiteral("Data");
const QString CampoValor = QStringLiteral("Valor");
const QString CampoRubrica = QStringLiteral("Rubrica");
const QString CampoCCusto = QStringLiteral("CCusto");

// A column of a list: its title, field name, alignment and what it holds.
struct ColunaLista {
    QString titulo;
    // The key by which values are later set and read, so it must be the same constant that the
    // Click methods use.
    QString campo;
    ColunasGrelha::Coluna conteudo;
    // Handed on to AppendColumns; 0 unless given, and the amount column gives 1.
    int alinha = 0;
};

// The list's manager with its columns, each row's record as its tag.
std::unique_ptr<CListViewManager> gere(QTreeWidget* lista, const QList<ColunaLista>& colunas)
{
    auto g = std::make_unique<CListViewManager>();
    g->setListView(lista);
    g->setMultiSelect(false);
    // The record has no column of its own, yet it is set and read through the same calls as the
    // columns, under this name.
    g->setIdField(frmAcertaReqTrans::CampoRecord);
    for (const ColunaLista& c : colunas)
        g->AppendColumns(c.titulo, 1200, c.alinha, 0, 0, {}, c.campo);
    // Descriptions go by position: the i-th of colunas describes the i-th column appended above,
    // so both loops must keep the same order.
    for (int i = 0; i < colunas.size(); ++i)
        ColunasGrelha::descreve(lista->model(), i, colunas.at(i).conteudo);
    ColunasGrelha::aplica(lista);
    return g;
}

QTreeWidget* lista(QWidget* pai, const char* nome, int esquerda, int topo, int largura, int altura)
{
    auto* l = ControlosJanela::controlo<QTreeWidget>(pai, nome);
    poe(l, esquerda, topo, largura, altura);
    return l;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int esquerda, int topo, int largura)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    b->setAutoDefault(false);
    poe(b, esquerda, topo, largura, 375);
    return b;
}

void avisa(const QString& texto) { Dialogo::mensagem(Dialogo::Icone::Aviso, texto); }

// An amount as stored, in plain figures with the regional decimal symbol.
QString textoValor(const std::optional<Montante>& v)
{
    // No amount gives an empty text, not a zero. Only the point is replaced: 1234.5 becomes 1234,5
    // where the regional symbol is a comma, with no grouping of thousands.
    return v ? v->paraTexto().replace(u'.', decimalRegional()) : QString();
}

} // namespace

frmAcertaReqTrans* frmAcertaReqTrans::abre()
{
    // The connection is opened before the window exists, so a failure leaves nothing to undo. The
    // window then owns it and has no parent.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmAcertaReqTrans(std::move(ligacao)) : nullptr;
}

frmAcertaReqTrans::frmAcertaReqTrans(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Rectificação de Fornecedores"));
    PoeIcone(this);
    setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 8.25));

    SSTab1 = ControlosJanela::controlo<QTabWidget>(this, "SSTab1");
    poe(SSTab1, 60, 60, 8370, 5055);
    SSTab1->addTab(constroiRequisicoes(), QStringLiteral("Requisições"));
    SSTab1->addTab(constroiRepetidos(), QStringLiteral("Movimentos Repetidos (MovFor)"));
    cmdFechar = botao(this, "cmdFechar", QStringLiteral("Fechar"), 6975, 5220, 1455);
    // The tabs and the close button both end at 8430 (60 + 8370 and 6975 + 1455); 60 more gives
    // the same margin on the right as on the left.
    setFixedSize(Ecra::px(8490), Ecra::px(5685));

    // The connections come after both tabs are built, since the button and list pointers have no
    // value until then.
    connect(cmdCarregar, &QPushButton::clicked, this, &frmAcertaReqTrans::cmdCarregar_Click);
    connect(cmdAcerta, &QPushButton::clicked, this, &frmAcertaReqTrans::cmdAcerta_Click);
    connect(cmdGravar, &QPushButton::clicked, this, &frmAcertaReqTrans::cmdGravar_Click);
    connect(cmdCarregar1, &QPushButton::clicked, this, &frmAcertaReqTrans::cmdCarregar1_Click);
    connect(cmdEli, &QPushButton::clicked, this, &frmAcertaReqTrans::cmdEli_Click);
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    // A click on a requisition, or the keys moving to one, shows its suppliers.
    connect(lvwReq, &QTreeWidget::itemClicked, this, &frmAcertaReqTrans::lvwReq_ItemClick);
    // A mouse click that changes the row raises both signals; the second finds the item already in
    // mostrado_ and does nothing. While the list is being loaded the current row changes by
    // itself, and carregando_ keeps that from reading suppliers.
    connect(lvwReq, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!carregando_)
            lvwReq_ItemClick(item);
    });
}

// Defined here because the header only declares Ligacao and CListViewManager, and unique_ptr needs
// the full types to delete them. The managers go before the lists they serve, which are children
// deleted later by QWidget.
frmAcertaReqTrans::~frmAcertaReqTrans() = default;

QWidget* frmAcertaReqTrans::constroiRequisicoes()
{
    // Created without a parent; addTab in the constructor takes ownership of it.
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("Requisicoes"));
    poe(ControlosJanela::rotulo(QStringLiteral("Requisições a acertar :"), p), 120, 60, 3000, 225);
    lvwReq = lista(p, "lvwReq", 120, 300, 8100, 1800);
    poe(ControlosJanela::rotulo(QStringLiteral("Fornecedores Existentes :"), p), 120, 2160, 3000, 225);
    lvwFor = lista(p, "lvwFor", 120, 2400, 8100, 1560);
    cmdCarregar = botao(p, "cmdCarregar", QStringLiteral("Carregar"), 120, 4080, 1455);
    cmdAcerta = botao(p, "cmdAcerta", QStringLiteral("Acertar Req. Selecionada"), 1695, 4080, 2415);
    cmdGravar = botao(p, "cmdGravar", QStringLiteral("Gravar Alterações"), 6225, 4080, 1995);

    using namespace ColunasGrelha;
    // The code column starts empty for each requisition and is filled by cmdAcerta_Click.
    gestorReq_ = gere(lvwReq, {{QStringLiteral("Número"), CampoNumero, codigo(10)},
                               {QStringLiteral("Nome Fornecedor"), CampoNome, texto()},
                               {QStringLiteral("Código"), CampoCodigo, codigo(8)}});
    gestorFor_ = gere(lvwFor, {{QStringLiteral("Código"), CampoCodigo, codigo(8)},
                               {QStringLiteral("Nome"), CampoNome, texto()}});
    return p;
}

QWidget* frmAcertaReqTrans::constroiRepetidos()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("Repetidos"));
    lvwMovFor = lista(p, "lvwMovFor", 120, 120, 8100, 3840);
    cmdCarregar1 = botao(p, "cmdCarregar1", QStringLiteral("Carregar"), 120, 4080, 1455);
    cmdEli = botao(p, "cmdEli", QStringLiteral("Eliminar Movimento Selecionado"), 5175, 4080, 3045);

    using namespace ColunasGrelha;
    // A commitment number is "T" and a transport number, or a requisition's
    // ten digits; amounts as stored, up to millions with four decimals.
    ColunasGrelha::Coluna valor = codigo(0);
    // The sample is built with the same symbol that textoValor puts in the amounts, so it matches
    // what the column shows.
    valor.amostra = QStringLiteral("9999999") + decimalRegional() + QStringLiteral("9999");
    gestorMovFor_ = gere(lvwMovFor, {{QStringLiteral("Número"), CampoNumero, codigo(11)},
                                     {QStringLiteral("Fornecedor"), CampoFornecedor, codigo(8)},
                                     {QStringLiteral("Data Req"), CampoData, codigo(10)},
                                     {QStringLiteral("Valor"), CampoValor, valor, 1},
                                     {QStringLiteral("Rubrica"), CampoRubrica, texto()},
                                     {QStringLiteral("CCusto"), CampoCCusto, codigo(5)}});
    return p;
}

void frmAcertaReqTrans::showEvent(QShowEvent* evento)
{
    // Runs at each show event, not just the first, so the placing is done again whenever the
    // window reappears.
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

void frmAcertaReqTrans::cmdCarregar_Click()
{
    {
        // Put back at the end of this block, also on the early return, so a failed read does not
        // leave the row signals ignored.
        const QScopedValueRollback guarda(carregando_, true);
        lvwReq->clear();
        // The items were just deleted. A new one could be given the address of the old, and
        // lvwReq_ItemClick would then take its suppliers as already shown.
        mostrado_ = nullptr;
        // A failed read lists nothing, rather than part of the rows.
        const auto linhas = comAmpulheta([this] { return AcertoReqTrans::semFornecedor(ligacao_->db()); });
        if (!linhas)
            return;
        for (const AcertoReqTrans::SemCodigo& r : *linhas) {
            const int i = gestorReq_->AddNewItem();
            gestorReq_->SetColumnValue(CampoNumero, r.numero, i);
            gestorReq_->SetColumnValue(CampoNome, r.nome, i);
            gestorReq_->SetColumnValue(CampoRecord, r.record, i);
        }
        // The managers count rows from 1, while the tree counts from 0: this is topLevelItem(0).
        gestorReq_->SetSelectedItem(1);
    }
    // The suppliers shown are those of the requisition selected.
    lvwFor->clear();
    // The signal for the first row was held back during the load, so its suppliers are asked for
    // here, once.
    if (lvwReq->topLevelItemCount() == 0)
        avisa(NadaARectificar);
    else
        lvwReq_ItemClick(lvwReq->topLevelItem(0));
}

void frmAcertaReqTrans::lvwReq_ItemClick(QTreeWidgetItem* item)
{
    // The item is null when the list loses its current row, as when it is emptied.
    if (!item || item == mostrado_)
        return;
    // Marked before the read, so that the second signal of the same click does not repeat it, even
    // after a failure.
    mostrado_ = item;
    // From tree index to manager row: the third requisition has index 2 and is row 3.
    const QString nome = gestorReq_->GetColumnValue(CampoNome, lvwReq->indexOfTopLevelItem(item) + 1).toString();
    lvwFor->clear();
    const auto fornecedores = comAmpulheta([&] { return AcertoReqTrans::fornecedores(ligacao_->db(), nome); });
    if (!fornecedores)
        return;
    for (const AcertoReqTrans::Fornecedor& f : *fornecedores) {
        const int i = gestorFor_->AddNewItem();
        gestorFor_->SetColumnValue(CampoCodigo, f.codigo, i);
        gestorFor_->SetColumnValue(CampoNome, f.nome, i);
    }
}

void frmAcertaReqTrans::cmdAcerta_Click()
{
    const QList<QTreeWidgetItem*> requisicao = lvwReq->selectedItems();
    const QList<QTreeWidgetItem*> fornecedor = lvwFor->selectedItems();
    // One row must be selected in each list; otherwise nothing is changed.
    if (requisicao.isEmpty() || fornecedor.isEmpty())
        return;
    // Changes the list only. With "ABC" selected, rows named "ABC" all take the code, replacing
    // one chosen earlier, while "abc" and "ABC " keep what they had.
    const QString nome = gestorReq_->GetColumnValue(CampoNome, lvwReq->indexOfTopLevelItem(requisicao.first()) + 1)
                             .toString();
    const QString codigo =
        gestorFor_->GetColumnValue(CampoCodigo, lvwFor->indexOfTopLevelItem(fornecedor.first()) + 1).toString();
    // The same name character for character: case and blanks count.
    for (int i = 1; i <= lvwReq->topLevelItemCount(); ++i)
        if (gestorReq_->GetColumnValue(CampoNome, i).toString() == nome)
            gestorReq_->SetColumnValue(CampoCodigo, codigo, i);
}

void frmAcertaReqTrans::cmdGravar_Click()
{
    if (lvwReq->topLevelItemCount() == 0)
        return;
    // 1 is the confirming answer; any other leaves the list and the database as they are.
    if (Alerta.pergunta(QStringLiteral("Confirma"), QStringLiteral("Confirma  ? "), QStringLiteral("Confirm&a")) != 1)
        return;
    // Every listed row is sent, also those not given a code. The record comes from the row's id
    // field, the rest from the columns as shown.
    QList<AcertoReqTrans::Codificacao> codificacoes;
    for (int i = 1; i <= lvwReq->topLevelItemCount(); ++i)
        codificacoes.append({gestorReq_->GetColumnValue(CampoRecord, i).toLongLong(),
                             gestorReq_->GetColumnValue(CampoNumero, i).toString(),
                             gestorReq_->GetColumnValue(CampoCodigo, i).toString()});
    // On a failure nothing is stored and the codes chosen stay listed.
    if (comAmpulheta([&] { return AcertoReqTrans::grava(ligacao_->db(), codificacoes); }))
        cmdCarregar_Click();
}

// The user asked for this load, so an empty result is announced.
void frmAcertaReqTrans::cmdCarregar1_Click() { carregaRepetidos(true); }

void frmAcertaReqTrans::carregaRepetidos(bool avisaVazia)
{
    lvwMovFor->clear();
    // Emptied together with the list, so that no record of an earlier read can still be found by
    // cmdEli_Click.
    repetidos_.clear();
    // A failed read lists nothing, rather than part of the rows.
    const auto linhas = comAmpulheta([this] { return AcertoReqTrans::repetidos(ligacao_->db()); });
    if (!linhas)
        return;
    for (const AcertoReqTrans::Movimento& m : *linhas) {
        const int i = gestorMovFor_->AddNewItem();
        gestorMovFor_->SetColumnValue(CampoNumero, m.numero, i);
        gestorMovFor_->SetColumnValue(CampoFornecedor, m.fornecedor, i);
        gestorMovFor_->SetColumnValue(CampoData, m.data, i);
        gestorMovFor_->SetColumnValue(CampoValor, textoValor(m.valor), i);
        gestorMovFor_->SetColumnValue(CampoRubrica, m.rubrica, i);
        gestorMovFor_->SetColumnValue(CampoCCusto, m.centroCusto, i);
        gestorMovFor_->SetColumnValue(CampoRecord, m.record, i);
        // Keyed by the same record set in the row above, which is how cmdEli_Click gets back from
        // a row to the whole movement, its amount unformatted.
        repetidos_.insert(m.record, m);
    }
    gestorMovFor_->SetSelectedItem(1);
    if (avisaVazia && lvwMovFor->topLevelItemCount() == 0)
        avisa(NadaARectificar);
}

void frmAcertaReqTrans::cmdEli_Click()
{
    if (lvwMovFor->topLevelItemCount() == 0)
        return;
    const QVariant record = gestorMovFor_->GetColumnValue(CampoRecord);
    const auto listado = repetidos_.constFind(record.toLongLong());
    // An invalid record converts to 0, so the lookup alone could not tell it from a real 0; both
    // tests are needed.
    if (!record.isValid() || listado == repetidos_.cend())
        return;
    if (Alerta.pergunta(QStringLiteral("ELIMINAÇÃO"), QStringLiteral("Confirma a eliminação ? "),
                        QStringLiteral("Confirm&a"))
        != 1)
        return;
    // listado points into repetidos_, so the list may be reloaded only after this call. The result
    // is empty on failure, and the list is read again in that case too. An empty list is announced
    // only after a real deletion, which keeps a second message from following the one for a single
    // row.
    const auto r = calculaGuardado([&] { return AcertoReqTrans::elimina(ligacao_->db(), *listado); });
    // The last row of a number stays: it is its commitment.
    if (r && *r == AcertoReqTrans::Eliminacao::Unico)
        avisa(NadaARectificar);
    // The list as it now stands: a number left with one row is no longer
    // repeated.
    carregaRepetidos(r && *r == AcertoReqTrans::Eliminacao::Eliminado);
}
