#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "budget/ControloOrcamento.h"
#include "commitments/CativosManuais.h"
#include "core/Ligacao.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "documents/LancamentoDocumento.h"
#include "receipts/EmissaoRecibos.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/GravacaoRequisicao.h"
#include "sheets/AdicaoDocumento.h"

#include <functional>
#include <memory>

namespace {

const QString Rubrica = QStringLiteral("01.01.01.020101.A");
const QString Fornecedor = QStringLiteral("00000123");

// Each save of a clerk's day, as its window runs it, on a server year through
// the counting relay: the round trips it costs a workstation on a network,
// bounded by what it takes today (never over those of a bare client keeping
// the same rules plus two), so that a read repeated or a statement a row
// cannot creep back. A save runs twice
// before it is counted, so that its statements are prepared on the session.
class IdasEVoltasGravacoes : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        if (!anosNoServidor())
            return;
        for (const char* sql :
             {"INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', '+')",
              "INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', 10000)",
              "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')",
              "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, CCUSTO) "
              "VALUES ('00000123', 'Papelaria Central', '500100200', 'CC1')"})
            Sql::executa(*db, QString::fromUtf8(sql));
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M')", {Rubrica});
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, Montante::deUnidades(1000000).paraBD()});
        sessao.ano = QStringLiteral("2026");
        sessao.cativos = true;
        sessao.codUtilizador = QStringLiteral("07");
        sessao.nomeUtilizador = QStringLiteral("RUI");
        proxy = proxyPara(caminhoBase());
        ligacaoPosto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
    }

public:
    DocumentoFornecedor documento(const QString& numero) const
    {
        DocumentoFornecedor d;
        d.data = QStringLiteral("2026-03-10");
        d.numero = numero;
        d.tipo = QStringLiteral("FT");
        d.fornecedor = Fornecedor;
        d.rubrica = Rubrica;
        d.centroCusto = QStringLiteral("CC1");
        d.cambio = QStringLiteral("EUR");
        d.valor = d.valorFinal = Montante::deUnidades(100);
        return d;
    }

    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
    std::unique_ptr<ProxyCorte> proxy;
    std::unique_ptr<Ligacao> ligacaoPosto;
};

// A save of the table: its `vez` (0, 1, 2) keeps each run's keys apart. It
// states whether it saved.
struct Gravacao {
    const char* nome;
    // The round trips of a bare client keeping the save's rules: the
    // window's checks before the save (those independent of each other in
    // one), then the transaction: its start (with its id, for a commit cut
    // off on its way) in the pipeline of its first reads, its guards with
    // the writes they allow, and its commit in the pipeline of its last
    // writes.
    int simples;
    // The save's own: at most simples + 2.
    int programa;
    std::function<bool(IdasEVoltasGravacoes& t, QSqlDatabase& posto, int vez)> grava;
};

TEST_F(IdasEVoltasGravacoes, CadaGravacaoNasIdasEVoltasDaSuaRegra)
{
    SO_SERVIDOR("as idas e voltas de um posto ao servidor");
    const Gravacao gravacoes[] = {
        // Start, the codes found again with the writes, commit, in one. The
        // program judges the codes before it writes: one more.
        {"documento de fornecedor", 1, 2,
         [](IdasEVoltasGravacoes& t, QSqlDatabase& posto, int vez) {
             return !LancamentoDocumento::lanca(posto, t.documento(QStringLiteral("D%1").arg(vez)), t.sessao);
         }},
        // Start, the checks (sheet, supplier, document and whether it
        // waits) with the budget check of the heading the list showed; then
        // the writes, the commit and the supplier's requisitions read
        // outside the transaction.
        {"linha de folha de pagamento", 2, 2,
         [](IdasEVoltasGravacoes& t, QSqlDatabase& posto, int vez) {
             const QString numero = QStringLiteral("L%1").arg(vez);
             if (LancamentoDocumento::lanca(*t.db, t.documento(numero), t.sessao))
                 return false;
             AdicaoDocumento::Pedido p;
             p.numeroFolha = QStringLiteral("0000000101");
             p.dataFolha = QStringLiteral("2026-03-20");
             p.linhasListadas = vez;
             p.fornecedor = Fornecedor;
             p.tipo = QStringLiteral("FT");
             p.numero = numero;
             p.listado = AdicaoDocumento::Pedido::Listado{Rubrica, QStringLiteral("CC1"), Montante::deUnidades(100)};
             return AdicaoDocumento::adiciona(posto, p, t.sessao).recusa == AdicaoDocumento::Recusa::Nenhuma;
         }},
        // The entry's checks (codes and budget); start, the same checks with
        // the write, commit. The program judges the checks before it
        // writes: one more.
        {"cativo manual", 2, 3,
         [](IdasEVoltasGravacoes& t, QSqlDatabase& posto, int vez) {
             CativosManuais::Cativo c;
             c.fornecedor = Fornecedor;
             c.tipo = QStringLiteral("FT");
             c.numero = QStringLiteral("C%1").arg(vez);
             c.data = QStringLiteral("2026-04-02");
             c.afecta = QStringLiteral("+");
             c.valor = Montante::deUnidades(50);
             c.centroCusto = QStringLiteral("CC1");
             c.rubrica = Rubrica;
             const CativosManuais::Entrada e{c.data,        c.fornecedor, c.rubrica, c.centroCusto,
                                             c.tipo,        c.numero,     c.valor};
             return CativosManuais::verificaEntrada(posto, e, t.sessao).passa()
                    && CativosManuais::adiciona(posto, c, t.sessao).gravado();
         }},
        // The supplier, the budget check of the heading chosen in the dialog
        // between them; start, guards and writes, commit. The program
        // judges the guards before it writes: one more.
        {"requisição cativada", 3, 4,
         [](IdasEVoltasGravacoes& t, QSqlDatabase& posto, int vez) {
             GravacaoRequisicao::Dados d{QString::number(300 + vez), QStringLiteral("2026-03-14"), Fornecedor,
                                         QStringLiteral("Papel"), QStringLiteral("Serviço A"),
                                         QStringLiteral("Secção B"), Montante::deUnidades(150),
                                         Montante::deUnidades(26), Montante::deUnidades(176), {}};
             d.linhas = {{"1", "Resmas de papel", Montante::deUnidades(2), Montante::deUnidades(50),
                          Montante::deUnidades(100), Montante::deUnidades(23), Montante::deUnidades(23)},
                         {"2", "Canetas", Montante::deUnidades(10), Montante::deUnidades(5), Montante::deUnidades(50),
                          Montante::deUnidades(6), Montante::deUnidades(3)}};
             if (GravacaoRequisicao::verifica(posto, d, t.sessao.ano))
                 return false;
             if (!ControlaOrcamento(posto, Rubrica, CativoRequisicao::mes(d.data), d.total, {}, {}, t.sessao).continua())
                 return false;
             const auto g = GravacaoRequisicao::grava(posto, d, GravacaoRequisicao::Cativo{"CC1", Rubrica, ""},
                                                      std::nullopt, t.sessao);
             return g.resultado == GravacaoRequisicao::Resultado::Gravada && g.cativada;
         }},
        // The row's check; start, its guard with the payee, rate and write,
        // commit. The program judges the guard before it writes: one more.
        {"recibo", 2, 3,
         [](IdasEVoltasGravacoes& t, QSqlDatabase& posto, int vez) {
             const QString folha = QStringLiteral("00000002%1").arg(vez, 2, 10, QChar(u'0'));
             Sql::executa(*t.db,
                          "INSERT INTO movfolha (numfolha, fornecedor, conta, afecta, valor, numfact, datafact, "
                          "datafolha, natureza) VALUES (?, ?, ?, '+', ?, 'F1', '2026-03-01', '2026-03-10', 'F')",
                          {folha, Fornecedor, Rubrica, Montante::deUnidades(80).paraBD()});
             const LancamentoRecibo l{folha, QStringLiteral("2026-03-10"), Rubrica, Fornecedor,
                                      QStringLiteral("Papelaria Central"), Montante::deUnidades(80), {}};
             return EmissaoRecibos::verifica(posto, l) == EmissaoRecibos::Recusa::Nenhuma
                    && EmissaoRecibos::regista(posto, l, QStringLiteral("00000000%1").arg(10 + vez), {})
                           == EmissaoRecibos::Recusa::Nenhuma;
         }},
    };
    for (const Gravacao& g : gravacoes) {
        SCOPED_TRACE(g.nome);
        for (int vez = 0; vez < 2; ++vez)
            ASSERT_TRUE(g.grava(*this, ligacaoPosto->db(), vez));
        proxy->zeraContagem();
        ASSERT_TRUE(g.grava(*this, ligacaoPosto->db(), 2));
        const ProxyCorte::Contagem c = proxy->contagem();
        EXPECT_EQ(c.ligacoes, 0);
        EXPECT_LE(g.programa, g.simples + 2);
        EXPECT_LE(c.idasEVoltas, g.programa) << c.instrucoes << " instruções:\n"
                                                << c.textos.join('\n').toStdString();
    }
}

} // namespace
