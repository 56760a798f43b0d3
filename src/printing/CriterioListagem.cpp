/*
 * Keeps a code field, its description and its optional "all" box in step, with the table lookups,
 * pick lists and refusals supplied as callbacks in the definition. A typed code goes through
 * verificaCodigo when the field is left, when a pick list returns a code, and when the owner calls
 * valida. That check writes the prepared code back into the field, so codigo() gives the padded
 * form only after it has run.
 */
#include "printing/CriterioListagem.h"

#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/FocoUtilizador.h"
#include "core/Funcoes.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CriterioListagem::CriterioListagem(Definicao definicao, QWidget* pai)
    : QWidget(pai)
    , d_(std::move(definicao))
{
    // Made first, the box comes before the code in the order of Tab and Enter.
    if (!d_.semTodos)
        chkTodos = new QCheckBox(d_.todos, this);
    Codigo = new QLineEdit(this);
    Codigo->setMaxLength(d_.comprimento);
    if (!d_.amostra.isEmpty())
        ControlosJanela::larguraCodigo(Codigo, d_.amostra);
    Descricao = new QLabel(this);
    Descricao->setMinimumWidth(200);
    cmdPesquisa = new QPushButton(d_.botao, this);
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    if (d_.rotulo.isEmpty()) {
        setLayout(linha);
    } else {
        Rotulo = new QLabel(d_.rotulo, this);
        // The label's mnemonic leads to the box when there is one, else straight to the code. The
        // cast gives both branches one pointer type.
        Rotulo->setBuddy(chkTodos ? static_cast<QWidget*>(chkTodos) : Codigo);
        auto* cima = new QHBoxLayout;
        cima->addWidget(Rotulo);
        if (chkTodos)
            cima->addWidget(chkTodos);
        cima->addStretch();
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(1);
        coluna->addLayout(cima);
        coluna->addLayout(linha);
    }
    if (chkTodos && !Rotulo)
        linha->addWidget(chkTodos);
    linha->addWidget(Codigo);
    linha->addWidget(cmdPesquisa);
    linha->addWidget(Descricao, 1);

    Codigo->installEventFilter(this);
    connect(cmdPesquisa, &QPushButton::clicked, this, &CriterioListagem::pesquisa);
    if (chkTodos) {
        connect(chkTodos, &QCheckBox::toggled, this, &CriterioListagem::mudaTodos);
        // A new box is unticked, so this fires toggled; the slot has to be connected by then.
        chkTodos->setChecked(true);
        mudaTodos(true);
    }
}

bool CriterioListagem::todos() const { return chkTodos && chkTodos->isChecked(); }

QString CriterioListagem::codigo() const { return Codigo->text().trimmed(); }

QString CriterioListagem::valorCabecalho() const { return todos() ? QStringLiteral("*") : codigo(); }

void CriterioListagem::mudaTodos(bool marcado)
{
    if (d_.caixaSoMarca)
        return;
    // Enabling comes before the focus call below, because a disabled field cannot take the focus.
    Codigo->setEnabled(!marcado);
    cmdPesquisa->setEnabled(!marcado);
    if (marcado) {
        Codigo->clear();
        Descricao->clear();
    } else if (d_.focoNoCodigo) {
        Codigo->setFocus();
    }
}

bool CriterioListagem::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto == Codigo) {
        // Selecting at once would be undone by the mouse press that brought the focus, so it waits
        // for the event loop. Codigo as context drops the call if the field is destroyed first.
        if (evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, Codigo, [this] { Codigo->selectAll(); });
        else if (evento->type() == QEvent::FocusOut && (d_.caixaSoMarca || !todos()) && d_.verificaAoSair
                 && focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason()))
            verificaCodigo();
    }
    return QWidget::eventFilter(objecto, evento);
}

// An empty field passes here, since leaving it blank is allowed; valida is what insists on a code.
bool CriterioListagem::verificaCodigo()
{
    const QString escrito = Codigo->text();
    if (d_.vazioSemCaracteres ? escrito.isEmpty() : escrito.trimmed().isEmpty()) {
        if (d_.vazioLimpaDescricao)
            Descricao->clear();
        return true;
    }
    QString codigo = escrito.trimmed();
    // prepara receives the text untrimmed and takes precedence over preenche. With preenche 3,
    // "12" becomes "012".
    if (d_.prepara)
        codigo = d_.prepara(escrito);
    else if (d_.preenche > 0)
        codigo = PreencheEsquerda(codigo, d_.preenche);
    // Text that was merely trimmed is not written back, as codigo() trims on reading.
    if ((d_.prepara || d_.preenche > 0) && codigo != escrito)
        Codigo->setText(codigo);
    // Without a procura callback the result is empty and the code counts as not found.
    const std::optional<QString> descricao = d_.procura ? d_.procura(codigo) : std::optional<QString>();
    if (!descricao) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, d_.inexistente);
        if (d_.esvaziaInexistente)
            Codigo->clear();
        Descricao->clear();
        Codigo->setFocus();
        return false;
    }
    if (const QString recusa = d_.recusa ? d_.recusa(codigo) : QString(); !recusa.isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, recusa);
        Codigo->setFocus();
        return false;
    }
    Descricao->setText(*descricao);
    // Emitted after the description is set, so that slots can read the new one.
    emit aceite();
    return true;
}

bool CriterioListagem::valida()
{
    if (todos())
        return true;
    // Tested before verificaCodigo, which would let a blank field through.
    if (codigo().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, d_.naoDefinido);
        Codigo->setFocus();
        return false;
    }
    return verificaCodigo();
}

void CriterioListagem::pesquisa()
{
    // The pair goes in unchecked and without aceite, and takes precedence over the other pick
    // list.
    if (d_.escolhe) {
        const auto [codigo, descricao] = d_.escolhe();
        Codigo->setText(codigo);
        if (!d_.escolhaSoCodigo)
            Descricao->setText(descricao);
        if (d_.focoNoCodigo || d_.escolhaSoCodigo)
            Codigo->setFocus();
        return;
    }
    if (!d_.pesquisa)
        return;
    // A cancelled list leaves the field as it was; a chosen code passes the same check as a typed
    // one.
    if (const std::optional<QString> escolhido = d_.pesquisa()) {
        Codigo->setText(*escolhido);
        Codigo->setFocus();
        verificaCodigo();
    }
}
