#include "sheets/NomeFornecedor.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"

std::optional<QString> nomeFornecedor(QSqlDatabase& db, const QString& codigo)
{
    LeiturasJuntas juntas(db);
    std::optional<QString> nome;
    nomeFornecedor(juntas, codigo, nome);
    juntas.corre();
    return nome;
}

void nomeFornecedor(LeiturasJuntas& juntas, const QString& codigo, std::optional<QString>& nome)
{
    nome.reset();
    juntas.junta(QStringLiteral("SELECT NOME FROM fornecedor WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"), {codigo},
                 [&nome](const InstrucaoDirecta& q) { nome = q.nulo(0) ? QString() : q.texto(0); });
}
