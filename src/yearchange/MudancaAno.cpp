#include "yearchange/MudancaAno.h"

#include "core/CopiaBase.h"
#include "core/Dialecto.h"
#include "core/DialectoCorrida.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "yearchange/TotaisFecho.h"
#include "yearchange/TrincoServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <QStorageInfo>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace MudancaAno {

namespace {

const QString Temporario = QStringLiteral("temp.mmm");
// Held by the one year change of a data folder while it runs: its scratch
// names are fixed, and it writes the open year.
const QString Trinco = QStringLiteral("novoano.lck");
// The refusal while another run holds the year change.
const QString OutroPosto = QStringLiteral("O novo ano está a ser aberto noutro posto de trabalho.");

// Tables of the old year emptied in the new one.
const char* const TabelasEsvaziadas[] = {"docdesp", "folhatexto", "folhaobsgeral", "reqtrans", "movfolha",
                                         "folhaexcel", "planoexcel", "recibos", "History", "linreq",
                                         "movreq", "folhaobs", "ligacao"};

// The tables a year's database holds, read once: the name of each as
// stored, found without regard to case.
class Tabelas {
public:
    explicit Tabelas(QStringList nomes) : nomes_(std::move(nomes)) {}
    static Tabelas de(QSqlDatabase& db) { return Tabelas(Dialecto::de(db).tabelas(db)); }
    bool tem(const QString& tabela) const { return nomes_.contains(tabela, Qt::CaseInsensitive); }

private:
    QStringList nomes_;
};

// Each heading's allocation of the closing year (its closing totals, which
// the copy holds) becomes its previous-year figure, 0 when either figure
// holds no value; the year's figures start at 0.
void fechaPlano(QSqlDatabase& db)
{
    Sql::executa(db, QStringLiteral("UPDATE plano SET DOTANOANT = CASE WHEN DOTACAO_INICIAL IS NULL "
                                    "OR DOTACAO_REVISTA IS NULL THEN 0 ELSE DOTACAO_INICIAL + DOTACAO_REVISTA END, "
                                    "DOTACAO_INICIAL = 0, DOTACAO_REVISTA = 0, EXECUTADA = 0"));
}

// One initial allocation dated 1 January a heading and cost centre whose
// sum on the basis is not 0, in place of the year's movements: codes and
// cost centres equal once trimmed (and without regard to case) are one; a
// cost centre holding no value is a group of its own. The new rows come
// after the old ones, in the order of their groups, and the old ones go.
void abreOrcamento(QSqlDatabase& db, const Pedido& p)
{
    const QVariant ultima = Sql::valor(db, QStringLiteral("SELECT max(rowid) FROM movplano"));
    if (ultima.isNull())
        return;
    Sql::executa(db,
                 QStringLiteral("INSERT INTO movplano (conta, centrocusto, data, tipo, valor) "
                                "SELECT conta, centro, ?, 'I', soma FROM ("
                                "SELECT min(trim(conta)) AS conta, min(trim(centrocusto)) AS centro, %1 AS soma "
                                "FROM movplano WHERE conta IS NOT NULL "
                                "GROUP BY lower(trim(conta)), lower(trim(centrocusto))) g WHERE soma <> 0 "
                                "ORDER BY lower(conta), CASE WHEN centro IS NULL THEN 0 ELSE 1 END, lower(centro)")
                     .arg(p.revistas ? QStringLiteral("coalesce(%1, 0) + coalesce(%2, 0)")
                                           .arg(TotaisFecho::SomaIniciais, TotaisFecho::SomaRevisoes)
                                     : QStringLiteral("coalesce(%1, 0)").arg(TotaisFecho::SomaIniciais)),
                 {p.ano + QStringLiteral("-01-01")});
    Sql::executa(db, QStringLiteral("DELETE FROM movplano WHERE rowid <= ?"), {ultima});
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
    const QList<Dialecto::Indice> indices = Dialecto::de(db).indicesAParte(db, QStringLiteral("movfor"));
    for (const Dialecto::Indice& i : indices)
        Sql::executa(db,
                     QStringLiteral("DROP INDEX \"%1\"").arg(QString(i.nome).replace(u'"', QStringLiteral("\"\""))));
    Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE situacao IS NULL OR situacao || '' <> 'C'"));
    for (const Dialecto::Indice& i : indices)
        Sql::executa(db, i.sql);
}

// The new year in the copy, in one transaction: the tables it holds, and
// those of them known to be empty already (not copied), which need no
// statement; `aCadaPasso`, when given, is called between its statements.
void preparaCopia(QSqlDatabase& db, const Pedido& p, const Tabelas& tabelas, const QStringList& vazias = {},
                  const std::function<void()>& aCadaPasso = [] {})
{
    const auto tem = [&](const QString& tabela) {
        return tabelas.tem(tabela) && !vazias.contains(tabela, Qt::CaseInsensitive);
    };
    const auto entrePassos = [&aCadaPasso] {
        PontoParagem::passa("mudancaano.preparacao");
        aCadaPasso();
    };
    Transacao t(db);
    if (tabelas.tem(QStringLiteral("plano")))
        fechaPlano(db);
    entrePassos();
    if (tem(QStringLiteral("movplano")))
        abreOrcamento(db, p);
    entrePassos();
    if (tem(QStringLiteral("movfor")))
        esvaziaDocumentos(db, p.transitaCativos);
    for (const char* tabela : TabelasEsvaziadas) {
        entrePassos();
        const QString nome = QString::fromLatin1(tabela);
        if (tem(nome))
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
        throw ErroBD(ErroBD::ChamadaInvalida, OutroPosto);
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

// Where the year change of a year on a server puts what it makes: beside the
// open year, as the file's data folder holds its new year. A year's database
// named "publ" + year makes "publ" + new year; a name with more in front of
// it keeps that in front (the server's own "folder" of years).
struct NomesServidor {
    Servidor servidor;
    QString aberto;
    QString prefixo;
    QString novo;      // the new year
    QString rascunho;  // the new year being made, under a name a later run knows
    QString copia;     // the new year as made, kept as the file's ".bak" is
};

NomesServidor nomesServidor(const QString& local, const QString& ano)
{
    NomesServidor n;
    n.servidor = LocalAno::servidor(local, &n.aberto);
    n.servidor.palavraPasse = LocalAno::palavraPasse(n.servidor);
    const QString anoAberto = FicheiroAno::anoDoNome(n.aberto);
    if (FicheiroAno::anoValido(anoAberto)) {
        const QString proprio = FicheiroAno::nomeBase(anoAberto.toInt());
        if (n.aberto.endsWith(proprio, Qt::CaseInsensitive))
            n.prefixo = n.aberto.left(n.aberto.size() - proprio.size());
    }
    n.novo = n.prefixo + Dialecto::nomeBaseDados(ano.toInt());
    n.rascunho = n.novo + QStringLiteral("_tmp");
    n.copia = n.novo + QStringLiteral("_bak");
    for (const QString& nome : {n.novo, n.rascunho, n.copia})
        Sql::exigeIdentificador(nome);
    return n;
}

// The year change's lock on the server: one for the open years of the same
// "folder" of the server.
QString nomeTrinco(const NomesServidor& n) { return QStringLiteral("mudancaano:") + n.prefixo; }

// The roles of the new year, the open year's (its owner's, with the same
// workstations' roles), once it is known that the server's user may make
// databases for that owner; else refused, saying who may and how. Asked on
// a connection to the server's maintenance database.
Dialecto::Papeis papeisDoNovo(const NomesServidor& n, QSqlDatabase& aberto, QSqlDatabase& manutencao)
{
    const Dialecto::Papeis papeis = Dialecto::papeis(aberto);
    if (!Dialecto::criaBasesDados(manutencao, papeis.dono))
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("O utilizador %1 do servidor não pode criar as bases de dados do novo ano.\n"
                                    "A abertura do novo ano num servidor é feita pelo administrador do servidor "
                                    "(um superutilizador, ou um utilizador com o direito de criar bases de dados "
                                    "e membro do papel %2, dono do ano): que escolha o servidor na Localização "
                                    "da Base de Dados com o seu utilizador do servidor, entre no programa e abra "
                                    "o novo ano em Mudança de Ano.")
                         .arg(n.servidor.utilizador, papeis.dono));
    return papeis;
}

// The copy comes with its model's rights: its workstations' roles are left
// the right to read it only (Dialecto::concedePostos, by its name), on a
// connection of its own, the one more a network costs; the rights' one text
// of statements is all made or none.
void soLeitura(const NomesServidor& n, const Dialecto::Papeis& papeis)
{
    if (papeis.postos.isEmpty())
        return;
    LigacaoServidor copia(n.servidor, n.copia);
    QSqlDatabase& db = copia.db();
    if (!papeis.dono.isEmpty())
        Dialecto::assumeDono(db);
    Dialecto::concedePostos(db, papeis.postos);
}

// The year change of a year on a server, in the stages of the file's, by the
// server's own means. The new year is a database made empty with the layout
// under a scratch name, filled with the open year's rows read in one
// snapshot (other stations keep the open year meanwhile), changed by the
// same statements as a new file, copied as the ".bak" and given its own name
// last. A failure drops what was made; a run killed leaves its scratch
// database, which the next run drops first. A workstation reaches the server
// over a network, where each statement waits for it: three connections (the
// server's, which holds the lock and makes, copies, renames and drops the
// databases; the open year; the new year, the one that made it) and a few
// statements besides the two of each table's bulk copy, whatever the year
// holds.
QString abreNoServidor(const Pedido& p, const Progresso& progresso)
{
    const NomesServidor n = nomesServidor(p.caminhoAberto, p.ano);
    auto passo = [&progresso](int i) {
        if (progresso)
            progresso(i, Passos);
    };
    // One year change at a time among the open years of the same "folder" of
    // the server, whatever station runs it: a lock held on the server by
    // this connection to the end, or until the run is lost or stops for the
    // long steps' bound; touched as the run goes. Every connection opened
    // after it bears the run's mark, and whatever a lost run left is ended.
    LigacaoServidor servidor(n.servidor, Dialecto::baseManutencao());
    QSqlDatabase& manutencao = servidor.db();
    TrincoServidor trinco(manutencao, nomeTrinco(n), OutroPosto);
    const auto apaga = [&](const QString& nome) {
        trinco.passo(TrincoServidor::Passo::Apaga, QStringLiteral("apagar a base de dados %1").arg(nome), nome,
                     [&] { Dialecto::apagaBaseDados(manutencao, nome, true); });
    };
    PontoParagem::passa("mudancaano.trinco");
    if (Dialecto::existeBaseDados(manutencao, n.novo))
        throw ErroBD(ErroBD::FicheiroJaExiste, n.novo);
    Ligacao ano(p.caminhoAberto);
    const Dialecto::Papeis papeis = papeisDoNovo(n, ano.db(), manutencao);
    // Left by a run that was killed, lost or stopped, whose lock the server
    // gave up: ours and of no use (its sessions were ended with the lock
    // taken).
    apaga(n.rascunho);
    bool copiaGuardada = false;
    bool nomeDado = false;
    // What a failed run made, while its lock is still its own (returns
    // whether it is): once the server gave it up, the names may be another
    // run's. A database a step was held at is left to the next run, as is
    // everything after a step held past its bound: dropping would wait as
    // long.
    const auto desfaz = [&] {
        bool nosso = false;
        try {
            nosso = trinco.nosso();
            for (const QString& nome : {n.rascunho, copiaGuardada ? n.copia : QString()})
                if (nosso && !nome.isEmpty() && trinco.apagavel(nome))
                    Dialecto::apagaBaseDados(manutencao, nome, true);
        } catch (const ErroBD&) {
            // The first failure is the one to report; the next run drops the
            // scratch database.
        }
        return nosso;
    };
    try {
        const Tabelas aberto = Tabelas::de(ano.db());
        if (aberto.tem(QStringLiteral("plano")) && aberto.tem(QStringLiteral("movplano")))
            TotaisFecho::escreve(ano.db());
        PontoParagem::passa("mudancaano.totais");
        passo(1);
        {
            std::unique_ptr<LigacaoServidor> nova;
            trinco.passo(TrincoServidor::Passo::Cria, QStringLiteral("criar a base de dados %1").arg(n.rascunho),
                         n.rascunho,
                         [&] { nova = Dialecto::criaBaseDados(manutencao, n.servidor, n.rascunho, {}, papeis); });
            // Each step on the scratch year begins with the lock known to
            // be held: a connection of it found closed opens again, by its
            // name, which another run holds once the lock is its.
            trinco.toca();
            // The tables the new year empties come without their rows.
            QStringList semLinhas;
            for (const char* t : TabelasEsvaziadas)
                semLinhas << QString::fromLatin1(t);
            if (!p.transitaCativos)
                semLinhas << QStringLiteral("movfor");
            std::optional<Tabelas> tabelas;
            {
                // Each waits while the other works, table by table.
                Transacao leitura(ano.db(), Transacao::Modo::Leitura, Transacao::Passo::Longo);
                Transacao escrita(nova->db(), Transacao::Modo::Escrita, Transacao::Passo::Longo);
                tabelas.emplace(Dialecto::copiaLinhas(
                    ano.db(), nova->db(), semLinhas,
                    [&trinco] {
                        PontoParagem::passa("mudancaano.copia.tabela");
                        trinco.toca();
                    },
                    [&trinco] { trinco.mantem(); }));
                escrita.commit();
                leitura.commit();
            }
            PontoParagem::passa("mudancaano.copia");
            passo(2);
            trinco.toca();
            preparaCopia(nova->db(), p, *tabelas, semLinhas, [&trinco] { trinco.toca(); });
            passo(3);
        }
        // Nothing to compact or check on a server: its own storage keeps it.
        PontoParagem::passa("mudancaano.compactada");
        passo(4);
        passo(5);
        // The copy of the new year as made, in place of an older one; no one
        // but this run is connected to the scratch database it is made from.
        apaga(n.copia);
        copiaGuardada = true;
        trinco.passo(TrincoServidor::Passo::Copia, QStringLiteral("copiar a base de dados %1").arg(n.rascunho),
                     n.rascunho,
                     [&] { Dialecto::criaBaseDados(manutencao, n.servidor, n.copia, n.rascunho, papeis); });
        soLeitura(n, papeis);
        PontoParagem::passa("mudancaano.copiaguardada");
        passo(6);
        PontoParagem::passa("mudancaano.nome");
        // Refused when a database of the year was made meanwhile.
        trinco.toca();
        if (Dialecto::existeBaseDados(manutencao, n.novo))
            throw ErroBD(ErroBD::FicheiroJaExiste, n.novo);
        trinco.passo(TrincoServidor::Passo::Renomeia,
                     QStringLiteral("dar o nome %1 à base de dados %2").arg(n.novo, n.rascunho), n.rascunho, [&] {
                         nomeDado = true;
                         Dialecto::renomeiaBaseDados(manutencao, n.rascunho, n.novo);
                     });
        passo(7);
    } catch (const ErroBD&) {
        // A run whose lock the server gave up fails as its sessions are
        // ended under it (a connection lost in the middle of a step): told
        // so, and whether the station that took the lock over has opened
        // the year since. Once this run asked for the new name, the year
        // may be its own: its failure is told as it came.
        if (!desfaz() && trinco.perdido() && !nomeDado) {
            bool aberto = false;
            try {
                aberto = Dialecto::existeBaseDados(manutencao, n.novo);
            } catch (const ErroBD&) {
                // Said as a run to open again.
            }
            throw trinco.abandonada(aberto ? p.ano : QString());
        }
        throw;
    } catch (...) {
        desfaz();
        throw;
    }
    return LocalAno::deServidor(LocalAno::servidor(p.caminhoAberto), n.novo);
}

} // namespace

bool anoExiste(const QString& localAberto, const QString& ano)
{
    if (LocalAno::eServidor(localAberto)) {
        const NomesServidor n = nomesServidor(localAberto, ano);
        return Dialecto::existeBaseDados(n.servidor, n.novo);
    }
    return !ficheiroDoAno(QFileInfo(localAberto).absolutePath(), ano).isEmpty();
}

void exigeDireitos(const QString& localAberto)
{
    if (!LocalAno::eServidor(localAberto))
        return;
    const NomesServidor n = nomesServidor(localAberto, LocalAno::ano(localAberto));
    Ligacao ano(localAberto);
    LigacaoServidor manutencao(n.servidor, Dialecto::baseManutencao());
    papeisDoNovo(n, ano.db(), manutencao.db());
}

QString marcaNoServidor(const QString& localAberto)
{
    if (!LocalAno::eServidor(localAberto))
        return {};
    return DialectoCorrida::inicioMarca(nomeTrinco(nomesServidor(localAberto, LocalAno::ano(localAberto))));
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
    if (!FicheiroAno::anoValido(p.ano))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Ano Inválido !"));
    if (LocalAno::eServidor(p.caminhoAberto))
        return abreNoServidor(p, progresso);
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
            const Tabelas tabelas = Tabelas::de(ano.db());
            if (tabelas.tem(QStringLiteral("plano")) && tabelas.tem(QStringLiteral("movplano")))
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
            preparaCopia(nova.db(), p, Tabelas::de(nova.db()));
            passo(3);
            CopiaBase::compacta(nova.db(), temporario);
            PontoParagem::passa("mudancaano.compactada");
            passo(4);
            // Everything into the file itself: the file alone is kept.
            Dialecto::consolida(nova.db());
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
