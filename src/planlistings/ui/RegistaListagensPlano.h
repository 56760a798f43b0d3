#pragma once

// The selection windows of the plan listings on their menu entries.
void RegistaListagensPlano();
