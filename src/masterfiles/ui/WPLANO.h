#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;
class QLineEdit;
class SelOpta;

// "Ficheiro Plano de Contas": the chart of budget headings over the
// maintenance component, with its filters by type and title. A new heading's
// type follows the length of its code; headings are entered one after the
// other; a heading that a movement uses cannot be deleted.
class WPLANO : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WPLANO* abre();

    // Shown by "N&ota": how a heading's code is laid out.
    static const QString TextoNota;

    // Its own buttons' steps.
    void Filtra();
    void Todos();
    void Nota();

    QLineEdit* l_chave;
    SelOpta* l_tipcha;
    QPushButton* Pesquisa;
    QPushButton* todos;
    QPushButton* Command1; // "N&ota"

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WPLANO(std::unique_ptr<Ligacao> ligacao);

    void montaFiltros();
    bool prefixoActivo() const;
    void poePrefixo();
    void propoeTipo();
};
