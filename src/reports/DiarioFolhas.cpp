#include "reports/DiarioFolhas.h"

#include "reports/Periodo.h"

#include "core/SinalAfecta.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace DiarioFolhas {

namespace {

// Both values hold a text.
QString documento(const QVariant& tipo, const QVariant& numero)
{
    const QString t = Sql::texto(tipo);
    const QString n = Sql::texto(numero);
    return t.isEmpty() || n.isEmpty() ? QString() : t + n;
}

} // namespace

std::vector<Folha> folhas(QSqlDatabase& db, const Criterios& criterios)
{
    // Every line is read: one of another kind between two of a sheet still
    // ends the sheet's run when its number differs.
    const QString sql = QStringLiteral("SELECT %1, natureza, datafolha, afecta, valor, conta, centrocusto, "
                                       "fornecedor, tipfact, numfact FROM movfolha ORDER BY %1, rowid")
                            .arg(criterios.ordenados ? QStringLiteral("numord") : QStringLiteral("numfolha"));
    Periodo periodo(criterios.dataInicial, criterios.dataFinal);
    std::vector<Folha> r;
    QString corrida; // the open run's number, trimmed
    bool emCurso = false;
    Sql::percorre(db, sql, {}, [&](const QSqlQuery& q) {
        const QString numero = Sql::texto(q.value(0));
        if (emCurso && numero.trimmed() != corrida)
            emCurso = false;
        const bool ordenado = Sql::texto(q.value(1)) == u"O";
        const QString data = Sql::texto(q.value(2));
        if (ordenado != criterios.ordenados || !periodo.contem(data))
            return;
        if (!emCurso) {
            r.push_back({numero, data, {}, Montante()});
            corrida = numero.trimmed();
            emCurso = true;
        }
        Linha l;
        l.valor = Sql::montante(q.value(4)) * sinalAfecta(Sql::texto(q.value(3)), 1);
        l.conta = Sql::texto(q.value(5));
        l.centroCusto = Sql::texto(q.value(6));
        l.fornecedor = Sql::texto(q.value(7));
        if (!criterios.ordenados)
            l.documento = documento(q.value(8), q.value(9));
        Folha& folha = r.back();
        folha.soma += l.valor;
        folha.linhas.push_back(std::move(l));
    });
    return r;
}

} // namespace DiarioFolhas
