#pragma once

#include <QString>
#include <QVariant>

// The per-user settings store: an INI file under the program's name. Section
// and key names are compared without regard to case ("Config" and "CONFIG"
// are one section), as the program has always expected.
namespace Definicoes {

QVariant ler(const QString& seccao, const QString& chave, const QVariant& omissao = {});
QString lerTexto(const QString& seccao, const QString& chave, const QString& omissao = {});
// Each writes the file at once; throws ErroBD, saying where, when the file
// cannot be written (the change then holds for this run only).
void gravar(const QString& seccao, const QString& chave, const QVariant& valor);
void apagar(const QString& seccao, const QString& chave);

// A check box kept as its value's text, "1" or "0": any other number reads
// as checked but 0, and a missing key or a value that is no number as the
// default. Writing throws as gravar does.
bool lerOpcao(const QString& seccao, const QString& chave, bool omissao);
void gravarOpcao(const QString& seccao, const QString& chave, bool valor);
// Path of the INI file, for messages and tests.
QString ficheiro();

} // namespace Definicoes
