#include "masterfiles/CopiaDatada.h"

#include "core/CopiaBase.h"
#include "core/EDivDatas.h"
#include "core/FicheiroAno.h"
#include "core/Funcoes.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"

#include <QDir>
#include <QFileInfo>

namespace CopiaDatada {

QString nome(const QDate& dia, const QString& formatoData, const QString& baseDados)
{
    // A year on a server has its copy named as its year's file would be.
    const QString ficheiro =
        LocalAno::eServidor(baseDados) ? FicheiroAno::nome(LocalAno::ano(baseDados)) : QFileInfo(baseDados).fileName();
    return nomeFicheiroComTracos(EDivDatas::escreve(dia, formatoData)) + ficheiro;
}

QString faz(QSqlDatabase& db, const QString& pasta, const QDate& dia, const QString& formatoData,
            const QString& baseDados)
{
    const QString destino = QDir(pasta).filePath(nome(dia, formatoData, baseDados));
    if (QFileInfo::exists(destino))
        return {};
    // Written under a scratch name and given its name whole: a copy cut
    // short never stands as the day's copy.
    const QString rascunho = FicheiroAno::rascunho(destino);
    FicheiroAno::remove(rascunho);
    try {
        CopiaBase::compacta(db, rascunho);
        PontoParagem::passa("copiadatada.escrita");
        FicheiroAno::substitui(rascunho, destino);
    } catch (...) {
        FicheiroAno::remove(rascunho);
        throw;
    }
    return destino;
}

} // namespace CopiaDatada
