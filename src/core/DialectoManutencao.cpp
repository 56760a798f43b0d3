#include "core/Dialecto.h"

// A server's maintenance.

const QString& Dialecto::baseManutencao()
{
    static const QString nome = QStringLiteral("postgres");
    return nome;
}
