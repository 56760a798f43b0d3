#include "core/CopiaBase.h"

#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Dialecto.h"
#include "core/Sql.h"

#include <sqlite3.h>

namespace CopiaBase {

void compacta(QSqlDatabase& db, const QString& destino)
{
    Dialecto::de(db).exigeFicheiro(QStringLiteral("A cópia compactada da base de dados"));
    FicheiroAno::criaPrivado(destino);
    try {
        Sql::executa(db, QStringLiteral("VACUUM INTO ?"), {destino});
    } catch (...) {
        FicheiroAno::remove(destino);
        throw;
    }
}

void semMapa(QSqlDatabase& db)
{
    Dialecto::de(db).exigeFicheiro(QStringLiteral("A leitura do ficheiro inteiro"));
    // The in-use settings first: coming later they would bring the map back.
    Ligacao::completa(db);
    Sql::executa(db, QStringLiteral("PRAGMA mmap_size=0"));
}

QString verificacao(QSqlDatabase& db)
{
    Dialecto::de(db).exigeFicheiro(QStringLiteral("A verificação do ficheiro"));
    try {
        return Sql::texto(Sql::valor(db, QStringLiteral("PRAGMA integrity_check")));
    } catch (const ErroBD& e) {
        return e.detalhe();
    }
}

void escreveSobre(QSqlDatabase& origem, QSqlDatabase& destino, const char* ponto)
{
    Dialecto::de(origem).exigeFicheiro(QStringLiteral("A escrita de uma base de dados sobre outra"));
    Dialecto::de(destino).exigeFicheiro(QStringLiteral("A escrita de uma base de dados sobre outra"));
    sqlite3* de = handleSqlite(origem);
    sqlite3* para = handleSqlite(destino);
    sqlite3_backup* copia = sqlite3_backup_init(para, "main", de, "main");
    if (!copia)
        throw ErroBD::deSqlite(para, sqlite3_extended_errcode(para));
    int rc;
    bool primeiro = true;
    do {
        rc = sqlite3_backup_step(copia, 64);
        if (primeiro && ponto) {
            primeiro = false;
            PontoParagem::passa(ponto);
        }
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(copia);
    if (rc != SQLITE_DONE)
        throw ErroBD::deSqlite(para, rc);
}

void guardaCopia(QSqlDatabase& origem, const QString& destino)
{
    Dialecto::de(origem).exigeFicheiro(QStringLiteral("A cópia da base de dados"));
    const int pagina = int(Sql::inteiro(Sql::valor(origem, QStringLiteral("PRAGMA page_size"))));
    const QString rascunho = FicheiroAno::rascunho(destino);
    FicheiroAno::remove(rascunho);
    Ligacao::criaFicheiro(rascunho, pagina);
    try {
        {
            Ligacao copia(rascunho);
            escreveSobre(origem, copia.db());
            Sql::executa(copia.db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        FicheiroAno::substitui(rascunho, destino);
    } catch (...) {
        FicheiroAno::remove(rascunho);
        throw;
    }
}

} // namespace CopiaBase
