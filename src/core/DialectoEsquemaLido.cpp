#include "core/Dialecto.h"

#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/Sql.h"

#include <sqlite3.h>

// The layout as the file engine reads its scripts: what it made of them, in
// its catalogue, never their text split by rules of our own.

namespace {

// A year of the engine's own in memory, on its handle: the layout is read
// from what the engine made of the scripts, never from their text.
class AnoEmMemoria {
public:
    AnoEmMemoria()
    {
        if (sqlite3_open_v2(":memory:", &h_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw ErroBD(ErroBD::FaltaMemoria, QStringLiteral("Esquema: ano em memória não aberto"));
        sqlite3_extended_result_codes(h_, 1);
    }
    ~AnoEmMemoria() { sqlite3_close(h_); }
    AnoEmMemoria(const AnoEmMemoria&) = delete;
    AnoEmMemoria& operator=(const AnoEmMemoria&) = delete;

    // Runs the statements, up to the first that fails.
    void exige(const QString& script)
    {
        if (const int rc = sqlite3_exec(h_, script.toUtf8().constData(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
            throw ErroBD::deSqlite(h_, rc);
    }

    // Each row of a statement, its values as texts (Null as a null text).
    QList<QStringList> linhas(const char* sql, const QString& parametro = {})
    {
        sqlite3_stmt* s = prepara(sql);
        const QByteArray p = parametro.toUtf8();
        sqlite3_bind_text(s, 1, p.constData(), int(p.size()), SQLITE_STATIC);
        QList<QStringList> r;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            QStringList l;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                l << (t ? QString::fromUtf8(t) : QString());
            }
            r << l;
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            throw ErroBD::deSqlite(h_, rc);
        return r;
    }

    // A column as the engine keeps it, declared again: its type, collation,
    // key, and what refuses a value (the amounts' guard, a CHECK the
    // catalogue does not show, is told by the engine refusing a fraction
    // there).
    Esquema::Coluna coluna(const QString& tabela, const QString& nome, bool naoNulo, const QString& omissao)
    {
        const char* tipo = nullptr;
        const char* colacao = nullptr;
        int obrigatoria = 0, chave = 0, contador = 0;
        if (const int rc = sqlite3_table_column_metadata(h_, "main", tabela.toUtf8().constData(),
                                                         nome.toUtf8().constData(), &tipo, &colacao, &obrigatoria,
                                                         &chave, &contador);
            rc != SQLITE_OK)
            throw ErroBD::deSqlite(h_, rc);
        Esquema::Coluna c{nome, QString::fromUtf8(tipo ? tipo : ""), chave && contador, false};
        if (colacao && qstricmp(colacao, "BINARY") != 0)
            c.declaracao += QStringLiteral(" COLLATE ") + QString::fromUtf8(colacao);
        if (chave)
            c.declaracao += contador ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
        if (naoNulo)
            c.declaracao += QStringLiteral(" NOT NULL");
        if (!omissao.isNull())
            c.declaracao += QStringLiteral(" DEFAULT ") + omissao;
        if (!chave && !naoNulo && recusaFraccao(tabela, nome)) {
            c.montante = true;
            c.declaracao += u' ' + Dialecto::guardaMontante(nome);
        }
        return c;
    }

private:
    sqlite3_stmt* prepara(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (const int rc = sqlite3_prepare_v2(h_, sql, -1, &s, nullptr); rc != SQLITE_OK)
            throw ErroBD::deSqlite(h_, rc);
        return s;
    }

    bool recusaFraccao(const QString& tabela, const QString& coluna)
    {
        Sql::exigeIdentificador(tabela);
        Sql::exigeIdentificador(coluna);
        exige(QStringLiteral("SAVEPOINT sonda"));
        sqlite3_stmt* s =
            prepara(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(tabela, coluna).toUtf8().constData());
        sqlite3_bind_double(s, 1, 0.5);
        const int rc = sqlite3_step(s);
        sqlite3_finalize(s);
        exige(QStringLiteral("ROLLBACK TO sonda; RELEASE sonda"));
        if (rc != SQLITE_DONE && rc != SQLITE_CONSTRAINT_CHECK)
            throw ErroBD::deSqlite(h_, rc);
        return rc == SQLITE_CONSTRAINT_CHECK;
    }

    sqlite3* h_ = nullptr;
};

} // namespace

QList<Esquema::Tabela> Dialecto::tabelasDosScripts(const QStringList& scripts)
{
    AnoEmMemoria ano;
    for (const QString& script : scripts)
        ano.exige(script);
    QList<Esquema::Tabela> r;
    for (const QStringList& t : ano.linhas("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                           "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")) {
        Esquema::Tabela tabela{t[0], t[1], {}, {}};
        for (const QStringList& i : ano.linhas("SELECT m.name, m.sql, l.\"unique\" FROM sqlite_master m JOIN "
                                               "pragma_index_list(?) l ON l.name = m.name WHERE m.type = 'index' "
                                               "AND m.sql IS NOT NULL ORDER BY m.rowid",
                                               t[0])) {
            Esquema::Indice indice{i[0], t[0], {}, i[2] != QLatin1String("0"), i[1]};
            for (const QStringList& c : ano.linhas("SELECT name FROM pragma_index_info(?) ORDER BY seqno", i[0]))
                indice.colunas << c[0];
            tabela.indices << indice;
        }
        for (const QStringList& c : ano.linhas("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(?) "
                                               "ORDER BY cid",
                                               t[0]))
            tabela.colunas << ano.coluna(t[0], c[0], c[1] != QLatin1String("0"), c[2]);
        r << tabela;
    }
    return r;
}
