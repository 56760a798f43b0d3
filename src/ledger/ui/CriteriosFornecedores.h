#pragma once

#include "printing/CriterioListagem.h"

#include <QString>

#include <memory>

class CriterioListagem;
class Ligacao;

// The criterion groups of the supplier report windows: each code is checked
// against its table on the window's connection when its field is left (a
// code not found empties field and description and takes the focus back),
// and its pick list fills code and description, both empty when cancelled.
namespace CriteriosFornecedores {

using Base = std::shared_ptr<Ligacao>;

// Typed digits are padded with zeros to eight; only a field with no
// characters at all is not sought. `comprimento` 0: no limit.
CriterioListagem::Definicao fornecedor(Base base, const QString& todos, int comprimento);
CriterioListagem::Definicao centroCusto(Base base);
// Movement headings only: another heading is refused with its text kept.
CriterioListagem::Definicao rubrica(Base base);
// Sought in capitals; only a field with no characters at all is not sought.
CriterioListagem::Definicao tipo(Base base);
// Padded with zeros to three.
CriterioListagem::Definicao familia(Base base, const QString& botao);
CriterioListagem::Definicao situacao(Base base, const QString& botao);

// Names the group's controls as the window's code finds them.
void nomeia(CriterioListagem* c, const QString& todos, const QString& codigo, const QString& botao,
            const QString& descricao);

} // namespace CriteriosFornecedores
