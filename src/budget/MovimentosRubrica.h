#pragma once

#include "core/Montante.h"
#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The budget movements of one heading as the entry window lists them, and
// their deletion.
namespace MovimentosRubrica {

struct Movimento {
    qint64 record = 0;
    QString conta;
    QVariant centro; // as stored (Null stays Null)
    QString data;    // "yyyy-mm-dd"
    Montante valor;
    QString tipo;
    QVariant reposicao;
};

// The movements of exactly this heading, by cost centre, then date. Throws
// ErroBD when it cannot read.
QList<Movimento> le(QSqlDatabase& db, const QString& conta);

// What the kind of a movement is called: "Orçamento Inicial", "Reposição",
// "Revisão - Reforço", "Revisão - Anulação"; "Sem movimento" for any other
// kind or no movement.
QString nomeTipo(const QString& tipo, const QVariant& reposicao);

// Whether a payment-sheet line uses the heading at the cost centre (both
// compared trimmed). Throws ErroBD when it cannot read.
bool usadoEmFolhas(QSqlDatabase& db, const QString& conta, const QVariant& centro);

// The audit text of a deletion: "Eli.Orç. tp=" + type + "," + trimmed code.
QString textoEliminacao(const QString& tipo, const QString& conta);

// Deletes the movement, loaded earlier, with its audit row in one
// transaction. Throws ErroBD, with nothing changed: ChamadaInvalida when the
// session may not delete budget movements, FicheiroBloqueado when the row was
// changed or deleted since it was loaded, or the failure of the write.
void elimina(QSqlDatabase& db, const RegistoCarregado& movimento, const ValoresSessao& sessao);

// The message of a deletion refused by the configuration.
inline const QString EliminacaoProtegida =
    QStringLiteral("Não pode Eliminar Valores do Orçamento !\nOpção protegida por Configuração !");

} // namespace MovimentosRubrica
