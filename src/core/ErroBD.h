#pragma once

#include "core/SessoesParadas.h"

#include <QString>

#include <stdexcept>

class QSqlDatabase;
class QSqlError;
struct sqlite3;

// A database failure, carrying the error number by which the program's
// messages are keyed (the numbers of the engine the program first ran on).
class ErroBD : public std::runtime_error {
public:
    ErroBD(int numero, const QString& detalhe);

    int numero() const { return numero_; }
    const QString& detalhe() const { return detalhe_; }

    // A write a server failed for a conflict with another station's
    // (serialization failure, deadlock), or for a statement the connection
    // kept from before another connection changed the layout (the schema
    // upgrade; the connection's kept statements are let go, and prepared
    // again when run): nothing of it was written, and running the whole of
    // it again may succeed.
    bool repetir() const { return repetir_; }
    ErroBD& marcaRepetir()
    {
        repetir_ = true;
        return *this;
    }

    // A statement that waited its whole time for a lock another session
    // held, on the server connection of that name: the holder may be a
    // session whose workstation is gone (libertaSessoesParadas). Empty
    // otherwise. With it, the server's message, which names what the
    // statement waited for (Dialecto::esperaBloqueio).
    const QString& ligacaoBloqueada() const { return ligacaoBloqueada_; }
    const QString& esperaBloqueada() const { return esperaBloqueada_; }
    ErroBD& marcaBloqueada(const QString& ligacao, const QString& mensagem)
    {
        ligacaoBloqueada_ = ligacao;
        esperaBloqueada_ = mensagem;
        return *this;
    }

    // The detail is the reason, in Portuguese, that the clerk is to read
    // (another station changed the row, the server's user lacks the rights):
    // MostraErro shows it under the number's own message, which alone would
    // hide it. Otherwise the detail is the engine's, for the log.
    bool detalheVisivel() const { return detalheVisivel_; }
    ErroBD& marcaDetalheVisivel()
    {
        detalheVisivel_ = true;
        return *this;
    }

    // Well-known numbers.
    // A call the rule refuses: the number has no message of its own, so the
    // rule's Portuguese text is what the user reads.
    static constexpr int ChamadaInvalida = 5;
    // An amount, or a sum of amounts, beyond the amount type's range.
    static constexpr int Transbordo = 6;
    static constexpr int FaltaMemoria = 7;
    static constexpr int FicheiroNaoEncontrado = 53;
    static constexpr int PermissaoNegada = 70;
    static constexpr int BaseDadosInvalida = 3005;
    static constexpr int DiscoCheio = 3026;
    static constexpr int NaoEncontroFicheiro = 3024;
    static constexpr int ChaveDuplicada = 3022;
    static constexpr int FicheiroJaExiste = 58;
    static constexpr int ErroIO = 3040;
    static constexpr int FicheiroBloqueado = 3186;
    // A statement that asked for a table no year of this version has (one
    // the upgrade does not make): the program's fault, its detail says so.
    // A table of the layout that the year lacks is BaseDesactualizada.
    static constexpr int TabelaNaoExiste = 3376;
    static constexpr int ProblemaBaseDados = 3428;
    // A year an earlier release made lacks what a statement needs (a table,
    // a field, one the clerk filled, a server's function), which the upgrade
    // makes: its detail names it and the upgrade. Every engine's missing
    // table, column or function of the layout maps to it (Dialecto::erro);
    // one of no year of this version is the program's fault (TabelaNaoExiste,
    // or ChamadaInvalida for a field or a function).
    static constexpr int BaseDesactualizada = 3041;
    // The sentence of that detail that names the upgrade and who runs it,
    // without its full stop.
    static QString textoActualizacao();
    // A stored value of the wrong kind (a real or a text in an amount
    // column). It has no message of its own: the detail is what the user reads.
    static constexpr int ConversaoInvalida = 3421;
    // The text with which the engine's own functions refuse such a value, so
    // that it maps to ConversaoInvalida.
    static const char* const TextoConversaoInvalida;

    static constexpr int ImpossivelReparar = 3056;
    // A server that refuses the user or the password, and a server out of
    // reach or a connection to it lost. Neither has a message of its own: the
    // detail, in Portuguese, is what the user reads.
    static constexpr int SenhaInvalida = 3029;
    static constexpr int SemLigacaoServidor = 3151;

    // Shorthands for the dialect's mapping (Dialecto::numeroDeSqlite,
    // erroSqlite, erro). Maps a file's result code (extended or primary) and
    // its message; the system's error number of a failed file operation,
    // when known, tells a full disk that the engine reports as an I/O error.
    static int numeroDeSqlite(int codigo, const QString& mensagem, int erroSistema = 0);
    static ErroBD deQSqlError(const QSqlError& erro);
    // The same for either engine, by the connection's dialect.
    static ErroBD deQSqlError(const QSqlError& erro, const QSqlDatabase& db);
    // A result code of a call on the engine's own handle, with its message
    // and system error number.
    static ErroBD deSqlite(sqlite3* h, int codigo);

private:
    int numero_;
    QString detalhe_;
    bool repetir_ = false;
    bool detalheVisivel_ = false;
    QString ligacaoBloqueada_;
    QString esperaBloqueada_;
};

// Transactions this thread has committed so far (Transacao counts them).
quint64 transacoesConfirmadas();

// Before the rerun `vez` (0 for the first) of a write that met another
// station's: a short wait of random length, longer at each rerun up to 30
// ms, so that stations that met once do not meet again at the same instant.
// Of two writes that met, the server fails one and lets the other through:
// the rerun meets only writes begun since, and a long wait only adds to it.
void esperaAntesDeRepetir(int vez);

// Milliseconds on a clock that only goes forward.
qint64 relogioConflitos();

// How long a write that keeps meeting other stations' is run again: a
// conflict is the server's tracking of what each write read, not a rule of
// the program, and it passes as the other writes end. Counted from the first
// run, it takes in what the runs waited for tables held elsewhere: the schema
// upgrade, while it takes its tables, holds the stations' writes up to half a
// second a try, and they meet each other after each. Room for a few of those,
// and below the five seconds a statement waits for a lock another holds
// before the locking message (Dialecto::opcoesSessao). No rerun for a
// conflict begins past it; the one still going then ends as a run does, its
// own waits for locks included. The one run again once a stalled session
// holding its lock was ended (libertaSessoesParadas) may begin past it, and
// counts the window anew from its start. Four
// seconds; definePrazoConflitos replaces it and returns the one it replaced
// (a test whose stations' conflicts are not what it checks lengthens it, so
// that its outcome does not depend on the machine's speed).
qint64 prazoConflitos();
qint64 definePrazoConflitos(qint64 ms);

// Runs a write, and runs it again when a server failed it for a conflict with
// another station's (or for a kept statement a change of the layout left
// behind: ErroBD::repetir), for as long as prazoConflitos() from the first run;
// then the conflict's error (the locking message) goes to the caller. Only while
// nothing of it was committed: a run that committed one transaction before
// the conflict is not run again, so nothing is ever written twice.
//
// A write that waited its whole time for a lock is run again once when the
// session holding what it waited for, left in the middle of a write by a
// workstation that is gone, was then ended, at once or once the rest of its
// bound was waited, or when nothing holds it any more by the time the
// server is asked (libertaSessoesParadas). That run counts its own
// prazoConflitos() from its start: stations that waited for the same
// session run again at the same instant, and meet each other. One such
// session first seen then refuses the write with when to try again.
template <class F>
decltype(auto) repeteConflitos(F&& escrita)
{
    const quint64 antes = transacoesConfirmadas();
    qint64 inicio = relogioConflitos();
    const qint64 prazo = prazoConflitos();
    bool paradasVistas = false;
    for (int vez = 0;; ++vez) {
        try {
            return escrita();
        } catch (const ErroBD& e) {
            if (transacoesConfirmadas() != antes)
                throw;
            if (!e.ligacaoBloqueada().isEmpty() && !paradasVistas) {
                paradasVistas = true;
                if (libertaSessoesParadas(e)) {
                    inicio = relogioConflitos();
                    continue;
                }
            }
            if (!e.repetir() || relogioConflitos() - inicio >= prazo)
                throw;
        }
        esperaAntesDeRepetir(vez);
    }
}
