#include "core/Reparacao.h"

#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LigacaoExclusiva.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace Reparacao {

namespace {

const QString Temporario = QStringLiteral("temp.mmm");

QString verificacao(QSqlDatabase& db)
{
    return Sql::texto(Sql::valor(db, QStringLiteral("PRAGMA integrity_check")));
}

// The audit row of a repair, written as the audit log writes a change.
void registaReparacao(QSqlDatabase& db)
{
    RegistaHistory(db, QStringLiteral("Reparação Base Dados"), QStringLiteral("A"));
}

void renomeia(const QString& de, const QString& para)
{
    if (!QFile::rename(de, para))
        throw ErroBD(ErroBD::PermissaoNegada, QStringLiteral("%1 -> %2").arg(de, para));
}

} // namespace

QString repara(const QString& caminhoBase)
{
    const QFileInfo info(caminhoBase);
    if (!info.isFile())
        throw ErroBD(ErroBD::NaoEncontroFicheiro, caminhoBase);
    const QDir pasta = info.absoluteDir();
    const QString base = info.absoluteFilePath();
    const QString nomeCopia = QStringLiteral("PUBL") + FicheiroAno::anoDoNome(base) + QStringLiteral(".bak");
    // A scratch file left by a failed repair is ours and of no use.
    if (const QString velho = FicheiroAno::procura(pasta.path(), Temporario); !velho.isEmpty())
        FicheiroAno::remove(velho);
    const QString temporario = pasta.filePath(Temporario);

    try {
        {
            LigacaoExclusiva original(base);
            original.consolida();
            const QString estado = verificacao(original.db());
            if (estado != QLatin1String("ok"))
                qWarning("Base de dados %s danificada: %s", qPrintable(base), qPrintable(estado));
            // Reads every row and writes them into a new, compact file.
            Sql::executa(original.db(), QStringLiteral("VACUUM INTO ?"), {temporario});
        }
        {
            Ligacao copia(temporario);
            const QString estado = verificacao(copia.db());
            if (estado != QLatin1String("ok"))
                throw ErroBD(3056, estado); // cannot repair
            registaReparacao(copia.db());
        }
        // Every change must be in the file itself before it is renamed.
        const QFileInfo wal(base + QStringLiteral("-wal"));
        if (wal.exists() && wal.size() > 0)
            throw ErroBD(ErroBD::FicheiroBloqueado, base);
        if (const QString velha = FicheiroAno::procura(pasta.path(), nomeCopia); !velha.isEmpty()) {
            if (!QFile::remove(velha))
                throw ErroBD(ErroBD::PermissaoNegada, velha);
        }
    } catch (...) {
        FicheiroAno::remove(temporario);
        throw;
    }

    const QString copia = pasta.filePath(nomeCopia);
    try {
        renomeia(base, copia);
    } catch (...) {
        FicheiroAno::remove(temporario);
        throw;
    }
    try {
        renomeia(temporario, base);
    } catch (...) {
        QFile::rename(copia, base);
        FicheiroAno::remove(temporario);
        throw;
    }
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    return copia;
}

} // namespace Reparacao
