#pragma once

#include <QCollator>

// The order of names and titles as a Portuguese reader expects it: accents
// and case do not move a word ("Água" beside "agua", "Évora" before "Faro").
// One collator for the whole program, used on the interface thread.
const QCollator& ColacaoPortuguesa();
