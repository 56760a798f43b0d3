/*
 * Builds the export in two passes. The year's database is first copied to a temporary file, which
 * then loses the listed tables and the mail password; that reduced copy is compacted under a
 * scratch name and renamed to its final one. Each connection lives in its own block, so the first
 * is closed before the copy is opened and the second before the rename. A failure at a step inside
 * the try block removes the temporary and scratch files.
 */
#include "core/ExportacaoIntegracao.h"

#include "core/CopiaBase.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/Dialecto.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <stdexcept>

namespace ExportacaoIntegracao {

namespace {

const char* const TabelasRetiradas[] = {"bancos",     "cambios",      "familias",   "folhaexcel", "folhaobs",
                                        "fornecedor", "history",      "ligacao",    "linreq",     "movreq",
                                        "planoexcel", "recibos",      "situacoes",  "tabiva",     "tabpostal",
                                        "tiposmov",   "utilizadores"};

// The name is fixed, so that a copy left by an interrupted export is found and replaced by the
// next one.
const QString Temporario = QStringLiteral("Temp.Tmp");

// Deletes a file whose name on disk may differ in case, then its journals. The first deletion is
// checked here because FicheiroAno::remove ignores failures.
void removeExistente(const QDir& pasta, const QString& nome)
{
    const QString velho = FicheiroAno::procura(pasta.path(), nome);
    if (!velho.isEmpty() && !QFile::remove(velho))
        throw ErroBD(ErroBD::FicheiroBloqueado, velho);
    FicheiroAno::remove(pasta.filePath(nome));
}

QString entidade(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT entidade FROM configura ORDER BY rowid LIMIT 1"));
    if (!q.next())
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Não existe o registo de configuração !"));
    const QString codigo = Sql::texto(q.value(0)).trimmed();
    // The code becomes part of a file name.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9]+$"));
    // The pattern refuses an empty code, separators and dots: " 12 " is trimmed and gives
    // Export.12, while "1/2" throws.
    if (!valido.match(codigo).hasMatch())
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("O código da entidade da configuração não é válido para nome de ficheiro !"));
    return codigo;
}

} // namespace

QString exporta(const QString& caminhoBase, const QString& pastaDados)
{
    const bool servidor = LocalAno::eServidor(caminhoBase);
    // A year on a server has no folder of its own to write beside, so the caller must name an
    // existing one. For a year in a file the argument is ignored.
    if (servidor && (pastaDados.isEmpty() || !QFileInfo(pastaDados).isDir()))
        throw ErroBD(ErroBD::NaoEncontroFicheiro, QStringLiteral("Pasta de dados não encontrada: %1").arg(pastaDados));
    const QDir pasta = servidor ? QDir(QFileInfo(pastaDados).absoluteFilePath()) : QFileInfo(caminhoBase).absoluteDir();
    QStringList retiradas;
    for (const char* tabela : TabelasRetiradas)
        retiradas << QLatin1String(tabela);
    const QString temporario = pasta.filePath(Temporario);
    QString destino;
    QString rascunho;
    try {
        {
            Ligacao original(caminhoBase);
            destino = pasta.filePath(QStringLiteral("Export.") + entidade(original.db()));
            removeExistente(pasta, Temporario);
            // A consistent copy, owner-only, whatever other windows are
            // writing meanwhile; a server's leaves out the rows of the tables
            // dropped below.
            CopiaBase::compacta(original.db(), temporario, retiradas);
        }
        PontoParagem::passa("exportacao.copia");
        {
            Ligacao copia(temporario);
            QSqlDatabase& db = copia.db();
            {
                Transacao t(db);
                // IF EXISTS lets a year that lacks one of these tables pass.
                for (const QString& tabela : retiradas)
                    Sql::executa(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabela));
                // An UPDATE naming a column the table does not have would fail the whole export,
                // so the column is looked up first.
                if (Dialecto::temColuna(Dialecto::de(db).colunas(db, QStringLiteral("configura")),
                                        QStringLiteral("SMTPPassword")))
                    Sql::executa(db, QStringLiteral("UPDATE configura SET SMTPPassword = ''"));
                t.commit();
            }
            // Compaction writes only live rows: nothing of what was dropped or
            // emptied survives in the export's free pages. It is written under
            // a scratch name: the integrating system never sees a part of it.
            rascunho = FicheiroAno::rascunho(destino);
            // criaPrivado refuses a path that exists, so a scratch left by an earlier run has to
            // go first.
            FicheiroAno::remove(rascunho);
            FicheiroAno::criaPrivado(rascunho);
            Dialecto::compactaPara(db, rascunho);
        }
        PontoParagem::passa("exportacao.completa");
        FicheiroAno::substitui(rascunho, destino);
    } catch (...) {
        FicheiroAno::remove(temporario);
        // The name is still empty when the failure came before the compaction. Removing an empty
        // path would try to delete files called "-wal", "-shm" and "-journal" in the current
        // folder.
        if (!rascunho.isEmpty())
            FicheiroAno::remove(rascunho);
        throw;
    }
    FicheiroAno::remove(temporario);
    return destino;
}

} // namespace ExportacaoIntegracao
