// The budget check and the control-period balance of a heading.
#include "BaseTeste.h"
#include "MovimentosTeste.h"

#include "budget/ControloOrcamento.h"
#include "budget/SelecaoMovimentos.h"

namespace {

// Works on the fixture's own connection and passes settings as arguments, so nothing here goes
// through the shared read connection.
class ControloTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db_ = &criaBaseAno(2026);
    }
    QSqlDatabase& db() { return *db_; }

    // Two codes steer the result: the periods stored in the database by controlo(), and the
    // session's quota code given here. They are separate arguments so that a test can make them
    // disagree.
    Montante saldo(int mes, OrcaSaldo qual = OrcaSaldo::Saldo, const QString& quota = QStringLiteral("A"),
                   const QString& centro = {}, const QString& fornecedor = {})
    {
        return VeOrcamentoSaldo(db(), Rubrica, mes, qual, centro, fornecedor, quota);
    }

private:
    QSqlDatabase* db_ = nullptr;
};

} // namespace

// A year of 1200.00: 150 processed on a February sheet, 50 on a May sheet, a
// requisition of 30 in June and a manual commitment of 10 in December.
TEST_F(ControloTeste, PeriodosLevamORestoDeUmParaOOutro)
{
    dotacao(db(), Rubrica, "I", M("1000"));
    dotacao(db(), Rubrica, "R", M("250"));
    // The lower-case "a" entry is taken off: 1000 + 250 - 50 = 1200.
    dotacao(db(), Rubrica, "a", M("50"));
    poe(db(), processado(2, M("150")));
    poe(db(), processado(5, M("50")));
    poe(db(), requisicao(6, M("30")));
    // Type FT with cativoAutomatico 1 makes this row a manual commitment, which counts without
    // being a requisition.
    Mov manual = requisicao(12, M("10"), "M1");
    manual.tipo = "FT";
    manual.cativoAutomatico = 1;
    poe(db(), manual);

    struct Caso {
        const char* periodos;
        const char* quota;
        int mes;
        const char* saldo;
        const char* orcamento;
    };
    // Each period adds its quota to what the one before left, and the budget figure includes that
    // carry. For S in month 5: 600 - 150 - 50 - 30 = 370. In month 7: 370 + 600 = 970, less
    // December's 10, gives 960. For T in month 5: 300 - 150 leaves 150, the budget is 450, and 450
    // - 80 = 370. Where there is no valid period the balance is 0 but the budget still shows the
    // plain quota.
    const Caso casos[] = {
        {"A", "A", 3, "960", "1200"},     // the whole year, December included
        {"S", "S", 5, "370", "600"},      // January to June, June in full
        {"S", "S", 7, "960", "970"},      // the first half's 370 carried
        {"T", "T", 5, "370", "450"},      // first quarter leaves 150
        {"M", "M", 1, "100", "100"},      // January alone
        {"M", "M", 2, "50", "200"},       // February with January's 100
        {"M", "M", 4, "250", "250"},      // four quotas
        {"T", "M", 5, "-30", "50"},       // 100 a quarter: -50 carried into the second
        {"X", "M", 5, "0", "100"},        // no periods
        {"m", "M", 5, "0", "100"},        // codes are upper case only
        {"A", "x", 3, "-240", "0"},       // unknown session code: quota 0
        {"M", "M", 0, "0", "100"},        // a month outside the year
        {"M", "M", 13, "0", "100"},
    };
    for (const Caso& c : casos) {
        controlo(db(), c.periodos);
        EXPECT_EQ(saldo(c.mes, OrcaSaldo::Saldo, c.quota), M(c.saldo)) << c.periodos << c.quota << c.mes;
        EXPECT_EQ(saldo(c.mes, OrcaSaldo::Orcamento, c.quota), M(c.orcamento)) << c.periodos << c.quota << c.mes;
    }
}

// The period falls back to the whole year while the quota still follows the session code: under
// "M" 1200 / 12 - 200 = -100, under "A" 1200 - 200 = 1000. November's expense counts in January
// because both lie in the one period.
TEST_F(ControloTeste, SemRegistoDeConfiguracaoOAnoEUmPeriodo)
{
    dotacao(db(), Rubrica, "I", M("1200"));
    poe(db(), processado(11, M("200")));
    EXPECT_EQ(saldo(1, OrcaSaldo::Saldo, "M"), M("-100")); // a whole year of periods, with one month's quota
    EXPECT_EQ(saldo(1, OrcaSaldo::Saldo, "A"), M("1000"));
    controlo(db(), "   ");
    EXPECT_EQ(saldo(1, OrcaSaldo::Saldo, "A"), M("1000")); // blank reads as at sign-on
}

TEST_F(ControloTeste, QuotaArredondaAoParNosEmpates)
{
    struct Caso {
        const char* dotacao;
        const char* controlo;
        const char* quota;
    };
    // Amounts keep four decimals and a tie goes to the even last digit: 0.0006 / 12 = 0.00005
    // gives 0, 0.0018 / 12 = 0.00015 gives 0.0002, and 0.003 / 12 = 0.00025 gives 0.0002 as well.
    // A code other than M, T, S or A gives a quota of 0.
    const Caso casos[] = {
        {"0.0006", "M", "0"},      {"0.0018", "M", "0.0002"},  {"0.003", "M", "0.0002"},
        {"0.0002", "T", "0"},      {"0.0006", "T", "0.0002"},  {"0.0001", "S", "0"},
        {"0.0003", "S", "0.0002"}, {"-0.0018", "M", "-0.0002"}, {"1000", "M", "83.3333"},
        {"1000", "A", "1000"},     {"1000", "Q", "0"},          {"1000", "", "0"},
    };
    for (const Caso& c : casos) {
        // Allocations add up, so the previous case's row has to go before the next is written.
        Sql::executa(db(), "DELETE FROM movplano");
        dotacao(db(), Rubrica, "I", M(c.dotacao));
        EXPECT_EQ(OrcamentoPeriodo(db(), Rubrica, "", c.controlo), M(c.quota)) << c.dotacao << " " << c.controlo;
    }
}

TEST_F(ControloTeste, DespesaContaNoMesDaFolhaSoDepoisDeProcessada)
{
    Mov janeiroEmFevereiro = processado(2, M("100"));
    // The row's own date is in January and its sheet in February; the sheet decides the month.
    janeiroEmFevereiro.data = "2026-01-31";
    poe(db(), janeiroEmFevereiro);
    poe(db(), processado(2, M("7"), "-"));
    poe(db(), processado(2, M("1000"), "N"));
    // Sign N normally keeps a row out, as with the 1000 above, but a row of type OR counts even
    // so.
    Mov salario = processado(2, M("20"), "N");
    salario.tipo = "OR";
    poe(db(), salario);
    Mov salarioMinusculo = salario;
    salarioMinusculo.tipo = "or"; // type and sign compare exactly
    poe(db(), salarioMinusculo);
    Mov minusculo = processado(2, M("3000"));
    minusculo.situacao = "p";
    poe(db(), minusculo);
    Mov emFolha = processado(2, M("500"));
    emFolha.situacao = "T";
    poe(db(), emFolha);
    Mov requisicaoLigada = processado(2, M("40"));
    requisicaoLigada.tipo = "RE";
    requisicaoLigada.numero = "R9";
    poe(db(), requisicaoLigada); // the monthly figure makes no link test
    liga(db(), "R9");

    // 100 - 7 + 20 + 40 = 153. The amounts differ so that a wrongly included row shows in the
    // total.
    EXPECT_EQ(DespesaMes(db(), Rubrica, 2, ""), M("153"));
    EXPECT_EQ(DespesaMes(db(), Rubrica, 1, ""), M("0"));
    EXPECT_EQ(CativosMes(db(), Rubrica, 2, ""), M("0")); // an open sheet's row is not committed either
    // The code is trimmed and compared without regard to case, unlike the row's type, sign and
    // state.
    EXPECT_EQ(DespesaMes(db(), " 01.01.01.010101.a ", 2, ""), M("153"));
    EXPECT_EQ(DespesaMes(db(), "01.01.01.010101", 2, ""), M("0")); // the exact code, not a prefix
    EXPECT_EQ(DespesaMes(db(), "99", 2, ""), M("0"));
}

TEST_F(ControloTeste, CativosDoMesLigacoesEFornecedor)
{
    poe(db(), requisicao(3, M("1000"), "R1"));
    liga(db(), "R1"); // 1.00 of it given to an invoice: none of it counts now
    // The trailing space is deliberate: the number is trimmed before the link is looked up, so R2
    // counts as linked and its 2000 stays out.
    Mov espacos = requisicao(3, M("2000"), "R2 ");
    poe(db(), espacos);
    liga(db(), "R2");
    Mov manualComNumeroDeRequisicao = requisicao(3, M("5"), "R1");
    manualComNumeroDeRequisicao.tipo = "FT";
    manualComNumeroDeRequisicao.cativoAutomatico = 1;
    poe(db(), manualComNumeroDeRequisicao); // only requisitions are linked
    Mov outroFornecedor = requisicao(3, M("30"), "R3");
    outroFornecedor.fornecedor = "00000002";
    poe(db(), outroFornecedor);
    Mov semFornecedor = requisicao(3, M("400"), "R4");
    semFornecedor.fornecedor = QVariant();
    poe(db(), semFornecedor);
    Mov naoCativo = requisicao(3, M("6000"), "F1");
    naoCativo.tipo = "FT"; // neither a requisition nor a manual commitment
    poe(db(), naoCativo);
    Mov processadaRequisicao = requisicao(3, M("70000"), "R5");
    processadaRequisicao.situacao = "P";
    poe(db(), processadaRequisicao);
    Mov minusculas = requisicao(3, M("0.5"), "R6");
    minusculas.tipo = "re";
    minusculas.situacao = "c";
    poe(db(), minusculas); // what the statement selects compares without regard to case
    Mov negativo = requisicao(3, M("-0.25"), "R7");
    poe(db(), negativo);

    // 5 manual + 30 + 400 + 0.5 - 0.25 = 435.25; a negative commitment lowers the sum.
    EXPECT_EQ(CativosMes(db(), Rubrica, 3, ""), M("435.25"));
    // The supplier argument excludes that supplier's rows instead of selecting them. Leaving out
    // 00000001 keeps 30 + 400 = 430, and leaving out 00000002 gives 435.25 - 30 = 405.25.
    EXPECT_EQ(CativosMes(db(), Rubrica, 3, "", "00000001"), M("430")); // a commitment without supplier is no one's own
    EXPECT_EQ(CativosMes(db(), Rubrica, 3, "", "00000002"), M("405.25"));
    EXPECT_EQ(CativosMes(db(), Rubrica, 4, ""), M("0"));
}

// A row with a null centre counts under every centre asked for, while one with an empty or blank
// centre counts only when no centre is asked for.
TEST_F(ControloTeste, CentroDeCustoNuloPassaVazioNao)
{
    struct Linha {
        QVariant centro;
        const char* valor;
    };
    // Each amount is its own power of ten, so the digits of a sum name the rows in it: 111 is the
    // null row, CC1 and "cc1 ".
    const Linha linhas[] = {{QVariant(), "1"}, {"CC1", "10"}, {"cc1 ", "100"}, {"", "1000"}, {"  ", "10000"},
                            {"CC2", "100000"}};
    for (const Linha& l : linhas) {
        Mov m = processado(1, M(l.valor));
        m.centro = l.centro;
        poe(db(), m);
        Mov c = requisicao(1, M(l.valor), "C" + QString::fromUtf8(l.valor));
        c.centro = l.centro;
        poe(db(), c);
        // The same amount goes in as expense, commitment and allocation, so one expected sum
        // serves all three figures and shows that they filter centres alike.
        dotacao(db(), Rubrica, "I", M(l.valor), l.centro);
    }
    struct Caso {
        const char* centro;
        const char* soma;
    };
    for (const Caso& c : {Caso{"", "111111"}, Caso{"   ", "111111"}, Caso{" cc1", "111"}, Caso{"CC2", "100001"},
                          Caso{"CC9", "1"}}) {
        EXPECT_EQ(DespesaMes(db(), Rubrica, 1, c.centro), M(c.soma)) << c.centro;
        EXPECT_EQ(CativosMes(db(), Rubrica, 1, c.centro), M(c.soma)) << c.centro;
        EXPECT_EQ(OrcamentoPeriodo(db(), Rubrica, c.centro, "A"), M(c.soma)) << c.centro;
    }
}

TEST_F(ControloTeste, VerificacaoIgualdadePassaUmDecimilesimoAcimaNao)
{
    // 1000 - 400.0001 - 100 leaves 499.9999, the largest amount that passes. Without the
    // commitment of 100 the limit is 599.9999.
    dotacao(db(), Rubrica, "I", M("1000"));
    poe(db(), processado(1, M("400.0001")));
    Mov proprio = requisicao(2, M("100"), "R1");
    // The record is kept so that a case can ask for the check as if this row were not there, as
    // when it is being altered.
    const qint64 registo = poe(db(), proprio);
    ValoresSessao sessao;
    sessao.controlo = "A";

    struct Caso {
        const char* valor;
        bool excede;
        const char* fornecedor;
        std::optional<qint64> sem;
        VeredictoOrcamento::Resultado resultado;
    };
    using R = VeredictoOrcamento::Resultado;
    const Caso casos[] = {
        {"499.9999", false, "", {}, R::Passa},
        {"500", false, "", {}, R::Recusa},
        {"500", true, "", {}, R::Avisa},
        {"599.9999", false, "00000001", {}, R::Passa}, // the supplier's own commitment left out
        {"599.9999", false, "", registo, R::Passa},    // the record being altered left out
        {"600", false, "", registo, R::Recusa},
    };
    for (const Caso& c : casos) {
        sessao.excedeDotacao = c.excede;
        const VeredictoOrcamento v =
            ControlaOrcamento(db(), " 01.01.01.010101.a", 6, M(c.valor), "", c.fornecedor, sessao, c.sem);
        EXPECT_EQ(v.resultado, c.resultado) << c.valor;
        EXPECT_EQ(v.continua(), c.resultado != R::Recusa);
        // The message repeats the code trimmed but in the letter case the caller typed, although
        // the look-up ignores case.
        const QString esperada = c.resultado == R::Passa ? QString()
                                 : c.resultado == R::Recusa
                                     ? QStringLiteral("Excedeu o Orçamento. Impossível Continuar .")
                                     : QStringLiteral("Atenção que excedeu o Orçamento para a Rúbrica: 01.01.01.010101.a");
        EXPECT_EQ(v.mensagem, esperada);
    }
}

// An unknown heading has a budget of 0, so 0 passes and 0.0001 is refused. The credit note is a
// negative expense: 0 - (-50) = 50, which then fits exactly. It is dated December and helps in
// January because the year is one period here.
TEST_F(ControloTeste, RubricaSemDotacaoSoComNotasDeCredito)
{
    ValoresSessao sessao;
    EXPECT_EQ(ControlaOrcamento(db(), "99.99", 1, M("0.0001"), "", "", sessao).resultado,
              VeredictoOrcamento::Resultado::Recusa);
    EXPECT_TRUE(ControlaOrcamento(db(), "99.99", 1, M("0"), "", "", sessao).continua());
    Mov credito = processado(12, M("50"), "-");
    credito.rubrica = "99.99";
    poe(db(), credito);
    EXPECT_TRUE(ControlaOrcamento(db(), "99.99", 1, M("50"), "", "", sessao).continua());
}

// Heading, number, centre and supplier all carry an apostrophe, which must reach the statements as
// data or it would end the SQL text early. The centre matches without regard to case and R'2 is
// not R'1, so the commitment counts: 10 - 3 = 7.
TEST_F(ControloTeste, ApostrofoEDadoComoOutroQualquer)
{
    const QString rubrica = "01'01";
    dotacao(db(), rubrica, "I", M("10"));
    Mov m = requisicao(1, M("3"), "R'1");
    m.rubrica = rubrica;
    m.centro = "C'C";
    poe(db(), m);
    liga(db(), "R'2");
    EXPECT_EQ(VeOrcamentoSaldo(db(), rubrica, 1, OrcaSaldo::Saldo, "c'c", "0'1", "A"), M("7"));
}

// The link test on a row's own type and number: a requisition whose trimmed
// number a ligacao row names, compared as the statements compare them.
TEST_F(ControloTeste, LigadoNumaLinhaComoNoSQL)
{
    liga(db(), "R1");
    struct Caso {
        QString tipo;
        QString numero;
        bool ligado;
    };
    // The whole number must match, so "R" does not find R1, and a null type is treated as no
    // requisition.
    const Caso casos[] = {
        {"RE", "R1", true}, {"re", " r1 ", true}, {"FT", "R1", false},
        {"RE", "R2", false}, {"RE", "R", false},  {QString(), "R1", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(SelecaoMovimentos::ligado(db(), c.tipo, c.numero), c.ligado)
            << c.tipo.toStdString() << "/" << c.numero.toStdString();
        Mov m = requisicao(3, M("1"), c.numero);
        m.tipo = c.tipo;
        const qint64 registo = poe(db(), m);
        // The same rule exists as a function on values and as an SQL condition. Selecting by
        // record tests just this case's row, as those of earlier cases stay in the table, and both
        // forms must give the same answer.
        EXPECT_EQ(Sql::existe(db(), "SELECT 1 FROM movfor WHERE record = ? AND " + SelecaoMovimentos::ligado(),
                              {registo}),
                  c.ligado);
    }
}
