#pragma once

#include "core/Ligacao.h"

#include <QSqlDatabase>
#include <QString>

// A connection that holds the year database alone: while it lives no other
// connection, of this program or another, can read or write the file. Opening
// fails with ErroBD (file locked) when any other connection holds the file.
// The program's shared read connection (LigacaoLeitura) is closed first. A
// year on a server is refused, saying why (Dialecto::exigeFicheiro).
class LigacaoExclusiva {
public:
    explicit LigacaoExclusiva(const QString& caminho);
    LigacaoExclusiva(const LigacaoExclusiva&) = delete;
    LigacaoExclusiva& operator=(const LigacaoExclusiva&) = delete;

    QSqlDatabase& db() { return ligacao_.db(); }

    // Folds the write-ahead log into the file, so that the file on its own
    // holds every committed change.
    void consolida();

private:
    Ligacao ligacao_;
};
