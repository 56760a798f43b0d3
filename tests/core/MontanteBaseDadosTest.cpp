/*
 * Checks that amounts keep their exact value between the program and a year's database, where they
 * are stored as integers counting ten-thousandths. The three tests cover the round trip of bound
 * amounts, the refusal on reading of what is not an integer, and the refusal on writing by the
 * schema itself. Each takes its database from criaBaseAno(), which may be a file or a server; the
 * schema test asks anosNoServidor() because only a file refuses a real.
 */
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/Montante.h"
#include "core/Sql.h"

#include <limits>

namespace {

// Every amount column of the shipped file, the upgrade's included.
const char* const ColunasMontante[][2] = {
    {"configura", "DIVIDEVALOR"}, {"configura", "ConvEuro"},    {"plano", "DOTACAO_INICIAL"},
    {"plano", "DOTACAO_REVISTA"}, {"plano", "EXECUTADA"},       {"plano", "DOTANOANT"},
    {"movplano", "valor"},        {"movfor", "valor"},          {"movfor", "descp"},
    {"movfor", "descv"},          {"movfolha", "valor"},        {"movfolha", "descv"},
    {"movfolha", "descp"},        {"ligacao", "valorreq"},      {"ligacao", "valoratrib"},
    {"cambios", "VALOR"},         {"Tabiva", "Taxa"},           {"docdesp", "valor"},
    {"movreq", "Valor"},          {"movreq", "valoriva"},       {"movreq", "valtotal"},
    {"linreq", "Quantidade"},     {"linreq", "Preco"},          {"linreq", "taxaiva"},
    {"linreq", "Totlin"},         {"linreq", "ValIva"},         {"recibos", "valor"},
    {"recibos", "ConvEuro"},      {"planoexcel", "EXECUTADO"},  {"planoexcel", "ORCAINI"},
    {"planoexcel", "ORCAREV"},    {"planoexcel", "OrcaCat"},    {"planoexcel", "OrcaPago"},
    {"ReqTrans", "Ival"},
};

} // namespace

class MontanteBaseDados : public BaseTeste {};

TEST_F(MontanteBaseDados, LigadoPorSqlExecutaVoltaIgual)
{
    QSqlDatabase& db = criaBaseAno();
    // The two extremes would show a detour through a double, which cannot hold 9223372036854775807
    // exactly.
    const int64_t brutos[] = {0, 125000, -1, 9999, std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    for (int64_t b : brutos) {
        const Montante m = Montante::deBruto(b);
        // Emptied at each turn, so the SELECT below can only find the row just written.
        Sql::executa(db, "DELETE FROM movplano");
        Sql::executa(db, "INSERT INTO movplano (conta, valor) VALUES (?, ?)", {"1", QVariant::fromValue(m)});
        // Stored as an integer: a real would not read back as an amount.
        EXPECT_EQ(Sql::montante(Sql::valor(db, "SELECT valor FROM movplano")), m) << b;
    }
    // Sums stay exact in SQL.
    Sql::executa(db, "INSERT INTO movplano (conta, valor) VALUES (?, ?), (?, ?)",
                 {"2", QVariant::fromValue(*Montante::deTexto("0.1")), "2", QVariant::fromValue(*Montante::deTexto("0.2"))});
    // 1000 + 2000 = 3000 ten-thousandths, where doubles would give 0.30000000000000004. The filter
    // on conta leaves out the row that the loop's last turn left behind.
    EXPECT_EQ(Sql::montante(Sql::valor(db, "SELECT SUM(valor) FROM movplano WHERE conta = '2'")),
              *Montante::deTexto("0.3"));
}

TEST_F(MontanteBaseDados, RealOuTextoRecusadoAoLer)
{
    QSqlDatabase& db = criaBaseAno();
    // The type decides, not the value: '125000' and 1.0 are refused although each could be turned
    // into an integer.
    for (const char* expressao : {"12.5", "'12.5'", "'125000'", "x'01'", "1.0"}) {
        const QVariant v = Sql::valor(db, QStringLiteral("SELECT %1").arg(QLatin1String(expressao)));
        try {
            (void)Sql::montante(v);
            // Reached only when nothing was thrown; it does not end the test, so the other
            // expressions are still tried.
            ADD_FAILURE() << expressao << " lido como montante";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::ConversaoInvalida) << expressao;
            EXPECT_TRUE(e.detalhe().startsWith("Valor inválido num campo de montante")) << expressao;
        }
    }
    // A NULL is no error: it reads as the zero amount.
    EXPECT_EQ(Sql::montante(Sql::valor(db, "SELECT NULL")), Montante());
    // An integer is taken as ten-thousandths, so 125000 is 12.5 and not 125000 units.
    EXPECT_EQ(Sql::montante(Sql::valor(db, "SELECT 125000")), *Montante::deTexto("12.5"));
}

TEST_F(MontanteBaseDados, EsquemaRecusaRealOuTextoAoGravar)
{
    QSqlDatabase& db = criaBaseAno();
    for (const auto& c : ColunasMontante) {
        const QString tabela = QLatin1String(c[0]);
        const QString coluna = QLatin1String(c[1]);
        const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, coluna);
        for (const QVariant& mau : {QVariant(12.5), QVariant(QStringLiteral("12,5")), QVariant(QStringLiteral("x"))}) {
            // A server's BIGINT refuses a text, and rounds a real given to it:
            // only the file's guard refuses the real. The program binds
            // amounts as integers (Montante) on both.
            if (anosNoServidor() && mau.typeId() == QMetaType::Double)
                continue;
            EXPECT_THROW(Sql::executa(db, insere, {mau}), ErroBD) << c[0] << "." << c[1] << " " << mau.toString().toStdString();
        }
        Sql::executa(db, insere, {QVariant::fromValue(Montante::deBruto(125000))});
        // The guard must let a NULL through while it refuses reals and texts.
        Sql::executa(db, insere, {QVariant()});
        if (!anosNoServidor()) {
            // 125000 + 0.5 is no longer an integer, so the guard must act on updates as well as on
            // inserts.
            EXPECT_THROW(Sql::executa(db, QStringLiteral("UPDATE %1 SET %2 = %2 + 0.5").arg(tabela, coluna)), ErroBD)
                << c[0] << "." << c[1];
        }
        // SUM skips the NULL, so exactly 125000 also proves that the refused writes left nothing
        // behind. Rows inserted earlier for another column of the same table add nothing here.
        EXPECT_EQ(Sql::montante(Sql::valor(db, QStringLiteral("SELECT SUM(%2) FROM %1").arg(tabela, coluna))),
                  Montante::deBruto(125000))
            << c[0] << "." << c[1];
    }
}
