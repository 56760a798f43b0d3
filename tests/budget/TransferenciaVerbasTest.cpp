// Transfers between headings: the checks in their order, the origin's annual
// allocation and the two rows written together.
#include "BaseOrcamento.h"

#include "budget/TransferenciaVerbas.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"

#include <QSqlQuery>

namespace {

using Campo = TransferenciaVerbas::Campo;

// Test fixture giving the origin heading a known allocation at two cost centres, together with a
// transfer that passes the checks. The tests spoil one part of that transfer, or change its
// amount, and compare the refusal or the rows written.
class Transferencia : public BaseOrcamento {
protected:
    void SetUp() override
    {
        BaseOrcamento::SetUp();
        // 1000 allocated to the origin at C1, spread over the year.
        movimento(Rubrica, "I", M("800"), "C1   ", "2026-01-02");
        // This row and the next are dated after the transfer of 30 June, yet they count: 800 + 300
        // - 100 = 1000. A sum up to the transfer's date would stop at 800.
        movimento(Rubrica, "R", M("300"), "C1", "2026-07-01");
        movimento(Rubrica, "A", M("100"), "C1", "2026-11-01");
        // The same heading at another centre. If the centre were ignored, 6000 would be available
        // and the refusals at 1000.01 would fail.
        movimento(Rubrica, "I", M("5000"), "C2", "2026-01-02");
    }
    // The origin's code and centre are in lower case on purpose: the checks have to accept them
    // and the rows written must carry the stored form, "C1" and the capital "A".
    static TransferenciaVerbas valida(const char* valor = "1000")
    {
        TransferenciaVerbas t;
        t.data = "2026-06-30";
        t.valor = M(valor);
        t.contaOrigem = "01.01.01.010101.a";
        t.centroOrigem = "c1";
        t.contaDestino = Outra;
        t.centroDestino = "C2";
        t.observacoes = "Reforço de combustíveis";
        return t;
    }
};

} // namespace

TEST_F(Transferencia, VerificacoesPorOrdem)
{
    struct Caso {
        const char* nome;
        // Changes a fresh copy of the valid transfer, so no case inherits the faults of the one
        // before.
        std::function<void(TransferenciaVerbas&)> muda;
        // Empty when the transfer passes. Campo::Nenhum is different: a refusal that points at no
        // particular field, as when the allocation is too small.
        std::optional<Campo> campo;
        const char* mensagem;
    };
    // Some cases break several things at once to fix the order of the checks. The wrong year wins
    // over a zero amount and an empty origin; the zero amount wins over an unknown heading; with
    // the four codes blank, the origin heading is named first. The last case moves the whole 1000,
    // so the limit itself is allowed.
    const std::vector<Caso> casos = {
        {"outro ano", [](auto& t) { t.data = "2025-06-30"; t.valor = {}; t.contaOrigem.clear(); }, Campo::Data,
         "Ano Inválido para a Transferência"},
        {"sem data", [](auto& t) { t.data.clear(); }, Campo::Data, "Ano Inválido para a Transferência"},
        {"valor zero", [](auto& t) { t.valor = {}; t.contaOrigem = "99"; }, Campo::Valor,
         "Não pode fazer transferências com Valores <= a ZERO"},
        {"valor negativo", [](auto& t) { t.valor = M("-1"); }, Campo::Valor,
         "Não pode fazer transferências com Valores <= a ZERO"},
        {"códigos em branco",
         [](auto& t) { t.contaOrigem = " "; t.centroOrigem.clear(); t.contaDestino.clear(); t.centroDestino.clear(); },
         Campo::ContaOrigem, "Tem que definir a Rúbrica Origem !"},
        {"sem centro origem", [](auto& t) { t.centroOrigem = "  "; }, Campo::CentroOrigem,
         "Tem que definir o Centro de Custo Origem !"},
        {"sem rubrica destino", [](auto& t) { t.contaDestino.clear(); }, Campo::ContaDestino,
         "Tem que definir a Rúbrica Destino !"},
        {"sem centro destino", [](auto& t) { t.centroDestino.clear(); }, Campo::CentroDestino,
         "Tem que definir o Centro de Custo Destino !"},
        {"origem fora do plano", [](auto& t) { t.contaOrigem = "99.99"; }, Campo::ContaOrigem,
         "Rúbrica Inexistente !"},
        {"centro origem inexistente", [](auto& t) { t.centroOrigem = "C9"; }, Campo::CentroOrigem,
         "Centro de Custo Inexistente !"},
        {"destino intermédio", [](auto& t) { t.contaDestino = "01.01.01"; }, Campo::ContaDestino,
         "Só pode utilizar Contas de Movimento !"},
        {"destino base", [](auto& t) { t.contaDestino = "01.01"; }, Campo::ContaDestino,
         "Só pode utilizar Contas de Movimento !"},
        {"centro destino inexistente", [](auto& t) { t.centroDestino = "C9"; }, Campo::CentroDestino,
         "Centro de Custo Inexistente !"},
        {"um cêntimo a mais", [](auto& t) { t.valor = M("1000.01"); }, Campo::Nenhum,
         "Impossivel Transferir este valor.\na Rúbrica Origem Não tem Dotação suficiente."},
        {"origem sem movimentos", [](auto& t) { t.contaOrigem = Outra; t.valor = M("0.01"); }, Campo::Nenhum,
         "Impossivel Transferir este valor.\na Rúbrica Origem Não tem Dotação suficiente."},
        {"dotação inteira", [](auto&) {}, std::nullopt, ""},
    };
    // The control period of the session has no effect on the check.
    for (const char* codigo : {"A", "M", "T"}) {
        // Both the global and the database setting are changed, so neither can influence the
        // result unnoticed.
        ConfControlo = codigo;
        controlo(db(), codigo);
        for (const Caso& c : casos) {
            TransferenciaVerbas t = valida();
            c.muda(t);
            const auto r = t.verifica(db(), sessao());
            // Has to stop the test when the two disagree, because c.campo is dereferenced below as
            // soon as there is a refusal.
            ASSERT_EQ(r.has_value(), c.campo.has_value()) << c.nome << " " << codigo;
            if (r) {
                EXPECT_EQ(r->campo, *c.campo) << c.nome;
                EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
            }
        }
    }
}

TEST_F(Transferencia, EscreveAnulacaoNaOrigemEReforcoNoDestino)
{
    // An empty result from transfere() means success; a value is the refusal.
    ASSERT_FALSE(valida("400").transfere(db(), sessao()));
    // No row of the fixture has this date, so the query finds just the transfer's rows, and
    // ordering by record shows the origin written first.
    QSqlQuery q = Sql::executa(db(), "SELECT conta, centrocusto, data, tipo, valor, observacoes, reposicao "
                                     "FROM movplano WHERE data = '2026-06-30' ORDER BY record");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), Rubrica);
    EXPECT_EQ(q.value(1).toString(), "C1");
    EXPECT_EQ(q.value(3).toString(), "A");
    EXPECT_EQ(Montante::daBD(q.value(4)), M("400"));
    EXPECT_EQ(q.value(5).toString(), "Reforço de combustíveis");
    EXPECT_TRUE(q.value(6).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), Outra);
    EXPECT_EQ(q.value(1).toString(), "C2");
    EXPECT_EQ(q.value(2).toString(), "2026-06-30");
    EXPECT_EQ(q.value(3).toString(), "R");
    EXPECT_EQ(Montante::daBD(q.value(4)), M("400"));
    EXPECT_FALSE(q.next());
    // A transfer leaves no audit row, unlike an entry validated in the budget window.
    EXPECT_EQ(contaLinhas("History"), 0);

    // What went out lowers what may go next; what came in raises it.
    EXPECT_EQ(TransferenciaVerbas::disponivel(db(), Rubrica, "C1"), M("600"));
    // 1000 - 400 leaves 600, so one cent above it is refused.
    EXPECT_TRUE(valida("600.01").verifica(db(), sessao()));
    EXPECT_EQ(TransferenciaVerbas::disponivel(db(), Outra, "C2"), M("400"));

    // Origin and destination alike: both rows, cancelling out.
    TransferenciaVerbas igual = valida("100");
    // A transfer onto itself is accepted. It writes an "A" and an "R" of 100 on the same heading
    // and centre, so the 600 does not move.
    igual.contaDestino = Rubrica;
    igual.centroDestino = "C1";
    igual.observacoes.clear();
    ASSERT_FALSE(igual.transfere(db(), sessao()));
    EXPECT_EQ(TransferenciaVerbas::disponivel(db(), Rubrica, "C1"), M("600"));
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT observacoes FROM movplano ORDER BY record DESC LIMIT 1")), "");
}

TEST_F(Transferencia, FalhaNaEscritaNaoDeixaNenhumaLinha)
{
    // Only the "R" row fails. The "A" row goes in first, so the unchanged count below proves that
    // it was rolled back; failing on the first insert would not show that.
    falhaEscrita(db(), "movplano", "INSERT", "NEW.tipo = 'R'");
    const int antes = contaLinhas("movplano");
    // A database failure comes out as an exception, while a refused check comes back as a return
    // value.
    EXPECT_THROW(valida("10").transfere(db(), sessao()), ErroBD);
    EXPECT_EQ(contaLinhas("movplano"), antes);
}

TEST_F(Transferencia, AVerificacaoRepeteDentroDaTransaccao)
{
    // Two windows check the same 1000; the second write finds it gone.
    const TransferenciaVerbas a = valida("700");
    const TransferenciaVerbas b = valida("700");
    // Both checks pass because nothing has been written yet. transfere() therefore has to check
    // again itself: after the first 700 only 300 remains, and the second is refused.
    ASSERT_FALSE(a.verifica(db(), sessao()));
    ASSERT_FALSE(b.verifica(db(), sessao()));
    ASSERT_FALSE(a.transfere(db(), sessao()));
    const auto r = b.transfere(db(), sessao());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo, Campo::Nenhum);
    // 300 shows that the refused transfer wrote nothing; had both gone through it would be -400.
    EXPECT_EQ(TransferenciaVerbas::disponivel(db(), Rubrica, "C1"), M("300"));
}
