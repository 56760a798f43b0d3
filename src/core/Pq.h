#pragma once

#include "core/ModuloPq.h"

#include <utility>

// The server's client library, loaded by the first call (ModuloPq.h): each
// function here is the library's of the same name. The first throws ErroBD
// (ChamadaInvalida, saying so) when the plug-in cannot be loaded; every other
// takes what an earlier one gave, so the plug-in is there.
namespace pq {

const FuncoesPq& funcoes();

template <class... A>
decltype(auto) PQbackendPID(A&&... a)
{
    return funcoes().PQbackendPID(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQclear(A&&... a)
{
    return funcoes().PQclear(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQcmdTuples(A&&... a)
{
    return funcoes().PQcmdTuples(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQconsumeInput(A&&... a)
{
    return funcoes().PQconsumeInput(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQerrorMessage(A&&... a)
{
    return funcoes().PQerrorMessage(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQexec(A&&... a)
{
    return funcoes().PQexec(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQexecPrepared(A&&... a)
{
    return funcoes().PQexecPrepared(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQfname(A&&... a)
{
    return funcoes().PQfname(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQfreemem(A&&... a)
{
    return funcoes().PQfreemem(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQftype(A&&... a)
{
    return funcoes().PQftype(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQgetCopyData(A&&... a)
{
    return funcoes().PQgetCopyData(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQgetResult(A&&... a)
{
    return funcoes().PQgetResult(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQgetisnull(A&&... a)
{
    return funcoes().PQgetisnull(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQgetlength(A&&... a)
{
    return funcoes().PQgetlength(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQgetvalue(A&&... a)
{
    return funcoes().PQgetvalue(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQnfields(A&&... a)
{
    return funcoes().PQnfields(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQntuples(A&&... a)
{
    return funcoes().PQntuples(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQprepare(A&&... a)
{
    return funcoes().PQprepare(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQputCopyData(A&&... a)
{
    return funcoes().PQputCopyData(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQputCopyEnd(A&&... a)
{
    return funcoes().PQputCopyEnd(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQresultErrorField(A&&... a)
{
    return funcoes().PQresultErrorField(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQresultErrorMessage(A&&... a)
{
    return funcoes().PQresultErrorMessage(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQresultStatus(A&&... a)
{
    return funcoes().PQresultStatus(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQstatus(A&&... a)
{
    return funcoes().PQstatus(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQtransactionStatus(A&&... a)
{
    return funcoes().PQtransactionStatus(std::forward<A>(a)...);
}

template <class... A>
decltype(auto) PQunescapeBytea(A&&... a)
{
    return funcoes().PQunescapeBytea(std::forward<A>(a)...);
}

} // namespace pq
