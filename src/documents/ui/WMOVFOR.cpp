/*
 * Enters supplier documents on one page and lists them on another, over a connection the window
 * owns. The code fields check themselves on leaving and share the post button; the value and the
 * currency's rate feed the final value. Posting copies the controls into a DocumentoFornecedor,
 * hands it to LancamentoDocumento and either sends the focus to the field refused or clears the
 * entry for the next document. The withholding and subsidy dialogs are made on demand and deleted
 * after a posting, because what they hold belongs to one document.
 */
#include "documents/ui/WMOVFOR.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/ValoresSessao.h"
#include "documents/CalculosDocumento.h"
#include "controls/AvisosCampo.h"
#include "masterfiles/VerificaCodigo.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "documents/ui/WDescontos.h"
#include "documents/ui/WVCativos.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using ControlosJanela::botao;
using ControlosJanela::botaoPesquisa;
using ControlosJanela::controlo;
using ControlosJanela::texto;

const QString MuitoGrande = QStringLiteral("Número demasiado Grande !");

// A field caption: fixed pitch, so that the dot leaders line up.
QLabel* legenda(const QString& texto, QWidget* pai)
{
    return ControlosJanela::legenda(texto, pai, Ecra::fonte(QStringLiteral("Courier New"), 8.25, true));
}

// What a code stands for, beside its field: as wide as the layout makes it,
// whatever it shows.
QLabel* descricao(QWidget* pai, const char* nome) { return ControlosJanela::caixa(pai, nome, Ecra::px(2000)); }

} // namespace

// Gives null, and makes no window, when there is no connection to be had. Otherwise the connection
// passes to the new window, which has no parent widget.
WMOVFOR* WMOVFOR::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WMOVFOR(std::move(ligacao)) : nullptr;
}

WMOVFOR::WMOVFOR(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Entrada de Documentos em Fornecedores"));
    PoeIcone(this);
    // Has to come first: the code fields and connections below take pointers to the controls it
    // creates.
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));

    QSqlDatabase& db = ligacao_->db();
    CampoFicheiro::Opcoes opcoes;
    // The five fields get the same options and so act on the same post button.
    opcoes.lancar = Lancar;
    tipo_ = new CampoFicheiro(TipoCodigo::TipoMovimento, LCTipo, Command4, LDtipo, LAfecta, db, opcoes, this);
    // No label for the taxpayer number here: the null is skipped when the field writes its texts.
    fornecedor_ = new CampoFicheiro(TipoCodigo::Fornecedor, LCForn, LP4, LDForn, nullptr, db, opcoes, this);
    rubrica_ = new CampoFicheiro(TipoCodigo::Rubrica, LCConta, LP5, LDConta, nullptr, db, opcoes, this);
    centroCusto_ = new CampoFicheiro(TipoCodigo::CentroCusto, LCCusto, LP6, LDCusto, nullptr, db, opcoes, this);
    cambio_ = new CampoFicheiro(TipoCodigo::Cambio, LCCambio, LP7, LDCambio, LDVCambio, db, opcoes, this);
    // Needs cambio_ and centroCusto_ to exist already, since their pointers are copied here. From
    // then on, accepting a supplier fills and checks those two fields and shows or hides the two
    // buttons.
    fornecedor_->segue({cambio_, centroCusto_, Descontos, Cativam});
    ligaLista();

    connect(LValor, &Valor::evalLostFocus, this, &WMOVFOR::calculaValorFinal);
    // Also covers a currency brought in by the supplier, as that goes through the same check. A
    // currency chosen from the pick list counts once its field has been left and has passed.
    connect(cambio_, &CampoCodigo::passou, this, &WMOVFOR::calculaValorFinal);
    connect(Lancar, &QPushButton::clicked, this, &WMOVFOR::lancaDocumento);
    connect(Descontos, &QPushButton::clicked, this, &WMOVFOR::mostraDescontos);
    connect(Cativam, &QPushButton::clicked, this, &WMOVFOR::mostraCativos);
    connect(cmdSubsidios, &QPushButton::clicked, this, &WMOVFOR::mostraSubsidios);
    connect(Fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    EDivTeclado::InstalaTeclado(this);
}

// Defined where Ligacao is a complete type, which unique_ptr needs in order to delete it.
WMOVFOR::~WMOVFOR() = default;

void WMOVFOR::constroi()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* pagina1 = new QWidget;
    auto* pagina2 = new QWidget;
    SSTab1->addTab(pagina1, QStringLiteral("Página &1"));
    SSTab1->addTab(pagina2, QStringLiteral("Página &2"));
    constroiLista(pagina1);
    constroiEntrada(pagina2);

    Eliminar = botao(this, "Eliminar", QStringLiteral("&Eliminar o Doc. Selecionado"));
    Fechar = botao(this, "Fechar", QStringLiteral("&Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Eliminar);
    botoes->addStretch();
    botoes->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab1, 1);
    l->addLayout(botoes);

    // The window opens on the entry page, where there is nothing to delete.
    SSTab1->setCurrentIndex(1);
    Eliminar->setEnabled(false);
    // Connected after the page has been chosen, so opening the window does not run
    // mudaSeparador().
    connect(SSTab1, &QTabWidget::currentChanged, this, &WMOVFOR::mudaSeparador);
    // The fixed size is the larger, in each direction, of what the layout needs and the given
    // measure, so large fonts do not cut off the controls.
    setFixedSize(minimumSizeHint().expandedTo(QSize(Ecra::px(9405), Ecra::px(6360))));
}

void WMOVFOR::constroiEntrada(QWidget* p)
{
    const int larguraCodigo = Ecra::px(1500);
    auto* titulo = new QLabel(QStringLiteral("Introdução de Lançamento no Fornecedor"), p);
    titulo->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setProperty("Tag", QStringLiteral("0"));

    // Created in screen order, which is the order of Tab, Enter and Esc.
    LData = controlo<Edatas>(p, "LData");
    LData->setFixedWidth(Ecra::px(1500));
    chkDataAlt = controlo<QCheckBox>(p, "chkDataAlt");
    chkDataAlt->setText(QStringLiteral("Data alternativa para  folhas de Pagamento"));
    edatDataAlternativa = controlo<Edatas>(p, "edatDataAlternativa");
    edatDataAlternativa->setFixedWidth(Ecra::px(1500));
    LNumero = texto(p, "LNumero", 12, Ecra::px(1800));
    LCTipo = texto(p, "LCTipo", 2, larguraCodigo);
    Command4 = botaoPesquisa(p, "Command4", QStringLiteral("&3"));
    LDtipo = descricao(p, "LDtipo");
    LAfecta = descricao(p, "LAfecta");
    // Hidden, yet still filled: it is the additional label of tipo_, which writes the sign of the
    // movement type into it.
    LAfecta->hide();
    Portaria = controlo<QCheckBox>(p, "Portaria");
    Portaria->setText(QStringLiteral("Portaria"));
    LCForn = texto(p, "LCForn", 8, larguraCodigo);
    LP4 = botaoPesquisa(p, "LP4", QStringLiteral("&4"));
    LDForn = descricao(p, "LDForn");
    LCConta = texto(p, "LCConta", 20, larguraCodigo);
    LP5 = botaoPesquisa(p, "LP5", QStringLiteral("&5"));
    LDConta = descricao(p, "LDConta");
    LCCusto = texto(p, "LCCusto", 5, larguraCodigo);
    LP6 = botaoPesquisa(p, "LP6", QStringLiteral("&6"));
    LDCusto = descricao(p, "LDCusto");
    LCCambio = texto(p, "LCCambio", 3, larguraCodigo);
    LP7 = botaoPesquisa(p, "LP7", QStringLiteral("&7"));
    LDCambio = descricao(p, "LDCambio");
    LDVCambio = descricao(p, "LDVCambio");
    LDVCambio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LDVCambio->setFixedWidth(Ecra::px(1500));
    LValor = controlo<Valor>(p, "LValor");
    LValor->setFixedWidth(Ecra::px(2000));
    LValorCambio = controlo<Valor>(p, "LValorCambio");
    LValorCambio->setFixedWidth(Ecra::px(2000));
    LObs1 = texto(p, "LObs1", 50, Ecra::px(6200));
    LObs2 = texto(p, "LObs2", 50, Ecra::px(6200));
    const QFont fixa = Ecra::fonte(QStringLiteral("Courier New"), 9.75);
    for (QLineEdit* t : {LNumero, LObs1, LObs2})
        t->setFont(fixa);
    txtInterv = texto(p, "txtInterv", 10, Ecra::px(1500));
    txtCodOper = texto(p, "txtCodOper", 10, Ecra::px(1500));
    Cativam = botao(p, "Cativam", QStringLiteral("&Ver Docs. que Cativam Verba"));
    Descontos = botao(p, "Descontos", QStringLiteral("&Descontos"));
    cmdSubsidios = botao(p, "cmdSubsidios", QStringLiteral("&Subsidios"));
    Lancar = botao(p, "Lancar", QStringLiteral("&Lançar o Documento"));
    // Both stay hidden until a supplier is accepted that calls for them. For Descontos this also
    // decides whether documento() takes a withholding along.
    Cativam->hide();
    Descontos->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{chkDataAlt, Portaria, Lancar})
        w->setProperty("Tag", QStringLiteral("1"));

    // Three columns: the caption, the field with its button, and what goes beside them. The last
    // one takes the spare width.
    auto* g = new QGridLayout(p);
    g->setVerticalSpacing(Ecra::px(45));
    g->setColumnStretch(2, 1);
    int r = 0;
    g->addWidget(titulo, r++, 0, 1, 3);
    // Caption, then the field with its pick button, then what goes beside them.
    auto linha = [&](const QString& legendaLinha, QWidget* campo, QPushButton* pesquisa, QLayout* resto) {
        // An empty caption leaves its cell blank, which puts the alternative date on a row of its
        // own, in the third column under its check box.
        if (!legendaLinha.isEmpty())
            g->addWidget(legenda(legendaLinha, p), r, 0);
        auto* h = new QHBoxLayout;
        h->setSpacing(Ecra::px(60));
        if (campo)
            h->addWidget(campo);
        if (pesquisa)
            h->addWidget(pesquisa);
        h->addStretch();
        g->addLayout(h, r, 1);
        if (resto)
            g->addLayout(resto, r, 2);
        // The row counter is shared by reference with the code around, so calls to linha() and
        // direct additions to the grid can be mixed as long as each moves it on.
        ++r;
    };
    // With `estica`, a stretch at the end keeps the widgets together on the left. Without it they
    // fill the row, and the caller can give one of them the spare width.
    auto fila = [](std::initializer_list<QWidget*> ws, bool estica) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        if (estica)
            h->addStretch();
        return h;
    };
    linha(QStringLiteral("Data do Lançamento..:"), LData, nullptr, fila({chkDataAlt}, true));
    linha({}, nullptr, nullptr, fila({edatDataAlternativa}, true));
    linha(QStringLiteral("Número do Documento:"), LNumero, nullptr, nullptr);
    auto* tipo = fila({LDtipo, LAfecta, Portaria}, false);
    // Item 0 is the description, so it takes the spare width and the check box stays at the right
    // edge.
    tipo->setStretch(0, 1);
    linha(QStringLiteral("Tipo de Movimento...:"), LCTipo, Command4, tipo);
    linha(QStringLiteral("Código do Fornecedor:"), LCForn, LP4, fila({LDForn}, false));
    linha(QStringLiteral("Rúbrica do Plano....:"), LCConta, LP5, fila({LDConta}, false));
    linha(QStringLiteral("Centro de Custo.....:"), LCCusto, LP6, fila({LDCusto}, false));
    auto* cambio = fila({LDCambio, LDVCambio}, false);
    cambio->setStretch(0, 1);
    linha(QStringLiteral("Câmbio a Utilizar...:"), LCCambio, LP7, cambio);
    linha(QStringLiteral("Valor do Documento..:"), LValor, nullptr,
          fila({legenda(QStringLiteral("Valor Final:"), p), LValorCambio}, true));
    // Placed by hand because the text boxes span two columns, which linha() does not do. The
    // counter does not move here, so the caption shares its row with the first box; the second
    // goes on the row below.
    g->addWidget(legenda(QStringLiteral("Observações.........:"), p), r, 0);
    g->addLayout(fila({LObs1}, true), r++, 1, 1, 2);
    g->addLayout(fila({LObs2}, true), r++, 1, 1, 2);
    linha(QStringLiteral("Intervenção Comun...:"), txtInterv, nullptr,
          fila({legenda(QStringLiteral("Cod. Prog. Oper...:"), p), txtCodOper}, true));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Cativam);
    botoes->addWidget(Descontos);
    botoes->addStretch();
    botoes->addWidget(cmdSubsidios);
    botoes->addWidget(Lancar);
    g->addLayout(botoes, r++, 0, 1, 3);
    // The empty row after the last one takes the spare height, which keeps the others together at
    // the top.
    g->setRowStretch(r, 1);
}

void WMOVFOR::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    // The date gets the focus only when no control of the window has it yet, so showing the window
    // again leaves the user where they were.
    if (SSTab1->currentIndex() == 1 && !focusWidget())
        LData->setFocus(Qt::OtherFocusReason);
}

// Page 0 is the list and page 1 the entry. The signal gives only the new page, so separador_
// remembers the one being left. Going from 1 to 0 enables the delete button; going back disables
// it and puts the focus on the date.
void WMOVFOR::mudaSeparador(int indice)
{
    const int deixado = separador_;
    separador_ = indice;
    if (deixado == indice)
        return;
    // The list is read on the first visit and not on later ones; after that, lancaDocumento()
    // reads it again when a document has been posted.
    if (indice == 0 && !listaLida_)
        carregaLista();
    if (deixado == 1) {
        Eliminar->setEnabled(true);
    } else if (deixado == 0) {
        Eliminar->setEnabled(false);
        if (LData->isEnabled())
            LData->setFocus(Qt::OtherFocusReason);
    }
}

// Copies the controls as they stand and judges nothing; refusals come from the posting. For the
// withholding it asks isHidden(), which tells whether the button itself was hidden, whatever page
// is in front, where isVisible() would be false behind the other page.
DocumentoFornecedor WMOVFOR::documento() const
{
    DocumentoFornecedor d;
    d.data = LData->ConteudoAMD();
    // The alternative date is copied even when the box is not ticked; this flag says whether it
    // applies.
    d.usaDataAlternativa = chkDataAlt->isChecked();
    d.dataAlternativa = edatDataAlternativa->ConteudoAMD();
    d.numero = LNumero->text();
    d.tipo = LCTipo->text();
    d.portaria = Portaria->isChecked();
    d.fornecedor = LCForn->text();
    d.rubrica = LCConta->text();
    d.centroCusto = LCCusto->text();
    d.cambio = LCCambio->text();
    d.valor = LValor->valor();
    d.valorFinal = LValorCambio->valor();
    d.observa1 = LObs1->text();
    d.observa2 = LObs2->text();
    d.intervCom = txtInterv->text();
    d.codProgOper = txtCodOper->text();
    // A withholding goes with the document only while its button shows for
    // the supplier accepted last.
    if (descontos_ && !Descontos->isHidden() && !descontos_->DescV->valor().zero())
        d.desconto = DocumentoFornecedor::Desconto{descontos_->tipoSeleccionado(), descontos_->DescP->valor(),
                                                   descontos_->DescV->valor()};
    // Set only by a confirmed subsidy dialog and cleared after a posting, so `subsidio` counts
    // only while it is true.
    if (TemSubsidio)
        d.subsidio = subsidio;
    return d;
}

// Runs when the value is left and when a currency passes, so the two can be filled in either
// order. If the result is too large, the final value becomes zero and does not keep the earlier
// amount.
void WMOVFOR::calculaValorFinal()
{
    const std::optional<Montante> v = CalculosDocumento::valorFinal(LValor->valor(), cambio_->taxa());
    if (!v)
        AvisosCampo::avisa(MuitoGrande, nullptr, LValorCambio);
    LValorCambio->setValor(v.value_or(Montante()));
}

QWidget* WMOVFOR::campoDe(LancamentoDocumento::Campo campo) const
{
    using C = LancamentoDocumento::Campo;
    switch (campo) {
    case C::Data:
        return LData;
    case C::DataAlternativa:
        return edatDataAlternativa;
    case C::Numero:
        return LNumero;
    case C::Tipo:
        return LCTipo;
    case C::Fornecedor:
        return LCForn;
    case C::Rubrica:
        return LCConta;
    case C::CentroCusto:
        return LCCusto;
    case C::Cambio:
        return LCCambio;
    case C::Valor:
        return LValor;
    case C::ValorFinal:
        return LValorCambio;
    // The withholding has no field in this window, hence the null; lancaDocumento() deals with it
    // before asking here.
    case C::Desconto:
        break;
    }
    return nullptr;
}

void WMOVFOR::lancaDocumento()
{
    // A field check that the click itself set off has its say first; a code
    // it refused stops the posting there.
    if (AvisosCampo::mostraJa())
        return;
    // Copied once before the posting, so the posting works on this copy and not on the controls.
    const DocumentoFornecedor d = documento();
    const ValoresSessao sessao = ValoresSessao::actuais();
    // The result has two levels. Empty outside means that the guarded call did not complete; a
    // value holding a refusal means that the document was turned down; a value with nothing inside
    // means that it was posted.
    const auto lancado = calculaGuardado([&] { return LancamentoDocumento::lanca(ligacao_->db(), d, sessao); });
    if (!lancado) {
        // What was typed stays, for another try.
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("O Lançamento não foi efectuado !"));
        return;
    }
    if (const std::optional<LancamentoDocumento::Recusa>& recusa = *lancado) {
        Dialogo::mensagem(recusa->critico ? Dialogo::Icone::Critico : Dialogo::Icone::Nenhum, recusa->mensagem);
        if (recusa->campo == LancamentoDocumento::Campo::Desconto) {
            // Creates the dialog if it does not exist yet, so descontos_ can be used on the next
            // line even when the user had not opened it.
            mostraDescontos();
            descontos_->SelDesc->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* w = campoDe(recusa->campo)) {
            w->setFocus(Qt::OtherFocusReason);
        }
        // Nothing is cleared after a refusal: the user corrects the field and posts again.
        return;
    }
    // A list not yet shown is read when it is.
    if (listaLida_)
        carregaLista();
    limpaDocumento();
    LData->setFocus(Qt::OtherFocusReason);
}

void WMOVFOR::limpaDocumento()
{
    // The date and the alternative date stay for the next document, as do the
    // commitments button and the state of the post button.
    Descontos->hide();
    // limpa() runs no checks and emits no signal, so clearing the supplier does not touch the
    // other fields, and clearing the currency does not recalculate the final value.
    for (CampoFicheiro* c : {tipo_, fornecedor_, rubrica_, centroCusto_, cambio_})
        c->limpa();
    for (QLineEdit* t : {LObs1, LObs2, LNumero, txtCodOper, txtInterv})
        t->clear();
    LValor->setValor(Montante());
    // Set by hand, since calculaValorFinal() is not triggered by any of this.
    LValorCambio->setValor(Montante());
    Portaria->setChecked(false);
    // The withholding and the subsidy were this document's.
    delete descontos_.data();
    // Deleting a null pointer does nothing, so a dialog that was not opened needs no test. The
    // next call to mostraSubsidios() has to find the pointer null in order to build a fresh
    // dialog.
    delete subsidios_.data();
    // Without this the next document would carry the subsidy of the one just posted.
    TemSubsidio = false;
    subsidio = {};
}

// Keeps one dialog per document, so opening it again finds the figures typed before. The callback
// reads LValor each time it is called, so a value changed since then reaches the base.
void WMOVFOR::mostraDescontos()
{
    if (!descontos_)
        descontos_ = new WDescontos([this] { return LValor->valor(); }, this);
    descontos_->show();
    // The dialog is modeless and may already be open behind another window; showing it alone would
    // not bring it forward.
    descontos_->raise();
    descontos_->activateWindow();
}

void WMOVFOR::mostraCativos()
{
    // Normalises the text by itself, so the lookup does not depend on the supplier field having
    // been rewritten by its check.
    WVCativos janela(ligacao_->db(), VerificaCodigo::normaliza(TipoCodigo::Fornecedor, LCForn->text()), this);
    Dialogo::executa(janela);
}

void WMOVFOR::mostraSubsidios()
{
    // Reused until the document is posted, then deleted by limpaDocumento().
    if (!subsidios_)
        subsidios_ = new WMovforSubs(ligacao_->db(), this);
    // A dialog cancelled or closed leaves the mark and the data of an
    // earlier confirmation as they were.
    if (subsidios_->ShowForm()) {
        TemSubsidio = true;
        // The data is copied out on confirmation, so documento() does not go back to the dialog
        // for it.
        subsidio = subsidios_->confirmado();
    }
}
