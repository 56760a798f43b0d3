#pragma once

#include <QDate>

#include <gmock/gmock.h>

// Matches what `de` makes of a day in force at some moment since the test
// read `antes`: that day, or today (a midnight between the test's reading
// and the program's, or the program's and this check).
template <class F>
auto deUmDosDias(const QDate& antes, F de)
{
    return testing::AnyOf(testing::Eq(de(antes)), testing::Eq(de(QDate::currentDate())));
}

// The same for a day written as `formato`.
inline auto diaDesde(const QDate& antes, const char* formato)
{
    return deUmDosDias(antes, [formato](const QDate& d) { return d.toString(QString::fromLatin1(formato)); });
}
