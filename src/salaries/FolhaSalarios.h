#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

// A salary sheet as the window builds it: pending salary postings gathered
// one by one, each with its record, until the sheet is closed under a
// ten-digit number (movfolha.numord). Reads run on the connection given and
// throw ErroBD on failure.
namespace FolhaSalarios {

constexpr int TamanhoNumero = 10;

// The number as the field keeps it: trimmed and filled on the left with "0"
// to ten characters; a longer text stays whole.
QString preencheNumero(const QString& texto);

// Ten digits; throws ErroBD when the number does not fit them.
QString formataNumero(qint64 numero);

// The number proposed for a new sheet: one more than the highest all-digit
// salary-sheet number of movfolha, 1 when there is none.
QString propostaNumero(QSqlDatabase& db);

// The number proposed when `numero` was taken meanwhile: its value + 1.
QString numeroApos(const QString& numero);

// One posting: a line of the sheet, or a row of the grid it is chosen from.
struct Linha {
    qint64 record = 0;
    QString data; // stored form
    Montante valor;
    QString rubrica;
    QString centroCusto;
};

// The line as the sheet's list shows it, exactly 36 characters: the date in
// the regional short form in 10, 8 blanks, the amount with 2 decimals
// right-aligned in 18.
QString textoLinha(const Linha& linha);

// The grid's statements: the pending postings, the postings of a closed
// sheet, or no row. Columns: data, valor, situacao, rubrica, centrocusto,
// observa1, the heading's title, the cost centre's description, record.
struct Consulta {
    QString sql;
    QVariantList valores;
};
Consulta pendentes();
Consulta daFolha(const QString& numero);
Consulta nenhuma();
enum ColunaGrelha { ColData, ColValor, ColSituacao, ColRubrica, ColCentroCusto, ColObserva, ColTitulo,
                    ColDescricaoCentro, ColRecord };

// Whether any sheet line carries the number (exact, in numord).
bool existe(QSqlDatabase& db, const QString& numero);

// A closed sheet found by its number: the date of its line found first and
// its postings (movfor, by date), as the window lists them.
struct Fechada {
    QString data;
    std::vector<Linha> linhas;
};
std::optional<Fechada> procura(QSqlDatabase& db, const QString& numero);

// True when a line already holds the record.
bool contemplado(const std::vector<Linha>& linhas, qint64 record);

// What the budget check is asked for when `nova` joins the sheet: it plus
// the lines already on its heading and cost centre (trimmed, any case). The
// lines on other headings are charged to theirs, not to this one.
Montante montanteOrcamento(const std::vector<Linha>& linhas, const Linha& nova);

Montante total(const std::vector<Linha>& linhas);

} // namespace FolhaSalarios
