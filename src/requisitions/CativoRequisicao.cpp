/*
 * Writes the movfor row that holds a requisition's amount, once its cost centre and heading codes
 * have been judged. The work is split around two batches: the look-ups join a batch of reads, and
 * the function handed back judges what they found and queues the INSERT with its sums check in a
 * batch of writes. The one-call form runs both batches itself, one after the other.
 */
#include "requisitions/CativoRequisicao.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/LimiteSomas.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCentroCusto.h"

#include <QDate>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace CativoRequisicao {

namespace {

    constexpr int TamanhoObservacao = 50;

    [[noreturn]] void recusa(const QString& mensagem) { throw ErroBD(ErroBD::ChamadaInvalida, mensagem); }

} // namespace

int mes(const QString& data)
{
    const QDate d = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    // "2024-02-30" has the ten characters but is no day, so the second test refuses it.
    if (data.size() != 10 || !d.isValid())
        recusa(QStringLiteral("Data Inválida !"));
    return d.month();
}

qint64 adiciona(QSqlDatabase& db, const Cativo& c, const QString& utilizador)
{
    LeiturasJuntas leituras(db);
    const Escrita escrita = adiciona(leituras, c, utilizador);
    leituras.corre();
    // A caller without a transaction of its own gets one: the row and its
    // sums check stand or fall together.
    std::optional<Transacao> propria;
    if (!Dialecto::emTransaccao(db))
        propria.emplace(db);
    LeiturasJuntas escritas(db, LeiturasJuntas::Escritas::NaTransaccao);
    qint64 record = 0;
    escrita(escritas, record);
    escritas.corre();
    // Reached only when the whole batch has run: an exception from the row or its sums check skips
    // the commit.
    if (propria)
        propria->commit();
    return record;
}

Escrita adiciona(LeiturasJuntas& leituras, const Cativo& c, const QString& utilizador)
{
    // Called for its exception alone: a bad date is refused before any look-up is queued.
    mes(c.data);
    struct Lido {
        std::optional<RegistoCentroCusto> centro;
        std::optional<ConsultaRubrica::Rubrica> rubrica;
    };
    // Shared because the look-ups fill it when the batch runs, after this function has returned;
    // the returned function keeps it alive until then.
    const auto l = std::make_shared<Lido>();
    ConsultaCentroCusto::procura(leituras, c.centroCusto.trimmed(), l->centro);
    ConsultaRubrica::procura(leituras, c.rubrica.trimmed(), l->rubrica);
    return [l, c, utilizador](LeiturasJuntas& escritas, qint64& record) {
        // Each refusal throws before anything is queued, and the heading must be known to exist
        // before movimento() is asked of it.
        if (!l->centro)
            recusa(CentroInexistente);
        if (!l->rubrica)
            recusa(RubricaInexistente);
        if (!l->rubrica->movimento())
            recusa(RubricaSemMovimento);
        // `record` is taken by reference and filled when the batch runs, so the caller's variable
        // must outlive that run.
        escritas.junta(QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, natureza, "
                                      "observa1, observa2, utilizador, centrocusto, rubrica, situacao, valor, "
                                      "datalanca) VALUES ('RE', ?, ?, ?, 'N', 'R', ?, ' ', ?, ?, ?, 'C', ?, ?) "
                                      "RETURNING record"),
                       {c.numero, c.fornecedor, c.data, c.observacao.left(TamanhoObservacao), utilizador,
                        l->centro->codigo, l->rubrica->codigo, c.valor.paraBD(), c.data},
                       [&record](const InstrucaoDirecta& q) { record = q.inteiro(0); });
        LimiteSomas::verificaRubrica(escritas, l->rubrica->codigo);
    };
}

} // namespace CativoRequisicao
