/*
 * Sums budget movements from movplano and open commitments from movfor, and tells whether a query
 * has rows. Each sum assembles its SQL text and, beside it, the values in the order of the
 * placeholders, and both go to one function that runs the query and converts the total. The
 * commitment sums share a SELECT whose first two placeholders are the dates, so these lead their
 * value lists.
 */
#include "budget/SomasOrcamento.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/EDivTextos.h"
#include "core/ErroBD.h"
#include "core/LigacaoLeitura.h"
#include "core/Sql.h"

namespace S = SelecaoMovimentos;

namespace {

// Does to an argument what ucase(trim(...)) does to the column; a condition written without ucase
// needs aparaBrancos alone.
QString maiusculas(const QString& texto) { return aparaBrancos(texto).toUpper(); }

// The movement type of a movplano row, compared exactly with the type asked.
const QString TipoMovimento = QStringLiteral("ucase(substr(tipo, 1, 1)) = ?");

// A type no row can have: a row's type is one character, never empty.
bool tipoImpossivel(const QString& tipo) { return tipo.isEmpty(); }

Montante soma(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    // SUM gives NULL, not 0, when no row matches, so this conversion has to cope with a null
    // value.
    return Sql::montante(Sql::valor(db, sql, parametros));
}

// Open commitments of the window, with a further condition.
QString somaCativos(const QString& condicao)
{
    // Amounts are not signed here, unlike in the executed and paid sums. The further condition
    // lands after the dates, so its values must follow them.
    return QStringLiteral("SELECT SUM(valor) FROM movfor WHERE %1 AND data >= ? AND data <= ? AND %2 AND NOT %3")
        .arg(S::cativo(), condicao, S::ligado());
}

} // namespace

Montante OrcamentoAlinea(QSqlDatabase& db, const QString& alinea, const QString& tipo)
{
    // Answers with the default amount and runs no query. Any other tipo is bound as given against
    // one upper-cased character, so a longer text matches no row.
    if (tipoImpossivel(tipo))
        return {};
    return soma(db,
                QStringLiteral("SELECT SUM(valor) FROM movplano WHERE %1 AND ucase(trim(substr(conta, 17, 2))) = ?")
                    .arg(TipoMovimento),
                {tipo, maiusculas(alinea)});
}

Montante OrcamentoAlinea(const QString& alinea, const QString& tipo)
{
    return OrcamentoAlinea(LigacaoLeitura::db(), alinea, tipo);
}

Montante OrcamentoAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea, const QString& tipo)
{
    if (tipoImpossivel(tipo))
        return {};
    QString sql = QStringLiteral("SELECT SUM(valor) FROM movplano WHERE %1 "
                                 "AND ucase(trim(substr(conta, 1, 8))) = ?")
                      .arg(TipoMovimento);
    QVariantList parametros{tipo, maiusculas(grupo)};
    // With alínea "A" the values become tipo, grupo, "A"; with a blank one neither the condition
    // nor its value is added.
    if (!aparaBrancos(alinea).isEmpty()) {
        sql += QStringLiteral(" AND ucase(trim(substr(conta, 17, 2))) = ?");
        parametros << maiusculas(alinea);
    }
    sql += QStringLiteral(" AND length(conta) >= 17");
    return soma(db, sql, parametros);
}

Montante OrcamentoAlineaConta(const QString& grupo, const QString& alinea, const QString& tipo)
{
    return OrcamentoAlineaConta(LigacaoLeitura::db(), grupo, alinea, tipo);
}

Montante OrcamentoRubrica(QSqlDatabase& db, const QString& rubrica, const std::optional<QString>& tipo,
                          const QString& centro)
{
    // No type and an empty type differ: nullopt asks for the net allocation, an empty text gets
    // the default amount.
    if (tipo && tipoImpossivel(*tipo))
        return {};
    // Without a type, rows I 1000, R 200 and A 150 give 1000 + 200 - 150 = 1050; with type "A" the
    // same rows give 150, unsigned.
    const QString valor = tipo ? QStringLiteral("CASE WHEN %1 THEN valor ELSE 0 END").arg(TipoMovimento)
                               : QStringLiteral("CASE ucase(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                                                "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END");
    QVariantList parametros;
    // The type's placeholder stands in the SELECT list, before the one for conta, so its value has
    // to go in first.
    if (tipo)
        parametros << *tipo;
    parametros << aparaBrancos(rubrica);
    parametros += S::centroParametro(centro);
    return soma(db, QStringLiteral("SELECT SUM(%1) FROM movplano WHERE conta = ?").arg(valor) + S::filtroCentro(centro),
                parametros);
}

Montante OrcamentoRubrica(const QString& rubrica, const std::optional<QString>& tipo, const QString& centro)
{
    return OrcamentoRubrica(LigacaoLeitura::db(), rubrica, tipo, centro);
}

Montante OrcamentoConta(QSqlDatabase& db, const QString& rubrica, const QString& tipo, const QString& centro)
{
    // Wrapping the text in an optional keeps an empty tipo from turning into the net allocation.
    return OrcamentoRubrica(db, rubrica, std::optional<QString>(tipo), centro);
}

Montante OrcamentoConta(const QString& rubrica, const QString& tipo, const QString& centro)
{
    return OrcamentoConta(LigacaoLeitura::db(), rubrica, tipo, centro);
}

Montante CativosAlinea(QSqlDatabase& db, const QString& alinea, const QString& dataInicial,
                       const QString& dataFinal)
{
    return soma(db, somaCativos(QStringLiteral("ucase(trim(substr(rubrica, 17, 2))) = ?")),
                {dataInicial, dataFinal, maiusculas(alinea)});
}

Montante CativosAlinea(const QString& alinea, const QString& dataInicial, const QString& dataFinal)
{
    return CativosAlinea(LigacaoLeitura::db(), alinea, dataInicial, dataFinal);
}

Montante CativosAlineaConta(QSqlDatabase& db, const QString& grupo, const QString& alinea,
                            const QString& dataInicial, const QString& dataFinal)
{
    // These conditions have no ucase, so the values are trimmed but not upper-cased; changing one
    // side alone would lose matches.
    QString condicao = QStringLiteral("trim(substr(rubrica, 1, 8)) = ?");
    QVariantList parametros{dataInicial, dataFinal, aparaBrancos(grupo)};
    if (!aparaBrancos(alinea).isEmpty()) {
        condicao += QStringLiteral(" AND trim(substr(rubrica, 17, 2)) = ?");
        parametros << aparaBrancos(alinea);
    }
    condicao += QStringLiteral(" AND length(rubrica) >= 17");
    return soma(db, somaCativos(condicao), parametros);
}

Montante CativosAlineaConta(const QString& grupo, const QString& alinea, const QString& dataInicial,
                            const QString& dataFinal)
{
    return CativosAlineaConta(LigacaoLeitura::db(), grupo, alinea, dataInicial, dataFinal);
}

Montante CativosRubrica(QSqlDatabase& db, const QString& rubrica, const QString& dataInicial,
                        const QString& dataFinal, const QString& centro)
{
    // The heading is bound untrimmed here, while OrcamentoRubrica trims it first.
    return soma(db, somaCativos(QStringLiteral("rubrica = ?") + S::filtroCentro(centro)),
                QVariantList{dataInicial, dataFinal, rubrica} + S::centroParametro(centro));
}

Montante CativosRubrica(const QString& rubrica, const QString& dataInicial, const QString& dataFinal,
                        const QString& centro)
{
    return CativosRubrica(LigacaoLeitura::db(), rubrica, dataInicial, dataFinal, centro);
}

bool RecordsetVazio(QSqlQuery& recordset)
{
    // A query that never ran or failed is not active, and one that ran an INSERT is active but no
    // selection; both are refused before the row test.
    if (!recordset.isActive() || !recordset.isSelect())
        throw ErroBD(3420, QStringLiteral("Objecto inválido ou já não definido."));
    return EDivTextos().IsVazio(recordset);
}
