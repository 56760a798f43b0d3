/*
 * Builds the rows that tests of the supplier summary map start from, on top of the database of
 * FornecedoresTeste. Each helper inserts one row from a struct whose defaults already form a plain
 * processed invoice, so a test names only the fields it cares about. Nothing ties the rows
 * together but their codes, which the tests must keep matching.
 */
#pragma once

#include "AjudaFornecedores.h"

// Suppliers with their postal codes, processed supplier-sheet lines and the
// requisitions linked to their documents.
class MapaTeste : public FornecedoresTeste {
protected:
    void SetUp() override
    {
        FornecedoresTeste::SetUp();
        // This is the default codPost of Ficha, so a supplier gets a known postal code unless the
        // test names another.
        Sql::executa(*db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-100', 'Ponta Delgada')");
    }

    struct Ficha {
        QString codigo;
        QString nome;
        QString codPost = QStringLiteral("9500-100");
        QString contribuinte = {};
        QString morada = {};
        QString telefone = {};
    };
    void ficha(const Ficha& f)
    {
        Sql::executa(*db,
                     "INSERT INTO fornecedor (CODIGO, NOME, CodPost, CONTRIBUINTE, MORADA, TELEFONE) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {f.codigo, f.nome, f.codPost, f.contribuinte, f.morada, f.telefone});
    }

    // The defaults describe invoice F1 of 100.00 on sheet 0000000012, dated five days after the
    // document.
    struct Linha {
        QString fornecedor = QStringLiteral("00000001");
        QString numero = QStringLiteral("F1");
        // In cents, so 10000 is 100.00; linha() converts it to the database form.
        qint64 centimos = 10000;
        QString data = QStringLiteral("2026-02-10");
        QString tipo = QStringLiteral("FT");
        QString folha = QStringLiteral("0000000012");
        QString dataFolha = QStringLiteral("2026-02-15");
        QString natureza = QStringLiteral("F");
        QString aberto = QStringLiteral("N");
        QString afecta = QStringLiteral("+");
        qint64 descv = 0; // withholdings, in cents
    };
    void linha(const Linha& l)
    {
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, datafact, valor, "
                     "natureza, aberto, afecta, descv) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {l.folha, l.dataFolha, l.fornecedor, l.tipo, l.numero, l.data,
                      Montante::deCentimos(l.centimos).paraBD(), l.natureza, l.aberto, l.afecta,
                      Montante::deCentimos(l.descv).paraBD()});
    }
    // The supplier, type and number must repeat those of a line for the requisition to belong to
    // it.
    void ligacao(const QString& fornecedor, const QString& tipo, const QString& numero, const QString& requisicao)
    {
        Sql::executa(*db, "INSERT INTO ligacao (fornecedor, facttipo, facnum, reqnum) VALUES (?, ?, ?, ?)",
                     {fornecedor, tipo, numero, requisicao});
    }
    // Fills with zeros to eight characters: codigo(1) gives "00000001", the default supplier of
    // Linha. A longer number is not cut.
    static QString codigo(int n) { return QString::number(n).rightJustified(8, u'0'); }
};
