/*
 * Lists the manual commitments in a grid and runs the buttons that add, alter, delete, search,
 * refresh and print. The window owns its connection and a current query, consulta_, which
 * Pesquisar and Refresh replace and carregaLista runs. The actions on a row start from linhaActual
 * and its hidden record number. Database work goes through guarded calls whose empty result means
 * the call failed, so the handlers stop there or go on to reload. After a write the list is read
 * again instead of being patched.
 */
#include "commitments/ui/WCativaVerbas.h"

#include "commitments/InformacaoCabimento.h"
#include "commitments/ui/ImprimeInformacaoCabimento.h"
#include "commitments/ui/WCativaVerbasPesq.h"
#include "commitments/ui/WCativasVerbasIns.h"
#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/ModeloConsulta.h"
#include "controls/MostraErro.h"
#include "controls/PoeIcone.h"
#include "controls/SelOpta.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/RegistoCarregado.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "shell/Janelas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct Coluna {
    const char* campo;
    const char* titulo;
    int tamanho; // the code's stored length; 0 for a date or the amount
};
// The order here is the order of the grid and of the SELECT; ColunaValor depends on it.
const Coluna Colunas[] = {{"fornecedor", "Fornecedor", 8}, {"numero", "Numero", 12},   {"data", "Data", 0},
                          {"situacao", "Sit.", 1},         {"folhanum", "Folha º", 10}, {"datafolha", "Data Fol.", 0},
                          {"valor", "Valor", 0},           {"rubrica", "Rubrica", 20},  {"centrocusto", "C.Custo", 5}};
// Position of "valor" in Colunas, counted from 0; it has to move when a column is put before it.
constexpr int ColunaValor = 6;

// The nine columns: codes as long as they are stored, the dates as
// "dd-mm-yyyy", the amount as money.
QList<ModeloConsulta::Coluna> colunasGrelha()
{
    using T = ModeloConsulta::Coluna::Tipo;
    QList<ModeloConsulta::Coluna> c;
    for (const Coluna& col : Colunas)
        c.append({.titulo = QString::fromUtf8(col.titulo), .tipo = col.tamanho > 0 ? T::Texto : T::Data,
                  .tamanho = col.tamanho});
    // The amount also has length 0, so the loop has just typed it as a date; this sets it right.
    c[ColunaValor].tipo = T::Montante;
    return c;
}

// The grid's columns, then the record the actions work on.
QStringList selecaoColunas()
{
    QStringList c;
    for (const Coluna& col : Colunas)
        c << QString::fromLatin1(col.campo);
    // Last on purpose: its index is then the size of Colunas, which is how carregaLista finds the
    // column to hide.
    c << QStringLiteral("record");
    return c;
}

CativosManuais::Cativo cativoDe(const RegistoCarregado& r)
{
    CativosManuais::Cativo c;
    c.fornecedor = Sql::texto(r.valor(QStringLiteral("fornecedor")));
    c.tipo = Sql::texto(r.valor(QStringLiteral("tipo")));
    c.numero = Sql::texto(r.valor(QStringLiteral("numero")));
    // Keeps the ten characters of "yyyy-mm-dd" and drops a time that may follow.
    c.data = Sql::texto(r.valor(QStringLiteral("datalanca"))).left(10);
    c.afecta = Sql::texto(r.valor(QStringLiteral("afecta")));
    c.observa1 = Sql::texto(r.valor(QStringLiteral("observa1")));
    c.observa2 = Sql::texto(r.valor(QStringLiteral("observa2")));
    c.situacao = Sql::texto(r.valor(QStringLiteral("situacao")));
    c.valor = Sql::montante(r.valor(QStringLiteral("valor")));
    c.centroCusto = Sql::texto(r.valor(QStringLiteral("centrocusto")));
    c.rubrica = Sql::texto(r.valor(QStringLiteral("rubrica")));
    return c;
}

// Whether the write went through; a refusal is told as the dialog tells it.
bool aceite(const CativosManuais::Gravacao& g)
{
    if (g.gravado())
        return true;
    // The budget check's own text comes first, then the refusal itself. The false returned
    // afterwards is what sends Adicionar and Alterar back to their dialog.
    if (!g.veredicto.mensagemOrcamento.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, g.veredicto.mensagemOrcamento);
    Dialogo::mensagem(Dialogo::Icone::Nenhum, g.veredicto.mensagem);
    return false;
}

} // namespace

// Without a connection no window is built and the caller gets null.
WCativaVerbas* WCativaVerbas::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WCativaVerbas(std::move(ligacao)) : nullptr;
}

// Builds the grid, the buttons and their connections, and loads the list last: carregaLista needs
// the connection, the query, the model's columns and the model already set on the grid.
WCativaVerbas::WCativaVerbas(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , DBGrid1(new QTableView(this))
    , rstMovFor(new ModeloConsulta(this))
    , ligacao_(std::move(ligacao))
    , consulta_(CativosManuais::consultaBase())
{
    setWindowTitle(QStringLiteral("Cativar / Executar no Orçamento"));
    PoeIcone(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    rstMovFor->defineColunas(colunasGrelha());
    DBGrid1->setModel(rstMovFor);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    ColunasGrelha::aplica(DBGrid1);

    auto botao = [this](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setProperty("Tag", QStringLiteral("1"));
        b->setAutoDefault(false);
        return b;
    };
    cmdAdicionar = botao("cmdAdicionar", "&Adicionar");
    cmdAlterar = botao("cmdAlterar", "&A&lterar");
    cmdEliminar = botao("cmdEliminar", "&Eliminar");
    cmdPesquisar = botao("cmdPesquisar", "&Pesquisar");
    Command1 = botao("Command1", "Refresh");
    cmdImprimir = botao("cmdImprimir", "Imprimir");
    Fechar = botao("Fechar", "Fecha&r");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdAdicionar, cmdAlterar, cmdEliminar, cmdPesquisar, Command1, cmdImprimir, Fechar})
        botoes->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);

    connect(cmdAdicionar, &QPushButton::clicked, this, &WCativaVerbas::Adicionar);
    connect(cmdAlterar, &QPushButton::clicked, this, &WCativaVerbas::Alterar);
    connect(cmdEliminar, &QPushButton::clicked, this, &WCativaVerbas::Eliminar);
    connect(cmdPesquisar, &QPushButton::clicked, this, &WCativaVerbas::Pesquisar);
    connect(Command1, &QPushButton::clicked, this, &WCativaVerbas::Refresh);
    connect(cmdImprimir, &QPushButton::clicked, this, &WCativaVerbas::Imprimir);
    connect(Fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    EDivTeclado::InstalaTeclado(this);
    setFixedSize(Ecra::px(11000), Ecra::px(6000));
    carregaLista();
}

// Qt deletes the child model only in the base class destructor, after the member ligacao_ is gone.
// Without the clear, the model would still hold its statement when the connection closes.
WCativaVerbas::~WCativaVerbas()
{
    // The model's statement goes before its connection.
    rstMovFor->clear();
}

void WCativaVerbas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

void WCativaVerbas::carregaLista()
{
    // Only the grid's columns and the record, under the list's own conditions.
    if (!chamaGuardado([this] {
            // When the load fails the function returns here, leaving the hidden column and the
            // selection as they are.
            rstMovFor->carrega(ligacao_->db(), consulta_.sql(selecaoColunas()), consulta_.valores);
        }))
        return;
    DBGrid1->setColumnHidden(int(std::size(Colunas)), true);
    // Starts on the first row; Adicionar and Alterar move the selection to their own record
    // afterwards.
    if (rstMovFor->rowCount() > 0)
        DBGrid1->setCurrentIndex(rstMovFor->index(0, 0));
}

// Gives nothing for an empty list or when no row is current, so the row actions end quietly in
// that case.
std::optional<int> WCativaVerbas::linhaActual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= rstMovFor->rowCount())
        return std::nullopt;
    return i.row();
}

// Finds the value by column name, the hidden record included. The row must exist: callers pass
// linhaActual's answer or a loop index below rowCount.
QVariant WCativaVerbas::campo(int linha, const char* nome) const
{
    return rstMovFor->record(linha).value(QString::fromLatin1(nome));
}

void WCativaVerbas::Adicionar()
{
    QSqlDatabase& db = ligacao_->db();
    WCativasVerbasIns d(db, this);
    // Refused under the write lock, the dialog comes back as it was typed.
    std::optional<CativosManuais::Gravacao> g;
    // The same dialog object serves each attempt, which is what keeps the typed fields after a
    // refusal. Cancelling the dialog or a failed write leaves the loop and the function without
    // reloading the list.
    do {
        if (!d.ShowForm())
            return;
        const CativosManuais::Cativo c = d.cativo();
        g = calculaGuardado([&] { return CativosManuais::adiciona(db, c, ValoresSessao::actuais()); });
        if (!g)
            return;
    } while (!aceite(*g));
    carregaLista();
    // Selects the new commitment by the record the write returned. If the current search leaves it
    // out, no row matches and the first one stays selected.
    for (int r = 0; r < rstMovFor->rowCount(); ++r)
        if (campo(r, "record").toLongLong() == g->record)
            DBGrid1->setCurrentIndex(rstMovFor->index(r, 0));
}

void WCativaVerbas::Alterar()
{
    const std::optional<int> linha = linhaActual();
    if (!linha)
        return;
    QSqlDatabase& db = ligacao_->db();
    const qint64 record = campo(*linha, "record").toLongLong();
    // Reads the full row afresh, as the grid holds only some columns. The result has two levels:
    // an empty outer one is a failed read, an empty inner one means the row no longer exists, and
    // then the list is reloaded.
    const auto carregado = calculaGuardado(
        [&] { return RegistoCarregado::le(db, QStringLiteral("movfor"), {{QStringLiteral("record"), record}}); });
    if (!carregado)
        return;
    if (!*carregado) {
        MostraErro(ErroBD(ErroBD::FicheiroBloqueado, QString()));
        carregaLista();
        return;
    }
    const RegistoCarregado& r = **carregado;
    const CativosManuais::Cativo antes = cativoDe(r);
    WCativasVerbasIns d(db, this);
    // A processed commitment or one in a payment sheet still opens, so that it can be consulted,
    // but with the dialog's cmdLancar button disabled.
    if (antes.situacao == u"P" || antes.situacao == u"T") {
        const QString texto = antes.situacao == u"P"
                                  ? QStringLiteral("Este movimento já foi processado!\rNão Vai Poder Alterar!")
                                  : QStringLiteral("Este movimento já introduzido numa folha de pagamento !\r"
                                                   "Não Vai Poder Alterar!");
        Dialogo::mensagem(Dialogo::Icone::Aviso, texto);
        // This option is added only for a row in situation "T", and before preenche puts the row's
        // values into the fields.
        if (antes.situacao == u"T")
            d.eselSituacao->setLISTA(d.eselSituacao->LISTA() + QStringLiteral("T:Introduzida numa Folha Aberta;"));
        d.cmdLancar->setEnabled(false);
    }
    d.preenche(antes);
    d.alterando(record);
    std::optional<CativosManuais::Gravacao> g;
    do {
        if (!d.ShowForm())
            return;
        const CativosManuais::Cativo c = d.cativo();
        // Each retry compares against the same loaded row r, not a newer read, so a change saved
        // elsewhere while the dialog was open stops the write.
        g = calculaGuardado([&] { return CativosManuais::altera(db, r, c, ValoresSessao::actuais()); });
        if (!g)
            return;
    } while (!aceite(*g));
    carregaLista();
    for (int i = 0; i < rstMovFor->rowCount(); ++i)
        if (campo(i, "record").toLongLong() == record)
            DBGrid1->setCurrentIndex(rstMovFor->index(i, 0));
}

void WCativaVerbas::Eliminar()
{
    const std::optional<int> linha = linhaActual();
    if (!linha)
        return;
    QSqlDatabase& db = ligacao_->db();
    const qint64 record = campo(*linha, "record").toLongLong();
    // Asked before the confirmation so the user is not asked to confirm a deletion that would be
    // refused. It does not settle the matter: elimina asks again within its transaction.
    const auto recusa = calculaGuardado([&] { return CativosManuais::recusaEliminacao(db, record); });
    if (!recusa)
        return;
    if (!recusa->isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, *recusa);
        return;
    }
    // Only the answer 1 goes on; with another answer nothing is deleted and the list is not
    // reloaded.
    if (Alerta.pergunta(QStringLiteral("Eliminar"), QStringLiteral("Confirma a Eliminação do Doc. Selecionado?"),
                        QStringLiteral("C&onfirma"))
        != 1)
        return;
    // Only as listed: a change saved at another station since stops it.
    const RegistoCarregado listado =
        RegistoCarregado::listado(QStringLiteral("movfor"), {{QStringLiteral("record"), record}}, rstMovFor->record(*linha));
    const auto depois = calculaGuardado([&] { return CativosManuais::elimina(db, listado); });
    // Three outcomes: no value when the call failed, a text when the deletion was refused, an
    // empty text when the row was deleted. The list is reloaded after each, since the row may have
    // changed elsewhere.
    if (depois && !depois->isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, *depois);
    carregaLista();
}

void WCativaVerbas::Pesquisar()
{
    WCativaVerbasPesq d(ligacao_->db(), this);
    CativosManuais::Criterios c;
    if (!d.ShowForm(c))
        return;
    // The search stays in consulta_, so the reloads after adding, altering or deleting keep it
    // until Refresh or another search. Cancelling the dialog leaves the former query in place.
    consulta_ = CativosManuais::consulta(c);
    carregaLista();
}

void WCativaVerbas::Refresh()
{
    // Goes back to the whole list: besides reading again, this drops the current search.
    consulta_ = CativosManuais::consultaBase();
    carregaLista();
}

void WCativaVerbas::Imprimir()
{
    const std::optional<int> linha = linhaActual();
    if (!linha)
        return;
    // The list holds only its own columns: the note's texts are read from the row.
    const qint64 record = campo(*linha, "record").toLongLong();
    const auto pedido =
        calculaGuardado([&] { return InformacaoCabimento::pedidoDoCativo(ligacao_->db(), record); });
    if (!pedido)
        return;
    // The row was deleted after the list was read; the reload takes it off the grid.
    if (!*pedido) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Este registo já não existe: foi eliminado entretanto."));
        carregaLista();
        return;
    }
    const InformacaoCabimento::Pedido& p = **pedido;
    // The amount and texts are those just read from the row, not the ones listed, and the sums are
    // computed over this window's connection. The returned preview is not kept, so several notes
    // can stay open.
    ImprimeInformacaoCabimento(ligacao_->db(), p.rubrica, p.iniciativa, p.numeroInformacao, p.data, p.valor);
}
