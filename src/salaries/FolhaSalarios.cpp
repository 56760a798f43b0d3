/*
 * Supplies the numbers, statements and sums a salary sheet is built from, without writing
 * anything. The three grid statements share one column list, whose order the ColunaGrelha
 * positions depend on, and looking up a closed sheet reuses one of them to load its postings. New
 * numbers, whether proposed from the table or from a number already taken, pass through the same
 * formatting, which enforces the ten-digit limit. The remaining functions work on the lines held
 * in memory.
 */
#include "salaries/FolhaSalarios.h"

#include "core/EDivDatas.h"
#include "core/EDivNumeros.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/NumeroSeguinte.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace FolhaSalarios {

namespace {

// The largest value that fits TamanhoNumero digits; the two must change together.
constexpr qint64 MaiorNumero = 9'999'999'999LL;

// The grid's columns, the heading's title and the cost centre's description
// read with each posting.
const QString Colunas = QStringLiteral(
    "SELECT m.data, m.valor, m.situacao, m.rubrica, m.centrocusto, m.observa1, "
    "(SELECT p.TITULO FROM plano p WHERE p.CODIGO = m.rubrica ORDER BY p.CODIGO, p.rowid LIMIT 1), "
    "(SELECT c.DESCRICAO FROM centrocusto c WHERE c.CODIGO = m.centrocusto ORDER BY c.CODIGO, c.rowid LIMIT 1), "
    "m.record FROM movfor m ");

// Comparison key only: the codes stored in the lines are left as they are.
QString chave(const QString& codigo) { return codigo.trimmed().toUpper(); }

} // namespace

QString preencheNumero(const QString& texto) { return PreencheEsquerda(texto, TamanhoNumero); }

// Pads with zeros, so 42 gives "0000000042"; 10000000000 would need an eleventh digit and throws
// instead of being cut.
QString formataNumero(qint64 numero)
{
    if (numero > MaiorNumero)
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("Não há mais números de folha: o número seguinte não cabe em %1 algarismos.")
                         .arg(TamanhoNumero));
    return QString::number(numero).rightJustified(TamanhoNumero, u'0');
}

QString propostaNumero(QSqlDatabase& db)
{
    return formataNumero(numeroSeguinte(db, QStringLiteral("movfolha"), QStringLiteral("numord")).value_or(1));
}

// Text that is not a number converts to 0 and a negative value is raised to 0, so both propose
// "0000000001". After "9999999999" there is no successor and formataNumero throws.
QString numeroApos(const QString& numero)
{
    return formataNumero(std::max<qint64>(numero.trimmed().toLongLong(), 0) + 1);
}

QString textoLinha(const Linha& linha)
{
    const QString data = EDivDatas().GData(linha.data).left(10).leftJustified(10);
    const QString valor = EDivNumeros().FDNum(linha.valor, 2).rightJustified(18);
    return (data + QString(8, u' ') + valor).left(36).leftJustified(36);
}

// Rows of the same date follow rowid, which keeps their order stable from one reading to the next.
Consulta pendentes()
{
    return {Colunas + QStringLiteral("WHERE m.situacao = ? AND m.natureza = ? ORDER BY m.data, m.rowid"),
            {QStringLiteral("A"), QStringLiteral("O")}};
}

Consulta daFolha(const QString& numero)
{
    return {Colunas + QStringLiteral("WHERE m.natureza = ? AND m.folhanum = ? ORDER BY m.data, m.rowid"),
            {QStringLiteral("O"), numero.trimmed()}};
}

Consulta nenhuma() { return {Colunas + QStringLiteral("WHERE 1 = 0"), {}}; }

bool existe(QSqlDatabase& db, const QString& numero)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfolha WHERE numord = ? ORDER BY numord, rowid LIMIT 1"),
                       {numero.trimmed()});
}

// The sheet's existence is decided by movfolha alone: without a line there the result is nullopt
// and movfor is not read. With one, the postings may still come back as an empty list.
std::optional<Fechada> procura(QSqlDatabase& db, const QString& numero)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT datafolha FROM movfolha WHERE numord = ? ORDER BY numord, rowid LIMIT 1"),
        {numero.trimmed()});
    if (!q.next())
        return std::nullopt;
    Fechada f;
    f.data = Sql::texto(q.value(0));
    // Releases the first statement before the second one is run on the same connection.
    q.finish();
    const Consulta c = daFolha(numero);
    Sql::percorre(db, c.sql, c.valores, [&f](const QSqlQuery& r) {
        f.linhas.push_back({r.value(ColRecord).toLongLong(), Sql::texto(r.value(ColData)),
                            Sql::montante(r.value(ColValor)), Sql::texto(r.value(ColRubrica)),
                            Sql::texto(r.value(ColCentroCusto))});
    });
    return f;
}

bool contemplado(const std::vector<Linha>& linhas, qint64 record)
{
    return std::any_of(linhas.begin(), linhas.end(), [record](const Linha& l) { return l.record == record; });
}

// `nova` must not be in `linhas` yet, or its amount counts twice. For a new 100 on heading "62A",
// centre "C1", a line of 50 on " 62a", "c1" is added and a line of 30 on "63B" is not, giving 150.
Montante montanteOrcamento(const std::vector<Linha>& linhas, const Linha& nova)
{
    Montante m = nova.valor;
    for (const Linha& l : linhas)
        if (chave(l.rubrica) == chave(nova.rubrica) && chave(l.centroCusto) == chave(nova.centroCusto))
            m += l.valor;
    return m;
}

Montante total(const std::vector<Linha>& linhas)
{
    Montante t;
    for (const Linha& l : linhas)
        t += l.valor;
    return t;
}

} // namespace FolhaSalarios
