#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;

// What the list choice of the helper object (EDiv::Alert) needs of the
// pick-one-from-a-list window. The window itself sets ItemEscolhido when it
// closes: the 1-based row chosen, or 0 when the user cancelled.
class EscolhaLista {
public:
    virtual ~EscolhaLista() = default;

    virtual QDialog& janela() = 0;
    virtual void limpa() = 0;
    virtual void acrescenta(const QString& opcao) = 0;
    // Sizes the list to its rows and the window around it.
    virtual void dimensiona(int linhas) = 0;

    // A fresh window for one choice. The program's own window is installed
    // at start-up; until then a plain list dialog stands in for it.
    using Fabrica = std::function<std::unique_ptr<EscolhaLista>()>;
    static void defineFabrica(Fabrica fabrica);
    static std::unique_ptr<EscolhaLista> cria();
};
