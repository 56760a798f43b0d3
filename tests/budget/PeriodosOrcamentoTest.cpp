// A heading's history through the control periods: the quota, the months of
// each period and the balance carried into the next, for one heading and
// for several in one grouped pass.
#include "BaseTeste.h"
#include "MovimentosTeste.h"

#include "budget/PeriodosOrcamento.h"
#include "core/MainMod.h"

namespace {

// Each period as "first month: available executed committed balance".
QStringList linhas(const HistoricoRubrica& h)
{
    QStringList r;
    for (const PeriodoOrcamento& p : h.periodos)
        r << QStringLiteral("%1: %2 %3 %4 %5")
                 .arg(p.primeiroMes)
                 .arg(p.orcamentado.paraTexto(), p.executado.paraTexto(), p.cativo.paraTexto(), p.saldo.paraTexto());
    return r;
}

class PeriodosTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db_ = &criaBaseAno(2026);
        // 400 for the year: 300 in CC1, 100 in CC2.
        dotacao(db(), Rubrica, "I", M("350"), "CC1");
        dotacao(db(), Rubrica, "A", M("50"), "CC1");
        dotacao(db(), Rubrica, "R", M("100"), "CC2");
        Mov fevereiro = processado(2, M("150"));
        fevereiro.centro = "CC1";
        poe(db(), fevereiro);
        Mov credito = processado(8, M("30"), "-");
        credito.centro = "cc1";
        poe(db(), credito);
        Mov maio = requisicao(5, M("20"), "R1");
        maio.centro = "CC2";
        poe(db(), maio);
        poe(db(), requisicao(5, M("1000"), "R2"));
        liga(db(), "R2"); // a commitment given in part to an invoice counts nowhere
        Mov manual = requisicao(11, M("10"), "M1");
        manual.tipo = "FT";
        manual.cativoAutomatico = 1;
        manual.centro = "CC1";
        poe(db(), manual); // its supplier is not left out
        Mov aberto = processado(3, M("5000"));
        aberto.situacao = "A"; // neither executed nor committed
        poe(db(), aberto);
    }
    QSqlDatabase& db() { return *db_; }

private:
    QSqlDatabase* db_ = nullptr;
};

} // namespace

TEST_F(PeriodosTeste, CadaControloCentroESaldoLevado)
{
    struct Caso {
        const char* controlo;
        const char* centro;
        QStringList periodos;
    };
    const Caso casos[] = {
        {"A", "", {"1: 400 120 30 250"}},
        {"S", "", {"1: 200 150 20 30", "7: 230 -30 10 250"}},
        // A February expense leaves a negative balance, and the next quarter starts from it.
        {"T", "", {"1: 100 150 0 -50", "4: 50 0 20 30", "7: 130 -30 0 160", "10: 260 0 10 250"}},
        {"T", " cc1", {"1: 75 150 0 -75", "4: 0 0 0 0", "7: 75 -30 0 105", "10: 180 0 10 170"}},
        {"T", "CC2 ", {"1: 25 0 0 25", "4: 50 0 20 30", "7: 55 0 0 55", "10: 80 0 0 80"}},
        {"T", "CC9", {"1: 0 0 0 0", "4: 0 0 0 0", "7: 0 0 0 0", "10: 0 0 0 0"}},
        // A blank or unknown code: the year as one period with the whole allocation.
        {"", "", {"1: 400 120 30 250"}},
        {"Q", "", {"1: 400 120 30 250"}},
        {"m", "", {"1: 400 120 30 250"}},
    };
    ConfControlo = QStringLiteral("M"); // the code at sign-on divides nothing
    for (const Caso& c : casos) {
        controlo(db(), c.controlo);
        EXPECT_EQ(linhas(historicoRubrica(db(), Rubrica, c.centro)), c.periodos) << c.controlo << "/" << c.centro;
    }
}

TEST_F(PeriodosTeste, MensalTemDozePeriodosCadaUmDoSeuMes)
{
    controlo(db(), "M");
    const HistoricoRubrica h = historicoRubrica(db(), Rubrica, "");
    EXPECT_EQ(h.quota, M("33.3333"));
    const QStringList l = linhas(h);
    ASSERT_EQ(l.size(), 12);
    EXPECT_EQ(l[0], "1: 33.3333 0 0 33.3333");
    EXPECT_EQ(l[1], "2: 66.6666 150 0 -83.3334");
    EXPECT_EQ(l[4], "5: 16.6665 0 20 -3.3335");
    EXPECT_EQ(l[11], "12: 249.9996 0 0 249.9996");
}

TEST_F(PeriodosTeste, SemRegistoDeConfiguracaoOAnoEUmPeriodo)
{
    Sql::executa(db(), "DELETE FROM configura");
    EXPECT_EQ(linhas(historicoRubrica(db(), Rubrica, "")), QStringList{"1: 400 120 30 250"});
}

TEST_F(PeriodosTeste, VariasRubricasNumaPassagemComoUmaAUma)
{
    const QString outra = QStringLiteral("01.02.03.040506.B");
    const QString fora = QStringLiteral("02.01.01.010101.A");
    dotacao(db(), outra, "I", M("1200"));
    for (const QString& r : {outra, fora}) {
        Mov m = processado(4, M("70"));
        m.rubrica = r;
        poe(db(), m);
        poe(db(), [&] {
            Mov c = requisicao(9, M("3"), "C" + r);
            c.rubrica = r;
            return c;
        }());
    }
    Mov minusculas = processado(6, M("1"));
    minusculas.rubrica = "01.02.03.040506.b"; // the same heading, as the database compares codes
    poe(db(), minusculas);
    for (const char* c : {"A", "T", "M"}) {
        controlo(db(), c);
        for (const char* centro : {"", "CC1"}) {
            // Out of order and in small letters: every heading is found.
            const QStringList pedidas{outra, "01.01.01.010101.a", "01.99"};
            const std::vector<HistoricoRubrica> v = historicoRubricas(db(), pedidas, centro, controloHistorico(db()));
            ASSERT_EQ(v.size(), 3u);
            for (std::size_t i = 0; i < v.size(); ++i) {
                EXPECT_EQ(v[i].rubrica, pedidas[qsizetype(i)]);
                EXPECT_EQ(linhas(v[i]), linhas(historicoRubrica(db(), pedidas[qsizetype(i)], centro)))
                    << c << " " << centro << " " << pedidas[qsizetype(i)].toStdString();
            }
        }
    }
    EXPECT_TRUE(historicoRubricas(db(), {}, "", "A").empty());
}
