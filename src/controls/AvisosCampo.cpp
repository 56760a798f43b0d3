/*
 * Holds back message boxes and focus moves in one queue until control returns to the event loop,
 * then works through them in order. Requests go through agenda, which starts one zero-delay timer
 * for the batch, while mostraJa empties the same queue at once. The queue and its flags are shared
 * by every caller and have no lock, so they belong to the GUI thread.
 */
#include "controls/AvisosCampo.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace AvisosCampo {

namespace {

    struct Aviso {
        QString texto;
        std::exception_ptr erro;
        QPointer<QWidget> foco;
        QPointer<QWidget> origem;
        bool comFoco = false;
        Dialogo::Icone icone = Dialogo::Icone::Nenhum;
    };

    std::deque<Aviso> fila;
    bool agendado = false;
    bool aMover = false;

    bool mostra(bool porSi)
    {
        bool recusa = false;
        // Boxes queued while one is shown follow it here, not in a timer of
        // their own that would open them over it.
        while (!fila.empty()) {
            const Aviso a = fila.front();
            // Taken off before the box opens: its event loop may queue more or run this function
            // again, and neither may meet this entry a second time.
            fila.pop_front();
            if (!a.origem || (porSi && !a.origem->isVisible()))
                continue;
            if (a.erro)
                mostraExcepcao(a.erro);
            else if (!a.texto.isEmpty())
                Dialogo::mensagem(a.icone, a.texto);
            // Only a text with a focus target counts as a refusal; a bare focaDepois or an error
            // does not.
            recusa = recusa || (a.comFoco && !a.texto.isEmpty());
            // The target may have been destroyed, hidden or disabled while the box was open; the
            // focus then stays where it is.
            if (a.comFoco && a.foco && a.foco->isVisible() && a.foco->isEnabled()) {
                aMover = true;
                a.foco->setFocus(Qt::OtherFocusReason);
                aMover = false;
            }
        }
        agendado = false;
        return recusa;
    }

    void agenda(Aviso a)
    {
        fila.push_back(std::move(a));
        if (!agendado) {
            agendado = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] { mostra(true); });
        }
    }

} // namespace

void avisa(const QString& texto, QWidget* foco, QWidget* origem, Dialogo::Icone icone)
{
    agenda(Aviso{texto, nullptr, foco, origem, foco != nullptr, icone});
}

void recusa(const QString& texto, QWidget* campo) { avisa(texto, campo, campo); }

void focaDepois(QWidget* campo) { avisa({}, campo, campo); }

void erro(std::exception_ptr e, QWidget* origem) { agenda(Aviso{{}, e, nullptr, origem, false}); }

bool pendentes() { return !fila.empty(); }

bool mostraJa() { return mostra(false); }

bool movendoFoco() { return aMover; }

} // namespace AvisosCampo
