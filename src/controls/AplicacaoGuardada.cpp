#include "controls/AplicacaoGuardada.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Colagem.h"
#include "controls/ColunasGrelha.h"
#include "controls/Destruicao.h"
#include "controls/EstiloPrograma.h"
#include "controls/TraducoesQt.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// A key pressed with Alt is an access key, never a character: it does its
// control's work or nothing. It reaches the widget without its text, so that
// no field, list or combo takes its letter when no enabled control took the
// shortcut, while the handlers that read the key still see which it was. The
// AltGr of a keyboard layout types on: it comes as Ctrl+Alt, or without Alt
// at all (the level-three shift of X11). A menu finds its entry by the text
// of the letter pressed, Alt held or not.
class TeclaDeAcesso : public QKeyEvent {
public:
    static void tiraTexto(QWidget* destino, QKeyEvent* tecla)
    {
        const Qt::KeyboardModifiers m = tecla->modifiers();
        if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier) || tecla->text().isEmpty())
            return;
        if (qobject_cast<QMenu*>(destino) || qobject_cast<QMenuBar*>(destino))
            return;
        // The event goes on as it came (from the system, with its time and
        // codes), its text alone taken away.
        tecla->*(&TeclaDeAcesso::m_text) = QString();
    }
};

} // namespace

AplicacaoGuardada::AplicacaoGuardada(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(new EstiloPrograma);
    instalaTraducoesQt();
    ColunasGrelha::segueTodasAsGrelhas(this);
    Colagem::segueTodasAsLinhas(this);
}

bool AplicacaoGuardada::notify(QObject* destino, QEvent* evento)
{
    if (destino->isWidgetType()) {
        auto* w = static_cast<QWidget*>(destino);
        if (evento->type() == QEvent::KeyPress)
            TeclaDeAcesso::tiraTexto(w, static_cast<QKeyEvent*>(evento));
        switch (evento->type()) {
        case QEvent::Polish:
            Destruicao::polido(w);
            break;
        case QEvent::Show:
            Destruicao::mostrado(w);
            break;
        case QEvent::Destroy:
            Destruicao::destruido(w);
            break;
        default:
            // A window on its way out hands its focus on as it goes: no
            // handler of its answers that as the user's.
            if (Destruicao::doUtilizador(evento->type()) && Destruicao::emCurso(w))
                return false;
        }
    }
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        mostraExcepcao(std::current_exception());
        return false;
    }
}
