/*
 * Copies the process-wide sign-on values into a structure of their own, so that a later change to
 * those globals does not reach a copy already taken.
 */
#include "core/ValoresSessao.h"

#include "core/MainMod.h"

ValoresSessao ValoresSessao::actuais()
{
    ValoresSessao v;
    v.ano = AnoAberto;
    v.baseDados = BaseDados;
    v.codUtilizador = CodUtilizador;
    v.nomeUtilizador = NomeUtilizador;
    v.basePlano = BasePlanoUtilizador;
    // An empty control period counts as not set and becomes "A", the same default as the
    // structure's; a zero divideValor below likewise becomes one unit.
    v.controlo = ConfControlo.isEmpty() ? QStringLiteral("A") : ConfControlo;
    v.excedeDotacao = ConfExcedeDota;
    v.cativos = ConfCativos;
    v.transitaCativo = ConfTransitCativo;
    v.alteraDotacaoInicial = ConfAltDotIni;
    v.eliminaMovimentosOrcamento = ConfEliMovOrc;
    v.divideValor = ConfDivideValor.zero() ? Montante::deUnidades(1) : ConfDivideValor;
    return v;
}
