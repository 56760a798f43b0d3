/*
 * Keeps the registries that link menu keys and window names to the code that opens them.
 * Registration fills two maps, which the lookups then read; child windows open through the main
 * window when there is one, and otherwise alone, tracked by instance key.
 */
#include "shell/Janelas.h"

#include "controls/JanelaFilha.h"
#include "shell/AberturasRegistadas.h"
#include "shell/WOrvandel.h"

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

namespace {

// A local static is built on first use, so registration works however early it is called.
QHash<QString, Janelas::Registo>& registos()
{
    static QHash<QString, Janelas::Registo> r;
    return r;
}

QHash<QString, AberturaJanela>& aberturas()
{
    static QHash<QString, AberturaJanela> a;
    return a;
}

// Windows opened with no main window (tests), by instance key.
QHash<QString, QPointer<QWidget>>& soltas()
{
    static QHash<QString, QPointer<QWidget>> s;
    return s;
}

} // namespace

void RegistaJanela(const QString& chave, FabricaJanela fabrica, const QString& instancia)
{
    // Windows and routines share one map, so registering a key again replaces its earlier entry of
    // either kind.
    registos().insert(chave, {std::move(fabrica), {}, instancia.isEmpty() ? chave : instancia});
}

void RegistaAccao(const QString& chave, AccaoMenu accao)
{
    registos().insert(chave, {{}, std::move(accao), chave});
}

void RegistaAbertura(const QString& nome, AberturaJanela abertura) { aberturas().insert(nome, std::move(abertura)); }

namespace Janelas {

const Registo* procura(const QString& chave)
{
    // The pointer leads into the map: do not keep it across a later registration or limpa().
    const auto it = registos().constFind(chave);
    return it == registos().constEnd() ? nullptr : &it.value();
}

QStringList chaves()
{
    QStringList c = registos().keys();
    c.sort();
    return c;
}

QStringList nomesAberturas()
{
    QStringList n = aberturas().keys();
    n.sort();
    return n;
}

void limpa()
{
    registos().clear();
    aberturas().clear();
}

QWidget* abreFilha(const QString& instancia, const FabricaJanela& fabrica)
{
    if (WOrvandel* principal = WOrvandel::instancia()) {
        QMdiSubWindow* sub = principal->abre(instancia, fabrica);
        return sub ? sub->widget() : nullptr;
    }
    QPointer<QWidget>& solta = soltas()[instancia];
    // A closed window is deleted, which empties the QPointer; a hidden one is not reused either,
    // and the factory runs again.
    if (solta && solta->isVisible()) {
        solta->raise();
        solta->activateWindow();
        return solta;
    }
    solta = fabrica();
    if (solta) {
        // Nothing else owns a window that stands alone, so it deletes itself on closing.
        solta->setAttribute(Qt::WA_DeleteOnClose);
        solta->show();
    }
    return solta;
}

void abreComValores(const QString& nome, const QVariantMap& valores)
{
    const auto it = aberturas().constFind(nome);
    // An empty function registered under the name is treated as missing, because calling it would
    // throw.
    if (it == aberturas().constEnd() || !it.value()) {
        qWarning("Janela sem abertura registada: %s", qUtf8Printable(nome));
        return;
    }
    it.value()(valores);
}

void fecha(QWidget* janela) { JanelaFilha::fecha(janela); }

void colocaNoCanto(QWidget* janela) { JanelaFilha::colocaNoCanto(janela); }

} // namespace Janelas
