#pragma once

#include <QString>

#include <optional>

// The program's time bounds a test may make short, each set as the program
// sets it (its define... function), so that a test of a bound waits it out
// just inside and just past it in a second or two rather than the program's
// real seconds. What a test leaves unnamed stays as it was.
//
// A bound holds for every process of the test alike: the stations a test
// starts (postosEmRondas, or a process of its own through ambienteUmCaso)
// start with the bounds the test's process has as it starts them. Some are
// shared between processes through the server or the year (a stalled
// session's bound counts from any station's first note of it), and a
// station with another bound would judge the same session by another clock.
struct Limites {
    // A transaction left idle on the server, and a stalled session's bound
    // from its first note (Dialecto::defineLimiteOciosa): 20 s.
    std::optional<int> ociosa = std::nullopt;
    // The long steps' bound on their idle transaction, and the year
    // change's lock's on its quiet session (Dialecto::defineLimiteOciosaLonga):
    // 5 minutes. A step's own bound on the server grows from it.
    std::optional<int> longa = std::nullopt;
    // A statement's wait for a lock another session holds
    // (Dialecto::defineLimiteBloqueio): 5 s.
    std::optional<int> bloqueio = std::nullopt;
    // A silent line (Dialecto::defineEsperaRede): 16 s.
    std::optional<int> rede = std::nullopt;
    // The wait for a cut commit's outcome (Transacao::defineEsperaDesfecho): 5 s.
    std::optional<int> desfecho = std::nullopt;
    // The reruns of a save that met another station's (definePrazoConflitos): 4 s.
    std::optional<int> conflitos = std::nullopt;
    // The upgrade's tries to hold its tables on a server
    // (ActualizacaoEsquema::definePrazoServidor): 10 s.
    std::optional<int> actualizacao = std::nullopt;
};

// The bounds `curtos` names set for the test, and as they were after it,
// whatever way the test ends. Connections and steps take a bound as they
// open or begin: those opened meanwhile keep the short one, those open
// before (the fixture's year) keep theirs. The server connections the
// windows keep idle for the next window (LigacoesGuardadas) are closed as a
// connection's bound changes, either way.
class LimitesEnsaio {
public:
    explicit LimitesEnsaio(const Limites& curtos);
    ~LimitesEnsaio();
    LimitesEnsaio(const LimitesEnsaio&) = delete;
    LimitesEnsaio& operator=(const LimitesEnsaio&) = delete;

private:
    Limites antes_;
};

// The program's bounds as this process has them, written for the
// environment of a process the test starts (PUBL_TESTE_LIMITES), and the
// same set in a process started so.
QString limitesDoProcesso();
void aplicaLimites(const QString& escritos);
