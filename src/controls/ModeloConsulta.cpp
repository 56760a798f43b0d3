#include "controls/ModeloConsulta.h"

#include "controls/EDiv.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/MascaraMontante.h"
#include "core/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using Tipo = ModeloConsulta::Coluna::Tipo;

bool eMontante(Tipo t) { return t == Tipo::Montante || t == Tipo::Mascara; }

} // namespace

ModeloConsulta::ModeloConsulta(QObject* pai)
    : QSqlQueryModel(pai)
{
}

void ModeloConsulta::defineColunas(QList<Coluna> colunas)
{
    colunas_ = std::move(colunas);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModeloConsulta::carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    // A grid scrolls its model's query, so it cannot be forward-only.
    QSqlQuery q(db);
    bool bom = q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(Sql::paraLigar(v));
    bom = bom && q.exec();
    if (!bom) {
        const ErroBD erro = ErroBD::deQSqlError(q.lastError(), db);
        clear();
        throw erro;
    }
    setQuery(std::move(q));
    while (canFetchMore())
        fetchMore();
    if (lastError().isValid()) {
        const ErroBD erro = ErroBD::deQSqlError(lastError(), db);
        clear();
        throw erro;
    }
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int papel) const
{
    const QVariant v = QSqlQueryModel::data(indice, papel);
    if (!indice.isValid() || indice.column() >= colunas_.size())
        return v;
    const Coluna& c = colunas_.at(indice.column());
    if (papel == Qt::TextAlignmentRole && eMontante(c.tipo))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole || v.isNull() || c.tipo == Tipo::Texto)
        return v;
    return mostra(c, v);
}

QVariant ModeloConsulta::headerData(int seccao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && seccao >= 0 && seccao < colunas_.size())
        return colunas_.at(seccao).titulo;
    return QSqlQueryModel::headerData(seccao, orientacao, papel);
}

QString ModeloConsulta::mostra(const Coluna& c, const QVariant& v) const
{
    switch (c.tipo) {
    case Tipo::Texto:
        break;
    case Tipo::Montante:
    case Tipo::Mascara: {
        Montante m;
        try {
            m = Montante::daBD(v);
        } catch (const ErroBD&) {
            return v.toString();
        }
        if (c.tipo == Tipo::Mascara)
            return MascaraMontante(m, 3);
        if (c.casas == Coluna::TodasAsCasas)
            return m.paraTexto().replace(u'.', decimalRegional());
        return Diversos.FDNum(m, int16_t(c.casas));
    }
    case Tipo::Data: {
        const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
    }
    case Tipo::DataHora: {
        const QDateTime quando =
            QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!quando.isValid())
            return v.toString();
        const QDate d = quando.date();
        return QString::number(d.day()).rightJustified(2, u'0') + u'-' + Diversos.Meses(d.month(), false) + u'-'
               + QString::number(d.year()) + u' ' + quando.time().toString(QStringLiteral("hh:mm"));
    }
    }
    return v.toString();
}
