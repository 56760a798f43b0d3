#pragma once

#include "BaseTeste.h"
#include "FalhaEscrita.h"
#include "MovimentosTeste.h"

#include "core/ValoresSessao.h"

#include <QVariant>

// A year database of 2026 for the budget entry, the transfers and the chart,
// with a user signed on.
//
// Headings: 01.01.01.010101.A and 01.02.03.040506.B (movement), 01.01.01
// (intermediate), 01.01 (base). Cost centres: C1 "Serviços Centrais", C2
// "Oficinas", CC3 with a description longer than a split line shows.
class BaseOrcamento : public BaseTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase& db() { return *db_; }
    // The session of the signed-on user, year 2026.
    ValoresSessao sessao() const;

    // One movplano row as another window would have stored it.
    qint64 movimento(const QString& conta, const QString& tipo, Montante valor, const QVariant& centro,
                     const QString& data = QStringLiteral("2026-01-15"), const QVariant& reposicao = 0);
    int contaLinhas(const QString& tabela);

    inline static const QString Outra = QStringLiteral("01.02.03.040506.B");

private:
    QSqlDatabase* db_ = nullptr;
};
