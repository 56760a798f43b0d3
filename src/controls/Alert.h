#pragma once

#include <QString>

#include <cstdint>

// The program's own question box: a title, a message, up to two answer
// buttons and "&Cancelar". The fields keep what the last caller put in them,
// so every question sets all four before DoAlert.
class Alert {
public:
    QString Titulo;
    QString Messa;
    QString Opcao1;
    QString Opcao2;

    // Shows the box modally: 1 for the first answer button, 2 for the
    // second, 0 for "&Cancelar" or a box closed without an answer.
    int16_t DoAlert() const;

    // Puts the title, the message and the two answers (none: "") in the
    // fields and shows the box: DoAlert's answer.
    int16_t pergunta(const QString& titulo, const QString& texto, const QString& opcao1,
                     const QString& opcao2 = {});
};

// The one shared question box.
extern Alert Alerta;
