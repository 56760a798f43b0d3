#pragma once

#include <QSqlDatabase>
#include <QString>

// A write that fails on purpose while this lives (or until retira): a trigger
// on `tabela` that aborts the statement at `momento` ("BEFORE INSERT",
// "AFTER UPDATE", "BEFORE DELETE"), on every connection to the year, in the
// words of the year's engine. With `quando`, an SQL condition, it fails only
// while that holds.
class FalhaForcada {
public:
    FalhaForcada(QSqlDatabase& db, const QString& momento, const QString& tabela, const QString& quando = {});
    ~FalhaForcada();
    FalhaForcada(const FalhaForcada&) = delete;
    FalhaForcada& operator=(const FalhaForcada&) = delete;

    void retira();

private:
    QSqlDatabase db_;
    QString nome_;
    QString tabela_;
};

// The first column of every row of a query joined by `separador`, leaving
// Nulls out: what a string aggregate gives, on either engine.
QString linhasJuntas(QSqlDatabase& db, const QString& sql, const QString& separador = QStringLiteral(","));
