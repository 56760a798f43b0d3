#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <cstddef>
#include <vector>

// The map of the non-refundable subsidies paid in a period: the subsidy
// documents that stand in a payment sheet, by heading, with their place,
// beneficiary and amount.
namespace MapaSubsidios {

// What the selection window says. A code goes into its clause as it
// stands; a ticked "all" box adds no clause.
struct Filtro {
    bool todasIlhas = true;
    QString ilha;
    bool todosConcelhos = true;
    QString concelho;
    bool todasFreguesias = true;
    QString freguesia;
    bool todosFornecedores = true;
    QString fornecedor;
    bool todasRubricas = true;
    QString rubrica;
    QString dataInicial; // "yyyy-mm-dd", both included
    QString dataFinal;
};

// A clear box whose code is blank refuses the map, in this order. The
// island has no such check: an empty island matches nothing.
enum class Recusa { Nenhuma, SemConcelho, SemFreguesia, SemFornecedor, SemRubrica };
Recusa verifica(const Filtro& filtro);

// The statement and its bound values.
struct Consulta {
    QString sql;
    QVariantList valores;
};
Consulta consulta(const Filtro& filtro);

// One subsidy document with the names its codes have (Null and not found
// read as "").
struct Linha {
    QString rubrica;
    QString ilha;
    QString concelho;
    QString freguesia;
    QString fornecedor;
    QString nome;         // the supplier's
    QString contribuinte; // the supplier's tax number
    QString nomeIlha;
    QString nomeConcelho;
    QString nomeFreguesia;
    QString encLegal;
    QString jof;
    QString finalidade;
    Montante valor;
    QString folhaNum;
};

// The rows in heading order (the spellings of one code apart), then by
// island, municipality, parish, supplier and date; none when a bound of the
// period is no day. Throws ErroBD when it cannot read.
std::vector<Linha> calcula(QSqlDatabase& db, const Filtro& filtro);

// The window's place codes as they stand when the map is asked for.
struct Locais {
    QString ilha;
    QString concelho;
    QString freguesia;
};

// The place column: the names down to the last place the window holds
// (a text of blanks counts), all three when it holds none.
QString textoLocal(const Linha& linha, const Locais& janela);

// The parts of a heading code such as 01.01.01.010101.A: the chapter (01),
// the division (01.01), the heading (010101) and the programme (01).
struct PartesRubrica {
    QString capitulo;
    QString divisao;
    QString rubrica;
    QString programa;
};
PartesRubrica partes(const QString& rubrica);

// A run of rows of one heading, by the exact text of its code.
struct Grupo {
    QString rubrica;
    std::size_t primeira = 0; // index of its first row
    std::size_t fim = 0;      // one past its last
    Montante total;
};
std::vector<Grupo> agrupa(const std::vector<Linha>& linhas);

} // namespace MapaSubsidios
