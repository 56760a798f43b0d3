#pragma once

#include "core/Montante.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// The helper object's dates and regional formats. The year database keeps
// dates as "yyyy-mm-dd" text; screens show them in the regional short-date
// format (FormatoDataCurta joined by SepData).
class EDivDatas {
public:
    // What reading a typed date gave: the stored form, or why it was refused.
    struct LeituraData {
        enum Recusa { Nenhuma, ForaDoIntervalo, DiaInexistente };
        QString data;      // "yyyy-mm-dd"; "" when refused or blank
        Recusa recusa = Nenhuma;
        QString composta;  // the composed text shown with DiaInexistente
    };

    // Reads a date typed in the order of the regional format: with or
    // without separators, missing parts taken from `hoje`. Shows nothing.
    // Years below 1000 (a two-digit year padded to "0006") are refused as
    // no real day, as the date control refuses them.
    static LeituraData leData(const QString& texto, const QString& formato, const QString& separador,
                              const QDate& hoje);
    // The order of day, month and year in a format: "DMY", "YMD"...
    static QString ordemData(const QString& formato, const QString& separador);
    // The message that a refusal shows.
    static QString mensagemRecusa(const LeituraData& leitura, const QString& formato);

    // Stored date to regional text; "" when it names no date.
    QString GData(const QString& strData) const;
    // Its day and month alone, in the order and with the separator of the
    // regional short date; "" when it names no date.
    QString GDiaMes(const QString& strData) const;
    QString CreateStrPos() const;
    bool FormataData(const QString& strData, QString& strFormatoO, QString& strDataTrocada,
                     QString& strDataCerta) const;
    // Whole years, then months, then days from the first stored date to the
    // second. Either empty leaves the results as they were.
    void DivideDiasMesesAnos(const QString& strDataAMD1, const QVariant& strDataAMD2, Montante& Anos,
                             Montante& Meses, Montante& Dias) const;
    QString DataExtenso(const QString& DataAMD) const;
    // "5 de Março de 2007" for "2007-03-05": the day without its leading
    // zero and the month's full name; "" for a text that is no real day.
    static QString dataPorExtenso(const QString& dataAMD);
    QString Meses(int Index, bool Completo) const;
    QString Dias(int Index, bool Completo) const;
    QString MesesStr(int Mes) const;
    int32_t DataToMinutes(const QVariant& mdata) const;

    // The program's own regional values by item number (14, 15, 16, 29, 30,
    // 31); an unknown item reads as an empty value and is not written.
    QVariant Get_locale(int32_t LocalSetting) const;
    void Set_locale(int32_t Setting, const QString& Symbol) const;

    // FormataData with an explicit today, for the rules that need one.
    static bool formataData(const QString& strData, QString& strFormatoO, QString& strDataTrocada,
                            QString& strDataCerta, const QDate& hoje);
    // A stored date (or its date-and-time) as a date; invalid when it is none.
    static QDate daBD(const QString& texto);
    // A date written as the program stores it, "yyyy-mm-dd" and nothing
    // else, read digit by digit (the date may be no real day: invalid);
    // nullopt for any other text.
    static std::optional<QDate> daBDExacta(QStringView texto);
    // A date written in a regional format (d, M and y or a letters).
    static QString escreve(const QDate& data, const QString& formato);
    // The format without its year and the separator that joined it to the
    // day or month: "dd-MM-yyyy" gives "dd-MM", "yyyy/MM/dd" "MM/dd".
    static QString formatoDiaMes(const QString& formato);
};
