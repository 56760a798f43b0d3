/*
 * Edits one manual commitment in a dialog and lets it be accepted only once its checks pass. The
 * caller may load a stored commitment with preenche, then calls ShowForm, and reads the outcome
 * with cativo(); between those calls the controls themselves are the only copy of the data.
 * Continuar hands the field contents to CativosManuais::verificaEntrada, and either closes the
 * dialog or shows the message and sends the user back to the field at fault. resultado_ carries
 * its verdict to ShowForm.
 */
#include "commitments/ui/WCativasVerbasIns.h"

#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/PoeIcone.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ui/CampoFicheiro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using CativosManuais::Campo;

namespace {

// The letter before each colon is the key that preenche sets and cativo() reads back; the text
// after it is the caption.
const QString Situacoes = QStringLiteral("C:Cativar Verba;P:Processada;");

using ControlosJanela::botaoPesquisa;
using ControlosJanela::controlo;

QLabel* descricao(QWidget* pai, const char* nome) { return ControlosJanela::caixa(pai, nome, Ecra::px(4000)); }

// Fixed pitch, so that the dot leaders line up.
QLabel* legenda(const char* texto, QWidget* pai)
{
    return ControlosJanela::legenda(QString::fromUtf8(texto), pai, Ecra::fonte(QStringLiteral("Courier New"), 9.75, true));
}

} // namespace

WCativasVerbasIns::WCativasVerbasIns(QSqlDatabase& db, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint)
    , db_(&db)
{
    setWindowTitle(QStringLiteral("Cativar e Executar Verbas"));
    PoeIcone(this);
    // Has to come first: the control pointers have no value until constroi has run, and everything
    // below uses them.
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    LValor->setComprimento(18);
    eselSituacao->setLISTA(Situacoes);

    CampoFicheiro::Opcoes tipo;
    tipo.lista = ListaPesquisa::TiposMovimentoCativos;
    // LAfecta is handed only to the movement type's field, the one code of the four with a further
    // label besides its description.
    tipo_ = new CampoFicheiro(TipoCodigo::TipoMovimento, LCTipo, Command4, LDtipo, LAfecta, db, tipo, this);
    fornecedor_ = new CampoFicheiro(TipoCodigo::Fornecedor, LCForn, LP4, LDForn, nullptr, db, {}, this);
    rubrica_ = new CampoFicheiro(TipoCodigo::Rubrica, LCConta, LP5, LDConta, nullptr, db, {}, this);
    centroCusto_ = new CampoFicheiro(TipoCodigo::CentroCusto, LCCusto, LP6, LDCusto, nullptr, db, {}, this);

    connect(cmdLancar, &QPushButton::clicked, this, &WCativasVerbasIns::Continuar);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EDivTeclado::InstalaTeclado(this);
    Diversos.CenterForm(this);
}

void WCativasVerbasIns::constroi()
{
    // Created in screen order, which is the order of Tab, Enter and Esc.
    eselSituacao = controlo<SelOpta>(this, "eselSituacao");
    // The user cannot change the situation here; it comes in through preenche and goes out
    // unchanged through cativo().
    eselSituacao->setEnabled(false);
    LData = controlo<Edatas>(this, "LData");
    LNumero = controlo<QLineEdit>(this, "LNumero");
    LNumero->setMaxLength(12);
    LCTipo = controlo<QLineEdit>(this, "LCTipo");
    LCTipo->setMaxLength(2);
    Command4 = botaoPesquisa(this, "Command4", QStringLiteral("&3"));
    LDtipo = descricao(this, "LDtipo");
    LAfecta = controlo<QLabel>(this, "LAfecta");
    // Never shown, but not decoration: this label holds the commitment's afecta value between
    // preenche, the type's field and cativo(). Removing it would lose that value.
    LAfecta->hide();
    LCForn = controlo<QLineEdit>(this, "LCForn");
    LCForn->setMaxLength(8);
    LP4 = botaoPesquisa(this, "LP4", QStringLiteral("&4"));
    LDForn = descricao(this, "LDForn");
    LCConta = controlo<QLineEdit>(this, "LCConta");
    LCConta->setMaxLength(20);
    LP5 = botaoPesquisa(this, "LP5", QStringLiteral("&5"));
    LDConta = descricao(this, "LDConta");
    LCCusto = controlo<QLineEdit>(this, "LCCusto");
    LCCusto->setMaxLength(5);
    LP6 = botaoPesquisa(this, "LP6", QStringLiteral("&6"));
    LDCusto = descricao(this, "LDCusto");
    LValor = controlo<Valor>(this, "LValor");
    LObs1 = controlo<QLineEdit>(this, "LObs1");
    LObs2 = controlo<QLineEdit>(this, "LObs2");
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(9.75);
    for (QLineEdit* t : {LNumero, LObs1, LObs2})
        t->setFont(courier);
    for (QLineEdit* t : {LObs1, LObs2})
        t->setMaxLength(50);
    cmdLancar = controlo<QPushButton>(this, "cmdLancar");
    cmdLancar->setText(QStringLiteral("&Continuar"));
    cmdCancelar = controlo<QPushButton>(this, "cmdCancelar");
    cmdCancelar->setText(QStringLiteral("&Cancelar"));
    for (QPushButton* b : {cmdLancar, cmdCancelar})
        b->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{eselSituacao, LData, LNumero, LCTipo, LCForn, LCConta, LCCusto,
                                                      LValor, LObs1, LObs2, cmdLancar, cmdCancelar})
        w->setProperty("Tag", QStringLiteral("1"));

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(legenda("Situação da Operacao:", this), r, 0);
    g->addWidget(eselSituacao, r++, 1, 1, 2);
    g->addWidget(legenda("Data do Lançamento..:", this), r, 0);
    auto* dataNumero = new QHBoxLayout;
    dataNumero->addWidget(LData);
    dataNumero->addStretch();
    dataNumero->addWidget(legenda("Número do Documento:", this));
    dataNumero->addWidget(LNumero);
    g->addLayout(dataNumero, r++, 1, 1, 3);
    const struct {
        const char* texto;
        QLineEdit* campo;
        QPushButton* botao;
        QLabel* descricao;
    } codigos[] = {{"Tipo de Movimento...:", LCTipo, Command4, LDtipo},
                   {"Código do Fornecedor:", LCForn, LP4, LDForn},
                   {"Rúbrica do Plano....:", LCConta, LP5, LDConta},
                   {"Centro de Custo.....:", LCCusto, LP6, LDCusto}};
    for (const auto& c : codigos) {
        g->addWidget(legenda(c.texto, this), r, 0);
        g->addWidget(c.campo, r, 1);
        g->addWidget(c.botao, r, 2);
        g->addWidget(c.descricao, r++, 3);
    }
    // The loop leaves r just past the four code rows, so r - 4 is the movement type's row: with
    // the situation in row 0 and the date in row 1, the codes fill rows 2 to 5, r is 6 and the
    // label goes in row 2. Adding a row to the table means changing the 4.
    g->addWidget(LAfecta, r - 4, 4);
    g->addWidget(legenda("Valor do Documento..:", this), r, 0);
    g->addWidget(LValor, r++, 1);
    g->addWidget(legenda("Iniciativa(obs).....:", this), r, 0);
    g->addWidget(LObs1, r++, 1, 1, 3);
    g->addWidget(legenda("Nº da Informação....:", this), r, 0);
    g->addWidget(LObs2, r++, 1, 1, 3);
    g->setColumnStretch(3, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdLancar);
    botoes->addWidget(cmdCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(botoes);
    // Taken last, when the layouts hold all the controls, since the size hint is computed from
    // them.
    setFixedSize(sizeHint());
}

bool WCativasVerbasIns::ShowForm()
{
    // A commitment filled in by the caller shows what its codes stand for.
    for (CampoFicheiro* c : {tipo_, fornecedor_, rubrica_, centroCusto_})
        c->verifica();
    // The dialog may be shown more than once, so an earlier true is cleared before this showing;
    // cancelling never touches it.
    resultado_ = false;
    LData->txtData->setFocus(Qt::OtherFocusReason);
    Dialogo::executa(*this);
    hide();
    return resultado_;
}

// Sets the texts only; the descriptions beside the codes are brought up to date by the checks at
// the start of ShowForm, so call this before it. The stored record's number is not part of this
// and goes in through alterando().
void WCativasVerbasIns::preenche(const CativosManuais::Cativo& c)
{
    LCForn->setText(c.fornecedor);
    LNumero->setText(c.numero);
    LData->setConteudoAMD(c.data);
    LCTipo->setText(c.tipo);
    LObs1->setText(c.observa1);
    LObs2->setText(c.observa2);
    eselSituacao->setChave(c.situacao);
    LValor->setValor(c.valor);
    LCCusto->setText(c.centroCusto);
    LCConta->setText(c.rubrica);
    LAfecta->setText(c.afecta);
}

// The mirror of preenche: a member added to one has to be added to the other, or an alteration
// would drop it. Texts go out as typed, without trimming.
CativosManuais::Cativo WCativasVerbasIns::cativo() const
{
    CativosManuais::Cativo c;
    c.fornecedor = LCForn->text();
    c.tipo = LCTipo->text();
    c.numero = LNumero->text();
    c.data = LData->ConteudoAMD();
    c.afecta = LAfecta->text();
    c.observa1 = LObs1->text();
    c.observa2 = LObs2->text();
    c.situacao = eselSituacao->Chave();
    c.valor = LValor->valor();
    c.centroCusto = LCCusto->text();
    c.rubrica = LCConta->text();
    return c;
}

// Turns the field named by a failed check into the widget to focus. The date answers with its
// inner text box, as ShowForm does, and Nenhum gives null, which the caller must test for.
QWidget* WCativasVerbasIns::campoDe(Campo campo) const
{
    switch (campo) {
    case Campo::Data:
        return LData->txtData;
    case Campo::Fornecedor:
        return LCForn;
    case Campo::Rubrica:
        return LCConta;
    case Campo::CentroCusto:
        return LCCusto;
    case Campo::Tipo:
        return LCTipo;
    case Campo::Numero:
        return LNumero;
    case Campo::Valor:
        return LValor;
    case Campo::Nenhum:
        break;
    }
    return nullptr;
}

void WCativasVerbasIns::Continuar()
{
    // A code check that the click itself set off has its say first.
    if (AvisosCampo::mostraJa())
        return;
    // One snapshot feeds every check, so they all judge the same contents. Only the seven values
    // the checks need go into the Entrada; the observations, the situation and afecta are not
    // checked.
    const CativosManuais::Cativo c = cativo();
    const CativosManuais::Entrada e{c.data, c.fornecedor, c.rubrica, c.centroCusto, c.tipo, c.numero, c.valor};
    const auto v = calculaGuardado(
        [&] { return CativosManuais::verificaEntrada(*db_, e, ValoresSessao::actuais(), semRegisto_); });
    // No result means the checks could not be completed, which is not a pass: the dialog stays
    // open with the fields as they were.
    if (!v)
        return;
    // Shown whether or not the entry passes, so a budget message can appear and the dialog still
    // go on to close.
    if (!v->mensagemOrcamento.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, v->mensagemOrcamento);
    if (!v->passa()) {
        QWidget* campo = campoDe(v->campo);
        // Emptied before the message, so the rejected text is already gone while the user reads
        // it. The cast also covers a null campo and widgets that are not line edits, which keep
        // their contents.
        if (v->esvazia)
            if (auto* l = qobject_cast<QLineEdit*>(campo))
                l->clear();
        Dialogo::mensagem(Dialogo::Icone::Nenhum, v->mensagem);
        // Focus is set after the message has closed, so that the user lands in the field to
        // correct.
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set before accept(), and only here, so true always means that this click's checks passed.
    resultado_ = true;
    accept();
}
