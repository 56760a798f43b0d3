#include "salaries/ui/GrelhaSalarios.h"

#include "controls/EDiv.h"
#include "core/EDivDatas.h"
#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

GrelhaSalarios::GrelhaSalarios(QList<Coluna> colunas, QObject* pai)
    : QIdentityProxyModel(pai)
    , sql_(new QSqlQueryModel(this))
    , colunas_(std::move(colunas))
{
    setSourceModel(sql_);
}

void GrelhaSalarios::carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db);
    bool bom = q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(Sql::paraLigar(v));
    bom = bom && q.exec();
    if (!bom) {
        const ErroBD erro = ErroBD::deQSqlError(q.lastError(), db);
        sql_->clear();
        throw erro;
    }
    sql_->setQuery(std::move(q));
    while (sql_->canFetchMore())
        sql_->fetchMore();
    if (sql_->lastError().isValid()) {
        const ErroBD erro = ErroBD::deQSqlError(sql_->lastError(), db);
        sql_->clear();
        throw erro;
    }
}

void GrelhaSalarios::limpa() { sql_->clear(); }

QVariant GrelhaSalarios::valor(int linha, int campo) const { return sql_->record(linha).value(campo); }

void GrelhaSalarios::mostraColunas(QTableView* vista) const
{
    for (int c = 0; c < columnCount(); ++c)
        vista->setColumnHidden(c, coluna(c) == nullptr);
}

const GrelhaSalarios::Coluna* GrelhaSalarios::coluna(int campo) const
{
    for (const Coluna& c : colunas_)
        if (c.campo == campo)
            return &c;
    return nullptr;
}

QVariant GrelhaSalarios::data(const QModelIndex& indice, int papel) const
{
    const Coluna* c = coluna(indice.column());
    if (!c || c->tipo == Tipo::Texto || (papel != Qt::DisplayRole && papel != Qt::TextAlignmentRole))
        return QIdentityProxyModel::data(indice, papel);
    if (papel == Qt::TextAlignmentRole)
        return c->tipo == Tipo::Montante ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    const QVariant v = QIdentityProxyModel::data(indice, Qt::DisplayRole);
    if (v.isNull())
        return QString();
    if (c->tipo == Tipo::Montante)
        return Diversos.FDNum(Sql::montante(v), 2);
    return dataCurta(v.toString());
}

QVariant GrelhaSalarios::headerData(int seccao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        if (const Coluna* c = coluna(seccao))
            return c->titulo;
    return QIdentityProxyModel::headerData(seccao, orientacao, papel);
}

QString GrelhaSalarios::dataCurta(const QString& amd)
{
    const QDate d = EDivDatas::daBD(amd);
    if (!d.isValid())
        return amd;
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(Diversos.Meses(d.month(), false).toLower())
        .arg(d.year(), 4, 10, QChar(u'0'));
}
