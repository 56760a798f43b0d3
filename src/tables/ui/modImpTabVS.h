#pragma once

// The listings of the reference tables and of the users, run from the menu
// "&Listagem de Tabelas".
void ImpTabPostal();
void ImpBancos();
void ImpFamilias();
void ImpSituacoes();
void ImpCentroCusto();
void ImpUtilizadores();
void ImpCambios();
void ImpTiposMov();
void ImpIlhas();
void ImpConcelhos();
void ImpFreguesias();
