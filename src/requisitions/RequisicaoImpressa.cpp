/*
 * Collects the data of the printed requisition form in one pass: the requisition, its supplier,
 * its lines with their VAT summary, the configured texts and the budget heading. A missing
 * requisition or supplier ends the reading early with its state set, so callers must look at the
 * state before using the rest.
 */
#include "requisitions/RequisicaoImpressa.h"

#include "commitments/InformacaoCabimento.h"
#include "core/Configuracao.h"
#include "core/EDivDatas.h"
#include "core/Sql.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "requisitions/AtribuicaoRequisicao.h"
#include "requisitions/CativoProprio.h"
#include "requisitions/Requisicao.h"

QString RequisicaoImpressa::dataPorExtenso(const QString& local, const QString& data)
{
    bool diaLido = false;
    bool mesLido = false;
    // For "2006-03-05" the cuts at 8 and 5 give "05" and "03", read as 5 and 3, so the day prints
    // without its leading zero.
    const int dia = data.mid(8, 2).toInt(&diaLido);
    const int mes = data.mid(5, 2).toInt(&mesLido);
    // The month is held to 1 to 12 before its name is asked for: "13" gives an empty name.
    const QString nomeMes = mesLido && mes >= 1 && mes <= 12 ? EDivDatas().Meses(mes, true) : QString();
    return local.trimmed() + QStringLiteral(", em ") + (diaLido ? QString::number(dia) : QString())
           + QStringLiteral(" de ") + nomeMes + QStringLiteral(" de ") + data.left(4);
}

RequisicaoImpressa RequisicaoImpressa::le(QSqlDatabase& db, const QString& numero, const QString& ano, int impContac)
{
    RequisicaoImpressa p;
    const std::optional<Requisicao> r = Requisicao::le(db, numero);
    if (!r) {
        p.estado = Estado::SemRequisicao;
        return p;
    }
    p.numero = r->numero;
    p.fornecedor = r->fornecedor;
    p.para = r->para;
    p.ano = r->data.left(4);
    p.valorTotal = r->valorTotal;
    const auto f = ConsultaFornecedor::procura(db, r->fornecedor);
    if (!f) {
        // The fields copied above stay filled here, but lines, summary and heading are still
        // empty.
        p.estado = Estado::SemFornecedor;
        return p;
    }
    p.nomeFornecedor = f->nome;

    p.linhas = LinhasRequisicao::le(db, r->numero);
    const std::optional<QSqlRecord> configura = Configuracao::registo(db);
    // Must precede the summary, whose VAT per line depends on the mode read here.
    p.arredondamentos = ArredondamentosRequisicao::de(configura);
    p.resumo = ResumoIvaRequisicao::calcula(p.linhas, p.arredondamentos.modo);
    QString local;
    if (configura) {
        auto campo = [&](const QString& nome) { return Sql::texto(configura->value(nome)); };
        // Index 0 takes CAB1 and index 4 takes CAB5.
        for (std::size_t i = 0; i < p.cabecalhos.size(); ++i)
            p.cabecalhos[i] = campo(QStringLiteral("CAB%1").arg(i + 1));
        p.contribuinte = campo(QStringLiteral("contribuinte"));
        p.rodape = campo(QStringLiteral("DescRodapeRosto"));
        local = campo(QStringLiteral("local"));
    }
    p.linhaData = dataPorExtenso(local, r->data);

    QString rubrica;
    if (const auto c = CativoProprio::le(db, r->numero, ano))
        rubrica = c->rubrica;
    else if (const auto a = AtribuicaoRequisicao::primeira(db, r->numero))
        rubrica = a->rubrica;
    // Also runs with an empty heading, when neither a commitment nor an invoice part was found.
    p.segmentos = InformacaoCabimento::segmentos(rubrica, impContac);
    return p;
}
