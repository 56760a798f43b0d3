#pragma once

#include "core/Montante.h"
#include "core/RegistoCodigo.h"

#include <QString>

#include <optional>

// The rows of the reference tables as their listings print them. Texts that
// are Null in the table read as "".

struct RegistoBanco {
    QString codigo;
    QString descricao;
    QString observa1;
    QString observa2;
};

struct RegistoSituacao {
    QString codigo;
    QString descricao;
    bool bloqueado = false;
    QString msgBloq;
};

struct RegistoCentroCusto {
    QString codigo;
    QString descricao;
    QString observa;
};

struct RegistoCambio {
    QString codigo;
    QString descricao;
    std::optional<Montante> valor; // none when Null or not an amount
};

struct RegistoTipoMov {
    QString codigo;
    QString descricao;
    QString afectafor; // as stored, blanks and case included
};

// A municipality with the name of its island, or a parish with the names of
// its island and municipality ("" when no row of Ilhas or Concelhos has the
// codes). A Null island or municipality code reads as "".
struct RegistoLocalidade {
    QString ilha;
    QString nomeIlha;
    QString concelho;
    QString nomeConcelho;
    QString codigo;
    QString descricao;
};
