/*
 * Attributes a supplier's commitments to one invoice, in whole or in part, until the invoice's
 * balance is used up. The constructor lays out the window and takes its connection; mostra then
 * loads the list and runs the dialog only if there is something to show. Selecting a row passes
 * through linhaMudou, which fills the lower fields that Atribuir_Click checks and turns into an
 * Atribuicao. After each success the balance is lowered, the list read again and atribuido
 * emitted, so several attributions can be made in one showing.
 */
#include "commitments/ui/WFolCat.h"

#include "commitments/AtribuicaoCativos.h"
#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/ModeloConsulta.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Coluna = AtribuicaoCativos::ColunaCativo;

// The query's columns from this index on, such as the record number, are hidden in the grid but
// still read through DMovFor->record(). It has to agree with the number of columns defined for the
// grid.
constexpr int ColunasVisiveis = 6;

void mensagem(const QString& texto) { Dialogo::mensagem(Dialogo::Icone::Nenhum, texto); }

QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* valorRotulo(QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(Ecra::px(285));
    return l;
}

} // namespace

WFolCat::WFolCat(const DadosFolCat& dados, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , NomeFor(valorRotulo(this))
    , TipoNum(valorRotulo(this))
    , ValorDoc(valorRotulo(this))
    , DBGrid1(new QTableView(this))
    , DMovFor(new ModeloConsulta(this))
    , LTipo(valorRotulo(this))
    , LNumero(valorRotulo(this))
    , LValor(new Valor(this))
    , LValorAtrib(new Valor(this))
    , Saldo(new Valor(this))
    , Atribuir(new QPushButton(QStringLiteral("&Atribuir"), this))
    , Fechar(new QPushButton(QStringLiteral("&Fechar"), this))
    , dados_(dados)
{
    setWindowTitle(QStringLiteral("Atribuição de Cativos a Documentos de Fornecedores"));
    PoeIcone(this);

    LValor->setObjectName(QStringLiteral("LValor"));
    LValorAtrib->setObjectName(QStringLiteral("LValorAtrib"));
    Saldo->setObjectName(QStringLiteral("Saldo"));
    // The commitment's amount and the invoice's balance are what the checks
    // hold the amount against: shown, not typed.
    LValor->setLocked(true);
    Saldo->setLocked(true);
    for (QPushButton* b : {Atribuir, Fechar})
        b->setAutoDefault(false);

    auto* cima = new QGridLayout;
    cima->addWidget(rotulo(QStringLiteral("Nome do Fornecedor:"), this), 0, 0);
    cima->addWidget(NomeFor, 0, 1, 1, 3);
    cima->addWidget(rotulo(QStringLiteral("Documento :"), this), 1, 0);
    cima->addWidget(TipoNum, 1, 1);
    cima->addWidget(rotulo(QStringLiteral("Valor do Doc.:"), this), 1, 2);
    cima->addWidget(ValorDoc, 1, 3);
    cima->setColumnStretch(1, 2);
    cima->setColumnStretch(3, 1);

    auto* grelha = new QGroupBox(QStringLiteral("Documentos que Cativam Verba"), this);
    auto* lg = new QVBoxLayout(grelha);
    lg->addWidget(DBGrid1);
    // The date as "dd-mm-yyyy", the amount by the "#,###,###,###.###" mask.
    using T = ModeloConsulta::Coluna::Tipo;
    // The layout's widths, never narrower than a code, a date or an amount.
    DMovFor->defineColunas({{.titulo = QStringLiteral("Tipo"), .tamanho = 2, .largura = 500},
                            {.titulo = QStringLiteral("Número"), .tamanho = 12, .largura = 1300},
                            {.titulo = QStringLiteral("DATA"), .tipo = T::Data, .largura = 1200},
                            {.titulo = QStringLiteral("Observações"), .largura = 2600},
                            {.titulo = QStringLiteral("Valor"), .tipo = T::Mascara, .largura = 1400},
                            {.titulo = QStringLiteral("Rúbrica"), .tamanho = 20, .largura = 1900}});
    // The model must be set before leCativos runs, because setModel gives the grid the selection
    // model that leCativos connects to.
    DBGrid1->setModel(DMovFor);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    ColunasGrelha::aplica(DBGrid1);

    auto* baixo = new QGridLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Tipo"), this), 0, 0);
    baixo->addWidget(new QLabel(QStringLiteral("Número"), this), 0, 1);
    baixo->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 2);
    baixo->addWidget(new QLabel(QStringLiteral("Valor a Atrib.:"), this), 0, 3);
    baixo->addWidget(new QLabel(QStringLiteral("Saldo Da Factura"), this), 0, 4);
    baixo->addWidget(LTipo, 1, 0);
    baixo->addWidget(LNumero, 1, 1);
    baixo->addWidget(LValor, 1, 2);
    baixo->addWidget(LValorAtrib, 1, 3);
    baixo->addWidget(Saldo, 1, 4);
    baixo->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Atribuir);
    botoes->addWidget(Fechar);

    auto* l = new QVBoxLayout(this);
    l->addLayout(cima);
    l->addWidget(grelha, 1);
    l->addLayout(baixo);
    l->addLayout(botoes);

    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    NomeFor->setText(dados_.NomeFor);
    TipoNum->setText(dados_.TipoNum);
    ValorDoc->setText(dados_.ValorDoc);
    Saldo->setValor(dados_.Saldo);
    Atribuir->setEnabled(false);

    // The key arrives by reference: 13 is Enter, and setting it to 0 marks it as used. Enter in
    // the amount thus only moves to the button, and a second Enter makes the attribution.
    connect(LValorAtrib, &Valor::KeyPress, this, [this](int16_t& k) {
        if (k == 13) {
            k = 0;
            Atribuir->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(Atribuir, &QPushButton::clicked, this, &WFolCat::Atribuir_Click);
    // Closing accepts the dialog even when nothing was attributed, so the result of mostra does
    // not tell whether anything changed; atribuido does.
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
    LTipo->setMinimumWidth(Ecra::px(600));
    setFixedSize(Ecra::px(11400), Ecra::px(6200));

    ligacao_ = ligacaoDaJanela();
}

// Members are destroyed before the QDialog base deletes its children, so without this the model
// would still hold its query when ligacao_ goes.
WFolCat::~WFolCat()
{
    // The model's statement goes before its connection.
    DMovFor->clear();
}

// Rejected also covers the cases where the window never appears: no connection, a failed read or
// an empty list.
int WFolCat::mostra()
{
    if (!ligacao_ || !leCativos())
        return QDialog::Rejected;
    if (DMovFor->rowCount() == 0) {
        mensagem(QStringLiteral("Não existem Cativos Para este Fornecedor !"));
        return QDialog::Rejected;
    }
    // Fixed for the whole showing and not lowered later, so linhaMudou must run again to apply it
    // to the button. If an attribution brings the balance to zero while rows remain, the button
    // stays enabled and Atribuir_Click answers with its message.
    saldoPermite_ = !Saldo->valor().zero();
    linhaMudou();
    return Dialogo::executa(*this);
}

bool WFolCat::leCativos()
{
    // The exception is kept and shown after the handler has ended, once the lower fields have been
    // brought into line with the list as the failed read left it.
    std::exception_ptr erro;
    try {
        DMovFor->carrega(ligacao_->db(), AtribuicaoCativos::sql(), {dados_.LFornecedor});
    } catch (...) {
        erro = std::current_exception();
    }
    if (erro) {
        linhaMudou();
        mostraExcepcao(erro);
        return false;
    }
    for (int i = ColunasVisiveis; i < DMovFor->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, true);
    // leCativos runs again after each attribution; the unique connection keeps linhaMudou from
    // being called once more per reload.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WFolCat::linhaMudou,
            Qt::UniqueConnection);
    if (DMovFor->rowCount() > 0)
        DBGrid1->setCurrentIndex(DMovFor->index(0, 0));
    // Called directly as well, because an empty list or an unchanged current row gives no signal
    // and would leave the old commitment's figures in the fields.
    linhaMudou();
    return true;
}

std::optional<int> WFolCat::linhaActual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    // An index may point past the end after a shorter list is loaded, so the row is tested against
    // the present count.
    if (!i.isValid() || i.row() >= DMovFor->rowCount())
        return std::nullopt;
    return i.row();
}

void WFolCat::linhaMudou()
{
    const std::optional<int> linha = linhaActual();
    Montante valor;
    if (linha) {
        const QSqlRecord r = DMovFor->record(*linha);
        LTipo->setText(r.value(Coluna::Tipo).toString());
        LNumero->setText(r.value(Coluna::Numero).toString());
        try {
            valor = Montante::daBD(r.value(Coluna::Valor));
        } catch (const ErroBD&) {
            // An amount that cannot be read counts as zero, which the first amount check in
            // Atribuir_Click refuses.
            valor = Montante();
        }
    } else {
        LTipo->clear();
        LNumero->clear();
    }
    LValor->setValor(valor);
    // Proposes the whole commitment, copied from LValor as that field holds it, so that an
    // untouched amount compares equal to it in Atribuir_Click.
    LValorAtrib->setValor(LValor->valor());
    Atribuir->setEnabled(saldoPermite_ && linha.has_value());
}

// The checks run from the balance to the amount to the heading, and nothing is written until all
// have passed. Each refusal returns with the dialog open, and those about the amount put the user
// back in its field.
void WFolCat::Atribuir_Click()
{
    const std::optional<int> linha = linhaActual();
    if (!linha || !ligacao_)
        return;
    if (Saldo->valor().zero()) {
        mensagem(QStringLiteral("O Saldo desta Factura não comporta mais atribuições"));
        return;
    }
    const Montante aAtribuir = LValorAtrib->valor();
    if (aAtribuir <= Montante()) {
        mensagem(QStringLiteral("O Valor a Atribuir tem que ser superior a zero !"));
        LValorAtrib->SelCtrl();
        return;
    }
    if (aAtribuir > LValor->valor()) {
        mensagem(QStringLiteral("Não pode Atribuir um Valor Superior ao do Documento !"));
        LValorAtrib->SelCtrl();
        return;
    }
    if (aAtribuir > Saldo->valor()) {
        mensagem(QStringLiteral("O Saldo da Factura Não comporta esta Atribuição !"));
        // Offers the most the invoice can still take: with a commitment of 500 and a balance of
        // 300, typing 400 puts 300 in the field, and a second click goes through as a partial
        // attribution.
        LValorAtrib->setValor(Saldo->valor());
        LValorAtrib->SelCtrl();
        return;
    }
    const QSqlRecord r = DMovFor->record(*linha);
    // Both headings are trimmed, so padding alone does not raise the question. A real difference
    // is allowed, but only if the user chooses to continue; any other answer leaves everything as
    // it was.
    if (r.value(Coluna::Rubrica).toString().trimmed() != dados_.LRubrica.trimmed()) {
        if (Alerta.pergunta(QStringLiteral("Atenção"), QStringLiteral("A Rúbrica da Factura é diferente da do Cativo !"),
                            QStringLiteral("C&ontinuar"))
            != 1)
            return;
    }

    AtribuicaoCativos::Atribuicao a{dados_.LFolhaNum, dados_.LFornecedor,   dados_.LFactTipo,
                                    dados_.LFactNum,  r.value(Coluna::Record).toLongLong(), aAtribuir};
    // The whole commitment as shown is the whole commitment as stored, to the
    // last of its decimals: the row goes, and the link gives it all back.
    if (aAtribuir == LValor->valor()) {
        // Read again from the row because the field may show fewer decimals than are stored. If
        // that fails, nothing is attributed.
        if (const auto guardado = calculaGuardado([&] { return Montante::daBD(r.value(Coluna::Valor)); }))
            a.valor = *guardado;
        else
            return;
    }
    const auto resultado = calculaGuardado([&] { return AtribuicaoCativos::atribui(ligacao_->db(), a); });
    if (!resultado)
        return;
    // The commitment no longer matches what the list showed, so the list is read afresh; the
    // balance stays and no signal goes out, as nothing was attributed.
    if (*resultado == AtribuicaoCativos::Resultado::CativoAlterado) {
        mensagem(QStringLiteral("O Cativo foi alterado ou eliminado entretanto !"));
        leCativos();
        return;
    }
    // Uses a.valor, the amount sent to be stored, which for a whole commitment may differ from the
    // typed one in its last decimals. The balance and list are up to date before atribuido is
    // emitted, so a receiver sees the new state.
    Saldo->setValor(Saldo->valor() - a.valor);
    leCativos();
    emit atribuido();
}

// Enter presses the focused button if it is enabled and is otherwise swallowed, so it never
// reaches QDialog's default-button handling. Other keys keep QDialog's behaviour, Esc closing the
// window among them.
void WFolCat::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (auto* botao = qobject_cast<QPushButton*>(focusWidget()); botao && botao->isEnabled())
            botao->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
