#include "core/ErroBD.h"

#include <QSqlError>

#include <sqlite3.h>

ErroBD::ErroBD(int numero, const QString& detalhe)
    : std::runtime_error(detalhe.toStdString()), numero_(numero), detalhe_(detalhe)
{
}

int ErroBD::numeroDeSqlite(int codigo, const QString& mensagem)
{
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
    return ProblemaBaseDados;
}

ErroBD ErroBD::deQSqlError(const QSqlError& erro)
{
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok);
    const QString texto = erro.text();
    return ErroBD(numeroDeSqlite(ok ? codigo : SQLITE_ERROR, erro.databaseText() + u' ' + texto), texto);
}
