#pragma once

#include <QString>

// The transform with which table utilizadores stores passwords, character by
// character on the ANSI code: the bits are inverted and the two halves of the
// byte swapped. It is its own inverse.
QString CodificaPassword(const QString& texto);
QString DescodificaPassword(const QString& guardada);

// True when every character of the text exists in the ANSI code page, so that
// the stored form gives the same text back.
bool PasswordRepresentavel(const QString& texto);

// The steps of the transform.
// A code 0 to 255 as eight binary digits, most significant first.
QString ByteParaBinario(int codigo);
// Every digit inverted, then digits 5 to 8 put before digits 1 to 4.
QString InverteTrocaBits(const QString& binario);
// The value of a text of binary digits, its last digit weighing 1.
int BinarioParaByte(const QString& binario);
