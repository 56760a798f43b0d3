#pragma once

#include <QString>

// Registers the program's embedded files (icon, pictures, database layout).
// They live in a static library, so they are registered on first use.
void IniciaRecursos();

// The text (UTF-8) of an embedded file; throws ErroBD when there is none.
QString TextoRecurso(const QString& nome);
