#pragma once

#include <QDateTime>
#include <QString>

// The moments the program's messages tell, in either of their forms: one of
// the day it is told on by its time alone, after the words `hoje` ("às
// 23:59:58"), one of another day with its date, after `outroDia` ("a
// 26-12-2026 às 00:00:05").

// A moment to its second, as the messages tell it.
QDateTime aoSegundo(const QDateTime& momento);

// A pattern for such a moment, capturing it (the time, or the date and the
// time) as one group.
QString padraoMomento(const char* hoje, const char* outroDia);

// The moment captured by that pattern: a time alone is the first moment of
// that time from `apos` on (to its second), the day it was told on not
// being known.
QDateTime leMomento(const QString& dito, const QDateTime& apos);

// The moment a stalled holder's refusal (textoSessaoParada) tells the record
// is free at, read from `apos` on; invalid for any other text.
QDateTime livreDito(const QString& recusa, const QDateTime& apos);
