#include "controls/Colagem.h"

#include "controls/AvisosCampo.h"
#include "core/Brancos.h"
#include "core/EsquerdaInteira.h"
#include "core/TextoNumaLinha.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// True from a key other than a paste key until it is released or the mouse
// or a drop comes: what a field is given then comes from that key's
// handlers, whichever of them took it before the field's watcher saw it.
bool teclaEmCurso = false;

// Makes the watcher of each line edit as it is first shown, and sees every
// key first.
class Vigia : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Polish:
            if (auto* l = qobject_cast<QLineEdit*>(objecto); l && !l->validator() && l->inputMask().isEmpty())
                Colagem::de(l);
            break;
        case QEvent::KeyPress: {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            teclaEmCurso = !tecla->matches(QKeySequence::Paste)
                           && !(tecla->key() == Qt::Key_Insert
                                && tecla->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
            break;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            teclaEmCurso = false;
            break;
        default:
            break;
        }
        return false;
    }
};

// A key a line edit writes, as Qt decides it: a text of a printable, format
// or private-use character or of a pair; never one with Ctrl alone (AltGr is
// Ctrl+Alt).
bool escreveNaLinha(const QKeyEvent& tecla)
{
    const QString texto = tecla.text();
    if (texto.isEmpty())
        return false;
    const QChar c = texto.front();
    if (c.category() == QChar::Other_Format)
        return true;
    if (tecla.modifiers() == Qt::ControlModifier || tecla.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
           || (c.isHighSurrogate() && texto.size() > 1 && texto[1].isLowSurrogate());
}

} // namespace

Colagem::Resposta Colagem::Resposta::mostra(QString texto, qsizetype cursor)
{
    Resposta r;
    r.accao = Accao::Mostra;
    r.texto = std::move(texto);
    r.cursor = cursor;
    return r;
}

Colagem::Resposta Colagem::Resposta::recusa(QString mensagem)
{
    Resposta r;
    r.accao = Accao::Recusa;
    r.mensagem = std::move(mensagem);
    return r;
}

Colagem::Texto Colagem::comAnterior(Texto t)
{
    if (t.inicio <= 0 || t.colado.isEmpty())
        return t;
    const QString antes = t.antes.left(t.inicio);
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, antes + t.colado);
    limites.setPosition(t.inicio);
    if (limites.isAtBoundary())
        return t;
    const qsizetype letra = std::max<qsizetype>(limites.toPreviousBoundary(), 0);
    const QString junto = antes.mid(letra) + t.colado;
    const QString composto = junto.normalized(QString::NormalizationForm_C);
    if (composto == junto)
        return t;
    t.colado = composto;
    t.inicio = letra;
    return t;
}

Colagem* Colagem::de(QLineEdit* linha)
{
    if (auto* c = linha->findChild<Colagem*>(QString(), Qt::FindDirectChildrenOnly))
        return c;
    return new Colagem(linha);
}

Colagem::Colagem(QLineEdit* linha) : QObject(linha), linha_(linha), estado_(actual())
{
    // Qt tells an edit (textEdited) before the new text, selection and
    // cursor: what the field was like before it is the last state recorded.
    connect(linha_, &QLineEdit::textEdited, this, &Colagem::editado);
    connect(linha_, &QLineEdit::inputRejected, this, &Colagem::recusado);
    connect(linha_, &QLineEdit::textChanged, this, [this] { estado_ = actual(); });
    connect(linha_, &QLineEdit::selectionChanged, this, [this] { estado_ = actual(); });
    connect(linha_, &QLineEdit::cursorPositionChanged, this, [this] { estado_ = actual(); });
    linha_->installEventFilter(this);
}

Colagem::Estado Colagem::actual() const
{
    return {linha_->text(), linha_->cursorPosition(), linha_->selectionStart(), int(linha_->selectionLength())};
}

bool Colagem::eventFilter(QObject* /*objecto*/, QEvent* evento)
{
    // A typed key is delivered to the field before anything else reaches
    // it; any other input ends it. The paste keys and the context menu paste
    // the clipboard, the middle button the selection, a drop its own text;
    // paste() called from code pastes the clipboard too.
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        teclado_ = !tecla->matches(QKeySequence::Paste);
        // Ctrl+Shift+Insert pastes the selection where there is one.
        const bool daSeleccao = tecla->key() == Qt::Key_Insert
                                && tecla->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        fonte_ = !teclado_ && daSeleccao ? Fonte::Seleccao : Fonte::Area;
        largado_.clear();
        return teclado_ && escreveNaLinha(*tecla) && escrito(evento);
    }
    case QEvent::InputMethod:
        teclado_ = true;
        fonte_ = Fonte::Area;
        largado_.clear();
        return escrito(evento);
    case QEvent::Drop:
        teclado_ = false;
        fonte_ = Fonte::Largada;
        largado_ = static_cast<QDropEvent*>(evento)->mimeData()->text();
        break;
    case QEvent::MouseButtonRelease:
        teclado_ = false;
        fonte_ = static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton ? Fonte::Seleccao : Fonte::Area;
        largado_.clear();
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        teclado_ = false;
        fonte_ = Fonte::Area;
        largado_.clear();
        break;
    default:
        break;
    }
    return false;
}

// What is typed goes in composed with the character before it, and whole or
// not at all: Qt cuts a typed text at the field's length as it does a paste,
// and a character beyond the basic plane typed in the last place would leave
// half its pair, which is stored as another character (U+FFFD). What goes in
// as Qt puts it is left to Qt; anything else goes in as an input method's
// text, which Qt's own undo and the field's validator take as typing.
bool Colagem::escrito(QEvent* evento)
{
    if (linha_->isReadOnly() || !linha_->inputMask().isEmpty())
        return false;
    auto* metodo = evento->type() == QEvent::InputMethod ? static_cast<QInputMethodEvent*>(evento) : nullptr;
    // An input method's text that replaces text around the cursor is its own.
    if (metodo && (metodo->replacementStart() != 0 || metodo->replacementLength() != 0))
        return false;
    const QString texto = metodo ? metodo->commitString() : static_cast<QKeyEvent*>(evento)->text();
    if (texto.isEmpty())
        return false;
    const Estado e = actual();
    const qsizetype inicio = e.selInicio >= 0 ? e.selInicio : e.cursor;
    const qsizetype fim = e.selInicio >= 0 ? e.selInicio + e.selTamanho : e.cursor;
    const Texto t = comAnterior(
        {e.texto, inicio, fim, texto.normalized(QString::NormalizationForm_C), linha_->maxLength()});
    const QString parte = esquerdaInteira(t.colado, t.espaco());
    // As Qt puts it: whole, or nothing at all in a full field, where the key
    // still reaches the field's other handlers (an amount field's hosts).
    if (t.inicio == inicio && t.colado == texto && (parte == texto || t.espaco() <= 0))
        return false;
    // The character before it that the text was composed with is replaced.
    const int anterior = parte.isEmpty() ? 0 : int(inicio - t.inicio);
    if (parte.size() < t.colado.size())
        emit linha_->inputRejected(); // as Qt tells a text its length cut
    if (metodo) {
        metodo->setCommitString(parte, -anterior, anterior);
        return false;
    }
    if (!parte.isEmpty()) {
        QInputMethodEvent escrita;
        escrita.setCommitString(parte, -anterior, anterior);
        QCoreApplication::sendEvent(linha_, &escrita);
    }
    return true;
}

QString Colagem::textoDe(Fonte fonte) const
{
    const QClipboard* area = QGuiApplication::clipboard();
    switch (fonte) {
    case Fonte::Area:
        return area->text(QClipboard::Clipboard);
    case Fonte::Seleccao:
        return area->supportsSelection() ? area->text(QClipboard::Selection) : QString();
    case Fonte::Largada:
        return largado_;
    }
    return {};
}

void Colagem::editado()
{
    const Estado antes = std::exchange(estado_, actual());
    if (aTratar_)
        return;
    if (teclado_) {
        emit digitado();
        return;
    }
    const Texto t = colagem(antes);
    // Where it came from serves this paste only: text put in from code later
    // is not re-read from an earlier drop or selection.
    fonte_ = Fonte::Area;
    largado_.clear();
    aTratar_ = true;
    const Resposta r = regra_ ? regra_(t) : linha(t);
    aplica(r, antes);
    aTratar_ = false;
    estado_ = actual();
}

// Qt takes nothing of a paste into a full field, with nothing selected, and
// tells only inputRejected, the text unchanged. An accent pasted after the
// letter it composes with still fits in the letter's place: the paste then
// goes in by the field's rule as any other, from where it came from. What
// Qt refused is not known: text inserted from code while a key is handled
// (a key replaced by another) is that key's, and stays refused; inserted
// from code otherwise, it cannot be told from paste().
void Colagem::recusado()
{
    if (teclado_ || teclaEmCurso || aTratar_ || linha_->isReadOnly())
        return;
    const Estado e = actual();
    if (e.texto != estado_.texto || estado_.selInicio >= 0 || e.texto.size() < linha_->maxLength())
        return;
    const Texto t =
        comAnterior({e.texto, e.cursor, e.cursor, textoNumaLinha(limpo(textoDe(fonte_))), linha_->maxLength()});
    if (t.inicio == e.cursor)
        return;
    fonte_ = Fonte::Area;
    largado_.clear();
    aTratar_ = true;
    aplica(regra_ ? regra_(t) : linha(t), e);
    // An edit, as a paste Qt takes is.
    if (linha_->text() != e.texto)
        emit linha_->textEdited(linha_->text());
    aTratar_ = false;
    estado_ = actual();
}

Colagem::Texto Colagem::colagem(const Estado& antes) const
{
    const QString novo = linha_->text();
    const QString& velho = antes.texto;
    qsizetype inicio = antes.selInicio >= 0 ? antes.selInicio : antes.cursor;
    qsizetype fim = antes.selInicio >= 0 ? antes.selInicio + antes.selTamanho : antes.cursor;
    qsizetype resto = velho.size() - fim;
    const bool noSitio = inicio >= 0 && inicio <= fim && resto >= 0 && novo.size() >= inicio + resto
                         && QStringView(novo).left(inicio) == QStringView(velho).left(inicio)
                         && QStringView(novo).right(resto) == QStringView(velho).right(resto);
    if (!noSitio) {
        // Not where the cursor was (an undo from the context menu, a text
        // dragged within the field): the part that differs.
        inicio = 0;
        while (inicio < novo.size() && inicio < velho.size() && novo[inicio] == velho[inicio])
            ++inicio;
        resto = 0;
        while (resto < novo.size() - inicio && resto < velho.size() - inicio
               && novo[novo.size() - 1 - resto] == velho[velho.size() - 1 - resto])
            ++resto;
        fim = velho.size() - resto;
    }
    QString recebido = novo.mid(inicio, novo.size() - inicio - resto);
    // A text longer than the room left was cut: it is taken whole from where
    // this paste came from, never from another clipboard that happens to
    // begin the same way.
    if (novo.size() >= linha_->maxLength()) {
        const QString inteiro = textoDe(fonte_);
        if (inteiro.size() > recebido.size() && inteiro.startsWith(recebido))
            recebido = inteiro;
        // Cut by the field within a pair: its first half is no character.
        else if (!recebido.isEmpty() && recebido.back().isHighSurrogate())
            recebido.chop(1);
    }
    // What cannot be seen is not what the user meant to paste.
    return comAnterior({velho, inicio, fim, textoNumaLinha(limpo(recebido)), linha_->maxLength()});
}

void Colagem::aplica(const Resposta& r, const Estado& antes)
{
    switch (r.accao) {
    case Resposta::Accao::Feita:
        return;
    case Resposta::Accao::Mostra:
        if (linha_->text() != r.texto) {
            linha_->setText(r.texto);
            linha_->setCursorPosition(int(r.cursor));
        }
        return;
    case Resposta::Accao::Recusa:
        linha_->setText(antes.texto);
        if (antes.selInicio >= 0)
            linha_->setSelection(antes.selInicio, antes.selTamanho);
        else
            linha_->setCursorPosition(antes.cursor);
        AvisosCampo::avisa(r.mensagem, nullptr, linha_);
        return;
    }
}

bool Colagem::Texto::nada() const { return aparaBrancosCopiados(colado).isEmpty(); }

Colagem::Resposta Colagem::linha(const Texto& t)
{
    const QString parte = esquerdaInteira(t.colado, t.espaco());
    return Resposta::mostra(t.com(parte), t.inicio + parte.size());
}

Colagem::Resposta Colagem::codigo(const Texto& t)
{
    const QString parte = esquerdaInteira(aparaBrancosCopiados(t.colado).toString(), t.espaco());
    const QString junto = t.com(parte);
    const QString texto = aparaBrancosCopiados(junto).toString();
    const qsizetype adiante = junto.indexOf(texto); // blanks taken off in front
    return Resposta::mostra(texto, std::clamp<qsizetype>(t.inicio + parte.size() - adiante, 0, texto.size()));
}

QString Colagem::limpo(const QString& colado)
{
    // Without the invisible characters first: one between a letter and its
    // accent (a combining grapheme joiner) would keep them apart.
    return semInvisiveisCopiados(colado).normalized(QString::NormalizationForm_C);
}

QString Colagem::citado(const QString& colado)
{
    constexpr qsizetype Maximo = 40;
    QString t = aparaBrancosCopiados(colado).toString();
    if (t.size() > Maximo)
        t = esquerdaInteira(t, Maximo - 1) + QChar(0x2026);
    return u'«' + t + u'»';
}

void Colagem::segueTodasAsLinhas(QObject* aplicacao) { aplicacao->installEventFilter(new Vigia(aplicacao)); }
