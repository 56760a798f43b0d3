#pragma once

// The schema upgrade as the user starts it, on the year database named by
// FicheiroBaseDados. Each opens the file alone (it fails while any other
// connection holds it), does its work in one transaction and reports to the
// user: its success message, or the error, after which the file is as it was.
// An index that repeated values keep from being made is named with its table
// in place of the step's success message; the rest of the step is kept.
// Each returns true when the step is complete.
bool ActualizaTabelas();
bool ActualizaIndexados();
bool ActualizaCampos();

// The three steps in one transaction, with the three messages after it: a
// failure anywhere leaves the whole file as it was.
bool ActualizaBaseDados();
