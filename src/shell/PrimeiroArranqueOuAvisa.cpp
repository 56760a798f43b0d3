#include "shell/PrimeiroArranqueOuAvisa.h"

#include "controls/Dialogo.h"
#include "core/ErroBD.h"
#include "core/PrimeiroArranque.h"

bool PreparaPrimeiroArranqueOuAvisa(const QDate& hoje)
{
    try {
        PreparaPrimeiroArranque(hoje);
        return true;
    } catch (const ErroBD& e) {
        Dialogo::mensagem(Dialogo::Icone::Critico,
                          QStringLiteral("Não foi possível criar a base de dados do ano:\n") + e.detalhe());
        return false;
    }
}
