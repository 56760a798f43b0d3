/*
 * Checks a budget entry and writes it to movplano, one row for each line of its split over cost
 * centres. The two checks hand back the first refusal they meet, with the field it concerns, or
 * nullopt when the entry passes. The write repeats both inside its own transaction before
 * inserting, so it doesn't depend on the caller having run them.
 */
#include "budget/LancamentoOrcamento.h"

#include "budget/ReparticaoOrcamento.h"
#include "core/Brancos.h"
#include "core/DiaValido.h"
#include "core/LimiteSomas.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaRubrica.h"

namespace LancamentoOrcamento {

namespace {

    constexpr int LarguraCentro = 5;

    Recusa recusa(Campo campo, const char* texto) { return {campo, QString::fromUtf8(texto)}; }

} // namespace

QString codigoRubrica(const QString& texto) { return aparaBrancos(texto).toUpper(); }

// Trimmed before the cut, so leading blanks don't use up the width: " ab1234" becomes "AB123".
// Codes that share their first five characters end up as one centre.
QString codigoCentro(const QString& texto) { return aparaBrancos(texto).toUpper().left(LarguraCentro); }

std::optional<Recusa> verificaEntrada(QSqlDatabase& db, const Entrada& e, const ValoresSessao& sessao)
{
    if (!diaValido(e.data))
        return recusa(Campo::Data, "Data inválida ! ");
    // Compared as text, the first four characters of the date against the session's year.
    if (e.data.left(4) != sessao.ano)
        return recusa(Campo::Data, "Ano diferente do Ano em aberto ! ");
    const QString conta = codigoRubrica(e.conta);
    if (conta.isEmpty())
        return recusa(Campo::Rubrica, "Não definiu a conta !");
    if (e.valor.zero())
        return recusa(Campo::Valor, "Não definiu qualquer valor ! ");
    const std::optional<ConsultaRubrica::Rubrica> r = ConsultaRubrica::procura(db, conta);
    if (!r)
        return recusa(Campo::Rubrica, "Conta mal definida ! ");
    if (!r->movimento())
        return recusa(Campo::Rubrica, "So pode introduzir o orçamento em contas de movimento ! ");
    // Only the type "I" is held back, and only once the heading has an initial row; the first one
    // passes whatever the setting.
    if (e.tipo == u"I" && !sessao.alteraDotacaoInicial
        && Sql::existe(db, QStringLiteral("SELECT 1 FROM movplano WHERE conta = ? AND tipo = 'I' LIMIT 1"), {conta}))
        return recusa(Campo::Rubrica, "Pela configuração,não pode alterar valores iniciais já lançados ! ");
    return std::nullopt;
}

std::optional<Recusa> verificaValidacao(const Entrada& e, const ReparticaoOrcamento& reparticao,
                                        const ValoresSessao& sessao)
{
    // An empty date passes here; verificaEntrada is what tests the day itself.
    if (!e.data.isEmpty() && e.data.left(4) != sessao.ano)
        return recusa(Campo::Data, "Ano diferente do Ano em aberto ! ");
    // Lines that add up to anything else, 0 included, are not the entry.
    if (!reparticao.linhas().isEmpty() && !reparticao.completa())
        return recusa(Campo::CentroCusto, "Só pode validar quando o valor total estiver lançado !  "
                                          "(Ou completa ou remove tudo e valida sem movimento ) ");
    return std::nullopt;
}

// With no lines in the split, the history record is still made and no movplano row is inserted.
std::optional<Recusa> grava(QSqlDatabase& db, const Entrada& e, const ReparticaoOrcamento& reparticao,
                            const ValoresSessao& sessao)
{
    Transacao t(db);
    if (std::optional<Recusa> r = verificaEntrada(db, e, sessao))
        return r;
    if (std::optional<Recusa> r = verificaValidacao(e, reparticao, sessao))
        return r;
    const QString conta = codigoRubrica(e.conta);
    RegistaHistory(db, QStringLiteral("Lanç.Orç. conta ") + conta, QStringLiteral("C"), sessao);
    // The column keeps one letter: "RE" is stored as "R" with reposicao 1, a plain "R" with
    // reposicao 0.
    const QString tipo = e.tipo.left(1);
    const int reposicao = e.tipo == u"RE" ? 1 : 0;
    for (const LinhaReparticao& l : reparticao.linhas()) {
        Sql::executa(db,
                     QStringLiteral("INSERT INTO movplano (conta, data, valor, tipo, centrocusto, reposicao) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {conta, e.data, l.valor.paraBD(), tipo, codigoCentro(l.centro), reposicao});
    }
    // Runs after the inserts and before the commit, so the heading is checked with its new rows in
    // place.
    LimiteSomas::verificaRubrica(db, conta);
    t.commit();
    return std::nullopt;
}

} // namespace LancamentoOrcamento
