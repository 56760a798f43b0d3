/*
 * Lists, labels and deletes the movplano rows of one budget heading. What le reads as tipo and
 * reposicao is what nomeTipo needs to label a row. Deletion starts from a RegistoCarregado rather
 * than a listed Movimento, so the row can be confirmed against the table before it goes.
 * usadoEmFolhas is a separate question that elimina does not ask.
 */
#include "budget/MovimentosRubrica.h"

#include "core/Brancos.h"
#include "core/ErroBD.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>

namespace MovimentosRubrica {

QList<Movimento> le(QSqlDatabase& db, const QString& conta)
{
    QList<Movimento> r;
    // record comes last in the order so that movements of the same centre and date keep a fixed
    // sequence.
    Sql::percorre(db,
                  QStringLiteral("SELECT record, conta, centrocusto, data, valor, tipo, reposicao FROM movplano "
                                 "WHERE conta = ? ORDER BY centrocusto, data, record"),
                  {aparaBrancos(conta)}, [&r](const QSqlQuery& q) {
                      r.append({Sql::inteiro(q.value(0)), Sql::texto(q.value(1)), q.value(2),
                                Sql::texto(q.value(3)), Sql::montante(q.value(4)), Sql::texto(q.value(5)),
                                q.value(6)});
                  });
    return r;
}

QString nomeTipo(const QString& tipo, const QVariant& reposicao)
{
    // Only the first letter counts, in either case, so "RE" reads as "R" and reposicao alone
    // separates a reposition from a reinforcement.
    const QString t = tipo.left(1).toUpper();
    if (t == u"I")
        return QStringLiteral("Orçamento Inicial");
    if (t == u"R")
        return Sql::inteiro(reposicao) == 1 ? QStringLiteral("Reposição") : QStringLiteral("Revisão - Reforço");
    if (t == u"A")
        return QStringLiteral("Revisão - Anulação");
    return QStringLiteral("Sem movimento");
}

bool usadoEmFolhas(QSqlDatabase& db, const QString& conta, const QVariant& centro)
{
    // Null answers false without a query; an empty centre still searches, and matches lines whose
    // centre is blank.
    if (centro.isNull())
        return false;
    return Sql::existe(db,
                       QStringLiteral("SELECT 1 FROM movfolha WHERE conta = ? AND ucase(trim(centrocusto)) = ? "
                                      "LIMIT 1"),
                       {aparaBrancos(conta), aparaBrancos(centro.toString()).toUpper()});
}

QString textoEliminacao(const QString& tipo, const QString& conta)
{
    return QStringLiteral("Eli.Orç. tp=") + tipo + u',' + aparaBrancos(conta);
}

void elimina(QSqlDatabase& db, const RegistoCarregado& movimento, const ValoresSessao& sessao)
{
    if (!sessao.eliminaMovimentosOrcamento)
        throw ErroBD(ErroBD::ChamadaInvalida, EliminacaoProtegida);
    Transacao t(db);
    // Confirmed inside the transaction and before either write, so a changed row leaves neither an
    // audit row nor a deletion.
    movimento.confirma(db);
    RegistaHistory(db, textoEliminacao(Sql::texto(movimento.valor(QStringLiteral("tipo"))),
                                       Sql::texto(movimento.valor(QStringLiteral("conta")))),
                   QStringLiteral("E"), sessao);
    Sql::executa(db, QStringLiteral("DELETE FROM movplano WHERE record = ?"),
                 {movimento.valor(QStringLiteral("record"))});
    t.commit();
}

} // namespace MovimentosRubrica
