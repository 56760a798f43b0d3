/*
 * Divides a heading's yearly allocation into control periods and carries each period's balance
 * into the next. The control code gives the period length, the length gives the quota, and
 * periodosOrcamento combines the quota with the monthly figures. historicoRubrica takes code,
 * allocation and months from a single read. historicoRubricas makes two range reads for the whole
 * list, then looks each heading up by its chaveRubrica key.
 */
#include "budget/PeriodosOrcamento.h"

#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/InstrucaoDirecta.h"

#include <QHash>

#include <algorithm>

namespace S = SelecaoMovimentos;

int mesesPorPeriodo(const QString& controlo)
{
    if (controlo == u"A")
        return 12;
    if (controlo == u"S")
        return 6;
    if (controlo == u"T")
        return 3;
    if (controlo == u"M")
        return 1;
    return 0;
}

std::vector<PeriodoOrcamento> periodosOrcamento(Montante quota, int meses, const MesesRubrica& movimentos)
{
    std::vector<PeriodoOrcamento> r;
    // The length is tested first because 0 would divide by zero here. A length that does not
    // divide 12 would read past December: with 5, the period starting in month 11 would reach
    // month 15.
    if (meses <= 0 || 12 % meses != 0)
        return r;
    Montante resto;
    for (int inicio = 1; inicio <= 12; inicio += meses) {
        PeriodoOrcamento p;
        p.primeiroMes = inicio;
        p.orcamentado = quota + resto;
        // Months count from 1 and the arrays from 0, hence i - 1.
        for (int i = inicio; i < inicio + meses; ++i) {
            p.executado += movimentos.executado[i - 1];
            p.cativo += movimentos.cativos[i - 1];
        }
        p.saldo = p.orcamentado - p.executado - p.cativo;
        // An overspent period lowers the next one: with a quota of 100 and 130 executed, the
        // balance is -30 and the next period starts with 70.
        resto = p.saldo;
        r.push_back(p);
    }
    return r;
}

Montante quotaPeriodo(Montante dotacao, const QString& controlo)
{
    const int meses = mesesPorPeriodo(controlo);
    // For 1000, "T" gives 1000 / 4 = 250, while "M" gives 83.3333, so twelve rounded quotas make
    // 999.9996 rather than the full allocation. The test for 0 also guards the division 12 /
    // meses.
    return meses == 0 ? Montante() : dotacao.divide(12 / meses, Montante::Regra::MeiaPar);
}

QHash<QString, Montante> DotacoesRubricas(QSqlDatabase& db, const QString& de, const QString& ate,
                                          const QString& centro)
{
    QHash<QString, Montante> r;
    // The centre's value is bound last because its condition follows the code range; for a blank
    // centre both the condition and the value vanish. Groups whose codes share a key are added
    // together.
    InstrucaoDirecta::percorre(db,
                               QStringLiteral("SELECT conta, SUM(CASE ucase(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                                              "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) "
                                              "FROM movplano WHERE conta >= ? AND conta <= ?")
                                   + S::filtroCentro(centro) + QStringLiteral(" GROUP BY conta"),
                               QVariantList{aparaBrancos(de), aparaBrancos(ate)} + S::centroParametro(centro),
                               [&](const InstrucaoDirecta& q) { r[chaveRubrica(q.texto(0))] += q.montante(1); });
    return r;
}

namespace {

QString controloComPeriodos(const QString& controlo)
{
    return mesesPorPeriodo(controlo) > 0 ? controlo : QStringLiteral("A");
}

} // namespace

QString controloHistorico(QSqlDatabase& db) { return controloComPeriodos(Configuracao::controlo(db)); }

HistoricoRubrica historicoRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro)
{
    // One statement, one round trip to a server: the code, the allocation
    // and the months together.
    const RubricaLida lida = LeRubrica(db, rubrica, centro, {});
    HistoricoRubrica h;
    h.rubrica = rubrica;
    // The fallback is applied before the quota and the periods are worked out, so both use the
    // same code.
    h.controlo = controloComPeriodos(lida.controlo);
    h.quota = quotaPeriodo(lida.dotacao, h.controlo);
    h.periodos = periodosOrcamento(h.quota, mesesPorPeriodo(h.controlo), lida.meses);
    return h;
}

std::vector<HistoricoRubrica> historicoRubricas(QSqlDatabase& db, const QStringList& rubricas,
                                                const QString& centro, const QString& controlo)
{
    std::vector<HistoricoRubrica> r;
    // An empty list has no smallest or largest code, and the iterators dereferenced below would
    // point at its end.
    if (rubricas.isEmpty())
        return r;
    // The pass's range in the database's order of codes, which folds case.
    const auto ordem = [](const QString& a, const QString& b) {
        return chaveRubrica(aparaBrancos(a)) < chaveRubrica(aparaBrancos(b));
    };
    // The range may also take in headings that were not asked for; they are read but never looked
    // up.
    const auto [primeira, ultima] = std::minmax_element(rubricas.cbegin(), rubricas.cend(), ordem);
    const QMap<QString, MesesRubrica> meses = LeMesesRubricas(db, *primeira, *ultima, centro);
    const QHash<QString, Montante> dotacoes = DotacoesRubricas(db, *primeira, *ultima, centro);
    const int porPeriodo = mesesPorPeriodo(controlo);
    r.reserve(std::size_t(rubricas.size()));
    for (const QString& rubrica : rubricas) {
        const QString chave = chaveRubrica(aparaBrancos(rubrica));
        HistoricoRubrica h;
        h.rubrica = rubrica;
        h.controlo = controlo;
        // A heading without budget movements is absent from the hash and gets a zero quota. The
        // control code is used as given, without the fallback to "A".
        h.quota = quotaPeriodo(dotacoes.value(chave), controlo);
        h.periodos = periodosOrcamento(h.quota, porPeriodo, meses.value(chave));
        r.push_back(std::move(h));
    }
    return r;
}
