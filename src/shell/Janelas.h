#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

// What each entry of the main window's menu does, by the entry's key (the
// menu's name, e.g. "T0102"). The core cannot see the subsystems built after
// it, so each subsystem registers its windows and routines here from a
// function that main() calls at start. An entry with nothing registered is a
// fault of the program: it is logged and opens nothing.

// Factory of a child window: returns a new widget, which the main window puts
// in an MDI child window of its own and deletes when it closes. A child that
// wants another frame sets window hints on itself (e.g. Qt::CustomizeWindowHint
// | Qt::WindowTitleHint for no close box). Entries registered with the same
// instance key share one open window (the requisition window of R01 and R02).
using FabricaJanela = std::function<QWidget*()>;
void RegistaJanela(const QString& chave, FabricaJanela fabrica, const QString& instancia = {});

// A routine run at once, or a modal dialog shown by it; it receives the main
// window as parent.
using AccaoMenu = std::function<void(QWidget* principal)>;
void RegistaAccao(const QString& chave, AccaoMenu accao);

// A window that other windows open with values (a heading and a cost centre,
// say): the subsystem that builds it registers under the window's name how it
// opens with them, at start, as menu windows are registered.
using AberturaJanela = std::function<void(const QVariantMap& valores)>;
void RegistaAbertura(const QString& nome, AberturaJanela abertura);

namespace Janelas {

struct Registo {
    FabricaJanela fabrica; // set for a child window
    AccaoMenu accao;       // set for a routine
    QString instancia;     // key of the open window it shares
};

// The entry of a key, or null when nothing is registered for it.
const Registo* procura(const QString& chave);

// The keys of every registered child window and routine, in sorted order
// (for checks that walk them all).
QStringList chaves();

// Forgets every registration (for tests).
void limpa();

// Opens a child window of the main window from another window: the open
// window of the instance key comes forward, or the factory makes one. Returns
// the window's widget, or null when the factory made none (having said why).
// With no main window open the window stands alone.
QWidget* abreFilha(const QString& instancia, const FabricaJanela& fabrica);

// Runs the opening registered under the name with the values; with nothing
// registered (a fault of the program) logs it and opens nothing.
void abreComValores(const QString& nome, const QVariantMap& valores);

// Closes a child window from inside: the MDI child window that holds the
// widget, or the widget itself when it stands alone.
void fecha(QWidget* janela);

// Places the MDI child window that holds the widget at the top-left corner of
// the main window's working area.
void colocaNoCanto(QWidget* janela);

} // namespace Janelas
