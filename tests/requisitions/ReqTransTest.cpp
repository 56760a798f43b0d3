/*
 * Exercises the saving, changing and deleting of transport requisitions together with their
 * commitment rows in movfor and their invoice links in ligacao. The fixture gives one heading a
 * budget of 1000 and stores requisitions through the same grava under test, so later steps start
 * from rows as the program writes them. The larger tests are tables of cases: the tables are
 * emptied, an optional step plays an earlier event or another station, and then the result and the
 * rows left are compared.
 */
#include "BaseTeste.h"
#include "FalhaForcada.h"
#include "RequisicoesTeste.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "requisitions/ReqTrans.h"
#include "requisitions/ReqTransEliminacao.h"
#include "requisitions/ReqTransGravacao.h"

#include <QSqlQuery>

#include <functional>

using namespace RequisicoesTeste;
using ReqTransGravacao::Cativacao;
using ReqTransGravacao::Resultado;

namespace {

const QString Rubrica = QStringLiteral("01.01.01.020101.A");

class ReqTransRegras : public AnoRequisicoes {
protected:
    void SetUp() override
    {
        AnoRequisicoes::SetUp();
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Transportes', 'M')", {Rubrica});
        // The budget that amounts in the cases are chosen around: 1000 fits, 1000.01 does not.
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, montante("1000").paraBD()});
        sessao.cativos = true;
        sessao.codUtilizador = "07";
    }

    // Builds a requisition in memory with its fields filled, so that comparing whole objects
    // covers them; nothing is stored until it goes to grava.
    static ReqTrans requisicao(const QString& numero, const char* valor = "100")
    {
        ReqTrans r;
        r.numero = numero;
        r.c = "Transportes Ilhéus";
        r.d = "autocarro";
        r.dde = "Ponta Delgada";
        r.dpara = "Ribeira Grande";
        r.e = "serviço externo";
        r.f = "pessoal da obra";
        r.fpela = "Câmara";
        r.g = "12";
        r.gde = "2.ª classe";
        r.data = "2026-03-14";
        r.h1 = "h um";
        r.h2 = "h dois";
        r.i = "ida e volta";
        r.isao = "12";
        r.ide = "ida";
        r.ival = montante(valor);
        r.fornecedor = "00000123";
        return r;
    }
    // The cost centre is written cc1 while the table holds CC1; the saved commitment is expected
    // with CC1.
    static ReqTransGravacao::Compromisso compromisso() { return {"cc1", Rubrica, "Visita de obra"}; }

    // A stored requisition, committed for its amount when asked.
    qint64 guarda(const QString& numero, const char* valor = "100", bool cativa = false)
    {
        ReqTransGravacao::Pedido p{.requisicao = requisicao(numero, valor)};
        if (cativa)
            p.compromisso = compromisso();
        // A commitment asked for here uses up the budget of the heading: after one of 950, 50 of
        // the 1000 are left.
        const auto g = ReqTransGravacao::grava(*db, p, sessao);
        EXPECT_EQ(g.resultado, Resultado::Gravada);
        return g.record;
    }
    ReqTransGravacao::Pedido alteracao(qint64 record, const char* valor, bool valorSegue = true)
    {
        ReqTransGravacao::Pedido p{.requisicao = requisicao("00005", valor)};
        // The row as loaded makes this a change rather than a new save, and lets grava notice that
        // the stored row has moved on. It is read here, so a case must alter the row afterwards to
        // play another station.
        p.carregado = RegistoCarregado::le(*db, "ReqTrans", {{"Record", record}});
        p.valorSegue = valorSegue;
        return p;
    }

    qint64 conta(const char* sql) { return Sql::inteiro(Sql::valor(*db, sql)); }
    // Every requisition and commitment row as text: what a failure must leave.
    QString estado()
    {
        // Ordered by record, so equal rows give equal text. Amounts show in ten-thousandths: a
        // committed 00005 of 100 gives 00005autocarro1000000|T00005000001231000000. Just the
        // selected columns count, so a change to C would not show.
        QStringList r;
        Sql::percorre(*db, "SELECT Numero, D, Ival FROM ReqTrans ORDER BY Record", {},
                      [&](const QSqlQuery& q) { r << q.value(0).toString() + q.value(1).toString() + q.value(2).toString(); });
        Sql::percorre(*db, "SELECT numero, fornecedor, valor FROM movfor ORDER BY record", {},
                      [&](const QSqlQuery& q) { r << q.value(0).toString() + q.value(1).toString() + q.value(2).toString(); });
        return r.join(u'|');
    }
    void ligacao(const QString& reqnum)
    {
        // The caller passes the number with its T. The sheet, invoice type and invoice number set
        // here are the ones that the refusal text in Eliminacao quotes.
        Sql::executa(*db, "INSERT INTO ligacao (folhanum, fornecedor, reqnum, facttipo, facnum) "
                          "VALUES ('0000000042', '00000123', ?, 'FT', '2026/17')",
                     {reqnum});
    }

    ValoresSessao sessao;
};

} // namespace

TEST_F(ReqTransRegras, PropostaSeguidaDoMaiorNumeroComCincoAlgarismos)
{
    // The highest is taken by value, not as text: 00012 and 9 give 00013, although 9 sorts last as
    // text. A12 is no number and is left out. Five digits is a minimum width, so 99999 goes on to
    // 100000.
    const struct {
        QStringList guardados;
        const char* proposta;
    } casos[] = {
        {{}, "00001"},
        {{"00012", "00003"}, "00013"},
        {{"00099"}, "00100"},
        {{"99999"}, "100000"},
        {{"00012", "9"}, "00013"}, // a number typed by hand is no longer the highest in text order
        {{"9", "A12"}, "00010"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardados.join(u',').toStdString());
        Sql::executa(*db, "DELETE FROM ReqTrans");
        for (const QString& n : c.guardados)
            Sql::executa(*db, "INSERT INTO ReqTrans (Numero) VALUES (?)", {n});
        EXPECT_EQ(ReqTrans::proposta(*db), c.proposta);
    }
}

TEST_F(ReqTransRegras, NovaComCativoCampoACampo)
{
    // The blanks around the number are dropped on saving, so the row is expected under 00012.
    ReqTransGravacao::Pedido p{.requisicao = requisicao(" 00012 ", "45.5")};
    p.compromisso = compromisso();
    // Longer than what observa1 keeps: the commitment is expected to hold 50 of the 60 letters.
    p.compromisso->observacao = QString(60, u'o');
    const auto g = ReqTransGravacao::grava(*db, p, sessao);
    EXPECT_EQ(g.resultado, Resultado::Gravada);
    EXPECT_EQ(g.cativacao, Cativacao::Cativada);

    QSqlQuery q = Sql::executa(*db, "SELECT * FROM ReqTrans");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("Record").toLongLong(), g.record);
    ReqTrans esperada = requisicao("00012", "45.5");
    EXPECT_EQ(ReqTrans::de(q.record()), esperada);
    // Amounts are stored as whole ten-thousandths: 45.5 × 10000 = 455000.
    EXPECT_EQ(q.value("Ival"), QVariant(qlonglong(455000)));
    EXPECT_FALSE(q.next());
    q.finish();

    QVariantList cativo;
    Sql::percorre(*db,
                  "SELECT tipo, numero, fornecedor, data, datalanca, valor, centrocusto, rubrica, observa1, observa2, "
                  "afecta, natureza, situacao, utilizador FROM movfor",
                  {}, [&](const QSqlQuery& l) {
                      for (int c = 0; c < 14; ++c)
                          cativo << l.value(c);
                  });
    // The commitment carries T before the requisition's number, which keeps it apart from a
    // purchase requisition's, and takes the requisition's date for both of its dates.
    EXPECT_EQ(cativo, QVariantList({"RE", "T00012", "00000123", "2026-03-14", "2026-03-14", qlonglong(455000), "CC1",
                                    Rubrica, QString(50, u'o'), " ", "N", "R", "C", "07"}));
}

TEST_F(ReqTransRegras, GravacaoDeUmaNova)
{
    const struct Caso {
        const char* nome;
        std::function<void()> antes;
        const char* numero;
        const char* valor;
        bool cativa;
        Resultado resultado;
        Cativacao cativacao;
        qint64 requisicoes; // stored afterwards under the number
        qint64 cativos;     // commitment rows afterwards
        // Whether a budget message comes back. SemVerba alone does not tell: amounts of 0 or less
        // give it without a message, an amount over the budget gives it with one.
        bool mensagem;
    } casos[] = {
        {"sem cativo", {}, "00007", "100", false, Resultado::Gravada, Cativacao::NaoPedida, 1, 0, false},
        {"cativada", {}, "00007", "100", true, Resultado::Gravada, Cativacao::Cativada, 1, 1, false},
        {"número à mão, como escrito", {}, "7", "100", true, Resultado::Gravada, Cativacao::Cativada, 1, 1, false},
        {"número existente", [this] { guarda("00007", "100", true); }, "00007", "100", true,
         Resultado::NumeroExistente, Cativacao::NaoPedida, 1, 1, false},
        {"cativo já existe para o número e o fornecedor",
         [this] {
             // Deleting the requisition by SQL leaves its commitment behind; a new one with the
             // same number and supplier then finds it, and no second commitment is written.
             guarda("00007", "100", true);
             Sql::executa(*db, "DELETE FROM ReqTrans");
         },
         "00007", "100", true, Resultado::Gravada, Cativacao::JaExiste, 1, 1, false},
        {"valor 0 não cativa", {}, "00007", "0", true, Resultado::Gravada, Cativacao::SemVerba, 1, 0, false},
        {"valor negativo não cativa", {}, "00007", "-5", true, Resultado::Gravada, Cativacao::SemVerba, 1, 0, false},
        {"sem verba: gravada sem cativo", {}, "00007", "1000.01", true, Resultado::Gravada, Cativacao::SemVerba, 1, 0,
         true},
        {"verba esgotada entretanto noutro posto", [this] { guarda("00001", "950", true); },
         "00007", "100", true, Resultado::Gravada, Cativacao::SemVerba, 1, 1, true},
        {"exceder permitido: só aviso", [this] { sessao.excedeDotacao = true; }, "00007", "5000",
         true, Resultado::Gravada, Cativacao::Cativada, 1, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM ReqTrans");
        Sql::executa(*db, "DELETE FROM movfor");
        // A case may switch this on, which lets 5000 be committed against 1000; the reset keeps
        // that from the cases after it.
        sessao.excedeDotacao = false;
        if (c.antes)
            c.antes();
        ReqTransGravacao::Pedido p{.requisicao = requisicao(c.numero, c.valor)};
        if (c.cativa)
            p.compromisso = compromisso();
        const auto g = ReqTransGravacao::grava(*db, p, sessao);
        EXPECT_EQ(g.resultado, c.resultado);
        EXPECT_EQ(g.cativacao, c.cativacao);
        EXPECT_EQ(!g.mensagemOrcamento.isEmpty(), c.mensagem) << g.mensagemOrcamento.toStdString();
        // Counted under the number as typed, so 7 must be stored as 7 and not as 00007.
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM ReqTrans WHERE Numero = ?", {c.numero})),
                  c.requisicoes);
        // Counts commitments of any number: where 950 is already committed, 100 does not fit the
        // 50 left, and the 1 expected is the other requisition's row.
        EXPECT_EQ(conta("SELECT count(*) FROM movfor"), c.cativos);
    }
}

TEST_F(ReqTransRegras, RecusasNadaEscrevem)
{
    guarda("00001", "100", true);
    const QString antes = estado();
    const struct Caso {
        const char* nome;
        // Spoils one field of a requisition that would otherwise be saved, so the error can be put
        // down to that field.
        std::function<void(ReqTrans&)> muda;
        int erro;
    } casos[] = {
        {"sem número", [](ReqTrans& r) { r.numero = "  "; }, ErroBD::ChamadaInvalida},
        {"data inválida", [](ReqTrans& r) { r.data = "2026-02-30"; }, ErroBD::ChamadaInvalida},
        {"texto maior que a coluna", [](ReqTrans& r) { r.e = QString(251, u'e'); }, TamanhoCampo::ErroCampoPequeno},
        {"número maior que a coluna", [](ReqTrans& r) { r.numero = "12345678901"; }, TamanhoCampo::ErroCampoPequeno},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReqTransGravacao::Pedido p{.requisicao = requisicao("00002")};
        p.compromisso = compromisso();
        c.muda(p.requisicao);
        try {
            ReqTransGravacao::grava(*db, p, sessao);
            ADD_FAILURE() << "não recusou";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), c.erro);
        }
        EXPECT_EQ(estado(), antes);
    }

    // A failure on the requisition row takes the commitment written before it.
    FalhaForcada falha(*db, "BEFORE INSERT", "ReqTrans");
    // The amount of 100 fits the 900 left, so the budget does not stop this save before it reaches
    // the failing insert.
    ReqTransGravacao::Pedido p{.requisicao = requisicao("00002")};
    p.compromisso = compromisso();
    EXPECT_THROW(ReqTransGravacao::grava(*db, p, sessao), ErroBD);
    EXPECT_EQ(estado(), antes);
}

TEST_F(ReqTransRegras, AlteracaoDeUmaGuardada)
{
    const struct Caso {
        const char* nome;
        std::function<void(qint64)> antes;
        const char* valor;
        // Whether the commitment takes the new amount; with false the requisition goes to 300 and
        // the commitment stays at 100.
        bool valorSegue;
        bool cativa;
        std::optional<Resultado> resultado; // none: ErroBD::FicheiroBloqueado
        const char* ival;                   // stored afterwards
        // Commitment amount stored afterwards. A rise counts the requisition's own commitment as
        // free: 900 unused plus its 100 lets 1000 through, while 1000.01 is refused. A fall to 50
        // passes even with the whole 1000 committed.
        const char* cativo;
    } casos[] = {
        {"o cativo segue o valor", {}, "300", true, false, Resultado::Gravada, "300", "300"},
        {"valor descido sem verificação", [this](qint64) { guarda("00001", "900", true); }, "50",
         true, false, Resultado::Gravada, "50", "50"},
        {"subida sem verba", {}, "1000.01", true, false, Resultado::ValorRecusado, "100", "100"},
        {"subida que o próprio cativo liberta", {}, "1000", true, false, Resultado::Gravada, "1000", "1000"},
        {"valor fechado pelas ligações", {}, "300", false, false, Resultado::Gravada, "300", "100"},
        {"cativo pedido de novo", {}, "300", true, true, Resultado::Gravada, "300", "300"},
        {"alterada noutro posto",
         [this](qint64 record) {
             // A connection of its own, as another station has. The row then differs from the one
             // loaded before, and the save must refuse with FicheiroBloqueado.
             Ligacao outroPosto(caminhoBase());
             Sql::executa(outroPosto.db(), "UPDATE ReqTrans SET D = 'comboio' WHERE Record = ?", {record});
         },
         "300", true, false, std::nullopt, "100", "100"},
        {"ligada noutro posto depois de carregada", [this](qint64) { ligacao("T00005"); }, "300",
         true, false, std::nullopt, "100", "100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM ReqTrans");
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM ligacao");
        const qint64 record = guarda("00005", "100", true);
        ReqTransGravacao::Pedido p = alteracao(record, c.valor, c.valorSegue);
        p.requisicao.numero = "ignorado"; // a change keeps its number
        p.requisicao.d = "barco";
        if (c.cativa)
            p.compromisso = compromisso();
        if (c.antes)
            c.antes(record);
        // Taken after antes, so the other station's change belongs to what a refusal must leave.
        const QString antes = estado();
        if (c.resultado) {
            const auto g = ReqTransGravacao::grava(*db, p, sessao);
            EXPECT_EQ(g.resultado, *c.resultado);
            // Asking for a commitment where one exists adds none: the answer is JaExiste, and the
            // existing row follows the amount.
            EXPECT_EQ(g.cativacao, c.cativa ? Cativacao::JaExiste : Cativacao::NaoPedida);
            EXPECT_EQ(g.resultado == Resultado::ValorRecusado, !g.mensagemOrcamento.isEmpty());
            if (g.resultado == Resultado::Gravada)
                EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT Numero || D FROM ReqTrans WHERE Record = ?", {record})),
                          "00005barco");
            else
                EXPECT_EQ(estado(), antes);
        } else {
            try {
                ReqTransGravacao::grava(*db, p, sessao);
                ADD_FAILURE() << "não recusou";
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
            }
            EXPECT_EQ(estado(), antes);
        }
        // Checked after refusals as well. In these cases the requisition and its commitment end
        // with different amounts only where valorSegue is false.
        EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT Ival FROM ReqTrans WHERE Record = ?", {record})),
                  montante(c.ival));
        EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT valor FROM movfor WHERE numero = 'T00005'")),
                  montante(c.cativo));
    }
}

TEST_F(ReqTransRegras, Eliminacao)
{
    // The two blanks after "porque" belong to the expected text, and the invoice and sheet are
    // those ligacao() writes.
    const QString Recusa = QStringLiteral("Não Pode Eliminar esta Requisição, porque  já está atribuida parcialmente à "
                                          "Factura de Fornecedor Nº FT - 2026/17\nna Folha de Pagamentos Nº 0000000042");
    const struct Caso {
        const char* nome;
        std::function<void(qint64)> antes;
        // Empty when no refusal text is expected; any other text stands for the full message in
        // Recusa.
        const char* recusa;
        bool bloqueada;
        // The counts include 00004, which stays in each case: 1 means that 00005 is gone, 2 that
        // both remain.
        qint64 requisicoes; // left afterwards
        qint64 cativos;
    } casos[] = {
        {"sem cativo", [this](qint64) { Sql::executa(*db, "DELETE FROM movfor WHERE numero = 'T00005'"); },
         "", false, 1, 1},
        {"cativo do valor inteiro", {}, "", false, 1, 1},
        {"cativo de outro valor, sem ligações",
         [this](qint64) { Sql::executa(*db, "UPDATE movfor SET valor = 1 WHERE numero = 'T00005'"); },
         "", false, 1, 1},
        {"cativo repetido", [this](qint64) { Sql::executa(*db, "INSERT INTO movfor (tipo, numero) VALUES ('RE', 'T00005')"); },
         "", false, 1, 1},
        {"com ligações", [this](qint64) { ligacao("T00005"); }, "x", false, 2, 2},
        {"com ligações e o cativo gasto",
         [this](qint64) {
             // The link alone is enough to refuse, even with no commitment row left.
             ligacao("T00005");
             Sql::executa(*db, "DELETE FROM movfor WHERE numero = 'T00005'");
         },
         "x", false, 2, 1},
        {"alterada depois de listada",
         [this](qint64 record) {
             Ligacao outroPosto(caminhoBase());
             Sql::executa(outroPosto.db(), "UPDATE ReqTrans SET C = 'Outro' WHERE Record = ?", {record});
         },
         "", true, 2, 2},
        {"eliminada noutro posto",
         [this](qint64 record) { Sql::executa(*db, "DELETE FROM ReqTrans WHERE Record = ?", {record}); },
         "", true, 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM ReqTrans");
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM ligacao");
        guarda("00004", "100", true);
        const qint64 record = guarda("00005", "100", true);
        // What a list showed before antes ran. The deletion is blocked when the stored row no
        // longer agrees with it, as when C has changed, or when the row is gone.
        const ReqTransEliminacao::Listada listada{record, "00005", "Transportes Ilhéus", "2026-03-14"};
        if (c.antes)
            c.antes(record);
        if (c.bloqueada) {
            try {
                ReqTransEliminacao::elimina(*db, listada);
                ADD_FAILURE() << "não recusou";
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
            }
        } else {
            // An empty answer means deleted, and its commitments with it, including a repeated one
            // or one of another amount.
            EXPECT_EQ(ReqTransEliminacao::elimina(*db, listada), *c.recusa ? Recusa : QString());
        }
        EXPECT_EQ(conta("SELECT count(*) FROM ReqTrans"), c.requisicoes);
        EXPECT_EQ(conta("SELECT count(*) FROM movfor"), c.cativos);
        // Deleting 00005 must leave the commitment of its neighbour in place.
        EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE numero = 'T00004'"), 1);
    }
}
