// "Página &1" of the supplier documents window: the list, its filters, the
// details of the current row and the deletion.
#include "documents/ui/WMOVFOR.h"

#include "controls/Alert.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/ModeloConsulta.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/RegistoCarregado.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "documents/EliminacaoDocumento.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/ConsultaRubrica.h"
#include "masterfiles/VerificaCodigo.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "tables/ConsultaCentroCusto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using ControlosJanela::botao;
using ControlosJanela::botaoPesquisa;
using ControlosJanela::controlo;

// What a code or a row's code stands for: a sunken box as wide as the
// layout makes it, room for a supplier's name, whatever it shows.
QLabel* caixa(QWidget* pai, const char* nome)
{
    QLabel* l = ControlosJanela::caixa(pai, nome, Ecra::px(4000));
    l->setMinimumHeight(Ecra::px(285));
    return l;
}

QLabel* legenda(const QString& texto, QWidget* pai) { return ControlosJanela::rotulo(texto, pai); }

// The grid's fourteen columns: codes as long as they are stored, the
// amount with two decimals, the withholding as stored with the regional
// decimal sign; the observations are free text of a fixed share.
QList<ModeloConsulta::Coluna> colunasLista()
{
    using T = ModeloConsulta::Coluna::Tipo;
    // The titles are UTF-8 literals ("Nº Folha" has a non-ASCII sign), so they go through fromUtf8
    // and not through a plain char conversion.
    auto codigo = [](const char* titulo, int tamanho) {
        return ModeloConsulta::Coluna{.titulo = QString::fromUtf8(titulo), .tamanho = tamanho};
    };
    // The order counts: mudaLinha and eliminaDocumento address the cells of this model by the
    // ListaDocumentos column numbers, and carregaLista hides the columns from Record on. A column
    // moved or added here has to be moved in that numbering and in the query too.
    return {codigo("A", 1),
            codigo("Fornecedor", 8),
            codigo("Tipo", 2),
            codigo("Numero", 12),
            {QStringLiteral("Data"), T::Data},
            {.titulo = QStringLiteral("Observações"), .largura = 3000},
            codigo("Sit", 1),
            {QStringLiteral("Valor"), T::Montante, 2},
            {QStringLiteral("Data Folha"), T::Data},
            codigo("Nº Folha", 10),
            codigo("C.Custo", 5),
            codigo("Rubrica", 20),
            codigo("T.Des", 1),
            {QStringLiteral("Val.Desc."), T::Montante, ModeloConsulta::Coluna::TodasAsCasas}};
}

} // namespace

// Builds the page without connecting anything; ligaLista does that afterwards and needs the
// widgets and the model made here. The filter frame and the details frame are pages of one stack
// above the grid, so one shows at a time. The filter frame is added first and is therefore the one
// shown at the start.
void WMOVFOR::constroiLista(QWidget* p)
{
    FrameFiltros = new QGroupBox(QStringLiteral("Filtros Para Pesquisa"));
    FrameFiltros->setObjectName(QStringLiteral("FrameFiltros"));
    QWidget* f = FrameFiltros;
    // The widget members are bound by reference, because they do not exist yet: the loop below
    // creates each widget and stores it through the reference into the member. Nothing may read
    // these pointers before the loop has assigned them.
    const struct {
        const char* legenda;
        QCheckBox*& caixa;
        const char* nomeCaixa;
        QLineEdit*& campo;
        const char* nomeCampo;
        int limite;
        QPushButton*& pesquisa;
        const char* nomePesquisa;
        const char* legendaPesquisa;
        QLabel*& descricao;
        const char* nomeDescricao;
    } criterios[] = {
        {"&Tipo de Movimento:", FTipo, "FTipo", CTipo, "CTipo", 2, P3, "P3", "&3", DTipo, "DTipo"},
        {"F&ornecedor:", FForn, "FForn", CForn, "CForn", 8, P5, "P5", "&5", DForn, "DForn"},
        {"&Centro de Custo:", FCCusto, "FCCusto", CCusto, "CCusto", 5, P4, "P4", "&4", DCusto, "DCusto"},
        {"Conta do &Plano:", FConta, "FConta", CConta, "CConta", 20, P6, "P6", "&6", DConta, "DConta"},
    };
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(Ecra::px(45));
    int r = 0;
    for (const auto& c : criterios) {
        c.caixa = controlo<QCheckBox>(f, c.nomeCaixa);
        c.campo = controlo<QLineEdit>(f, c.nomeCampo);
        c.campo->setMaxLength(c.limite);
        // Three widths follow from the code length: 20 characters give 2200, 8 and 5 give 1200,
        // and 2 gives 600.
        c.campo->setFixedWidth(Ecra::px(c.limite > 8 ? 2200 : c.limite > 2 ? 1200 : 600));
        c.pesquisa = botaoPesquisa(f, c.nomePesquisa, QString::fromUtf8(c.legendaPesquisa));
        c.descricao = caixa(f, c.nomeDescricao);
        // The field and its search button start disabled to agree with the unchecked box; criterio
        // switches them together with it from then on.
        c.campo->setEnabled(false);
        c.pesquisa->setEnabled(false);
        QLabel* l = legenda(QString::fromUtf8(c.legenda), f);
        // The label's access key checks the box.
        l->setBuddy(c.caixa);
        g->addWidget(l, r, 0);
        g->addWidget(c.caixa, r, 1);
        auto* h = new QHBoxLayout;
        h->setSpacing(Ecra::px(60));
        h->addWidget(c.campo);
        h->addWidget(c.pesquisa);
        h->addStretch();
        g->addLayout(h, r, 2);
        g->addWidget(c.descricao, r, 3);
        ++r;
    }
    g->setColumnStretch(3, 1);
    FDocP = controlo<QCheckBox>(f, "FDocP");
    FDocP->setText(QStringLiteral("&Docs. Processados"));
    Filtrar = botao(f, "Filtrar", QStringLiteral("F&iltrar"));
    VerTodos = botao(f, "VerTodos", QStringLiteral("&Ver Todos"));
    Detalhes = botao(f, "Detalhes", QStringLiteral("D&etalhes"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(FDocP);
    direita->addWidget(Filtrar);
    direita->addWidget(VerTodos);
    direita->addWidget(Detalhes);
    direita->addStretch();
    // After the loop r is the number of criteria, 4, so this column of buttons spans rows 0 to 3
    // beside them. A criterion added to the table stretches the span by itself.
    g->addLayout(direita, 0, 4, r, 1);

    FrameDetalhes = new QGroupBox(QStringLiteral("Detalhes do Documento Selecionado"));
    FrameDetalhes->setObjectName(QStringLiteral("FrameDetalhes"));
    QWidget* d = FrameDetalhes;
    DENome = caixa(d, "DENome");
    DERubrica = caixa(d, "DERubrica");
    DECCusto = caixa(d, "DECCusto");
    DEObs2 = caixa(d, "DEObs2");
    FecharDetalhes = botao(d, "FecharDetalhes", QStringLiteral("Fechar &Detalhes"));
    auto* gd = new QGridLayout(d);
    // The captions below are padded with dots to 29 characters each, so the colons line up only in
    // a fixed-pitch font.
    const QFont fixa = Ecra::fonte(QStringLiteral("Courier New"), 8.25, true);
    // Unlike the criteria above, this table copies the pointers, so the four boxes must have been
    // created before it.
    const std::pair<const char*, QLabel*> linhas[] = {
        {"Nome do Fornecedor..........:", DENome},
        {"Descrição da Rúbrica........:", DERubrica},
        {"Descrição do Centro de Custo:", DECCusto},
        {"Observações 2...............:", DEObs2},
    };
    // The counter starts again for the second grid. It is raised in the second addWidget of each
    // pass, after the caption has used it, and ends at 4, the row of the close button.
    r = 0;
    for (const auto& [texto, rotulo] : linhas) {
        QLabel* l = legenda(QString::fromUtf8(texto), d);
        l->setFont(fixa);
        gd->addWidget(l, r, 0);
        gd->addWidget(rotulo, r++, 1);
    }
    gd->setColumnStretch(1, 1);
    auto* fecha = new QHBoxLayout;
    fecha->addStretch();
    fecha->addWidget(FecharDetalhes);
    gd->addLayout(fecha, r, 0, 1, 2);

    Molduras = new QStackedWidget(p);
    Molduras->addWidget(FrameFiltros);
    Molduras->addWidget(FrameDetalhes);
    // With a fixed height policy the stack stays at its size hint, which in Qt covers the larger
    // of its pages. Switching between filters and details therefore does not move the grid, and
    // the grid, added with stretch 1, takes the remaining height.
    Molduras->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    DBGrid1 = controlo<QTableView>(p, "DBGrid1");
    DMovFor = new ModeloConsulta(this);
    DMovFor->setObjectName(QStringLiteral("DMovFor"));
    DMovFor->defineColunas(colunasLista());
    DBGrid1->setModel(DMovFor);
    ColunasGrelha::aplica(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows and a single selection make the current row stand for one document, which is what
    // the details and the deletion work on.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setHighlightSections(false);

    auto* l = new QVBoxLayout(p);
    l->addWidget(Molduras);
    l->addWidget(DBGrid1, 1);
}

// Must follow constroiLista, whose widgets it wires, and needs the open connection, which the four
// code fields receive by reference.
void WMOVFOR::ligaLista()
{
    QSqlDatabase& db = ligacao_->db();
    CampoFicheiro::Opcoes o;
    o.uso = UsoCodigo::Filtro;
    filtroTipo_ = new CampoFicheiro(TipoCodigo::TipoMovimento, CTipo, P3, DTipo, nullptr, db, o, this);
    filtroFornecedor_ = new CampoFicheiro(TipoCodigo::Fornecedor, CForn, P5, DForn, nullptr, db, o, this);
    filtroCentroCusto_ = new CampoFicheiro(TipoCodigo::CentroCusto, CCusto, P4, DCusto, nullptr, db, o, this);
    // The options object is shared and changed between constructions: the three fields above are
    // built without this prefix setting, and just the one below gets it. Moving this line up would
    // change how the others behave.
    o.prefixo = CampoCodigo::Prefixo::Substitui;
    filtroRubrica_ = new CampoFicheiro(TipoCodigo::Rubrica, CConta, P6, DConta, nullptr, db, o, this);

    const std::tuple<QCheckBox*, CampoFicheiro*, QPushButton*> criterios[] = {
        {FTipo, filtroTipo_, P3}, {FForn, filtroFornecedor_, P5}, {FCCusto, filtroCentroCusto_, P4},
        {FConta, filtroRubrica_, P6}};
    for (const auto& c : criterios) {
        CampoFicheiro* campo = std::get<CampoFicheiro*>(c);
        QPushButton* pesquisa = std::get<QPushButton*>(c);
        // The pointers are captured by value, since the loop variables and the table are gone by
        // the time a box is toggled.
        connect(std::get<QCheckBox*>(c), &QCheckBox::toggled, this,
                [this, campo, pesquisa](bool marcada) { criterio(campo, pesquisa, marcada); });
    }
    connect(Filtrar, &QPushButton::clicked, this, &WMOVFOR::filtra);
    connect(VerTodos, &QPushButton::clicked, this, &WMOVFOR::verTodos);
    connect(Detalhes, &QPushButton::clicked, this, [this] { Molduras->setCurrentWidget(FrameDetalhes); });
    connect(FecharDetalhes, &QPushButton::clicked, this, [this] { Molduras->setCurrentWidget(FrameFiltros); });
    connect(Eliminar, &QPushButton::clicked, this, &WMOVFOR::eliminaDocumento);
    // A view gets its selection model together with its data model, so this connection is possible
    // only after setModel in constroiLista. Giving the view another model later would replace the
    // selection model and leave mudaLinha unconnected.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WMOVFOR::mudaLinha);

    // Read when its page is first shown: the window opens on the entry page.
    consulta_ = ListaDocumentos::todos();
}

void WMOVFOR::criterio(CampoFicheiro* campo, QPushButton* pesquisa, bool marcada)
{
    // The list stays as it is until the next filter.
    campo->campo()->setEnabled(marcada);
    pesquisa->setEnabled(marcada);
    // Focus is given after the field has been enabled, because Qt gives no focus to a disabled
    // widget. Unchecking clears the field, so no old code waits behind a disabled box.
    if (marcada)
        campo->campo()->setFocus(Qt::OtherFocusReason);
    else
        campo->limpa();
}

void WMOVFOR::carregaLista()
{
    // Set before the read, so an attempt that fails counts as the first reading as well.
    listaLida_ = true;
    // The model is read to its end: a statement left part-read would keep
    // the connection on an old view of the file, which the next write from
    // this window could not take over.
    if (!chamaGuardado([this] { DMovFor->carrega(ligacao_->db(), consulta_.sql, consulta_.valores); }))
        return;
    // The hidden columns stay in the model: eliminaDocumento takes the key of the row from Record.
    // NumeroColunas is the end of the range and is not itself a column.
    for (int i = ListaDocumentos::Record; i < ListaDocumentos::NumeroColunas; ++i)
        DBGrid1->setColumnHidden(i, true);
    // Making the first row current fires currentRowChanged, and through it mudaLinha fills the
    // details. An empty list has no index 0 to go to, so it is left alone.
    if (DMovFor->rowCount() > 0)
        DBGrid1->setCurrentIndex(DMovFor->index(0, 0));
}

void WMOVFOR::filtra()
{
    // A filter code refused as the click left its field stops the filter.
    if (AvisosCampo::mostraJa())
        return;
    // An unchecked box gives nullopt and a checked one gives a normalised code, even if its field
    // is empty. The filter can thus tell "no criterion" from "an empty code".
    auto codigo = [](QCheckBox* caixa, TipoCodigo tipo, QLineEdit* campo) -> std::optional<QString> {
        if (!caixa->isChecked())
            return std::nullopt;
        return VerificaCodigo::normaliza(tipo, campo->text());
    };
    ListaDocumentos::Filtro f;
    f.tipo = codigo(FTipo, TipoCodigo::TipoMovimento, CTipo);
    f.centroCusto = codigo(FCCusto, TipoCodigo::CentroCusto, CCusto);
    f.fornecedor = codigo(FForn, TipoCodigo::Fornecedor, CForn);
    f.rubrica = codigo(FConta, TipoCodigo::Rubrica, CConta);
    // This box is no optional criterion like the codes: its state goes into the filter either way.
    f.processados = FDocP->isChecked();
    // The query is kept in the member and not just run, so the reload after a deletion shows the
    // same filtered list.
    consulta_ = ListaDocumentos::filtrada(f);
    carregaLista();
}

// Replaces the query but leaves the boxes and codes of the filter frame as they are, so the next
// "F&iltrar" applies them again.
void WMOVFOR::verTodos()
{
    consulta_ = ListaDocumentos::todos();
    carregaLista();
}

// Shows the names behind the codes of the new current row. Each lookup has its own try block, so a
// table that cannot be read does not keep the other names from being shown.
void WMOVFOR::mudaLinha(const QModelIndex& actual)
{
    if (!actual.isValid())
        return;
    auto valor = [&](int coluna) { return Sql::texto(DMovFor->index(actual.row(), coluna).data()); };
    QSqlDatabase& db = ligacao_->db();
    // A code that is not there leaves its box as it was, and so does a
    // table that cannot be read: the details are only a help.
    try {
        if (const auto f = ConsultaFornecedor::procura(db, valor(ListaDocumentos::Fornecedor)))
            DENome->setText(f->nome);
    } catch (const ErroBD&) {
    }
    try {
        if (const auto r = ConsultaRubrica::procura(db, valor(ListaDocumentos::Rubrica)))
            DERubrica->setText(r->titulo);
    } catch (const ErroBD&) {
    }
    try {
        if (const auto c = ConsultaCentroCusto::procura(db, valor(ListaDocumentos::CentroCusto)))
            DECCusto->setText(c->descricao);
    } catch (const ErroBD&) {
    }
    // The second observation comes from the row itself and needs no lookup, so it is set whatever
    // happened above.
    DEObs2->setText(valor(ListaDocumentos::Observa2));
}

// The document is checked twice: once before the question, so that nobody is asked about a
// deletion that is already ruled out, and again by elimina, since things may change while the
// question is open.
void WMOVFOR::eliminaDocumento()
{
    const QModelIndex actual = DBGrid1->currentIndex();
    if (DMovFor->rowCount() == 0 || !actual.isValid()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não existem Registos para eliminar!"));
        return;
    }
    QSqlDatabase& db = ligacao_->db();
    const qint64 record = DMovFor->index(actual.row(), ListaDocumentos::Record).data().toLongLong();
    // Two levels of optional come back. The outer one is empty when the call itself failed; the
    // inner one holds the reason why the document may not be deleted, and is empty when nothing
    // stands in the way.
    const auto impedimento = calculaGuardado([&] { return EliminacaoDocumento::impedimento(db, record); });
    if (!impedimento)
        return;
    if (*impedimento) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, **impedimento);
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The only answer that goes on is 1; any other result leaves the document untouched.
    if (Alerta.pergunta(QStringLiteral("Eliminar"), QStringLiteral("Confirma a Eliminação do Doc. Selecionado?"),
                        QStringLiteral("C&onfirma"))
        != 1)
        return;
    const ValoresSessao sessao = ValoresSessao::actuais();
    // Only as listed: a change saved at another station since stops it.
    const RegistoCarregado listado = RegistoCarregado::listado(
        QStringLiteral("movfor"), {{QStringLiteral("record"), record}}, DMovFor->record(actual.row()));
    const auto recusa = calculaGuardado([&] { return EliminacaoDocumento::elimina(db, listado, sessao); });
    // A failure was shown; the row stays where it was.
    if (!recusa)
        return;
    // Refused now: the document changed since it was asked about.
    if (*recusa)
        Dialogo::mensagem(Dialogo::Icone::Nenhum, **recusa);
    // Reached after a deletion and after a refusal alike, since in both cases the listed row no
    // longer matches the database. The query in force is kept, but the current row becomes the
    // first one.
    carregaLista();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}
