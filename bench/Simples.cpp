/*
 * Runs SQL statements straight on SQLite's C API and reads their results for timing. An Instrucao
 * borrows the handle a Base opened. Values are bound first; percorre, inteiro or executa then step
 * and reset, and since a reset keeps the bindings, the same statement can run again without
 * binding anew. A failed open, prepare or step throws std::runtime_error.
 */
#include "Simples.h"

#include "core/Ligacao.h"

#include <QFile>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace Simples {

namespace {

[[noreturn]] void falha(sqlite3* h) { throw std::runtime_error(sqlite3_errmsg(h)); }

} // namespace

Base::Base(const QString& caminho, Pragmas p)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        falha(h_);
    if (p == Pragmas::Ligacao) {
        executa(Ligacao::pragmas().constData());
    } else {
        executa("PRAGMA busy_timeout=5000; PRAGMA journal_mode=WAL");
    }
}

// sqlite3_close refuses while a statement is still unfinalized, so every Instrucao must be
// destroyed before its Base.
Base::~Base() { sqlite3_close(h_); }

void Base::executa(const char* sql)
{
    if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        falha(h_);
}

Instrucao::Instrucao(sqlite3* h, const char* sql) : h_(h)
{
    if (sqlite3_prepare_v2(h, sql, -1, &s_, nullptr) != SQLITE_OK)
        falha(h);
}

Instrucao::~Instrucao() { sqlite3_finalize(s_); }

Instrucao& Instrucao::texto(int i, const QString& v)
{
    // The length is in bytes, two for each UTF-16 unit: "abc" gives 6. SQLITE_TRANSIENT makes
    // SQLite copy the text, so v need not outlive the call.
    sqlite3_bind_text16(s_, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
    return *this;
}

Instrucao& Instrucao::texto(int i, const char* v)
{
    if (v)
        sqlite3_bind_text(s_, i, v, -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(s_, i);
    return *this;
}

Instrucao& Instrucao::inteiro(int i, std::int64_t v)
{
    sqlite3_bind_int64(s_, i, v);
    return *this;
}

Instrucao& Instrucao::valor(int i, const QVariant& v)
{
    if (v.isNull())
        sqlite3_bind_null(s_, i);
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        inteiro(i, v.toLongLong());
    else
        texto(i, v.toString());
    return *this;
}

// No column has index -1, so only the rows are counted.
std::int64_t Instrucao::percorre() { return percorre(-1).linhas; }

Instrucao::Figuras Instrucao::percorre(int colunaSoma)
{
    Figuras f;
    int rc;
    const int colunas = sqlite3_column_count(s_);
    std::int64_t soma = 0;
    while ((rc = sqlite3_step(s_)) == SQLITE_ROW) {
        for (int c = 0; c < colunas; ++c) {
            switch (sqlite3_column_type(s_, c)) {
            case SQLITE_INTEGER:
                soma += sqlite3_column_int64(s_, c);
                if (c == colunaSoma)
                    f.soma += sqlite3_column_int64(s_, c);
                break;
            case SQLITE_TEXT:
                // Both calls ask for UTF-16, so any conversion falls within the time measured;
                // "abc" adds 6 + 1.
                soma += sqlite3_column_bytes16(s_, c) + (sqlite3_column_text16(s_, c) != nullptr);
                break;
            default:
                break;
            }
        }
        ++f.linhas;
    }
    // Resets before testing rc, so the statement is also rewound when this throws.
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE)
        falha(h_);
    // Keeps the compiler from dropping the column reads, whose sum nothing else uses.
    benchmark::DoNotOptimize(soma);
    return f;
}

std::int64_t Instrucao::inteiro()
{
    const int rc = sqlite3_step(s_);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(s_);
        falha(h_);
    }
    const std::int64_t v = sqlite3_column_int64(s_, 0);
    sqlite3_reset(s_);
    return v;
}

void Instrucao::executa()
{
    const int rc = sqlite3_step(s_);
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE)
        falha(h_);
}

} // namespace Simples
