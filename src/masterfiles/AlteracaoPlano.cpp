#include "masterfiles/AlteracaoPlano.h"

#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"

namespace AlteracaoPlano {

std::optional<QString> recusa(const QString& origem, const QString& destino)
{
    if (origem.size() != destino.size())
        return QStringLiteral("A Origem e o Destino Tem que ser do mesmo tamanho!");
    if (origem.isEmpty())
        return QStringLiteral("Tem que preencher a origem e o destino!");
    return std::nullopt;
}

namespace {

// The chart's headings that the recoding takes: code begins with the origin,
// compared exactly (the column itself ignores case; joined to a text it does
// not, on either engine), and is not blank.
const QString Recodificadas = QStringLiteral("substr(CODIGO, 1, ?) || '' = ? AND trim(CODIGO) <> ''");

// One pass per table over the old-to-new pairs: the new code is built from
// the chart's own code, the row found through the column's index where
// there is one. The chart is rewritten last, so every table still finds its
// heading under the old code.
QString actualizacao(const QString& tabela, const QString& campo)
{
    return QStringLiteral("UPDATE %1 SET %2 = (SELECT ? || substr(p.CODIGO, ? + 1) FROM plano p "
                          "WHERE p.CODIGO = %1.%2) WHERE %2 IN (SELECT CODIGO FROM plano WHERE %3)")
        .arg(tabela, campo, Recodificadas);
}

} // namespace

int recodifica(QSqlDatabase& db, const QString& origem, const QString& destino)
{
    if (const auto r = recusa(origem, destino))
        throw ErroBD(ErroBD::ChamadaInvalida, *r);
    const int l = int(origem.size());
    const QVariantList p{destino, l, l, origem};
    Transacao t(db);
    static const std::pair<const char*, const char*> tabelas[] = {
        {"movplano", "conta"},    {"movfor", "rubrica"},  {"movfolha", "conta"},
        {"folhaobs", "rubrica"}, {"recibos", "rubrica"}, {"ligacao", "rubrica"},
    };
    for (const auto& [tabela, campo] : tabelas) {
        Sql::executa(db, actualizacao(QString::fromLatin1(tabela), QString::fromLatin1(campo)), p);
        PontoParagem::passa("recodificacao.tabela");
    }
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("UPDATE plano SET CODIGO = ? || substr(CODIGO, ? + 1) WHERE %1").arg(Recodificadas),
        p);
    const int n = q.numRowsAffected();
    t.commit();
    return n;
}

} // namespace AlteracaoPlano
