/*
 * Turns exceptions that leave a rule into one message box and a plain result the caller can test.
 * chamaGuardado and ligacaoDaJanela both end in mostraExcepcao when something fails, and it takes
 * its words from textoExcepcao, so the choice of text by exception type stands in one place.
 */
#include "controls/ChamadaGuardada.h"

#include "controls/Dialogo.h"
#include "controls/MostraErro.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"

#include <QtDebug>

#include <new>
#include <stdexcept>

QString textoExcepcao(std::exception_ptr excepcao)
{
    try {
        // Rethrowing recovers the type held in the pointer. It must hold an exception:
        // rethrow_exception has no defined result for a null one.
        std::rethrow_exception(excepcao);
    } catch (const ErroBD& e) {
        return TextoErro(e);
    } catch (const std::bad_alloc&) {
        return TextoErro(ErroBD(ErroBD::FaltaMemoria, {}));
    } catch (const std::overflow_error&) {
        // Arithmetic of amounts beyond their range.
        return TextoErro(ErroBD(ErroBD::Transbordo, {}));
    } catch (const std::exception& e) {
        qWarning("Erro inesperado: %s", e.what());
        return QStringLiteral("Ocorreu um erro inesperado e a operação não foi concluída.\n")
               + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Ocorreu um erro inesperado e a operação não foi concluída.");
    }
}

void mostraExcepcao(std::exception_ptr excepcao, const QString& antes)
{
    const QString texto = textoExcepcao(excepcao);
    if (texto.isEmpty())
        return;
    Dialogo::mensagem(Dialogo::Icone::Critico, antes.isEmpty() ? texto : antes + u'\n' + texto);
}

bool chamaGuardado(const std::function<void()>& accao)
{
    try {
        repeteConflitos(accao);
        return true;
    } catch (...) {
        mostraExcepcao(std::current_exception());
        return false;
    }
}

std::unique_ptr<Ligacao> ligacaoDaJanela(const QString& caminho)
{
    const QString ficheiro = caminho.isEmpty() ? BaseDados : caminho;
    // value_or flattens the optional: a failed opening, already shown to the user, comes back as a
    // null pointer.
    return calculaGuardado([&] { return Ligacao::daJanela(ficheiro); }).value_or(nullptr);
}
