#include "yearchange/MudancaAno.h"

#include "budget/AgregadoRubricas.h"
#include "core/Brancos.h"
#include "core/CopiaBase.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <utility>
#include <vector>

namespace MudancaAno {

namespace {

const QString Temporario = QStringLiteral("temp.mmm");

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
    // The type's letter as the budget engine reads it.
    Sql::percorre(db,
                  QStringLiteral("SELECT trim(conta), trim(centrocusto), "
                                 "SUM(CASE WHEN substr(tipo, 1, 1) = 'I' COLLATE NOCASE THEN valor END), "
                                 "SUM(CASE WHEN substr(tipo, 1, 1) = 'R' COLLATE NOCASE THEN valor "
                                 "WHEN substr(tipo, 1, 1) = 'A' COLLATE NOCASE THEN -valor END) "
                                 "FROM movplano WHERE conta IS NOT NULL "
                                 "GROUP BY trim(conta) COLLATE NOCASE, trim(centrocusto) COLLATE NOCASE "
                                 "ORDER BY 1 COLLATE NOCASE, 2 COLLATE NOCASE"),
                  {}, [&r](const QSqlQuery& q) {
                      r.push_back({q.value(0), q.value(1), Sql::montante(q.value(2)), Sql::montante(q.value(3))});
                  });
    return r;
}

// Each heading's allocation of the closing year becomes its previous-year
// figure, assigned whatever a former run left; the year's figures start at 0.
void fechaPlano(QSqlDatabase& db, const std::vector<Grupo>& movimentos)
{
    std::vector<std::pair<QString, Montante>> valores;
    valores.reserve(movimentos.size());
    for (const Grupo& g : movimentos)
        valores.push_back({g.conta.toString(), g.inicial + g.revisao});
    const AgregadoRubricas<Montante> dotacoes(valores);

    std::vector<std::pair<qint64, Montante>> anteriores;
    Sql::percorre(db, QStringLiteral("SELECT rowid, CODIGO, TIPOCONTA FROM plano"), {}, [&](const QSqlQuery& q) {
        const QString codigo = aparaBrancos(Sql::texto(q.value(1)));
        const Montante v = codigo.isEmpty() ? Montante() : dotacoes.daRubrica(codigo, Sql::texto(q.value(2)));
        anteriores.push_back({q.value(0).toLongLong(), v});
    });
    const QString sql = QStringLiteral("UPDATE plano SET DOTANOANT = ?, DOTACAO_INICIAL = 0, DOTACAO_REVISTA = 0, "
                                       "EXECUTADA = 0 WHERE rowid = ?");
    for (const auto& [linha, valor] : anteriores)
        Sql::executa(db, sql, {valor.paraBD(), linha});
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
    if (existeTabela(db, QStringLiteral("movplano"))) {
        const std::vector<Grupo> movimentos = grupos(db);
        if (existeTabela(db, QStringLiteral("plano")))
            fechaPlano(db, movimentos);
        abreOrcamento(db, movimentos, p);
    } else if (existeTabela(db, QStringLiteral("plano"))) {
        fechaPlano(db, {});
    }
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

} // namespace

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
    const QFileInfo aberto(p.caminhoAberto);
    if (!aberto.isFile())
        throw ErroBD(ErroBD::NaoEncontroFicheiro, p.caminhoAberto);
    const QDir pasta = aberto.absoluteDir();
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
            Ligacao ano(aberto.absoluteFilePath());
            CopiaBase::compacta(ano.db(), rascunho);
        }
        PontoParagem::passa("mudancaano.copia");
        passo(1);
        {
            Ligacao nova(rascunho);
            preparaCopia(nova.db(), p);
            passo(2);
            CopiaBase::compacta(nova.db(), temporario);
            PontoParagem::passa("mudancaano.compactada");
            passo(3);
            // Everything into the file itself: the file alone is kept.
            Sql::executa(nova.db(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        {
            Ligacao compactada(temporario);
            if (const QString estado = CopiaBase::verificacao(compactada.db()); estado != QLatin1String("ok"))
                throw ErroBD(ErroBD::ImpossivelReparar, estado);
        }
        passo(4);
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
        passo(5);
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
        passo(6);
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
