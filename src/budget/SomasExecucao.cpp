/*
 * Adds up amounts of movfor rows in a date window, by heading, alínea or group, as executed or as
 * paid. The public functions choose the connection or the kind of sum; a helper for each shape of
 * filter builds the condition and its values, and one shared function writes the SELECT and
 * converts the result. Condition text and value list are built apart, so the order of placeholders
 * has to match the order of values.
 */
#include "budget/SomasExecucao.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/LigacaoLeitura.h"
#include "core/Sql.h"

namespace S = SelecaoMovimentos;

namespace {

// Settles two things that must go together: which rows count (in soma) and whether codes compare
// with regard to case (in lado and argumento).
enum class Soma { Executado, Pago };

// The signed sum of the rows of the window that meet the condition; the
// condition's values follow the two dates.
Montante soma(QSqlDatabase& db, Soma qual, const QString& condicao, const QString& dataInicial,
              const QString& dataFinal, const QVariantList& parametros)
{
    // NOT goes in front of the text of S::ligado(), which therefore has to stay one operand: an
    // outer AND or OR would need parentheses.
    const QString conta = qual == Soma::Executado ? QStringLiteral("NOT ") + S::ligado() : S::pago();
    // One arg call fills all four places, so a percent sign and digit inside a condition is not
    // replaced again. The text for SUM must bring no placeholder, because the dates are bound
    // first.
    const QString sql = QStringLiteral("SELECT SUM(%1) FROM movfor WHERE data >= ? AND data <= ? AND %2 AND %3 AND %4")
                            .arg(S::valorAssinado(), condicao, S::processado(), conta);
    return Sql::montante(Sql::valor(db, sql, QVariantList{dataInicial, dataFinal} + parametros));
}

Montante porRubrica(QSqlDatabase& db, Soma qual, const QString& rubrica, const QString& dataInicial,
                    const QString& dataFinal, const QString& centro)
{
    // The heading is bound as given, neither trimmed nor upper-cased. Filter and parameter list
    // must agree on centro: a placeholder in one needs a value in the other.
    return soma(db, qual, QStringLiteral("rubrica = ?") + S::filtroCentro(centro), dataInicial, dataFinal,
                QVariantList{rubrica} + S::centroParametro(centro));
}

// Executed compares with regard to case (trim gives a plain text on both
// engines), paid upper-cases both sides.
QString lado(Soma qual, const QString& expressao)
{
    return qual == Soma::Executado ? QStringLiteral("trim(%1) = ?").arg(expressao)
                                   : QStringLiteral("ucase(trim(%1)) = ?").arg(expressao);
}

// Prepares the value for the placeholder of lado and must get the same qual: " ab " becomes "ab"
// for executed and "AB" for paid.
QString argumento(Soma qual, const QString& texto)
{
    return qual == Soma::Executado ? aparaBrancos(texto) : aparaBrancos(texto).toUpper();
}

Montante porAlinea(QSqlDatabase& db, Soma qual, const QString& alinea, const QString& dataInicial,
                   const QString& dataFinal)
{
    // No length condition here: "01.01.01.010101.A" yields "A" from position 17, while a shorter
    // code yields an empty text and so matches a blank alínea.
    return soma(db, qual, lado(qual, QStringLiteral("substr(rubrica, 17, 2)")), dataInicial, dataFinal,
                {argumento(qual, alinea)});
}

Montante porGrupo(QSqlDatabase& db, Soma qual, const QString& grupo, const QString& alinea,
                  const QString& dataInicial, const QString& dataFinal)
{
    QString condicao = lado(qual, QStringLiteral("substr(rubrica, 1, 8)"));
    QVariantList parametros{argumento(qual, grupo)};
    // A blank alínea drops the condition and its value together and widens the sum to the whole
    // group, unlike in porAlinea, where blank is a value to match.
    if (!aparaBrancos(alinea).isEmpty()) {
        condicao += QStringLiteral(" AND ") + lado(qual, QStringLiteral("substr(rubrica, 17, 2)"));
        parametros << argumento(qual, alinea);
    }
    // Keeps out codes that stop above the alínea: "01.01.01" has 8 characters and would otherwise
    // match its own group.
    condicao += QStringLiteral(" AND length(rubrica) >= 17");
    return soma(db, qual, condicao, dataInicial, dataFinal, parametros);
}

} // namespace

// The sum is read on the connection given, so it also sees rows that this connection has written
// and not yet committed.
Montante DespesaRubrica(QSqlDatabase& db, const QString& rubrica, const QString& dataInicial,
                        const QString& dataFinal, const QString& centro)
{
    return porRubrica(db, Soma::Executado, rubrica, dataInicial, dataFinal, centro);
}

Montante DespesaRubrica(const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                        const QString& centro)
{
    return DespesaRubrica(LigacaoLeitura::db(), rubrica, dataInicial, dataFinal, centro);
}

Montante PagoRubrica(QSqlDatabase& db, const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                     const QString& centro)
{
    return porRubrica(db, Soma::Pago, rubrica, dataInicial, dataFinal, centro);
}

Montante PagoRubrica(const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                     const QString& centro)
{
    return PagoRubrica(LigacaoLeitura::db(), rubrica, dataInicial, dataFinal, centro);
}

Montante DespesaAlinea(QSqlDatabase& db, const QString& alinea, const QString& dataInicial,
                       const QString& dataFinal)
{
    return porAlinea(db, Soma::Executado, alinea, dataInicial, dataFinal);
}

Montante DespesaAlinea(const QString& alinea, const QString& dataInicial, const QString& dataFinal)
{
    return DespesaAlinea(LigacaoLeitura::db(), alinea, dataInicial, dataFinal);
}

Montante PagoAlinea(QSqlDatabase& db, const QString& alinea, const QString& dataInicial, const QString& dataFinal)
{
    return porAlinea(db, Soma::Pago, alinea, dataInicial, dataFinal);
}

Montante PagoAlinea(const QString& alinea, const QString& dataInicial, const QString& dataFinal)
{
    return PagoAlinea(LigacaoLeitura::db(), alinea, dataInicial, dataFinal);
}

Montante DespesaAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea,
                            const QString& dataInicial, const QString& dataFinal)
{
    return porGrupo(db, Soma::Executado, grupo, alinea, dataInicial, dataFinal);
}

Montante DespesaAlineaConta(const QString& grupo, const QString& alinea, const QString& dataInicial,
                            const QString& dataFinal)
{
    return DespesaAlineaConta(LigacaoLeitura::db(), grupo, alinea, dataInicial, dataFinal);
}

Montante PagoAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea, const QString& dataInicial,
                         const QString& dataFinal)
{
    return porGrupo(db, Soma::Pago, grupo, alinea, dataInicial, dataFinal);
}

Montante PagoAlineaConta(const QString& grupo, const QString& alinea, const QString& dataInicial,
                         const QString& dataFinal)
{
    return PagoAlineaConta(LigacaoLeitura::db(), grupo, alinea, dataInicial, dataFinal);
}
