/*
 * Both forms share one query: the direct one runs the joined one in a batch of its own and returns
 * its answer.
 */
#include "sheets/NomeFornecedor.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"

std::optional<QString> nomeFornecedor(QSqlDatabase& db, const QString& codigo)
{
    return LeiturasJuntas::sozinha(db, std::optional<QString>(), [&](LeiturasJuntas& juntas, auto& r) {
        nomeFornecedor(juntas, codigo, r);
    });
}

void nomeFornecedor(LeiturasJuntas& juntas, const QString& codigo, std::optional<QString>& nome)
{
    nome.reset();
    // The row handler keeps a reference, so nome must outlive the run of the batch; without a row,
    // the reset above stands.
    juntas.junta(QStringLiteral("SELECT NOME FROM fornecedor WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"), {codigo},
                 [&nome](const InstrucaoDirecta& q) { nome = q.nulo(0) ? QString() : q.texto(0); });
}
