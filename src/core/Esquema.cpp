#include "core/Esquema.h"

#include "core/ActualizacaoEsquema.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/Recursos.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QFile>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

QString recurso(const QString& nome)
{
    IniciaRecursos();
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBD(ErroBD::FicheiroNaoEncontrado, nome);
    return QString::fromUtf8(f.readAll());
}

QStringList nomesDoCatalogo(QSqlDatabase& db, const QString& tipo)
{
    QSqlQuery q = Sql::executa(
        db,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\' ORDER BY name"),
        {tipo});
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

namespace Esquema {

void executaScript(QSqlDatabase& db, const QString& script)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("Ligação sem base de dados"));
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    char* erro = nullptr;
    const int rc = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &erro);
    if (rc != SQLITE_OK) {
        const QString mensagem = QString::fromUtf8(erro ? erro : sqlite3_errstr(rc));
        sqlite3_free(erro);
        throw ErroBD(ErroBD::numeroDeSqlite(sqlite3_extended_errcode(h), mensagem), mensagem);
    }
}

void criaBaseDadosAno(const QString& caminho)
{
    QFile ficheiro(caminho);
    if (ficheiro.exists())
        throw ErroBD(ErroBD::FicheiroJaExiste, caminho);
    if (!ficheiro.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ErroBD(ErroBD::PermissaoNegada, caminho);
    ficheiro.close();
    ficheiro.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    try {
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        executaScript(db, recurso(QStringLiteral(":/esquema/partilhadas.sql")));
        executaScript(db, recurso(QStringLiteral(":/esquema/outras.sql")));
        t.commit();
        // A new file holds every table of the program, the upgrade's included.
        ActualizacaoEsquema::actualiza(db);
    } catch (...) {
        FicheiroAno::remove(caminho);
        throw;
    }
}

QStringList tabelas(QSqlDatabase& db) { return nomesDoCatalogo(db, QStringLiteral("table")); }

QStringList indices(QSqlDatabase& db) { return nomesDoCatalogo(db, QStringLiteral("index")); }

} // namespace Esquema
