#include "reports/PlanoOrcamento.h"

#include "reports/Periodo.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace PlanoOrcamento {

namespace {

const QString Movimento = QStringLiteral("M");

Figuras figurasDe(const FigurasRubrica& f) { return {f.inicial, f.revisao()}; }

// How the code's first characters, as many as the bound has, sort against
// the bound: negative before it, positive after it.
int comparaPrefixo(const QString& codigo, const QString& limite)
{
    const qsizetype n = limite.size();
    return QString::compare(codigo.left(n).toUpper(), limite.toUpper(), Qt::CaseSensitive);
}

bool naFaixa(const QString& codigo, const QString& inicial, const QString& final)
{
    return comparaPrefixo(codigo, inicial) >= 0 && comparaPrefixo(codigo, final) <= 0;
}

struct CentroCusto {
    QString codigo;
    QString descricao;
    QString chave; // as the figures name it
};

// The heading's part of a key of figures by cost centre.
QStringView rubricaDaChave(const QString& chave) { return QStringView(chave).left(chave.indexOf(QChar(u'\0'))); }

} // namespace

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& c)
{
    namespace S = SelecaoMovimentos;
    const QString inicial = aparaBrancos(c.rubricaInicial);
    const QString final = aparaBrancos(c.rubricaFinal);
    const std::optional<QString> centro =
        c.centroCusto ? std::optional<QString>(S::centroNormalizado(*c.centroCusto)) : std::nullopt;

    // Every movement's figures by heading and cost centre, read once.
    QMap<QString, FigurasRubrica> porCentro;
    if (Periodo::eData(c.dataInicial) && Periodo::eData(c.dataFinal)) {
        OpcoesFiguras opcoes;
        opcoes.periodoOrcamento = std::make_pair(c.dataInicial, c.dataFinal);
        opcoes.porCentroCusto = true;
        opcoes.execucao = false;
        porCentro = FigurasRubricas(db, {}, {}, opcoes);
    }
    // A heading's cost centres follow one another: one value a heading.
    std::vector<std::pair<QString, Figuras>> valores;
    QStringView anterior;
    for (auto i = porCentro.cbegin(); i != porCentro.cend(); ++i) {
        if (centro && i->centroCusto != *centro)
            continue;
        const QStringView rubrica = rubricaDaChave(i.key());
        if (!valores.empty() && rubrica == anterior)
            valores.back().second += figurasDe(*i);
        else
            valores.push_back({i->rubrica, figurasDe(*i)});
        anterior = rubrica;
    }
    const AgregadoRubricas<Figuras> figuras(valores);

    // With one cost centre, the codes that hold a movement of it at any date.
    AgregadoRubricas<int> comCentro;
    if (centro) {
        std::vector<std::pair<QString, int>> contas;
        Sql::percorre(db,
                      QStringLiteral("SELECT DISTINCT conta FROM movplano "
                                     "WHERE conta IS NOT NULL AND ucase(trim(centrocusto)) = ?"),
                      {*centro}, [&](const QSqlQuery& q) { contas.push_back({Sql::texto(q.value(0)), 1}); });
        comCentro = AgregadoRubricas<int>(contas);
    }

    std::vector<CentroCusto> centros;
    if (c.divide) {
        Sql::percorre(db, QStringLiteral("SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO"), {},
                      [&](const QSqlQuery& q) {
                          CentroCusto cc{Sql::texto(q.value(0)), Sql::texto(q.value(1)), {}};
                          cc.chave = S::centroNormalizado(cc.codigo);
                          if (!centro || cc.chave == *centro)
                              centros.push_back(std::move(cc));
                      });
    }

    const bool todas = c.tipo == u"T";
    std::vector<Rubrica> r;
    Sql::percorre(db, QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO"), {},
                  [&](const QSqlQuery& q) {
                      if (q.value(0).isNull())
                          return;
                      Rubrica h;
                      h.codigo = Sql::texto(q.value(0));
                      h.tipoConta = Sql::texto(q.value(2));
                      const QString codigo = aparaBrancos(h.codigo);
                      if (!naFaixa(codigo, inicial, final) || (!todas && h.tipoConta != c.tipo))
                          return;
                      if (centro && !comCentro.temPrefixo(codigo))
                          return;
                      h.titulo = Sql::texto(q.value(1));
                      const bool movimento = h.tipoConta == Movimento;
                      h.figuras = movimento ? figuras.doCodigo(codigo) : figuras.somaPrefixo(codigo);
                      h.totaliza = movimento ? c.tipo == u"T" || c.tipo == u"M"
                                             : c.tipo == u"B" && h.tipoConta == u"B";
                      if (movimento && !centros.empty()) {
                          // The heading's own cost centres, then the table's
                          // in its order.
                          const QString chave = chaveRubrica(codigo);
                          std::vector<const FigurasRubrica*> proprias;
                          for (auto i = porCentro.lowerBound(chave + QChar(u'\0'));
                               i != porCentro.cend() && rubricaDaChave(i.key()) == chave; ++i)
                              proprias.push_back(&*i);
                          for (const CentroCusto& cc : centros) {
                              for (const FigurasRubrica* f : proprias) {
                                  if (f->centroCusto == cc.chave && !figurasDe(*f).zero())
                                      h.divisao.push_back({cc.codigo, cc.descricao, figurasDe(*f)});
                              }
                          }
                      }
                      r.push_back(std::move(h));
                  });
    return r;
}

} // namespace PlanoOrcamento
