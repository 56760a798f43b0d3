#pragma once

#include <QString>

#include <cstdint>

// Asks through the shared question box whether a report goes to the screen
// or to the printer, under the captions the print gives its two answers.
// 1 screen ("S"), 2 printer ("P"), 0 when the user cancelled: then nothing is
// printed.
int16_t PerguntaDestino(const QString& titulo,
                        const QString& mensagem = QStringLiteral("Tipo de Impressão Pretendida"),
                        const QString& opcaoEcran = QStringLiteral("&Ecran"),
                        const QString& opcaoImpressora = QStringLiteral("&Impressora"));

// The print job's destination text for an answer: "S", "P", or "" for 0.
QString DestinoImpressao(int16_t EC);
