#pragma once

// The balances of the plan and by alínea on their menu entries.
void RegistaBalancetes();
