#pragma once

#include "core/Montante.h"

#include <QString>

#include <optional>

// A supplier document as the entry window holds it when it is posted.
// Dates are stored-form texts ("yyyy-mm-dd", "" when none); texts are as
// typed.
struct DocumentoFornecedor {
    // The withholding worked out for the document.
    struct Desconto {
        int tipo = 0; // TipoDesconto 1 to 4; 0 when none was chosen
        Montante percentagem;
        Montante valor;
    };
    // The subsidy data confirmed for the document.
    struct Subsidio {
        QString ilha;
        QString concelho;
        QString freguesia;
        QString encLegal;
        QString jof;
        QString finalidade;
    };

    QString data;
    bool usaDataAlternativa = false;
    QString dataAlternativa;
    QString numero;
    QString tipo;
    bool portaria = false;
    QString fornecedor;
    QString rubrica;
    QString centroCusto;
    QString cambio;
    Montante valor;      // as on the document, in its currency
    Montante valorFinal; // after the exchange rate: what is stored
    QString observa1;
    QString observa2;
    QString intervCom;
    QString codProgOper;
    std::optional<Desconto> desconto;
    std::optional<Subsidio> subsidio;
};
