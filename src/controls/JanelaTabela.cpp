/*
 * Builds a maintenance window for a table from a description and runs it in three states:
 * browsing, a new row, or a change to a stored one. Rows go from the table rules through the model
 * to the view, and the current row is copied into the fields, which give their values back for the
 * save. Each field carries its own functions to read and show its value, so the steps need not
 * know its control. The state decides which controls are enabled and keeps a row change from
 * overwriting an edit. Parent grids, where described, narrow the list and supply key values for
 * new rows.
 */
#include "controls/JanelaTabela.h"

#include "controls/Alert.h"
#include "controls/CaixaMultilinha.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Colagem.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/DialogoTabela.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/FocoUtilizador.h"
#include "controls/FuncoesJanela.h"
#include "controls/JanelaFilha.h"
#include "controls/ModeloRegistos.h"
#include "controls/PoeIcone.h"
#include "controls/RegistoGravado.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/ListaCodigos.h"
#include "core/Sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QString DesaparecidoAoGravar = QStringLiteral("Este registo foi eliminado entretanto. Nada foi gravado.");
const QString GravadoSemLista =
    QStringLiteral("O registo foi gravado, mas não foi possível ler a tabela de novo:");

// A grid column is as wide as what its field takes: a code, a key, a flag,
// a short text (up to a heading's 20 characters) whole; a longer text is
// free and takes the room left.
ColunasGrelha::Coluna medida(const DescricaoJanela::Coluna& coluna, const QList<DescricaoJanela::Campo>& campos)
{
    constexpr int TextoMaisCurto = 21;
    using Tipo = DescricaoJanela::Campo::Tipo;
    const auto c = std::find_if(campos.begin(), campos.end(), [&](const DescricaoJanela::Campo& f) {
        return f.coluna.compare(coluna.coluna, Qt::CaseInsensitive) == 0;
    });
    // A grid column with no field of the same name, case ignored, has no size to go by and is
    // treated as free text.
    if (c == campos.end())
        return ColunasGrelha::texto();
    // A captioned check box is read as 1 or 0 (see criaControlo), so one character is room enough.
    if (!c->marca.isEmpty())
        return ColunasGrelha::codigo(1);
    switch (c->tipo) {
    case Tipo::Opcoes: {
        // The stored key of the widest entry.
        ColunasGrelha::Coluna m;
        // Entries are "key:text" separated by semicolons. For "1:Sim;10:Talvez" the keys are 1 and
        // 10, and the sample becomes "00", as long as the longest key.
        for (const QString& entrada : c->lista.split(u';', Qt::SkipEmptyParts)) {
            const QString chave = entrada.section(u':', 0, 0);
            if (chave.size() > m.amostra.size())
                m.amostra = QString(chave.size(), u'0');
        }
        return m;
    }
    case Tipo::Valor:
        return ColunasGrelha::montante(4);
    case Tipo::ListaTabela:
        return ColunasGrelha::codigo(c->tamanho);
    case Tipo::Texto:
    case Tipo::Multilinha:
        break;
    }
    // The first field is taken for the code whatever its size. Any other field gets a column of
    // its own width from 1 to 20 characters; a size of 21, or 0 for none given, makes it free
    // text.
    const bool codigo = c == campos.begin() || (c->tamanho > 0 && c->tamanho < TextoMaisCurto);
    return codigo ? ColunasGrelha::codigo(c->tamanho) : ColunasGrelha::texto();
}

QList<ModeloRegistos::Coluna> colunasGrelha(const QList<DescricaoJanela::Coluna>& grelha,
                                            const QList<DescricaoJanela::Campo>& campos)
{
    QList<ModeloRegistos::Coluna> r;
    for (const DescricaoJanela::Coluna& c : grelha)
        r << ModeloRegistos::Coluna{c.coluna, c.titulo, medida(c, campos)};
    return r;
}

// The fields of a parent grid's table, for its columns' widths.
QList<DescricaoJanela::Campo> camposDaTabela(const DescricaoTabela& t)
{
    QList<DescricaoJanela::Campo> r;
    // The order has to be kept, because medida takes the first field of the list for the code.
    for (const DescricaoTabela::Campo& c : t.campos) {
        DescricaoJanela::Campo f;
        f.coluna = c.coluna;
        f.tamanho = c.tamanho;
        r << f;
    }
    return r;
}

} // namespace

// The rules and the model are made from d_ and ligacao_, so the class has to declare those two
// first: members are initialised in the order of declaration, whatever the order written here. The
// connection must not be null, as it is used at once.
JanelaTabela::JanelaTabela(DescricaoJanela descricao, std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , DBGrid1(nullptr)
    , d_(std::move(descricao))
    , ligacao_(std::move(ligacao))
    , regras_(ligacao_->db(), d_.tabela)
    , modelo_(new ModeloRegistos(colunasGrelha(d_.grelha, d_.campos), this))
{
    setWindowTitle(d_.titulo);
    PoeIcone(this);
    auto* disposicao = new QVBoxLayout(this);
    montaPais(disposicao);
    // With a layout of its own, the window gets the controls as direct children and places neither
    // them nor the view; preparaCampos, called from aplicaOpcoes, receives the window once they
    // exist.
    if (d_.disposicaoPropria) {
        for (const DescricaoJanela::Campo& c : std::as_const(d_.campos))
            criaControlo(c, this);
    } else {
        montaCampos(disposicao);
    }

    // One of the two views is built, never both. Code that suits either goes through vista_; what
    // is particular to one tests its pointer first.
    if (d_.colunaIcone.isEmpty()) {
        DBGrid1 = new QTableView(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setModel(modelo_);
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
        ColunasGrelha::aplica(DBGrid1);
        vista_ = DBGrid1;
    } else {
        ListView1 = new QListWidget(this);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setViewMode(QListView::IconMode);
        ListView1->setIconSize(QSize(32, 32));
        ListView1->setResizeMode(QListView::Adjust);
        ListView1->setMovement(QListView::Static);
        ListView1->setGridSize(QSize(96, 64));
        connect(ListView1, &QListWidget::itemDoubleClicked, this, &JanelaTabela::Altera);
        vista_ = ListView1;
    }
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setMinimumSize(std::max(Ecra::px(d_.larguraGrelha), ColunasGrelha::larguraMinima(vista_)),
                           Ecra::px(d_.alturaGrelha));
    EDivTeclado::PoeTag(vista_, QStringLiteral("1"));
    if (!d_.disposicaoPropria)
        disposicao->addWidget(vista_);
    // Connected after setModel, which gives the grid a new selection model and would leave an
    // earlier connection on the old one. Having no current row is passed on as -1, which empties
    // the fields while browsing.
    connect(vista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) { mostraLinha(actual.isValid() ? actual.row() : -1); });

    montaBotoes(disposicao);
    // Holds the window at the size its layout asks for, so its least and greatest sizes are equal,
    // the mark by which JanelaFilha::segueTamanhoFixo knows a fixed window.
    disposicao->setSizeConstraint(QLayout::SetFixedSize);

    // The table of enabled controls.
    for (QPushButton* b : {novo, alterar, eliminar, saida})
        defineActivo(b, Estado::Consulta);
    for (QPushButton* b : {registar, cancelar})
        defineActivo(b, Estado::Novo | Estado::Alteracao);
    defineActivo(vista_, Estado::Consulta);
    // The code can be typed for a new row only; a change keeps the key it started from. A field
    // that names a check box in dependeDe also needs that box ticked. An empty or unknown name
    // gives no box, and the field then follows the state alone.
    for (const CampoJanela& c : std::as_const(campos_)) {
        if (c.controlo == campoCodigo()) {
            defineActivo(c.controlo, Estado::Novo);
            if (auto* texto = qobject_cast<QLineEdit*>(c.controlo))
                Colagem::de(texto)->defineRegra(Colagem::codigo);
        } else if (auto* caixa = qobject_cast<QCheckBox*>(campo(c.d.dependeDe))) {
            defineActivo(c.controlo, Estado::Novo | Estado::Alteracao, [caixa] { return caixa->isChecked(); });
        } else {
            defineActivo(c.controlo, Estado::Novo | Estado::Alteracao);
        }
    }

    aplicaOpcoes();
    EDiv::InstalaTeclado(this);
    // The order matters: the list is read under the current parent rows, so these come first, and
    // a field over a table can show only a code already among its entries, so the entries come
    // before the first row. entraEm is last, as it puts the focus on the filled view.
    carregaPais(0);
    recarregaListas();
    releLista(0);
    entraEm(Estado::Consulta);
}

JanelaTabela::~JanelaTabela() = default;

void JanelaTabela::montaCampos(QVBoxLayout* disposicao)
{
    QMap<int, QHBoxLayout*> linhas;
    // Each frame by its row and caption, with its last line of fields.
    QMap<std::pair<int, QString>, std::pair<QGroupBox*, QHBoxLayout*>> molduras;
    for (const DescricaoJanela::Campo& c : d_.campos) {
        QHBoxLayout*& linha = linhas[c.linha];
        if (!linha) {
            linha = new QHBoxLayout;
            disposicao->addLayout(linha);
        }
        // Row and caption together tell frames apart, so one caption on two rows makes two frames.
        // The entry is empty at its first use and is filled in through these references.
        auto& [caixa, ultimaLinha] = molduras[{c.linha, c.moldura}];
        if (!caixa) {
            caixa = new QGroupBox(c.moldura, this);
            caixa->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75));
            new QVBoxLayout(caixa);
            // The size of the frame's first field is its stretch: frames begun by fields of 10 and
            // 30 on one row share the spare width about 1 to 3.
            linha->addWidget(caixa, c.tamanho);
        }
        // The first field of a frame has no line to join, so it starts one even when it is marked
        // to stand beside another.
        if (!c.aoLado || !ultimaLinha) {
            ultimaLinha = new QHBoxLayout;
            static_cast<QVBoxLayout*>(caixa->layout())->addLayout(ultimaLinha);
        }
        // A captioned check box takes no stretch and leaves the spare width to the fields on its
        // line.
        ultimaLinha->addWidget(criaControlo(c, caixa), c.marca.isEmpty() ? 1 : 0);
    }
}

// Makes the control of one field with the functions that read and show its value, then names it,
// tags it and lets eventFilter watch its focus. The order of the calls matters: the first entry of
// campos_ is taken for the code, and the second gets the focus in a change when nothing else is
// described.
QWidget* JanelaTabela::criaControlo(const DescricaoJanela::Campo& c, QWidget* pai)
{
    CampoJanela novoCampo{c, nullptr, {}, {}, {}};
    using Tipo = DescricaoJanela::Campo::Tipo;
    // Amounts and option lists are decided by type even when they have a caption; with any other
    // type a caption makes the field a check box.
    if (c.tipo == Tipo::Valor || c.tipo == Tipo::Opcoes) {
        criaControloSolto(novoCampo, pai);
    } else if (!c.marca.isEmpty()) {
        auto* caixa = new QCheckBox(c.marca, pai);
        novoCampo.controlo = caixa;
        novoCampo.le = [caixa] { return QVariant(caixa->isChecked() ? 1 : 0); };
        novoCampo.mostra = [caixa](const QVariant& v) { caixa->setChecked(Sql::sim(v)); };
        // Unticking the box empties the fields that depend on it; only the
        // user's click counts, not a row shown while browsing.
        connect(caixa, &QCheckBox::clicked, this, [this, caixa](bool marcada) {
            if (!marcada) {
                for (const CampoJanela& dependente : std::as_const(campos_))
                    if (campo(dependente.d.dependeDe) == caixa)
                        dependente.mostra(QVariant());
            }
            // The condition of the dependent fields reads this box, so it is evaluated again after
            // a click in either direction.
            aplicaEstado();
        });
    } else if (c.tipo != Tipo::Texto) {
        criaControloEspecial(novoCampo, pai);
    } else {
        auto* texto = new QLineEdit(pai);
        texto->setFont(Ecra::fonte(QStringLiteral("Courier New"), 11.25));
        if (c.tamanho > 0)
            texto->setMaxLength(c.tamanho);
        ControlosJanela::larguraCodigo(texto, c.tamanho);
        novoCampo.controlo = texto;
        novoCampo.le = [texto] { return QVariant(texto->text()); };
        novoCampo.mostra = [texto](const QVariant& v) { texto->setText(Sql::texto(v)); };
    }
    novoCampo.controlo->setObjectName(c.controlo);
    EDivTeclado::PoeTag(novoCampo.controlo, c.semTag ? QString() : QStringLiteral("1"));
    novoCampo.controlo->installEventFilter(this);
    campos_ << novoCampo;
    return novoCampo.controlo;
}

void JanelaTabela::montaBotoes(QVBoxLayout* disposicao)
{
    auto botao = [this](const QString& nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        // In a QDialog a push button is auto-default unless told otherwise, and Enter could press
        // it from a field.
        b->setAutoDefault(false);
        EDivTeclado::PoeTag(b, QStringLiteral("1"));
        return b;
    };
    novo = botao(QStringLiteral("novo"), d_.legendaNovo);
    alterar = botao(QStringLiteral("alterar"), d_.legendaAlterar);
    registar = botao(QStringLiteral("registar"), QStringLiteral("&Registar"));
    eliminar = botao(QStringLiteral("eliminar"), QStringLiteral("&Eliminar"));
    cancelar = botao(QStringLiteral("cancelar"), QStringLiteral("&Cancelar"));
    saida = botao(QStringLiteral("saida"), d_.legendaSaida);
    QFont negrito = saida->font();
    negrito.setBold(true);
    saida->setFont(negrito);

    auto* linha = new QHBoxLayout;
    const QList<QPushButton*> todos{novo, alterar, registar, eliminar, cancelar, saida};
    if (d_.botoes.isEmpty()) {
        for (QPushButton* b : todos)
            linha->addWidget(b);
    } else {
        // The buttons left out still exist, since the table of enabled controls and the
        // connections below use them; hidden, they do not show unplaced in the window's corner.
        // The described names also set the order, and a name that fits no button is passed over.
        for (QPushButton* b : todos)
            b->hide();
        for (const QString& nome : std::as_const(d_.botoes)) {
            for (QPushButton* b : todos) {
                if (b->objectName() == nome) {
                    linha->addWidget(b);
                    b->show();
                }
            }
        }
    }
    disposicao->addLayout(linha);

    connect(novo, &QPushButton::clicked, this, &JanelaTabela::Novo);
    connect(alterar, &QPushButton::clicked, this, &JanelaTabela::Altera);
    connect(registar, &QPushButton::clicked, this, &JanelaTabela::Regista);
    connect(eliminar, &QPushButton::clicked, this, &JanelaTabela::Elimina);
    connect(cancelar, &QPushButton::clicked, this, &JanelaTabela::Cancela);
    connect(saida, &QPushButton::clicked, this, &JanelaTabela::Sai);
}

QWidget* JanelaTabela::campo(const QString& controlo) const
{
    // An empty name gives null, so a field without dependeDe is never taken for a dependant of
    // some box.
    if (controlo.isEmpty())
        return nullptr;
    for (const CampoJanela& c : campos_)
        if (c.d.controlo == controlo)
            return c.controlo;
    return nullptr;
}

QWidget* JanelaTabela::campoCodigo() const { return campos_.isEmpty() ? nullptr : campos_.first().controlo; }

int JanelaTabela::linhaActual() const
{
    const QModelIndex i = vista_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int JanelaTabela::linhas() const { return modelo_->linhas(); }

// Sets in which states a control is enabled, with an optional further condition. A control has one
// entry, so a later call replaces the earlier one, and the result is applied at once.
void JanelaTabela::defineActivo(QWidget* controlo, Estados estados, std::function<bool()> condicao)
{
    ControloActivo entrada{controlo, estados, std::move(condicao)};
    auto proprio = std::find_if(activos_.begin(), activos_.end(),
                                [controlo](const ControloActivo& a) { return a.controlo == controlo; });
    if (proprio != activos_.end())
        *proprio = std::move(entrada);
    else
        activos_ << std::move(entrada);
    aplicaEstado();
}

void JanelaTabela::aplicaEstado()
{
    // The condition is asked only in a state that allows the control; without one, the state alone
    // decides.
    for (const ControloActivo& a : std::as_const(activos_))
        a.controlo->setEnabled(a.estados.testFlag(estado_) && (!a.condicao || a.condicao()));
}

void JanelaTabela::entraEm(Estado estado)
{
    estado_ = estado;
    // Comes before the focus is given, because Qt does not give the focus to a disabled widget,
    // and the field wanted may have been disabled until now.
    aplicaEstado();
    QWidget* foco = vista_;
    // A new row starts at the code. A change, where the code is disabled, starts at the described
    // field or else at the second one; with a single field the focus is left where it is.
    if (estado == Estado::Novo)
        foco = campoCodigo();
    else if (estado == Estado::Alteracao)
        foco = d_.campoAlteracao.isEmpty() ? (campos_.size() > 1 ? campos_.at(1).controlo : nullptr)
                                           : campo(d_.campoAlteracao);
    // The hook may answer null, and the field chosen above then stands.
    if (estado == Estado::Alteracao && d_.focoAlteracao)
        if (QWidget* proprio = d_.focoAlteracao())
            foco = proprio;
    if (foco)
        foca(foco);
}

void JanelaTabela::releLista(int linha)
{
    // A failed reading gives no list: the model keeps the rows it had, and only the current row is
    // set and shown again.
    if (std::optional<QList<QSqlRecord>> lidas = calculaGuardado([this] { return leLinhas(); })) {
        modelo_->defineLinhas(std::move(*lidas));
        mostraIcones();
    }
    poeLinhaLida(linha);
}

void JanelaTabela::poeLinhaLida(int linha)
{
    // With a semSeleccao text the user has to pick a row, so none is made current. Otherwise a
    // negative number means the last row, and one past the end is cut to it: of five rows, both -1
    // and 9 give row 4. An empty table gives -1, no row.
    if (!d_.semSeleccao.isEmpty())
        poeLinha(-1);
    else
        poeLinha(linha < 0 ? modelo_->linhas() - 1 : std::min(linha, modelo_->linhas() - 1));
    // Called directly, since the view does not signal when the row number stays the same, though
    // the row's contents may be new.
    mostraLinha(linhaActual());
}

QList<QSqlRecord> JanelaTabela::leLinhas() const
{
    // A filter set by defineFiltro comes first, then a described order; in both cases the list is
    // read without looking at the parent grids, which count only when neither is there. Errors
    // pass to the caller: releLista shows them, releAposGravar hands them back.
    if (filtro_)
        return regras_.listaFiltrada(*filtro_);
    if (!d_.ordem.isEmpty())
        return regras_.listaFiltrada(FiltroTabela{{}, {}, d_.ordem});
    return listaNoAmbito();
}

void JanelaTabela::mostraIcones()
{
    // The icon list keeps items of its own, not the model, so it is filled again whenever the
    // model's rows are replaced. Item and model row must have the same number, because the view's
    // current row is used to look up the model.
    if (!ListView1)
        return;
    ListView1->clear();
    const QIcon icone(d_.icone);
    for (int i = 0; i < modelo_->linhas(); ++i)
        new QListWidgetItem(icone, Sql::texto(modelo_->linha(i).value(d_.colunaIcone)), ListView1);
}

void JanelaTabela::poeLinha(int linha)
{
    if (linha < 0) {
        vista_->setCurrentIndex({});
        return;
    }
    vista_->setCurrentIndex(vista_->model()->index(linha, 0));
    if (DBGrid1)
        DBGrid1->selectRow(linha);
}

void JanelaTabela::mostraLinha(int linha)
{
    // A pending edit keeps what the user typed.
    if (estado_ != Estado::Consulta)
        return;
    if (linha < 0 || linha >= modelo_->linhas())
        limpaCampos();
    else
        mostra(modelo_->linha(linha));
}

void JanelaTabela::mostra(const QSqlRecord& registo)
{
    for (const CampoJanela& c : std::as_const(campos_))
        c.mostra(registo.value(c.d.coluna));
    // Called when all fields are set, so that the hook finds a whole row; limpaCampos does the
    // same for an empty one.
    if (d_.aposMostrar)
        d_.aposMostrar();
}

void JanelaTabela::limpaCampos()
{
    for (const CampoJanela& c : std::as_const(campos_)) {
        // A field that keeps unknown keys would take a null as a stored value to write back; its
        // limpa forgets the stored value instead.
        if (c.limpa)
            c.limpa();
        else
            c.mostra(QVariant());
    }
    if (d_.aposMostrar)
        d_.aposMostrar();
}

QVariantMap JanelaTabela::valores() const
{
    QVariantMap r;
    // Keyed by column, so of two fields on the same column the later one's value counts.
    for (const CampoJanela& c : campos_)
        r.insert(c.d.coluna, c.le());
    return r;
}

void JanelaTabela::mensagem(const QString& texto) { Dialogo::mensagem(Dialogo::Icone::Nenhum, texto); }

// Gives the row that a change or deletion works on, or nothing once the user has been told why.
// Without a semSeleccao text, the first row stands in for a missing current one; with it, the row
// has to be both current and selected.
std::optional<QSqlRecord> JanelaTabela::linhaDoPasso(const QString& vazio)
{
    if (modelo_->linhas() == 0) {
        mensagem(vazio);
        return std::nullopt;
    }
    if (d_.semSeleccao.isEmpty())
        return modelo_->linha(std::max(0, linhaActual()));
    const QModelIndex actual = vista_->currentIndex();
    if (!actual.isValid() || !vista_->selectionModel()->isSelected(actual)) {
        mensagem(d_.semSeleccao);
        return std::nullopt;
    }
    return modelo_->linha(actual.row());
}

void JanelaTabela::editaEmDialogo(const std::optional<RegistoCarregado>& registo)
{
    // The editor does the whole edit while this window stays in browsing, so the list is read
    // again whatever came of it.
    d_.editor(registo);
    releLista(0);
}

void JanelaTabela::Novo()
{
    if (estado_ != Estado::Consulta)
        return;
    if (d_.verificaNovo && !d_.verificaNovo())
        return;
    // Asked only for the refusal here; Regista takes the parent keys afresh when it saves.
    if (!ambitoDoNovo())
        return;
    if (d_.editor) {
        editaEmDialogo(std::nullopt);
        return;
    }
    carregado_.reset();
    // Set before the fields are touched, so that a row change arriving meanwhile shows nothing
    // over the new row; entraEm below applies it to the controls.
    estado_ = Estado::Novo;
    recarregaListas();
    QList<std::pair<const CampoJanela*, QVariant>> mantidos;
    // Values to be carried over are read before limpaCampos wipes them and put back after it. The
    // pointers hold because campos_ does not change in between.
    for (const CampoJanela& c : std::as_const(campos_))
        if (c.d.mantemNoNovo)
            mantidos.append({&c, c.le()});
    limpaCampos();
    for (const auto& [c, v] : std::as_const(mantidos))
        c->mostra(v);
    entraEm(Estado::Novo);
    // Needs the code field enabled and focused, which entraEm has just seen to: the proposal
    // places its caret or selection only in a field that has the focus.
    if (d_.propoeCodigo)
        propoeCodigoNovo();
    if (d_.aoNovo)
        d_.aoNovo();
}

void JanelaTabela::Altera()
{
    if (estado_ != Estado::Consulta)
        return;
    const std::optional<QSqlRecord> listada = linhaDoPasso(d_.vazioAlterar);
    if (!listada || (d_.verificaAlteracao && !d_.verificaAlteracao(*listada)))
        return;
    // The row as it stands now is what the change starts from, and what the
    // save checks it against.
    const QVariantMap chave = regras_.chave(*listada);
    std::optional<std::optional<RegistoCarregado>> lido =
        calculaGuardado([this, &chave] { return regras_.carrega(chave); });
    // The two layers differ: an empty outer value means that the reading failed, which ends the
    // step; an empty inner one means that it worked but the row is gone, which gets its own
    // message and a fresh list.
    if (!lido)
        return;
    if (!*lido) {
        Dialogo::mensagem(d_.iconeDesaparecido, d_.desaparecido);
        releLista(0);
        return;
    }
    if (d_.editor) {
        editaEmDialogo(*lido);
        return;
    }
    carregado_ = std::move(*lido);
    // The state comes first, as in Novo. The lists are read before the row is shown, since a field
    // can choose only an entry it holds, and the row is shown before entraEm, whose conditions
    // look at the check boxes just set.
    estado_ = Estado::Alteracao;
    recarregaListas();
    mostra(carregado_->registo());
    entraEm(Estado::Alteracao);
}

void JanelaTabela::Regista()
{
    if (estado_ == Estado::Consulta)
        return;
    const bool emNovo = estado_ == Estado::Novo;
    auto* codigo = qobject_cast<QLineEdit*>(campoCodigo());
    // eventFilter completes the code when the field loses the focus, but Regista can run while the
    // field still has it. One code may thus pass through preencheCodigo twice, which should leave
    // a completed code as it is.
    if (emNovo && codigo && d_.preencheCodigo)
        codigo->setText(d_.preencheCodigo(codigo->text()));
    const QString recusa = d_.verificaCodigo && codigo ? d_.verificaCodigo(codigo->text()) : QString();
    if (!recusa.isEmpty()) {
        mensagem(recusa);
        // In a change the code field is disabled, so the focus goes back to it for a new row only.
        if (emNovo)
            foca(codigo);
        return;
    }
    // A new row is stored under the current parent rows, if its code is free there.
    std::optional<QVariantMap> ambitoNovo;
    if (emNovo) {
        ambitoNovo = ambitoDoNovo();
        if (!ambitoNovo || !codigoLivre(*ambitoNovo))
            return;
    }
    QVariantMap v = valores();
    // Merged before verificaRegisto, so that it judges the row with its parent keys; these replace
    // the value of a field on the same column.
    if (ambitoNovo)
        v.insert(*ambitoNovo);
    if (d_.verificaRegisto && !d_.verificaRegisto(v))
        return;
    // Three outcomes: true when the row is written, false when the row to change is no longer
    // there, and nothing when the write failed. An empty optional does not equal false, so the
    // message below appears only for the missing row.
    const std::optional<bool> gravado = calculaGuardado([this, emNovo, &v] {
        if (emNovo) {
            regras_.cria(v);
            return true;
        }
        return regras_.altera(*carregado_, v);
    });
    if (gravado == false)
        mensagem(DesaparecidoAoGravar);
    if (!gravado.value_or(false)) {
        // Nothing was written: the typed values stay for the user to correct.
        entraEm(estado_);
        return;
    }
    // Taken out of the member, as the edit is over, but kept for releAposGravar, which may need it
    // to rebuild the saved row. The state changes before the list is read because mostraLinha
    // leaves the fields alone during an edit.
    const std::optional<RegistoCarregado> alterado = std::exchange(carregado_, std::nullopt);
    estado_ = Estado::Consulta;
    const std::exception_ptr falha = releAposGravar(v, alterado);
    entraEm(Estado::Consulta);
    // Reported once the window is back in browsing, with a heading that says the row was saved, so
    // that the user does not enter it a second time.
    if (falha)
        mostraExcepcao(falha, GravadoSemLista);
    if (emNovo && d_.novoAposGravar)
        Novo();
}

// Reads the list after a save. A failure is returned rather than shown, because the row is already
// stored and must not look refused; null means that the list is fresh.
std::exception_ptr JanelaTabela::releAposGravar(const QVariantMap& valores, const std::optional<RegistoCarregado>& alterado)
{
    std::exception_ptr falha;
    try {
        modelo_->defineLinhas(repeteConflitos([this] { return leLinhas(); }));
    } catch (...) {
        falha = std::current_exception();
    }
    if (!falha) {
        mostraIcones();
        poeLinhaLida(0);
        return nullptr;
    }
    // The server out of reach since the save, say: the rows stay as listed,
    // with the saved one among them as it was written, current and shown.
    {
        QList<QSqlRecord> linhas;
        for (int i = 0; i < modelo_->linhas(); ++i)
            linhas << modelo_->linha(i);
        // A row already listed serves as the pattern for the record; with an empty list an empty
        // record is passed.
        const QSqlRecord gravado =
            registoGravado(regras_, valores, alterado, linhas.isEmpty() ? QSqlRecord() : linhas.first());
        const QVariantMap chave = regras_.chave(gravado);
        // Matched by key: a changed row is replaced where it stands, and one not found goes to the
        // end, so that with three rows listed it becomes row 3. The position is worked out before
        // the list is moved into the model.
        auto onde = std::find_if(linhas.begin(), linhas.end(),
                                 [&](const QSqlRecord& l) { return regras_.chave(l) == chave; });
        if (onde == linhas.end())
            onde = linhas.insert(linhas.end(), gravado);
        else
            *onde = gravado;
        const int linha = int(onde - linhas.begin());
        modelo_->defineLinhas(std::move(linhas));
        mostraIcones();
        poeLinha(linha);
        mostra(gravado);
    }
    return falha;
}

void JanelaTabela::Elimina()
{
    if (estado_ != Estado::Consulta)
        return;
    const std::optional<QSqlRecord> listada = linhaDoPasso(d_.vazioEliminar);
    if (!listada || (d_.verificaEliminacao && !d_.verificaEliminacao(*listada)))
        return;
    // Deleted only while it is as listed.
    const QVariantMap chave = regras_.chave(*listada);
    // A failed check refuses the deletion, after showing why.
    const std::optional<int> referencia = calculaGuardado([this, &chave] { return regras_.referencia(chave); });
    if (!referencia)
        return;
    if (*referencia >= 0) {
        recusaReferencia(*referencia);
        return;
    }
    // Asked after the checks, so that the user does not confirm a deletion already known to be
    // refused. Any answer but 1 deletes nothing.
    if (Alerta.pergunta(QStringLiteral("ELIMINAÇÃO"),
                        d_.perguntaEliminacao ? d_.perguntaEliminacao(*listada)
                                              : QStringLiteral("Confirma a eliminação ? "),
                        d_.legendaConfirma)
        == 1) {
        // The outcome is examined although the references were checked before: while the question
        // was open the row may have gone or become referenced. A described eliminacao replaces the
        // table's own deletion and reports in the same way.
        const std::optional<RegrasTabela::Eliminacao> feita = calculaGuardado([this, &listada] {
            return d_.eliminacao ? d_.eliminacao(*listada) : regras_.elimina(*listada);
        });
        if (feita && feita->resultado == RegrasTabela::Eliminacao::Desaparecido)
            Dialogo::mensagem(d_.iconeDesaparecido, d_.desaparecido);
        else if (feita && feita->resultado == RegrasTabela::Eliminacao::Referenciado)
            recusaReferencia(feita->referencia);
        releLista(0);
    }
    foca(vista_);
}

void JanelaTabela::Cancela()
{
    if (estado_ == Estado::Consulta)
        return;
    carregado_.reset();
    // Browsing has to be set before the list is read, or mostraLinha would leave the typed values
    // standing. The -1 below asks for the last row.
    estado_ = Estado::Consulta;
    // Read again, so that rows deleted meanwhile are not offered any more.
    releLista(d_.aposCancelar == DescricaoJanela::AposCancelar::Primeira ? 0 : -1);
    entraEm(Estado::Consulta);
}

void JanelaTabela::Sai()
{
    if (estado_ != Estado::Consulta)
        return;
    if (auto* dialogo = qobject_cast<DialogoTabela*>(parentWidget()))
        dialogo->fecha();
    else
        JanelaFilha::fecha(this);
}

void JanelaTabela::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window in a modal dialog of its own stays where the dialog puts it,
    // and leaves alone the child window of whoever opened it.
    if (!qobject_cast<DialogoTabela*>(parentWidget()))
        JanelaFilha::colocaNoCanto(this);
    // The frame that holds it keeps its size too.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // A window can be shown many times. UniqueConnection keeps a single connection, where
        // repeated ones would read the lists several times at one activation; it works with a
        // member function, not with a lambda.
        moldura->setFixedSize(moldura->sizeHint());
        connect(moldura, &QMdiSubWindow::windowStateChanged, this, &JanelaTabela::molduraMudou,
                Qt::UniqueConnection);
    }
}

bool JanelaTabela::event(QEvent* evento)
{
    // The window that holds it (its own, a dialog or the main window) passes
    // its activation down to it.
    if (evento->type() == QEvent::WindowActivate)
        recarregaAoActivar();
    return QWidget::event(evento);
}

bool JanelaTabela::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return QWidget::eventFilter(objecto, evento);
    for (const CampoJanela& c : std::as_const(campos_)) {
        if (c.controlo != objecto)
            continue;
        QWidget* w = c.controlo;
        if (evento->type() == QEvent::FocusIn && c.d.entrada != DescricaoJanela::Entrada::Nenhuma) {
            // After the control's own handling of the focus, which places the caret.
            const DescricaoJanela::Entrada entrada = c.d.entrada;
            // The control is the timer's context, so the call is dropped if the control is
            // destroyed first. The focus may also have moved on by then, hence the test inside.
            QTimer::singleShot(0, w, [w, entrada] {
                if (!w->hasFocus())
                    return;
                if (entrada == DescricaoJanela::Entrada::Sel)
                    Diversos.Sel(w);
                else
                    SeleccionaTexto();
            });
        } else if (evento->type() == QEvent::FocusOut && w == campoCodigo() && estado_ == Estado::Novo
                   && d_.preencheCodigo) {
            // Completes the code before the checks that follow, so that they see "0012", say,
            // rather than the "12" typed, if that is how preencheCodigo fills it.
            if (auto* texto = qobject_cast<QLineEdit*>(w))
                texto->setText(d_.preencheCodigo(texto->text()));
        }
        if (evento->type() == QEvent::FocusOut && w == campoCodigo() && estado_ == Estado::Novo && d_.verificaAoSair)
            verificaCodigoAoSair(static_cast<QFocusEvent*>(evento)->reason());
        if (evento->type() == QEvent::FocusOut && w == campoCodigo() && estado_ == Estado::Novo && d_.aoSairCodigo) {
            if (focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason()))
                d_.aoSairCodigo();
        }
        break;
    }
    return QWidget::eventFilter(objecto, evento);
}

void JanelaTabela::criaControloSolto(CampoJanela& campo, QWidget* pai)
{
    if (campo.d.tipo == DescricaoJanela::Campo::Tipo::Valor) {
        auto* valor = new Valor(pai);
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(QString(16, u'0')));
        campo.controlo = valor;
        campo.le = [valor] { return valor->valor().paraBD(); };
        // Null shows 0; a value that is not an amount too (the schema lets none in).
        campo.mostra = [valor](const QVariant& v) {
            Montante m;
            try {
                m = Montante::daBD(v);
            } catch (const std::exception&) {
            }
            valor->setValor(m);
        };
        return;
    }
    auto* lista = new SelOpta(pai);
    lista->setLISTA(campo.d.lista);
    campo.controlo = lista;
    if (!campo.d.guardaChaveDesconhecida) {
        campo.le = [lista] { return QVariant(lista->Chave()); };
        // A Null, empty or unknown key shows the first entry, never the
        // previous row's, which a change would otherwise store on this one.
        campo.mostra = [lista](const QVariant& v) { lista->setChave(Sql::texto(v)); };
        return;
    }
    // The stored value while it is written back as it is: one that no entry
    // has, until the user picks an entry.
    auto guardado = std::make_shared<std::optional<QVariant>>();
    // The signal comes from the user's choice and not from setChave, so showing a row does not
    // drop its stored value. The value is shared by pointer because the copied functions below and
    // this handler must all see the same one.
    connect(lista->Combo1, &QComboBox::activated, this, [guardado] { guardado->reset(); });
    campo.le = [lista, guardado] { return guardado->has_value() ? **guardado : QVariant(lista->Chave()); };
    // A stored "9" that no entry has stays in guardado, and le gives back "9". A key that has an
    // entry clears it, and le then reads the list. A null or empty value is kept too, to be
    // written back unchanged.
    campo.mostra = [lista, guardado](const QVariant& v) {
        *guardado = v;
        const QString chave = Sql::texto(v);
        if (chave.isEmpty())
            return; // the list stays as it was
        lista->setChave(chave);
        if (lista->Found())
            guardado->reset();
    };
    // A new row starts from the entry shown.
    campo.limpa = [guardado] { guardado->reset(); };
}

void JanelaTabela::aplicaOpcoes()
{
    // Changing the flags hides a window that is on show, so this belongs in the constructor,
    // before the first showing.
    if (d_.caixaFechar)
        setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (d_.grelhaSemTag)
        EDivTeclado::PoeTag(vista_, QString());
    // Runs after the table of enabled controls is filled, so what the hook sets for a control
    // replaces the constructor's choice.
    if (d_.preparaCampos)
        d_.preparaCampos(this);
}

void JanelaTabela::verificaCodigoAoSair(Qt::FocusReason razao)
{
    // A move inside the window only: not the window losing activation, as
    // when the message itself shows.
    if (!focoDoUtilizador(razao))
        return;
    // Once the focus has moved, so that the field can take it back; not when
    // it moved to "&Cancelar", which drops the row.
    QTimer::singleShot(0, this, [this] {
        // Between the loss of focus and this call the new row may have been saved or dropped, and
        // then there is no code left to check.
        auto* codigo = qobject_cast<QLineEdit*>(campoCodigo());
        if (!codigo || estado_ != Estado::Novo || QApplication::focusWidget() == cancelar)
            return;
        const QString recusa = d_.verificaAoSair(codigo->text());
        if (recusa.isEmpty())
            return;
        mensagem(recusa);
        codigo->setFocus(Qt::OtherFocusReason);
    });
}

// The place windows: modal hosting, parent grids, code proposal, duplicate
// check and the refusal per reference.

void JanelaTabela::executaModal(JanelaTabela* janela, QWidget* pai)
{
    if (!janela)
        return;
    // While it is held here, the window has the dialog for its parent; Sai and showEvent tell the
    // modal case by that.
    DialogoTabela dialogo(janela, pai);
    Dialogo::executa(dialogo);
}

QTableView* JanelaTabela::grelhaPai(int i) const
{
    return i >= 0 && i < int(pais_.size()) ? pais_.at(std::size_t(i)).grelha : nullptr;
}

void JanelaTabela::montaPais(QVBoxLayout* disposicao)
{
    for (const DescricaoJanela::Pai& p : std::as_const(d_.pais)) {
        auto* moldura = new QGroupBox(p.moldura, this);
        moldura->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75));
        auto* dentro = new QVBoxLayout(moldura);
        auto* grelha = new QTableView(moldura);
        auto* modelo = new ModeloRegistos(colunasGrelha(p.grelha, camposDaTabela(p.tabela)), this);
        grelha->setObjectName(QStringLiteral("grelhaPai%1").arg(pais_.size()));
        grelha->setFont(font()); // not the frame caption's
        grelha->setModel(modelo);
        grelha->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grelha->setSelectionBehavior(QAbstractItemView::SelectRows);
        grelha->setSelectionMode(QAbstractItemView::SingleSelection);
        grelha->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grelha->verticalHeader()->setDefaultSectionSize(grelha->fontMetrics().height() + 6);
        ColunasGrelha::aplica(grelha);
        grelha->setMinimumSize(std::max(Ecra::px(d_.larguraGrelha), ColunasGrelha::larguraMinima(grelha)),
                               Ecra::px(d_.alturaGrelhaPai));
        EDivTeclado::PoeTag(grelha, QStringLiteral("1"));
        dentro->addWidget(grelha);
        disposicao->addWidget(moldura);
        // The handler keeps the position and not a reference, because pais_ may move its entries
        // as it grows. A new current row in grid 0 fills the grids from 1 down and then the
        // window's own list.
        const int i = int(pais_.size());
        pais_.push_back({grelha, modelo, RegrasTabela(ligacao_->db(), p.tabela)});
        // Another parent row lists the rows below it anew, the first current.
        connect(grelha->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, i] {
            // carregaPais sets current rows itself and works through the levels in one pass;
            // without this test each of those moves would start another reading.
            if (carregandoPais_)
                return;
            carregaPais(i + 1);
            releLista(0);
        });
        defineActivo(grelha, Estado::Consulta);
    }
}

void JanelaTabela::carregaPais(int de)
{
    // Fills the parent grids from the given position down, each under the rows current above it. A
    // grid left without rows, by a failed reading too, has no current row; ambito then gives
    // nothing for the grids below, and they are emptied as well.
    carregandoPais_ = true;
    for (int i = std::max(de, 0); i < int(pais_.size()); ++i) {
        GrelhaPai& p = pais_[std::size_t(i)];
        const std::optional<QVariantMap> acima = ambito(i);
        QList<QSqlRecord> linhas;
        if (acima) {
            if (std::optional<QList<QSqlRecord>> lidas =
                    calculaGuardado([&p, &acima] { return p.regras.lista(*acima); }))
                linhas = std::move(*lidas);
        }
        p.modelo->defineLinhas(std::move(linhas));
        if (p.modelo->linhas() > 0) {
            p.grelha->setCurrentIndex(p.modelo->index(0, 0));
            p.grelha->selectRow(0);
        } else {
            p.grelha->setCurrentIndex({});
        }
    }
    carregandoPais_ = false;
}

std::optional<QVariantMap> JanelaTabela::ambito(int pais) const
{
    // Collects the keys of the current rows in the first grids, as many as asked: 0 gives an empty
    // map, as the top grid has nothing above it, and 2 gives the codes from grids 0 and 1. The
    // value is read from the parent's code column but stored under colunaAmbito. Nothing is
    // returned if one of those grids has no current row.
    QVariantMap r;
    for (std::size_t i = 0; i < pais_.size() && int(i) < pais; ++i) {
        const GrelhaPai& p = pais_[i];
        const QModelIndex actual = p.grelha->currentIndex();
        if (!actual.isValid())
            return std::nullopt;
        r.insert(d_.pais.at(qsizetype(i)).colunaAmbito,
                 p.modelo->linha(actual.row()).value(p.regras.descricao().colunaCodigo));
    }
    return r;
}

std::optional<QVariantMap> JanelaTabela::ambitoDoNovo()
{
    // Names the topmost grid without a current row. A window without parent grids gets an empty
    // map, which still counts as an answer, so Novo and Regista go on.
    for (std::size_t i = 0; i < pais_.size(); ++i) {
        if (!pais_[i].grelha->currentIndex().isValid()) {
            Dialogo::mensagem(Dialogo::Icone::Critico, d_.pais.at(qsizetype(i)).semActual);
            return std::nullopt;
        }
    }
    return ambito();
}

QList<QSqlRecord> JanelaTabela::listaNoAmbito() const
{
    if (pais_.empty())
        return regras_.lista();
    // Without a full set of parent rows the list is empty, not the whole table.
    const std::optional<QVariantMap> a = ambito();
    return a ? regras_.lista(*a) : QList<QSqlRecord>();
}

void JanelaTabela::propoeCodigoNovo()
{
    auto* texto = qobject_cast<QLineEdit*>(campoCodigo());
    const std::optional<QVariantMap> a = ambito();
    if (!texto || !a)
        return;
    const std::optional<QString> proposta = calculaGuardado([this, &a] { return regras_.proximoCodigo(*a); });
    // A failed reading does not stop the new row: the field stays as it is, and the user types the
    // code.
    if (!proposta)
        return;
    // A proposal longer than the field ("10000") is shown whole, and
    // "&Registar" refuses it; the field takes its own width again next time.
    const int tamanho = campos_.first().d.tamanho;
    // Set before the text, which a shorter limit would cut: a field of 4 gets a limit of 5 for
    // "10000", and 4 again when the next proposal is "0042". A size of 0 sets no limit of its own,
    // and 32767 is QLineEdit's default.
    texto->setMaxLength(std::max<int>(tamanho > 0 ? tamanho : 32767, int(proposta->size())));
    texto->setText(*proposta);
    // After the selection that the field makes on getting the focus.
    const bool seleccionada = d_.propostaSeleccionada;
    QTimer::singleShot(0, texto, [texto, seleccionada] {
        if (!texto->hasFocus())
            return;
        if (seleccionada)
            texto->selectAll();
        else
            texto->setCursorPosition(int(texto->text().size()));
    });
}

bool JanelaTabela::codigoLivre(const QVariantMap& ambito)
{
    auto* codigo = qobject_cast<QLineEdit*>(campoCodigo());
    // Without a text for duplicates, or with a code that is not a line of text, nothing is looked
    // up and the code passes.
    if (d_.duplicado.isEmpty() || !codigo)
        return true;
    QVariantMap chave = ambito;
    chave.insert(d_.tabela.colunaCodigo, codigo->text());
    const std::optional<bool> existe = calculaGuardado([this, &chave] { return regras_.existe(chave); });
    // Only a definite "no" lets the code pass. A code already there gets the message; a failed
    // check adds none here, but it refuses the save too and brings the focus back to the code.
    if (existe == false)
        return true;
    if (existe)
        Dialogo::mensagem(Dialogo::Icone::Critico, d_.duplicado);
    codigo->setFocus(Qt::OtherFocusReason);
    return false;
}

void JanelaTabela::recusaReferencia(int referencia)
{
    // The position of the reference picks its text in recusas; one beyond the texts given gets the
    // general refusal.
    const QString texto =
        referencia >= 0 && referencia < d_.recusas.size() ? d_.recusas.at(referencia) : d_.recusa;
    Dialogo::mensagem(d_.iconeRecusa, texto);
}

// Multi-page forms, lists over tables and searches.

QWidget* JanelaTabela::criaControloEspecial(CampoJanela& campo, QWidget* pai)
{
    using Tipo = DescricaoJanela::Campo::Tipo;
    const DescricaoJanela::Campo& c = campo.d;
    if (c.tipo == Tipo::Multilinha) {
        auto* texto = new CaixaMultilinha(pai);
        texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without this, Tab would be typed into the text instead of leading to the next field.
        texto->setTabChangesFocus(true);
        FiltroTeclado::dispensa(texto);
        campo.controlo = texto;
        campo.le = [texto] { return QVariant(texto->texto()); };
        campo.mostra = [texto](const QVariant& v) { texto->setPlainText(Sql::texto(v)); };
    } else {
        auto* lista = new QComboBox(pai);
        lista->setEditable(false);
        lista->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75));
        campo.controlo = lista;
        campo.le = [lista] { return lista->currentIndex() < 0 ? QVariant() : lista->currentData(); };
        // Case, and blanks around the stored value, do not count. An empty code, or one that is
        // not in the list, chooses nothing, and le then gives null, which is why the entries must
        // be read before a row is shown.
        campo.mostra = [lista](const QVariant& v) {
            const QString codigo = Sql::texto(v).trimmed();
            int i = -1;
            for (int n = 0; n < lista->count() && i < 0 && !codigo.isEmpty(); ++n)
                if (lista->itemData(n).toString().compare(codigo, Qt::CaseInsensitive) == 0)
                    i = n;
            lista->setCurrentIndex(i);
        };
        // The table's rows as they stand, the choice kept when still there.
        const QString tabela = c.lista;
        // Captured as a copy of the name, since c belongs to a local of criaControlo that is gone
        // when the list is read. If the reading fails, the old entries and the choice stay.
        campo.recarrega = [this, lista, tabela] {
            const std::optional<std::vector<RegistoCodigo>> linhas =
                calculaGuardado([this, &tabela] { return listaCodigos(ligacao_->db(), tabela); });
            if (!linhas)
                return false;
            const QVariant escolhido = lista->currentIndex() < 0 ? QVariant() : lista->currentData();
            lista->clear();
            for (const RegistoCodigo& r : *linhas)
                lista->addItem(r.descricao, r.codigo);
            lista->setCurrentIndex(escolhido.isNull() ? -1 : lista->findData(escolhido));
            return true;
        };
    }
    return campo.controlo;
}

bool JanelaTabela::recarregaListas()
{
    bool lidas = true;
    // A failure does not end the round, so the remaining lists are still read. One failure is
    // enough to stop further readings on activation, whose message would come back with each
    // return to the window, until a reading from Novo or Altera succeeds.
    for (const CampoJanela& c : std::as_const(campos_))
        if (c.recarrega && !c.recarrega())
            lidas = false;
    listasLidas_ = lidas;
    return lidas;
}

void JanelaTabela::recarregaAoActivar()
{
    // Not again while a message of the reading itself takes and gives back
    // the activation.
    if (!listasLidas_ || recarregando_ || !isVisible())
        return;
    recarregando_ = true;
    recarregaListas();
    recarregando_ = false;
}

void JanelaTabela::molduraMudou(Qt::WindowStates antes, Qt::WindowStates agora)
{
    // The signal also comes for other changes of state, such as maximising; only the step from
    // inactive to active reads the lists.
    if (agora.testFlag(Qt::WindowActive) && !antes.testFlag(Qt::WindowActive))
        recarregaAoActivar();
}

void JanelaTabela::foca(QWidget* controlo)
{
    if (!controlo)
        return;
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is a widget whose parent is
    // such a stack and whose grandparent is the tab widget. The climb turns each tab widget on the
    // way, nested ones included, so that the control is in view when it gets the focus.
    for (QWidget* w = controlo; w && w != this; w = w->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr)
            abas->setCurrentWidget(w);
    }
    controlo->setFocus(Qt::OtherFocusReason);
}

void JanelaTabela::defineFiltro(std::optional<FiltroTabela> filtro)
{
    // The filter stays for later readings, after a save, a deletion or a cancelled edit, until
    // another call replaces it; nullopt takes it away.
    filtro_ = std::move(filtro);
    releLista(0);
}

QSqlDatabase& JanelaTabela::db() { return ligacao_->db(); }
