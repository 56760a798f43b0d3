// The server's own means of making a year from another one on the same
// server: names of databases, the bulk copy of a table's rows between two of
// its databases (the lock held on the server: DialectoCorrida.cpp).
#include "core/Dialecto.h"

#include "core/PontoParagem.h"
#include "core/Pq.h"
#include "core/Sql.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The server's maintenance database (as Dialecto.cpp's making of a year).
const QString& Manutencao = Dialecto::baseManutencao();

struct Resultado {
    PGresult* r;
    ~Resultado() { pq::PQclear(r); }
};

// A failure of the copy on the connection of db, through the dialect's one
// mapping, as a failed statement of the driver: libpq's own text (a
// connection the server closed, in English) never reaches the clerk.
ErroBD erroDe(const QSqlDatabase& db, PGconn* c, const PGresult* r)
{
    const char* estado = r ? pq::PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString mensagem =
        QString::fromUtf8(r ? pq::PQresultErrorMessage(r) : pq::PQerrorMessage(c)).trimmed();
    return Dialecto(Dialecto::Motor::PostgreSQL)
        .erro(QSqlError(mensagem, mensagem, QSqlError::StatementError, QString::fromLatin1(estado ? estado : "")), db);
}

// The results of the statement the connection ran, to the last: the first
// failure among them, if any.
void fimDosResultados(const QSqlDatabase& db, PGconn* c, std::unique_ptr<ErroBD>& erro)
{
    while (PGresult* r = pq::PQgetResult(c)) {
        Resultado guarda{r};
        const ExecStatusType e = pq::PQresultStatus(r);
        if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK && !erro)
            erro = std::make_unique<ErroBD>(erroDe(db, c, r));
    }
}

void comeca(const QSqlDatabase& db, PGconn* c, const QString& sql, ExecStatusType esperado)
{
    if (!c)
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("A cópia em bloco só se faz entre bases de um servidor."));
    Resultado r{pq::PQexec(c, sql.toUtf8().constData())};
    if (pq::PQresultStatus(r.r) != esperado) {
        const ErroBD e = erroDe(db, c, r.r);
        std::unique_ptr<ErroBD> resto;
        fimDosResultados(db, c, resto);
        throw e;
    }
}

// A table's columns as the copy names them, in their order, with the
// sequence of each counter among them (empty for another column): on the
// origin its last number, on the destination its name.
struct Coluna {
    QString nome;
    QVariant contador;
};
using Catalogo = QMap<QString, QList<Coluna>>;

// Every table of the connection's schema (or the one named `so`) with its
// columns (a generated one is no column to copy), in one statement.
Catalogo catalogo(QSqlDatabase& db, bool ultimosNumeros, const QString& so)
{
    const QString sequencia = QStringLiteral("pg_get_serial_sequence(format('%I.%I', current_schema(), c.relname), "
                                             "a.attname)");
    const QString contador =
        ultimosNumeros ? QStringLiteral("CASE WHEN %1 IS NOT NULL THEN pg_sequence_last_value(CAST(%1 AS regclass)) END")
                             .arg(sequencia)
                       : QStringLiteral("CASE WHEN a.attidentity <> '' THEN %1 END").arg(sequencia);
    Catalogo r;
    Sql::percorre(db,
                  QStringLiteral("SELECT c.relname, a.attname, %1 FROM pg_class c "
                                 "JOIN pg_attribute a ON a.attrelid = c.oid "
                                 "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                                 "AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                 "AND a.attgenerated = '' %2 ORDER BY c.relname, a.attnum")
                      .arg(contador, so.isEmpty() ? QString() : QStringLiteral("AND c.relname = CAST(? AS TEXT)")),
                  so.isEmpty() ? Sql::Parametros() : Sql::Parametros{so}, [&r](const QSqlQuery& q) { r[q.value(0).toString()].push_back({q.value(1).toString(), q.value(2)}); });
    return r;
}

// One table's rows, through the server's bulk copy: what the origin writes
// the destination reads, the tables being alike; `aCadaLote`, when given,
// every thousand rows.
void copiaTabela(QSqlDatabase& origem, QSqlDatabase& destino, const QString& alvo,
                 const std::function<void()>& aCadaLote)
{
    PGconn* de = Dialecto::ligacaoServidor(origem);
    PGconn* para = Dialecto::ligacaoServidor(destino);
    comeca(origem, de, QStringLiteral("COPY ") + alvo + QStringLiteral(" TO STDOUT"), PGRES_COPY_OUT);
    try {
        comeca(destino, para, QStringLiteral("COPY ") + alvo + QStringLiteral(" FROM STDIN"), PGRES_COPY_IN);
    } catch (...) {
        // The origin's copy read to its end, so its connection is usable.
        char* resto = nullptr;
        while (pq::PQgetCopyData(de, &resto, 0) > 0)
            pq::PQfreemem(resto);
        std::unique_ptr<ErroBD> ignorado;
        fimDosResultados(origem, de, ignorado);
        throw;
    }
    PontoParagem::passa("copialinhas.iniciada");
    bool escreve = true;
    int n;
    char* linha = nullptr;
    int linhas = 0;
    while ((n = pq::PQgetCopyData(de, &linha, 0)) > 0) {
        if (escreve && pq::PQputCopyData(para, linha, n) != 1)
            escreve = false; // the destination's failure comes with its result
        pq::PQfreemem(linha);
        if (++linhas % 1000 == 0) {
            PontoParagem::passa("copialinhas.lote");
            if (aCadaLote)
                aCadaLote();
        }
    }
    std::unique_ptr<ErroBD> erro;
    if (n == -2)
        erro = std::make_unique<ErroBD>(erroDe(origem, de, nullptr));
    fimDosResultados(origem, de, erro);
    if (escreve)
        pq::PQputCopyEnd(para, erro ? "a origem falhou" : nullptr);
    fimDosResultados(destino, para, erro);
    if (erro)
        throw *erro;
}

// The tables of the origin that `copia` chooses into the destination's
// tables of those names; returns the destination's tables.
QStringList copiaTabelas(QSqlDatabase& origem, QSqlDatabase& destino,
                         const std::function<bool(const QString&)>& copia, const QString& so = {},
                         const std::function<void()>& aCadaTabela = {},
                         const std::function<void()>& aCadaLote = {})
{
    if (!Dialecto::ligacaoServidor(origem) || !Dialecto::ligacaoServidor(destino))
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("A cópia em bloco só se faz entre bases de um servidor."));
    const Catalogo daOrigem = catalogo(origem, true, so);
    const Catalogo doDestino = catalogo(destino, false, so);
    // Every name is checked, and every table found, before anything is
    // copied: the names are joined into the statements, plain names only,
    // as every name the layout gives.
    struct Copia {
        QString tabela;
        QStringList colunas;
    };
    QList<Copia> copias;
    // Each counter of the destination: its sequence, and its table's and
    // column's names and the origin's last number, to go on past both.
    QStringList contadores;
    QVariantList valores;
    for (auto t = daOrigem.cbegin(); t != daOrigem.cend(); ++t) {
        if (!copia(t.key()))
            continue;
        Sql::exigeIdentificador(t.key());
        const auto existentes = doDestino.constFind(t.key());
        if (existentes == doDestino.cend())
            throw ErroBD(ErroBD::ProblemaBaseDados,
                         QStringLiteral("A tabela %1 não existe no destino.").arg(t.key()));
        Copia c{t.key(), {}};
        for (const Coluna& coluna : t.value()) {
            const auto no = std::find_if(existentes->cbegin(), existentes->cend(),
                                         [&](const Coluna& e) { return e.nome == coluna.nome; });
            if (no == existentes->cend())
                throw ErroBD(ErroBD::ProblemaBaseDados,
                             QStringLiteral("A coluna %1 da tabela %2 não existe no destino.").arg(coluna.nome, t.key()));
            Sql::exigeIdentificador(coluna.nome);
            c.colunas << coluna.nome;
            if (!no->contador.isNull()) {
                contadores << QStringLiteral("SELECT CAST(? AS TEXT) AS s, greatest(CAST(? AS BIGINT), "
                                             "(SELECT max(%1) FROM %2)) AS v")
                                  .arg(coluna.nome, t.key());
                valores << no->contador << coluna.contador;
            }
        }
        copias.push_back(std::move(c));
    }
    for (const Copia& c : copias) {
        if (c.colunas.isEmpty())
            continue;
        copiaTabela(origem, destino, c.tabela + QStringLiteral(" (") + c.colunas.join(QStringLiteral(", ")) + u')',
                    aCadaLote);
        if (aCadaTabela)
            aCadaTabela();
    }
    // The destination's counters go on past the origin's, whose rows it now
    // holds with their numbers.
    if (!contadores.isEmpty())
        Sql::executa(destino,
                     QStringLiteral("SELECT setval(CAST(x.s AS regclass), x.v) FROM (%1) x WHERE x.v > 0")
                         .arg(contadores.join(QStringLiteral(" UNION ALL "))),
                     valores);
    return doDestino.keys();
}

} // namespace

bool Dialecto::existeBaseDados(const Servidor& servidor, const QString& nome)
{
    LigacaoServidor manutencao(servidor, Manutencao);
    return existeBaseDados(manutencao.db(), nome);
}

bool Dialecto::existeBaseDados(QSqlDatabase& manutencao, const QString& nome)
{
    return Sql::existe(manutencao,
                       QStringLiteral("SELECT 1 FROM pg_database "
                                      "WHERE lower(CAST(datname AS TEXT)) = lower(CAST(? AS TEXT))"),
                       {nome});
}

void Dialecto::renomeiaBaseDados(const Servidor& servidor, const QString& de, const QString& para)
{
    LigacaoServidor manutencao(servidor, Manutencao);
    renomeiaBaseDados(manutencao.db(), de, para);
}

void Dialecto::renomeiaBaseDados(QSqlDatabase& manutencao, const QString& de, const QString& para)
{
    Sql::exigeIdentificador(de);
    Sql::exigeIdentificador(para);
    Sql::executa(manutencao, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(de, para));
}

void Dialecto::copiaLinhas(QSqlDatabase& origem, QSqlDatabase& destino, const QString& tabela)
{
    Sql::exigeIdentificador(tabela);
    const QStringList tabelas =
        copiaTabelas(origem, destino, [&tabela](const QString& t) { return t == tabela; }, tabela);
    if (!tabelas.contains(tabela))
        throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("A tabela %1 não existe no destino.").arg(tabela));
}

QStringList Dialecto::copiaLinhas(QSqlDatabase& origem, QSqlDatabase& destino, const QStringList& semLinhas,
                                  const std::function<void()>& aCadaTabela,
                                  const std::function<void()>& aCadaLote)
{
    return copiaTabelas(
        origem, destino, [&semLinhas](const QString& t) { return !semLinhas.contains(t, Qt::CaseInsensitive); }, {},
        aCadaTabela, aCadaLote);
}

QList<Dialecto::Indice> Dialecto::indicesAParte(QSqlDatabase& db, const QString& tabela) const
{
    QList<Indice> r;
    if (motor_ == Motor::PostgreSQL)
        return r;
    Sql::percorre(db,
                  QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                 "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                  {tabela}, [&r](const QSqlQuery& q) { r.push_back({q.value(0).toString(), q.value(1).toString()}); });
    return r;
}
