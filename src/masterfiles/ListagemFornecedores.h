#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The rows of the supplier listing: the suppliers read once, in name or code
// order, filtered, and grouped under the families in code order.
namespace ListagemFornecedores {

enum class Tipo { Todos, Interno, Externo };

struct Filtro {
    bool todasFamilias = true;
    QString familia;         // the family asked for when not all
    bool subdivisao = true;  // a heading per family (all families only)
    Tipo tipo = Tipo::Todos;
    std::optional<QString> banco; // none: every bank
    std::optional<QString> codPostal;
    std::optional<QString> situacao;
    bool numerica = false; // code order, else name order
};

// A supplier as printed: a Null field as the blanks the layout keeps for it.
struct Fornecedor {
    QString codigo;
    QString nome;
    bool interno = false;
    QString contribuinte;
    QString telefone;
    QString fax;
    QString nib; // trimmed
    QString banco;
};

struct Familia {
    QString codigo;
    QString descricao;
    bool cabecalho = false; // printed as a heading
    std::vector<Fornecedor> fornecedores;
};

struct Resultado {
    bool semFornecedores = false; // the supplier file has no row at all
    std::vector<Familia> familias;
};

// Whether a field passes a filter: a Null field always does; otherwise both
// trimmed and equal, letter case counting. No filter passes everything.
bool passa(const std::optional<QString>& campo, const std::optional<QString>& filtro);

// Throws ErroBD.
Resultado calcula(QSqlDatabase& db, const Filtro& filtro);

} // namespace ListagemFornecedores
