#pragma once

// The yardstick every benchmark compares against: the bare statement on the
// engine's own API, prepared once, on the same file with the pragmas a
// Ligacao sets (or SQLite's own, where the point is what those cost).
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace Simples {

// An open handle on a year file.
class Base {
public:
    enum class Pragmas { Ligacao, Sqlite };
    explicit Base(const QString& caminho, Pragmas p = Pragmas::Ligacao);
    ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    sqlite3* h() const { return h_; }
    void executa(const char* sql);

private:
    sqlite3* h_ = nullptr;
};

// One statement prepared once. Values bind by position from 1.
class Instrucao {
public:
    Instrucao(sqlite3* h, const char* sql);
    ~Instrucao();
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    Instrucao& texto(int i, const QString& v);   // as UTF-16, as a QString holds it
    Instrucao& texto(int i, const char* v);      // UTF-8; null binds Null
    Instrucao& inteiro(int i, std::int64_t v);
    // A value as a program statement carries it: Null, an integer or a text.
    Instrucao& valor(int i, const QVariant& v);

    // Steps to the end, reading every column of every row in its own type
    // (texts as UTF-16, the form a caller's QString needs), then resets.
    // Returns the rows.
    std::int64_t percorre();
    // The same, with the sum of one integer column (0-based): what a program
    // path's figures are checked against.
    struct Figuras {
        std::int64_t linhas = 0;
        std::int64_t soma = 0;
        friend bool operator==(const Figuras&, const Figuras&) = default;
    };
    Figuras percorre(int colunaSoma);
    // The first column of the only row, as an integer; then resets.
    std::int64_t inteiro();
    // Runs a statement that gives no rows, then resets.
    void executa();

    sqlite3_stmt* s() const { return s_; }

private:
    sqlite3* h_;
    sqlite3_stmt* s_ = nullptr;
};

} // namespace Simples
