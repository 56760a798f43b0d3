#pragma once

#include "core/DescricaoPesquisa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Extra settings of a pick list.
struct OpcoesPesquisa {
    QVariantList valoresSufixo;  // bound to the "?" of the SQL suffix
    QList<int> colunasMontante;  // 1-based columns holding stored amounts
    QList<int> colunasData;      // 1-based columns holding stored dates
};

// Opens the shared pick list over `tabela` and waits for the user. The
// chosen row is left in ResultadoPesquisa (1..n, element 0 empty; all empty
// after a cancel). The lists hold one element per column, in column order;
// lists of different lengths, or a table or column that is no plain name,
// show "Arrays mal definidos !" and open nothing.
// `sufixoSQL` is "" or " WHERE ..." with "?" for the values in `opcoes`.
void PesquisaTabela(int colunaOrdem, const QString& titulo, const QString& sufixoSQL, const QStringList& campos,
                    const QStringList& titulos, const QList<int>& larguras, const QString& baseDados,
                    const QString& tabela, const OpcoesPesquisa& opcoes = {});

// The same from a description, over the given database (the open year's
// when none is given).
void PesquisaTabela(const DescricaoPesquisa& lista, const QString& baseDados = {});
