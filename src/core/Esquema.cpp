#include "core/Esquema.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Recursos.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QFile>
#include <QFileInfo>

namespace Esquema {

void executaScript(QSqlDatabase& db, const QString& script)
{
    Dialecto::executaScript(db, script);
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
            Dialecto::consolida(db);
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

QList<Tabela> leTabelas(const QStringList& scripts) { return Dialecto::tabelasDosScripts(scripts); }

const QList<Tabela>& definidas()
{
    static const QList<Tabela> t = leTabelas({TextoRecurso(QStringLiteral(":/esquema/partilhadas.sql")),
                                              TextoRecurso(QStringLiteral(":/esquema/outras.sql"))});
    return t;
}

} // namespace Esquema
