#pragma once

#include "core/Montante.h"
#include "masterfiles/ConsultaFornecedor.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class LeiturasJuntas;

// The code fields of the entry windows: movement type, supplier, budget
// heading, cost centre and currency.
enum class TipoCodigo { TipoMovimento, Fornecedor, Rubrica, CentroCusto, Cambio };

// What a code is checked for: a document to post, or a criterion of the
// documents list, which takes a heading of any kind and a blocked supplier.
enum class UsoCodigo { Lancamento, Filtro };

// What the check of a typed code found.
struct VeredictoCodigo {
    enum class Resultado {
        Vazio,       // nothing typed: no check, no message
        Inexistente, // no such code: the field is emptied
        Recusado,    // found, but not usable here (blocked supplier, heading not of movement)
        Aceite,
    };
    Resultado resultado = Resultado::Vazio;
    QString codigo;    // the typed code normalised, as the field then holds it
    QString mensagem;  // why it was refused
    QString descricao; // description, name or title of what was found
    QString afecta;    // movement type: its sign
    Montante taxa;     // currency: its rate
    std::optional<ConsultaFornecedor::Fornecedor> fornecedor;
    bool temCativos = false; // supplier: has requisition commitments

    bool aceite() const { return resultado == Resultado::Aceite; }
};

// Finds and judges a typed code. Rules only: nothing is written and nothing
// shown; every lookup is an exact match on the code, letter case aside.
namespace VerificaCodigo {

// The code as it is looked up and kept: trimmed; type and cost centre in
// upper case; the supplier in upper case and left-padded with "0" to 8; the
// heading and the currency as typed.
QString normaliza(TipoCodigo tipo, const QString& texto);

// The message of a code that is not there ("Tipo de Movimento Inexistente !").
QString mensagemInexistente(TipoCodigo tipo);

// Throws ErroBD when a table cannot be read.
VeredictoCodigo verifica(QSqlDatabase& db, TipoCodigo tipo, const QString& texto,
                         UsoCodigo uso = UsoCodigo::Lancamento);

// The same check joined to a save's other reads, so that all its codes are
// looked up in one round trip: the function returned gives the verdict once
// they have run.
std::function<VeredictoCodigo()> verifica(LeiturasJuntas& juntas, TipoCodigo tipo, const QString& texto,
                                          UsoCodigo uso = UsoCodigo::Lancamento);

} // namespace VerificaCodigo
