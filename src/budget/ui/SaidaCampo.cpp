/*
 * Runs a field's check when the focus leaves it and shows refusals only after the focus change has
 * ended. A check calls recusa, which queues the text and the field; a zero timer, or a button
 * calling first, then empties the queue through mostraJa. Queue and flags are shared by all
 * fields, so refusals appear in the order they came.
 */
#include "budget/ui/SaidaCampo.h"

#include "controls/Dialogo.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace {

struct Recusa {
    QString texto;
    QPointer<QWidget> campo;
};

std::deque<Recusa> fila;
bool agendado = false;
bool aMover = false; // the focus goes back to a refused field: no leave there

} // namespace

SaidaCampo::SaidaCampo(QLineEdit* campo, std::function<void()> verifica, QObject* pai, std::function<void()> entra)
    : QObject(pai)
    , campo_(campo)
    , verifica_(std::move(verifica))
    , entra_(std::move(entra))
{
    campo_->installEventFilter(this);
}

bool SaidaCampo::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto == campo_) {
        if (evento->type() == QEvent::FocusIn) {
            // Deferred until the focus event is over, because the mouse press that gave the focus
            // would clear a selection made now.
            QTimer::singleShot(0, campo_, [this] {
                campo_->selectAll();
                if (entra_)
                    entra_();
            });
        } else if (evento->type() == QEvent::FocusOut) {
            // A box or another window taking the focus is not leaving.
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !aMover)
                verifica_();
        }
    }
    return QObject::eventFilter(objecto, evento);
}

void SaidaCampo::recusa(const QString& texto, QWidget* campo)
{
    fila.push_back({texto, campo});
    // One timer serves the whole queue, however many refusals arrive before it fires.
    if (!agendado) {
        agendado = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { mostraJa(); });
    }
}

bool SaidaCampo::mostraJa()
{
    bool houve = false;
    while (!fila.empty()) {
        // Copied and removed before the box opens, so a refusal queued meanwhile is simply taken
        // by the next turn of the loop.
        const Recusa r = fila.front();
        fila.pop_front();
        // The window was closed meanwhile.
        if (!r.campo || !r.campo->isVisible())
            continue;
        houve = true;
        Dialogo::mensagem(Dialogo::Icone::Nenhum, r.texto);
        if (r.campo->isEnabled()) {
            aMover = true;
            r.campo->setFocus(Qt::OtherFocusReason);
            aMover = false;
        }
    }
    agendado = false;
    return houve;
}
