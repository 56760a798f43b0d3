#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// What a printed receipt shows, computed afresh from the payment-sheet lines
// before its page is drawn: a supplier's receipt for its lines of one sheet
// and heading, or the Treasury's receipt for a sheet's withholdings.
struct ReciboImpresso {
    // A heading row: its trimmed code, the sum of its lines and the five
    // texts of its code by levels.
    struct Rubrica {
        QString conta;
        Montante valor;
        std::array<QString, 5> niveis;
        friend bool operator==(const Rubrica&, const Rubrica&) = default;
    };

    // The width of a line of words, and of a line of the invoice list.
    static constexpr int LarguraExtenso = 70;
    static constexpr int LarguraFacturas = 103;

    bool tesouraria = false;
    QString folha;  // trimmed
    QString recibo; // trimmed
    // One row per heading, in the order its lines first come.
    std::vector<Rubrica> rubricas;
    Montante total;
    // "numfact/date" of every line taken, sorted without regard to case.
    QStringList facturas;
    // The printed lines of the words and of the invoice list.
    QStringList linhasExtenso;
    QStringList linhasFacturas;

    // The payee: the supplier's name and address, or the Treasury's.
    QString nome;
    QString morada;
    // The supplier receipt's own lines: its tax number, and its locality with
    // postal code and place.
    std::optional<QString> contribuinte;
    std::optional<QString> localidade;

    // From configura: the five header lines, the receipt sentence followed by
    // the total, and the footer line.
    std::array<QString, 5> cab;
    QString frase;
    QString rodape;

    // The supplier's lines of the sheet whose trimmed heading is the trimmed
    // `rubrica`, each counting sign x (valor - descv); the code by levels in
    // full or in its short form. A supplier not on file leaves its texts empty.
    // Throws ErroBD when a table cannot be read.
    static ReciboImpresso doFornecedor(QSqlDatabase& db, const QString& folha, const QString& fornecedor,
                                       const QString& numRecibo, const QString& rubrica, bool contaCompleta);
    // The sheet's lines that withhold something (descv not 0 nor Null), each
    // counting sign x descv, in entry order; the code in full. Throws ErroBD.
    static ReciboImpresso daTesouraria(QSqlDatabase& db, const QString& numRec, const QString& numFolha);

    // The total in words followed by "." in lines of 70: each line that is
    // not blank, the last filled with "*" to 70 characters.
    static QStringList extensoEmLinhas(Montante total);
    // The invoice texts joined, each followed by " , ". Up to 103 characters
    // (blanks around them aside) one line, filled with "*" to 103; a longer
    // list its first 104 characters, then the rest less the closing " , " in
    // lines of 104 (an empty line when nothing is left).
    static QStringList facturasEmLinhas(const QStringList& facturas);
};
