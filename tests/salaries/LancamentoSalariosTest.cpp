#include "SalariosTeste.h"

#include "core/ErroBD.h"
#include "salaries/LancamentoSalarios.h"

#include <QDate>

using namespace LancamentoSalarios;

namespace {

Movimento movimento()
{
    return {"2026-03-15", "01.01.01.010101.a", "cc1", euros("1250.50"), "Março"};
}

class LancamentoSalariosTeste : public SalariosTeste {};

} // namespace

// Each check of "&Registar" in its order, with the field it sends the user
// back to; nothing is written by a refusal.
TEST_F(LancamentoSalariosTeste, RecusasDoRegisto)
{
    const struct {
        const char* caso;
        void (*muda)(Movimento&);
        const char* mensagem;
        Campo campo;
        bool limpa;
    } casos[] = {
        {"sem data", [](Movimento& m) { m.data = ""; }, "Data Inválida ! ", Campo::Data, false},
        {"dia inexistente", [](Movimento& m) { m.data = "2026-02-30"; }, "Data Inválida ! ", Campo::Data, false},
        {"outro ano", [](Movimento& m) { m.data = "2025-12-31"; }, "Ano diferente do Ano em Aberto ! ", Campo::Data,
         false},
        {"sem rubrica", [](Movimento& m) { m.rubrica = "  "; }, "Conta Inválida ! ", Campo::Rubrica, false},
        {"sem centro", [](Movimento& m) { m.centroCusto = ""; }, "Centro de custo inválido ! ", Campo::CentroCusto,
         false},
        {"valor zero", [](Movimento& m) { m.valor = Montante(); }, "Não definiu o valor ! ", Campo::Valor, false},
        {"rubrica inexistente", [](Movimento& m) { m.rubrica = "09.09"; }, "Conta não encontrada no plano ! ",
         Campo::Rubrica, true},
        {"rubrica não de movimento", [](Movimento& m) { m.rubrica = "01.01"; },
         "So pode introduzir o orçamento em contas de movimento ! ", Campo::Rubrica, false},
        {"centro inexistente", [](Movimento& m) { m.centroCusto = "ZZ"; }, "Codigo não encontrado na tabela ! ",
         Campo::CentroCusto, false},
        // The emptiness checks come before the lookups.
        {"valor zero e rubrica inexistente",
         [](Movimento& m) {
             m.valor = Montante();
             m.rubrica = "09.09";
         },
         "Não definiu o valor ! ", Campo::Valor, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Movimento m = movimento();
        c.muda(m);
        const Resultado r = regista(*db, m, sessao, QDate(2026, 4, 2));
        ASSERT_TRUE(r.recusa);
        EXPECT_EQ(r.recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.recusa->campo, c.campo);
        EXPECT_EQ(r.recusa->limpaCampo, c.limpa);
    }
    EXPECT_EQ(retrato(), "||0|");
}

// The posting row as written, with its audit row; codes in capitals, the
// entry date stored whatever the regional separator, a negative value kept.
TEST_F(LancamentoSalariosTeste, RegistaOMovimentoESeuHistorico)
{
    SepData = "/";
    Movimento m = movimento();
    m.valor = -m.valor;
    const Resultado r = regista(*db, m, sessao, QDate(2026, 4, 2));
    ASSERT_FALSE(r.recusa);
    QSqlQuery q = Sql::executa(*db,
                               "SELECT tipo, numero, afecta, natureza, situacao, valor, datalanca, data, utilizador, "
                               "rubrica, centrocusto, observa1, fornecedor, folhanum, datafolha FROM movfor "
                               "WHERE record = ?",
                               {r.record});
    ASSERT_TRUE(q.next());
    const QStringList esperado{"OR", "ORDENADOS", "N", "O", "A", "-12505000", "2026-04-02", "2026-03-15", "01",
                               "01.01.01.010101.A", "CC1", "Março", "", "", ""};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(Sql::texto(q.value(i)), esperado[i]) << i;
    EXPECT_TRUE(q.value(12).isNull());
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT Observa || '/' || Accao || '/' || utilizador FROM History")),
              "criar Mov.Salários/Criação/01");
}

// A failing audit row leaves no posting, and a failing posting no audit row.
TEST_F(LancamentoSalariosTeste, FalhaNaoDeixaMetade)
{
    for (const char* tabela : {"History", "movfor"}) {
        {
            const FalhaForcada falha(*db, "BEFORE INSERT", tabela);
            EXPECT_THROW(regista(*db, movimento(), sessao, QDate(2026, 4, 2)), ErroBD);
        }
        EXPECT_EQ(retrato(), "||0|");
    }
}

// Only a pending posting is deleted, with its audit row; a closed one or one
// gone says why and changes nothing.
TEST_F(LancamentoSalariosTeste, Eliminacao)
{
    const qint64 pendente = lancamento("2026-03-01", euros("10"));
    const qint64 processado = lancamento("2026-03-02", euros("20"), "01.01.01.010101.A", "CC1", "P");
    EXPECT_EQ(elimina(*db, processado, sessao), mensagemProcessado());
    EXPECT_EQ(elimina(*db, 999, sessao), mensagemDesaparecido());
    EXPECT_EQ(conta("SELECT count(*) FROM History"), 0);
    EXPECT_EQ(elimina(*db, pendente, sessao), "");
    EXPECT_EQ(conta("SELECT count(*) FROM movfor"), 1);
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT Observa || '/' || Accao FROM History")),
              "Eliminação Mov.Salários/Eliminação");
}

// The grid: salary postings only, by date and then in the order written.
TEST_F(LancamentoSalariosTeste, ListaPorData)
{
    const qint64 b = lancamento("2026-03-02", euros("2"));
    const qint64 a = lancamento("2026-03-01", euros("1"));
    const qint64 c = lancamento("2026-03-02", euros("3"));
    Sql::executa(*db, "INSERT INTO movfor (tipo, natureza, data) VALUES ('FT', 'F', '2026-01-01')");
    const Consulta consulta = lista();
    QList<qint64> ordem;
    Sql::percorre(*db, consulta.sql, consulta.valores,
                  [&](const QSqlQuery& q) { ordem << q.value(ColRecord).toLongLong(); });
    EXPECT_EQ(ordem, (QList<qint64>{a, b, c}));
}
