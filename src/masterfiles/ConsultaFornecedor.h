#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// A supplier by its exact code, letter case aside, with what its situation
// says of it; nullopt when the file has no such code. Throws ErroBD when the
// file cannot be read.
namespace ConsultaFornecedor {

struct Fornecedor {
    QString codigo;
    QString nome;
    QString morada;
    QString local;
    QString codPost; // a tabpostal code
    QString contribuinte;
    QString situacao;
    bool descontos = false; // subject to withholdings
    QString cambio;         // currency code
    QString centroCusto;
    // Of its situation; a situation missing from situacoes blocks nothing.
    bool bloqueado = false;
    QString msgBloq;
};

std::optional<Fornecedor> procura(QSqlDatabase& db, const QString& codigo);
// The same look-up joined to a save's other reads: `encontrado` holds the
// answer once they have run.
void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<Fornecedor>& encontrado);

} // namespace ConsultaFornecedor
