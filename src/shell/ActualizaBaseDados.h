#pragma once

// The schema upgrade as the user starts it, on the year database named by
// FicheiroBaseDados. Each holds the year for it (LigacaoActualizacao: a file
// alone, failing while any other connection holds it; a server year as its
// owner, one upgrade at a time across stations, refused at a station whose
// server user may not change the layout; another station's upgrade waited
// for, and said in place of the messages when it left the year complete),
// does its work in one transaction
// and reports to the user: its success message, or the error, after which the
// year is as it was.
// An index that repeated values keep from being made is named with its table
// in place of the step's success message; the rest of the step is kept.
// Each returns true when the step is complete.
bool ActualizaTabelas();
bool ActualizaIndexados();
bool ActualizaCampos();

// The three steps in one transaction, with the three messages after it: a
// failure anywhere leaves the whole file as it was.
bool ActualizaBaseDados();
