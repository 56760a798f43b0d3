/*
 * Checks and looks up a subsidy's places and texts against the database. Island, municipality and
 * parish form a chain: the look-up of a lower level is bound to the codes above it, and codes pass
 * through normaliza() before they reach a query. The choices offered for the three free texts come
 * from what movfor already stores. verifica() goes through the whole set and refuses at the first
 * failure.
 */
#include "documents/SubsidioDocumento.h"

#include "core/Funcoes.h"
#include "core/Sql.h"

namespace SubsidioDocumento {

namespace {

    constexpr int LarguraCodigo = 4;

    // The movfor column of a free text, or an empty string for the three places, which
    // textosGuardados() takes as its sign to stop. The names are fixed here because they are put
    // into the SQL text, where a column name cannot be bound.
    QString colunaTexto(Campo campo)
    {
        switch (campo) {
        case Campo::EncLegal:
            return QStringLiteral("EncLegal");
        case Campo::JOF:
            return QStringLiteral("JOF");
        case Campo::Finalidade:
            return QStringLiteral("Finalidade");
        case Campo::Ilha:
        case Campo::Concelho:
        case Campo::Freguesia:
            break;
        }
        return {};
    }

} // namespace

QString normaliza(const QString& codigo)
{
    const QString t = codigo.trimmed().toUpper();
    // " 7a" becomes "007A". An empty code stays empty: padding would turn it into "0000", which
    // would be looked up as if it had been typed.
    return t.isEmpty() ? t : PreencheEsquerda(t, LarguraCodigo);
}

QString mensagemInexistente(Campo campo)
{
    switch (campo) {
    case Campo::Ilha:
        return QStringLiteral("Ilha Inexistente !");
    case Campo::Concelho:
        return QStringLiteral("Concelho Inexistente !");
    case Campo::Freguesia:
        return QStringLiteral("Freguesia Inexistente !");
    case Campo::EncLegal:
    case Campo::JOF:
    case Campo::Finalidade:
        break;
    }
    return {};
}

std::optional<QString> descricao(QSqlDatabase& db, Campo campo, const QString& ilha, const QString& concelho,
                                 const QString& freguesia)
{
    QVariant v;
    switch (campo) {
    case Campo::Ilha:
        v = Sql::valor(db, QStringLiteral("SELECT Descricao FROM Ilhas WHERE Codigo = ? LIMIT 1"), {normaliza(ilha)});
        break;
    case Campo::Concelho:
        // The island is part of the condition, so a municipality code that exists only under
        // another island is not found.
        v = Sql::valor(db, QStringLiteral("SELECT Descricao FROM Concelhos WHERE Codigo = ? AND Ilha = ? LIMIT 1"),
                       {normaliza(concelho), normaliza(ilha)});
        break;
    case Campo::Freguesia:
        v = Sql::valor(db,
                       QStringLiteral("SELECT Descricao FROM Freguesias WHERE Codigo = ? AND Ilha = ? "
                                      "AND Concelho = ? LIMIT 1"),
                       {normaliza(freguesia), normaliza(ilha), normaliza(concelho)});
        break;
    case Campo::EncLegal:
    case Campo::JOF:
    case Campo::Finalidade:
        return std::nullopt;
    }
    // An invalid value means that no row was found; a row with an empty description still counts
    // as existing and gives an empty text.
    if (!v.isValid())
        return std::nullopt;
    return Sql::texto(v);
}

DescricaoPesquisa lista(Campo campo, const QString& ilha, const QString& concelho)
{
    DescricaoPesquisa d;
    d.campos = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    d.titulos = {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")};
    d.larguras = {8, 50};
    switch (campo) {
    case Campo::Ilha:
        d.titulo = d.tabela = QStringLiteral("Ilhas");
        break;
    case Campo::Concelho:
        d.titulo = d.tabela = QStringLiteral("Concelhos");
        d.condicao = QStringLiteral(" WHERE Ilha = ?");
        d.valores = {normaliza(ilha)};
        break;
    case Campo::Freguesia:
        d.titulo = d.tabela = QStringLiteral("Freguesias");
        d.condicao = QStringLiteral(" WHERE Ilha = ? AND Concelho = ?");
        d.valores = {normaliza(ilha), normaliza(concelho)};
        break;
    case Campo::EncLegal:
    case Campo::JOF:
    case Campo::Finalidade:
        break;
    }
    return d;
}

QStringList textosGuardados(QSqlDatabase& db, Campo campo)
{
    const QString coluna = colunaTexto(campo);
    if (coluna.isEmpty())
        return {};
    // The column's own comparison groups the texts without regard to case;
    // of the spellings of one text the lowest by code point is shown. A Null
    // and an empty text are one empty entry: Nulls come first, then the
    // empty text, both read as "".
    QStringList r;
    // The || '' keeps a Null as Null but drops the column's collation, so min() compares the
    // spellings by code point: of "lei 1" and "LEI 1" it picks "LEI 1".
    Sql::percorre(db,
                  QStringLiteral("SELECT min(%1 || '') FROM movfor GROUP BY %1 ORDER BY %1 IS NOT NULL, %1")
                      .arg(coluna),
                  {}, [&](const QSqlQuery& q) {
                      const QString t = Sql::texto(q.value(0));
                      // Depends on the order of the query: Null, "" and "Lei 1" give "" and "Lei
                      // 1", because the second empty text finds an empty last entry.
                      if (!(t.isEmpty() && !r.isEmpty() && r.last().isEmpty()))
                          r << t;
                  });
    return r;
}

std::optional<Recusa> verifica(QSqlDatabase& db, const DocumentoFornecedor::Subsidio& s)
{
    if (s.ilha.trimmed().isEmpty())
        return Recusa{QStringLiteral("Tem que seleccionar a Ilha!"), Campo::Ilha};
    if (s.concelho.trimmed().isEmpty())
        return Recusa{QStringLiteral("Tem que seleccionar o Concelho !"), Campo::Concelho};
    if (s.freguesia.trimmed().isEmpty())
        return Recusa{QStringLiteral("Tem que seleccionar a Freguesia!"), Campo::Freguesia};
    // Goes from the outside in, so the refusal names the highest level that fails. With island 1
    // changed to 2, a municipality stored only under 1 is refused before the parish is looked up.
    for (Campo c : {Campo::Ilha, Campo::Concelho, Campo::Freguesia})
        if (!descricao(db, c, s.ilha, s.concelho, s.freguesia))
            return Recusa{mensagemInexistente(c), c};
    if (s.encLegal.trimmed().isEmpty())
        return Recusa{QStringLiteral("Tem que seleccionar o enquadramento legal!"), Campo::EncLegal};
    if (s.jof.trimmed().isEmpty())
        return Recusa{QStringLiteral("Tem que seleccionar a publicação  Jornal Oficial !"), Campo::JOF};
    if (s.finalidade.trimmed().isEmpty())
        return Recusa{QStringLiteral("Tem que seleccionar a Finalidade !"), Campo::Finalidade};
    return std::nullopt;
}

} // namespace SubsidioDocumento
