#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// Closing a salary sheet and deleting a closed one, each in one transaction
// that holds the write lock while it checks again what the window checked.
// Any database failure throws ErroBD with nothing written. The sheet writes
// no audit row.
namespace FechoFolhaSalarios {

// Where the window puts the focus after a refusal.
enum class Foco { Adicionar, Encerrar, Data, Numero, Linhas };

struct Recusa {
    QString mensagem;
    Foco foco = Foco::Encerrar;
    QString novoNumero;           // the number proposed when the one typed was taken
    std::vector<qint64> tomados;  // the postings closed meanwhile in another sheet
};

// The checks before the question, in order: lines in the sheet, a number
// given and still free, the sheet date a real day of the open year.
std::optional<Recusa> verifica(QSqlDatabase& db, const QString& numero, const QString& data, std::size_t linhas,
                               const QString& anoAberto);

struct Encerramento {
    std::optional<Recusa> recusa;
    int linhasEscritas = 0;
};

// Closes the sheet under `numero` dated `data` ("yyyy-mm-dd"), with the
// postings of `records` in that order: each pending salary posting turns "P"
// with the number and date and gives one sheet line; one deleted meanwhile is
// skipped. The whole close is refused, with nothing written, when the checks
// of `verifica` fail again, when any posting was closed meanwhile in another
// sheet (the user confirmed a sheet that no longer exists as shown), or when
// none of the postings is left.
Encerramento encerra(QSqlDatabase& db, const QString& numero, const QString& data,
                     const std::vector<qint64>& records, const QString& anoAberto);

// Deletes the closed sheet `numero`: its postings return to "A" with an empty
// sheet number and date, its lines of nature "O" go. Only while its postings
// are those the user saw (`records`, in any order); otherwise throws ErroBD
// (file locked) with nothing written.
void elimina(QSqlDatabase& db, const QString& numero, std::vector<qint64> records);

} // namespace FechoFolhaSalarios
