#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// An option list: entries written key ":" text ";", as in
// "M:Mensal;T:Trimestral;". Text after the last ";" is ignored; nothing is
// trimmed; the key is what stands before the first ":" of its entry.
namespace ListaOpcoes {

struct Opcao {
    QString chave;
    QString texto;
};

// Raised for an entry without ":" (an empty entry included).
class Invalida : public std::invalid_argument {
public:
    explicit Invalida(const QString& entrada);
};

// The entries as written, one per ";".
QStringList entradas(const QString& lista);

// Splits one entry into key and text; throws Invalida without a ":".
Opcao separa(const QString& entrada);

// Every entry of the list; throws Invalida on the first bad one.
QList<Opcao> le(const QString& lista);

// Keys compare without regard to case, blanks included.
bool mesmaChave(const QString& a, const QString& b);

} // namespace ListaOpcoes
