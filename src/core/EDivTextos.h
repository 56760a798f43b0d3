#pragma once

#include "core/InstrucaoSQL.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <cstdint>

class QSqlQuery;

// The helper object's strings, option lists and small database helpers.
// Nothing is kept between calls.
class EDivTextos {
public:
    // Splits at every occurrence of sChar; pieces trimmed, empty ones kept
    // ("a::b" gives "a", "", "b"). An empty separator does not split.
    bool StripString(const QString& SString, const QString& sChar, QStringList& resultado) const;

    // Splits at every occurrence of Character; pieces untrimmed, empty ones
    // dropped. False, with one empty element, for a blank text. An empty
    // separator does not split.
    bool FastStripString(const QString& StringToStrip, const QString& Character, QStringList& aReturn) const;

    // Each carriage return and line feed becomes the first character of
    // ReplaceChar (none when it is empty); the result is trimmed.
    QString StripCRLFString(const QString& xString, const QString& ReplaceChar) const;

    // How many characters of the text equal strCHR, case ignored.
    int16_t ContaCHR(const QString& strString, const QString& strCHR) const;

    // Text of the first entry of an option list with this key (case
    // ignored); "" when no entry has it. Throws ListaOpcoes::Invalida for an
    // entry without ":".
    QString eselChave(const QString& Chave, const QString& LISTA) const;

    // The option list as rows of key and text. An empty list leaves aArray as
    // it was. Throws ListaOpcoes::Invalida for an entry without ":" and
    // std::invalid_argument for a non-empty list without ";".
    void eselToArray(const QString& LISTA, QList<std::array<QString, 2>>& aArray) const;

    // Sorts in place, ascending for ordType 1 and descending otherwise;
    // numbers (amounts included) by value, texts by character codes, equal
    // elements keep their order.
    void SortArray(QVariantList& aArray, int32_t ordType) const;

    // True when an active query has no rows; false for one that has rows, and
    // for an inactive one. The query's position is kept.
    bool IsVazio(QSqlQuery& rstRecordset) const;

    // The default when the value is null, the value otherwise.
    QVariant IsNulo(const QVariant& valor, const QVariant& omissao) const;

    // Field Campo of the first row of a query run, with bound parameters, on
    // a connection of its own to the year database BaseDados; an invalid
    // QVariant when there is no row. Throws ErroBD when the database cannot
    // be opened, the query fails or does not return that field.
    QVariant GetFieldValue(const QString& sql, const QString& Campo, const QVariantList& parametros = {}) const;

    // Statements from field names and values taken from index 1, each value
    // a "?" bound as InstrucaoSQL::parametro says (a yes/no becomes -1 or 0
    // in the caller's list). The condition sWhere is written as given, its
    // own "?" bound to parametrosWhere after the values. Throws ErroBD for a
    // real value or a table or field name that is not a plain identifier,
    // leaving the caller's list as it was.
    InstrucaoSQL InsertSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores) const;
    InstrucaoSQL UpdateSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores,
                           const QString& sWhere, const QVariantList& parametrosWhere = {}) const;

    // Splits a command at blanks: Argv(1..Argc) are its words (Argv(0) is
    // unused); a text without words gives Argc 1 and an empty Argv(1).
    void GetArg(const QString& MCommand, QStringList& Argv, int16_t& Argc) const;

    int16_t BoolToInt(bool MValor) const { return MValor ? 1 : 0; }
    // Does nothing.
    int32_t FastPSizeofString(const QVariant& = {}, const QString& = {}) const { return 0; }

protected:
    // Cuts the text before its first NUL (in place) and returns it trimmed.
    static QString TextoAteNulo(QString& texto);
    // The text of bytes 1 to 32, each a character code, cut at its NUL.
    static QString TextoDeBytes(const QByteArray& bytes);
};
