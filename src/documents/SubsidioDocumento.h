#pragma once

#include "core/DescricaoPesquisa.h"
#include "documents/DocumentoFornecedor.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The subsidy data of a supplier document: where the subsidy goes (island,
// municipality under the island, parish under both, each a 4-character code)
// and three free texts. Rules only: nothing is written here; the posting
// stores what was confirmed.
namespace SubsidioDocumento {

enum class Campo { Ilha, Concelho, Freguesia, EncLegal, JOF, Finalidade };

// The places a document keeps of each of the three texts: what a posting
// stores of a longer one is its whole characters within them
// (esquerdaInteira), and the dialog's fields hold no more.
constexpr int LimiteTexto = 100;

// A code as it is looked up and kept: trimmed, in upper case, left-padded
// with "0" to 4 characters. A longer code is not cut, and so is found nowhere.
QString normaliza(const QString& codigo);

// "Ilha Inexistente !", "Concelho Inexistente !", "Freguesia Inexistente !".
QString mensagemInexistente(Campo campo);

// The description of the island, of the municipality of that island, or of
// the parish of both (`campo` says which; codes normalised here); nullopt
// when there is none. Throws ErroBD when the table cannot be read.
std::optional<QString> descricao(QSqlDatabase& db, Campo campo, const QString& ilha, const QString& concelho,
                                 const QString& freguesia);

// The pick list of the island, of the municipalities of `ilha`, or of the
// parishes of `ilha` and `concelho` (codes normalised here).
DescricaoPesquisa lista(Campo campo, const QString& ilha, const QString& concelho);

// The texts of the field (EncLegal, JOF or Finalidade) stored on any
// document of the year, each once whatever its case, in ascending order; a
// missing text is the empty entry, first.
QStringList textosGuardados(QSqlDatabase& db, Campo campo);

struct Recusa {
    QString mensagem;
    Campo campo = Campo::Ilha;
};

// The first thing that stops the data being confirmed: the three codes
// filled, then found together (a changed island leaves no municipality or
// parish of another one), then the three texts filled; blanks count as
// empty. Throws ErroBD when a table cannot be read.
std::optional<Recusa> verifica(QSqlDatabase& db, const DocumentoFornecedor::Subsidio& s);

} // namespace SubsidioDocumento
