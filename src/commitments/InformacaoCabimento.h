#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The content of the budget availability note of a commitment, gathered
// before anything is laid out: the header lines, the heading split level by
// level with the chart's titles, and the eight lines from the heading's
// initial allocation to the balance left after the commitment.
namespace InformacaoCabimento {

// What the note is asked for: the commitment's heading, initiative, note
// number, date ("yyyy-mm-dd") and amount.
struct Pedido {
    QString rubrica;
    QString iniciativa;
    QString numeroInformacao;
    QString data;
    Montante valor;
};

// The budget engine's sums of the heading over the year, every cost centre.
struct Somas {
    Montante inicial;   // OrcamentoConta "I"
    Montante reforcos;  // OrcamentoConta "R"
    Montante abates;    // OrcamentoConta "A"
    Montante pago;      // PagoRubrica
    Montante cativos;   // CativosRubrica
    Montante executado; // DespesaRubrica
};

struct Conteudo {
    std::array<QString, 5> cabecalhos; // Cab1 to Cab5
    QString ano;
    std::array<QString, 5> segmentos;  // chapter, division, subdivision, code, alínea
    std::array<QString, 5> titulos;    // the chart's titles of the cumulative keys
    QString iniciativa;
    QString numeroInformacao;
    QString data;                      // as stored
    std::array<Montante, 8> valores;   // signed, as computed
    std::array<QString, 8> linhas;     // as printed
};

// ImpContac of the settings (section "IMPFOLHA"): 1 when missing; a stored
// text that is no number reads as 0.
int impContac();

// The five segments of a heading code: with ImpContac 1 from its first
// character, with any other value from its fourth (no subdivision). A
// position past the end gives an empty segment.
std::array<QString, 5> segmentos(const QString& rubrica, int impContac);

// The cumulative keys of the titles: each segment joined to the key before
// it with ".".
std::array<QString, 5> chaves(const std::array<QString, 5>& segmentos);

// The eight lines, signed. Line 5 takes this commitment out of the
// committed sum and adds what is executed but not paid; line 6 is the
// balance before the commitment, line 8 after it.
std::array<Montante, 8> linhas(const Somas& somas, Montante valor);

// The lines as printed, two decimals with the regional separators; lines 2,
// 3, 4 and 7 without their sign.
std::array<QString, 8> textosLinhas(const std::array<Montante, 8>& valores);

// The note of the stored commitment `record`: its heading, observa1 (the
// initiative), observa2 (the note number), date and amount, read as they
// are stored now; nullopt when the row is gone. Throws ErroBD.
std::optional<Pedido> pedidoDoCativo(QSqlDatabase& db, qint64 record);

// The six sums, in the order the note asks them, over the year's whole
// window. Throws ErroBD.
Somas somas(QSqlDatabase& db, const QString& rubrica, const QString& ano);

// Everything the note prints, for the open year `ano`. A missing configura
// row, heading of the chart or setting leaves its texts empty; a database
// that cannot be read throws ErroBD.
Conteudo le(QSqlDatabase& db, const Pedido& pedido, const QString& ano);
// The same with ImpContac given.
Conteudo le(QSqlDatabase& db, const Pedido& pedido, const QString& ano, int impContac);

} // namespace InformacaoCabimento
