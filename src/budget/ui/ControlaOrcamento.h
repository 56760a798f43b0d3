#pragma once

#include "core/Montante.h"

#include <QString>

#include <optional>

// The budget check as a window asks it before a document, salary posting or
// commitment consumes budget: runs the check on the shared read connection
// with the session's values, shows its one message when the amount does not
// fit (refused, or only warned when exceeding is allowed) and answers whether
// the caller may go on. A database error leaves as ErroBD: the caller shows
// it and abandons its write. `semRegisto` leaves out one movfor record (a
// commitment being altered).
bool ControlaOrcamento(const QString& rubrica, int mes, Montante valor, const QString& centro,
                       const QString& fornecedor = {}, std::optional<qint64> semRegisto = std::nullopt);
