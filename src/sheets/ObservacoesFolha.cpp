/*
 * Loads the ten observation lines of a key and writes them back after checking for changes made in
 * between. Reading finds the key's first row, keeps it as a loaded record and copies its lines;
 * saving compares that record with the table inside a transaction, then rewrites the row or
 * inserts a new one. The key also selects the table, the general one being searched by sheet
 * alone. The lookup through movfolha stands apart and gives the heading and supplier of a
 * document.
 */
#include "sheets/ObservacoesFolha.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <utility>

namespace {

QString tabela(const ObservacoesFolha::Chave& c)
{
    return c.geral ? QStringLiteral("FolhaObsGeral") : QStringLiteral("folhaobs");
}

// The key's first row, in the order of its index.
std::optional<qint64> primeiraLinha(QSqlDatabase& db, const ObservacoesFolha::Chave& c)
{
    const QVariant r =
        c.geral ? Sql::valor(db, QStringLiteral("SELECT rowid FROM FolhaObsGeral WHERE NumFolha = ? "
                                                "ORDER BY rowid LIMIT 1"),
                             {c.folha})
                : Sql::valor(db, QStringLiteral("SELECT rowid FROM folhaobs WHERE numfolha = ? AND rubrica = ? "
                                                "AND fornecedor = ? ORDER BY rowid LIMIT 1"),
                             {c.folha, c.rubrica, c.fornecedor});
    if (!r.isValid())
        return std::nullopt;
    return Sql::inteiro(r);
}

// Turns a 0-based index into a 1-based column name: 0 gives obs1, 9 gives obs10.
QString coluna(int i) { return QStringLiteral("obs") + QString::number(i + 1); }

} // namespace

ObservacoesFolha::ObservacoesFolha(Chave chave, QStringList linhas, std::optional<RegistoCarregado> carregado)
    : chave_(std::move(chave)), linhas_(std::move(linhas)), carregado_(std::move(carregado))
{
}

ObservacoesFolha ObservacoesFolha::le(QSqlDatabase& db, const Chave& chave)
{
    // Filled beforehand so that a key without a row still yields ten entries.
    QStringList linhas;
    for (int i = 0; i < NumLinhas; ++i)
        linhas << QString();
    const std::optional<qint64> linha = primeiraLinha(db, chave);
    std::optional<RegistoCarregado> r;
    // Loaded by rowid rather than by key, since several rows may share the key and a later save
    // must reach this same one.
    if (linha)
        r = RegistoCarregado::le(db, tabela(chave), {{QStringLiteral("rowid"), *linha}});
    if (r)
        for (int i = 0; i < NumLinhas; ++i)
            linhas[i] = Sql::texto(r->valor(coluna(i)));
    return ObservacoesFolha(chave, linhas, std::move(r));
}

void ObservacoesFolha::grava(QSqlDatabase& db, const QStringList& linhas) const
{
    QVariantList valores;
    QVariantMap campos;
    // Covers ten slots whatever the caller passes: a shorter list is padded and entries past the
    // tenth are dropped. The values are kept in order for the INSERT and by column name for the
    // update.
    for (int i = 0; i < NumLinhas; ++i) {
        // An empty line is an empty text, never a Null.
        const QString l = i < linhas.size() ? linhas[i] : QString();
        valores << (l.isNull() ? QStringLiteral("") : l);
        campos.insert(coluna(i), valores.last());
    }

    Transacao t(db);
    // Stays false for a key that had no row and for a row deleted since; both lead to an INSERT.
    bool actualizar = false;
    if (carregado_) {
        switch (carregado_->estado(db)) {
        case RegistoCarregado::Estado::Igual:
            actualizar = true;
            break;
        case RegistoCarregado::Estado::Alterado:
            throw ErroBD(ErroBD::FicheiroBloqueado, tabela(chave_));
        case RegistoCarregado::Estado::Desaparecido:
            break; // deleted meanwhile: added again
        }
    }
    // The key must be free before an INSERT: a row found here was added meanwhile or is another
    // one of the same key, and a further row would duplicate it.
    if (!actualizar && primeiraLinha(db, chave_))
        throw ErroBD(ErroBD::FicheiroBloqueado, tabela(chave_));

    if (actualizar) {
        carregado_->actualiza(db, campos);
    } else if (chave_.geral) {
        Sql::executa(db,
                     QStringLiteral("INSERT INTO FolhaObsGeral (NumFolha, obs1, obs2, obs3, obs4, obs5, obs6, obs7, "
                                    "obs8, obs9, obs10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{chave_.folha} + valores);
    } else {
        // Values follow the column list: sheet, ten lines, supplier, a literal 0 for obsgeral, and
        // the heading last.
        Sql::executa(db,
                     QStringLiteral("INSERT INTO folhaobs (numfolha, obs1, obs2, obs3, obs4, obs5, obs6, obs7, obs8, "
                                    "obs9, obs10, fornecedor, obsgeral, rubrica) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                     QVariantList{chave_.folha} + valores + QVariantList{chave_.fornecedor, chave_.rubrica});
    }
    t.commit();
}

std::optional<ObservacoesFolha::RubricaFornecedor> ObservacoesFolha::daLinha(QSqlDatabase& db,
                                                                             const QString& tipfact,
                                                                             const QString& numfact,
                                                                             const QString& fornecedor)
{
    // Stays empty unless the handler runs, which LIMIT 1 allows at most once.
    std::optional<RubricaFornecedor> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT conta, fornecedor FROM movfolha WHERE tipfact = ? AND numfact = ? "
                                 "AND fornecedor = ? ORDER BY rowid LIMIT 1"),
                  {tipfact, numfact, fornecedor}, [&](const QSqlQuery& q) {
                      r = RubricaFornecedor{Sql::texto(q.value(0)), Sql::texto(q.value(1))};
                  });
    return r;
}
