/*
 * Runs one SQL statement into a fully fetched query model and turns the stored values into display
 * text by column type. A load goes through carrega to le, which fills the model or leaves it empty
 * and throws. After that each cell is formatted only when a view asks for it, from the value the
 * base model holds. Cells and headers both find their declaration by position, so the declared
 * columns must follow the order of the statement's columns.
 */
#include "controls/ModeloConsulta.h"

#include "controls/EDiv.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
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

// "dd-mmm-yyyy" with the helper's short month name.
QString diaMesAno(const QDate& d, bool minusculas)
{
    const QString mes = Diversos.Meses(d.month(), false);
    // The day is padded to two digits, so day 5 of 2024 gives "05-", the month name and "-2024".
    return QString::number(d.day()).rightJustified(2, u'0') + u'-' + (minusculas ? mes.toLower() : mes) + u'-'
           + QString::number(d.year());
}

} // namespace

ModeloConsulta::ModeloConsulta(QObject* pai)
    : QSqlQueryModel(pai)
{
}

void ModeloConsulta::defineColunas(QList<Coluna> colunas)
{
    colunas_ = std::move(colunas);
    // Before the first read there are no sections, and the range announced would end at -1.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModeloConsulta::carrega(QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    try {
        le(db, sql, valores);
    } catch (const ErroBD& e) {
        // A server's session found gone once the read was sent: opened
        // again, and the read run once more.
        if (!Ligacao::retomaParaRepetir(db, e))
            throw;
        // A failure of this second read leaves the handler and reaches the caller, so there is at
        // most one repeat.
        le(db, sql, valores);
    }
}

void ModeloConsulta::le(QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    // As before every statement: a server's dropped connection is opened again.
    Ligacao::emUso(db);
    // A grid scrolls its model's query, so it cannot be forward-only.
    QSqlQuery q(db);
    // A failed prepare skips exec through the short circuit below, and both failures share one
    // error path. Values bind by position, in the order of the placeholders.
    bool bom = q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(Sql::paraLigar(v));
    bom = bom && q.exec();
    if (!bom) {
        const ErroBD erro = ErroBD::deQSqlError(q.lastError(), db);
        // Drops the rows of an earlier read, which would otherwise pass for the result of this
        // one.
        clear();
        throw erro;
    }
    setQuery(std::move(q));
    // Where the driver does not report the result's size, the model fetches in batches, so this
    // repeats until none is left.
    while (canFetchMore())
        fetchMore();
    if (lastError().isValid()) {
        // Built before clear(), which resets the model's last error.
        const ErroBD erro = ErroBD::deQSqlError(lastError(), db);
        clear();
        throw erro;
    }
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int papel) const
{
    const QVariant v = QSqlQueryModel::data(indice, papel);
    // A server's Null number comes typed, and a grid would show it as 0.
    if (papel == Qt::DisplayRole && v.isNull())
        return QVariant();
    if (!indice.isValid() || indice.column() >= colunas_.size())
        return v;
    const Coluna& c = colunas_.at(indice.column());
    // Decided before the Null test below, so empty amount cells are aligned too.
    if (papel == Qt::TextAlignmentRole && eMontante(c.tipo))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Only the display role is formatted; the edit role still gives the stored value.
    if (papel != Qt::DisplayRole || v.isNull() || c.tipo == Tipo::Texto)
        return v;
    return mostra(c, v);
}

QVariant ModeloConsulta::headerData(int seccao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && seccao >= 0 && seccao < colunas_.size()) {
        const Coluna& c = colunas_.at(seccao);
        if (papel == Qt::DisplayRole)
            return c.titulo;
        if (const QVariant v = c.medida().papel(papel); v.isValid())
            return v;
    }
    return QSqlQueryModel::headerData(seccao, orientacao, papel);
}

ColunasGrelha::Coluna ModeloConsulta::Coluna::medida() const
{
    ColunasGrelha::Coluna m;
    switch (tipo) {
    // A sample wins over a length: with both given, the length is ignored.
    case Tipo::Texto:
        m = !amostra.isEmpty() ? ColunasGrelha::Coluna{.twips = 0, .amostra = amostra}
            : tamanho > 0      ? ColunasGrelha::codigo(tamanho)
                               : ColunasGrelha::texto();
        break;
    case Tipo::Montante:
        // TodasAsCasas is -1, no usable count of decimals, so the column is measured for four.
        m = ColunasGrelha::montante(casas == TodasAsCasas ? 4 : casas);
        break;
    case Tipo::Mascara:
        m = ColunasGrelha::montante(3);
        break;
    case Tipo::Data:
        m = ColunasGrelha::data();
        break;
    case Tipo::DataMes:
        m = ColunasGrelha::dataMes();
        break;
    case Tipo::DataHora:
        m = ColunasGrelha::dataHora();
        break;
    }
    if (!amostra.isEmpty())
        m.amostra = amostra;
    // Set even when largura is 0, replacing any width the measure came with.
    m.twips = largura;
    return m;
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
        // No grouping here: with a comma as regional sign, the text 12.5 shows as 12,5.
        if (c.casas == Coluna::TodasAsCasas)
            return m.paraTexto().replace(u'.', decimalRegional());
        return Diversos.FDNum(m, int16_t(c.casas));
    }
    case Tipo::Data: {
        // Ten characters keep the date alone: "2024-03-05 00:00:00" shows as "05-03-2024".
        const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
    }
    case Tipo::DataHora: {
        // Nineteen characters cut off fractions of a second: "2024-03-05 14:07:09.123" ends in
        // "14:07".
        const QDateTime quando =
            QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!quando.isValid())
            return v.toString();
        return diaMesAno(quando.date(), false) + u' ' + quando.time().toString(QStringLiteral("hh:mm"));
    }
    case Tipo::DataMes: {
        const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? diaMesAno(d, true) : v.toString();
    }
    }
    return v.toString();
}
