#pragma once

// The repair and the integration export as the user starts them, on the
// year database named by FicheiroBaseDados. Each shows the hourglass while it
// works and ends with its success message or the error. Each returns true on
// success.
bool RecuperaBaseDados();
bool ExportaIntegracao();

// Asks the user to confirm the repair ("Confirma" is the only answer that
// goes on).
bool ConfirmaReparacao();
