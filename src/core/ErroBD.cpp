#include "core/ErroBD.h"

#include "core/Dialecto.h"
#include "core/HandleSqlite.h"

#include <QRandomGenerator>
#include <QSqlError>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <thread>

const char* const ErroBD::TextoConversaoInvalida = "Valor inválido num campo de montante";

ErroBD::ErroBD(int numero, const QString& detalhe)
    : std::runtime_error(detalhe.toStdString()), numero_(numero), detalhe_(detalhe)
{
}

int ErroBD::numeroDeSqlite(int codigo, const QString& mensagem, int erroSistema)
{
    const int primario = codigo & 0xff;
    if ((primario == SQLITE_IOERR || primario == SQLITE_CANTOPEN) && (erroSistema == ENOSPC || erroSistema == EDQUOT))
        return DiscoCheio;
    if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
        return ChaveDuplicada;
    switch (codigo & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FicheiroBloqueado;
    case SQLITE_FULL:
        return DiscoCheio;
    case SQLITE_NOTADB:
        return BaseDadosInvalida;
    case SQLITE_CORRUPT:
        return ProblemaBaseDados;
    case SQLITE_CANTOPEN:
        return NaoEncontroFicheiro;
    case SQLITE_IOERR:
        return ErroIO;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return PermissaoNegada;
    case SQLITE_NOMEM:
        return FaltaMemoria;
    case SQLITE_CONSTRAINT:
        if (mensagem.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
            return ChaveDuplicada;
        break;
    default:
        break;
    }
    if (mensagem.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return TabelaNaoExiste;
    // A sum (SUM, abs, somames) beyond 64 bits: the file is sound, the
    // amounts are too large.
    if (mensagem.contains(QLatin1String("integer overflow"), Qt::CaseInsensitive))
        return Transbordo;
    if (mensagem.contains(QString::fromUtf8(TextoConversaoInvalida)))
        return ConversaoInvalida;
    return ProblemaBaseDados;
}

ErroBD ErroBD::deSqlite(sqlite3* h, int codigo)
{
    const QString mensagem = QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(codigo));
    return ErroBD(numeroDeSqlite(codigo, mensagem, h ? sqlite3_system_errno(h) : 0), mensagem);
}

ErroBD ErroBD::deQSqlError(const QSqlError& erro)
{
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok);
    const QString texto = erro.text();
    return ErroBD(numeroDeSqlite(ok ? codigo : SQLITE_ERROR, erro.databaseText() + u' ' + texto), texto);
}

ErroBD ErroBD::deQSqlError(const QSqlError& erro, const QSqlDatabase& db)
{
    if (Dialecto::de(db).motor() != Dialecto::Motor::SQLite)
        return Dialecto::de(db).erro(erro, db);
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok);
    int erroSistema = 0;
    // SQLite keeps the errno of its last failed file operation; it speaks
    // only for the I/O and cannot-open families.
    const int primario = (ok ? codigo : SQLITE_ERROR) & 0xff;
    if (primario == SQLITE_IOERR || primario == SQLITE_CANTOPEN || primario == SQLITE_FULL) {
        if (sqlite3* h = handleSqlite(db))
            erroSistema = sqlite3_system_errno(h);
    }
    const QString texto = erro.text();
    return ErroBD(numeroDeSqlite(ok ? codigo : SQLITE_ERROR, erro.databaseText() + u' ' + texto, erroSistema),
                  texto);
}

qint64 relogioConflitos()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void esperaAntesDeRepetir(int vez)
{
    const int maximo = 10 * (qMin(vez, 9) + 1);
    const int ms = 1 + int(QRandomGenerator::global()->bounded(maximo));
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
