#pragma once

#include <QString>

#include <functional>

class cPrinter;

// What both summaries of a supplier payment sheet do around their drawing:
// ask where the summary goes ("Ecran" or "Impressora"), read it (`le`, through
// the guarded call: a failed read shows why and prints nothing; it answers
// whether the sheet has a line), say "Esta Folha Não tem facturas lançadas!"
// when it has none, and otherwise begin a landscape document named `nome`
// on the job, without page numbers, its boxes outlines, draw it (`desenha`)
// and show it. False when nothing was shown or printed.
bool ImprimeResumoFolha(cPrinter& prt, const QString& nome, const std::function<bool()>& le,
                        const std::function<void()>& desenha);
