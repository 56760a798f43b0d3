#pragma once

#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/FicheiroAno.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// What the year change leaves beside a test's open year, named alike on both
// engines: a file run's files of the data folder; on a server run the
// databases beside the open one (those whose name begins as the open year's
// before its "publ"), each named as the file of the same part is: the year
// "publ2027" as "publ2027.db", its copy "publ2027_bak" as "PUBL2027.bak", its
// scratch "publ2027_tmp" as "publ2027.db.tmp". The open year's journal files
// are left out.
namespace LugaresAno {

inline QString prefixo(const QString& aberto) { return prefixoAnoEnsaio(aberto); }

// The databases beside the open one, without the part in front.
inline QStringList basesAoLado(const QString& aberto)
{
    const QString antes = prefixo(aberto);
    LigacaoServidor l(*servidorEnsaio(), QStringLiteral("postgres"));
    QStringList r;
    Sql::percorre(l.db(), QStringLiteral("SELECT datname FROM pg_database ORDER BY datname"), {},
                  [&](const QSqlQuery& q) {
                      const QString n = q.value(0).toString();
                      if (n.startsWith(antes))
                          r << n.mid(antes.size());
                  });
    return r;
}

inline QStringList lugares(const QString& pasta, const QString& aberto)
{
    QStringList r = QDir(pasta).entryList(QDir::Files, QDir::Name);
    const QString diario = QFileInfo(aberto).fileName() + u'-';
    r.removeIf([&](const QString& f) { return f.startsWith(diario); });
    if (LocalAno::eServidor(aberto)) {
        static const QRegularExpression parte(QStringLiteral("^(publ)(\\d{4})(_bak|_tmp)?$"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const QString& n : basesAoLado(aberto)) {
            const QRegularExpressionMatch m = parte.match(n);
            if (!m.hasMatch())
                r << n;
            else if (m.captured(3) == QLatin1String("_bak"))
                r << QStringLiteral("PUBL") + m.captured(2) + QStringLiteral(".bak");
            else if (m.captured(3) == QLatin1String("_tmp"))
                r << n.left(8) + QStringLiteral(".db.tmp");
            else
                r << n + (n == n.toLower() ? QStringLiteral(".db") : QStringLiteral(".DB"));
        }
        r.sort();
    }
    return r;
}

// Where the year change puts the year (its return), its copy.
inline QString novo(const QString& aberto, int ano)
{
    if (!LocalAno::eServidor(aberto))
        return QFileInfo(aberto).dir().filePath(FicheiroAno::nome(ano));
    return LocalAno::deServidor(LocalAno::servidor(aberto), prefixo(aberto) + FicheiroAno::nomeBase(ano));
}
inline QString copia(const QString& aberto, int ano)
{
    if (!LocalAno::eServidor(aberto))
        return QFileInfo(aberto).dir().filePath(QStringLiteral("PUBL%1.bak").arg(ano));
    return LocalAno::deServidor(LocalAno::servidor(aberto),
                                prefixo(aberto) + FicheiroAno::nomeBase(ano) + QStringLiteral("_bak"));
}
// The name of the year's file or database, as an existing one is reported.
inline QString nomeNovo(const QString& aberto, int ano)
{
    if (!LocalAno::eServidor(aberto))
        return FicheiroAno::nome(ano);
    return prefixo(aberto) + FicheiroAno::nomeBase(ano);
}

// Removes a file, or drops a database of the test server (any name).
inline void apaga(const QString& local)
{
    if (!LocalAno::eServidor(local)) {
        FicheiroAno::remove(local);
        return;
    }
    QString nome;
    LocalAno::servidor(local, &nome);
    LigacaoServidor l(*servidorEnsaio(), QStringLiteral("postgres"));
    Sql::executa(l.db(), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nome));
}

// Drops every database beside the open one that a test left (server run).
inline void limpa(const QString& aberto)
{
    if (!LocalAno::eServidor(aberto))
        return;
    QString proprio;
    LocalAno::servidor(aberto, &proprio);
    const QString antes = prefixo(aberto);
    for (const QString& n : basesAoLado(aberto))
        if (antes + n != proprio)
            apaga(LocalAno::deServidor(LocalAno::servidor(aberto), antes + n));
}

} // namespace LugaresAno
