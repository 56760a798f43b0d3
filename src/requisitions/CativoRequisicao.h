#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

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

// Adds the row, inside the caller's transaction, for the user given; returns
// its record. The heading and the cost centre are judged again here and
// stored as their tables hold them; the date must be a real day. Throws
// ErroBD, with nothing written, for a refused code (the dialog's message) or
// date, and when the row cannot be written.
qint64 adiciona(QSqlDatabase& db, const Cativo& c, const QString& utilizador);

} // namespace CativoRequisicao
