/*
 * Gathers the lines of one payment sheet into groups by programme, with net and discount totals
 * for each group. The heading and Treasury texts come from the sheet configuration; a single query
 * then delivers the lines in account order, and each is added to the last group or opens a new
 * one.
 */
#include "reports/ResumoFolha1.h"

#include "core/Sql.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/FolhaPagamento.h"
#include "sheets/RostoFolha.h"

ResumoFolha1 ResumoFolha1::le(QSqlDatabase& db, const QString& folha)
{
    ResumoFolha1 r;
    r.folha = folha;
    const ConfiguraFolha configura = ConfiguraFolha::le(db);
    r.cab = configura.cab;
    r.tesouraria = QStringLiteral("O Tes. da Deleg. de Contab. Pública de ") + configura.local.trimmed();

    // The chart is read with the lines: every line carries its programme
    // heading's row, and a group takes its first line's.
    Sql::percorre(
        db,
        QStringLiteral("SELECT f.conta, f.intervcom, f.codprogoper, fo.NOME, f.numfact, f.datafact, f.afecta, "
                       "f.valor, f.descv, f.datafolha, p.TITULO, p.DESPESA "
                       "FROM movfolha f JOIN fornecedor fo ON f.fornecedor = fo.CODIGO "
                       "LEFT JOIN plano p ON p.CODIGO = substr(f.conta, 1, 5) "
                       "WHERE f.numfolha = ? ORDER BY f.conta, f.rowid"),
        {folha}, [&r](const QSqlQuery& q) {
            Linha l;
            l.conta = Sql::texto(q.value(0));
            l.intervcom = Sql::texto(q.value(1));
            l.codprogoper = Sql::texto(q.value(2));
            l.nome = Sql::texto(q.value(3));
            l.numfact = Sql::texto(q.value(4));
            l.datafact = Sql::texto(q.value(5));
            const int sinal = FolhaPagamento::sinal(Sql::texto(q.value(6)));
            // Both amounts take the sign of the line before the subtraction: value 100, discount
            // 10 and sign -1 give a discount of -10 and a net of -90.
            l.desconto = Sql::montante(q.value(8)) * sinal;
            l.liquido = Sql::montante(q.value(7)) * sinal - l.desconto;

            // Account 02.01.05 belongs to programme 01, and the query takes its title from chart
            // code 02.01. Only the last group is compared, so the grouping depends on the account
            // order.
            const QString programa = l.conta.mid(3, 2);
            if (r.grupos.empty() || r.grupos.back().programa != programa) {
                Grupo g;
                g.programa = programa;
                g.data = Sql::texto(q.value(9));
                g.titulo = Sql::texto(q.value(10));
                g.despesa = RostoFolha::tituloDaDespesa(Sql::texto(q.value(11)));
                r.grupos.push_back(std::move(g));
            }
            // Taken after any push_back, which may move the groups in memory.
            Grupo& g = r.grupos.back();
            g.subtotal += l.liquido;
            g.descontos += l.desconto;
            g.linhas.push_back(std::move(l));
        });
    return r;
}
