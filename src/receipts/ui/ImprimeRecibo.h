#pragma once

#include <functional>

class cPrinter;
struct ReciboImpresso;

// The receipt model "DROC - MOD. R  2" on A4 portrait, the same page for the
// supplier's receipt and the Treasury's.

// Draws the receipt from the job's current page on. Heading rows that would
// take the rest of the page past its foot go on at the top of the body of a
// further page, under the page's header drawn again, the rest following.
void DesenhaRecibo(cPrinter& prt, const ReciboImpresso& r);

// Asks where the receipt goes, computes it (`calcula`, through the guarded
// call: a failed read shows why and prints nothing), starts a document on the
// job and draws and shows it. False when nothing was shown or printed.
bool ImprimeRecibo(cPrinter& prt, const std::function<ReciboImpresso()>& calcula);
