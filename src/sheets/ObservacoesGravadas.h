#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The reusable observation texts of ten lines: Observacoes for the
// observations per heading and supplier, ObservacoesGerais for a sheet's
// general observations. A saved text is never changed: it is inserted,
// listed, copied into an editor and deleted.
class ObservacoesGravadas {
public:
    enum class Tabela { Observacoes, ObservacoesGerais };

    struct Texto {
        qint64 record = 0;
        QStringList linhas; // ten, a Null line as empty
    };

    explicit ObservacoesGravadas(Tabela tabela) : tabela_(tabela) {}

    // Every text, in the order the table stores them. Throws ErroBD.
    QList<Texto> lista(QSqlDatabase& db) const;
    // Adds the ten lines as they stand (missing ones empty). Throws ErroBD.
    void insere(QSqlDatabase& db, const QStringList& linhas) const;
    // Deletes the text of that ID. Throws ErroBD.
    void elimina(QSqlDatabase& db, qint64 record) const;

private:
    QString nome() const;

    Tabela tabela_;
};
