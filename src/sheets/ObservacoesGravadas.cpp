/*
 * Lists, inserts and deletes ten-line texts in one of two tables with the same columns, chosen
 * when the object is made. The table name is joined into each SQL text, since a name cannot be
 * bound as a parameter; the values themselves are bound.
 */
#include "sheets/ObservacoesGravadas.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace {
constexpr int NumLinhas = 10;
}

QString ObservacoesGravadas::nome() const
{
    return tabela_ == Tabela::Observacoes ? QStringLiteral("Observacoes") : QStringLiteral("ObservacoesGerais");
}

QList<ObservacoesGravadas::Texto> ObservacoesGravadas::lista(QSqlDatabase& db) const
{
    QList<Texto> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT Record, Obs1, Obs2, Obs3, Obs4, Obs5, Obs6, Obs7, Obs8, Obs9, Obs10 FROM ") +
                      nome(),
                  {}, [&](const QSqlQuery& q) {
                      Texto t;
                      t.record = Sql::inteiro(q.value(0));
                      // Column 0 is Record, so Obs1 to Obs10 sit at 1 to 10 and the loop includes
                      // its upper bound.
                      for (int i = 1; i <= NumLinhas; ++i)
                          t.linhas << Sql::texto(q.value(i));
                      r << t;
                  });
    return r;
}

void ObservacoesGravadas::insere(QSqlDatabase& db, const QStringList& linhas) const
{
    QVariantList valores;
    // Gives exactly ten values for the ten placeholders: missing lines become empty texts and
    // extra ones are ignored.
    for (int i = 0; i < NumLinhas; ++i) {
        const QString l = i < linhas.size() ? linhas[i] : QString();
        valores << (l.isNull() ? QStringLiteral("") : l);
    }
    Sql::executa(db,
                 QStringLiteral("INSERT INTO ") + nome() +
                     QStringLiteral(" (Obs1, Obs2, Obs3, Obs4, Obs5, Obs6, Obs7, Obs8, Obs9, Obs10) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
}

void ObservacoesGravadas::elimina(QSqlDatabase& db, qint64 record) const
{
    Sql::executa(db, QStringLiteral("DELETE FROM ") + nome() + QStringLiteral(" WHERE Record = ?"), {record});
}
