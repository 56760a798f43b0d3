#include "reports/PlanoOrcamento.h"

#include "reports/Periodo.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <algorithm>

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

// The heading's part of a key of figures by cost centre.
QStringView rubricaDaChave(const QString& chave) { return QStringView(chave).left(chave.indexOf(QChar(u'\0'))); }

} // namespace

bool naFaixa(const QString& codigo, const QString& inicial, const QString& final)
{
    return comparaPrefixo(codigo, inicial) >= 0 && comparaPrefixo(codigo, final) <= 0;
}

void percorrePlano(QSqlDatabase& db, const QString& inicial, const QString& final, const QString& tipo,
                   const std::function<void(const RubricaPlano&)>& rubrica)
{
    const QString de = aparaBrancos(inicial);
    const QString ate = aparaBrancos(final);
    const bool todas = tipo == u"T";
    // The whole chart, read on the engine's handle.
    InstrucaoDirecta::percorre(db, QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO"), {},
                               [&](const InstrucaoDirecta& q) {
                                   if (q.nulo(0))
                                       return;
                                   RubricaPlano h{q.texto(0), {}, q.texto(2), {}};
                                   h.aparado = aparaBrancos(h.codigo);
                                   if (!naFaixa(h.aparado, de, ate) || (!todas && h.tipoConta != tipo))
                                       return;
                                   h.titulo = q.texto(1);
                                   rubrica(h);
                               });
}

bool totaliza(const QString& tipoConta, const QString& tipo)
{
    return tipoConta == Movimento ? tipo == u"T" || tipo == u"M" : tipo == u"B" && tipoConta == u"B";
}

std::vector<CentroDivisao> centrosDivisao(QSqlDatabase& db, const std::optional<QString>& centro)
{
    std::vector<CentroDivisao> r;
    Sql::percorre(db, QStringLiteral("SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO"), {},
                  [&](const QSqlQuery& q) {
                      CentroDivisao cc{Sql::texto(q.value(0)), Sql::texto(q.value(1)), {}};
                      cc.chave = SelecaoMovimentos::centroNormalizado(cc.codigo);
                      if (!centro || cc.chave == *centro)
                          r.push_back(std::move(cc));
                  });
    return r;
}

CentrosDasRubricas::CentrosDasRubricas(const QMap<QString, FigurasRubrica>& porCentro)
{
    entradas_.reserve(std::size_t(porCentro.size()));
    // A heading's cost centres follow one another in the map.
    for (auto i = porCentro.cbegin(); i != porCentro.cend(); ++i) {
        const QStringView chave = rubricaDaChave(i.key());
        if (rubricas_.empty() || rubricas_.back().chave != chave)
            rubricas_.push_back({chave, entradas_.size(), entradas_.size()});
        entradas_.push_back(&*i);
        rubricas_.back().fim = entradas_.size();
    }
}

std::span<const FigurasRubrica* const> CentrosDasRubricas::daRubrica(const QString& codigo) const
{
    const QString chave = chaveRubrica(codigo);
    const auto i = std::lower_bound(rubricas_.begin(), rubricas_.end(), QStringView(chave),
                                    [](const Rubrica& r, QStringView c) { return r.chave < c; });
    if (i == rubricas_.end() || i->chave != QStringView(chave))
        return {};
    return std::span<const FigurasRubrica* const>(entradas_).subspan(i->inicio, i->fim - i->inicio);
}

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& c)
{
    namespace S = SelecaoMovimentos;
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

    const std::vector<CentroDivisao> centros = c.divide ? centrosDivisao(db, centro) : std::vector<CentroDivisao>();
    const CentrosDasRubricas centrosDasRubricas(porCentro);

    std::vector<Rubrica> r;
    percorrePlano(db, c.rubricaInicial, c.rubricaFinal, c.tipo, [&](const RubricaPlano& p) {
        const QString& codigo = p.aparado;
        if (centro && !comCentro.temPrefixo(codigo))
            return;
        Rubrica h;
        h.codigo = p.codigo;
        h.titulo = p.titulo;
        h.tipoConta = p.tipoConta;
        const bool movimento = h.tipoConta == Movimento;
        h.figuras = movimento ? figuras.doCodigo(codigo) : figuras.somaPrefixo(codigo);
        h.totaliza = totaliza(h.tipoConta, c.tipo);
        if (movimento && !centros.empty()) {
            // The heading's own cost centres, in the table's order.
            const auto proprias = centrosDasRubricas.daRubrica(codigo);
            for (const CentroDivisao& cc : centros) {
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
