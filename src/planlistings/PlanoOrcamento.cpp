#include "planlistings/PlanoOrcamento.h"

#include "ledger/Periodo.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/TextosRepetidos.h"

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

void juntaPlano(LeiturasJuntas& juntas, const QString& inicial, const QString& final, const QString& tipo,
                std::function<void(const RubricaPlano&)> rubrica)
{
    // The whole chart, read on the engine's handle; a kind's text is shared
    // by the run of headings of that kind.
    juntas.junta(QStringLiteral("SELECT CODIGO, TITULO, TIPOCONTA FROM plano ORDER BY CODIGO"), {},
                 [de = aparaBrancos(inicial).toUpper(), ate = aparaBrancos(final).toUpper(), tipo,
                  rubrica = std::move(rubrica), tipoConta = ValorCorrente<QString>()](const InstrucaoDirecta& q) mutable {
                     if (q.nulo(0))
                         return;
                     RubricaPlano h{q.texto(0), {}, tipoConta(q, 2), {}};
                     h.aparado = aparaBrancos(h.codigo);
                     if (!entre(h.aparado, de, ate) || (tipo != u"T" && h.tipoConta != tipo))
                         return;
                     h.titulo = q.texto(1);
                     rubrica(h);
                 });
}

bool totaliza(const QString& tipoConta, const QString& tipo)
{
    return tipoConta == Movimento ? tipo == u"T" || tipo == u"M" : tipo == u"B" && tipoConta == u"B";
}

void juntaCentros(LeiturasJuntas& juntas, const std::optional<QString>& centro, std::vector<CentroDivisao>& centros)
{
    // On the engine's handle: on a server, a statement prepared once.
    juntas.junta(QStringLiteral("SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY CODIGO"), {},
                 [centro, &centros](const InstrucaoDirecta& q) {
                     CentroDivisao cc{q.texto(0), q.texto(1), {}};
                     cc.chave = SelecaoMovimentos::centroNormalizado(cc.codigo);
                     if (!centro || cc.chave == *centro)
                         centros.push_back(std::move(cc));
                 });
}

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& c)
{
    namespace S = SelecaoMovimentos;
    const std::optional<QString> centro =
        c.centroCusto ? std::optional<QString>(S::centroNormalizado(*c.centroCusto)) : std::nullopt;

    // The reads together: every movement's figures by heading and cost
    // centre (read once), with one cost centre the codes that hold a
    // movement of it at any date, the cost centres of a split, the chart.
    LeiturasJuntas juntas(db);
    std::optional<FigurasPorCentroJuntas> leitura;
    if (Periodo::eData(c.dataInicial) && Periodo::eData(c.dataFinal)) {
        OpcoesFiguras opcoes;
        opcoes.periodoOrcamento = std::make_pair(c.dataInicial, c.dataFinal);
        opcoes.execucao = false;
        leitura.emplace(juntas, QString(), QString(), opcoes);
    }
    std::vector<std::pair<QString, int>> contas;
    if (centro) {
        juntas.junta(QStringLiteral("SELECT DISTINCT conta FROM movplano "
                                    "WHERE conta IS NOT NULL AND ucase(trim(centrocusto)) = ?"),
                     {*centro}, [&contas](const InstrucaoDirecta& q) { contas.push_back({q.texto(0), 1}); });
    }
    std::vector<CentroDivisao> centros;
    if (c.divide)
        juntaCentros(juntas, centro, centros);
    std::vector<RubricaPlano> plano;
    juntaPlano(juntas, c.rubricaInicial, c.rubricaFinal, c.tipo,
               [&plano](const RubricaPlano& p) { plano.push_back(p); });
    juntas.corre();

    const std::vector<CentrosRubrica> porCentro = leitura ? leitura->lista() : std::vector<CentrosRubrica>();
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

    const AgregadoRubricas<int> comCentro = centro ? AgregadoRubricas<int>(contas) : AgregadoRubricas<int>();

    // The chart walked by code, each look-up from where the last ended.
    AgregadoRubricas<Figuras>::Percurso nasFiguras(figuras);
    AgregadoRubricas<int>::Percurso nasDoCentro(comCentro);
    std::size_t nosCentros = 0;
    std::vector<Rubrica> r;
    for (const RubricaPlano& p : plano) {
        const QString& codigo = p.aparado;
        if (centro && !nasDoCentro.temPrefixo(codigo))
            continue;
        Rubrica h;
        h.codigo = p.codigo;
        h.titulo = p.titulo;
        h.tipoConta = p.tipoConta;
        const bool movimento = h.tipoConta == Movimento;
        h.figuras = movimento ? nasFiguras.doCodigo(codigo) : nasFiguras.somaPrefixo(codigo);
        h.totaliza = totaliza(h.tipoConta, c.tipo);
        const CentrosRubrica* proprias =
            movimento && !centros.empty() ? centrosDaRubrica(porCentro, codigo, nosCentros) : nullptr;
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
    }
    return r;
}

} // namespace PlanoOrcamento
