#pragma once

// The server's yardstick: the bare statement on libpq, prepared once on a
// connection with the session settings every program connection has, its
// values sent as text, every column of every row read in its own type.
#include "core/Dialecto.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct pg_conn;
struct pg_result;

namespace SimplesPg {

// An open connection to a database of the server.
class Base {
public:
    Base(const Servidor& servidor, const QString& baseDados);
    // The year this run made on the benchmarks' server (AnoServidor), by
    // the address the program opens it at.
    explicit Base(const QString& enderecoAno);
    // The same year on a connection the program holds (`emprestada`, not
    // closed here), so that the yardstick meets the server in the program's
    // own session; none: a connection of its own, as above.
    Base(const QString& enderecoAno, pg_conn* emprestada);
    ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    pg_conn* c() const { return c_; }
    // Runs statements that give no rows (BEGIN, ROLLBACK, ...).
    void executa(const char* sql);

private:
    pg_conn* solta(); // hands its connection over, to close no more

    pg_conn* c_ = nullptr;
    bool propria_ = true;
};

// One statement prepared once ($1, $2, ... for its values). Values bind by
// position from 1.
class Instrucao {
public:
    Instrucao(pg_conn* c, const char* sql);
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    Instrucao& texto(int i, const QString& v); // null binds Null
    Instrucao& texto(int i, const char* v);    // UTF-8; null binds Null
    Instrucao& inteiro(int i, std::int64_t v);

    // Runs it with the values bound; the rows read whole. The caller clears
    // the result (PQclear). Throws on a failure.
    pg_result* corre();

    // Reads every column of every row in its own type (texts made QStrings,
    // as a caller needs them); with the sum of one integer column (0-based).
    struct Figuras {
        std::int64_t linhas = 0;
        std::int64_t soma = 0;
        friend bool operator==(const Figuras&, const Figuras&) = default;
    };
    Figuras percorre(int colunaSoma = -1);
    // The first column of the only row, as an integer.
    std::int64_t inteiro();
    // Runs a statement that gives no rows.
    void executa();

    // Sends it with the values bound, in the connection's pipeline
    // (conduta), without waiting.
    void envia();

private:
    pg_conn* c_;
    QByteArray nome_;
    std::vector<QByteArray> valores_;
};

// The statements given, each with its values bound, sent in one pipeline
// with one Sync: one round trip. Their results in the same order (the caller
// clears them); throws on a failure, whose transaction the server has then
// ended.
std::vector<pg_result*> conduta(pg_conn* c, std::initializer_list<Instrucao*> instrucoes);

// Sums of integer columns over a result's rows, and its rows.
struct Figuras {
    std::int64_t linhas = 0;
    std::vector<std::int64_t> somas;
    bool operator==(const Figuras&) const = default;
};
Figuras soma(pg_result* r, std::initializer_list<int> colunas);

// A statement of the program's ("?" and "?N" for its values) with its
// values numbered as the server's ($1, $2, ...), those in quoted texts left
// as they are: the program's own text run bare.
QByteArray numera(const QString& sql);

} // namespace SimplesPg
