#pragma once

#include "core/Montante.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// Moves movements already in payment sheets, or holding budget as
// commitments, from one heading and cost centre to another. Only heading and
// cost-centre fields change: neither the chart nor the budget movements.
namespace MudancaRubricas {

enum class Modo { Executados, CativosAutomaticos, CativosRequisicoes };

struct Filtro {
    QString rubrica;     // prefix of the heading; blank: every heading
    QString centroCusto; // blank: every cost centre
    QString numFolha;    // first mode only; blank: every sheet
};

// One candidate. The old heading and cost centre are kept as stored (Null
// included), so that processing finds the very rows that were listed.
struct Candidato {
    QVariant natureza;
    QString numero;     // sheet number, "tipo - numero" or requisition number
    QString numeroChave; // the number the rows are found by
    QString data;       // stored date
    Montante valor;
    QVariant rubrica;
    QVariant centroCusto;
    qint64 record = 0;  // the movement, in the automatic-commitment mode
    // Destination, empty until assigned.
    QString rubricaDestino;
    QString centroCustoDestino;

    bool ordenados() const { return natureza.toString().compare(QLatin1String("O"), Qt::CaseInsensitive) == 0; }
};

// The text of the "Natureza" column.
QString textoNatureza(Modo modo, const Candidato& c);

// The candidates of a mode, in the order the list shows them.
QList<Candidato> pesquisa(QSqlDatabase& db, Modo modo, const Filtro& filtro);

// The destination of an assignment checked as the field-leave checks do:
// the message that refuses it, or nullopt. On acceptance the codes are put
// in the stored form of the chart and of the cost-centre table.
std::optional<QString> verificaDestino(QSqlDatabase& db, QString& rubrica, QString& centroCusto);

// Writes each candidate that has a destination, one transaction per
// candidate. A failure throws ErroBD: that candidate is rolled back, those
// before it stay written, those after it are not touched. Returns how many
// were written.
int processa(QSqlDatabase& db, Modo modo, const QList<Candidato>& candidatos);

} // namespace MudancaRubricas
