#include "reports/PlanoOrcamento.h"

#include "reports/Periodo.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/Sql.h"
#include "core/TextosRepetidos.h"

#include <QSqlQuery>
#include <QStringView>

#include <algorithm>

namespace PlanoOrcamento {

namespace {

const QString Movimento = QStringLiteral("M");

Figuras figurasDe(const FigurasRubrica& f) { return {f.inicial, f.revisao()}; }

// How the code's first characters, as many as the bound has, sort against
// the bound (upper-cased): negative before it, positive after it. Upper-cased
// and compared by character code, as plain text: the letters of a code are
// ASCII, upper-cased here without a new text.
int comparaPrefixo(QStringView codigo, QStringView limite)
{
    codigo = codigo.left(limite.size());
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        char16_t c = codigo[i].unicode();
        if (c >= 0x80)
            return QString::compare(codigo.toString().toUpper(), limite, Qt::CaseSensitive);
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != limite[i].unicode())
            return c < limite[i].unicode() ? -1 : 1;
    }
    return codigo.size() < limite.size() ? -1 : 0;
}

// Whether the code lies between the bounds, trimmed and upper-cased.
bool entre(QStringView codigo, const QString& de, const QString& ate)
{
    return comparaPrefixo(codigo, de) >= 0 && comparaPrefixo(codigo, ate) <= 0;
}

} // namespace

bool naFaixa(const QString& codigo, const QString& inicial, const QString& final)
{
    return entre(codigo, inicial.toUpper(), final.toUpper());
}

void percorrePlano(QSqlDatabase& db, const QString& inicial, const QString& final, const QString& tipo,
                   const std::function<void(const RubricaPlano&)>& rubrica)
{
    const QString de = aparaBrancos(inicial).toUpper();
    const QString ate = aparaBrancos(final).toUpper();
    const bool todas = tipo == u"T";
    // The whole chart, read on the engine's handle; a kind's text is shared
    // by the run of headings of that kind.
    ValorCorrente<QString> tipoConta;
    InstrucaoDirecta::percorre(db, QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO"), {},
                               [&](const InstrucaoDirecta& q) {
                                   if (q.nulo(0))
                                       return;
                                   RubricaPlano h{q.texto(0), {}, tipoConta(q, 2), {}};
                                   h.aparado = aparaBrancos(h.codigo);
                                   if (!entre(h.aparado, de, ate) || (!todas && h.tipoConta != tipo))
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
    // On the engine's handle: on a server, one round trip of a statement
    // prepared once.
    InstrucaoDirecta::percorre(db, QStringLiteral("SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO"), {},
                               [&](const InstrucaoDirecta& q) {
                                   CentroDivisao cc{q.texto(0), q.texto(1), {}};
                                   cc.chave = SelecaoMovimentos::centroNormalizado(cc.codigo);
                                   if (!centro || cc.chave == *centro)
                                       r.push_back(std::move(cc));
                               });
    return r;
}

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& c)
{
    namespace S = SelecaoMovimentos;
    const std::optional<QString> centro =
        c.centroCusto ? std::optional<QString>(S::centroNormalizado(*c.centroCusto)) : std::nullopt;

    // Every movement's figures by heading and cost centre, read once.
    std::vector<CentrosRubrica> porCentro;
    if (Periodo::eData(c.dataInicial) && Periodo::eData(c.dataFinal)) {
        OpcoesFiguras opcoes;
        opcoes.periodoOrcamento = std::make_pair(c.dataInicial, c.dataFinal);
        opcoes.execucao = false;
        porCentro = FigurasRubricasPorCentro(db, {}, {}, opcoes);
    }
    // One value a heading: its cost centres' (the one given alone).
    std::vector<std::pair<QString, Figuras>> valores;
    valores.reserve(porCentro.size());
    for (const CentrosRubrica& rubrica : porCentro) {
        bool primeiro = true;
        for (const FigurasRubrica& f : rubrica.centros) {
            if (centro && f.centroCusto != *centro)
                continue;
            if (primeiro)
                valores.push_back({f.rubrica, figurasDe(f)});
            else
                valores.back().second += figurasDe(f);
            primeiro = false;
        }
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
        const CentrosRubrica* proprias = movimento && !centros.empty() ? centrosDaRubrica(porCentro, codigo) : nullptr;
        if (proprias) {
            // The heading's own cost centres, in the table's order.
            for (const CentroDivisao& cc : centros) {
                for (const FigurasRubrica& f : proprias->centros) {
                    if (f.centroCusto == cc.chave && !figurasDe(f).zero())
                        h.divisao.push_back({cc.codigo, cc.descricao, figurasDe(f)});
                }
            }
        }
        r.push_back(std::move(h));
    });
    return r;
}

} // namespace PlanoOrcamento
