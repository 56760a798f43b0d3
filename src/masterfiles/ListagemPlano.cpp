/*
 * Reads plano for the listing of headings: calcula takes a range of codes and sifts it by kind,
 * and extremos finds the two ends of the chart. Both turn rows into headings through one function
 * that reads columns by position, so their SELECT lists must keep the order code, title, kind.
 */
#include "masterfiles/ListagemPlano.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace ListagemPlano {

namespace {

    Rubrica rubrica(const QSqlQuery& q)
    {
        const QVariant titulo = q.value(1);
        return {Sql::texto(q.value(0)), titulo.isNull() ? QString(50, u' ') : titulo.toString(),
                Sql::texto(q.value(2))};
    }

    QString letraDe(Tipo tipo)
    {
        switch (tipo) {
        case Tipo::Movimento: return QStringLiteral("M");
        case Tipo::Intermedia: return QStringLiteral("I");
        case Tipo::Base: return QStringLiteral("B");
        case Tipo::Todas: break;
        }
        // Reached for Todas; calcula tests for that kind before it compares the letter, so the
        // empty text filters nothing out.
        return {};
    }

} // namespace

QString palavraTipo(const QString& tipo)
{
    if (tipo == u"M")
        return QStringLiteral("Movimento");
    if (tipo == u"I")
        return QStringLiteral("Intermédia");
    if (tipo == u"B")
        return QStringLiteral("Base");
    return {};
}

Resultado calcula(QSqlDatabase& db, const QString& inicial, const QString& final, Tipo tipo)
{
    Resultado r;
    // Asked apart from the range, so that an empty chart can be told from a range that holds no
    // heading.
    r.planoVazio = !Sql::existe(db, QStringLiteral("SELECT 1 FROM plano LIMIT 1"));
    if (r.planoVazio)
        return r;
    const QString letra = letraDe(tipo);
    Sql::percorre(db,
                  QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano WHERE CODIGO >= ? AND CODIGO <= ? "
                                 "ORDER BY CODIGO"),
                  {inicial, final}, [&](const QSqlQuery& q) {
                      Rubrica rub = rubrica(q);
                      // The kind is compared here and not in the statement because QString
                      // equality counts letter case: a stored "m" is not listed as Movimento.
                      if (tipo == Tipo::Todas || rub.tipo == letra)
                          r.rubricas.push_back(std::move(rub));
                  });
    return r;
}

std::optional<std::pair<Rubrica, Rubrica>> extremos(QSqlDatabase& db)
{
    std::optional<Rubrica> primeira, ultima;
    const auto le = [&](const QString& ordem, std::optional<Rubrica>& destino) {
        Sql::percorre(db,
                      QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano WHERE CODIGO IS NOT NULL ORDER BY "
                                     "CODIGO ") + ordem + QStringLiteral(" LIMIT 1"),
                      {}, [&](const QSqlQuery& q) {
                          destino = rubrica(q);
                          // Undoes the 50 blanks that rubrica puts in place of a Null title: here
                          // such a title is given back empty.
                          if (q.value(1).isNull())
                              destino->titulo.clear();
                      });
    };
    // The same read in both directions gives the two ends; in a chart with a single heading both
    // are that heading.
    le(QStringLiteral("ASC"), primeira);
    le(QStringLiteral("DESC"), ultima);
    if (!primeira || !ultima)
        return std::nullopt;
    return std::make_pair(*primeira, *ultima);
}

} // namespace ListagemPlano
