#include "ledger/ui/ImpressaoBalanceteFornecedores.h"

namespace ImpressaoBalanceteFornecedores {

namespace {

// The cells of a line: the first column, the five amounts, then the name,
// which only the line's own layout prints.
enum Celula { Identificacao, PeriodoFacturado, PeriodoPago, Facturado, Pago, Saldo, Nome };

// The amount columns end 25 mm apart; an amount keeps 1 mm clear of the end
// of the column before it, so that two read apart.
constexpr double LarguraValor = 24;

} // namespace

DescricaoListagem descricao(const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::BalanceteFornecedores);
    d.entidade = c.entidade;
    d.periodo = c.periodo;
    d.criterios[0].valor = c.fornecedor;
    d.criterios[1].valor = c.centroCusto;
    d.criterios[2].valor = c.situacao;
    d.criterios[3].valor = c.familia;
    const auto valor = [](const char* titulo, double x) {
        ColunaListagem col;
        col.titulo = QString::fromUtf8(titulo);
        col.x = x;
        col.valor = true;
        col.doFim = true;
        col.largura = LarguraValor;
        return col;
    };
    ColunaListagem primeira;
    primeira.titulo = c.imprimeCodigo ? QStringLiteral("Codigo e Nome do Fornecedor")
                                      : QStringLiteral("Contribuinte e Nome do Fornecedor");
    d.colunas = {primeira,
                 valor("Per.Fact", 100),
                 valor("Per.Pago", 75),
                 valor("Acum.Fact", 50),
                 valor("Acum.Pag", 25),
                 valor("Saldo", 0)};
    d.colunas[Saldo].diferenca = std::pair(int(Facturado), int(Pago));

    // A supplier's line: the taxpayer number smaller than the code, the name
    // cut at 55 mm.
    FormatoRegisto linha;
    TextoRegisto identificacao;
    identificacao.celula = Identificacao;
    identificacao.tamanho = c.imprimeCodigo ? 8 : 7;
    TextoRegisto nome;
    nome.x = 15;
    nome.celula = Nome;
    nome.largura = 55;
    linha.textos = {identificacao, nome};
    for (int i = PeriodoFacturado; i <= Saldo; ++i) {
        TextoRegisto montante;
        montante.x = d.colunas[std::size_t(i)].x;
        montante.celula = i;
        montante.aDireita = true;
        montante.doFim = true;
        montante.largura = LarguraValor;
        linha.textos.push_back(montante);
    }
    d.formatos = {linha};
    return d;
}

std::vector<LinhaListagem> linhas(const BalanceteFornecedores::Resultado& r, bool imprimeCodigo)
{
    std::vector<LinhaListagem> linhas;
    linhas.reserve(r.linhas.size());
    for (const BalanceteFornecedores::Linha& f : r.linhas) {
        LinhaListagem l;
        l.formato = 0;
        l.celulas = {celulaTexto(imprimeCodigo ? f.codigo : f.contribuinte),
                     f.facturadoPeriodo,
                     f.pagoPeriodo,
                     f.facturado,
                     f.pago,
                     f.saldo(),
                     celulaTexto(f.nome)};
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace ImpressaoBalanceteFornecedores
