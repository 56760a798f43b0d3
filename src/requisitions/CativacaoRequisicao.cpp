/*
 * Commits a stored requisition to the budget. Inside one transaction it checks that the
 * requisition is there, uncommitted and unchanged, repeats the budget check, and then writes the
 * commitment row and the mark. Each refusal returns before the first write.
 */
#include "requisitions/CativacaoRequisicao.h"

#include "budget/ControloOrcamento.h"
#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>

namespace CativacaoRequisicao {

Cativacao cativa(QSqlDatabase& db, const CativoRequisicao::Cativo& c, const ValoresSessao& sessao)
{
    Cativacao r;
    const int mes = CativoRequisicao::mes(c.data);
    // Settled before the transaction is opened, as the stored data cannot change this answer.
    if (c.valor <= Montante()) {
        r.resultado = Resultado::SemVerba;
        return r;
    }
    Transacao t(db);
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT geroutipo, valtotal FROM movreq WHERE Numero = ? LIMIT 1"),
                               {c.numero});
    if (!q.next()) {
        r.resultado = Resultado::Inexistente;
        return r;
    }
    const bool marcada = !q.value(0).isNull();
    const Montante total = Sql::montante(q.value(1));
    // Ends the read, whose values are already copied, before the other statements of the
    // transaction run.
    q.finish();
    // Either sign is enough: the mark on the requisition or a commitment row with its number.
    if (marcada
        || Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE tipo = 'RE' AND numero = ? LIMIT 1"),
                       {c.numero})) {
        r.resultado = Resultado::JaCativada;
        return r;
    }
    // Saved again elsewhere with other lines since the window showed it.
    if (total.arredonda(2) != c.valor)
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("movreq"));

    // The check that let the user go on, again where the write lock is held.
    const VeredictoOrcamento v = ControlaOrcamento(db, c.rubrica, mes, c.valor, c.centroCusto, {}, sessao);
    if (!v.continua()) {
        r.resultado = Resultado::SemVerba;
        r.mensagemOrcamento = v.mensagem;
        return r;
    }
    CativoRequisicao::adiciona(db, c, sessao.codUtilizador);
    Sql::executa(db, QStringLiteral("UPDATE movreq SET geroutipo = 'RE', gerounumero = ? WHERE Numero = ?"),
                 {c.numero, c.numero});
    // The result still has its initial value, Cativada, which is true only once this has
    // succeeded.
    t.commit();
    return r;
}

} // namespace CativacaoRequisicao
