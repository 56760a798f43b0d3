/*
 * Describes the plano table for maintenance and answers questions about its headings. descricao
 * ties the in-use test to the table through a callback that calls emUso, which searches movfor and
 * movplano. filtro builds a condition with question marks and a list of values that must stay in
 * the same order.
 */
#include "masterfiles/PlanoContas.h"

#include "core/Sql.h"
#include "masterfiles/ConsultaRubrica.h"

#include <QStringList>

namespace PlanoContas {

DescricaoTabela descricao()
{
    DescricaoTabela d;
    d.tabela = QStringLiteral("plano");
    d.campos = {{QStringLiteral("CODIGO"), 20},
                {QStringLiteral("TITULO"), 42},
                {QStringLiteral("TIPOCONTA"), 1},
                {QStringLiteral("DESPESA"), 2}};
    d.textoCriacao = QStringLiteral("Criar Plano ");
    d.textoAlteracao = QStringLiteral("Alterar Plano");
    d.textoEliminacao = QStringLiteral("Elim.Plano ");
    // The callback answers 0 for a heading in use and -1 for one that is not.
    d.referenciaPropria = [](QSqlDatabase& db, const QVariantMap& chave) {
        return emUso(db, Sql::texto(chave.value(QStringLiteral("CODIGO")))) ? 0 : -1;
    };
    return d;
}

QString tipoProposto(const QString& codigo)
{
    // For example "02" gives "B", "020105" gives "I" and a code of 15 characters gives "M". A
    // blank code has length 0 and gives "B" as well.
    const qsizetype n = codigo.trimmed().size();
    if (n <= 2)
        return QStringLiteral("B");
    return n <= 14 ? QStringLiteral("I") : QStringLiteral("M");
}

bool emUso(QSqlDatabase& db, const QString& codigo)
{
    const QString tipo = Sql::texto(Sql::valor(
        db, QStringLiteral("SELECT TIPOCONTA FROM plano WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"), {codigo}));
    // A kind other than "M" exactly is checked over the whole range of its code.
    if (tipo == ConsultaRubrica::Movimento)
        return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE rubrica = ? LIMIT 1"), {codigo})
               || Sql::existe(db, QStringLiteral("SELECT 1 FROM movplano WHERE conta = ? LIMIT 1"), {codigo});
    // Every code that begins with this one lies in one range of the index.
    const auto [de, ate] = Sql::faixaPrefixo(codigo);
    // The upper bound is left out of the range, hence the strict comparison with ate. The
    // heading's own code lies inside it, so direct use counts along with use further down.
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE rubrica >= ? AND rubrica < ? LIMIT 1"), {de, ate})
           || Sql::existe(db, QStringLiteral("SELECT 1 FROM movplano WHERE conta >= ? AND conta < ? LIMIT 1"),
                          {de, ate});
}

FiltroTabela filtro(const QString& tipo, const QString& titulo)
{
    FiltroTabela f;
    QStringList condicoes;
    // "T" in either letter case adds no condition. With a blank title as well, the condition ends
    // up as empty text and only the order remains.
    if (tipo.compare(QStringLiteral("T"), Qt::CaseInsensitive) != 0) {
        // Joined to a text, the code compares with regard to case on either engine.
        condicoes << QStringLiteral("TIPOCONTA || '' = ?");
        f.valores << tipo;
    }
    if (const QString parte = titulo.trimmed(); !parte.isEmpty()) {
        // The typed text is escaped so that a percent sign or underscore in it stands for itself;
        // the ESCAPE clause names the backslash that makes this work.
        condicoes << QStringLiteral("ucase(TITULO) LIKE ucase(?) ESCAPE '\\'");
        f.valores << QStringLiteral("%") + Sql::escapaLike(parte) + QStringLiteral("%");
    }
    f.condicao = condicoes.join(QStringLiteral(" AND "));
    f.ordem = QStringLiteral("TITULO, CODIGO");
    return f;
}

} // namespace PlanoContas
