#pragma once

// The open commitments listing and the balance by alínea on their menu
// entries.
void RegistaCativosAlineas();
