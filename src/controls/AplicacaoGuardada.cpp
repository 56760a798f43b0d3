#include "controls/AplicacaoGuardada.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Colagem.h"
#include "controls/ColunasGrelha.h"
#include "controls/EstiloPrograma.h"
#include "controls/TraducoesQt.h"

AplicacaoGuardada::AplicacaoGuardada(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(new EstiloPrograma);
    instalaTraducoesQt();
    ColunasGrelha::segueTodasAsGrelhas(this);
    Colagem::segueTodasAsLinhas(this);
}

bool AplicacaoGuardada::notify(QObject* destino, QEvent* evento)
{
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        mostraExcepcao(std::current_exception());
        return false;
    }
}
