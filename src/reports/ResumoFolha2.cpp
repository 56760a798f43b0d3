/*
 * Builds the summary of one sheet: a header from the configuration, then one entry per supplier,
 * filled by folding the ordered query rows as they arrive.
 */
#include "reports/ResumoFolha2.h"

#include "core/Sql.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/FolhaPagamento.h"

std::array<QString, 3> ResumoFolha2::partesNib(const QString& nib)
{
    // A 21-character NIB splits into 8 + 11 + 2; a shorter one gives short or empty parts, as
    // mid() stops at the end.
    return {nib.mid(0, 8), nib.mid(8, 11), nib.mid(19, 2)};
}

ResumoFolha2 ResumoFolha2::le(QSqlDatabase& db, const QString& folha)
{
    ResumoFolha2 r;
    r.folha = folha;
    r.cab = ConfiguraFolha::le(db).cab;
    QString codigo;
    Sql::percorre(db,
                  QStringLiteral("SELECT f.fornecedor, f.conta, fo.NIB, fo.contribuinte, fo.NOME, f.afecta, f.valor, "
                                 "f.descv FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO "
                                 "WHERE f.numfolha = ? ORDER BY f.fornecedor, f.conta, f.rowid"),
                  {folha}, [&](const QSqlQuery& q) {
                      const QString deste = Sql::texto(q.value(0)).trimmed();
                      // Grouping relies on the ORDER BY keeping a supplier's rows together. The
                      // empty() test opens the first entry even when its code is blank, like the
                      // initial codigo.
                      if (r.fornecedores.empty() || deste != codigo) {
                          codigo = deste;
                          r.fornecedores.push_back({Sql::texto(q.value(1)), partesNib(Sql::texto(q.value(2))),
                                                    Sql::texto(q.value(3)), Sql::texto(q.value(4)), {}});
                      }
                      const int sinal = FolhaPagamento::sinal(Sql::texto(q.value(5)));
                      // The sign covers both amounts: 100 less 10 with sign -1 adds -90.
                      r.fornecedores.back().valor +=
                          Sql::montante(q.value(6)) * sinal - Sql::montante(q.value(7)) * sinal;
                  });
    return r;
}
