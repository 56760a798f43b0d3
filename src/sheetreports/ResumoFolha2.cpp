/*
 * Totals a sheet's net amounts by supplier in one pass over lines sorted by supplier code, then
 * adds the header lines once the joined reads have run.
 */
#include "sheetreports/ResumoFolha2.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/FolhaPagamento.h"

std::array<QString, 3> ResumoFolha2::partesNib(const QString& nib)
{
    return {nib.mid(0, 8), nib.mid(8, 11), nib.mid(19, 2)};
}

ResumoFolha2 ResumoFolha2::le(QSqlDatabase& db, const QString& folha)
{
    ResumoFolha2 r;
    r.folha = folha;
    // The settings' header lines and the sheet's lines read together.
    LeiturasJuntas juntas(db);
    ConfiguraFolha configura;
    ConfiguraFolha::juntaCabecalhos(juntas, configura);
    QString codigo;
    juntas.junta(QStringLiteral("SELECT f.fornecedor, f.conta, fo.NIB, fo.contribuinte, fo.NOME, f.afecta, f.valor, "
                                "f.descv FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO "
                                "WHERE f.numfolha = ? ORDER BY f.fornecedor, f.conta, f.rowid"),
                 {folha}, [&](const InstrucaoDirecta& q) {
                     const QString deste = q.texto(0).trimmed();
                     // The empty test matters when the first code is blank: it would equal the
                     // initial codigo, and back() would be called on an empty list.
                     if (r.fornecedores.empty() || deste != codigo) {
                         codigo = deste;
                         // The lines come sorted by heading within a supplier code, so the line
                         // that opens the row brings the lowest one.
                         r.fornecedores.push_back({q.texto(1), partesNib(q.texto(2)), q.texto(3), q.texto(4), {}});
                     }
                     const int sinal = FolhaPagamento::sinal(q.texto(5));
                     r.fornecedores.back().valor += q.montante(6) * sinal - q.montante(7) * sinal;
                 });
    juntas.corre();
    r.cab = configura.cab;
    return r;
}
