#include "controls/AplicacaoGuardada.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Colagem.h"
#include "controls/ColunasGrelha.h"
#include "controls/Destruicao.h"
#include "controls/EstiloPrograma.h"
#include "controls/TraducoesQt.h"

#include <QWidget>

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
