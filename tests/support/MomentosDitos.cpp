/*
 * Turns the moments written in messages back into QDateTime values. padraoMomento builds the
 * pattern whose captured group leMomento reads, and livreDito uses both on one whole refusal
 * sentence.
 */
#include "MomentosDitos.h"

#include <QRegularExpression>

QDateTime aoSegundo(const QDateTime& momento) { return momento.addMSecs(-momento.time().msec()); }

QString padraoMomento(const char* hoje, const char* outroDia)
{
    // Each lookahead ties a lead to its form: digits and a colon after hoje, digits and a hyphen
    // after outroDia.
    return QStringLiteral(R"((?:%1(?=\d\d:)|%2(?=\d\d-))(\d\d:\d\d:\d\d|\d\d-\d\d-\d{4} às \d\d:\d\d:\d\d))")
        .arg(QRegularExpression::escape(QString::fromUtf8(hoje)),
             QRegularExpression::escape(QString::fromUtf8(outroDia)));
}

QDateTime leMomento(const QString& dito, const QDateTime& apos)
{
    if (dito.size() > 8)
        return QDateTime::fromString(dito, QStringLiteral("dd-MM-yyyy 'às' hh:mm:ss"));
    const QTime hora = QTime::fromString(dito, QStringLiteral("hh:mm:ss"));
    if (!hora.isValid())
        return {};
    const QDateTime desde = aoSegundo(apos);
    QDateTime r(desde.date(), hora);
    // 00:00:05 read from 23:59:58 falls on the next day; an hour equal to desde stays on its day.
    if (r < desde)
        r = QDateTime(desde.date().addDays(1), hora);
    return r;
}

QDateTime livreDito(const QString& recusa, const QDateTime& apos)
{
    static const QRegularExpression dita(
        QStringLiteral("^O registo está retido por um posto que parece ter deixado de responder\\. Fica livre %1: "
                       "tente de novo a partir dessa hora\\.$")
            .arg(padraoMomento("às ", "a ")));
    const QRegularExpressionMatch m = dita.match(recusa);
    return m.hasMatch() ? leMomento(m.captured(1), apos) : QDateTime();
}
