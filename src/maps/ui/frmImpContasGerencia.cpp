/*
 * Lets the user choose a range of headings, a period and a date of issue, then prints the
 * management accounts map for them. The constructor makes the fields that valida and executa read
 * later. executa does not check them again, so it relies on valida having passed. It asks for the
 * destination, computes the rows, gathers the header texts and only then starts the job.
 */
#include "maps/ui/frmImpContasGerencia.h"

#include "maps/ContasGerencia.h"
#include "maps/ui/ImpressaoContasGerencia.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "masterfiles/ListasPesquisa.h"
#include "printing/CriterioListagem.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"

#include <QLineEdit>

frmImpContasGerencia* frmImpContasGerencia::abre()
{
    // The constructor is private, so callers come through here. The window takes over the
    // connection.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmImpContasGerencia(std::move(ligacao)) : nullptr;
}

frmImpContasGerencia::frmImpContasGerencia(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({QStringLiteral("frmImpContasGerencia"), QStringLiteral("Contas de Gerência"),
                           {9060, 3630}, true, true},
                          std::move(ligacao))
{
    const DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    // faixaRubricas returns both criteria at once; std::tie spreads them over the two members,
    // first heading first.
    std::tie(RubricaInicial, RubricaFinal) =
        faixaRubricas({QStringLiteral("Da Rúbrica.:"), {}, QStringLiteral("&1"),
                       QStringLiteral("Rúbrica Inicial Inexistente...!"), plano},
                      {QStringLiteral("À Rúbrica..:"), {}, QStringLiteral("&2"),
                       QStringLiteral("Rúbrica Final Inexistente...!"), plano});
    legendasPeriodo(QStringLiteral("Data Inicial.....:"), QStringLiteral("Data Final.:"));
    edatEmissao = campoData(QStringLiteral("Data de Emissão..:"), "edatEmissao");
    for (Edatas* d : {txtDataInicial, txtDataFinal, edatEmissao})
        d->setFixedWidth(Ecra::px(2055));
    conclui();
}

bool frmImpContasGerencia::valida()
{
    // The && stops at the first refusal: with both headings blank, only the first is reported.
    return exigeCodigo(RubricaInicial, QStringLiteral("Rúbrica Inicial não definida...! ")) &&
           exigeCodigo(RubricaFinal, QStringLiteral("Rúbrica Final não definida...! ")) && validaPeriodo();
}

bool frmImpContasGerencia::executa()
{
    const QString destino = DestinoImpressao(PerguntaDestino(
        QStringLiteral("Listagem do Plano"), QStringLiteral("Tipo de Impressão Pretendida"),
        QStringLiteral("Ecran"), QStringLiteral("Impressora")));
    if (destino.isEmpty())
        return false;

    ImpressaoContasGerencia::Dados d;
    d.dataInicial = txtDataInicial->ConteudoAMD();
    d.dataFinal = txtDataFinal->ConteudoAMD();
    d.dataEmissao = edatEmissao->ConteudoAMD();
    // Every row read before the document starts: a failure leaves none.
    const std::vector<ContasGerencia::Rubrica> rubricas = ContasGerencia::calcula(
        db(), {RubricaInicial->Codigo->text(), RubricaFinal->Codigo->text(), d.dataInicial, d.dataFinal});
    if (const auto configura = Configuracao::registo(db())) {
        // The index runs from 0 and the columns from 1: CAB1 lands in cab[0], CAB5 in cab[4].
        // Without a settings record the map is still printed.
        for (int i = 0; i < 5; ++i)
            d.cab[i] = Sql::texto(configura->value(QStringLiteral("CAB%1").arg(i + 1)));
        d.local = Sql::texto(configura->value(QStringLiteral("local")));
    }

    cPrinter& prt = job();
    if (prt.Init(nullptr, windowTitle(), 0, destino, 0) != 0)
        return false;
    // The page layout numbers its own pages.
    prt.setPrintPageNumbers(false);
    ImpressaoContasGerencia::desenha(prt, d, rubricas);
    return prt.Show(true, 4, true);
}
