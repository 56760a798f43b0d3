#include "salaries/FechoFolhaSalarios.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "salaries/FolhaSalarios.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace FechoFolhaSalarios {

std::optional<Recusa> verifica(QSqlDatabase& db, const QString& numero, const QString& data, std::size_t linhas,
                               const QString& anoAberto)
{
    if (linhas == 0)
        return Recusa{QStringLiteral("Não existem movimentos a processar ! "), Foco::Adicionar, {}};
    if (FolhaSalarios::existe(db, numero))
        return Recusa{QStringLiteral("Já existe este número de folha, vou propor outro. Encerre novamente "),
                      Foco::Encerrar, FolhaSalarios::numeroApos(numero)};
    const QDate dia = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid() || dia.year() != anoAberto.trimmed().toInt())
        return Recusa{QStringLiteral("Ano diferente do ano em aberto ! "), Foco::Data, {}};
    return std::nullopt;
}

Encerramento encerra(QSqlDatabase& db, const QString& numero, const QString& data,
                     const std::vector<qint64>& records, const QString& anoAberto)
{
    Encerramento r;
    const QString n = numero.trimmed();
    Transacao t(db);
    // Another station may have closed a sheet under this number meanwhile.
    r.recusa = verifica(db, n, data, records.size(), anoAberto);
    if (r.recusa)
        return r;
    for (const qint64 record : records) {
        QSqlQuery q = Sql::executa(db,
                                   QStringLiteral("SELECT rubrica, valor, centrocusto, data FROM movfor "
                                                  "WHERE record = ? AND natureza = 'O' AND situacao = 'A' "
                                                  "ORDER BY record LIMIT 1"),
                                   {record});
        // Gone, or closed in another sheet since it was added: skipped.
        if (!q.next())
            continue;
        const QVariantList linha{Sql::texto(q.value(3)).trimmed(), Sql::texto(q.value(0)).trimmed(),
                                 Sql::montante(q.value(1)).paraBD(), Sql::texto(q.value(2)).trimmed(), n, data};
        q.finish();
        Sql::executa(db,
                     QStringLiteral("UPDATE movfor SET situacao = 'P', folhanum = ?, datafolha = ? WHERE record = ?"),
                     {n, data, record});
        Sql::executa(db,
                     QStringLiteral("INSERT INTO movfolha (tipfact, numfact, datafact, afecta, conta, valor, "
                                    "centrocusto, numord, datafolha, aberto, natureza) "
                                    "VALUES ('OR', 'ORDENADOS', ?, 'N', ?, ?, ?, ?, ?, 'N', 'O')"),
                     linha);
        ++r.linhasEscritas;
    }
    t.commit();
    return r;
}

void elimina(QSqlDatabase& db, const QString& numero, std::vector<qint64> records)
{
    const QString n = numero.trimmed();
    Transacao t(db);
    std::vector<qint64> actuais;
    Sql::percorre(db,
                  QStringLiteral("SELECT record FROM movfor WHERE natureza = 'O' AND folhanum = ? ORDER BY record"),
                  {n}, [&actuais](const QSqlQuery& q) { actuais.push_back(q.value(0).toLongLong()); });
    std::sort(records.begin(), records.end());
    if (actuais != records)
        throw ErroBD(ErroBD::FicheiroBloqueado,
                     QStringLiteral("A folha %1 foi alterada noutro posto desde que foi mostrada.").arg(n));
    Sql::executa(db,
                 QStringLiteral("UPDATE movfor SET situacao = 'A', folhanum = '', datafolha = '' "
                                "WHERE natureza = 'O' AND folhanum = ?"),
                 {n});
    Sql::executa(db, QStringLiteral("DELETE FROM movfolha WHERE numord = ? AND natureza = 'O'"), {n});
    t.commit();
}

} // namespace FechoFolhaSalarios
