/*
 * Builds the supplier sheet summary in a single pass over lines sorted by heading, opening a group
 * whenever the division changes and adding to the last group otherwise. The settings and the lines
 * are queued on one LeiturasJuntas, and the result is completed once both have been read.
 */
#include "sheetreports/ResumoFolha1.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/FolhaPagamento.h"
#include "sheets/RostoFolha.h"

ResumoFolha1 ResumoFolha1::le(QSqlDatabase& db, const QString& folha)
{
    ResumoFolha1 r;
    r.folha = folha;
    // The settings' header lines and place read with the sheet's lines.
    LeiturasJuntas juntas(db);
    ConfiguraFolha configura;
    ConfiguraFolha::juntaCabecalhos(juntas, configura);

    // The chart is read with the lines: every line carries its programme
    // heading's row, found without regard to case as the chart's codes are,
    // and a group takes its first line's.
    juntas.junta(QStringLiteral("SELECT f.conta, f.intervcom, f.codprogoper, fo.NOME, f.numfact, f.datafact, "
                                "f.afecta, f.valor, f.descv, f.datafolha, p.TITULO, p.DESPESA "
                                "FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO "
                                "LEFT JOIN plano p ON p.CODIGO = CAST(substr(f.conta, 1, 5) AS CITEXT) "
                                "WHERE f.numfolha = ? ORDER BY f.conta, f.rowid"),
                 {folha}, [&r](const InstrucaoDirecta& q) {
                     Linha l;
                     l.conta = q.texto(0);
                     l.intervcom = q.texto(1);
                     l.codprogoper = q.texto(2);
                     l.nome = q.texto(3);
                     l.numfact = q.texto(4);
                     l.datafact = q.texto(5);
                     const int sinal = FolhaPagamento::sinal(q.texto(6));
                     // The withholding is signed first because the net amount subtracts it. With
                     // value 100, withholding 10 and afecta "-", desconto is -10 and liquido is
                     // -100 + 10 = -90, so the two still add up to -100.
                     l.desconto = q.montante(8) * sinal;
                     l.liquido = q.montante(7) * sinal - l.desconto;

                     const QString programa = l.conta.mid(3, 2);
                     // Only the last group is compared. Divisions 07, 08, 07 in heading order give
                     // three groups, while 07, 07 from two chapters give one.
                     if (r.grupos.empty() || r.grupos.back().programa != programa) {
                         Grupo g;
                         g.programa = programa;
                         g.data = q.texto(9);
                         g.titulo = q.texto(10);
                         g.despesa = RostoFolha::tituloDaDespesa(q.texto(11));
                         r.grupos.push_back(std::move(g));
                     }
                     Grupo& g = r.grupos.back();
                     g.subtotal += l.liquido;
                     g.descontos += l.desconto;
                     // The line is moved away here, so the sums above have to be taken first.
                     g.linhas.push_back(std::move(l));
                 });
    // configura is filled by this call, so cab and the treasury text can only be taken after it.
    juntas.corre();
    r.cab = configura.cab;
    r.tesouraria = QStringLiteral("O Tes. da Deleg. de Contab. Pública de ") + configura.local.trimmed();
    return r;
}
