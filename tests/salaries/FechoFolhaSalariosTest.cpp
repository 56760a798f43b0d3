/*
 * Checks how a salary sheet is closed and deleted: the checks made before the question, the
 * writing of sheet lines and posting states, and the undoing of both. Closing repeats its checks
 * when it writes, because another station may have taken the number or the postings since the user
 * was asked. Tests play that station through a second connection or through processes racing on
 * the same file. A text snapshot taken before each refused or failed call and compared afterwards
 * shows that nothing was left half written.
 */
#include "SalariosTeste.h"
#include "Corrida.h"
#include "PostosGuardas.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "salaries/FechoFolhaSalarios.h"
#include "salaries/FolhaSalarios.h"

#include <QSqlQuery>

using namespace FechoFolhaSalarios;

namespace {

// Each test starts from the same three pending postings, whose amounts, headings and cost centres
// differ enough to recognise each one in the sheet lines.
class FechoFolhaSalariosTeste : public SalariosTeste {
protected:
    // Three pending postings, the last one on another heading.
    void SetUp() override
    {
        SalariosTeste::SetUp();
        records = {lancamento("2026-03-01", euros("100"), "01.01.01.010101.A", "CC1"),
                   lancamento("2026-03-02", euros("200"), "01.01.01.010101.A", "CC2"),
                   lancamento("2026-03-03", euros("-30"), "01.01.01.010102.A", "CC1")};
    }

    // Record ids in the order of insertion: index 0 is the 100 euro posting, 1 the 200 euro one
    // and 2 the negative one. Tests pick postings by these indexes.
    std::vector<qint64> records;
};

} // namespace

// The checks before the question, in their order.
TEST_F(FechoFolhaSalariosTeste, Recusas)
{
    // Takes number 41, so the cases using it collide and the next free number is 42.
    linhaFolha("0000000041", euros("1"));
    // The order of the checks shows in the overlaps. The first case breaks all three rules and
    // reports the missing lines; the second has lines but breaks two and reports the number; the
    // third breaks just the year. The fourth shows that an empty date counts as another year.
    const struct {
        const char* numero;
        const char* data;
        std::size_t linhas;
        const char* mensagem;
        Foco foco;
        const char* novo;
    } casos[] = {
        {"0000000041", "2025-03-31", 0, "Não existem movimentos a processar ! ", Foco::Adicionar, ""},
        {"0000000041", "2025-03-31", 2, "Já existe este número de folha, vou propor outro. Encerre novamente ",
         Foco::Encerrar, "0000000042"},
        {"0000000042", "2025-03-31", 2, "Ano diferente do ano em aberto ! ", Foco::Data, ""},
        {"0000000042", "", 2, "Ano diferente do ano em aberto ! ", Foco::Data, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const auto r = verifica(*db, c.numero, c.data, c.linhas, "2026");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->foco, c.foco);
        EXPECT_EQ(r->novoNumero, c.novo);
    }
    // A free number, two lines and a date in the open year: no refusal comes back.
    EXPECT_FALSE(verifica(*db, "0000000042", "2026-03-31", 2, "2026"));
}

// One sheet line per posting, codes and dates unpadded, the postings closed
// with the number and date; a number taken elsewhere since the question
// refuses the close with nothing written.
TEST_F(FechoFolhaSalariosTeste, EncerraFolha)
{
    Ligacao outra(caminhoBase());
    // Another station takes number 3 directly in the table, after the point where the user would
    // have been asked.
    Sql::executa(outra.db(), "INSERT INTO movfolha (numord, natureza, valor) VALUES ('0000000003', 'O', 10000)");
    const QString antes = retrato();
    const Encerramento tomado = encerra(*db, "0000000003", "2026-03-31", records, "2026");
    ASSERT_TRUE(tomado.recusa);
    // The proposal is the highest number in use plus one, here 3 + 1, in the same ten-digit form.
    EXPECT_EQ(tomado.recusa->novoNumero, "0000000004");
    EXPECT_EQ(retrato(), antes);

    const Encerramento r = encerra(*db, "0000000004", "2026-03-31", records, "2026");
    EXPECT_FALSE(r.recusa);
    EXPECT_EQ(r.linhasEscritas, 3);
    QSqlQuery q = Sql::executa(*db,
                               "SELECT tipfact, numfact, datafact, afecta, conta, valor, centrocusto, numord, "
                               "datafolha, aberto, natureza, numfolha FROM movfolha WHERE numord = '0000000004' "
                               "ORDER BY rowid");
    QStringList linhas;
    while (q.next()) {
        QStringList l;
        // The twelfth column, numfolha, is left out of the joined text and checked for NULL on its
        // own, since as text NULL could pass for an empty string.
        for (int i = 0; i < 11; ++i)
            l << Sql::texto(q.value(i));
        EXPECT_TRUE(q.value(11).isNull());
        linhas << l.join('|');
    }
    // Amounts are stored as integers with four decimal places: 100 euros become 1000000 and -30
    // become -300000. The negative posting is written like the others, sign included.
    EXPECT_EQ(linhas, (QStringList{
                          "OR|ORDENADOS|2026-03-01|N|01.01.01.010101.A|1000000|CC1|0000000004|2026-03-31|N|O",
                          "OR|ORDENADOS|2026-03-02|N|01.01.01.010101.A|2000000|CC2|0000000004|2026-03-31|N|O",
                          "OR|ORDENADOS|2026-03-03|N|01.01.01.010102.A|-300000|CC1|0000000004|2026-03-31|N|O"}));
    // The postings' side of the close: state P plus the number and date of the sheet, on all
    // three.
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE situacao = 'P' AND folhanum = '0000000004' "
                    "AND datafolha = '2026-03-31'"),
              3);
    EXPECT_EQ(conta("SELECT count(*) FROM History"), 0);
}

// A posting closed meanwhile in a sheet at another station refuses the whole
// close, naming it and its sheet, with nothing written; one deleted there is
// skipped, and a sheet left with none is refused. An empty number is refused
// whatever the window did.
TEST_F(FechoFolhaSalariosTeste, MovimentosTomadosNoutroPosto)
{
    Ligacao outra(caminhoBase());
    // The other station closes the first posting into sheet 1 and deletes the third, so this
    // station's list of three holds one taken, one free and one gone.
    encerra(outra.db(), "0000000001", "2026-03-31", {records[0]}, "2026");
    Sql::executa(outra.db(), "DELETE FROM movfor WHERE record = ?", {records[2]});
    const QString antes = retrato();
    const Encerramento tomado = encerra(*db, "0000000002", "2026-03-31", records, "2026");
    ASSERT_TRUE(tomado.recusa);
    EXPECT_EQ(tomado.recusa->mensagem,
              "Estes movimentos foram entretanto encerrados noutra folha, noutro posto:\n"
              "01-03-2026  01.01.01.010101.A  100,00  (folha 0000000001)\n"
              "A folha não foi encerrada e nada foi gravado. Retire-os e encerre novamente. ");
    EXPECT_EQ(tomado.recusa->foco, Foco::Linhas);
    // The taken list carries record ids as well as the text, and names the first posting alone:
    // the deleted one is not reported as taken.
    EXPECT_EQ(tomado.recusa->tomados, std::vector<qint64>{records[0]});
    EXPECT_EQ(tomado.linhasEscritas, 0);
    EXPECT_EQ(retrato(), antes);

    // A number made of blanks counts as missing. The posting passed is still free, so the number
    // is the one thing wrong.
    const Encerramento semNumero = encerra(*db, "  ", "2026-03-31", {records[1]}, "2026");
    ASSERT_TRUE(semNumero.recusa);
    EXPECT_EQ(semNumero.recusa->mensagem, "Falta o número da folha ! ");
    EXPECT_EQ(semNumero.recusa->foco, Foco::Numero);
    EXPECT_EQ(retrato(), antes);

    // With its single posting deleted, the sheet would have no lines, and that is refused rather
    // than closed empty.
    const Encerramento eliminados = encerra(*db, "0000000002", "2026-03-31", {records[2]}, "2026");
    ASSERT_TRUE(eliminados.recusa);
    EXPECT_TRUE(eliminados.recusa->mensagem.startsWith("Os movimentos desta folha foram entretanto eliminados"));
    EXPECT_EQ(retrato(), antes);

    // Without the taken posting the close goes through: the second is written, the deleted third
    // is skipped, so one line results from two ids.
    const Encerramento r = encerra(*db, "0000000002", "2026-03-31", {records[1], records[2]}, "2026");
    EXPECT_FALSE(r.recusa);
    EXPECT_EQ(r.linhasEscritas, 1);
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 2);
    // The first posting still belongs to the sheet that took it.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT folhanum FROM movfor WHERE record = ?", {records[0]})),
              "0000000001");
}

// Two copies of the program close the same postings into two sheets at once:
// one closes them all, the other is refused, names the winner's sheet and
// writes nothing.
TEST_F(FechoFolhaSalariosTeste, DoisProcessosEncerramOsMesmosMovimentos)
{
    // Each side runs with a connection of its own and an index of 0 or 1, which becomes sheet 1 or
    // 2.
    const auto lados = corridaProcessos(caminhoBase(), [](QSqlDatabase& d, int i) {
        // Every salary posting of the file: the three the fixture wrote.
        std::vector<qint64> todos;
        Sql::percorre(d, "SELECT record FROM movfor WHERE natureza = 'O' ORDER BY record", {},
                      [&todos](const QSqlQuery& q) { todos.push_back(q.value(0).toLongLong()); });
        // Through the conflict retries, as the window's guarded call runs it.
        const Encerramento e = repeteConflitos(
            [&] { return encerra(d, FolhaSalarios::formataNumero(i + 1), "2026-03-31", todos, "2026"); });
        // A side can hand back just a text, so it returns either the refusal or the number of
        // lines written; "3" therefore marks the winner.
        return e.recusa ? e.recusa->mensagem : QString::number(e.linhasEscritas);
    });
    if (!lados)
        return;
    // Both sides must have run without error: losing is a refusal returned normally, not an
    // exception.
    for (const LadoProcesso& l : *lados)
        ASSERT_TRUE(l.correu && l.erro == 0) << l.saida.toStdString();
    // If side 0 did not write three lines, side 1 is taken as the winner, and the check on its
    // value below confirms it.
    const int vencedor = (*lados)[0].valor == "3" ? 0 : 1;
    const QString folha = FolhaSalarios::formataNumero(vencedor + 1);
    EXPECT_EQ((*lados)[vencedor].valor, "3");
    const QString recusa = (*lados)[1 - vencedor].valor;
    EXPECT_TRUE(recusa.startsWith("Estes movimentos foram entretanto encerrados noutra folha, noutro posto:"))
        << recusa.toStdString();
    // The refusal has one line per taken posting, so the winner's sheet is named three times.
    EXPECT_EQ(recusa.count("(folha " + folha + ")"), 3) << recusa.toStdString();
    // The total and the winner's count are both three, which leaves no line for the loser.
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 3);
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM movfolha WHERE numord = ?", {folha}).toInt(), 3);
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM movfor WHERE situacao = 'P' AND folhanum = ?", {folha}).toInt(),
              3);
}

namespace {

// Runs the same race with the number of stations as parameter. Sheet numbers are set aside in tens
// for each round: round 2 and station 3 give 100 + 20 + 3 = 123. They stay distinct as long as
// station indexes are below 10.
class FechoEmPostos : public FechoFolhaSalariosTeste, public testing::WithParamInterface<int> {
protected:
    // Written into observa1 to tell one round's postings from another's and from the three of the
    // fixture, which carry no mark.
    static QString marcaDaRonda(int ronda) { return QString("R%1").arg(ronda); }
    // Station `posto`'s sheet of the round: every number its own.
    static QString folhaDe(int ronda, int posto) { return FolhaSalarios::formataNumero(100 + 10 * ronda + posto); }
};

POSTOS_NAS_CORRIDAS(FechoEmPostos);

} // namespace

// Every station closes the round's three postings into a sheet of its own at
// once: one sheet gets them all, the others are refused naming it and write
// nothing.
TEST_P(FechoEmPostos, OsMesmosMovimentosNumaSoFolha)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    // Everything is prepared before the race starts, so the stations compete over the closing
    // alone. Each new posting is inserted and then marked with its round.
    for (int r = 0; r < RondasGuarda; ++r)
        for (const char* dia : {"2026-03-01", "2026-03-02", "2026-03-03"})
            Sql::executa(*db, "UPDATE movfor SET observa1 = ? WHERE record = ?",
                         {marcaDaRonda(r), lancamento(dia, euros("10"))});
    // Counted after the preparation, so a difference at the end could come only from the closes.
    const QString antes = linhasJuntas(*db, "SELECT count(*) FROM History");
    const auto rondas =
        postosEmRondas(caminhoBase(), GetParam(), RondasGuarda, [&](QSqlDatabase& d, int posto, int ronda) {
            std::vector<qint64> daRonda;
            Sql::percorre(d, "SELECT record FROM movfor WHERE natureza = 'O' AND observa1 = ? ORDER BY record",
                          {marcaDaRonda(ronda)},
                          [&daRonda](const QSqlQuery& q) { daRonda.push_back(q.value(0).toLongLong()); });
            // A database conflict is retried; a refusal is an ordinary result and ends the
            // attempt.
            const Encerramento e = repeteConflitos(
                [&] { return encerra(d, folhaDe(ronda, posto), "2026-03-31", daRonda, "2026"); });
            return e.recusa ? e.recusa->mensagem : QString::number(e.linhasEscritas);
        });
    if (!rondas)
        return;
    // The first function recognises the winner of a round, and the second checks what each of the
    // others got back.
    const std::vector<int> vencedores = umVencedorPorRonda(
        *rondas, [](const LadoProcesso& l) { return l.erro == 0 && l.valor == "3"; },
        [](const LadoProcesso& l) {
            EXPECT_EQ(l.erro, 0);
            EXPECT_TRUE(
                l.valor.startsWith("Estes movimentos foram entretanto encerrados noutra folha, noutro posto:"));
        });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        // A negative entry means the round has no winner to check, and using it as an index would
        // run outside the vector.
        if (vencedores[std::size_t(r)] < 0)
            continue;
        const QString folha = folhaDe(r, vencedores[std::size_t(r)]);
        for (std::size_t p = 0; p < (*rondas)[std::size_t(r)].size(); ++p) {
            if (int(p) != vencedores[std::size_t(r)]) {
                // Each loser must name this round's winning sheet for all three postings, not
                // merely report some sheet.
                EXPECT_EQ((*rondas)[std::size_t(r)][p].valor.count("(folha " + folha + ")"), 3);
            }
        }
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfolha WHERE numord = ?", {folha})), 3);
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfor WHERE observa1 = ? AND situacao = 'P' "
                                               "AND folhanum = ?",
                                          {marcaDaRonda(r), folha})),
                  3);
    }
    // Three lines per round over the whole table: a stray line under any other number would show
    // here.
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 3 * RondasGuarda);
    EXPECT_EQ(linhasJuntas(*db, "SELECT count(*) FROM History"), antes);
}

// A failure inside closing or deleting leaves every row as it was.
TEST_F(FechoFolhaSalariosTeste, FalhaForcadaNaoDeixaMetade)
{
    const QString antes = retrato();
    // The condition holds once the table has two lines, so the failure strikes at the second
    // insert, with the first line already written. That is the half-done state which has to be
    // rolled back.
    FalhaForcada segunda(*db, "AFTER INSERT", "movfolha", "(SELECT count(*) FROM movfolha) = 2");
    EXPECT_THROW(encerra(*db, "0000000001", "2026-03-31", records, "2026"), ErroBD);
    EXPECT_EQ(retrato(), antes);
    // The trigger must go before the next close, which would otherwise fail in the same place.
    segunda.retira();

    encerra(*db, "0000000001", "2026-03-31", records, "2026");
    const QString fechada = retrato();
    // Now the deletion fails at the sheet lines. The snapshot compared is that of the closed
    // sheet, so the postings must still be closed in it as well.
    const FalhaForcada falha(*db, "BEFORE DELETE", "movfolha");
    EXPECT_THROW(elimina(*db, "0000000001", records), ErroBD);
    EXPECT_EQ(retrato(), fechada);
}

// Deleting returns the postings the user saw to pending, with an empty sheet
// number and date, and removes only that sheet's salary lines; a sheet whose
// postings changed elsewhere since it was shown is not touched.
TEST_F(FechoFolhaSalariosTeste, EliminaFolha)
{
    encerra(*db, "0000000001", "2026-03-31", {records[0], records[1]}, "2026");
    encerra(*db, "0000000002", "2026-03-31", {records[2]}, "2026");
    // A supplier line carrying the same number in numfolha, with numord NULL. Deleting salary
    // sheet 1 must leave it alone.
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, numord, natureza) VALUES ('0000000001', NULL, 'F')");

    Ligacao outra(caminhoBase());
    const qint64 novo = lancamento("2026-03-04", euros("5"));
    // The other station adds a third posting to sheet 1, while the user's list still has two.
    Sql::executa(outra.db(), "UPDATE movfor SET situacao = 'P', folhanum = '0000000001' WHERE record = ?", {novo});
    const QString antes = retrato();
    try {
        // The ids are given in reverse order on purpose: the same call succeeds below, so the
        // comparison with the stored postings does not depend on order.
        elimina(*db, "0000000001", {records[1], records[0]});
        ADD_FAILURE() << "apagou uma folha alterada";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_EQ(retrato(), antes);

    // With the extra posting gone, the sheet again matches what the user saw and can be deleted.
    Sql::executa(*db, "DELETE FROM movfor WHERE record = ?", {novo});
    elimina(*db, "0000000001", {records[1], records[0]});
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE situacao = 'A' AND folhanum = '' AND datafolha = ''"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha WHERE numord = '0000000001'"), 0);
    // What remains is the line of sheet 2 and the supplier line.
    EXPECT_EQ(conta("SELECT count(*) FROM movfolha"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM movfor WHERE folhanum = '0000000002' AND situacao = 'P'"), 1);
}
