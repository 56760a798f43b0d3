#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The menu tree of the main window, in the order the entries appear. The key
// of an entry is the name of its menu: the name the rights string and the
// registry of windows use.
struct EntradaMenu {
    QString chave;
    QString legenda;
    QList<EntradaMenu> filhos; // empty for an entry that acts
    bool visivel = true;
};

namespace MenuPrincipal {

const QList<EntradaMenu>& arvore();

// The entry of a key, or null when there is none.
const EntradaMenu* procura(const QString& chave);

// The captions from the menu bar down to the entry of a key, as the menus
// show them (an access key's "&" left out); empty when there is none.
QStringList caminho(const QString& chave);

// Keys of the menus that hold other entries.
bool eSubmenu(const QString& chave);

// The key of the entry that signs the user off.
inline const QString Sair = QStringLiteral("s0");

} // namespace MenuPrincipal
