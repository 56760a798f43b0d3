#pragma once

#include <QFileDevice>
#include <QString>

// Why a file could not be read or written, in Portuguese, for the user: the
// system's own texts are English and never reach a message box. `escrita`
// tells whether the file was being written, so that a missing file and a
// missing folder read apart.
QString textoErroFicheiro(QFileDevice::FileError erro, const QString& caminho, bool escrita);
