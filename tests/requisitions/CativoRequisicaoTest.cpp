/*
 * Checks how a requisition's amount is committed against the budget of its heading, on a 2026 year
 * database. adiciona writes the movfor row by itself, while cativa also weighs the budget,
 * compares the amount with the stored requisition and marks that requisition as committed. The
 * fixture gives one cost centre, one heading that takes movements and a budget of 1200, which a
 * test may alter before it calls. The last test has several stations compete for the same money.
 * Refusals are checked in the tables too, since they must leave no trace there.
 */
#include "BaseTeste.h"
#include "PostosGuardas.h"
#include "RequisicoesTeste.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "requisitions/CativacaoRequisicao.h"
#include "requisitions/CativoRequisicao.h"

#include <QSqlQuery>

#include <functional>

using namespace RequisicoesTeste;

namespace {

// The fixture's heading that takes movements (TIPOCONTA M); 01.01.01 stands beside it as kind I,
// so that a test can be refused for it.
const QString Rubrica = QStringLiteral("01.01.01.020101.A");

class CativoReq : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M'), "
                          "('01.01.01', 'Aquisições', 'I')",
                     {Rubrica});
        orcamento("1200");
        sessao.cativos = true;
        sessao.codUtilizador = "07";
    }

    // Clears movplano first, so the amount given is the whole budget and not an addition to the
    // 1200 of SetUp.
    void orcamento(const char* valor)
    {
        Sql::executa(*db, "DELETE FROM movplano");
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, montante(valor).paraBD()});
    }

    // The centre and the heading differ in letter case from the rows of SetUp, which lets the line
    // test tell codes taken from the tables from codes copied out of the argument.
    CativoRequisicao::Cativo cativo(const char* valor = "123") const
    {
        return {"0000000005", "00000123",          "2026-03-14",    "Obras no edifício",
                "cc1",        "01.01.01.020101.a", montante(valor)};
    }

    // The movfor columns the commitment fills, of the only such row.
    QVariantList linhaCativo()
    {
        QVariantList r;
        Sql::percorre(*db,
                      "SELECT tipo, numero, fornecedor, data, afecta, natureza, observa1, observa2, utilizador, "
                      "centrocusto, rubrica, situacao, valor, datalanca FROM movfor",
                      {}, [&](const QSqlQuery& q) {
                          // The callback runs once for each row, so r already holds values when a
                          // second row turns up.
                          EXPECT_TRUE(r.isEmpty()) << "mais de uma linha";
                          // Values keep the order of the SELECT, so a column added there shifts
                          // the indexes: valor is 12, read by that index further down, and the 14
                          // must follow the number of columns.
                          for (int c = 0; c < 14; ++c)
                              r << q.value(c);
                      });
        return r;
    }
    // Null for a requisition that is not committed and also for one that is gone, which the
    // deleted case below relies on.
    QVariant marca() { return Sql::valor(*db, "SELECT geroutipo FROM movreq WHERE Numero = '0000000005'"); }

    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};

} // namespace

TEST_F(CativoReq, LinhaDoCativoCampoACampo)
{
    CativoRequisicao::Cativo c = cativo();
    // The 30 characters past the limit are dropped, not carried over into observa2, which is
    // expected to be a single blank.
    c.observacao = QString(80, u'x');
    CativoRequisicao::adiciona(*db, c, "07");
    // The heading and the cost centre as their tables hold them; the first 50
    // characters of the observation; the date twice.
    EXPECT_EQ(linhaCativo(),
              QVariantList({"RE", "0000000005", "00000123", "2026-03-14", "N", "R", QString(50, u'x'), " ", "07", "CC1",
                            Rubrica, "C", qlonglong(montante("123").bruto()), "2026-03-14"}));
}

// adiciona does its own checking, whatever its caller has checked before. Each case spoils one
// value: 01.01.09 is not in the chart, 01.01.01 is there but takes no movements, and 2026-02-30
// has the right form but is no day of the calendar.
TEST_F(CativoReq, CodigosEDataJulgadosDeNovo)
{
    struct Caso {
        const char* centro;
        const char* rubrica;
        const char* data;
        QString mensagem;
    } casos[] = {
        {"CC9", "01.01.01.020101.A", "2026-03-14", CativoRequisicao::CentroInexistente},
        {"", "01.01.01.020101.A", "2026-03-14", CativoRequisicao::CentroInexistente},
        {"CC1", "01.01.09", "2026-03-14", CativoRequisicao::RubricaInexistente},
        {"CC1", "01.01.01", "2026-03-14", CativoRequisicao::RubricaSemMovimento},
        {"CC1", "01.01.01.020101.A", "2026-02-30", "Data Inválida !"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.centro) + " " + k.rubrica + " " + k.data);
        CativoRequisicao::Cativo c = cativo();
        c.centroCusto = k.centro;
        c.rubrica = k.rubrica;
        c.data = k.data;
        try {
            CativoRequisicao::adiciona(*db, c, "07");
            ADD_FAILURE() << "aceite";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), k.mensagem);
        }
        EXPECT_FALSE(Sql::existe(*db, "SELECT 1 FROM movfor"));
    }
}

TEST_F(CativoReq, CativacaoEscreveLinhaEMarcaOuNada)
{
    using R = CativacaoRequisicao::Resultado;
    struct Caso {
        const char* descricao;
        // Runs once the requisition is stored and just before cativa, as a change from another
        // station would.
        std::function<void()> antes;
        const char* valor;
        R resultado;
        bool orcamento; // the refusal carries the budget's message
    } casos[] = {
        {"saldo igual ao total", [] {}, "1200", R::Cativada, false},
        {"saldo curto", [] {}, "1200.01", R::SemVerba, true},
        {"valor zero", [] {}, "0", R::SemVerba, false},
        {"valor negativo", [] {}, "-5", R::SemVerba, false},
        {"eliminada", [this] { Sql::executa(*db, "DELETE FROM movreq"); }, "123", R::Inexistente, false},
        {"marcada noutro posto", [this] { Sql::executa(*db, "UPDATE movreq SET geroutipo = 'RE'"); }, "123",
         R::JaCativada, false},
        {"linha de cativo existente",
         [this] {
             Sql::executa(*db, "INSERT INTO movfor (tipo, numero, valor) VALUES ('RE', '0000000005', ?)",
                          {montante("1").paraBD()});
         },
         "123", R::JaCativada, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.descricao);
        Sql::executa(*db, "DELETE FROM movreq");
        Sql::executa(*db, "DELETE FROM movfor");
        const Montante total = montante(k.valor);
        // Raw amounts count ten-thousandths, so dividing by 100 gives cents: 1200.01 is 12000100
        // raw and 120001 cents. With VAT at 0 the requisition's total equals the amount to commit.
        requisicao(*db, {.numero = "0000000005", .centimosValor = total.bruto() / 100, .centimosIva = 0});
        k.antes();
        const auto r = CativacaoRequisicao::cativa(*db, cativo(k.valor), sessao);
        EXPECT_EQ(r.resultado, k.resultado);
        // A zero or negative amount also ends in SemVerba, but without the budget's message, so
        // the result alone does not tell the two refusals apart.
        EXPECT_EQ(r.mensagemOrcamento.isEmpty(), !k.orcamento);
        if (k.resultado == R::Cativada) {
            EXPECT_EQ(marca(), "RE");
            EXPECT_EQ(Sql::valor(*db, "SELECT gerounumero FROM movreq"), "0000000005");
            EXPECT_EQ(linhaCativo().value(12), qlonglong(total.bruto()));
        } else if (k.resultado != R::JaCativada) {
            // JaCativada is kept out of this branch because its cases put the mark or a movfor row
            // there themselves before the call.
            EXPECT_FALSE(Sql::existe(*db, "SELECT 1 FROM movfor"));
            EXPECT_TRUE(marca().isNull());
        }
    }
}

TEST_F(CativoReq, CativacaoNoMesDaDataDaRequisicao)
{
    // Monthly control: 100 a month, so 150 fits from February on.
    configura(*db, {{"controlo", "M"}});
    sessao.controlo = "M";
    for (const char* data : {"2026-01-20", "2026-02-03"}) {
        SCOPED_TRACE(data);
        // movfor needs no clearing between the rounds: January must be refused, so it leaves no
        // commitment to count against February.
        Sql::executa(*db, "DELETE FROM movreq");
        requisicao(*db, {.numero = "0000000005", .data = data, .centimosValor = 15000, .centimosIva = 0});
        CativoRequisicao::Cativo c = cativo("150");
        c.data = data;
        const auto r = CativacaoRequisicao::cativa(*db, c, sessao);
        // Character 6 is the second digit of the month: 1 for January, where 150 exceeds the 100
        // available, and 2 for February, where two months give 200.
        EXPECT_EQ(r.resultado, data[6] == '1' ? CativacaoRequisicao::Resultado::SemVerba
                                              : CativacaoRequisicao::Resultado::Cativada);
    }
}

TEST_F(CativoReq, TotalMudadoNoutroPostoBloqueia)
{
    // The stored total is 100.00 + 23.00 = 123.00 while the commitment asks for 100, and cativa
    // must stop at the mismatch without committing either figure.
    requisicao(*db, {.numero = "0000000005", .centimosValor = 10000, .centimosIva = 2300});
    try {
        CativacaoRequisicao::cativa(*db, cativo("100"), sessao);
        ADD_FAILURE() << "cativado";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_FALSE(Sql::existe(*db, "SELECT 1 FROM movfor"));
    EXPECT_TRUE(marca().isNull());
    // A total stored with more decimals than shown counts as shown.
    Sql::executa(*db, "UPDATE movreq SET valtotal = ?", {montante("123.0049").paraBD()});
    EXPECT_EQ(CativacaoRequisicao::cativa(*db, cativo("123"), sessao).resultado,
              CativacaoRequisicao::Resultado::Cativada);
}

// A commitment that would take the heading's sums out of the amount range is
// refused inside the caller's transaction, which then writes nothing.
TEST_F(CativoReq, SomaDaRubricaForaDoAlcanceRecusada)
{
    // In ten-thousandths this is 9 x 10^18, just inside a signed 64-bit integer (about 9.22 x
    // 10^18), so one such row fits and the sum of two does not.
    const char* grande = "900000000000000";
    CativoRequisicao::adiciona(*db, cativo(grande), "07");
    try {
        // Declared inside the try, so the exception ends it without a commit before the rows are
        // counted; the row of the first call, made outside it, must remain.
        Transacao t(*db);
        CativoRequisicao::adiciona(*db, cativo(grande), "07");
        t.commit();
        ADD_FAILURE() << "gravado";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::Transbordo);
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfor")), 1);
}

namespace {

class CativoReqEmPostos : public CativoReq, public testing::WithParamInterface<int> {
protected:
    // Round 3 gives 01.01.02.020103.A, so each round has a budget of its own.
    static QString rubricaDaRonda(int ronda) { return QString("01.01.02.0201%1.A").arg(ronda, 2, 10, QChar('0')); }
    // Round 3 and station 2 give 0000000302. The first eight characters name the round, which the
    // last query relies on, so rounds must stay below 1000 and stations below 100.
    static QString numeroDe(int ronda, int posto) { return QString("00000%1%2").arg(ronda, 3, 10, QChar('0')).arg(posto, 2, 10, QChar('0')); }
};

POSTOS_NAS_CORRIDAS(CativoReqEmPostos);

} // namespace

// Every station commits a requisition of its own against the round's heading,
// which has room for one: one is committed, the others are told the budget's
// refusal and stay uncommitted.
TEST_P(CativoReqEmPostos, SoUmaRequisicaoCativaAVerbaQueChegaParaUma)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    // The rows are in place before the stations start, so these race over the commitment alone.
    // Each round has 100 to spend and one requisition of 100 for each station.
    for (int r = 0; r < RondasGuarda; ++r) {
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Ronda', 'M')",
                     {rubricaDaRonda(r)});
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {rubricaDaRonda(r), montante("100").paraBD()});
        for (int p = 0; p < GetParam(); ++p)
            requisicao(*db, {.numero = numeroDe(r, p), .centimosValor = 10000, .centimosIva = 0});
    }
    const auto rondas =
        postosEmRondas(caminhoBase(), GetParam(), RondasGuarda, [&](QSqlDatabase& d, int posto, int ronda) {
            CativoRequisicao::Cativo c = cativo("100");
            c.numero = numeroDe(ronda, posto);
            c.rubrica = rubricaDaRonda(ronda);
            const auto feito = repeteConflitos([&] { return CativacaoRequisicao::cativa(d, c, sessao); });
            // The outcome goes back as text, a refusal as its result number and message, so the
            // check on the losers can compare both at once.
            return feito.resultado == CativacaoRequisicao::Resultado::Cativada
                       ? QString("cativada")
                       : QString::number(int(feito.resultado)) + '|' + feito.mensagemOrcamento;
        });
    if (!rondas)
        return;
    // The first function tells a round's winner and the second checks the losers. A loser must
    // still end with error 0, because a budget that has run out is a result and not an exception.
    const std::vector<int> vencedores = umVencedorPorRonda(
        *rondas, [](const LadoProcesso& l) { return l.erro == 0 && l.valor == "cativada"; },
        [](const LadoProcesso& l) {
            EXPECT_EQ(l.erro, 0);
            EXPECT_EQ(l.valor, QString::number(int(CativacaoRequisicao::Resultado::SemVerba))
                                   + "|Excedeu o Orçamento. Impossível Continuar .");
        });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        // A negative entry names no station, so there is no requisition number to build and
        // compare.
        if (vencedores[std::size_t(r)] < 0)
            continue;
        const QString numero = numeroDe(r, vencedores[std::size_t(r)]);
        QSqlQuery q = Sql::executa(*db, "SELECT min(numero), max(numero), count(*), sum(valor) FROM movfor "
                                        "WHERE rubrica = ?",
                                   {rubricaDaRonda(r)});
        ASSERT_TRUE(q.next());
        // Joined, the smallest number, the largest and the count can only match when the heading
        // has a single row and it is the winner's.
        EXPECT_EQ(q.value(0).toString() + q.value(1).toString() + q.value(2).toString(), numero + numero + "1");
        EXPECT_EQ(Sql::montante(q.value(3)), montante("100"));
        // Searches all the round's requisitions by their common first eight characters, which
        // would also show a loser that was marked without getting a movfor row.
        QSqlQuery m = Sql::executa(*db, "SELECT min(Numero), count(*) FROM movreq WHERE geroutipo IS NOT NULL "
                                        "AND Numero LIKE ?",
                                   {numeroDe(r, 0).left(8) + '%'});
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toString() + m.value(1).toString(), numero + "1");
    }
}
