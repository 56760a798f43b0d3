#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The rows of the chart of headings listing: the headings of a range of
// codes, of every kind or of one.
namespace ListagemPlano {

enum class Tipo { Todas, Movimento, Intermedia, Base };

struct Rubrica {
    QString codigo;
    QString titulo; // 50 blanks when Null
    QString tipo;   // "M", "I", "B", or anything else the row holds
};

struct Resultado {
    bool planoVazio = false; // the chart has no heading at all
    std::vector<Rubrica> rubricas;
};

// "Movimento", "Intermédia", "Base"; "" for any other kind.
QString palavraTipo(const QString& tipo);

// The headings from the first whose code is equal to or after `inicial` up
// to the last not after `final`, codes compared as text (letter case aside,
// as the chart's index orders them), in code order. One kind keeps only the
// headings of exactly that kind. Throws ErroBD.
Resultado calcula(QSqlDatabase& db, const QString& inicial, const QString& final, Tipo tipo);

// The first and the last heading of the chart (code and title), or none for
// an empty chart. Throws ErroBD.
std::optional<std::pair<Rubrica, Rubrica>> extremos(QSqlDatabase& db);

} // namespace ListagemPlano
