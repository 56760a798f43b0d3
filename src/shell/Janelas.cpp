#include "shell/Janelas.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

QHash<QString, Janelas::Registo>& registos()
{
    static QHash<QString, Janelas::Registo> r;
    return r;
}

QMdiSubWindow* molduraDe(QWidget* janela)
{
    for (QWidget* w = janela; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    }
    return nullptr;
}

} // namespace

void RegistaJanela(const QString& chave, FabricaJanela fabrica, const QString& instancia)
{
    registos().insert(chave, {std::move(fabrica), {}, instancia.isEmpty() ? chave : instancia});
}

void RegistaAccao(const QString& chave, AccaoMenu accao)
{
    registos().insert(chave, {{}, std::move(accao), chave});
}

namespace Janelas {

const Registo* procura(const QString& chave)
{
    const auto it = registos().constFind(chave);
    return it == registos().constEnd() ? nullptr : &it.value();
}

void limpa() { registos().clear(); }

void fecha(QWidget* janela)
{
    if (QMdiSubWindow* sub = molduraDe(janela))
        sub->close();
    else if (janela)
        janela->close();
}

void colocaNoCanto(QWidget* janela)
{
    if (QMdiSubWindow* sub = molduraDe(janela))
        sub->move(0, 0);
}

} // namespace Janelas
