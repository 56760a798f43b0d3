#pragma once

#include "core/Montante.h"
#include "requisitions/ArredondamentosRequisicao.h"
#include "requisitions/LinhasRequisicao.h"
#include "requisitions/ResumoIvaRequisicao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

// Everything the printed requisition form shows, read before it is laid out.
struct RequisicaoImpressa {
    enum class Estado {
        Pronta,
        SemRequisicao, // no requisition of that number
        SemFornecedor, // its supplier is not in the file
    };
    Estado estado = Estado::Pronta;

    QString numero; // as stored
    QString fornecedor;
    QString nomeFornecedor;
    QString para;
    QString ano; // of the requisition's date
    Montante valorTotal;
    QList<LinhasRequisicao::Linha> linhas; // by their order number
    ResumoIvaRequisicao::Resumo resumo;
    ArredondamentosRequisicao arredondamentos;

    // From configura: the entity's heading lines, its taxpayer number and the
    // footer text.
    std::array<QString, 5> cabecalhos;
    QString contribuinte;
    QString rodape;
    // "<place>, em <day> de <month> de <year>", from the stored date.
    QString linhaData;
    // The heading of the requisition's commitment cut into chapter, division,
    // subdivision, code and alínea as ImpContac says: its own commitment
    // row's heading, else that of the first part given to an invoice, else
    // nothing.
    std::array<QString, 5> segmentos;

    // The requisition of that number exactly as given, in the open year
    // `ano`. An error reading a table throws ErroBD; a sum of the VAT summary
    // out of the amount range throws std::overflow_error.
    static RequisicaoImpressa le(QSqlDatabase& db, const QString& numero, const QString& ano, int impContac);

    // The place and date line from the configured place and a "yyyy-mm-dd"
    // date; a part of the date that cannot be read is left empty.
    static QString dataPorExtenso(const QString& local, const QString& data);
};
