#pragma once

#include "yearchange/Progresso.h"

#include <QSqlDatabase>
#include <QString>

// The opening of a new financial year from the open one. The open year's
// file is written once, in a transaction of its own: its closing totals
// (TotaisFecho), assigned, so that a run after a failed or removed one gives
// the same. The new year's file is built whole under other names in the data
// folder and takes its own name last: a failure at any stage leaves no new
// year's file, no scratch file, and the open year's file as it was but for
// its closing totals. One run at a time a data folder.
//
// A year on a server does the same on the server: the new year is the
// database "publ" + year beside the open one (whatever precedes "publ" in the
// open year's name precedes it too), made under the scratch name + "_tmp",
// filled from the open year read in one snapshot while other stations keep
// it, and renamed last; the ".bak" is the database + "_bak". One run at a time
// a server, by a lock held on the server. The new year and its copy belong
// to the open year's owner role; the new year grants its workstations' roles
// what the open year grants them (Dialecto::Papeis), the copy the right to
// read it only. It is made by the server's administrator signed on at a
// workstation with his server user (a superuser, or a user who may make
// databases and is a member of the owner role); a workstation's own role is
// refused before anything is made.
namespace MudancaAno {

struct Pedido {
    QString caminhoAberto;        // the open year's file; its folder is the data folder
    QString ano;                  // the year to open, four digits
    bool revistas = true;         // budget carried by revised (else initial) allocations
    bool transitaCativos = false; // open commitments carried into the new year
};

// The stages the progress is told of.
inline constexpr int Passos = 7;

// Whether the year to open exists beside the open year (LocalAno): its file
// in the data folder in any letter case, or its database on the server.
bool anoExiste(const QString& localAberto, const QString& ano);

// Refuses, before anything is asked or made, a server's user who may not
// make the new year beside the open one (ErroBD, ChamadaInvalida: the
// Portuguese text says who can and how); nothing on a file, whose data
// folder abre finds unwritable itself.
void exigeDireitos(const QString& localAberto);

// What the name of every session of a year change from the open year on a
// server begins with (its mark, as the server shows it to every role): how
// the server's administrator tells them apart. Empty for a file.
QString marcaNoServidor(const QString& localAberto);

// True when a line of an open payment sheet exists.
bool folhasAbertas(QSqlDatabase& db);

// The path of the year's file in the folder, found without regard to case;
// "" when there is none.
QString ficheiroDoAno(const QString& pasta, const QString& ano);

// Makes the new year's file and returns its path. In a copy of the open year
// with its closing totals: every heading's previous-year allocation is its
// initial plus revised allocation (0 when either holds no value) and its
// other figures 0; the budget movements become
// one initial allocation dated 1 January per heading and cost centre whose
// sum on the basis is not 0; the documents are emptied but for the open
// commitments when they carry over; the sheets, requisitions, receipts,
// spreadsheet tables and audit log are emptied. The copy is kept beside as
// "PUBL" + year + ".bak". On a server, the new year's address. Throws ErroBD:
// "Ano Inválido !" for a year that is not four digits; "O novo ano está a ser
// aberto noutro posto de trabalho." while another run holds the data folder
// (the server: and what the server shows of that run, TrincoServidor),
// nothing written; permission denied for a data folder that cannot be
// written; a server's user who may not make the new year (exigeDireitos), or
// who may not end the sessions a lost run left on the server, nothing
// written; an existing file when the year's file (database) exists, in any
// letter case; a step on the server held by the sessions holding its
// database, or past its bound, saying which hold it (TrincoServidor::passo);
// a run whose lock the server gave up (lost, stopped), saying so and, when
// another station has opened the year since, that nothing of it is left;
// and the failure of any stage.
QString abre(const Pedido& pedido, const Progresso& progresso = {});

} // namespace MudancaAno
