#include "reports/DiarioFornecedores.h"

#include "core/Sql.h"

#include <QDate>
#include <QSqlQuery>

namespace DiarioFornecedores {

namespace {

// The columns both orders read, in this order; by heading the name and the
// remarks follow.
const QString Colunas = QStringLiteral(
    "m.data, m.fornecedor, m.tipo, m.numero, m.centrocusto, m.rubrica, m.situacao, m.afecta, m.valor");

// The selection's conditions, in the order the day book states them.
QString condicoes(const Criterios& c, QVariantList& valores)
{
    QString sql = QStringLiteral(" WHERE m.natureza = ?");
    valores << QStringLiteral("F");
    const std::pair<const std::optional<QString>*, const char*> filtros[] = {
        {&c.fornecedor, " AND m.fornecedor = ?"},   {&c.tipo, " AND m.tipo = ?"},
        {&c.situacao, " AND m.situacao = ?"},       {&c.centroCusto, " AND m.centrocusto = ?"},
        {&c.rubrica, " AND m.rubrica = ?"},
    };
    for (const auto& [valor, condicao] : filtros) {
        if (*valor) {
            sql += QLatin1String(condicao);
            valores << **valor;
        }
    }
    return sql;
}

// Whether a row's stored date lies in the period. Rows come in runs of one
// date, so the check of a date is kept for the next row.
class Periodo {
public:
    explicit Periodo(const Criterios& c)
        : inicio_(c.dataInicial)
        , fim_(c.dataFinal)
        , valido_(eData(inicio_) && eData(fim_))
    {
    }

    bool contem(const QString& data)
    {
        if (!valido_)
            return false;
        if (data != ultima_) {
            ultima_ = data;
            dentro_ = eData(data) && data >= inicio_ && data <= fim_;
        }
        return dentro_;
    }

private:
    QString inicio_;
    QString fim_;
    bool valido_;
    QString ultima_ = QStringLiteral("?");
    bool dentro_ = false;
};

Movimento le(const QSqlQuery& q)
{
    Movimento m;
    m.data = q.value(0).toString();
    m.fornecedor = q.value(1).toString();
    m.tipo = q.value(2).toString();
    m.numero = q.value(3).toString();
    m.centroCusto = q.value(4).toString();
    m.rubrica = q.value(5).toString();
    m.situacao = q.value(6).toString();
    const QVariant valor = q.value(8);
    if (!valor.isNull()) {
        const Montante v = Sql::montante(valor);
        m.valor = q.value(7).toString() == u"-" ? -v : v;
    }
    return m;
}

QString observacoes(const QVariant& observa1, const QVariant& observa2)
{
    QString texto = observa1.toString().trimmed();
    const QString segunda = observa2.toString().trimmed();
    if (!segunda.isEmpty())
        texto += u';' + segunda;
    return texto;
}

} // namespace

bool eData(const QString& texto)
{
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-')
        return false;
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 5, 8};
    const int tamanho[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = inicio[p]; i < inicio[p] + tamanho[p]; ++i) {
            const QChar c = texto[i];
            if (c < u'0' || c > u'9')
                return false;
            partes[p] = partes[p] * 10 + (c.unicode() - u'0');
        }
    }
    return QDate::isValid(partes[0], partes[1], partes[2]);
}

Resultado porData(QSqlDatabase& db, const Criterios& criterios)
{
    QVariantList valores;
    const QString sql = QStringLiteral("SELECT ") + Colunas + QStringLiteral(" FROM movfor m") +
                        condicoes(criterios, valores) +
                        QStringLiteral(" ORDER BY m.data, m.tipo, m.fornecedor, m.record");
    Resultado r;
    Periodo periodo(criterios);
    Sql::percorre(db, sql, valores, [&](const QSqlQuery& q) {
        r.semRegistos = false;
        if (periodo.contem(q.value(0).toString()))
            r.movimentos.push_back(le(q));
    });
    return r;
}

ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios)
{
    QVariantList valores;
    // Supplier codes are unique, so the join gives one row per movement.
    const QString sql = QStringLiteral("SELECT ") + Colunas +
                        QStringLiteral(", f.NOME, m.observa1, m.observa2 FROM movfor m "
                                       "LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor") +
                        condicoes(criterios, valores) +
                        QStringLiteral(" ORDER BY m.rubrica, m.data, m.tipo, m.fornecedor, m.record");
    ResultadoRubricas r;
    Periodo periodo(criterios);
    Sql::percorre(db, sql, valores, [&](const QSqlQuery& q) {
        r.semRegistos = false;
        if (!periodo.contem(q.value(0).toString()))
            return;
        Movimento m = le(q);
        m.nome = q.value(9).toString();
        m.observacoes = observacoes(q.value(10), q.value(11));
        // A heading's rows follow one another; its group opens with the
        // first of them in the period.
        if (r.rubricas.empty() || r.rubricas.back().rubrica != m.rubrica)
            r.rubricas.push_back({m.rubrica, {}, Montante()});
        Rubrica& grupo = r.rubricas.back();
        if (m.valor)
            grupo.subtotal += *m.valor;
        grupo.movimentos.push_back(std::move(m));
    });
    return r;
}

} // namespace DiarioFornecedores
