/*
 * Builds the split of an entry line by line and formats its lines for display. adiciona normalises
 * the centre code, runs the checks that need no database, and only then looks the code up.
 * lancado_ moves with every line added or removed, so it stays equal to the sum of linhas_.
 */
#include "budget/ReparticaoOrcamento.h"

#include "core/Brancos.h"
#include "core/EDivNumeros.h"
#include "tables/ConsultaCentroCusto.h"

namespace {

using LancamentoOrcamento::Campo;
using LancamentoOrcamento::Recusa;

constexpr int LarguraCentro = 5;
constexpr int LarguraDescricao = 23;
constexpr int LarguraValor = 17;

Recusa recusa(Campo campo, const char* texto) { return {campo, QString::fromUtf8(texto)}; }

} // namespace

QString textoLinha(const LinhaReparticao& l)
{
    // Code and description are cut to their widths, but the amount is only padded, so one longer
    // than 17 characters widens the line.
    return l.centro.leftJustified(LarguraCentro, u' ', true) + u' '
           + l.descricao.leftJustified(LarguraDescricao, u' ', true) + u' '
           + EDivNumeros().FDNum(l.valor, 2).rightJustified(LarguraValor, u' ');
}

std::optional<Recusa> ReparticaoOrcamento::adiciona(QSqlDatabase& db, const QString& centro, Montante valor)
{
    const QString codigo = aparaBrancos(centro).toUpper();
    if (codigo.isEmpty())
        return recusa(Campo::CentroCusto, "Não definiu o centro de custo ! ");
    if (valor.zero())
        return recusa(Campo::ValorCentro, "Não definiu o valor a lançar no centro de custo ! ");
    // With a total of 100 and 80 already entered, 30 is refused and 20 completes the split.
    if (lancado_ + valor > total_)
        return recusa(Campo::ValorCentro, "Não pode movimentar valores superiores ao total da conta ! ");
    for (const LinhaReparticao& l : linhas_) {
        if (l.centro == codigo)
            return recusa(Campo::CentroCusto, "Não pode repetir o centro de custo ! ");
    }
    const std::optional<RegistoCentroCusto> c = ConsultaCentroCusto::procura(db, codigo);
    if (!c)
        return recusa(Campo::CentroCusto, "Codigo não encontrado na tabela ! ");
    linhas_.append({codigo, c->descricao.left(LarguraDescricao), valor});
    lancado_ += valor;
    return std::nullopt;
}

void ReparticaoOrcamento::remove(int posicao)
{
    if (posicao < 0 || posicao >= linhas_.size())
        return;
    // The amount is subtracted while the line still exists; after removeAt the position would hold
    // another line or none.
    lancado_ -= linhas_.at(posicao).valor;
    linhas_.removeAt(posicao);
}
