/*
 * Takes each character through its ANSI code, a text of eight binary digits, the rearranged digits
 * and back to a character. Coding and decoding run the same function, because a second pass undoes
 * the first.
 */
#include "core/Password.h"

#include "core/PaginaAnsi.h"

namespace {

// Characters outside the code page become "?", as the ANSI conversion does.
int codigoAnsi(QChar c)
{
    const int codigo = PaginaAnsi::codigo(c);
    return codigo < 0 ? int('?') : codigo;
}

QString transforma(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto)
        resultado += PaginaAnsi::caracter(BinarioParaByte(InverteTrocaBits(ByteParaBinario(codigoAnsi(c)))));
    return resultado;
}

} // namespace

QString CodificaPassword(const QString& texto) { return transforma(texto); }

QString DescodificaPassword(const QString& guardada) { return transforma(guardada); }

bool PasswordRepresentavel(const QString& texto)
{
    for (const QChar c : texto) {
        if (PaginaAnsi::codigo(c) < 0)
            return false;
    }
    return true;
}

QString ByteParaBinario(int codigo)
{
    QString digitos;
    int resto = codigo & 0xFF;
    while (resto > 0) {
        digitos.prepend(resto % 2 ? u'1' : u'0');
        resto /= 2;
    }
    // The loop stops after the highest 1, so 5 gives "101" and 0 gives nothing; the padding
    // supplies the eight digits that the swap of halves counts on.
    return digitos.rightJustified(8, u'0');
}

QString InverteTrocaBits(const QString& binario)
{
    QString invertido;
    invertido.reserve(binario.size());
    for (const QChar c : binario)
        invertido += (c == u'1') ? u'0' : u'1';
    // For "A", 01000001 inverts to 10111110, and the halves 1011 and 1110 change places: 11101011,
    // code 0xEB.
    return invertido.mid(4, 4) + invertido.left(4);
}

int BinarioParaByte(const QString& binario)
{
    int valor = 0;
    for (const QChar c : binario)
        valor = valor * 2 + (c == u'1' ? 1 : 0);
    return valor;
}
