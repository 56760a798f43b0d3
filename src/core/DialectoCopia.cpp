// The server's own means of making a year from another one on the same
// server: names of databases, a lock held on the server, the bulk copy of a
// table's rows between two of its databases.
#include "core/Dialecto.h"

#include "core/PontoParagem.h"
#include "core/Pq.h"
#include "core/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

namespace {

// The server's maintenance database (as Dialecto.cpp's making of a year).
const QString& Manutencao = Dialecto::baseManutencao();

// The lock class of the program's server-wide locks: "PUBL".
constexpr qint64 ClasseTrinco = 0x5055424C;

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

QStringList colunasDe(QSqlDatabase& db, const QString& tabela)
{
    QStringList r;
    Sql::percorre(db,
                  QStringLiteral("SELECT a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                 "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                                 "AND c.relkind IN ('r', 'p') AND c.relname = CAST(? AS TEXT) AND a.attnum > 0 "
                                 "AND NOT a.attisdropped AND a.attgenerated = '' ORDER BY a.attnum"),
                  {tabela}, [&r](const QSqlQuery& q) { r << q.value(0).toString(); });
    return r;
}

} // namespace

bool Dialecto::existeBaseDados(const Servidor& servidor, const QString& nome)
{
    LigacaoServidor manutencao(servidor, Manutencao);
    return Sql::existe(manutencao.db(),
                       QStringLiteral("SELECT 1 FROM pg_database "
                                      "WHERE lower(CAST(datname AS TEXT)) = lower(CAST(? AS TEXT))"),
                       {nome});
}

void Dialecto::renomeiaBaseDados(const Servidor& servidor, const QString& de, const QString& para)
{
    Sql::exigeIdentificador(de);
    Sql::exigeIdentificador(para);
    LigacaoServidor manutencao(servidor, Manutencao);
    Sql::executa(manutencao.db(), QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(de, para));
}

bool Dialecto::tomaTrinco(QSqlDatabase& db, const QString& nome)
{
    // Advisory locks are the database's: one taken in the maintenance
    // database is one for the whole server, one taken in a year the year's.
    return Sql::valor(db, QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS INTEGER), hashtext(CAST(? AS TEXT)))"),
                      {ClasseTrinco, nome})
        .toBool();
}

void Dialecto::copiaLinhas(QSqlDatabase& origem, QSqlDatabase& destino, const QString& tabela)
{
    // The table's and columns' names are joined into the statements: plain
    // names only, as every name the layout gives.
    Sql::exigeIdentificador(tabela);
    const QStringList colunas = colunasDe(origem, tabela);
    const QStringList existentes = colunasDe(destino, tabela);
    if (existentes.isEmpty())
        throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("A tabela %1 não existe no destino.").arg(tabela));
    QStringList lista;
    for (const QString& c : colunas) {
        if (!existentes.contains(c))
            throw ErroBD(ErroBD::ProblemaBaseDados,
                         QStringLiteral("A coluna %1 da tabela %2 não existe no destino.").arg(c, tabela));
        Sql::exigeIdentificador(c);
        lista << c;
    }
    if (lista.isEmpty())
        return;
    const QString alvo = tabela + QStringLiteral(" (") + lista.join(QStringLiteral(", ")) + u')';
    PGconn* de = ligacaoServidor(origem);
    PGconn* para = ligacaoServidor(destino);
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
    // Each row as the server writes it goes to the other unread: what the
    // one writes the other reads, as the tables are alike.
    bool escreve = true;
    int n;
    char* linha = nullptr;
    while ((n = pq::PQgetCopyData(de, &linha, 0)) > 0) {
        if (escreve && pq::PQputCopyData(para, linha, n) != 1)
            escreve = false; // the destination's failure comes with its result
        pq::PQfreemem(linha);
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

    // The destination's counters go on past the origin's, whose rows it now
    // holds with their numbers.
    const QString sequencia = QStringLiteral(
        "SELECT pg_get_serial_sequence(format('%I.%I', current_schema(), CAST(? AS TEXT)), CAST(? AS TEXT))");
    QStringList contadores;
    Sql::percorre(destino,
                  QStringLiteral("SELECT a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                 "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
                                 "AND c.relname = CAST(? AS TEXT) AND a.attnum > 0 AND NOT a.attisdropped "
                                 "AND a.attidentity <> ''"),
                  {tabela}, [&contadores](const QSqlQuery& q) { contadores << q.value(0).toString(); });
    for (const QString& coluna : contadores) {
        if (!colunas.contains(coluna))
            continue;
        const QString seqOrigem = Sql::texto(Sql::valor(origem, sequencia, {tabela, coluna}));
        const QVariant ultimo =
            seqOrigem.isEmpty()
                ? QVariant()
                : Sql::valor(origem, QStringLiteral("SELECT pg_sequence_last_value(CAST(? AS regclass))"), {seqOrigem});
        // Both names joined are plain ones: the table's checked above, the
        // column's as it is joined here.
        Sql::exigeIdentificador(coluna);
        const QVariant maior =
            Sql::valor(destino, QStringLiteral("SELECT max(%1) FROM %2").arg(coluna, tabela));
        qint64 valor = 0;
        for (const QVariant& v : {ultimo, maior})
            if (!v.isNull())
                valor = std::max(valor, v.toLongLong());
        if (valor > 0)
            Sql::valor(destino, QStringLiteral("SELECT setval(CAST(? AS regclass), ?)"),
                       {Sql::texto(Sql::valor(destino, sequencia, {tabela, coluna})), valor});
    }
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
