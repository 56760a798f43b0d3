#include "core/FicheiroAno.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace FicheiroAno {

namespace {
const QString Prefixo = QStringLiteral("publ");
const QString Extensao = QStringLiteral(".db");
} // namespace

QString nome(const QString& ano) { return Prefixo + ano + Extensao; }

QString nome(int ano) { return nome(QString::number(ano).rightJustified(4, u'0')); }

QString anoDoNome(const QString& caminho)
{
    const QString base = QFileInfo(caminho).completeBaseName();
    return base.size() >= 4 ? base.right(4) : QString();
}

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
}

QString pastaOmissao()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace FicheiroAno
