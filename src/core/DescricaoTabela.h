#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

// What the rules of a maintenance window need to know of its table. Table and
// column names come from the program, never from the user.
struct DescricaoTabela {
    // A column that the window writes; tamanho is the most characters a text
    // holds (0: no limit, or not a text).
    struct Campo {
        QString coluna;
        int tamanho = 0;
    };

    // A table whose rows name a row of this one: each pair ties a column of
    // that table to the column of this one whose value it holds (the code,
    // and for a code unique within a parent row, the parent's columns too).
    struct Referencia {
        QString tabela;
        QList<std::pair<QString, QString>> colunas;
        // Columns the upgrade makes when missing: a year an earlier release
        // made may lack them, and there they name no row.
        bool podemFaltar = false;
    };

    // A referencing table that names the code in one column.
    static Referencia referencia(const QString& tabela, const QString& coluna,
                                 const QString& colunaCodigo = QStringLiteral("CODIGO"))
    {
        return {tabela, {{coluna, colunaCodigo}}, false};
    }

    QString tabela;
    QString colunaCodigo = QStringLiteral("CODIGO");
    // Columns of the parent row that a code is unique within (none: the whole
    // table); they are part of every row's key.
    QStringList ambito;
    // Every column the window writes, the code first.
    QList<Campo> campos;
    // Searched before a deletion, in this order.
    QList<Referencia> referencias;
    // The audit texts, each followed by the code.
    QString textoCriacao;
    QString textoAlteracao;
    QString textoEliminacao;
    // The code as stored, from the code as typed and trimmed (none: as it is).
    std::function<QString(const QString&)> codigoGravado;

    // For tables whose code other tables keep padded with blanks (the cost
    // centres of the budget rows): the reference checks compare codes with
    // their trailing blanks dropped.
    bool referenciasAparadas = false;

    // Numbered codes (islands, municipalities, parishes): the next code is one
    // more than the highest numeric code within the parent row, zero-filled
    // to this many digits (0: the table's codes are not numbered).
    int digitosCodigo = 0;

    // Own deletion check (chart of headings, whose rule depends on the row):
    // replaces the search of `referencias`, answering as it does: the
    // position of the reason the row with the key is in use, -1 when none.
    // It runs again inside the deletion's transaction.
    std::function<int(QSqlDatabase&, const QVariantMap& chave)> referenciaPropria;
};
