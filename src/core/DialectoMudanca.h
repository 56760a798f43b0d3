#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// A change of a server year's layout while its workstations work (the
// schema upgrade), in the server's words; nothing of it applies to a file,
// which the change holds whole.
namespace DialectoMudanca {

// The start of the change's transaction. Read committed: each statement
// sees what the stations committed before it, and its writes of rows wait
// for a station's rather than fail for a conflict with it; the caller holds
// the tables it changes first (tomaTabelas).
QString inicio();

// Runs `trabalho` in one such transaction, committed once it returns and
// rolled back when it throws (the error then goes on as it came). A commit
// whose connection was lost on its way throws ErroBD::SemLigacaoServidor
// with `confirmacaoPerdida` for the user: whether the server made it, no
// one can tell.
void emTransaccao(QSqlDatabase& db, const std::function<void()>& trabalho, const QString& confirmacaoPerdida);

// Inside that transaction: holds the tables `alteradas` (a layout change:
// no station reads or writes them) and `escritas` (rows changed or indexed:
// no station writes them, lists still read them) until its end, or fails
// (ErroBD::FicheiroBloqueado, the transaction then to be rolled back) when
// they are not all had in time. Names as the year spells them. The time is
// `milissegundos` at most, and below the wait before the server looks for a
// deadlock of any session of the year, whatever the server, the year or a
// role sets it to.
void tomaTabelas(QSqlDatabase& db, const QStringList& alteradas, const QStringList& escritas, int milissegundos);

} // namespace DialectoMudanca
