#pragma once

#include <QDate>
#include <QString>

// On a first start, with no year database named in the settings and none in
// the per-user data folder, creates the empty year database of the current
// year there and records it in the settings, as an installer would. Returns
// the path of the created file, or "" when nothing needed creating.
// Throws ErroBD when the file cannot be created.
QString PreparaPrimeiroArranque(const QDate& hoje = QDate::currentDate());
