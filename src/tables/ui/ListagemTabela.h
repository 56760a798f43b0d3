#pragma once

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QSqlDatabase>

#include <functional>
#include <vector>

class cPrinter;

// One listing of a reference table: its pages, as the shared listing engine
// lays them out, and its rows, read from the table and made into lines.
struct ListagemTabela {
    enum class Qual {
        TabPostal,
        Bancos,
        Familias,
        Situacoes,
        CentroCusto,
        Utilizadores,
        Cambios,
        TiposMov,
        Ilhas,
        Concelhos,
        Freguesias,
    };

    DescricaoListagem descricao;
    std::function<std::vector<LinhaListagem>(QSqlDatabase&)> linhas;

    static ListagemTabela de(Qual qual);
};

// Every reference-table listing: the destination prompt; the rows read on a
// connection of its own to the open year, closed before the document is
// shown; "Não existem movimentos!" and no document for an empty table; the
// pages under the entity's name; Show. A connection or read that fails is
// shown through MostraErro and prints nothing. False when nothing was shown
// or printed.
bool ImprimeListagemTabela(cPrinter& job, const ListagemTabela& listagem);
