#include "AjudaFornecedores.h"

#include "core/ErroBD.h"
#include "ledger/BalanceteFornecedores.h"
#include "ledger/ExtractoFornecedores.h"

namespace {

using ContasFornecedores::Criterios;
using BalanceteFornecedores::Ordem;

class ContasFornecedoresTeste : public FornecedoresTeste {
protected:
    static Criterios periodo(const QString& inicio = "2026-02-01", const QString& fim = "2026-02-28")
    {
        Criterios c;
        c.dataInicial = inicio;
        c.dataFinal = fim;
        return c;
    }
    void ficha(const QString& codigo, const QString& nome, const QString& contribuinte = {},
               const QString& situacao = {}, const QString& centroCusto = {}, const QString& familia = {})
    {
        Sql::executa(*db,
                     "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, SITUACAO, CCUSTO, FAMILIA, MORADA, LOCAL) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {codigo, nome, contribuinte, situacao, centroCusto, familia, "Rua " + nome, "Vila " + nome});
    }
    void linhaFolha(const QString& numfolha, const QString& data, const QString& numfact,
                    const QString& fornecedor = "00000001")
    {
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, natureza) "
                     "VALUES (?, ?, ?, 'FT', ?, 'F')",
                     {numfolha, data, fornecedor, numfact});
    }
    static Montante e(int euros) { return Montante::deUnidades(euros); }
};

// The four sums of one row against the period: each bound belongs to it, a
// row before it counts only up to the end, one after it nowhere; "-" lowers,
// anything but "+" and "-" adds nothing; paid only for situation "P" as
// written; an empty date leaves only its own side open.
TEST_F(ContasFornecedoresTeste, BalanceteSomasDeUmaLinha)
{
    struct Caso {
        const char* nome;
        QString inicio;
        QString fim;
        QString data;
        QString afecta;
        QString situacao;
        QVariant valor;
        int somas[4]; // period billed, period paid, billed to the end, paid to the end
    };
    const Caso casos[] = {
        {"no início", "2026-02-01", "2026-02-28", "2026-02-01", "+", "A", 100, {100, 0, 100, 0}},
        {"no fim, pago", "2026-02-01", "2026-02-28", "2026-02-28", "+", "P", 100, {100, 100, 100, 100}},
        {"véspera", "2026-02-01", "2026-02-28", "2026-01-31", "+", "P", 100, {0, 0, 100, 100}},
        {"dia seguinte", "2026-02-01", "2026-02-28", "2026-03-01", "+", "P", 100, {0, 0, 0, 0}},
        {"nota de crédito paga", "2026-02-01", "2026-02-28", "2026-02-10", "-", "P", 100, {-100, -100, -100, -100}},
        {"nota de crédito em folha", "2026-02-01", "2026-02-28", "2026-02-10", "-", "T", 100, {-100, 0, -100, 0}},
        {"neutro", "2026-02-01", "2026-02-28", "2026-02-10", "N", "P", 100, {0, 0, 0, 0}},
        {"p minúsculo", "2026-02-01", "2026-02-28", "2026-02-10", "+", "p", 100, {100, 0, 100, 0}},
        {"cativo", "2026-02-01", "2026-02-28", "2026-02-10", "+", "C", 100, {100, 0, 100, 0}},
        {"sem valor", "2026-02-01", "2026-02-28", "2026-02-10", "+", "P", QVariant(), {0, 0, 0, 0}},
        {"sem data", "2026-02-01", "2026-02-28", "", "+", "P", 100, {0, 0, 0, 0}},
        {"início vazio, antes", "", "2026-02-28", "2025-06-01", "+", "P", 100, {100, 100, 100, 100}},
        {"início vazio, depois", "", "2026-02-28", "2026-03-01", "+", "P", 100, {0, 0, 0, 0}},
        {"fim vazio, depois", "2026-02-01", "", "2027-01-01", "+", "A", 100, {100, 0, 100, 0}},
        {"fim vazio, antes", "2026-02-01", "", "2026-01-31", "+", "A", 100, {0, 0, 100, 0}},
        {"início depois do fim", "2026-03-01", "2026-02-01", "2026-01-15", "+", "P", 100, {0, 0, 100, 100}},
    };
    fornecedor("00000001", "Papelaria");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM movfor");
        movimento({.data = c.data, .valor = c.valor, .afecta = c.afecta, .situacao = c.situacao});
        const auto r = BalanceteFornecedores::calcula(*db, periodo(c.inicio, c.fim), Ordem::Codigo);
        ASSERT_EQ(r.linhas.size(), 1u);
        const auto& l = r.linhas[0];
        EXPECT_EQ(l.facturadoPeriodo, e(c.somas[0]));
        EXPECT_EQ(l.pagoPeriodo, e(c.somas[1]));
        EXPECT_EQ(l.facturado, e(c.somas[2]));
        EXPECT_EQ(l.pago, e(c.somas[3]));
        EXPECT_EQ(l.saldo(), e(c.somas[2] - c.somas[3]));
    }
}

// Suppliers are chosen by the codes of their own record, not of their
// documents; only natureza "F" rows count and a supplier without any is
// passed over; an empty code matches no supplier. The same selection serves
// the statement.
TEST_F(ContasFornecedoresTeste, EscolhaPelaFichaDoFornecedor)
{
    ficha("00000001", "Papelaria", "501", "A", "CC1", "001");
    ficha("00000002", "Banco", "502", "B", "CC1", "002");
    ficha("00000003", "Ordenados", "503", "A", "CC1", "001");
    movimento({.fornecedor = "00000001", .valor = 10, .centroCusto = "OUTRO"});
    movimento({.fornecedor = "00000001", .valor = 5, .natureza = "O"});
    movimento({.fornecedor = "00000002", .valor = 20});
    movimento({.fornecedor = "00000003", .valor = 30, .natureza = "O"});
    movimento({.fornecedor = "00000009", .valor = 40}); // no record: never chosen
    struct Caso {
        const char* nome;
        std::optional<QString> fornecedor, situacao, centroCusto, familia;
        QStringList codigos;
        bool semFornecedores = false;
    };
    const Caso casos[] = {
        {"todos", {}, {}, {}, {}, {"00000001", "00000002"}},
        {"um fornecedor", "00000002", {}, {}, {}, {"00000002"}},
        {"situação da ficha", {}, "A", {}, {}, {"00000001"}},
        {"centro de custo da ficha", {}, {}, "CC1", {}, {"00000001", "00000002"}},
        {"família", {}, {}, {}, "002", {"00000002"}},
        {"sem documentos F", "00000003", {}, {}, {}, {}},
        {"código vazio", "", {}, {}, {}, {}, true},
        {"código inexistente", "00000009", {}, {}, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Criterios k = periodo("2026-01-01", "2026-12-31");
        k.fornecedor = c.fornecedor;
        k.situacao = c.situacao;
        k.centroCusto = c.centroCusto;
        k.familia = c.familia;
        const auto balancete = BalanceteFornecedores::calcula(*db, k, Ordem::Codigo);
        const auto extracto = ExtractoFornecedores::calcula(*db, k);
        QStringList b, x;
        for (const auto& l : balancete.linhas)
            b << l.codigo;
        for (const auto& conta : extracto.contas)
            x << conta.codigo;
        EXPECT_EQ(b, c.codigos);
        EXPECT_EQ(x, c.codigos);
        EXPECT_EQ(balancete.semFornecedores, c.semFornecedores);
        EXPECT_EQ(extracto.semFornecedores, c.semFornecedores);
    }
    // Only its own F row: 10, not the salary posting.
    const auto um = BalanceteFornecedores::calcula(*db, periodo("2026-01-01", "2026-12-31"), Ordem::Codigo);
    EXPECT_EQ(um.linhas[0].facturado, e(10));

    // A date that is neither empty nor a day is refused.
    EXPECT_THROW(BalanceteFornecedores::calcula(*db, periodo("2026-02-30", ""), Ordem::Codigo), ErroBD);
    EXPECT_THROW(ExtractoFornecedores::calcula(*db, periodo("", "31-12-2026")), ErroBD);
}

// By name in the Portuguese order (accents and case do not move a name), by
// code, or by taxpayer number.
TEST_F(ContasFornecedoresTeste, BalanceteOrdens)
{
    ficha("00000004", "Zé Carlos", "100");
    ficha("00000001", "Banco", "400");
    ficha("00000003", "Évora Obras", "300");
    ficha("00000002", "Água Pura", "200");
    ficha("00000005", "água fresca", "050");
    for (const char* codigo : {"00000001", "00000002", "00000003", "00000004", "00000005"})
        movimento({.fornecedor = codigo});
    const std::pair<Ordem, QStringList> casos[] = {
        {Ordem::Nome, {"água fresca", "Água Pura", "Banco", "Évora Obras", "Zé Carlos"}},
        {Ordem::Codigo, {"Banco", "Água Pura", "Évora Obras", "Zé Carlos", "água fresca"}},
        {Ordem::Contribuinte, {"água fresca", "Zé Carlos", "Água Pura", "Évora Obras", "Banco"}},
    };
    for (const auto& [ordem, nomes] : casos) {
        QStringList vistos;
        for (const auto& l : BalanceteFornecedores::calcula(*db, periodo(), ordem).linhas)
            vistos << l.nome;
        EXPECT_EQ(vistos, nomes) << int(ordem);
    }
}

// The statement of one supplier: the opening sums from the rows before the
// start; the rows of the period in date, type and number order, each with the
// balance after it (a paid row leaves it as it was); a paid row's first
// sheet line; a row after the end counted nowhere.
TEST_F(ContasFornecedoresTeste, ExtractoAberturaLinhasESaldos)
{
    ficha("00000001", "Papelaria", "501", "A", "CC1", "001");
    movimento({.data = "2026-01-31", .numero = "ant1", .valor = 30, .situacao = "P"});
    movimento({.data = "2026-01-15", .numero = "ant2", .valor = 20, .situacao = "A"});
    movimento({.data = "2026-01-20", .numero = "ant3", .valor = 5, .afecta = "-", .situacao = "P"});
    movimento({.data = "2026-02-28", .numero = "pago", .valor = 40, .situacao = "P"});
    movimento({.data = "2026-02-01", .tipo = "ND", .numero = "1", .valor = 100, .situacao = "T"});
    movimento({.data = "2026-02-01", .tipo = "FT", .numero = "2", .valor = 7, .afecta = "N", .situacao = "P"});
    movimento({.data = "2026-02-10", .numero = "sem folha", .valor = 3, .situacao = "P"});
    movimento({.data = "2026-02-11", .numero = "sem valor", .valor = QVariant(), .situacao = "A"});
    movimento({.data = "2026-03-01", .numero = "depois", .valor = 999});
    linhaFolha("0000000009", "2026-03-05", "outro");
    linhaFolha("0000000007", "2026-03-02", "pago");
    linhaFolha("0000000008", "2026-03-03", "pago");
    linhaFolha("0000000006", "2026-03-01", "2"); // the neutral paid row's sheet

    const auto r = ExtractoFornecedores::calcula(*db, periodo());
    ASSERT_EQ(r.contas.size(), 1u);
    const auto& c = r.contas[0];
    EXPECT_EQ(c.nome, "Papelaria");
    EXPECT_EQ(c.morada, "Rua Papelaria");
    EXPECT_EQ(c.local, "Vila Papelaria");
    EXPECT_EQ(c.centroCusto, "CC1");
    EXPECT_EQ(c.situacao, "A");
    EXPECT_EQ(c.familia, "001");
    EXPECT_EQ(c.facturadoAnterior, e(45));
    EXPECT_EQ(c.pagoAnterior, e(25));
    struct Linha {
        QString numero;
        std::optional<int> valor;
        bool pago;
        std::optional<QString> folha;
        QString dataFolha;
        int saldo;
    };
    const Linha esperadas[] = {
        {"2", 0, true, "0000000006", "2026-03-01", 20},
        {"1", 100, false, {}, {}, 120},
        {"sem folha", 3, true, {}, {}, 120},
        {"sem valor", {}, false, {}, {}, 120},
        {"pago", 40, true, "0000000007", "2026-03-02", 120},
    };
    ASSERT_EQ(c.movimentos.size(), std::size(esperadas));
    for (std::size_t i = 0; i < std::size(esperadas); ++i) {
        const auto& m = c.movimentos[i];
        const Linha& x = esperadas[i];
        SCOPED_TRACE(x.numero.toStdString());
        EXPECT_EQ(m.numero, x.numero);
        EXPECT_EQ(m.valor, x.valor ? std::optional<Montante>(e(*x.valor)) : std::nullopt);
        EXPECT_EQ(m.pago, x.pago);
        EXPECT_EQ(m.folha, x.folha);
        EXPECT_EQ(m.dataFolha, x.dataFolha);
        EXPECT_EQ(m.saldo, e(x.saldo));
    }
    EXPECT_EQ(c.facturado, e(45 + 100 + 3 + 40));
    EXPECT_EQ(c.pago, e(25 + 3 + 40));

    // Rows all after the end: the supplier with its opening line alone.
    const auto tarde = ExtractoFornecedores::calcula(*db, periodo("2025-01-01", "2025-12-31"));
    ASSERT_EQ(tarde.contas.size(), 1u);
    EXPECT_TRUE(tarde.contas[0].movimentos.empty());
    EXPECT_EQ(tarde.contas[0].facturadoAnterior, Montante());
}

} // namespace
