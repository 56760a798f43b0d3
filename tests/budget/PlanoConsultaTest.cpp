// The engine's statements on a heading read through the heading indexes, and
// the link test through the index on reqnum.
#include "BaseTeste.h"
#include "MovimentosTeste.h"
#include "ServidorEnsaio.h"

#include "budget/ControloOrcamento.h"
#include "budget/SomasExecucao.h"
#include "budget/SomasOrcamento.h"
#include "core/HandleSqlite.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// The plan of every statement the connection keeps prepared, by its text.
QMap<QString, QString> planos(QSqlDatabase& db)
{
    QMap<QString, QString> r;
    sqlite3* h = handleSqlite(db);
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
        const QString sql = QString::fromUtf8(sqlite3_sql(s));
        sqlite3_stmt* plano = nullptr;
        const QByteArray texto = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        if (sqlite3_prepare_v2(h, texto.constData(), -1, &plano, nullptr) != SQLITE_OK)
            continue;
        QStringList linhas;
        while (sqlite3_step(plano) == SQLITE_ROW)
            linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)));
        sqlite3_finalize(plano);
        r.insert(sql, linhas.join(u'\n'));
    }
    return r;
}

class PlanoTeste : public BaseTeste {};

} // namespace

TEST_F(PlanoTeste, ConsultasPorRubricaUsamOsIndices)
{
    SO_FICHEIRO("os planos lidos são os do motor do ficheiro");
    QSqlDatabase& db = criaBaseAno(2026);
    VeOrcamentoSaldo(db, Rubrica, 6, OrcaSaldo::Saldo, "CC1", "00000001", "M", 7);
    OrcamentoRubrica(db, Rubrica, std::nullopt, "");
    CativosRubrica(db, Rubrica, "2026-01-01", "2026-12-31", "");
    DespesaRubrica(db, Rubrica, "2026-01-01", "2026-12-31", "CC1");
    PagoRubrica(db, Rubrica, "2026-01-01", "2026-12-31", "");
    const QMap<QString, QString> p = planos(db);
    int vistos = 0;
    // The balance reads the allocation within its pass over movfor: one
    // statement with both.
    for (auto i = p.cbegin(); i != p.cend(); ++i) {
        const bool movplano = i.key().contains("FROM movplano WHERE conta = ");
        const bool movfor = i.key().contains("FROM movfor WHERE");
        if (movplano) {
            // movplano_C, or the index on heading and cost centre, which leads
            // with the same column.
            const QRegularExpression indice("SEARCH movplano USING INDEX (movplano_C|MOVPLANO_C_C) \\(conta=\\?\\)");
            EXPECT_TRUE(i.value().contains(indice)) << i.value().toStdString();
        }
        if (movfor) {
            EXPECT_TRUE(i.value().contains("USING INDEX movfor_c (rubrica=?)")) << i.value().toStdString();
            if (i.key().contains("ligacao")) {
                EXPECT_TRUE(i.value().contains("ligacao USING COVERING INDEX ligacao_rn (reqnum=?)"))
                    << i.value().toStdString();
            }
        }
        if (movplano || movfor)
            ++vistos;
    }
    EXPECT_EQ(vistos, 5);
}
