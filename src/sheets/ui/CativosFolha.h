#pragma once

#include "core/Montante.h"

#include <QString>

#include <functional>

class QWidget;

// What the commitment-attribution window is given for one invoice of a
// payment sheet. Its list is the supplier's open requisition commitments,
// which it reads itself with the supplier's code bound.
struct DadosCativos {
    QString TipoNum;     // type, " - ", number
    QString NomeFor;     // supplier's name
    QString ValorDoc;    // the invoice's amount as shown
    QString XTotal;      // the line's value text
    QString LFolhaNum;   // sheet number
    QString LFornecedor; // supplier code
    QString LFactTipo;
    QString LFactNum;
    QString LRubrica;    // the invoice's heading
    Montante Saldo;      // the part of the invoice still open to links
};

// Shows the commitment-attribution window modally for the invoice;
// `atribuido` runs after each attribution the window commits, so that the
// caller reads its links again.
void mostraCativos(QWidget* pai, const DadosCativos& dados, const std::function<void()>& atribuido);

// Puts a window of the caller's own in its place (tests); an empty function
// puts the real one back.
using MostraCativos = std::function<void(QWidget*, const DadosCativos&, const std::function<void()>&)>;
void defineMostraCativos(MostraCativos mostra);
