#include "core/Reparacao.h"

#include "core/CopiaBase.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/LigacaoExclusiva.h"
#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/RegistaHistory.h"
#include "core/Dialecto.h"
#include "core/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QtDebug>

#include <optional>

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
    const int pagina = Dialecto::tamanhoPagina(db);
    // The same page size: the copy is written back page by page.
    Ligacao::criaFicheiro(destino, pagina);
    Ligacao copia(destino);
    return Salvamento::copia(handleSqlite(db), copia.db());
}

// A year on a server: the server keeps its own integrity, and its own means
// check and tidy the year's tables in place.
namespace servidor {

// Refused while another station (or another window of this program) is
// connected to the year, as the file's repair is while another connection
// holds the file. The server's own workers are no station.
void exigeSo(QSqlDatabase& db)
{
    if (Dialecto::outrosLigados(db))
        throw ErroBD(ErroBD::FicheiroBloqueado,
                     QStringLiteral("Há outros postos de trabalho (ou outras janelas deste posto) ligados a "
                                    "este ano: a recuperação só pode ser feita quando mais nenhum o tiver aberto."))
            .marcaDetalheVisivel();
}

// Tidying and checking a year's tables is their owner's: a workstations'
// role would have every table skipped (with the server's warning only) and
// read that the repair was done. Asked first, it is told who can.
void exigeDono(QSqlDatabase& db, const QString& local)
{
    if (Dialecto::podeSerDono(db))
        return;
    QString base;
    const Servidor s = LocalAno::servidor(local, &base);
    throw ErroBD(ErroBD::ChamadaInvalida,
                 QStringLiteral("O utilizador %1 do servidor não pode recuperar o ano %2 (base de dados %3): "
                                "a verificação e a limpeza das tabelas de um ano num servidor são do seu dono.\n"
                                "Peça-a ao administrador do servidor, que entra no programa com o seu utilizador "
                                "do servidor e a faz neste menu.")
                     .arg(s.utilizador, LocalAno::ano(local), base));
}

// Dead rows reclaimed and the planner's statistics brought up to date, table
// by table.
void limpa(QSqlDatabase& db)
{
    for (const QString& tabela : Dialecto::de(db).tabelas(db))
        Dialecto::limpaTabela(db, tabela);
}

// Checks one index; false when the index is damaged, nullopt when the
// program is not allowed to run the check (the check's functions are the
// administrator's unless granted), which then counts as passed for every
// index.
std::optional<bool> indiceSao(QSqlDatabase& db, const QString& amcheck, const QString& indice)
{
    try {
        Dialecto::verificaIndice(db, amcheck, indice);
        return true;
    } catch (const ErroBD& e) {
        if (e.numero() == ErroBD::PermissaoNegada)
            return std::nullopt;
        if (e.numero() != ErroBD::ProblemaBaseDados)
            throw;
        qWarning("Indexado %s danificado: %s", qPrintable(indice), qPrintable(e.detalhe()));
        return false;
    }
}

// Every b-tree index of the year's tables checked; a damaged one is rebuilt
// from its table and checked again. Throws ErroBD (cannot repair) when it
// stays damaged.
void verificaIndices(QSqlDatabase& db)
{
    const QString amcheck = Dialecto::esquemaVerificacaoIndices(db);
    if (amcheck.isEmpty())
        return;
    for (const QString& indice : Dialecto::indicesVerificaveis(db)) {
        const std::optional<bool> sao = indiceSao(db, amcheck, indice);
        if (!sao)
            return;
        if (*sao)
            continue;
        Dialecto::reconstroiIndice(db, indice);
        if (!indiceSao(db, amcheck, indice).value_or(true))
            throw ErroBD(ErroBD::ImpossivelReparar, indice);
    }
}

Resultado repara(const QString& local)
{
    // The program's own shared read connection is no other station's.
    LigacaoLeitura::fecha();
    try {
        Ligacao ano(local);
        QSqlDatabase& db = ano.db();
        exigeDono(db, local);
        exigeSo(db);
        PontoParagem::passa("reparacao.bloqueada");
        verificaIndices(db);
        limpa(db);
        RegistaHistory(db, QStringLiteral("Reparação Base Dados"), QStringLiteral("A"));
    } catch (const ErroBD& e) {
        switch (e.numero()) {
        case ErroBD::ChamadaInvalida:
        case ErroBD::FicheiroBloqueado:
        case ErroBD::NaoEncontroFicheiro:
        case ErroBD::PermissaoNegada:
        case ErroBD::ImpossivelReparar:
        case ErroBD::SemLigacaoServidor:
        case ErroBD::SenhaInvalida:
            throw;
        default:
            throw ErroBD(ErroBD::ImpossivelReparar, e.detalhe());
        }
    }
    return {};
}

} // namespace servidor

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

void exigeDireitos(const QString& caminhoBase)
{
    if (!LocalAno::eServidor(caminhoBase))
        return;
    Ligacao ano(caminhoBase, QString(), Ligacao::Uso::Leitura);
    servidor::exigeDono(ano.db(), caminhoBase);
}

Resultado repara(const QString& caminhoBase)
{
    if (LocalAno::eServidor(caminhoBase))
        return servidor::repara(caminhoBase);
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
                Dialecto::reconstroiIndices(ano.db());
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
