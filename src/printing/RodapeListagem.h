#pragma once

#include <QDateTime>
#include <QString>

class cPrinter;

// The footer's band begins this many millimetres above MY.
inline constexpr double AlturaRodapeListagem = 12;

// The foot of a listing page, in the band from MY - 12 to MY: a rule, the
// date and time of issue and the line naming the entity and the program.
// An empty issue date prints the date of `agora`. The page text of its own
// is printed only on a document kept without preview, which the print job
// never makes: its pages are numbered by Show.
void RodapeListagem(cPrinter& job, bool regua, const QString& dataEmissao, bool numeroPagina,
                    const QDateTime& agora = QDateTime::currentDateTime());
