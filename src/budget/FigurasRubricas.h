#pragma once

#include "core/Montante.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The figures of one heading (its exact code), for every cost centre: its
// budget movements by type over the whole year, and its open commitments,
// executed and paid amounts over a window of dates. Each equals the sum the
// per-heading routine gives (OrcamentoConta, CativosRubrica, DespesaRubrica,
// PagoRubrica) with a blank cost centre.
struct FigurasRubrica {
    QString rubrica;
    QString centroCusto; // grouped by cost centre: trimmed and upper-cased
    Montante inicial;
    Montante reforcos;
    Montante abates;
    Montante cativos;
    Montante executado;
    Montante pago;
    // Read with OpcoesFiguras::balanco: the commitments and expenses dated
    // before the window (cativos and executado then hold those within it).
    Montante cativosAntes;
    Montante executadoAntes;
    // Read with OpcoesFiguras::orcamentoAte: the budget movements dated up
    // to that day, and how many of them there are, of any type.
    Montante inicialAte;
    Montante reforcosAte;
    Montante abatesAte;
    int movimentosAte = 0;
    // Read with OpcoesFiguras::documentos only.
    Montante documentos;

    Montante dotacao() const { return inicial + reforcos - abates; }
    Montante revisao() const { return reforcos - abates; }

    // Adds the amounts; the code and cost centre stay this one's.
    FigurasRubrica& operator+=(const FigurasRubrica& outra);
};

// How FigurasRubricas reads; the defaults give the whole year's budget and
// one entry per heading.
struct OpcoesFiguras {
    // Budget movements dated from the first day to the second only, both
    // included, compared as stored text; none: every date.
    std::optional<std::pair<QString, QString>> periodoOrcamento;
    // One entry per heading and cost centre, keyed by chaveRubrica(rubrica,
    // centro): the cost centre trimmed and without case, a row with none
    // under "".
    bool porCentroCusto = false;
    // Reads movfor too; without it commitments, executed and paid stay 0.
    bool execucao = true;
    // Reads movfor as the budget-against-execution balance counts it, in
    // place of the per-heading sums: every commitment (situation "C", in
    // cativos) and every expense ("P", in executado) of any type, the amount
    // negated for the sign "-" and kept for any other; a commitment dated by
    // data, an expense by datafolha (by data when it has none); a linked
    // requisition commitment left out, and a row whose date is no real day.
    // Rows dated before the window go to cativosAntes and executadoAntes,
    // rows after it nowhere. Paid stays 0.
    bool balanco = false;
    // Also sums, apart, the budget movements dated up to this day (rows whose
    // date is no real day left out): inicialAte, reforcosAte, abatesAte and
    // movimentosAte.
    std::optional<QString> orcamentoAte;
    // One entry per code as stored, letter case included, keyed by the code
    // itself (and, by cost centre, U+0000 and the centre): for sums that
    // compare codes with regard to case.
    bool casoExacto = false;
    // With execucao and without balanco, also the signed amount of every
    // processed document and open commitment at any date ("-" subtracts,
    // "N" counts 0, any other sign adds), in the same read: the window then
    // bounds the other figures only.
    bool documentos = false;
    // Reads of movfor only what was paid in the window (pago); commitments
    // and executed stay 0, and documentos is not read. The read then passes
    // over the paid rows alone, with no link test.
    bool soPago = false;
};

// The key under which FigurasRubricas keeps a heading: its code with each
// character folded as the database compares codes (SemCaixa).
QString chaveRubrica(const QString& rubrica);
// The key of a heading and cost centre (grouped by cost centre): the
// heading's key, U+0000, then the cost centre trimmed and upper-cased; so a
// heading's cost centres follow one another, before the codes that begin
// with its own.
QString chaveRubrica(const QString& rubrica, const QString& centroCusto);

// The figures of every heading that has a budget movement or a movfor row in
// the window, keyed by chaveRubrica and so in the database's order of codes;
// the window bounds are included and compared as text. Two reads, one of
// movplano and one of movfor, however many headings. Throws ErroBD when it
// cannot read.
QMap<QString, FigurasRubrica> FigurasRubricas(QSqlDatabase& db, const QString& dataInicial,
                                              const QString& dataFinal, const OpcoesFiguras& opcoes = {});

// A heading's figures by cost centre: the heading's key (chaveRubrica of its
// code) and one entry a cost centre, trimmed and upper-cased (a row with none
// under ""), in the centres' order.
struct CentrosRubrica {
    QString chave;
    std::vector<FigurasRubrica> centros;
};

// The same figures as FigurasRubricas by cost centre (porCentroCusto, set
// here whatever the options say), as a list of headings in the order of
// their keys: the map's entries in the map's order, each heading's centres
// together, with no key made for each. For readers that walk every heading
// and look up a heading's centres.
std::vector<CentrosRubrica> FigurasRubricasPorCentro(QSqlDatabase& db, const QString& dataInicial,
                                                     const QString& dataFinal, const OpcoesFiguras& opcoes = {});

class GruposFiguras;
class LeiturasJuntas;

// The figures of FigurasRubricasPorCentro read together with other reads:
// joined to `juntas` when made, taken (lista) once the reads ran. On a server
// they then cost no round trip of their own, and the server runs the next
// read while their rows are grouped.
class FigurasPorCentroJuntas {
public:
    FigurasPorCentroJuntas(LeiturasJuntas& juntas, const QString& dataInicial, const QString& dataFinal,
                           const OpcoesFiguras& opcoes = {});
    ~FigurasPorCentroJuntas();
    FigurasPorCentroJuntas(const FigurasPorCentroJuntas&) = delete;
    FigurasPorCentroJuntas& operator=(const FigurasPorCentroJuntas&) = delete;

    std::vector<CentrosRubrica> lista();

private:
    std::unique_ptr<GruposFiguras> grupos_;
};

// The heading of that code in such a list (its code as chaveRubrica folds
// it), by one binary search; none when it has no figures.
const CentrosRubrica* centrosDaRubrica(const std::vector<CentrosRubrica>& lista, QStringView codigo);
// The same for codes that come in about the list's order (a chart read by
// code): tried first at `dica`, where the last one ended, which then moves
// past the heading found.
const CentrosRubrica* centrosDaRubrica(const std::vector<CentrosRubrica>& lista, QStringView codigo,
                                       std::size_t& dica);
