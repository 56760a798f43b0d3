#include "core/pq/PqBiblioteca.h"

const FuncoesPq& PqBiblioteca::funcoes() const
{
    static const FuncoesPq f{
        &::PQbackendPID,
        &::PQclear,
        &::PQcmdTuples,
        &::PQconsumeInput,
        &::PQerrorMessage,
        &::PQexec,
        &::PQexecPrepared,
        &::PQfname,
        &::PQfreemem,
        &::PQftype,
        &::PQgetCopyData,
        &::PQgetResult,
        &::PQgetisnull,
        &::PQgetlength,
        &::PQgetvalue,
        &::PQnfields,
        &::PQntuples,
        &::PQprepare,
        &::PQputCopyData,
        &::PQputCopyEnd,
        &::PQresultErrorField,
        &::PQresultErrorMessage,
        &::PQresultStatus,
        &::PQstatus,
        &::PQtransactionStatus,
        &::PQunescapeBytea,
    };
    return f;
}
