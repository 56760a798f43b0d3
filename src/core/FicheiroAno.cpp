/*
 * Builds and recognises the names of year files, and creates, finds, replaces and deletes the
 * files that carry them. A new file goes through three calls in order: rascunho gives the scratch
 * name, criaPrivado makes it empty and private, and substitui moves it into place once its writer
 * has finished and closed it. Names are matched without regard to case, so that a file is found
 * however its name is spelled on disk.
 */
#include "core/FicheiroAno.h"

#include "core/ErroBD.h"
#include "core/LocalAno.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace FicheiroAno {

namespace {
const QString Prefixo = QStringLiteral("publ");
const QString Extensao = QStringLiteral(".db");
} // namespace

QString nome(const QString& ano) { return Prefixo + ano + Extensao; }

QString nome(int ano) { return nomeBase(ano) + Extensao; }

// Pads to four digits, so 7 gives publ0007; a number of five digits is not shortened and no longer
// has the form eFicheiroAno accepts.
QString nomeBase(int ano) { return Prefixo + QString::number(ano).rightJustified(4, u'0'); }

QString anoDoNome(const QString& caminho) { return LocalAno::ano(caminho); }

bool anoValido(const QString& ano)
{
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    return quatroDigitos.match(ano).hasMatch();
}

bool eFicheiroAno(const QString& nomeFicheiro)
{
    static const QRegularExpression forma(QStringLiteral("^publ[0-9]{4}\\.db$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return forma.match(QFileInfo(nomeFicheiro).fileName()).hasMatch();
}

QString procura(const QString& pasta, const QString& nomeFicheiro)
{
    const QDir dir(pasta);
    // The exact spelling wins; the scan below serves file systems that tell case apart, where
    // "PUBL2001.DB" would otherwise be missed when "publ2001.db" is asked for.
    if (dir.exists(nomeFicheiro))
        return dir.absoluteFilePath(nomeFicheiro);
    const QStringList todos = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& f : todos) {
        if (f.compare(nomeFicheiro, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(f);
    }
    return {};
}

void remove(const QString& caminho)
{
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral("-wal"));
    QFile::remove(caminho + QStringLiteral("-shm"));
    // A copy that failed half written leaves its rollback journal.
    QFile::remove(caminho + QStringLiteral("-journal"));
}

QString rascunho(const QString& caminho) { return caminho + QStringLiteral(".tmp"); }

void criaPrivado(const QString& caminho)
{
    QFile f(caminho);
    // NewOnly makes the open fail on an existing file instead of emptying it, and the permissions
    // are given at creation, so the file is not readable by others even for a moment.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw ErroBD(QFileInfo::exists(caminho) ? ErroBD::FicheiroJaExiste : ErroBD::PermissaoNegada, caminho);
}

void substitui(const QString& rascunho, const QString& destino)
{
    const QFileInfo info(destino);
    // A rename replaces the file in one step: a reader sees the old file or
    // the new one, never a part of either.
    std::error_code erro;
    // QFile::rename will not replace an existing file, hence the standard library's rename.
    std::filesystem::rename(QFile::encodeName(rascunho).toStdString(), QFile::encodeName(destino).toStdString(),
                            erro);
    if (erro)
        throw ErroBD(ErroBD::PermissaoNegada, QStringLiteral("%1 -> %2").arg(rascunho, destino));
    // An older copy whose name differs only in case would stand beside it.
    const QStringList todos = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Done only after the rename succeeded, so a failure leaves the older copy in place. The exact
    // name is skipped, being the file just put there.
    for (const QString& f : todos) {
        if (f != info.fileName() && f.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            QFile::remove(info.absoluteDir().filePath(f));
    }
}

QString pastaOmissao()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool criaPastaPrivada(const QString& caminho)
{
    const QString alvo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    // The missing folders, outermost first.
    QStringList faltam;
    // Climbs until a folder exists: with only /a present, /a/b/c gives /a/b and then /a/b/c. A
    // root is its own parent, so a missing root ends the climb with false.
    for (QFileInfo f(alvo); !f.exists();) {
        faltam.prepend(f.absoluteFilePath());
        const QString pai = f.absolutePath();
        if (pai == f.absoluteFilePath())
            return false;
        f = QFileInfo(pai);
    }
    // Created with its permissions, never widened afterwards: nobody else can
    // enter it in between.
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& pasta : faltam) {
        // mkdir also fails when the folder is already there; one made by another process since the
        // climb is accepted.
        if (!QDir().mkdir(pasta, dono) && !QFileInfo(pasta).isDir())
            return false;
    }
    // The target may exist as a plain file, in which case nothing was created and the answer is
    // false.
    return QFileInfo(alvo).isDir();
}

} // namespace FicheiroAno
