// A long listing through the shared report layout: header, rows, page
// breaks with carried totals, footers and the totals line.
#include "controls/EDiv.h"
#include "printing/ControloImpressao.h"
#include "printing/FonteImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <QFontMetricsF>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

std::vector<LinhaListagem> linhas(int n)
{
    std::vector<LinhaListagem> r;
    r.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        r.push_back({LinhaListagem::Tipo::Detalhe,
                     {QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')),
                      QStringLiteral("Fornecedor %1 - material de escritório e consumíveis diversos").arg(i),
                      Montante::deCentimos(100000 + i * 7), Montante::deCentimos(i % 997)},
                     {}});
    return r;
}

DescricaoListagem descricao()
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::BalanceteFornecedores);
    d.entidade = QStringLiteral("Junta de Freguesia");
    d.colunas = {{QStringLiteral("Código"), 0, false, {}},
                 {QStringLiteral("Nome"), 20, false, 90.0},
                 {QStringLiteral("Débito"), 160, true, {}},
                 {QStringLiteral("Crédito"), 197, true, {}}};
    return d;
}

// The listing's document, made once.
const DocumentoImpressao& documento(const std::vector<LinhaListagem>& rows)
{
    static const DocumentoImpressao doc = [&] {
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, QStringLiteral("Balancete")) != 0)
            throw std::runtime_error("Init falhou");
        ImpressaoListagem(job, descricao()).imprime(rows);
        vp.terminaDocumento();
        return vp.documento();
    }();
    return doc;
}

void BM_Listagem20000Linhas(benchmark::State& estado)
{
    const DescricaoListagem d = descricao();
    const std::vector<LinhaListagem> rows = linhas(20000);
    int paginas = 0;
    for (auto _ : estado) {
        ControloImpressao vp;
        cPrinter job;
        if (job.Init(&vp, QStringLiteral("Balancete")) != 0)
            estado.SkipWithError("Init falhou");
        ImpressaoListagem(job, d).imprime(rows);
        vp.terminaDocumento();
        paginas = vp.documento().numeroPaginas();
        benchmark::DoNotOptimize(paginas);
    }
    estado.counters["paginas"] = paginas;
    estado.SetItemsProcessed(estado.iterations() * 20000);
}
BENCHMARK(BM_Listagem20000Linhas)->Unit(benchmark::kMillisecond);

// The yardstick: the same texts in the same fonts, each measured with the one
// QFontMetricsF of its font made before the run, a name wider than its column
// cut by the same halving with "...", and each recorded on its page. The
// texts come from the listing's own document (a cut name from its row), and
// the texts recorded are checked equal to the listing's.
void BM_Listagem20000LinhasMedeUmaVez(benchmark::State& estado)
{
    const std::vector<LinhaListagem> rows = linhas(20000);
    const DocumentoImpressao& doc = documento(rows);
    struct Texto {
        TextoItem item;
        QString original;
        int estilo;
        bool corta;
    };
    std::vector<FonteTexto> estilos;
    std::vector<std::vector<Texto>> porPagina(std::size_t(doc.numeroPaginas()));
    std::size_t linha = 0;
    const QString fim = QStringLiteral("...");
    for (int p = 1; p <= doc.numeroPaginas(); ++p) {
        for (const ItemPagina& i : doc.pagina(p).itens) {
            const auto* t = std::get_if<TextoItem>(&i);
            if (!t)
                continue;
            int estilo = 0;
            while (std::size_t(estilo) < estilos.size() && !(estilos[std::size_t(estilo)] == t->fonte))
                ++estilo;
            if (std::size_t(estilo) == estilos.size())
                estilos.push_back(t->fonte);
            const bool corta = t->texto.endsWith(fim) && linha < rows.size();
            const QString original = corta ? std::get<QString>(rows[linha++].celulas[1]) : t->texto;
            porPagina[std::size_t(p - 1)].push_back({*t, original, estilo, corta});
        }
    }
    std::vector<std::unique_ptr<QFontMetricsF>> metricas;
    for (const FonteTexto& f : estilos)
        metricas.push_back(std::make_unique<QFontMetricsF>(FonteImpressao::qfont(f)));

    const auto casas = int16_t(descricao().casasDecimais);
    auto mede = [&](const std::vector<std::vector<Texto>>& entrada, std::vector<std::vector<ItemPagina>>& saida) {
        // The rows' amounts made into their texts, as the listing makes them.
        for (const LinhaListagem& l : rows)
            for (const CelulaListagem& c : l.celulas)
                if (const auto* m = std::get_if<Montante>(&c))
                    benchmark::DoNotOptimize(Diversos.FDNum(*m, casas).size());
        saida.assign(entrada.size(), {});
        for (std::size_t p = 0; p < entrada.size(); ++p) {
            for (const Texto& t : entrada[p]) {
                const QFontMetricsF& fm = *metricas[std::size_t(t.estilo)];
                QString texto = t.original;
                const double largura = t.item.caixa.width() * ControloImpressao::TwipsPorMm;
                // Only a name the listing cut is measured against its column:
                // other boxes are the texts' own widths.
                const double medida = fm.horizontalAdvance(texto);
                if (t.corta && medida > largura) {
                    qsizetype cabe = 0;
                    qsizetype naoCabe = texto.size();
                    while (naoCabe - cabe > 1) {
                        const qsizetype meio = (cabe + naoCabe) / 2;
                        (fm.horizontalAdvance(texto.left(meio) + fim) <= largura ? cabe : naoCabe) = meio;
                    }
                    texto = texto.left(qMax<qsizetype>(1, cabe)) + fim;
                }
                TextoItem item = t.item;
                item.texto = texto;
                saida[p].push_back(std::move(item));
            }
        }
    };
    std::vector<std::vector<ItemPagina>> paginas;
    mede(porPagina, paginas);
    for (std::size_t p = 0; p < paginas.size(); ++p)
        for (std::size_t i = 0; i < paginas[p].size(); ++i)
            if (std::get<TextoItem>(paginas[p][i]).texto != porPagina[p][i].item.texto) {
                estado.SkipWithError("Textos diferentes dos da listagem");
                return;
            }
    for (auto _ : estado) {
        mede(porPagina, paginas);
        benchmark::DoNotOptimize(paginas.data());
    }
    estado.counters["paginas"] = double(paginas.size());
    estado.SetItemsProcessed(estado.iterations() * 20000);
}
BENCHMARK(BM_Listagem20000LinhasMedeUmaVez)->Unit(benchmark::kMillisecond);

} // namespace
