#pragma once

#include "core/Ligacao.h"
#include "core/LigacaoExclusiva.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The year held for a change of its layout (the schema upgrade), at a
// location (LocalAno). A file is held alone (LigacaoExclusiva). A year on a
// server is changed by one connection at a time, whatever station or tool
// runs it (a lock of the year that this connection holds on the server while
// it lives), as the year's owner (Dialecto::assumeDono). Throws ErroBD: on a
// file, the file locked; on a server (ChamadaInvalida, whose Portuguese text
// the user reads), a server user who may not change the layout, told who
// can and how, and a year another connection is changing.
class LigacaoActualizacao {
public:
    explicit LigacaoActualizacao(const QString& local);
    LigacaoActualizacao(const LigacaoActualizacao&) = delete;
    LigacaoActualizacao& operator=(const LigacaoActualizacao&) = delete;

    QSqlDatabase& db() { return ficheiro_ ? ficheiro_->db() : servidor_->db(); }

private:
    std::optional<LigacaoExclusiva> ficheiro_;
    std::optional<Ligacao> servidor_;
};
