#pragma once

#include "core/ActualizacaoEsquema.h"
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
// can and how (in the words of the place that asked: the menu or the
// administrator's tool), and the year another connection is changing.
//
// While another connection changes the year, this one waits for it, for
// EsperaOutra at most. When it ended with the year holding what the steps
// `passos` make (ActualizacaoEsquema::Passo), the year is held and
// actualizadoNoutroPosto() says so: there is nothing to repeat. When it
// ended with the year still lacking some of it (that upgrade failed, or ran
// another step), the error names the steps the year lacks and that the
// upgrade may be run now; with a unique index that repeated values keep from
// being made, it names the index and the column, to be put right first.
// Still running after the wait, the error says that too.
class LigacaoActualizacao {
public:
    enum class Lugar { Menu, Ferramenta };
    LigacaoActualizacao(const QString& local, Lugar lugar, int passos = ActualizacaoEsquema::TodosPassos);
    LigacaoActualizacao(const LigacaoActualizacao&) = delete;
    LigacaoActualizacao& operator=(const LigacaoActualizacao&) = delete;

    QSqlDatabase& db() { return ficheiro_ ? ficheiro_->db() : servidor_->db(); }

    // Another station's upgrade, waited for here, left the year complete.
    bool actualizadoNoutroPosto() const { return actualizadoNoutroPosto_; }

    // How long a station waits for another's upgrade, in milliseconds:
    // longer than that upgrade tries to hold its tables.
    static constexpr int EsperaOutra = 30000;

private:
    std::optional<LigacaoExclusiva> ficheiro_;
    std::optional<Ligacao> servidor_;
    bool actualizadoNoutroPosto_ = false;
};
