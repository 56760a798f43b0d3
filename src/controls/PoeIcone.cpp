/*
 * Sets a window's icon from an embedded resource; a null window is skipped.
 */
#include "controls/PoeIcone.h"

#include "core/Recursos.h"

#include <QIcon>
#include <QWidget>

void PoeIcone(QWidget* janela)
{
    IniciaRecursos();
    if (janela)
        janela->setWindowIcon(QIcon(QStringLiteral(":/icone.svg")));
}
