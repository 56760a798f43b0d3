#include "core/Reparacao.h"

#include "core/CopiaBase.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/LigacaoExclusiva.h"
#include "core/PontoParagem.h"
#include "core/RegistaHistory.h"
#include "core/Dialecto.h"
#include "core/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtDebug>

namespace Reparacao {

namespace {

const QString Temporario = QStringLiteral("temp.mmm");

// A compacted copy of the whole file, when every page of it can be read.
bool copiaInteira(QSqlDatabase& db, const QString& destino)
{
    try {
        CopiaBase::compacta(db, destino);
        return true;
    } catch (const ErroBD& e) {
        qWarning("Cópia compactada impossível (%s): cópia registo a registo", qPrintable(e.detalhe()));
        return false;
    }
}

QList<LinhasPerdidas> copiaRegistoARegisto(QSqlDatabase& db, const QString& destino)
{
    const int pagina = int(Sql::inteiro(Sql::valor(db, QStringLiteral("PRAGMA page_size"))));
    // The same page size: the copy is written back page by page.
    Ligacao::criaFicheiro(destino, pagina);
    Ligacao copia(destino);
    return Salvamento::copia(handleSqlite(db), copia.db());
}

bool discoSemEspaco(const QString& pasta, qint64 preciso)
{
    const QStorageInfo disco(pasta);
    return disco.isValid() && disco.bytesAvailable() < preciso;
}

} // namespace

QString Resultado::textoPerdas() const
{
    if (perdas.isEmpty())
        return {};
    QString r = QStringLiteral("Não foi possível ler todos os registos. Registos perdidos:");
    for (const LinhasPerdidas& p : perdas) {
        r += u'\n' + p.tabela + QStringLiteral(": ");
        if (p.linhas < 0)
            r += QStringLiteral("número desconhecido");
        else if (p.maximo)
            r += QStringLiteral("até %1").arg(p.linhas);
        else
            r += QString::number(p.linhas);
    }
    return r;
}

Resultado repara(const QString& caminhoBase)
{
    Dialecto::doLocal(caminhoBase).exigeFicheiro(QStringLiteral("A reparação da base de dados"));
    const QFileInfo info(caminhoBase);
    if (!info.isFile())
        throw ErroBD(ErroBD::NaoEncontroFicheiro, caminhoBase);
    const QDir pasta = info.absoluteDir();
    const QString base = info.absoluteFilePath();
    Resultado resultado;
    resultado.copia = pasta.filePath(QStringLiteral("PUBL") + FicheiroAno::anoDoNome(base) + QStringLiteral(".bak"));
    // A scratch file left by a failed repair is ours and of no use.
    if (const QString velho = FicheiroAno::procura(pasta.path(), Temporario); !velho.isEmpty())
        FicheiroAno::remove(velho);
    const QString temporario = pasta.filePath(Temporario);

    try {
        // Held alone from the check to the end: no other connection reads or
        // writes the file until the repaired content is in it.
        LigacaoExclusiva ano(base);
        ano.consolida();
        PontoParagem::passa("reparacao.bloqueada");
        if (const QString estado = CopiaBase::verificacao(ano.db()); estado != QLatin1String("ok")) {
            qWarning("Base de dados %s danificada: %s", qPrintable(base), qPrintable(estado));
            // A damaged index is rebuilt from its table before anything is copied.
            try {
                Sql::executa(ano.db(), QStringLiteral("REINDEX"));
            } catch (const ErroBD& e) {
                qWarning("Indexados não reconstruídos: %s", qPrintable(e.detalhe()));
            }
        }
        if (!copiaInteira(ano.db(), temporario))
            resultado.perdas = copiaRegistoARegisto(ano.db(), temporario);
        {
            Ligacao copia(temporario);
            const QString estado = CopiaBase::verificacao(copia.db());
            if (estado != QLatin1String("ok"))
                throw ErroBD(ErroBD::ImpossivelReparar, estado);
            RegistaHistory(copia.db(), QStringLiteral("Reparação Base Dados"), QStringLiteral("A"));
            PontoParagem::passa("reparacao.copiada");

            CopiaBase::guardaCopia(ano.db(), resultado.copia);
            PontoParagem::passa("reparacao.copiaguardada");

            CopiaBase::escreveSobre(copia.db(), ano.db(), "reparacao.escrita");
        }
        PontoParagem::passa("reparacao.escrita.completa");
        ano.consolida();
    } catch (const ErroBD& e) {
        FicheiroAno::remove(temporario);
        switch (e.numero()) {
        case ErroBD::FicheiroBloqueado:
        case ErroBD::NaoEncontroFicheiro:
        case ErroBD::PermissaoNegada:
        case ErroBD::ImpossivelReparar:
            throw;
        case ErroBD::DiscoCheio:
            // Only when the disk really is full: a damaged file can make the
            // engine report a full database.
            if (discoSemEspaco(pasta.path(), 2 * info.size()))
                throw;
            break;
        default:
            break;
        }
        throw ErroBD(ErroBD::ImpossivelReparar, e.detalhe());
    } catch (...) {
        FicheiroAno::remove(temporario);
        throw;
    }
    FicheiroAno::remove(temporario);
    return resultado;
}

} // namespace Reparacao
