/*
 * Builds database errors by handing each mapping to Dialecto, and supplies the clock, time window
 * and random wait with which repeteConflitos reruns a write.
 */
#include "core/ErroBD.h"

#include "core/Dialecto.h"

#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <thread>

const char* const ErroBD::TextoConversaoInvalida = "Valor inválido num campo de montante";

QString ErroBD::textoActualizacao()
{
    return QStringLiteral("Actualize o ano em Utilitários › Actualização da Base de Dados (num ano no servidor, o "
                          "administrador)");
}

ErroBD::ErroBD(int numero, const QString& detalhe)
    : std::runtime_error(detalhe.toStdString()), numero_(numero), detalhe_(detalhe)
{
}

// Each engine's mapping lives in its dialect.
int ErroBD::numeroDeSqlite(int codigo, const QString& mensagem, int erroSistema)
{
    return Dialecto::numeroDeSqlite(codigo, mensagem, erroSistema);
}

ErroBD ErroBD::deSqlite(sqlite3* h, int codigo) { return Dialecto::erroSqlite(h, codigo); }

ErroBD ErroBD::deQSqlError(const QSqlError& erro) { return Dialecto::erroSqlite(erro); }

// Only this overload chooses the dialect from the connection; the one without a connection uses
// the SQLite mapping.
ErroBD ErroBD::deQSqlError(const QSqlError& erro, const QSqlDatabase& db) { return Dialecto::de(db).erro(erro, db); }

qint64 relogioConflitos()
{
    // The steady clock ignores changes to the system time, which would otherwise stretch or cut
    // the window.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {
// Atomic, so that one thread may replace the window while others read it.
std::atomic<qint64> prazoConflitosActual{4000};
}

qint64 prazoConflitos() { return prazoConflitosActual.load(); }

qint64 definePrazoConflitos(qint64 ms) { return prazoConflitosActual.exchange(ms); }

void esperaAntesDeRepetir(int vez)
{
    // The first rerun (vez 0) has maximo 3 and waits 1 to 3 ms; from vez 9 on it stays at 30, for
    // 1 to 30 ms.
    const int maximo = 3 * (qMin(vez, 9) + 1);
    const int ms = 1 + int(QRandomGenerator::global()->bounded(maximo));
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
