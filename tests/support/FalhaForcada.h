#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

class Ligacao;

// A write that fails on purpose while this lives (or until retira): a trigger
// on `tabela` that aborts the statement at `momento` ("BEFORE INSERT",
// "AFTER UPDATE", "BEFORE DELETE"), on every connection to the year, in the
// words of the year's engine (made on a server by the administrator: the
// workstations' role of `db` may not). With `quando`, an SQL condition (on NEW or OLD
// too), it fails only while that holds. The failure is a plain error or the
// engine's own "disk full".
class FalhaForcada {
public:
    enum class Erro { Falha, DiscoCheio };

    FalhaForcada(QSqlDatabase& db, const QString& momento, const QString& tabela, const QString& quando = {},
                 Erro erro = Erro::Falha);
    ~FalhaForcada();
    FalhaForcada(const FalhaForcada&) = delete;
    FalhaForcada& operator=(const FalhaForcada&) = delete;

    void retira();
    // Leaves the trigger in the year for good.
    void mantem() { nome_.clear(); }

private:
    std::unique_ptr<Ligacao> administrador_;
    QSqlDatabase db_;
    QString nome_;
    QString tabela_;
};

// The first column of every row of a query joined by `separador`, leaving
// Nulls out: what a string aggregate gives, on either engine.
QString linhasJuntas(QSqlDatabase& db, const QString& sql, const QString& separador = QStringLiteral(","));
