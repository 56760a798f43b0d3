#pragma once

#include "printing/CriterioListagem.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <memory>

// Report windows as their menu entries make them, and their criteria.
namespace AjudaJanelas {

// The entry's window, shown and active; null when the entry has none.
inline std::unique_ptr<QWidget> abre(const QString& chave)
{
    const Janelas::Registo* registo = Janelas::procura(chave);
    if (!registo || !registo->fabrica)
        return nullptr;
    std::unique_ptr<QWidget> w(registo->fabrica());
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

// The criterion whose code field has this name.
inline CriterioListagem* criterio(QWidget* janela, const QString& campo)
{
    auto* codigo = janela->findChild<QLineEdit*>(campo);
    return codigo ? qobject_cast<CriterioListagem*>(codigo->parentWidget()) : nullptr;
}

} // namespace AjudaJanelas
