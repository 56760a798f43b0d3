// The budget entry: its checks, the split over cost centres and the writing
// of the movements with their audit row.
#include "BaseOrcamento.h"

#include "budget/ControloOrcamento.h"
#include "budget/LancamentoOrcamento.h"
#include "budget/ReparticaoOrcamento.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"

#include <QSqlQuery>

namespace {

using namespace LancamentoOrcamento;

// Exercises the path of a budget entry: verificaEntrada checks it, ReparticaoOrcamento splits its
// amount over cost centres, verificaValidacao accepts the split, and grava writes the movements
// and one audit row. These steps return a refusal, or nothing when all is well, so EXPECT_FALSE on
// a call means that it was accepted. Database errors come as an ErroBD exception instead. The
// helper entrada supplies an entry with working defaults, and each test varies what it needs.
class Lancamento : public BaseOrcamento {
protected:
    Entrada entrada(const QString& conta = Rubrica, const QString& tipo = QStringLiteral("I"),
                    const char* valor = "1000", const QString& data = QStringLiteral("2026-03-15"))
    {
        // The order is that of the fields of Entrada, date first, and differs from that of the
        // parameters.
        return {data, conta, tipo, M(valor)};
    }
};

// One row of the table of entry checks. When campo is empty the entry must pass and mensagem is
// not looked at.
struct CasoEntrada {
    const char* nome;
    Entrada entrada;
    bool alteraDotacaoInicial;
    std::optional<Campo> campo; // none: passes
    const char* mensagem;
};

} // namespace

TEST_F(Lancamento, VerificacoesDaEntradaPorOrdem)
{
    // Heading 01.01.01.010101.A already holds an initial allocation at C2.
    movimento(Rubrica, "I", M("10"), "C2");
    const QString ano = "2026-03-15";
    // Some rows have more than one fault, to fix the order of the checks: the first also lacks
    // heading and amount yet reports the date, and the blank heading has no amount either but
    // reports the heading.
    const std::vector<CasoEntrada> casos = {
        {"sem data", {"", "", "I", {}}, false, Campo::Data, "Data inválida ! "},
        {"outro ano", {"2025-12-31", Rubrica, "R", M("5")}, false, Campo::Data, "Ano diferente do Ano em aberto ! "},
        {"sem conta", {ano, "   ", "R", {}}, false, Campo::Rubrica, "Não definiu a conta !"},
        {"valor zero", {ano, Rubrica, "R", {}}, false, Campo::Valor, "Não definiu qualquer valor ! "},
        {"conta fora do plano", {ano, "99.99", "R", M("5")}, false, Campo::Rubrica, "Conta mal definida ! "},
        {"conta intermédia", {ano, "01.01.01", "R", M("5")}, false, Campo::Rubrica,
         "So pode introduzir o orçamento em contas de movimento ! "},
        {"conta base", {ano, "01.01", "R", M("5")}, false, Campo::Rubrica,
         "So pode introduzir o orçamento em contas de movimento ! "},
        {"segunda dotação inicial", {ano, Rubrica, "I", M("5")}, false, Campo::Rubrica,
         "Pela configuração,não pode alterar valores iniciais já lançados ! "},
        {"dotação inicial em minúsculas", {ano, " 01.01.01.010101.a ", "I", M("5")}, false, Campo::Rubrica,
         "Pela configuração,não pode alterar valores iniciais já lançados ! "},
        {"dotação inicial permitida", {ano, Rubrica, "I", M("5")}, true, std::nullopt, ""},
        {"primeira dotação inicial", {ano, Outra, "I", M("5")}, false, std::nullopt, ""},
        {"reforço", {ano, Rubrica, "R", M("5")}, false, std::nullopt, ""},
        {"anulação", {ano, Rubrica, "A", M("5")}, false, std::nullopt, ""},
        {"reposição", {ano, Rubrica, "RE", M("5")}, false, std::nullopt, ""},
        {"valor negativo", {ano, Rubrica, "R", M("-5")}, false, std::nullopt, ""},
    };
    for (const CasoEntrada& c : casos) {
        // Set before each check, so no case inherits the setting of the one before it.
        ConfAltDotIni = c.alteraDotacaoInicial;
        const std::optional<Recusa> r = verificaEntrada(db(), c.entrada, sessao());
        // Stops the test on a mismatch, because the lines below read campo whenever there is a
        // refusal.
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << c.nome;
        if (r) {
            EXPECT_EQ(r->campo, *c.campo) << c.nome;
            EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
}

TEST_F(Lancamento, ReparticaoDeMilEmSeiscentosEQuatrocentos)
{
    // The split starts from the full 1000; each accepted line lowers the balance, 1000 - 600 =
    // 400, and the split is complete when it reaches 0.
    ReparticaoOrcamento rep(M("1000"));
    EXPECT_FALSE(rep.adiciona(db(), " c1 ", M("600")));
    EXPECT_EQ(rep.saldo(), M("400"));
    EXPECT_FALSE(rep.completa());
    EXPECT_FALSE(rep.adiciona(db(), "CC3", M("400")));
    EXPECT_TRUE(rep.completa());
    EXPECT_EQ(rep.saldo(), Montante());
    ASSERT_EQ(rep.linhas().size(), 2);
    // Code in 5, description in 23 (cut), amount right-aligned in 17.
    EXPECT_EQ(textoLinha(rep.linhas()[0]), "C1    Serviços Centrais                  600,00");
    // The description stops after its 23rd character. With one blank between columns a line is 5 +
    // 1 + 23 + 1 + 17 = 47 characters long.
    EXPECT_EQ(textoLinha(rep.linhas()[1]), "CC3   Armazém Geral de Materi            400,00");

    // Given with blanks and a small letter, to show below that the heading is stored trimmed and
    // in capitals.
    const Entrada e = entrada(" 01.01.01.010101.a ");
    EXPECT_FALSE(verificaValidacao(e, rep, sessao()));
    EXPECT_FALSE(grava(db(), e, rep, sessao()));

    // Reading by record gives the rows in the order in which the lines were added.
    QSqlQuery q = Sql::executa(db(), "SELECT conta, data, valor, tipo, centrocusto, reposicao, observacoes "
                                     "FROM movplano ORDER BY record");
    const QStringList centros = {"C1", "CC3"};
    const QList<Montante> valores = {M("600"), M("400")};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), Rubrica);
        EXPECT_EQ(q.value(1).toString(), "2026-03-15");
        EXPECT_EQ(Montante::daBD(q.value(2)), valores[i]);
        EXPECT_EQ(q.value(3).toString(), "I");
        EXPECT_EQ(q.value(4).toString(), centros[i]);
        EXPECT_EQ(q.value(5).toInt(), 0);
        // No remark was given, and the column stays null instead of holding an empty text.
        EXPECT_TRUE(q.value(6).isNull());
    }
    EXPECT_FALSE(q.next());
    // One audit row for the whole entry, although it wrote two movements.
    QSqlQuery h = Sql::executa(db(), "SELECT utilizador, Observa, Accao FROM History");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), "01");
    EXPECT_EQ(h.value(1).toString(), "Lanç.Orç. conta 01.01.01.010101.A");
    EXPECT_EQ(h.value(2).toString(), "Criação");
    EXPECT_FALSE(h.next());
}

TEST_F(Lancamento, LinhasRecusadasDaReparticao)
{
    struct Caso {
        const char* centro;
        const char* valor;
        Campo campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"  ", "10", Campo::CentroCusto, "Não definiu o centro de custo ! "},
        {"C2", "0", Campo::ValorCentro, "Não definiu o valor a lançar no centro de custo ! "},
        {"C2", "400.01", Campo::ValorCentro, "Não pode movimentar valores superiores ao total da conta ! "},
        {"c1", "10", Campo::CentroCusto, "Não pode repetir o centro de custo ! "},
        {"C9", "10", Campo::CentroCusto, "Codigo não encontrado na tabela ! "},
    };
    // Each case starts again with 600 of 1000 on C1, which leaves 400: 400.01 is just too much,
    // and "c1" repeats C1 in spite of its case.
    for (const Caso& c : casos) {
        ReparticaoOrcamento rep(M("1000"));
        ASSERT_FALSE(rep.adiciona(db(), "C1", M("600")));
        const auto r = rep.adiciona(db(), c.centro, M(c.valor));
        ASSERT_TRUE(r) << c.centro << " " << c.valor;
        EXPECT_EQ(r->campo, c.campo) << c.centro;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        // A refused line must leave the split as it was, so the user can correct it and go on.
        EXPECT_EQ(rep.linhas().size(), 1);
        EXPECT_EQ(rep.lancado(), M("600"));
    }
    // The whole remainder on one cost centre completes the split at once.
    ReparticaoOrcamento inteira(M("1000"));
    EXPECT_FALSE(inteira.adiciona(db(), "C2", M("1000")));
    EXPECT_TRUE(inteira.completa());
}

TEST_F(Lancamento, SoValidaAReparticaoCompletaOuVazia)
{
    const Entrada e = entrada(Rubrica, "R", "100");
    const QString incompleta =
        "Só pode validar quando o valor total estiver lançado !  (Ou completa ou remove tudo e valida sem movimento ) ";

    // 60 of 100 is neither complete nor empty, the only two states that may be validated.
    ReparticaoOrcamento parte(M("100"));
    ASSERT_FALSE(parte.adiciona(db(), "C1", M("60")));
    auto r = verificaValidacao(e, parte, sessao());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, incompleta);
    EXPECT_EQ(r->campo, Campo::CentroCusto);
    // grava refuses it as well, writing nothing.
    EXPECT_TRUE(grava(db(), e, parte, sessao()));

    // Lines that cancel out add up to 0, which is not the entry either.
    ReparticaoOrcamento anulada(M("100"));
    // Negative lines are accepted. With -50 and 50 the sum is 0, as in an empty split, but two
    // lines remain, so emptiness cannot be judged by the sum.
    ASSERT_FALSE(anulada.adiciona(db(), "C1", M("-50")));
    ASSERT_FALSE(anulada.adiciona(db(), "C2", M("50")));
    r = verificaValidacao(e, anulada, sessao());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, incompleta);

    // Removing the line empties the split: no movement, but the audit row.
    parte.remove(0);
    parte.remove(5); // nothing there
    EXPECT_EQ(parte.lancado(), Montante());
    EXPECT_FALSE(verificaValidacao(e, parte, sessao()));
    EXPECT_FALSE(grava(db(), e, parte, sessao()));
    EXPECT_EQ(contaLinhas("movplano"), 0);
    // Exactly one: the refused attempt above left no audit row, and this write without movements
    // left its own.
    EXPECT_EQ(contaLinhas("History"), 1);
}

TEST_F(Lancamento, TipoGuardadoEReposicao)
{
    struct Caso {
        const char* chave;
        const char* tipo;
        int reposicao;
    };
    // "RE" has no stored type of its own: it is written as "R" with reposicao 1, which is what
    // tells it from a plain "R".
    for (const Caso& c : {Caso{"I", "I", 0}, Caso{"R", "R", 0}, Caso{"A", "A", 0}, Caso{"RE", "R", 1}}) {
        // Clears the previous case, so the query below finds only the row just written.
        Sql::executa(db(), "DELETE FROM movplano");
        ReparticaoOrcamento rep(M("5"));
        ASSERT_FALSE(rep.adiciona(db(), "C1", M("5")));
        ASSERT_FALSE(grava(db(), entrada(Rubrica, c.chave, "5"), rep, sessao())) << c.chave;
        QSqlQuery q = Sql::executa(db(), "SELECT tipo, reposicao FROM movplano");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.tipo) << c.chave;
        EXPECT_EQ(q.value(1).toInt(), c.reposicao) << c.chave;
    }
}

TEST_F(Lancamento, EscritaQueFalhaNaoDeixaNada)
{
    // Makes the insert for C2 fail. C1 comes first in the split, so the error strikes when one
    // movement has already been written.
    falhaEscrita(db(), "movplano", "INSERT", "NEW.centrocusto = 'C2'");
    ReparticaoOrcamento rep(M("1000"));
    ASSERT_FALSE(rep.adiciona(db(), "C1", M("600")));
    ASSERT_FALSE(rep.adiciona(db(), "C2", M("400")));
    EXPECT_THROW(grava(db(), entrada(), rep, sessao()), ErroBD);
    // The movement of C1 must be gone too: movements and audit row are stored together or not at
    // all.
    EXPECT_EQ(contaLinhas("movplano"), 0);
    EXPECT_EQ(contaLinhas("History"), 0);
}

TEST_F(Lancamento, DotacaoInicialGuardadaEntretantoERecusadaAoValidar)
{
    // Another workstation stores an initial allocation while this split is
    // under way: the write sees it.
    ReparticaoOrcamento rep(M("100"));
    // Passes, as the heading has no initial allocation yet. The answer holds only for this moment,
    // which is why grava has to check again.
    ASSERT_FALSE(verificaEntrada(db(), entrada(Rubrica, "I", "100"), sessao()));
    ASSERT_FALSE(rep.adiciona(db(), "C1", M("100")));
    movimento(Rubrica, "I", M("1"), "C2");
    // The refusal depends on ConfAltDotIni being false; when it is true a second initial
    // allocation is allowed.
    const auto r = grava(db(), entrada(Rubrica, "I", "100"), rep, sessao());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "Pela configuração,não pode alterar valores iniciais já lançados ! ");
    // The one row is the other workstation's.
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(contaLinhas("History"), 0);
}

TEST_F(Lancamento, SomaDaRubricaForaDoAlcanceRecusada)
{
    // Each entry fits the amount type; two on one heading do not.
    const char* valor = "900000000000000";
    // Each call makes a split and an entry of its own, so only the total of the heading can go out
    // of range, not a single amount.
    auto lanca = [&] {
        ReparticaoOrcamento rep(M(valor));
        EXPECT_FALSE(rep.adiciona(db(), "C1", M(valor)));
        return grava(db(), entrada(Rubrica, "R", valor), rep, sessao());
    };
    EXPECT_FALSE(lanca());
    // Caught by hand because the error number matters: an overflow must be told apart from other
    // database errors.
    try {
        lanca();
        ADD_FAILURE() << "gravado";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::Transbordo);
    }
    // Only the first entry remains, with its audit row; the second left neither.
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(contaLinhas("History"), 1);
    // The heading still reads.
    EXPECT_EQ(OrcamentoPeriodo(db(), Rubrica, {}, "A"), M(valor));
}

TEST_F(Lancamento, CodigosComoGuardados)
{
    EXPECT_EQ(codigoRubrica("  01.01.01.010101.a "), "01.01.01.010101.A");
    EXPECT_EQ(codigoCentro(" c1"), "C1");
    // Five characters, the width of the code column, pass through uncut.
    EXPECT_EQ(codigoCentro("ABCDE"), "ABCDE");
    // An empty code stays empty and raises no error here; refusing a missing centre is left to
    // adiciona.
    EXPECT_EQ(codigoCentro(""), "");
}
