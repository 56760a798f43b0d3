#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The recapitulative map of suppliers: the lines of processed supplier
// sheets whose document date lies in the period, by supplier, and the cover
// list of the suppliers whose sum of those lines reaches the minimum. A
// supplier's total is the plain sum of its lines' amounts (no sign, no
// withholdings), the same in both parts. Every read throws ErroBD on failure.
namespace MapaRecapitulativo {

struct Criterios {
    QString dataInicial; // stored dates, bound as they stand
    QString dataFinal;
    Montante minimo;                   // a total equal to it qualifies
    std::optional<QString> fornecedor; // none: every supplier
};

struct Documento {
    QString dataFactura; // as stored
    QString numero;
    Montante valor;
    QString folha;
    QString dataFolha; // as stored
    QString requisicoes; // "(n)" for each linked requisition, comma-separated
};

struct Fornecedor {
    QString codigo;
    QString nome;
    QString contribuinte;
    Montante total;
    std::vector<Documento> documentos; // by document date, then as entered
};

// A row of the cover list.
struct Rosto {
    QString codigo;
    QString nome;
    QString morada;
    QString codigoPostal;
    QString localidade;
    QString contribuinte;
    QString telefone;
    bool escolhido = true; // passes the supplier criterion
};

struct Resultado {
    bool temLinhas = false; // the period holds at least one processed line of a known supplier
    // Every supplier reaching the minimum whose postal code is known, in code
    // order, chosen or not.
    std::vector<Rosto> rosto;
    // The qualifying suppliers (chosen and reaching the minimum), in code order.
    std::vector<Fornecedor> fornecedores;
};

Resultado calcula(QSqlDatabase& db, const Criterios& criterios);

// The requisition numbers of a document as the map prints them: each in
// parentheses, one comma between.
QString textoRequisicoes(const std::vector<QString>& numeros);

} // namespace MapaRecapitulativo
