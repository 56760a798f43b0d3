#pragma once

#include <QString>

// A question with up to two answer buttons and "&Cancelar": 1 for the first
// button, 2 for the second, 0 for "&Cancelar" or a closed box. An empty
// caption leaves its button out.
int PerguntaConfirmacao(const QString& titulo, const QString& mensagem, const QString& opcao1,
                        const QString& opcao2 = {});
