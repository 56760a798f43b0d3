/*
 * Gathers the figures and texts for a payment sheet's cover. RostoFolha::le walks the lines once,
 * summing amounts by heading and withholdings by kind, then sorts the headings, looks up the
 * expense title and rounds the withholdings. The other functions are static and keep no state, so
 * they can be called without a sheet having been read. The sheet number is matched as given,
 * without trimming.
 */
#include "sheets/RostoFolha.h"

#include "core/EDivNumeros.h"
#include "core/MainMod.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/TextoImpresso.h"
#include "sheets/ConteudoA3.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

constexpr int16_t LarguraExtenso = 55;
constexpr qsizetype LarguraAsteriscos = 53;
constexpr int TiposDesconto = 4;

} // namespace

QString RostoFolha::tituloDaDespesa(const QString& despesa)
{
    if (despesa == u"CO")
        return QStringLiteral("DESPESAS CORRENTES");
    if (despesa == u"CA")
        return QStringLiteral("DESPESAS DE CAPITAL");
    if (despesa == u"PL")
        return QStringLiteral("DESPESAS DO PLANO");
    return {};
}

RostoFolha RostoFolha::le(QSqlDatabase& db, const QString& folha)
{
    RostoFolha r;
    std::array<Montante, TiposDesconto> somas{};
    bool primeira = true;
    QString contaPrimeira;
    // The sheet's lines in the order they were written: the first one names
    // the expense.
    Sql::percorre(db,
                  QStringLiteral("SELECT conta, valor, afecta, descv, descc FROM movfolha WHERE numfolha = ? "
                                 "ORDER BY rowid"),
                  {folha}, [&](const QSqlQuery& q) {
                      const QString conta = Sql::texto(q.value(0));
                      if (primeira) {
                          // Kept apart from rubricas, whose first entry after the sort is the
                          // lowest code and not the first line written.
                          contaPrimeira = conta;
                          primeira = false;
                      }
                      const int s = sinalAfecta(Sql::texto(q.value(2)));
                      const Montante descv = Sql::montante(q.value(3));
                      const qint64 tipo = Sql::inteiro(q.value(4));
                      // The range test guards the array index: kinds 1 to 4 go to places 0 to 3,
                      // and a withholding of any other kind is left out of the sums.
                      if (descv != Montante() && tipo >= 1 && tipo <= TiposDesconto)
                          somas[std::size_t(tipo - 1)] += descv * s;
                      const Montante valor = Sql::montante(q.value(1)) * s;
                      // A linear search by exact text; the iterator is used at once, since
                      // push_back may invalidate it.
                      const auto rubrica = std::find_if(r.rubricas.begin(), r.rubricas.end(),
                                                        [&conta](const Rubrica& a) { return a.conta == conta; });
                      if (rubrica == r.rubricas.end())
                          r.rubricas.push_back({conta, valor});
                      else
                          rubrica->valor += valor;
                  });
    OrdenaARub(r.rubricas);

    // primeira is still true when the sheet has no lines, and then there is no heading to look up.
    if (!primeira) {
        const QVariant despesa =
            Sql::valor(db, QStringLiteral("SELECT DESPESA FROM plano WHERE codigo = ? ORDER BY rowid LIMIT 1"),
                       {contaPrimeira});
        r.tituloDespesa = tituloDaDespesa(Sql::texto(despesa));
    }

    const EDivNumeros numeros;
    for (int k = 0; k < TiposDesconto; ++k) {
        const Montante soma = somas[std::size_t(k)];
        if (soma == Montante())
            continue;
        // Each kind is rounded before it is added, so the total equals the sum of the amounts
        // shown.
        const Montante arredondado = numeros.ArredondaVal(soma, 2, 1);
        r.descontos.push_back({k + 1, arredondado});
        r.totalDescontos += arredondado;
    }
    return r;
}

// Looks at single lines, not sums: two withholdings that cancel out still give true, although le
// then lists no kind for them. A Null descv does not meet the comparison in SQL.
bool RostoFolha::temDescontos(QSqlDatabase& db, const QString& folha)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfolha WHERE numfolha = ? AND descv <> 0 LIMIT 1"),
                       {folha});
}

void RostoFolha::OrdenaARub(std::vector<Rubrica>& ARub)
{
    // Stable, so that equal codes are never exchanged; QString compares its
    // UTF-16 units, the character codes of every code a heading can hold.
    std::stable_sort(ARub.begin(), ARub.end(), [](const Rubrica& a, const Rubrica& b) {
        // Codes are ordered as text, not as numbers: "10" comes before "9", and "02.01" before
        // "02.01.03" because a shorter prefix comes first.
        return QString::compare(a.conta, b.conta, Qt::CaseSensitive) < 0;
    });
}

std::array<QString, 3> RostoFolha::linhasExtenso(Montante valor)
{
    const QStringList linhas = LinhasPorExtenso(valor, LarguraExtenso);
    std::array<QString, 3> r;
    // value(0) gives an empty text when the list is empty, where at(0) would need an element.
    r[0] = linhas.value(0);
    for (qsizetype i = 1; i < std::min<qsizetype>(linhas.size(), 3); ++i) {
        const QString& linha = linhas.at(i);
        // A line of 20 characters gets 33 asterisks. One of 54 or 55 is already past 53, and the
        // max keeps the count from going negative. An empty line stays empty.
        if (!linha.isEmpty())
            r[std::size_t(i)] = linha + QString(std::max<qsizetype>(0, LarguraAsteriscos - linha.size()), u'*');
    }
    return r;
}

// For pieces "01", "02" and "03" the full form puts them under the chapter, division and
// subdivision labels in turn. The short form puts "02" under the chapter label, "03" under the
// division label, and leaves the subdivision label with only its blank. The last two texts are the
// same in both.
std::array<QString, 5> RostoFolha::textosConta(const QString& conta, bool contaCompleta)
{
    const auto [capitulo, divisao, subdivisao, codigo, alinea] = ConteudoA3::pedacosConta(conta);
    auto texto = [](const QString& rotulo, const QString& pedaco) { return rotulo + u' ' + pedaco; };
    if (contaCompleta)
        return {texto(ConfDescCap, capitulo), texto(ConfDescDiv, divisao), texto(ConfDescSubdiv, subdivisao),
                texto(ConfDescCodigo, codigo), texto(ConfDescAlinea, alinea)};
    return {texto(ConfDescCap, divisao), texto(ConfDescDiv, subdivisao), texto(ConfDescSubdiv, QString()),
            texto(ConfDescCodigo, codigo), texto(ConfDescAlinea, alinea)};
}
