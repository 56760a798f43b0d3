#include "core/Dialecto.h"

#include "core/ErroBD.h"
#include "core/HandleSqlite.h"
#include "core/InstrucaoDirecta.h"
#include "core/Ligacao.h"
#include "core/Salvamento.h"
#include "core/Transacao.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

// The salvage of a damaged file through the file engine's own calls: its
// catalogue, its row numbers and counters, and reading past pages it can no
// longer give back.

namespace {

// One prepared statement, finalized when it goes.
class Instrucao {
public:
    Instrucao(sqlite3* h, const QString& sql)
    {
        const int rc = sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s_, nullptr);
        if (rc != SQLITE_OK)
            throw ErroBD::deSqlite(h, rc);
    }
    ~Instrucao() { sqlite3_finalize(s_); }
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    sqlite3_stmt* s() const { return s_; }
    // SQLITE_ROW or SQLITE_DONE; any other result is returned for the caller to judge.
    int passo() { return sqlite3_step(s_); }
    void reinicia()
    {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    QString texto(int coluna) const
    {
        const auto* p = sqlite3_column_text(s_, coluna);
        return p ? QString::fromUtf8(reinterpret_cast<const char*>(p)) : QString();
    }
    void liga(int i, const QString& v) { sqlite3_bind_text(s_, i, v.toUtf8().constData(), -1, SQLITE_TRANSIENT); }

private:
    sqlite3_stmt* s_ = nullptr;
};

void executa(sqlite3* h, const QString& sql)
{
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ErroBD::deSqlite(h, rc);
}

QString nomeSql(const QString& nome) { return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

struct Objecto {
    QString tipo, nome, sql;
};

std::vector<Objecto> esquemaDe(sqlite3* h)
{
    Instrucao q(h, QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    std::vector<Objecto> r;
    int rc;
    while ((rc = q.passo()) == SQLITE_ROW)
        r.push_back({q.texto(0), q.texto(1), q.texto(2)});
    if (rc != SQLITE_DONE)
        throw ErroBD::deSqlite(h, rc);
    return r;
}

qint64 inteiroDe(sqlite3* h, const QString& sql)
{
    Instrucao q(h, sql);
    const int rc = q.passo();
    if (rc != SQLITE_ROW)
        throw ErroBD::deSqlite(h, rc);
    return sqlite3_column_int64(q.s(), 0);
}

QStringList colunas(sqlite3* h, const QString& tabela)
{
    Instrucao q(h, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    q.liga(1, tabela);
    QStringList r;
    while (q.passo() == SQLITE_ROW)
        r << q.texto(0);
    return r;
}

bool temNumeroLinha(sqlite3* h, const QString& tabela)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("SELECT rowid FROM %1").arg(nomeSql(tabela)).toUtf8();
    const int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr);
    sqlite3_finalize(s);
    return rc == SQLITE_OK;
}

// The rows of one table, read in the order of their row numbers. Where a
// part of the table cannot be read, the reading starts again past it.
class CopiaTabela {
public:
    CopiaTabela(sqlite3* origem, QSqlDatabase& destino, const QString& tabela)
        : cols_(colunas(handleSqlite(destino), tabela))
    {
        QStringList lista;
        for (const QString& c : cols_)
            lista << nomeSql(c);
        const QString nomes = lista.join(u',');
        leitura_.emplace(origem, QStringLiteral("SELECT rowid, %1 FROM main.%2 WHERE rowid >= ? ORDER BY rowid")
                                     .arg(nomes, nomeSql(tabela)));
        QStringList marcas;
        for (int i = 0; i <= cols_.size(); ++i)
            marcas << QStringLiteral("?");
        escrita_.emplace(destino, QStringLiteral("INSERT INTO main.%1 (rowid, %2) VALUES (%3)")
                                      .arg(nomeSql(tabela), nomes, marcas.join(u',')));
    }

    // Copies every readable row; returns the row-number gaps that could not be read.
    std::vector<std::pair<qint64, qint64>> copia()
    {
        std::vector<std::pair<qint64, qint64>> falhas;
        qint64 inicio = std::numeric_limits<qint64>::min();
        for (;;) {
            std::optional<qint64> ultimo;
            const int rc = le(inicio, ultimo);
            if (rc == SQLITE_DONE)
                break;
            // The last row read, or the start, is where the damage begins.
            const qint64 de = ultimo ? *ultimo + 1 : inicio;
            const std::optional<qint64> seguinte = proximoLegivel(de);
            if (!seguinte) {
                falhas.emplace_back(de, std::numeric_limits<qint64>::max());
                break;
            }
            falhas.emplace_back(de, *seguinte - 1);
            inicio = *seguinte;
        }
        return falhas;
    }

    qint64 copiadas() const { return copiadas_; }

private:
    // Reads from the row number inicio on; SQLITE_DONE when the end was reached.
    int le(qint64 inicio, std::optional<qint64>& ultimo)
    {
        Instrucao& q = *leitura_;
        q.reinicia();
        sqlite3_bind_int64(q.s(), 1, inicio);
        int rc;
        while ((rc = q.passo()) == SQLITE_ROW) {
            InstrucaoDirecta& w = *escrita_;
            for (int i = 0; i <= cols_.size(); ++i)
                w.liga(sqlite3_column_value(q.s(), i));
            w.executa();
            ultimo = sqlite3_column_int64(q.s(), 0);
            ++copiadas_;
            if (*ultimo == std::numeric_limits<qint64>::max())
                return SQLITE_DONE;
        }
        return rc;
    }

    // Whether a reading from the row number de can start at all.
    bool comeca(qint64 de)
    {
        Instrucao& q = *leitura_;
        q.reinicia();
        sqlite3_bind_int64(q.s(), 1, de);
        const int rc = q.passo();
        q.reinicia();
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // The smallest row number from which reading starts again: ever longer
    // jumps past the damage, then back to its edge.
    std::optional<qint64> proximoLegivel(qint64 de)
    {
        qint64 salto = 1;
        qint64 mau = de;
        qint64 bom = 0;
        for (;;) {
            if (de > std::numeric_limits<qint64>::max() - salto)
                return std::nullopt;
            if (comeca(de + salto)) {
                bom = de + salto;
                break;
            }
            mau = de + salto;
            if (salto > std::numeric_limits<qint64>::max() / 2)
                return std::nullopt;
            salto *= 2;
        }
        while (bom - mau > 1) {
            const qint64 meio = mau + (bom - mau) / 2;
            (comeca(meio) ? bom : mau) = meio;
        }
        return bom;
    }

    QStringList cols_;
    std::optional<Instrucao> leitura_;
    std::optional<InstrucaoDirecta> escrita_;
    qint64 copiadas_ = 0;
};

// How many rows a whole index of the table lists: the count of the table
// when its own pages are damaged. None when no index can be read whole.
std::optional<qint64> linhasPelosIndices(sqlite3* h, const QString& tabela)
{
    Instrucao lista(h, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"));
    lista.liga(1, tabela);
    QStringList indices;
    while (lista.passo() == SQLITE_ROW)
        indices << lista.texto(0);
    for (const QString& indice : indices) {
        QString primeira;
        {
            Instrucao info(h, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno LIMIT 1"));
            info.liga(1, indice);
            if (info.passo() != SQLITE_ROW || sqlite3_column_type(info.s(), 0) == SQLITE_NULL)
                continue; // an index on an expression
            primeira = info.texto(0);
        }
        sqlite3_stmt* s = nullptr;
        const QString sql = QStringLiteral("SELECT rowid FROM main.%1 INDEXED BY %2 ORDER BY %3")
                                .arg(nomeSql(tabela), nomeSql(indice), nomeSql(primeira));
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            continue;
        }
        qint64 n = 0;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(s);
        if (rc == SQLITE_DONE)
            return n;
    }
    return std::nullopt;
}

LinhasPerdidas perdas(sqlite3* origem, const QString& tabela, qint64 copiadas,
                      const std::vector<std::pair<qint64, qint64>>& falhas)
{
    LinhasPerdidas p{tabela, -1, false};
    if (const std::optional<qint64> total = linhasPelosIndices(origem, tabela); total && *total >= copiadas) {
        p.linhas = *total - copiadas;
        return p;
    }
    qint64 soma = 0;
    for (const auto& [de, ate] : falhas) {
        if (de == std::numeric_limits<qint64>::min() || ate == std::numeric_limits<qint64>::max()
            || ate - de >= std::numeric_limits<qint64>::max() - soma)
            return p;
        soma += ate - de + 1;
    }
    p.linhas = soma;
    p.maximo = true;
    return p;
}

} // namespace

QList<LinhasPerdidas> Dialecto::salvaFicheiro(sqlite3* origem, QSqlDatabase& destino)
{
    const std::vector<Objecto> esquema = esquemaDe(origem);
    const qint64 versao = inteiroDe(origem, QStringLiteral("PRAGMA main.user_version"));
    const qint64 aplicacao = inteiroDe(origem, QStringLiteral("PRAGMA main.application_id"));

    sqlite3* h = handleSqlite(destino);
    QList<LinhasPerdidas> resultado;
    Transacao t(destino);
    executa(h, QStringLiteral("PRAGMA user_version=%1").arg(versao));
    executa(h, QStringLiteral("PRAGMA application_id=%1").arg(aplicacao));
    // The indexes made below fold the texts as the mark just copied says.
    Ligacao::acertaDobra(destino);
    for (const Objecto& o : esquema) {
        if (o.tipo == QLatin1String("table"))
            executa(h, o.sql);
    }
    for (const Objecto& o : esquema) {
        if (o.tipo != QLatin1String("table") || o.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            continue;
        if (!temNumeroLinha(origem, o.nome)) {
            // Only a table whose rows have numbers can be read past damage;
            // none in the program's layout is otherwise.
            resultado << LinhasPerdidas{o.nome, -1, false};
            continue;
        }
        CopiaTabela c(origem, destino, o.nome);
        const auto falhas = c.copia();
        if (!falhas.empty()) {
            const LinhasPerdidas p = perdas(origem, o.nome, c.copiadas(), falhas);
            if (p.linhas != 0)
                resultado << p;
        }
    }
    // The counters of the AUTOINCREMENT tables: a number once given is never given again.
    if (inteiroDe(origem, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'"))) {
        Instrucao le(origem, QStringLiteral("SELECT name, seq FROM main.sqlite_sequence"));
        InstrucaoDirecta muda(destino, QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"));
        InstrucaoDirecta junta(destino, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"));
        while (le.passo() == SQLITE_ROW) {
            sqlite3_value* nome = sqlite3_column_value(le.s(), 0);
            sqlite3_value* seq = sqlite3_column_value(le.s(), 1);
            if (muda.liga(seq).liga(nome).executa() == 0)
                junta.liga(nome).liga(seq).executa();
        }
    }
    for (const Objecto& o : esquema) {
        if (o.tipo != QLatin1String("table"))
            executa(h, o.sql);
    }
    t.commit();
    return resultado;
}
