#include "yearchange/MudancaAno.h"

#include "core/CopiaBase.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "yearchange/TotaisFecho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <QStorageInfo>

#include <utility>
#include <vector>

namespace MudancaAno {

namespace {

const QString Temporario = QStringLiteral("temp.mmm");
// Held by the one year change of a data folder while it runs: its scratch
// names are fixed, and it writes the open year.
const QString Trinco = QStringLiteral("novoano.lck");

// Tables of the old year emptied in the new one.
const char* const TabelasEsvaziadas[] = {"docdesp", "folhatexto", "folhaobsgeral", "reqtrans", "movfolha",
                                         "folhaexcel", "planoexcel", "recibos", "History", "linreq",
                                         "movreq", "folhaobs", "ligacao"};

bool existeTabela(QSqlDatabase& db, const QString& tabela)
{
    return Sql::existe(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {tabela});
}

// One heading and cost centre's budget movements: codes and cost centres
// equal once trimmed (and without regard to case) are one; a cost centre
// holding no value is a group of its own.
struct Grupo {
    QVariant conta;
    QVariant centro;
    Montante inicial; // "I"
    Montante revisao; // "R" less "A"
};

std::vector<Grupo> grupos(QSqlDatabase& db)
{
    std::vector<Grupo> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT trim(conta), trim(centrocusto), %1, %2 "
                                 "FROM movplano WHERE conta IS NOT NULL "
                                 "GROUP BY trim(conta) COLLATE NOCASE, trim(centrocusto) COLLATE NOCASE "
                                 "ORDER BY 1 COLLATE NOCASE, 2 COLLATE NOCASE")
                      .arg(TotaisFecho::SomaIniciais, TotaisFecho::SomaRevisoes),
                  {}, [&r](const QSqlQuery& q) {
                      r.push_back({q.value(0), q.value(1), Sql::montante(q.value(2)), Sql::montante(q.value(3))});
                  });
    return r;
}

// Each heading's allocation of the closing year (its closing totals, which
// the copy holds) becomes its previous-year figure, 0 when either figure
// holds no value; the year's figures start at 0.
void fechaPlano(QSqlDatabase& db)
{
    Sql::executa(db, QStringLiteral("UPDATE plano SET DOTANOANT = CASE WHEN DOTACAO_INICIAL IS NULL "
                                    "OR DOTACAO_REVISTA IS NULL THEN 0 ELSE DOTACAO_INICIAL + DOTACAO_REVISTA END, "
                                    "DOTACAO_INICIAL = 0, DOTACAO_REVISTA = 0, EXECUTADA = 0"));
}

// One initial allocation a heading and cost centre whose sum on the basis
// is not 0, in place of the year's movements.
void abreOrcamento(QSqlDatabase& db, const std::vector<Grupo>& movimentos, const Pedido& p)
{
    Sql::executa(db, QStringLiteral("DELETE FROM movplano"));
    const QString data = p.ano + QStringLiteral("-01-01");
    const QString sql =
        QStringLiteral("INSERT INTO movplano (conta, centrocusto, data, tipo, valor) VALUES (?, ?, ?, 'I', ?)");
    for (const Grupo& g : movimentos) {
        const Montante soma = p.revistas ? g.inicial + g.revisao : g.inicial;
        if (!soma.zero())
            Sql::executa(db, sql, {g.conta, g.centro, data, soma.paraBD()});
    }
}

// The documents go, but for the open commitments when they carry over,
// every field as it was. The table's indexes are set aside meanwhile and
// built again over the few rows kept, which costs far less than keeping
// them through the many deletions.
void esvaziaDocumentos(QSqlDatabase& db, bool transitaCativos)
{
    if (!transitaCativos) {
        Sql::executa(db, QStringLiteral("DELETE FROM movfor"));
        return;
    }
    std::vector<std::pair<QString, QString>> indices;
    Sql::percorre(db,
                  QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                 "AND tbl_name = 'movfor' COLLATE NOCASE AND sql IS NOT NULL"),
                  {}, [&indices](const QSqlQuery& q) {
                      indices.push_back({q.value(0).toString(), q.value(1).toString()});
                  });
    for (const auto& [nome, sql] : indices)
        Sql::executa(db, QStringLiteral("DROP INDEX \"%1\"").arg(QString(nome).replace(u'"', QStringLiteral("\"\""))));
    Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE NOT coalesce(situacao = 'C' COLLATE BINARY, 0)"));
    for (const auto& [nome, sql] : indices)
        Sql::executa(db, sql);
}

// The new year in the copy, in one transaction.
void preparaCopia(QSqlDatabase& db, const Pedido& p)
{
    Transacao t(db);
    if (existeTabela(db, QStringLiteral("plano")))
        fechaPlano(db);
    if (existeTabela(db, QStringLiteral("movplano")))
        abreOrcamento(db, grupos(db), p);
    if (existeTabela(db, QStringLiteral("movfor")))
        esvaziaDocumentos(db, p.transitaCativos);
    for (const char* tabela : TabelasEsvaziadas) {
        const QString nome = QString::fromLatin1(tabela);
        if (existeTabela(db, nome))
            Sql::executa(db, QStringLiteral("DELETE FROM ") + nome);
    }
    PontoParagem::passa("mudancaano.transaccao");
    t.commit();
}

// Takes the year change of the data folder, or refuses at once while another
// run holds it, in this process or another. A lock whose process is gone is
// taken over, however long ago it was taken: a run can last long, and one
// killed must not block the next.
void tomaTrinco(QLockFile& trinco, const QDir& pasta)
{
    trinco.setStaleLockTime(0);
    if (trinco.tryLock(0))
        return;
    const QString caminho = pasta.filePath(Trinco);
    switch (trinco.error()) {
    case QLockFile::LockFailedError:
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("O novo ano está a ser aberto noutro posto de trabalho."));
    case QLockFile::PermissionError:
        throw ErroBD(ErroBD::PermissaoNegada, caminho);
    default:
        if (!QFileInfo(pasta.path()).isWritable())
            throw ErroBD(ErroBD::PermissaoNegada, caminho);
        if (QStorageInfo(pasta).bytesAvailable() == 0)
            throw ErroBD(ErroBD::DiscoCheio, caminho);
        throw ErroBD(ErroBD::ErroIO, caminho);
    }
}

} // namespace

void exigeAnoEmFicheiro(const QString& local)
{
    if (LocalAno::eServidor(local))
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("A Abertura de Novo Ano ainda só se faz num ano guardado em ficheiro neste "
                                    "computador: este ano está no %1.")
                         .arg(LocalAno::descricao(local)));
}

bool folhasAbertas(QSqlDatabase& db)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfolha WHERE aberto = 'S'"));
}

QString ficheiroDoAno(const QString& pasta, const QString& ano)
{
    return FicheiroAno::procura(pasta, FicheiroAno::nome(ano));
}

QString abre(const Pedido& p, const Progresso& progresso)
{
    exigeAnoEmFicheiro(p.caminhoAberto);
    if (!FicheiroAno::anoValido(p.ano))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Ano Inválido !"));
    const QFileInfo aberto(p.caminhoAberto);
    if (!aberto.isFile())
        throw ErroBD(ErroBD::NaoEncontroFicheiro, p.caminhoAberto);
    const QDir pasta = aberto.absoluteDir();
    // Taken before anything is looked at or written, and held to the end.
    QLockFile trinco(pasta.filePath(Trinco));
    tomaTrinco(trinco, pasta);
    PontoParagem::passa("mudancaano.trinco");
    if (!ficheiroDoAno(pasta.path(), p.ano).isEmpty())
        throw ErroBD(ErroBD::FicheiroJaExiste, FicheiroAno::nome(p.ano));
    auto passo = [&progresso](int n) {
        if (progresso)
            progresso(n, Passos);
    };

    const QString destino = pasta.filePath(FicheiroAno::nome(p.ano));
    const QString rascunho = FicheiroAno::rascunho(destino);
    const QString copia = pasta.filePath(QStringLiteral("PUBL") + p.ano + QStringLiteral(".bak"));
    // A scratch file left by a failed run is ours and of no use.
    FicheiroAno::remove(rascunho);
    if (const QString velho = FicheiroAno::procura(pasta.path(), Temporario); !velho.isEmpty())
        FicheiroAno::remove(velho);
    const QString temporario = pasta.filePath(Temporario);
    bool copiaGuardada = false;
    try {
        {
            // Other windows and stations may hold the open year meanwhile:
            // it is written through a transaction of its own, never
            // replaced. A failure after it leaves the totals, which a new
            // run assigns again.
            Ligacao ano(aberto.absoluteFilePath());
            CopiaBase::semMapa(ano.db());
            if (existeTabela(ano.db(), QStringLiteral("plano")) && existeTabela(ano.db(), QStringLiteral("movplano")))
                TotaisFecho::escreve(ano.db());
            PontoParagem::passa("mudancaano.totais");
            passo(1);
            CopiaBase::compacta(ano.db(), rascunho);
        }
        PontoParagem::passa("mudancaano.copia");
        passo(2);
        {
            Ligacao nova(rascunho);
            CopiaBase::semMapa(nova.db());
            preparaCopia(nova.db(), p);
            passo(3);
            CopiaBase::compacta(nova.db(), temporario);
            PontoParagem::passa("mudancaano.compactada");
            passo(4);
            // Everything into the file itself: the file alone is kept.
            Sql::executa(nova.db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        {
            Ligacao compactada(temporario);
            CopiaBase::semMapa(compactada.db());
            if (const QString estado = CopiaBase::verificacao(compactada.db()); estado != QLatin1String("ok"))
                throw ErroBD(ErroBD::ImpossivelReparar, estado);
        }
        passo(5);
        for (const QString& f : {rascunho, temporario}) {
            if (QFileInfo(f + QStringLiteral("-wal")).size() > 0)
                throw ErroBD(ErroBD::FicheiroBloqueado, f);
        }
        // The copy before compaction is kept; journal files an older one
        // left would be read as its own.
        QFile::remove(copia + QStringLiteral("-wal"));
        QFile::remove(copia + QStringLiteral("-shm"));
        FicheiroAno::substitui(rascunho, copia);
        copiaGuardada = true;
        FicheiroAno::remove(rascunho);
        PontoParagem::passa("mudancaano.copiaguardada");
        passo(6);
        // Never over a file of the year made meanwhile, in any letter case.
        if (!ficheiroDoAno(pasta.path(), p.ano).isEmpty())
            throw ErroBD(ErroBD::FicheiroJaExiste, FicheiroAno::nome(p.ano));
        // Journal files left by a deleted file of that name would be read
        // as the new file's.
        FicheiroAno::remove(destino);
        PontoParagem::passa("mudancaano.nome");
        // A rename that never replaces a file.
        if (!QFile::rename(temporario, destino))
            throw ErroBD(ErroBD::PermissaoNegada, QStringLiteral("%1 -> %2").arg(temporario, destino));
        FicheiroAno::remove(temporario);
        passo(7);
    } catch (...) {
        FicheiroAno::remove(rascunho);
        FicheiroAno::remove(temporario);
        if (copiaGuardada)
            FicheiroAno::remove(copia);
        throw;
    }
    return destino;
}

} // namespace MudancaAno
