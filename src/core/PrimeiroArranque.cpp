/*
 * Creates the year's database and points the settings at it, unless a file name is already set,
 * the default folder holds a year file or that folder cannot be created.
 */
#include "core/PrimeiroArranque.h"

#include "core/Definicoes.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"

#include <QDir>

QString PreparaPrimeiroArranque(const QDate& hoje)
{
    if (!Definicoes::lerTexto(QStringLiteral("Config"), QStringLiteral("Filename")).isEmpty())
        return {};
    const QString pasta = FicheiroAno::pastaOmissao();
    QDir dir(pasta);
    if (dir.exists()) {
        const QStringList existentes = dir.entryList(QDir::Files);
        for (const QString& f : existentes) {
            if (FicheiroAno::eFicheiroAno(f))
                return {};
        }
    } else if (!FicheiroAno::criaPastaPrivada(pasta)) {
        return {};
    }
    const QString caminho = dir.absoluteFilePath(FicheiroAno::nome(hoje.year()));
    Esquema::criaBaseDadosAno(caminho);
    // The settings are written after the file is made: when the creation throws, they do not name
    // a database that was never finished.
    Definicoes::gravar(QStringLiteral("Config"), QStringLiteral("PathMDB"), QDir::toNativeSeparators(dir.absolutePath()));
    Definicoes::gravar(QStringLiteral("Config"), QStringLiteral("Filename"), QDir::toNativeSeparators(caminho));
    return caminho;
}
