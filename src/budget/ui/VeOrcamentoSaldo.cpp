/*
 * Turns the text that names the wanted figure into its enum value and asks the budget engine for
 * it under the session's control period; an unknown text brings a message and the default amount.
 */
#include "budget/ui/VeOrcamentoSaldo.h"

#include "budget/ControloOrcamento.h"
#include "controls/Dialogo.h"
#include "core/ValoresSessao.h"

Montante VeOrcamentoSaldo(QSqlDatabase& db, const QString& rubrica, int mes, const QString& OrcaSaldo,
                          const QString& centro, const QString& fornecedor)
{
    // The parameter OrcaSaldo hides the type of the same name, hence the leading colons.
    const std::optional<::OrcaSaldo> qual = orcaSaldoDeTexto(OrcaSaldo);
    if (!qual) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Parâmetro OrcaSaldo na função VeOrcamentoSaldo , mal definido !"));
        return {};
    }
    return VeOrcamentoSaldo(db, rubrica, mes, *qual, centro, fornecedor, ValoresSessao::actuais().controlo);
}
