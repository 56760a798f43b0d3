#include "budget/FigurasRubricas.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace S = SelecaoMovimentos;

FigurasRubrica& FigurasRubrica::operator+=(const FigurasRubrica& outra)
{
    inicial += outra.inicial;
    reforcos += outra.reforcos;
    abates += outra.abates;
    cativos += outra.cativos;
    executado += outra.executado;
    pago += outra.pago;
    return *this;
}

QString chaveRubrica(const QString& rubrica)
{
    QString r = rubrica;
    for (QChar& c : r) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return r;
}

QString chaveRubrica(const QString& rubrica, const QString& centroCusto)
{
    // U+0000 sorts before any character of a code.
    return chaveRubrica(rubrica) + QChar(u'\0') + S::centroNormalizado(centroCusto);
}

QMap<QString, FigurasRubrica> FigurasRubricas(QSqlDatabase& db, const QString& dataInicial,
                                              const QString& dataFinal, const OpcoesFiguras& opcoes)
{
    QMap<QString, FigurasRubrica> r;
    const bool porCentro = opcoes.porCentroCusto;
    // The grouped statements give the cost centre as their second column.
    auto figuras = [&r, porCentro](const QSqlQuery& q) -> FigurasRubrica& {
        const QString rubrica = Sql::texto(q.value(0));
        const QString centro = porCentro ? S::centroNormalizado(Sql::texto(q.value(1))) : QString();
        FigurasRubrica& f = r[porCentro ? chaveRubrica(rubrica, centro) : chaveRubrica(rubrica)];
        if (f.rubrica.isEmpty()) {
            f.rubrica = rubrica;
            f.centroCusto = centro;
        }
        return f;
    };
    const int n = porCentro ? 2 : 1;
    const QString grupo = porCentro ? QStringLiteral(", centrocusto") : QString();

    // Grouped as the per-heading sums select: codes equal without regard to
    // case are one heading (and cost centres equal once trimmed, one centre).
    // The type's letter compares as the column does, without a function call
    // a row: the three tests cost more than the read itself.
    QString sql = QStringLiteral("SELECT conta%1, "
                                 "SUM(CASE WHEN substr(tipo, 1, 1) = 'I' COLLATE NOCASE THEN valor END), "
                                 "SUM(CASE WHEN substr(tipo, 1, 1) = 'R' COLLATE NOCASE THEN valor END), "
                                 "SUM(CASE WHEN substr(tipo, 1, 1) = 'A' COLLATE NOCASE THEN valor END) "
                                 "FROM movplano WHERE conta IS NOT NULL")
                      .arg(grupo);
    QVariantList parametros;
    if (opcoes.periodoOrcamento) {
        sql += QStringLiteral(" AND data >= ? AND data <= ?");
        parametros << opcoes.periodoOrcamento->first << opcoes.periodoOrcamento->second;
    }
    sql += QStringLiteral(" GROUP BY conta") + grupo;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        FigurasRubrica& f = figuras(q);
        f.inicial += Sql::montante(q.value(n));
        f.reforcos += Sql::montante(q.value(n + 1));
        f.abates += Sql::montante(q.value(n + 2));
    });
    if (!opcoes.execucao)
        return r;

    const QString execucao =
        QStringLiteral("SELECT rubrica%6, "
                       "SUM(CASE WHEN %1 AND NOT %2 THEN valor END), "
                       "SUM(CASE WHEN %3 AND NOT %2 THEN %4 END), "
                       "SUM(CASE WHEN %3 AND %5 THEN %4 END) "
                       "FROM movfor WHERE rubrica IS NOT NULL AND data >= ? AND data <= ? GROUP BY rubrica%6")
            .arg(S::cativo(), S::ligado(), S::processado(), S::valorAssinado(), S::pago(), grupo);
    Sql::percorre(db, execucao, {dataInicial, dataFinal}, [&](const QSqlQuery& q) {
        FigurasRubrica& f = figuras(q);
        f.cativos += Sql::montante(q.value(n));
        f.executado += Sql::montante(q.value(n + 1));
        f.pago += Sql::montante(q.value(n + 2));
    });
    return r;
}
