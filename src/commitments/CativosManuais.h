#pragma once

#include "budget/ControloOrcamento.h"
#include "core/Montante.h"
#include "core/ValoresSessao.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class RegistoCarregado;

// The manual budget commitments: movfor rows with CativoAutomatico = 1 and
// nature "F", stored in situation "C" and left to the payment sheets from
// then on ("T" in an open sheet, "P" once processed). Rules only: nothing is
// shown; a database error leaves as ErroBD and nothing is half written.
namespace CativosManuais {

// One commitment as the entry dialog holds it. `data` is "yyyy-mm-dd".
struct Cativo {
    QString fornecedor;
    QString tipo;
    QString numero;
    QString data;
    QString afecta;
    QString observa1;
    QString observa2;
    QString situacao = QStringLiteral("C");
    Montante valor;
    QString centroCusto;
    QString rubrica;
};

// The list's query: every manual commitment by date, narrowed by the bound
// conditions of a search (empty for the whole list).
struct Consulta {
    // The conditions and order, after the table's name.
    QString restricao;
    QVariantList valores;

    // The statement reading the given columns, or all of them. Throws
    // ErroBD when a column is not a plain identifier.
    QString sql(const QStringList& colunas = {}) const;
};
Consulta consultaBase();

// The search's criteria: a field counts when it is not blank once trimmed and
// is then taken whole; each is an equality on the stored code.
struct Criterios {
    QString tipo;
    QString fornecedor;
    QString rubrica;
    QString centroCusto;
};
Consulta consulta(const Criterios& c);

// The checks of "&Continuar" (verificaEntrada) run again inside the write's
// transaction, which holds the write lock: two stations can never both
// commit what the budget holds for one. What a write answers:
struct Gravacao;

// Stores a new commitment with the constants of a manual one and the
// session's user. Refused by the checks (nothing stored), the verdict says
// why, as the dialog would; a budget warning is not told again. A text longer
// than its field throws ErroBD (TamanhoCampo::ErroCampoPequeno); a heading
// whose sums would leave the amount type's range, ErroBD::Transbordo.
Gravacao adiciona(QSqlDatabase& db, const Cativo& c, const ValoresSessao& sessao);

// Writes the columns of the commitment that differ from the loaded row (with
// the session's user, when any does), only if the row is still as it was
// loaded (else ErroBD::FicheiroBloqueado, nothing written). The checks leave
// the row's own stored amount out. Nature, Portaria, IntervCom, CodProgOper
// and CativoAutomatico keep their values.
Gravacao altera(QSqlDatabase& db, const RegistoCarregado& carregado, const Cativo& c, const ValoresSessao& sessao);

// Why a commitment cannot be deleted: empty when it can.
QString recusaEliminacao(QSqlDatabase& db, qint64 record);

// Deletes the commitment as the list showed it (RegistoCarregado::listado,
// keyed by record) when recusaEliminacao, asked again inside the deletion's
// transaction, lets it; returns the refusal otherwise (nothing deleted). A
// row changed or deleted since it was listed throws ErroBD::
// FicheiroBloqueado, nothing deleted.
QString elimina(QSqlDatabase& db, const RegistoCarregado& listado);

// What the entry dialog's "&Continuar" is given: the fields as typed.
struct Entrada {
    QString data; // "yyyy-mm-dd", empty when none
    QString fornecedor;
    QString rubrica;
    QString centroCusto;
    QString tipo;
    QString numero;
    Montante valor;
};

// The field a refusal sends the focus to.
enum class Campo { Nenhum, Data, Fornecedor, Rubrica, CentroCusto, Tipo, Numero, Valor };

struct Veredicto {
    QString mensagem;          // the refusal; empty when the entry passes
    Campo campo = Campo::Nenhum;
    bool esvazia = false;      // a code not there: the field is emptied
    QString mensagemOrcamento; // the budget check's own refusal or warning, shown first
    bool passa() const { return mensagem.isEmpty(); }
};

// The checks of "&Continuar", in order: the date and its year, every field
// filled (supplier, heading, cost centre, type, number), a non-zero amount,
// the codes as the field checks judge them, commitments allowed by the
// configuration, and last the budget check over every cost centre with no
// supplier left out. `semRegisto` is the commitment being altered, whose
// stored amount must not count against its new one.
Veredicto verificaEntrada(QSqlDatabase& db, const Entrada& e, const ValoresSessao& sessao,
                          std::optional<qint64> semRegisto = std::nullopt);

struct Gravacao {
    Veredicto veredicto; // passa() once written
    qint64 record = 0;   // the commitment written
    bool gravado() const { return veredicto.passa(); }
};

} // namespace CativosManuais
