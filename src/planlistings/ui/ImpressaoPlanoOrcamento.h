#pragma once

#include "planlistings/PlanoOrcamento.h"

#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <QString>

#include <vector>

// The pages of the chart with its budget figures: a line for each heading,
// the split lines under it, the carried and totals lines of the headings
// that count. The rows come from PlanoOrcamento.
namespace ImpressaoPlanoOrcamento {

// The window's choices as the page header prints them: the codes as typed,
// "*" for every cost centre or kind, the dates as their fields show them.
struct Cabecalho {
    QString entidade;
    QString rubricaInicial;
    QString rubricaFinal;
    QString centroCusto;
    QString tipo;
    QString dataInicial;
    QString dataFinal;
};

// The criteria lines of the header, with the period's label and what
// stands between its dates.
std::vector<CriterioCabecalho> criterios(const Cabecalho& c, const QString& rotuloPeriodo, const QString& entreDatas);

// `documento` names the printed document.
DescricaoListagem descricao(const QString& documento, const Cabecalho& c);
// `tipo`: the kind of heading listed (FiltroTipoConta).
std::vector<LinhaListagem> linhas(const std::vector<PlanoOrcamento::Rubrica>& rubricas, const QString& tipo);

// The rows of a listing of the chart by heading: each heading's line, in
// bold with 2 mm more above when a movement heading among every kind; its
// cost centres' lines (code, a blank and description as title), never
// totalled; 1 mm more after a movement heading's last line. `celulas` makes
// a line's cells from a code, a title and figures.
template <class Rubrica, class Celulas>
std::vector<LinhaListagem> linhasDoPlano(const std::vector<Rubrica>& rubricas, const QString& tipo,
                                         const Celulas& celulas)
{
    std::size_t n = rubricas.size();
    for (const Rubrica& h : rubricas)
        n += h.divisao.size();
    std::vector<LinhaListagem> r;
    r.reserve(n);
    // A cost centre's title, made once for all its lines: the centres are few.
    struct Titulo {
        QString codigo, descricao, texto;
    };
    std::vector<Titulo> titulos;
    const auto titulo = [&titulos](const QString& codigo, const QString& descricao) -> const QString& {
        for (const Titulo& t : titulos) {
            if (t.codigo == codigo && t.descricao == descricao)
                return t.texto;
        }
        return titulos.emplace_back(Titulo{codigo, descricao, codigo + QStringLiteral(" ") + descricao}).texto;
    };
    for (const Rubrica& h : rubricas) {
        const bool movimento = h.tipoConta == u"M";
        LinhaListagem l;
        l.celulas = celulas(h.codigo, h.titulo, h.figuras);
        l.semTotais = !h.totaliza;
        if (movimento && tipo == u"T") {
            l.negrito = true;
            l.espacoAntes = 2;
        }
        r.push_back(std::move(l));
        for (const auto& cc : h.divisao) {
            LinhaListagem s;
            s.celulas = celulas(QString(), titulo(cc.codigo, cc.descricao), cc.figuras);
            s.semTotais = true;
            r.push_back(std::move(s));
        }
        if (movimento)
            r.back().espacoDepois = 1;
    }
    return r;
}

} // namespace ImpressaoPlanoOrcamento
