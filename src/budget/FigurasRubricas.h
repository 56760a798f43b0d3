#pragma once

#include "core/Montante.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

// The figures of one heading (its exact code), for every cost centre: its
// budget movements by type over the whole year, and its open commitments,
// executed and paid amounts over a window of dates. Each equals the sum the
// per-heading routine gives (OrcamentoConta, CativosRubrica, DespesaRubrica,
// PagoRubrica) with a blank cost centre.
struct FigurasRubrica {
    QString rubrica;
    Montante inicial;
    Montante reforcos;
    Montante abates;
    Montante cativos;
    Montante executado;
    Montante pago;

    Montante dotacao() const { return inicial + reforcos - abates; }
};

// The key under which FigurasRubricas keeps a heading: its code with the
// letters A to Z folded to lower case, as the database compares codes.
QString chaveRubrica(const QString& rubrica);

// The figures of every heading that has a budget movement or a movfor row in
// the window, keyed by chaveRubrica and so in the database's order of codes;
// the window bounds are included and compared as text. Two reads, one of
// movplano and one of movfor, however many headings. Throws ErroBD when it
// cannot read.
QMap<QString, FigurasRubrica> FigurasRubricas(QSqlDatabase& db, const QString& dataInicial,
                                              const QString& dataFinal);
