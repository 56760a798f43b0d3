#pragma once

#include <QtPlugin>

#include <libpq-fe.h>

// The server's client library, built as a plug-in of its own (publ_pq,
// loaded through Modulo): a year in a file never maps libpq, nor the
// directory, Kerberos and TLS libraries it brings. The program calls the
// library's functions by their own names in the namespace pq (Pq.h), each
// going to the plug-in's.

// The library's functions the program uses, each named once here: the
// table's fields below, the plug-in's addresses (pq/PqBiblioteca.cpp) and the
// calls of Pq.h all follow this list.
#define PUBL_FUNCOES_PQ(F) \
    F(PQbackendPID) \
    F(PQclear) \
    F(PQcmdTuples) \
    F(PQconnectdbParams) \
    F(PQenterPipelineMode) \
    F(PQconsumeInput) \
    F(PQerrorMessage) \
    F(PQexec) \
    F(PQexecParams) \
    F(PQexecPrepared) \
    F(PQexitPipelineMode) \
    F(PQfname) \
    F(PQfinish) \
    F(PQfreemem) \
    F(PQftype) \
    F(PQgetCopyData) \
    F(PQgetResult) \
    F(PQgetisnull) \
    F(PQgetlength) \
    F(PQgetvalue) \
    F(PQisBusy) \
    F(PQnfields) \
    F(PQntuples) \
    F(PQpipelineSync) \
    F(PQprepare) \
    F(PQputCopyData) \
    F(PQputCopyEnd) \
    F(PQresultErrorField) \
    F(PQresultErrorMessage) \
    F(PQresultStatus) \
    F(PQsendPrepare) \
    F(PQsendQuery) \
    F(PQsendQueryParams) \
    F(PQsendQueryPrepared) \
    F(PQsetNoticeReceiver) \
    F(PQsocket) \
    F(PQstatus) \
    F(PQtransactionStatus) \
    F(PQunescapeBytea)

struct FuncoesPq {
#define PUBL_CAMPO_PQ(nome) decltype(&::nome) nome;
    PUBL_FUNCOES_PQ(PUBL_CAMPO_PQ)
#undef PUBL_CAMPO_PQ
};

class ModuloPq {
public:
    virtual ~ModuloPq() = default;
    virtual const FuncoesPq& funcoes() const = 0;
};

#define ModuloPq_iid "pt.publ.ModuloPq/4"
Q_DECLARE_INTERFACE(ModuloPq, ModuloPq_iid)
