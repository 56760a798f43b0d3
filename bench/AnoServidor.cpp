#include "AnoServidor.h"

#include "Rede.h"

#include "core/ErroBD.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QFile>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace AnoServidor {

namespace {

PGconn* liga(const Servidor& s, const QString& base)
{
    const QByteArray host = s.host.toUtf8(), porta = QByteArray::number(s.porta), utilizador = s.utilizador.toUtf8(),
                     senha = s.palavraPasse.toUtf8(), nome = base.toUtf8();
    const char* chaves[] = {"host", "port", "user", "password", "dbname", "options", nullptr};
    const char* valores[] = {host.constData(), porta.constData(), utilizador.constData(),
                             senha.isEmpty() ? nullptr : senha.constData(), nome.constData(),
                             "-c search_path=publ,pg_catalog,public -c client_encoding=UTF8", nullptr};
    PGconn* c = PQconnectdbParams(chaves, valores, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string m = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error(m);
    }
    return c;
}

void executa(PGconn* c, const QByteArray& sql)
{
    PGresult* r = PQexec(c, sql.constData());
    const ExecStatusType e = PQresultStatus(r);
    const std::string m = PQresultErrorMessage(r);
    PQclear(r);
    if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK && e != PGRES_COPY_IN)
        throw std::runtime_error(m);
}

// The databases this run made, dropped by apagaFeitas() when it ends.
struct Feitas {
    std::map<QString, QString> porNome; // name -> address
};

Feitas& feitas()
{
    static Feitas f;
    return f;
}

// A new database with the year's layout, one left by a cut-short run dropped.
QString cria(const QString& nome)
{
    const Servidor& s = *servidor();
    Dialecto::apagaBaseDados(s, nome, true);
    Dialecto::criaBaseDados(s, nome);
    // The program reaches it through the network the run sets (Rede).
    return Rede::endereco(LocalAno::deServidor(s, nome), Rede::Lado::Programa);
}

// A value in COPY's text form.
void acrescenta(QByteArray& linha, const char* v, int n)
{
    if (!v) {
        linha += "\\N";
        return;
    }
    for (int i = 0; i < n; ++i) {
        switch (v[i]) {
        case '\\': linha += "\\\\"; break;
        case '\t': linha += "\\t"; break;
        case '\n': linha += "\\n"; break;
        case '\r': linha += "\\r"; break;
        default: linha += v[i];
        }
    }
}

void copiaTabela(sqlite3* h, PGconn* c, const QByteArray& tabela)
{
    sqlite3_stmt* s = nullptr;
    QByteArray colunas;
    sqlite3_prepare_v2(h, ("PRAGMA table_info(" + tabela + ")").constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        colunas += (colunas.isEmpty() ? "" : ", ") + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    if (sqlite3_prepare_v2(h, ("SELECT " + colunas + " FROM " + tabela + " ORDER BY rowid").constData(), -1, &s,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    executa(c, "COPY " + tabela + " (" + colunas + ") FROM STDIN");
    const int n = sqlite3_column_count(s);
    QByteArray bloco;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (i)
                bloco += '\t';
            acrescenta(bloco, reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
        }
        bloco += '\n';
        if (bloco.size() > (1 << 20)) {
            PQputCopyData(c, bloco.constData(), int(bloco.size()));
            bloco.clear();
        }
    }
    sqlite3_finalize(s);
    if (!bloco.isEmpty())
        PQputCopyData(c, bloco.constData(), int(bloco.size()));
    PQputCopyEnd(c, nullptr);
    PGresult* r = PQgetResult(c);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string m = PQresultErrorMessage(r);
    PQclear(r);
    while ((r = PQgetResult(c)))
        PQclear(r);
    if (!ok)
        throw std::runtime_error(tabela.toStdString() + ": " + m);
}

} // namespace

const std::optional<Servidor>& servidor()
{
    static const std::optional<Servidor> s = [] () -> std::optional<Servidor> {
        const QString host = qEnvironmentVariable("PUBL_PG_HOST");
        if (host.isEmpty())
            return std::nullopt;
        Servidor r;
        r.host = host;
        r.porta = qEnvironmentVariableIntValue("PUBL_PG_PORTA");
        r.utilizador = qEnvironmentVariable("PUBL_PG_UTILIZADOR");
        r.palavraPasse = qEnvironmentVariable("PUBL_PG_PALAVRA_PASSE");
        // The program's connections find the password as if typed at sign-on.
        Servidor semSenha = r;
        semSenha.palavraPasse.clear();
        LocalAno::guardaPalavraPasse(semSenha, r.palavraPasse);
        return r;
    }();
    return s;
}

const QString& copia(const QString& caminhoFicheiro, const QString& nome)
{
    auto e = feitas().porNome.find(nome);
    if (e != feitas().porNome.end())
        return e->second;
    const QString endereco = cria(nome);
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(caminhoFicheiro).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("sem ficheiro do ano");
    PGconn* c = liga(*servidor(), nome);
    try {
        std::vector<QByteArray> tabelas;
        sqlite3_stmt* s = nullptr;
        // The tables that hold rows: an empty one the upgrade adds to a
        // file may be missing from the server's layout.
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1,
                           &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            tabelas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        // Their names go into the statements below: plain names only.
        for (const QByteArray& t : tabelas)
            Sql::exigeIdentificador(QString::fromUtf8(t));
        std::erase_if(tabelas, [h](const QByteArray& t) {
            sqlite3_stmt* uma = nullptr;
            sqlite3_prepare_v2(h, ("SELECT 1 FROM " + t + " LIMIT 1").constData(), -1, &uma, nullptr);
            const bool vazia = sqlite3_step(uma) != SQLITE_ROW;
            sqlite3_finalize(uma);
            return vazia;
        });
        executa(c, "BEGIN");
        for (const QByteArray& t : tabelas)
            copiaTabela(h, c, t);
        executa(c, "COMMIT");
        // The counters' rows came with their numbers, which the identities
        // know nothing of: each goes on after its table's last, so that a
        // benchmark that writes numbers no row again.
        executa(c, "DO $$ DECLARE c record; BEGIN "
                   "FOR c IN SELECT table_name, column_name FROM information_schema.columns "
                   "WHERE table_schema = current_schema() AND is_identity = 'YES' "
                   "AND identity_generation = 'BY DEFAULT' LOOP "
                   "EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), coalesce(max(%I), 0) + 1, false) "
                   "FROM %I', c.table_name, c.column_name, c.column_name, c.table_name); "
                   "END LOOP; END $$");
        // The copy's rows visited once now, as the server would over the
        // next runs (each row's commit marked, the pages' visibility, the
        // statistics), and its pages written out: that work falls on no
        // benchmark. CHECKPOINT needs a superuser, which a throw-away
        // cluster's owner is; elsewhere the server writes them in its time.
        executa(c, "VACUUM (FREEZE, ANALYZE)");
        PQclear(PQexec(c, "CHECKPOINT"));
    } catch (...) {
        PQfinish(c);
        sqlite3_close(h);
        throw;
    }
    PQfinish(c);
    sqlite3_close(h);
    return feitas().porNome[nome] = endereco;
}

const QString& vazio(const QString& nome)
{
    auto e = feitas().porNome.find(nome);
    if (e != feitas().porNome.end())
        return e->second;
    return feitas().porNome[nome] = cria(nome);
}

void apagaFeitas()
{
    if (!servidor())
        return;
    for (const auto& [nome, endereco] : std::exchange(feitas().porNome, {})) {
        try {
            Dialecto::apagaBaseDados(*servidor(), nome, true);
        } catch (const ErroBD& e) {
            std::fprintf(stderr, "Ficou no servidor a base de dados %s: %s\n", qPrintable(nome), qPrintable(e.detalhe()));
        }
    }
}

bool regista(const char* nome, void (*f)(benchmark::State&), void (*argumentos)(benchmark::internal::Benchmark*))
{
    if (!servidor())
        return false;
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(nome, f);
    if (argumentos)
        argumentos(b);
    return true;
}

} // namespace AnoServidor
