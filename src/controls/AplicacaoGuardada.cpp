#include "controls/AplicacaoGuardada.h"

#include "controls/ChamadaGuardada.h"

bool AplicacaoGuardada::notify(QObject* destino, QEvent* evento)
{
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        mostraExcepcao(std::current_exception());
        return false;
    }
}
