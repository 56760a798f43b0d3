/*
 * Collects what the observations of a sheet print. The special text is checked first; only without
 * one are the heading and supplier pairs of the tree walked and their observations read, followed
 * by the general ones. The sheet's movfolha rows then give the date and the withholdings in either
 * case.
 */
#include "sheets/ObservacoesImpressas.h"

#include "core/EDivDatas.h"
#include "core/FolhaTextoVazio.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "sheets/ObservacoesFolha.h"
#include "sheets/TextoFolha.h"

namespace {

QStringList naoVazias(const QStringList& linhas)
{
    QStringList r;
    // Trimming serves the test alone; the lines kept retain their own spaces.
    for (const QString& l : linhas)
        if (!l.trimmed().isEmpty())
            r.push_back(l);
    return r;
}

} // namespace

ObservacoesImpressas ObservacoesImpressas::le(QSqlDatabase& db, const QString& folha, const CCRubricas& arvore)
{
    ObservacoesImpressas o;
    o.assinaturas = AssinaturasFolha::le(db);
    if (!FolhaTextoVazio(db, folha)) {
        o.textoEspecial = TextoFolha::le(db, folha).texto();
    } else {
        int n = 0;
        for (int h = 1; h <= arvore.Count(); ++h) {
            const CRubricas& r = arvore.Item(h);
            for (int s = 1; s <= r.CCFornecedores.Count(); ++s) {
                // Counted before the row is looked for, so numbers follow the tree: with two
                // suppliers under the first heading and one under the second, the latter is 3 even
                // if the others have no row.
                ++n;
                const ObservacoesFolha obs = ObservacoesFolha::le(
                    db, ObservacoesFolha::Chave::porFornecedor(folha, r.Conta, r.CCFornecedores.Item(s).Codigo));
                if (!obs.nova())
                    o.blocos.push_back({n, naoVazias(obs.linhas())});
            }
        }
        const ObservacoesFolha gerais = ObservacoesFolha::le(db, ObservacoesFolha::Chave::gerais(folha));
        if (!gerais.nova())
            o.gerais = naoVazias(gerais.linhas());
    }
    bool primeira = true;
    Sql::percorre(db,
                  QStringLiteral("SELECT afecta, descv, datafolha FROM movfolha WHERE numfolha = ? ORDER BY rowid"),
                  {folha}, [&](const QSqlQuery& q) {
                      if (primeira) {
                          o.data = EDivDatas::daBD(Sql::texto(q.value(2)));
                          primeira = false;
                      }
                      const Montante descv = Sql::montante(q.value(1));
                      if (!descv.zero()) {
                          o.descontos += descv * sinalAfecta(Sql::texto(q.value(0)));
                          // Set by the presence of an amount, not by the sum: 5 with "+" and 5
                          // with "-" add up to 0 and still set it.
                          o.temDescontos = true;
                      }
                  });
    return o;
}
