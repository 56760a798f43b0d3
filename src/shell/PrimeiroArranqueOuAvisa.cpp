#include "shell/PrimeiroArranqueOuAvisa.h"

#include "controls/Dialogo.h"
#include "controls/MostraErro.h"
#include "core/ErroBD.h"
#include "core/PrimeiroArranque.h"
#include "shell/LocalGuardado.h"

#include <QtDebug>

bool PreparaPrimeiroArranqueOuAvisa(const QDate& hoje)
{
    // A workstation whose settings name a server year wants no year file.
    if (LocalGuardado::le().noServidor)
        return true;
    try {
        PreparaPrimeiroArranque(hoje);
        return true;
    } catch (const ErroBD& e) {
        // The engine's own text is English and for developers: the log has it.
        qWarning("Base de dados do ano não criada: %s", qPrintable(e.detalhe()));
        QString motivo = MensagemErro(e.numero());
        if (motivo.isEmpty())
            motivo = MensagemErro(ErroBD::ProblemaBaseDados);
        Dialogo::mensagem(Dialogo::Icone::Critico,
                          QStringLiteral("Não foi possível criar a base de dados do ano:\n") + motivo);
        return false;
    }
}
