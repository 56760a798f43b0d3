#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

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

} // namespace ConsultaFornecedor
