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

// Stores a new commitment with the constants of a manual one and the user
// who enters it; returns its record.
qint64 adiciona(QSqlDatabase& db, const Cativo& c, const QString& utilizador);

// Writes the commitment over the loaded row, only if the row is still as it
// was loaded (else ErroBD::FicheiroBloqueado, nothing written). Nature,
// Portaria, IntervCom, CodProgOper and CativoAutomatico keep their values.
void altera(QSqlDatabase& db, const RegistoCarregado& carregado, const Cativo& c, const QString& utilizador);

// Why a commitment cannot be deleted: empty when it can.
QString recusaEliminacao(QSqlDatabase& db, qint64 record);

// Deletes the commitment when recusaEliminacao, asked again inside the
// deletion's transaction, lets it; returns the refusal otherwise (nothing
// deleted). A record that is gone deletes nothing.
QString elimina(QSqlDatabase& db, qint64 record);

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

} // namespace CativosManuais
