#pragma once

#include "core/Montante.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

struct ValoresSessao;

// Salary postings: movfor rows of nature "O" (type "OR", number "ORDENADOS",
// sign "N", no supplier), created pending ("A") and deleted only while still
// pending. Every read and write runs on the connection given and throws
// ErroBD on failure; a refusal is a value, never a box.
namespace LancamentoSalarios {

// What the user typed for a new posting.
struct Movimento {
    QString data; // "yyyy-mm-dd"; "" when none
    QString rubrica;
    QString centroCusto;
    Montante valor;
    QString observa;
};

// The field a refusal sends the user back to.
enum class Campo { Nenhum, Data, Rubrica, CentroCusto, Valor };

struct Recusa {
    QString mensagem;
    Campo campo = Campo::Nenhum;
    bool limpaCampo = false; // a heading not in the chart is taken out of its field
};

// The statement of the postings' grid: every salary posting of the year, by
// date and then in the order written. Columns: data, rubrica, centrocusto,
// valor, situacao, folhanum, datafolha, observa1, record, the heading's title
// and the cost centre's description.
struct Consulta {
    QString sql;
    QVariantList valores;
};
Consulta lista();
enum ColunaLista {
    ColData,
    ColRubrica,
    ColCentroCusto,
    ColValor,
    ColSituacao,
    ColFolha,
    ColDataFolha,
    ColObserva,
    ColRecord,
    ColTitulo,
    ColDescricaoCentro
};

// What the code checks say here, on leaving the fields and at "&Registar":
// a heading not in the chart (taken out of its field), one not of movement,
// a cost centre not in its table (left in its field, in capitals).
QString mensagemContaInexistente();
QString mensagemContaNaoMovimento();
QString mensagemCentroInexistente();

// The heading as it is kept: trimmed, in capitals.
QString rubricaGuardada(const QString& texto);

// The checks of "&Registar", in order: the date, its year, heading, cost
// centre and value filled in, then the two codes looked up again.
std::optional<Recusa> verifica(QSqlDatabase& db, const Movimento& m, const QString& anoAberto);

// Checks again and, when it passes, writes the posting and its audit row in
// one transaction; `hoje` is its entry date. The new record, or the refusal
// with nothing written.
struct Resultado {
    std::optional<Recusa> recusa;
    qint64 record = 0;
};
Resultado regista(QSqlDatabase& db, const Movimento& m, const ValoresSessao& sessao, const QDate& hoje);

// The messages of a deletion.
QString mensagemProcessado();
QString mensagemDesaparecido();

// Deletes the posting with its audit row, only while it is a pending salary
// posting (checked in the deletion's own transaction). "" when deleted, else
// why nothing was.
QString elimina(QSqlDatabase& db, qint64 record, const ValoresSessao& sessao);

} // namespace LancamentoSalarios
