#include "budget/PeriodosOrcamento.h"

#include "budget/FigurasRubricas.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"

#include <algorithm>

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
    if (meses <= 0 || 12 % meses != 0)
        return r;
    Montante resto;
    for (int inicio = 1; inicio <= 12; inicio += meses) {
        PeriodoOrcamento p;
        p.primeiroMes = inicio;
        p.orcamentado = quota + resto;
        for (int i = inicio; i < inicio + meses; ++i) {
            p.executado += movimentos.executado[i - 1];
            p.cativo += movimentos.cativos[i - 1];
        }
        p.saldo = p.orcamentado - p.executado - p.cativo;
        resto = p.saldo;
        r.push_back(p);
    }
    return r;
}

QString controloHistorico(QSqlDatabase& db)
{
    const QString controlo = Configuracao::controlo(db);
    return mesesPorPeriodo(controlo) > 0 ? controlo : QStringLiteral("A");
}

namespace {

HistoricoRubrica historico(QSqlDatabase& db, const QString& rubrica, const QString& centro,
                           const QString& controlo, const MesesRubrica& movimentos)
{
    HistoricoRubrica h;
    h.rubrica = rubrica;
    h.controlo = controlo;
    h.quota = OrcamentoPeriodo(db, rubrica, centro, controlo);
    h.periodos = periodosOrcamento(h.quota, mesesPorPeriodo(controlo), movimentos);
    return h;
}

} // namespace

HistoricoRubrica historicoRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro)
{
    const QString controlo = controloHistorico(db);
    return historico(db, rubrica, centro, controlo, LeMesesRubrica(db, rubrica, centro, {}));
}

std::vector<HistoricoRubrica> historicoRubricas(QSqlDatabase& db, const QStringList& rubricas,
                                                const QString& centro, const QString& controlo)
{
    std::vector<HistoricoRubrica> r;
    if (rubricas.isEmpty())
        return r;
    // The pass's range in the database's order of codes, which folds case.
    const auto ordem = [](const QString& a, const QString& b) {
        return chaveRubrica(aparaBrancos(a)) < chaveRubrica(aparaBrancos(b));
    };
    const auto [primeira, ultima] = std::minmax_element(rubricas.cbegin(), rubricas.cend(), ordem);
    const QMap<QString, MesesRubrica> meses = LeMesesRubricas(db, *primeira, *ultima, centro);
    r.reserve(std::size_t(rubricas.size()));
    for (const QString& rubrica : rubricas)
        r.push_back(historico(db, rubrica, centro, controlo, meses.value(chaveRubrica(aparaBrancos(rubrica)))));
    return r;
}
