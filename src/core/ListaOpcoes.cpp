/*
 * Cuts an option list at its semicolons and then each entry at its first colon; le() does both,
 * and one bad entry makes it throw without returning any.
 */
#include "core/ListaOpcoes.h"

namespace ListaOpcoes {

Invalida::Invalida(const QString& entrada)
    : std::invalid_argument(QStringLiteral("Lista de opções inválida: entrada sem \":\" (\"%1\")")
                                .arg(entrada)
                                .toStdString())
{
}

QStringList entradas(const QString& lista)
{
    // split() gives at least one piece even for an empty text, so removeLast() has something to
    // drop; "M:Mensal;T:Trimestral;" gives three, the last empty.
    QStringList r = lista.split(u';');
    r.removeLast(); // what follows the last ";" (or the whole text without one)
    return r;
}

Opcao separa(const QString& entrada)
{
    const qsizetype dois = entrada.indexOf(u':');
    if (dois < 0)
        throw Invalida(entrada);
    // Only the first colon cuts: "H:10:30" gives the key "H" and the text "10:30".
    return {entrada.left(dois), entrada.mid(dois + 1)};
}

QList<Opcao> le(const QString& lista)
{
    QList<Opcao> r;
    for (const QString& e : entradas(lista))
        r.append(separa(e));
    return r;
}

bool mesmaChave(const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); }

} // namespace ListaOpcoes
