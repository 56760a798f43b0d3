#pragma once

#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "printing/ControloImpressao.h"
#include "printing/CriterioListagem.h"
#include "printing/DocumentoImpressao.h"
#include "printing/WVSPrint.h"
#include "shell/Janelas.h"

#include "RespostasDialogo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>

// Report windows as their menu entries make them, their criteria and the
// previews their prints leave.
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

// The name of the control a focused part belongs to (a date's or an option
// list's field gives the control's).
inline QString nomeDoControlo(QWidget* w)
{
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    if (w && (qobject_cast<SelOpta*>(w->parentWidget()) || qobject_cast<Edatas*>(w->parentWidget())))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Closes the previews a print left on screen.
inline void fechaPrevisoes()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
            p->close();
}

// The document of the preview on screen; null when none is.
inline const DocumentoImpressao* previsao()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
            return &p->VP->documento();
    return nullptr;
}

// Clicks the print button with the answers given to its questions, after
// closing the previews an earlier print left; the document previewed, or null.
inline const DocumentoImpressao* imprime(QAbstractButton* botao, RespostasDialogo& r,
                                         std::initializer_list<int> respostas)
{
    fechaPrevisoes();
    for (int resposta : respostas)
        r.responde(resposta);
    botao->click();
    return previsao();
}

} // namespace AjudaJanelas
