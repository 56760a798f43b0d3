/*
 * Checks a transfer of budget between two headings and books it as two movplano rows. The checks
 * go from the form's own values to the database lookups and end with the origin's available
 * amount; the first refusal is returned with the field it concerns. Booking repeats the checks
 * inside its transaction, and both paths normalise codes through the same helpers, so the codes
 * checked are the codes written.
 */
#include "budget/TransferenciaVerbas.h"

#include "budget/ControloOrcamento.h"
#include "core/Brancos.h"
#include "core/DiaValido.h"
#include "core/LimiteSomas.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCentroCusto.h"

namespace {

using Campo = TransferenciaVerbas::Campo;
using Recusa = TransferenciaVerbas::Recusa;

// Trimmed and upper-cased at each use; doing it twice, as when verifica passes its result to
// disponivel, changes nothing.
QString conta(const QString& texto) { return aparaBrancos(texto).toUpper(); }
QString centro(const QString& texto) { return aparaBrancos(texto).toUpper(); }

std::optional<Recusa> verificaRubrica(QSqlDatabase& db, const QString& codigo, Campo campo)
{
    const std::optional<ConsultaRubrica::Rubrica> r = ConsultaRubrica::procura(db, codigo);
    if (!r)
        return Recusa{campo, QStringLiteral("Rúbrica Inexistente !")};
    if (!r->movimento())
        return Recusa{campo, QStringLiteral("Só pode utilizar Contas de Movimento !")};
    return std::nullopt;
}

std::optional<Recusa> verificaCentro(QSqlDatabase& db, const QString& codigo, Campo campo)
{
    if (!ConsultaCentroCusto::procura(db, codigo))
        return Recusa{campo, QStringLiteral("Centro de Custo Inexistente !")};
    return std::nullopt;
}

} // namespace

// "A" asks the budget engine for the annual quota here; it is not the "A" of a cut that transfere
// stores in tipo.
Montante TransferenciaVerbas::disponivel(QSqlDatabase& db, const QString& contaOri, const QString& centroOri)
{
    return OrcamentoPeriodo(db, conta(contaOri), centro(centroOri), QStringLiteral("A"));
}

std::optional<Recusa> TransferenciaVerbas::verifica(QSqlDatabase& db, const ValoresSessao& sessao) const
{
    if (!diaValido(data) || data.left(4) != sessao.ano)
        return Recusa{Campo::Data, QStringLiteral("Ano Inválido para a Transferência")};
    // A negative amount would turn the transfer round: the cut would add at the origin and the
    // reinforcement take from the destination.
    if (valor <= Montante())
        return Recusa{Campo::Valor, QStringLiteral("Não pode fazer transferências com Valores <= a ZERO")};
    const QString ori = conta(contaOrigem);
    const QString cOri = centro(centroOrigem);
    const QString dest = conta(contaDestino);
    const QString cDest = centro(centroDestino);
    // Tested after trimming, so a code of blanks alone counts as not given.
    if (ori.isEmpty())
        return Recusa{Campo::ContaOrigem, QStringLiteral("Tem que definir a Rúbrica Origem !")};
    if (cOri.isEmpty())
        return Recusa{Campo::CentroOrigem, QStringLiteral("Tem que definir o Centro de Custo Origem !")};
    if (dest.isEmpty())
        return Recusa{Campo::ContaDestino, QStringLiteral("Tem que definir a Rúbrica Destino !")};
    if (cDest.isEmpty())
        return Recusa{Campo::CentroDestino, QStringLiteral("Tem que definir o Centro de Custo Destino !")};
    // The fields are checked as they are left; a code changed since, or a
    // heading that is not of movement, must not receive budget.
    if (auto r = verificaRubrica(db, ori, Campo::ContaOrigem))
        return r;
    if (auto r = verificaCentro(db, cOri, Campo::CentroOrigem))
        return r;
    if (auto r = verificaRubrica(db, dest, Campo::ContaDestino))
        return r;
    if (auto r = verificaCentro(db, cDest, Campo::CentroDestino))
        return r;
    // The whole quota may go: with 500.00 available, 500.00 passes and 500.01 is refused. This
    // refusal points to no field.
    if (valor > disponivel(db, ori, cOri))
        return Recusa{Campo::Nenhum, QStringLiteral("Impossivel Transferir este valor.\n"
                                                    "a Rúbrica Origem Não tem Dotação suficiente.")};
    return std::nullopt;
}

std::optional<Recusa> TransferenciaVerbas::transfere(QSqlDatabase& db, const ValoresSessao& sessao) const
{
    // Opened before the checks so that they and the two inserts share one transaction; a refusal
    // returns before any insert.
    Transacao t(db);
    if (std::optional<Recusa> r = verifica(db, sessao))
        return r;
    const QString sql = QStringLiteral(
        "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, observacoes) VALUES (?, ?, ?, ?, ?, ?)");
    // Both rows hold the same positive amount and tipo gives the direction: moving 300 takes an
    // origin from 1000 to 700 and a destination from 200 to 500.
    Sql::executa(db, sql,
                 {conta(contaOrigem), centro(centroOrigem), data, QStringLiteral("A"), valor.paraBD(), observacoes});
    Sql::executa(db, sql,
                 {conta(contaDestino), centro(centroDestino), data, QStringLiteral("R"), valor.paraBD(),
                  observacoes});
    // Runs after the inserts, so the new rows are already in the headings, and before the commit,
    // so an exception here leaves nothing stored.
    LimiteSomas::verificaRubrica(db, conta(contaOrigem));
    LimiteSomas::verificaRubrica(db, conta(contaDestino));
    t.commit();
    return std::nullopt;
}
