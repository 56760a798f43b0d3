/*
 * Sets a text field's read-only state and recolours its background to match, with one helper
 * shared by both field types.
 */
#include "controls/SoLeitura.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void mostraFundo(QWidget* campo, bool soLeitura)
{
    // Colours are taken from the application's palette and not from the field, so unlocking brings
    // back the normal background after repeated calls. The disabled colours stay as they were.
    QPalette p = campo->palette();
    const QPalette geral = QApplication::palette(campo);
    p.setColor(QPalette::Active, QPalette::Base, soLeitura ? geral.color(QPalette::Active, QPalette::Window)
                                                           : geral.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::Base, soLeitura ? geral.color(QPalette::Inactive, QPalette::Window)
                                                             : geral.color(QPalette::Inactive, QPalette::Base));
    campo->setPalette(p);
}

} // namespace

void poeSoLeitura(QLineEdit* campo, bool soLeitura)
{
    campo->setReadOnly(soLeitura);
    mostraFundo(campo, soLeitura);
}

void poeSoLeitura(QPlainTextEdit* campo, bool soLeitura)
{
    campo->setReadOnly(soLeitura);
    mostraFundo(campo, soLeitura);
}
