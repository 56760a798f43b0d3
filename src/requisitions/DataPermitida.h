#pragma once

#include <QSqlDatabase>
#include <QString>

// The date order of numbered requisitions: a requisition may not be dated
// later than the one with the next higher number, nor, when none is higher,
// earlier than the latest stored date. A lower number sets no bound.
//
// `tabela` is the requisitions' table (its columns Numero and Data) and
// `interruptor` the configura field that switches the rule off: a 1 or no
// value there (or no configura record) permits every date. Numbers compare
// as text, which is their order since every stored number has one width.
// A date that is not a real "yyyy-mm-dd" day is not permitted while the rule
// applies. The names are the caller's own; values are bound. Throws ErroBD
// when a table cannot be read.
bool DataPermitida(QSqlDatabase& db, const QString& tabela, const QString& interruptor, const QString& data,
                   const QString& numero);

// Whether the rule applies: the configura field `interruptor` holds a value
// other than 1. While it does, the date of a stored requisition stays as
// saved. Throws ErroBD when configura cannot be read.
bool OrdemDatasActiva(QSqlDatabase& db, const QString& interruptor);
