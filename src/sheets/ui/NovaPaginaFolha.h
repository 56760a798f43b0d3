#pragma once

class cPrinter;

// A new page of a sheet's print job. A job printed without margins (A3 with
// "Ignorar Margens") is given them at 0 again, as each new page brings the
// job's own back.
void novaPaginaFolha(cPrinter& prt, bool semMargens);
