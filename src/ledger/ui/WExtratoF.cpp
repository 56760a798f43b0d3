/*
 * Lets the user pick suppliers, cost centre, family, situation and dates, and prints the account
 * statement for them. The constructor builds the criteria and ties both date fields to
 * verificaData, which acts as each one loses the focus. executa gives ExecutaListagem a callback
 * that reads the criteria, computes the accounts and turns them into a listing.
 */
#include "ledger/ui/WExtratoF.h"

#include "ledger/ExtractoFornecedores.h"
#include "ledger/ui/ImpressaoExtractoFornecedores.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "core/Ligacao.h"

#include <QCheckBox>
#include <QDate>

WExtratoF* WExtratoF::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WExtratoF(std::move(ligacao)) : nullptr;
}

WExtratoF::WExtratoF(std::unique_ptr<Ligacao> ligacao)
    : JanelaFornecedores({QStringLiteral("WExtratoF"), QStringLiteral("Extracto de Fornecedores"), {8355, 3645},
                          QStringLiteral("Extrato de  Fornecedores")},
                         std::move(ligacao))
{
    Fornecedor = criterioFornecedor(QStringLiteral("Todos os F&ornecedores existentes"), 8);
    CentroCusto = criterioCentroCusto();
    Familia = criterioFamilia(QStringLiteral("&3"));
    Situacao = criterioSituacao(QStringLiteral("&4"));
    FiltroTeclado::ignoraEsc(Fornecedor->chkTodos);
    Fornecedor->chkTodos->setChecked(false); // a statement is usually of one supplier
    for (Edatas* campo : {txtDataInicial, txtDataFinal})
        connect(campo, &Edatas::LostFocus, this, [this, campo] { verificaData(campo); });
}

// Blanks count as empty, and any other text is left as it stands. The focus returns to the field
// so that the date put there is seen before going on.
void WExtratoF::verificaData(Edatas* campo)
{
    if (!campo->Conteudo().trimmed().isEmpty())
        return;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Data Inválida !"));
    campo->setConteudoAMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    campo->setFocus();
}

bool WExtratoF::executa()
{
    // The callback holds its captures by reference, so it has to run before executa returns. An
    // empty optional means there is no listing to print.
    return ExecutaListagem(job(), tituloPergunta(), mensagemPergunta(), [&]() -> std::optional<ListagemPreparada> {
        const auto r =
            ExtractoFornecedores::calcula(db(), criteriosContas(Fornecedor, Situacao, CentroCusto, Familia));
        // Nothing to print also when no chosen supplier has a document.
        if (r.contas.empty()) {
            avisaSemRegistos();
            return std::nullopt;
        }
        return ListagemPreparada{ImpressaoExtractoFornecedores::descricao(entidade(), textoPeriodo(), r),
                                 ImpressaoExtractoFornecedores::linhas(r)};
    });
}
