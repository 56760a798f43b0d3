#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Tabela de Situações": a situation may block its suppliers, with the
// message that the document windows then show.
class WSITUACAO : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WSITUACAO* abre();

private:
    explicit WSITUACAO(std::unique_ptr<Ligacao> ligacao);
};
