#include "core/Esquema.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Recursos.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace Esquema {

void executaScript(QSqlDatabase& db, const QString& script)
{
    sqlite3* h = handleSqlite(db);
    if (!h)
        throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("Ligação sem base de dados"));
    char* erro = nullptr;
    const int rc = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &erro);
    if (rc != SQLITE_OK) {
        const QString mensagem = QString::fromUtf8(erro ? erro : sqlite3_errstr(rc));
        sqlite3_free(erro);
        throw ErroBD(ErroBD::numeroDeSqlite(sqlite3_extended_errcode(h), mensagem, sqlite3_system_errno(h)), mensagem);
    }
}

void criaBaseDadosAno(const QString& caminho)
{
    if (QFileInfo::exists(caminho))
        throw ErroBD(ErroBD::FicheiroJaExiste, caminho);
    // Built whole under a scratch name, then moved into place: a creation cut
    // short leaves no half-made year file, only a scratch that the next
    // creation discards.
    const QString rascunho = FicheiroAno::rascunho(caminho);
    FicheiroAno::remove(rascunho);
    Ligacao::criaFicheiro(rascunho);
    try {
        {
            Ligacao ligacao(rascunho);
            QSqlDatabase& db = ligacao.db();
            {
                Transacao t(db);
                executaScript(db, TextoRecurso(QStringLiteral(":/esquema/partilhadas.sql")));
                executaScript(db, TextoRecurso(QStringLiteral(":/esquema/outras.sql")));
                t.commit();
            }
            // A new file holds every table of the program, the upgrade's included.
            ActualizacaoEsquema::actualiza(db);
            // Everything into the file itself: only the file is moved.
            Sql::executa(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        PontoParagem::passa("criacao.completa");
        if (QFileInfo(rascunho + QStringLiteral("-wal")).size() > 0)
            throw ErroBD(ErroBD::FicheiroBloqueado, rascunho);
        // Journal files left by a deleted file of that name would be read
        // as the new file's.
        QFile::remove(caminho + QStringLiteral("-wal"));
        QFile::remove(caminho + QStringLiteral("-shm"));
        if (!QFile::rename(rascunho, caminho)) // never over a file made meanwhile
            throw ErroBD(QFileInfo::exists(caminho) ? ErroBD::FicheiroJaExiste : ErroBD::PermissaoNegada, caminho);
    } catch (...) {
        FicheiroAno::remove(rascunho);
        throw;
    }
    FicheiroAno::remove(rascunho); // the engine's empty side files, if any
}

QStringList tabelas(QSqlDatabase& db) { return Dialecto::de(db).tabelas(db); }

QStringList indices(QSqlDatabase& db) { return Dialecto::de(db).indices(db); }

} // namespace Esquema
