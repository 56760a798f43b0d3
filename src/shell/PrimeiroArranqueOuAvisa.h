#pragma once

#include <QDate>

// Prepares the first start (see PreparaPrimeiroArranque): a failure is told
// through the program's message box and the start goes on (a database can
// still be chosen at sign-on). Nothing is made when the settings name a
// year on a server. Returns false after a failure.
bool PreparaPrimeiroArranqueOuAvisa(const QDate& hoje = QDate::currentDate());
