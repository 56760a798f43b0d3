#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class LeiturasJuntas;

// The commitment row of a requisition: the movfor row of tipo "RE" that holds
// its amount against one heading and cost centre (situacao "C") until the
// payment sheets give it to invoices. Purchase and transport requisitions
// write it alike, each in its own transaction.
namespace CativoRequisicao {

// What the commitment dialog refuses in a code, and the rule with it.
inline const QString CentroInexistente = QStringLiteral("Código não encontrado na tabela ! ");
inline const QString RubricaInexistente = QStringLiteral("Conta não encontrada no plano ! ");
inline const QString RubricaSemMovimento = QStringLiteral("Só pode introduzir o orçamento em contas de movimento ! ");

struct Cativo {
    QString numero; // the requisition's ("T" + number for a transport requisition)
    QString fornecedor;
    QString data; // the requisition date, "yyyy-mm-dd"
    QString observacao; // its first 50 characters are kept
    QString centroCusto;
    QString rubrica;
    Montante valor;
};

// The month (1 to 12) of a requisition date; throws ErroBD "Data Inválida !"
// unless it is a real "yyyy-mm-dd" day.
int mes(const QString& data);

// Adds the row, inside the caller's transaction (one of its own when the
// caller has none), for the user given; returns its record. The heading and
// the cost centre are judged again here and stored as their tables hold them;
// the date must be a real day. Throws ErroBD, with nothing written, for a
// refused code (the dialog's message) or date, and when the row cannot be
// written.
qint64 adiciona(QSqlDatabase& db, const Cativo& c, const QString& utilizador);

// The same in two steps joined to the caller's save, each in its round trip:
// the look-ups of the codes join the save's reads (`leituras`); the function
// returned, called once they have run, judges them as adiciona() does and
// joins the row and its sums check to the save's writes (`escritas`, which
// let writes in), `record` holding the row's record once they have run.
using Escrita = std::function<void(LeiturasJuntas& escritas, qint64& record)>;
Escrita adiciona(LeiturasJuntas& leituras, const Cativo& c, const QString& utilizador);

} // namespace CativoRequisicao
