#pragma once

#include "core/Montante.h"
#include "sheets/AssinaturasFolha.h"
#include "sheets/CCRubricas.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the observations of a supplier sheet print, read before the page is
// drawn: the signatories, the special text or the observation blocks, the
// sheet's date and its withholdings.
struct ObservacoesImpressas {
    // The observations of one heading and supplier pair that has a row: its
    // number among all the pairs of the tree (counted with or without a row)
    // and its non-blank lines as stored.
    struct Bloco {
        int numero = 0;
        QStringList linhas;
    };

    AssinaturasFolha assinaturas;
    // The special text when the sheet has one (not blank); it replaces the
    // observations.
    std::optional<QString> textoEspecial;
    std::vector<Bloco> blocos;
    // The non-blank general lines; none when the sheet has no row.
    std::optional<QStringList> gerais;
    // The date of the sheet's first line; invalid when missing.
    QDate data;
    // Set when a line withholds something; the sum is signed by afecta ("+"
    // 1, "-" -1, anything else 0).
    bool temDescontos = false;
    Montante descontos;

    // Throws ErroBD when a table cannot be read.
    static ObservacoesImpressas le(QSqlDatabase& db, const QString& folha, const CCRubricas& arvore);
};
