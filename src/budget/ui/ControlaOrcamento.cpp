/*
 * Puts the session's values and the shared read connection into the budget check and turns its
 * verdict into a message box and a yes or no.
 */
#include "budget/ui/ControlaOrcamento.h"

#include "budget/ControloOrcamento.h"
#include "controls/Dialogo.h"
#include "core/LigacaoLeitura.h"
#include "core/ValoresSessao.h"

bool ControlaOrcamento(const QString& rubrica, int mes, Montante valor, const QString& centro,
                       const QString& fornecedor, std::optional<qint64> semRegisto)
{
    const VeredictoOrcamento v = ControlaOrcamento(LigacaoLeitura::db(), rubrica, mes, valor, centro, fornecedor,
                                                   ValoresSessao::actuais(), semRegisto);
    // Message and answer are independent: a warning has a text although continua() may still be
    // true.
    if (!v.mensagem.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, v.mensagem);
    return v.continua();
}
