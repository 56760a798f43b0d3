/*
 * Reads registered receipts from recibos, either all of them, those of one supplier, or a single
 * one by its rowid. The public functions differ only in the clause they hand to le, which runs the
 * query, shares repeated texts between rows and, for searches, sorts the result in memory.
 */
#include "reports/RecibosRegistados.h"

#include "core/InstrucaoDirecta.h"
#include "core/OrdemLinhas.h"
#include "core/TextosRepetidos.h"

namespace {

// le reads these columns by position, and the trailing space lets a clause be appended directly.
const QString Colunas =
    QStringLiteral("SELECT rowid, numrecibo, fornecedor, nomefor, numfolha, rubrica, valor FROM recibos ");

// A supplier's code, name, sheets and headings come again on many receipts:
// the rows share each text. `ordena`: put in the grid's search order, by
// receipt number and sheet (both case-blind), then as recorded; otherwise in
// the order read.
std::vector<ReciboRegistado> le(QSqlDatabase& db, const QString& resto, const QVariantList& parametros,
                                bool ordena = false)
{
    InstrucaoDirecta q(db, Colunas + resto);
    for (const QVariant& v : parametros)
        q.liga(v);
    std::vector<ReciboRegistado> r;
    TextosRepetidos fornecedores, nomes, rubricas;
    OrdemLinhas::Codigos numeros, folhas;
    std::vector<OrdemLinhas::Chave<2>> chaves;
    while (q.proxima()) {
        const auto folha = folhas(q, 4);
        if (!ordena) {
            r.push_back({q.inteiro(0), q.texto(1), fornecedores(q, 2), nomes(q, 3), folhas[folha], rubricas(q, 5),
                         q.montante(6)});
            continue;
        }
        const auto numero = numeros(q, 1);
        r.push_back({q.inteiro(0), numeros[numero], fornecedores(q, 2), nomes(q, 3), folhas[folha], rubricas(q, 5),
                     q.montante(6)});
        // The key first holds the positions of the number and sheet in their code lists, then the
        // rowid to settle ties and the row's index in r.
        chaves.push_back({{numero, folha}, r.back().id, quint32(chaves.size())});
    }
    if (ordena) {
        // Ranks exist only once every code has been read. If B7 was read first and A2 second,
        // their positions 0 and 1 become ranks 1 and 0.
        const auto porNumero = numeros.postos(true);
        const auto porFolha = folhas.postos(true);
        for (auto& c : chaves)
            c.postos = {porNumero[c.postos[0]], porFolha[c.postos[1]]};
        OrdemLinhas::ordena(r, chaves);
    }
    return r;
}

} // namespace

namespace RecibosRegistados {

std::vector<ReciboRegistado> todos(QSqlDatabase& db) { return le(db, QStringLiteral("ORDER BY rowid"), {}); }

std::vector<ReciboRegistado> pesquisa(QSqlDatabase& db, const std::optional<QString>& fornecedor)
{
    // No ORDER BY is needed in either search, as le sorts the rows itself.
    if (!fornecedor)
        return le(db, QString(), {}, true);
    return le(db, QStringLiteral("WHERE fornecedor = ?"), {*fornecedor}, true);
}

std::optional<ReciboRegistado> porId(QSqlDatabase& db, qint64 id)
{
    std::vector<ReciboRegistado> r = le(db, QStringLiteral("WHERE rowid = ?"), {id});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

} // namespace RecibosRegistados
