/*
 * Moves processed movements to another budget heading and cost centre. Pesquisar fills the list
 * with the candidates for the chosen mode and filter, Atribuir notes a destination on the checked
 * rows, and Processar sends those rows to the database after a confirmation. Row i of Folhas and
 * element i of candidatos_ are the same movement, so the two are filled and emptied together and
 * the list must keep its order. The window keeps one connection for its whole life, used for
 * lookups, searches and changes alike.
 */
#include "masterfiles/ui/frmMudaContas.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/PesquisaTabela.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "masterfiles/ConsultaRubrica.h"
#include "masterfiles/CopiaDatada.h"
#include "masterfiles/ListasPesquisa.h"
#include "tables/ConsultaCentroCusto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

using MudancaRubricas::Modo;

namespace {

// The carriage returns mark the line breaks and are replaced when abre shows the text.
const QString Aviso = QStringLiteral(
    "Atenção!\rEsta opção altera as rubricas e centros de custos de todos os movimentos que fassam parte das "
    "folhas e requisições que forem seleccionadas para o efeito.\rComo tal todas estas alterações podem adulterar "
    "o orçamento por completo se não forem feitas com cuidado.\rAconselhamos a fazer um backup da base de dados "
    "antes de proceder às alterações.\rNão esquecer que o orçamento pode ter que ser acertado.\rPara acertar o "
    "orçamento use a opção de Introdução de Orçamento .");

// Column numbers of Folhas, counted from 0. The header labels and the measures in the constructor
// follow the same order, so a new column has to go into all three at the same place.
enum Coluna { Natureza, Numero, Data, Valor, Rubrica, ColCCusto, RubDestino, CCDest };

QLineEdit* campo(const QString& nome, int tamanho)
{
    auto* c = new QLineEdit;
    c->setObjectName(nome);
    c->setMaxLength(tamanho);
    return c;
}

// There are 1440 twips to an inch, so dividing by 15 gives pixels at 96 to the inch: 10935 becomes
// 729 and 6480 becomes 432.
int larguraTwips(int twips) { return twips / 15; }

} // namespace

// Opens the connection, makes the copy, shows the warning and only then builds the window. It
// returns null when the connection or the copy fails; otherwise the connection passes to the new
// window.
frmMudaContas* frmMudaContas::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return nullptr;
    // No processing without the day's safety copy.
    const bool copiada = chamaGuardado([&] {
        CopiaDatada::faz(ligacao->db(), PastaDados, QDate::currentDate(), FormatoDataCurta, BaseDados);
    });
    if (!copiada)
        return nullptr;
    // replace changes a string in place, so it works on a copy of the constant.
    Dialogo::mensagem(Dialogo::Icone::Aviso, QString(Aviso).replace(u'\r', u'\n'));
    return new frmMudaContas(std::move(ligacao));
}

frmMudaContas::~frmMudaContas() = default;

frmMudaContas::frmMudaContas(std::unique_ptr<Ligacao> ligacao) : ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Alterar rubricas já processadas"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    optCativos = new QRadioButton(QStringLiteral("Cativos (Requisições)"));
    optCativosAutomaticos = new QRadioButton(QStringLiteral("Cativos (Automáticos)"));
    optExecutado = new QRadioButton(QStringLiteral("Já Executados (Folhas)"));
    // One mode is checked from the start, so modo has a definite answer before the user touches
    // the buttons.
    optExecutado->setChecked(true);
    auto* modos = new QButtonGroup(this);
    for (QRadioButton* b : {optCativos, optCativosAutomaticos, optExecutado})
        modos->addButton(b);
    CConta = campo(QStringLiteral("CConta"), 20);
    P2 = new QPushButton(QStringLiteral("&3"));
    DConta = new QLabel(QStringLiteral("Todas"));
    CCusto = campo(QStringLiteral("CCusto"), 5);
    P1 = new QPushButton(QStringLiteral("&2"));
    DCCusto = new QLabel(QStringLiteral("Todos"));
    txtNumFolha = campo(QStringLiteral("txtNumFolha"), 10);
    cmdPesquisar = new QPushButton(QStringLiteral("&Pesquisar"));
    Folhas = new QTreeWidget;
    Folhas->setRootIsDecorated(false);
    Folhas->setHeaderLabels({QStringLiteral("Natureza"), QStringLiteral("Número"), QStringLiteral("Data"),
                             QStringLiteral("Valor da Folha"), QStringLiteral("Rubrica"), QStringLiteral("C.Custo"),
                             QStringLiteral("Rub.Destino"), QStringLiteral("C.C. Dest")});
    {
        // The nature beside its row's check box; the number of a commitment is
        // its type and number.
        namespace C = ColunasGrelha;
        C::Coluna natureza{.twips = 1500, .amostra = QStringLiteral("Fornecedores")};
        natureza.caixa = true;
        // One measure for each column, in the order of the Coluna enumeration, since the loop
        // below uses the position as the column number. The sample for the number is "00 - " and
        // 12 zeros, 17 characters in all.
        const C::Coluna medidas[] = {natureza,
                                     {.twips = 1440, .amostra = QStringLiteral("00 - ") + QString(12, u'0')},
                                     C::data().comLargura(1000),
                                     C::montante().comLargura(1300),
                                     C::codigo(20).comLargura(1700),
                                     C::codigo(5).comLargura(1440),
                                     C::codigo(20).comLargura(1700),
                                     C::codigo(5).comLargura(1440)};
        for (int i = 0; i < int(std::size(medidas)); ++i)
            C::descreve(Folhas->model(), i, medidas[i]);
        C::aplica(Folhas);
    }
    l_conta = campo(QStringLiteral("l_conta"), 20);
    um = new QPushButton(QStringLiteral("&1"));
    l_titulo = new QLabel;
    l_ccusto = campo(QStringLiteral("l_ccusto"), 5);
    dois = new QPushButton(QStringLiteral("&2"));
    l_dccusto = new QLabel;
    // The destination in a fixed pitch, each code field wide enough for a
    // code of its full length.
    const QFont fixa = Ecra::fonte(QStringLiteral("Courier New"), 9);
    for (QWidget* w : std::initializer_list<QWidget*>{l_conta, l_titulo, l_ccusto, l_dccusto})
        w->setFont(fixa);
    ControlosJanela::larguraCodigo(l_conta, 20);
    ControlosJanela::larguraCodigo(l_ccusto, 5);
    cmdAtribuir = new QPushButton(QStringLiteral("Atribuir Alteração aos Registos Marcados"));
    cmdProcessar = new QPushButton(QStringLiteral("Processar todas as Alterações Marcadas"));

    auto* linhaModos = new QHBoxLayout;
    for (QRadioButton* b : {optCativos, optCativosAutomaticos, optExecutado})
        linhaModos->addWidget(b);
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Rubrica :")), 0, 0);
    filtro->addWidget(CConta, 0, 1);
    filtro->addWidget(P2, 0, 2);
    filtro->addWidget(DConta, 0, 3);
    filtro->addWidget(new QLabel(QStringLiteral("C.Custo :")), 1, 0);
    filtro->addWidget(CCusto, 1, 1);
    filtro->addWidget(P1, 1, 2);
    filtro->addWidget(DCCusto, 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Número")), 2, 0);
    filtro->addWidget(txtNumFolha, 2, 1);
    filtro->addWidget(cmdPesquisar, 2, 3, Qt::AlignRight);
    auto* destino = new QGridLayout;
    destino->addWidget(new QLabel(QStringLiteral("Rubrica :")), 0, 0);
    destino->addWidget(l_conta, 0, 1);
    destino->addWidget(um, 0, 2);
    destino->addWidget(l_titulo, 0, 3);
    destino->addWidget(cmdAtribuir, 0, 4);
    destino->addWidget(new QLabel(QStringLiteral("C.Custo :")), 1, 0);
    destino->addWidget(l_ccusto, 1, 1);
    destino->addWidget(dois, 1, 2);
    destino->addWidget(l_dccusto, 1, 3);
    destino->addWidget(cmdProcessar, 1, 4);
    auto* l = new QVBoxLayout(this);
    l->addLayout(linhaModos);
    l->addLayout(filtro);
    l->addWidget(Folhas, 1);
    l->addLayout(destino);
    // Comes after the layout and the column measures are in place, because sizeHint reads both;
    // before that, layout() would be null.
    resize(sizeHint());

    // The rows belong to the mode they were searched in, while Processar asks for the mode again
    // when it runs. Emptying the list at each choice of mode keeps rows of one mode from being
    // processed as another.
    connect(modos, &QButtonGroup::buttonClicked, this, [this] { limpa(); });
    connect(cmdPesquisar, &QPushButton::clicked, this, &frmMudaContas::Pesquisar);
    connect(cmdAtribuir, &QPushButton::clicked, this, &frmMudaContas::Atribuir);
    connect(cmdProcessar, &QPushButton::clicked, this, &frmMudaContas::Processar);
    connect(Folhas, &QTreeWidget::itemClicked, this, [this] { mostraDestino(); });
    // A typed number is trimmed and filled on the left to 10 positions, the field's maximum
    // length. An empty field stays empty instead of becoming a filled number.
    connect(txtNumFolha, &QLineEdit::editingFinished, this, [this] {
        if (!txtNumFolha->text().trimmed().isEmpty())
            txtNumFolha->setText(PreencheEsquerda(txtNumFolha->text().trimmed(), 10));
    });
    // The argument tells the two uses of each handler apart: false for the search filter, true for
    // the destination.
    connect(CConta, &QLineEdit::editingFinished, this, [this] { saiConta(false); });
    connect(l_conta, &QLineEdit::editingFinished, this, [this] { saiConta(true); });
    connect(CCusto, &QLineEdit::editingFinished, this, [this] { saiCusto(false); });
    connect(l_ccusto, &QLineEdit::editingFinished, this, [this] { saiCusto(true); });
    // The filter may name a heading of any type, but the destination is picked from movement
    // headings only, the same rule that saiConta applies to a typed code.
    auto escolheConta = [](QLineEdit* c, bool soMovimento) {
        PesquisaTabela(ListasPesquisa::descricao(soMovimento ? ListaPesquisa::PlanoContasMovimento
                                                             : ListaPesquisa::PlanoContas));
        // An empty result leaves the code that was already in the field.
        if (!ResultadoPesquisa.value(1).isEmpty())
            c->setText(ResultadoPesquisa.value(1));
        c->setFocus();
    };
    auto escolheCusto = [](QLineEdit* c) {
        PesquisaTabela(ListasPesquisa::descricao(ListaPesquisa::CentrosCustoRecodificacao));
        if (!ResultadoPesquisa.value(1).isEmpty())
            c->setText(ResultadoPesquisa.value(1));
        c->setFocus();
    };
    connect(P2, &QPushButton::clicked, this, [=, this] { escolheConta(CConta, false); });
    connect(um, &QPushButton::clicked, this, [=, this] { escolheConta(l_conta, true); });
    connect(P1, &QPushButton::clicked, this, [=, this] { escolheCusto(CCusto); });
    connect(dois, &QPushButton::clicked, this, [=, this] { escolheCusto(l_ccusto); });
}

QSize frmMudaContas::sizeHint() const
{
    // Wider than its layout when the list needs it to show every column
    // whole without scrolling sideways.
    const QMargins margens = layout()->contentsMargins();
    const int lista = ColunasGrelha::larguraMinima(Folhas) + margens.left() + margens.right();
    const QSize minimo = minimumSizeHint();
    // The width is the largest of three: 729 pixels, the layout's minimum, and the list with its
    // margins. If the list and margins need 950 and the layout 600, the window asks for 950; if
    // they need 700, it stays at 729.
    return {std::max({larguraTwips(10935), minimo.width(), lista}), std::max(larguraTwips(6480), minimo.height())};
}

// The radio buttons exclude each other, so with neither kind of commitment checked the mode is
// Executados.
Modo frmMudaContas::modo() const
{
    if (optCativos->isChecked())
        return Modo::CativosRequisicoes;
    if (optCativosAutomaticos->isChecked())
        return Modo::CativosAutomaticos;
    return Modo::Executados;
}

// Both go together: rows left without their candidates would lead Atribuir, mostraDestino and
// Processar to index past the end of candidatos_.
void frmMudaContas::limpa()
{
    Folhas->clear();
    candidatos_.clear();
}

// Checks a heading code and shows its title, for the filter or for the destination. An empty code
// is accepted in both: the filter then reads "Todas", while the destination title goes blank.
void frmMudaContas::saiConta(bool destino)
{
    QLineEdit* c = destino ? l_conta : CConta;
    QLabel* titulo = destino ? l_titulo : DConta;
    const QString codigo = c->text().trimmed();
    if (codigo.isEmpty()) {
        titulo->setText(destino ? QString() : QStringLiteral("Todas"));
        return;
    }
    // Two levels of result: the outer one is empty when the query itself failed, the inner one
    // when the code does not exist. They must be tested in this order.
    const auto r = calculaGuardado([&] { return ConsultaRubrica::procura(ligacao_->db(), codigo); });
    if (!r)
        return;
    // An unknown filter code is erased, but an unknown destination code stays in its field to be
    // corrected and only its title is cleared. The focus returns to the field in both cases.
    if (!*r) {
        if (destino) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Rúbrica Inexistente...!"));
            titulo->clear();
        } else {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Conta não encontrada no plano ! "));
            c->clear();
        }
        c->setFocus();
        return;
    }
    // Movements can only be moved to a movement heading; the filter accepts the other types as
    // well.
    if (destino && !(*r)->movimento()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Só pode utilizar Contas de Movimento !"));
        c->setFocus();
        return;
    }
    titulo->setText((*r)->titulo);
}

// The counterpart of saiConta for cost centres, with the same two levels of result and the same
// treatment of unknown codes, but with no test of type.
void frmMudaContas::saiCusto(bool destino)
{
    QLineEdit* c = destino ? l_ccusto : CCusto;
    QLabel* descricao = destino ? l_dccusto : DCCusto;
    const QString codigo = c->text().trimmed();
    if (codigo.isEmpty()) {
        descricao->setText(destino ? QString() : QStringLiteral("Todos"));
        return;
    }
    const auto r = calculaGuardado([&] { return ConsultaCentroCusto::procura(ligacao_->db(), codigo); });
    if (!r)
        return;
    if (!*r) {
        if (destino) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Centro de Custo Inexistente...!"));
            descricao->clear();
        } else {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Codigo não encontrado na tabela ! "));
            c->clear();
        }
        c->setFocus();
        return;
    }
    descricao->setText((*r)->descricao);
}

void frmMudaContas::Pesquisar()
{
    const MudancaRubricas::Filtro f{CConta->text(), CCusto->text(), txtNumFolha->text()};
    // Taken once, so that the query and the text of the Natureza column speak of the same mode.
    const Modo m = modo();
    const auto r = calculaGuardado([&] { return MudancaRubricas::pesquisa(ligacao_->db(), m, f); });
    // Emptied before the result is tested, so a failed search leaves an empty list and not the
    // rows of the previous one.
    limpa();
    if (!r)
        return;
    candidatos_ = *r;
    // Each item is appended as it is created, which gives it the same index as its candidate.
    for (const auto& c : candidatos_) {
        auto* item = new QTreeWidgetItem(Folhas);
        item->setText(Natureza, MudancaRubricas::textoNatureza(m, c));
        item->setText(Numero, c.numero);
        item->setText(Data, Diversos.GData(c.data));
        item->setText(Valor, Diversos.FDNum(c.valor, 2));
        item->setTextAlignment(Data, Qt::AlignCenter);
        item->setTextAlignment(Valor, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(Rubrica, c.rubrica.toString());
        item->setText(ColCCusto, c.centroCusto.toString());
        // Setting a state is also what makes the box appear, as Qt draws none for an item without
        // one. Rows start unchecked, so nothing is changed unless the user marks it.
        item->setCheckState(Natureza, Qt::Unchecked);
    }
    Folhas->setFocus();
}

// Checks the destination once and then notes it on the checked rows. This changes only the list
// and candidatos_; the database is written in Processar.
void frmMudaContas::Atribuir()
{
    QString rubrica = l_conta->text();
    QString cc = l_ccusto->text();
    // Three outcomes: no outer value when the check could not be made, a text inside when the
    // destination is refused, and an empty inner value when it is accepted.
    const auto recusa = calculaGuardado([&] { return MudancaRubricas::verificaDestino(ligacao_->db(), rubrica, cc); });
    if (!recusa)
        return;
    if (*recusa) {
        // The focus follows the wording of the refusal: a text with "entro de custo" in it, in
        // upper or lower case, leads to l_ccusto and another text to l_conta. Rewording those
        // messages can therefore change where the focus lands.
        Dialogo::mensagem(Dialogo::Icone::Critico, **recusa);
        ((*recusa)->contains(QStringLiteral("entro de custo"), Qt::CaseInsensitive) ? l_ccusto : l_conta)->setFocus();
        return;
    }
    for (int i = 0; i < Folhas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Folhas->topLevelItem(i);
        if (item->checkState(Natureza) != Qt::Checked)
            continue;
        // The boxes stay checked afterwards, so another assignment replaces the destination of
        // these rows unless they are unchecked first.
        candidatos_[i].rubricaDestino = rubrica;
        candidatos_[i].centroCustoDestino = cc;
        item->setText(RubDestino, rubrica);
        item->setText(CCDest, cc);
    }
}

// Brings the destination of the current row back into the fields below the list, so that it can be
// seen or assigned to others.
void frmMudaContas::mostraDestino()
{
    // The index is -1 when there is no current item, and it must not reach candidatos_.
    const int i = Folhas->indexOfTopLevelItem(Folhas->currentItem());
    if (i < 0)
        return;
    l_conta->setText(candidatos_[i].rubricaDestino);
    l_ccusto->setText(candidatos_[i].centroCustoDestino);
    // setText does not emit editingFinished, so the lookups are called here to bring the titles
    // into line with the codes. A row without a destination gives empty codes and blank titles.
    saiConta(true);
    saiCusto(true);
}

// Writes the changes of the checked rows to the database, once the user has confirmed with the
// answer 1.
void frmMudaContas::Processar()
{
    if (Alerta.pergunta(QStringLiteral("Alteração"), QStringLiteral("Confirma a alteração ? "),
                        QStringLiteral("Confirm&a"))
        != 1)
        return;
    // Copies of the candidates, destinations included, so that processa gets just the marked rows
    // in list order.
    QList<MudancaRubricas::Candidato> marcados;
    for (int i = 0; i < Folhas->topLevelItemCount(); ++i) {
        if (Folhas->topLevelItem(i)->checkState(Natureza) == Qt::Checked)
            marcados << candidatos_[i];
    }
    // Still the mode of the search, since choosing a mode empties the list.
    const Modo m = modo();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    chamaGuardado([&] { MudancaRubricas::processa(ligacao_->db(), m, marcados); });
    QApplication::restoreOverrideCursor();
    // The list is emptied whatever the outcome, because its rows show the movements as they were
    // before processing; a new search reads them again.
    limpa();
}
