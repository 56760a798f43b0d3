#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The parts of the program built as plug-ins of their own, loaded at their
// first use: what only some users need (the mail library and its TLS
// libraries, the chart library) costs the others neither start-up time nor
// memory. A plug-in is found, by its name without prefix or suffix
// ("publ_correio"), in the folder "modulos" beside the program, in the build
// tree's beside the test programs, or where the installation puts them.
namespace Modulo {

// The folders searched, in order.
QStringList pastas();

// The plug-in's object, loaded once and kept until the program ends. Throws
// ErroBD (ChamadaInvalida, saying which part could not be loaded) when the
// plug-in is missing or is not what `iid` names.
QObject* carrega(const QString& nome, const char* iid);

// The same as the interface T declared with Q_DECLARE_INTERFACE.
template <class T>
T* carrega(const QString& nome)
{
    return qobject_cast<T*>(carrega(nome, qobject_interface_iid<T*>()));
}

} // namespace Modulo
