/*
 * Checks a typed range of headings, builds the expenditure rows for it and stores the name of the
 * responsible person. The map is made in two passes: a query gives one row for each heading in
 * range, then the year's figures are matched to those rows by key and summed. The second function
 * takes its bounds as given and repeats none of the range checks.
 */
#include "maps/MapaTribunal.h"

#include "budget/FigurasRubricas.h"
#include "core/Configuracao.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaRubrica.h"

#include <QSqlQuery>

namespace MapaTribunal {

Recusa verifica(const QString& inicial, const QString& final, const QString& dataEmissao)
{
    const QString i = inicial.trimmed();
    const QString f = final.trimmed();
    if (f.isEmpty())
        return Recusa::FinalVazia;
    // By character codes, as the codes are compared when typed.
    if (QString::compare(f, i, Qt::CaseSensitive) < 0)
        return Recusa::FinalMenor;
    if (dataEmissao.trimmed().isEmpty())
        return Recusa::SemDataEmissao;
    if (inicial.left(2) != final.left(2))
        return Recusa::CapitulosDiferentes;
    return Recusa::Nenhuma;
}

Mapa calcula(QSqlDatabase& db, const QString& inicial, const QString& final, const QString& ano)
{
    Mapa mapa;
    // A bound is compared over its own length only: with a final bound of "01", a code "01.02..."
    // is cut to "01" and stays in, though the whole code would sort after it.
    Sql::percorre(db,
                  QStringLiteral("SELECT CODIGO FROM plano WHERE ") + ConsultaRubrica::CondicaoMovimento +
                      // A code's beginning compared without regard to (ASCII) case, as the column itself.
                      QStringLiteral(" AND lower(substr(CODIGO, 1, ?)) >= lower(?)"
                                     " AND lower(substr(CODIGO, 1, ?)) <= lower(?) ORDER BY CODIGO"),
                  {ConsultaRubrica::Movimento, inicial.size(), inicial, final.size(), final},
                  [&](const QSqlQuery& q) {
                      Linha l;
                      l.codigo = Sql::texto(q.value(0));
                      // Positions count from 0, so 3 is the fourth character; a code too short
                      // gives an empty part.
                      l.programa = l.codigo.mid(3, 2);
                      l.divisao = l.codigo.mid(6, 2);
                      l.economico = l.codigo.mid(9, 8);
                      mapa.linhas.push_back(std::move(l));
                  });
    if (mapa.linhas.empty())
        return mapa;

    // The map prints what was paid of the year beside the allocation.
    OpcoesFiguras opcoes;
    opcoes.soPago = true;
    const QMap<QString, FigurasRubrica> figuras =
        FigurasRubricas(db, ano + QStringLiteral("-01-01"), ano + QStringLiteral("-12-31"), opcoes);
    for (Linha& l : mapa.linhas) {
        const auto f = figuras.constFind(chaveRubrica(l.codigo));
        // A heading without figures still keeps its row; (c) and (d) are not filled for any row.
        if (f != figuras.cend()) {
            l.figuras[Orcamento] = f->dotacao();
            l.figuras[Autorizado] = f->pago;
            l.figuras[Processado] = f->pago;
            l.figuras[Pago] = f->pago;
        }
        for (int c = 0; c < Colunas; ++c)
            mapa.totais[std::size_t(c)] += l.figuras[std::size_t(c)];
    }
    return mapa;
}

void gravaResponsavel(QSqlDatabase& db, const QString& responsavel)
{
    // Checked before the transaction opens, so a name too long changes nothing.
    TamanhoCampo::verifica(responsavel, Configuracao::tamanho(QStringLiteral("responsavel")));
    Transacao t(db);
    // The UPDATE needs a record to act on, so creating the first one belongs to the same commit as
    // the name.
    Configuracao::criaSeVazio(db);
    Sql::executa(db,
                 QStringLiteral("UPDATE configura SET responsavel = ? "
                                "WHERE rowid = (SELECT MIN(rowid) FROM configura)"),
                 {responsavel});
    t.commit();
}

} // namespace MapaTribunal
