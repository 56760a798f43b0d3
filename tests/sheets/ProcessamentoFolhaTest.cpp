/*
 * Tests processing a payment sheet and undoing it. Processing closes the sheet's lines, marks
 * their documents "P" and adds a History row; undoing opens the lines again, returns the documents
 * to "T" or "C" and adds its own row. The fixture builds one sheet to work on and another that
 * must not change, and its helpers turn the tables into text to compare before and after. The
 * later tests check that failures leave nothing written, and that stations competing for one sheet
 * get a single success.
 */
#include "BaseTeste.h"
#include "Corrida.h"
#include "Dados.h"
#include "FalhaForcada.h"
#include "PostosGuardas.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "sheets/ProcessamentoFolha.h"

namespace {

using namespace ProcessamentoFolha;
using Estado = Resultado::Estado;

const QString Folha = "0000000010";

class Processamento : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        sessao.codUtilizador = "07";
        sessao.nomeUtilizador = "ANA";
        // Three lines: an invoice, a manual commitment, a second invoice.
        for (const char* n : {"F1", "C1", "F2"})
            Dados::linhaFolha(*db, {.numfolha = Folha, .fornecedor = "00000001", .numfact = n});
        Dados::documento(*db, {.numero = "F1", .situacao = "T"});
        // The cativoAutomatico mark is what sends this document to "C" when the sheet is undone,
        // where the two invoices go back to "T".
        Dados::documento(*db, {.numero = "C1", .situacao = "T", .cativoAutomatico = 1});
        Dados::documento(*db, {.numero = "F2", .situacao = "T"});
        // Another sheet, left alone.
        Dados::linhaFolha(*db, {.numfolha = "0000000011", .fornecedor = "00000001", .numfact = "X1"});
        Dados::documento(*db, {.numero = "X1", .situacao = "T"});
        // There is no WHERE, so X1 also points to this sheet although its line is in sheet 11. X1
        // must stay as it is, which shows that documents are reached through the sheet's lines and
        // not through folhanum. The January date makes the later change to 2026-03-10 visible.
        Sql::executa(*db, "UPDATE movfor SET folhanum = ?, datafolha = ?", {Folha, "2026-01-01"});
    }

    // Every line's aberto, then every document's situation, sheet and date.
    QString estado()
    {
        QStringList r;
        Sql::percorre(*db, "SELECT numfact || aberto FROM movfolha ORDER BY rowid", {},
                      [&](const QSqlQuery& q) { r << q.value(0).toString(); });
        // Joining with || gives Null if one of the columns is Null, and the whole entry would then
        // read as empty text.
        Sql::percorre(*db,
                      "SELECT numero || ':' || situacao || '|' || folhanum || '|' || datafolha FROM movfor "
                      "ORDER BY record",
                      {}, [&](const QSqlQuery& q) { r << q.value(0).toString(); });
        return r.join(' ');
    }

    // The sheet's lines open ("S") or processed ("N").
    void abre(bool aberta)
    {
        // Processing needs open lines and undoing needs processed ones, so tests call this first
        // to get past that check. The documents are not touched.
        Sql::executa(*db, "UPDATE movfolha SET aberto = ? WHERE numfolha = ?", {aberta ? "S" : "N", Folha});
    }

    // Audit rows in the order they were written, with user code, text and action separated by "|".
    QStringList historico()
    {
        QStringList r;
        Sql::percorre(*db, "SELECT utilizador || '|' || Observa || '|' || Accao FROM History ORDER BY record", {},
                      [&](const QSqlQuery& q) { r << q.value(0).toString(); });
        return r;
    }

    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};

} // namespace

TEST(ProcessamentoRecusa, AnoEFolhaZero)
{
    // The year comes from the date, and an empty date is refused with the same message as one from
    // another year.
    EXPECT_EQ(recusa("0000000010", "2025-12-31", 2026), "Ano diferente do Ano em aberto !");
    EXPECT_EQ(recusa("0000000010", "", 2026), "Ano diferente do Ano em aberto !");
    EXPECT_EQ(recusa("0000000000", "2026-05-01", 2026), "Não pode processar a Folha ZERO");
    // No value means the operation may go ahead; a refusal is the message to show.
    EXPECT_EQ(recusa("0000000010", "2026-05-01", 2026), std::nullopt);
}

TEST_F(Processamento, ProcessaEDesfazLinhasDocumentosEHistorico)
{
    EXPECT_EQ(executa(*db, Folha, Operacao::Processa, sessao).estado, Estado::Feito);
    EXPECT_EQ(estado(), "F1N C1N F2N X1S "
                        "F1:P|0000000010|2026-03-10 C1:P|0000000010|2026-03-10 F2:P|0000000010|2026-03-10 "
                        "X1:T|0000000010|2026-01-01");
    // The manual commitment goes back to "C", its line staying in the sheet.
    EXPECT_EQ(executa(*db, Folha, Operacao::Desfaz, sessao).estado, Estado::Feito);
    // Undoing changes the situation back but keeps the sheet number and date on the documents, so
    // the earlier 2026-01-01 does not return.
    EXPECT_EQ(estado(), "F1S C1S F2S X1S "
                        "F1:T|0000000010|2026-03-10 C1:C|0000000010|2026-03-10 F2:T|0000000010|2026-03-10 "
                        "X1:T|0000000010|2026-01-01");
    // Processing again turns the commitment left at "C" to "P".
    EXPECT_EQ(executa(*db, Folha, Operacao::Processa, sessao).estado, Estado::Feito);
    EXPECT_EQ(Sql::valor(*db, "SELECT situacao FROM movfor WHERE numero = 'C1'").toString(), "P");
    // Undoing adds a row and leaves the first one in place, so the history holds all three steps.
    EXPECT_EQ(historico(), QStringList({"07|Processamento. Folha N.º0000000010|Criação",
                                        "07|Eliminação Process. Folha N.º0000000010|Eliminação",
                                        "07|Processamento. Folha N.º0000000010|Criação"}));
}

TEST_F(Processamento, DocumentoEmFaltaDesfazTudo)
{
    // C1 is the middle line, so there are lines before and after it that must also stay unwritten.
    Sql::executa(*db, "DELETE FROM movfor WHERE numero = 'C1'");
    for (Operacao op : {Operacao::Processa, Operacao::Desfaz}) {
        // Without this the undo would find open lines and be refused as locked before it looked
        // for the document.
        abre(op == Operacao::Processa);
        const QString antes = estado();
        const Resultado r = executa(*db, Folha, op, sessao);
        EXPECT_EQ(r.estado, Estado::DocumentoEmFalta);
        EXPECT_EQ(r.mensagem(), "Existem Inconsistências da Folha para o Movimento de Fornecedores\n"
                                "a Factura N.º FA - C1 existe na folha , mas não existe no Ficheiro de "
                                "Fornecedores. \nImpossivel Continuar o Processamento da Folha");
        // The missing document comes back as a result, not an exception, and still nothing of the
        // sheet may have changed.
        EXPECT_EQ(estado(), antes);
    }
    EXPECT_TRUE(historico().isEmpty());
}

TEST_F(Processamento, FolhaSemLinhasEFalhaDaBaseNaoEscrevemNada)
{
    const Resultado r = executa(*db, "0000000099", Operacao::Processa, sessao);
    // A sheet number without lines has its own result, distinct from a sheet in the wrong state.
    EXPECT_EQ(r.estado, Estado::SemLinhas);
    EXPECT_EQ(r.mensagem(),
              "Existem Problemas no Ficheiro de Folhas de Pagamento\nPor Favor Tente Recuperar a Base de Dados.");
    // A failure after the lines and documents were written: the audit row.
    const FalhaForcada falha(*db, "BEFORE INSERT", "History");
    for (Operacao op : {Operacao::Processa, Operacao::Desfaz}) {
        abre(op == Operacao::Processa);
        const QString antes = estado();
        EXPECT_THROW(executa(*db, Folha, op, sessao), ErroBD);
        EXPECT_EQ(estado(), antes);
    }
}

TEST_F(Processamento, DoisPostosNaMesmaFolhaSoUmFaz)
{
    // Both stations showed the sheet in the state that allows the operation;
    // each runs it as its window does, again after a conflict with the other.
    for (Operacao op : {Operacao::Processa, Operacao::Desfaz}) {
        // Each side has its own connection to the same database file. The whole operation is
        // repeated after a conflict, so the second attempt reads the state that the winner left.
        const auto lados = corrida(caminhoBase(), [&](QSqlDatabase& d, int) {
            return repeteConflitos([&] { return executa(d, Folha, op, sessao); });
        });
        int feitos = 0;
        for (const auto& l : lados) {
            // Must hold before l.valor is read, as a side that ended in an error may have no
            // result.
            ASSERT_EQ(l.erro, 0);
            if (l.valor->estado == Estado::Feito) {
                ++feitos;
                continue;
            }
            // Losing is an ordinary result: the lines are no longer in the state that the
            // operation needs.
            EXPECT_EQ(l.valor->estado, Estado::Bloqueada);
            EXPECT_EQ(l.valor->mensagem(), "Ficheiro bloqueado por outro utilizador");
        }
        // The second pass undoes what the winner of the first one processed, so the loop needs no
        // call to abre in between.
        EXPECT_EQ(feitos, 1);
    }
    // Four attempts leave two rows: the stations that lost write no history.
    EXPECT_EQ(historico(), QStringList({"07|Processamento. Folha N.º0000000010|Criação",
                                        "07|Eliminação Process. Folha N.º0000000010|Eliminação"}));
    // A station that still shows the sheet processed cannot undo it twice.
    const QString antes = estado();
    EXPECT_EQ(executa(*db, Folha, Operacao::Desfaz, sessao).estado, Estado::Bloqueada);
    EXPECT_EQ(estado(), antes);
}

namespace {

class ProcessamentoEmPostos : public Processamento, public testing::WithParamInterface<int> {
protected:
    // Pads the round to two digits to keep the number at ten: round 3 gives "0000020003".
    static QString folhaDaRonda(int ronda) { return QString("00000200%1").arg(ronda, 2, 10, QChar('0')); }
};

POSTOS_NAS_CORRIDAS(ProcessamentoEmPostos);

} // namespace

// Every station that showed the round's sheet open processes it at once: one
// does, the others are told the sheet is locked, and the sheet is processed
// and audited once, every document of it spent.
TEST_P(ProcessamentoEmPostos, UmaFolhaProcessadaUmaVez)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    // Each round has its own sheet with two documents, so the outcome of one round cannot affect
    // the next.
    for (int r = 0; r < RondasGuarda; ++r)
        for (const QString& n : {QString("A%1").arg(r), QString("B%1").arg(r)}) {
            Dados::linhaFolha(*db, {.numfolha = folhaDaRonda(r), .fornecedor = "00000001", .numfact = n});
            Dados::documento(*db, {.numero = n, .situacao = "T"});
            // The count at the end finds the documents by folhanum, so each must carry the number
            // of its own sheet.
            Sql::executa(*db, "UPDATE movfor SET folhanum = ?, datafolha = '2026-03-10' WHERE numero = ?",
                         {folhaDaRonda(r), n});
        }
    const auto rondas =
        postosEmRondas(caminhoBase(), GetParam(), RondasGuarda, [&](QSqlDatabase& d, int, int ronda) {
            const Resultado feito =
                repeteConflitos([&] { return executa(d, folhaDaRonda(ronda), Operacao::Processa, sessao); });
            // The result comes back as text: "feito" for the winner, the message shown to the user
            // for the others.
            return feito.estado == Estado::Feito ? QString("feito") : feito.mensagem();
        });
    // With no rounds returned there is nothing to judge, and the checks below would dereference an
    // empty value.
    if (!rondas)
        return;
    // The first function recognises a winner; the second checks those who lost, who must end
    // without error and with the locked message.
    umVencedorPorRonda(
        *rondas, [](const LadoProcesso& l) { return l.erro == 0 && l.valor == "feito"; },
        [](const LadoProcesso& l) {
            EXPECT_EQ(l.erro, 0);
            EXPECT_EQ(l.valor, "Ficheiro bloqueado por outro utilizador");
        });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        const QString folha = folhaDaRonda(r);
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfolha WHERE numfolha = ? AND aberto = 'N'",
                                          {folha})),
                  2);
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfor WHERE folhanum = ? AND situacao = 'P'",
                                          {folha})),
                  2);
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM History WHERE Observa = ?",
                                          {"Processamento. Folha N.º" + folha})),
                  1);
    }
    // The rounds are the only operations run in this test, so a larger total would mean that a
    // losing station had also written an audit row.
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM History")), RondasGuarda);
}
