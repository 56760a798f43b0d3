#pragma once

#include <QtPlugin>

#include <libpq-fe.h>

// The server's client library, built as a plug-in of its own (publ_pq,
// loaded through Modulo): a year in a file never maps libpq, nor the
// directory, Kerberos and TLS libraries it brings. The program calls the
// library's functions by their own names in the namespace pq (Pq.h), each
// going to the plug-in's.

// The library's functions the program uses.
struct FuncoesPq {
    decltype(&::PQbackendPID) PQbackendPID;
    decltype(&::PQclear) PQclear;
    decltype(&::PQcmdTuples) PQcmdTuples;
    decltype(&::PQconsumeInput) PQconsumeInput;
    decltype(&::PQerrorMessage) PQerrorMessage;
    decltype(&::PQexec) PQexec;
    decltype(&::PQexecPrepared) PQexecPrepared;
    decltype(&::PQfname) PQfname;
    decltype(&::PQfreemem) PQfreemem;
    decltype(&::PQftype) PQftype;
    decltype(&::PQgetCopyData) PQgetCopyData;
    decltype(&::PQgetResult) PQgetResult;
    decltype(&::PQgetisnull) PQgetisnull;
    decltype(&::PQgetlength) PQgetlength;
    decltype(&::PQgetvalue) PQgetvalue;
    decltype(&::PQnfields) PQnfields;
    decltype(&::PQntuples) PQntuples;
    decltype(&::PQprepare) PQprepare;
    decltype(&::PQputCopyData) PQputCopyData;
    decltype(&::PQputCopyEnd) PQputCopyEnd;
    decltype(&::PQresultErrorField) PQresultErrorField;
    decltype(&::PQresultErrorMessage) PQresultErrorMessage;
    decltype(&::PQresultStatus) PQresultStatus;
    decltype(&::PQstatus) PQstatus;
    decltype(&::PQtransactionStatus) PQtransactionStatus;
    decltype(&::PQunescapeBytea) PQunescapeBytea;
};

class ModuloPq {
public:
    virtual ~ModuloPq() = default;
    virtual const FuncoesPq& funcoes() const = 0;
};

#define ModuloPq_iid "pt.publ.ModuloPq/1"
Q_DECLARE_INTERFACE(ModuloPq, ModuloPq_iid)
