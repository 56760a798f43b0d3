#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What a pick list shows: its caption, the table and the rows of it that
// are offered, the columns with their titles and widths, and the column it
// starts sorted on. Data only, so that the rules can keep the lists of the
// codes they check beside the checks.
struct DescricaoPesquisa {
    QString titulo;
    QString tabela;
    QString condicao;        // "" or " WHERE ..." with "?" for `valores`
    QVariantList valores;
    QStringList campos;      // column order
    QStringList titulos;
    QList<int> larguras;     // in units of 125 twips
    int colunaOrdem = 1;     // 1-based
    QList<int> colunasMontante; // 1-based: stored amounts, shown regionally
    QList<int> colunasData;     // 1-based: stored dates, shown regionally
};
