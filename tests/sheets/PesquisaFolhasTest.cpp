/*
 * Checks the search that groups movfolha lines into sheets, and the posting-notice listing,
 * against small hand-made tables. Each fixture writes its lines in SetUp; the tests then run a
 * filter and compare the sheet numbers, or the totals, months, state and notice worked out from
 * the lines. Results are compared as ordered lists, so a wrong order fails as much as a missing
 * sheet. Many expectations turn on which line decides: one line within a date range brings in the
 * whole sheet, while date, state and notice come from the first line.
 */
#include "FolhasTeste.h"

#include "salaries/AvisosLancamento.h"
#include "sheets/PesquisaFolhas.h"

#include <tuple>

namespace {

// Four sheets of nature "F" and one of nature "O", with the dates, signs and months chosen so that
// each filter separates them differently.
class PesquisaFolhasTeste : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        // Inserted out of number order: the search orders them.
        linha({"0000000123", "01", "00000001", "2026-05-02", "C1", 1000, "+", 0, 0, "F", "2026-05-01", "S"});
        linha({"0000000001", "01", "00000001", "2026-03-15", "A1", 10000, "+", 0, 0, "F", "2026-03-20", "S"});
        // The two lines of sheet 1 have different dates, so a range starting on 2026-03-21 reaches
        // the sheet through this line alone. Its month is January of another year, which must
        // still come before March in the text.
        linha({"0000000001", "01", "00000002", "2025-01-15", "A2", 2550, "-", 0, 0, "F", "2026-03-21", "N"});
        linha({"0000000002", "01", "00000001", "2026-02-01", "B1", 1234, "-", 0, 0, "F", "2026-02-28", "N"});
        // A second line in the same month: the sheet must show February once, and the single cent
        // shows whether both lines were added.
        linha({"0000000002", "01", "00000001", "2026-02-09", "B2", 1, "-", 0, 0, "F", "2026-02-28", "N"});
        // A salary sheet, found by numord.
        linha({"", "01", "", "2026-04-30", "", 90000, "+", 0, 0, "O", "2026-04-30", "N", "0000000007"});
        // A line without sign counts as "+"; a date it lacks leaves its months out.
        linha({"0000000003", "01", "00000001", "", "D1", 500, "+", 0, 0, "F", "2026-06-01", "N"});
        // The row goes in with "+" and loses it here, so the 500 expected later rests on how the
        // search reads a Null sign.
        Sql::executa(*db, "UPDATE movfolha SET afecta = NULL WHERE numfact = 'D1'");
    }

    // Keeps the order in which the search returns the sheets, so comparing this list also tests
    // the sorting.
    QStringList numeros(const FiltroFolhas& f)
    {
        QStringList r;
        for (const FolhaEncontrada& e : PesquisaFolhas(*db, f))
            r << e.numero;
        return r;
    }
};

} // namespace

TEST_F(PesquisaFolhasTeste, ListaPorDatasOuPorNumero)
{
    struct Caso {
        const char* nome;
        FiltroFolhas filtro;
        QStringList esperado;
    };
    // Sheet 0000000123 was inserted first and must come last; the "O" sheet 0000000007 must not
    // appear under nature "F".
    const QStringList todas = {"0000000001", "0000000002", "0000000003", "0000000123"};
    // The filter fields are nature, first date, last date and number. A range works only with two
    // real dates: with one missing or impossible, such as 2026-02-30, the sheets all come back. A
    // number wins over the range, and is matched in full, so "123" does not find 0000000123. From
    // 2026-03-21 to 2026-05-01, sheet 1 enters by its second line and sheet 123 by a date equal to
    // the end.
    const Caso casos[] = {
        {"sem filtros, por número", {"F", "", "", ""}, todas},
        {"zeros valem qualquer número", {"F", "", "", "0000000000"}, todas},
        {"uma linha no intervalo basta, extremos incluídos", {"F", "2026-03-21", "2026-05-01", ""},
         {"0000000001", "0000000123"}},
        {"intervalo sem folhas", {"F", "2026-07-01", "2026-12-31", ""}, {}},
        {"só a data inicial desliga o filtro", {"F", "2026-07-01", "", ""}, todas},
        {"data que não existe desliga o filtro", {"F", "2026-02-30", "2026-03-01", ""}, todas},
        {"o número, fora das datas", {"F", "2026-07-01", "2026-12-31", "0000000123"}, {"0000000123"}},
        {"número exacto", {"F", "", "", "123"}, {}},
        {"número de outra natureza", {"F", "", "", "0000000007"}, {}},
        {"ordenados por numord", {"O", "", "", ""}, {"0000000007"}},
        {"ordenados pelo número", {"O", "", "", "0000000007"}, {"0000000007"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(numeros(c.filtro), c.esperado) << c.nome;
}

TEST_F(PesquisaFolhasTeste, ValorEstadoDataEMesesDeCadaFolha)
{
    // Sorted by number, so indexes 0 to 3 are sheets 1, 2, 3 and 123.
    const std::vector<FolhaEncontrada> f = PesquisaFolhas(*db, {"F", "", "", ""});
    // Stops the test here if the count is wrong, since the checks below index into the vector.
    ASSERT_EQ(f.size(), 4u);
    // From the first line: its date and state; months of any year, in calendar order.
    EXPECT_EQ(f[0].data, "2026-03-20");
    EXPECT_EQ(f[0].aberto, "S");
    // 100.00 added and 25.50 taken away leave 74.50.
    EXPECT_EQ(f[0].total, Montante::deCentimos(10000 - 2550));
    EXPECT_EQ(f[0].meses, "Jan/Mar");
    // Both lines of sheet 2 are negative: -1234 - 1 = -1235 cents. A sheet total may be below
    // zero.
    EXPECT_EQ(f[1].total, Montante::deCentimos(-1235));
    EXPECT_EQ(f[1].meses, "Fevereiro");
    EXPECT_EQ(f[1].aberto, "N");
    EXPECT_EQ(f[2].total, Montante::deCentimos(500));
    // The only line of sheet 3 has an empty date, so no month is set and the text is empty rather
    // than a default month.
    EXPECT_EQ(f[2].meses, "");
    const std::vector<FolhaEncontrada> o = PesquisaFolhas(*db, {"O", "", "", ""});
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].meses, "Abril");
    // 90000 cents and 900 units are the same amount, reached through the two constructors.
    EXPECT_EQ(o[0].total, Montante::deUnidades(900));
}

TEST_F(PesquisaFolhasTeste, LinhasDeUmaFolhaComNumeroComBrancosFicamJuntas)
{
    linha({"0000000009", "01", "00000001", "2026-08-01", "E1", 100, "+", 0, 0, "F", "2026-08-01", "S"});
    // The trailing blank makes this a different text in the table. Grouping on the raw value would
    // give two sheets, of 100 and 200 cents, instead of one of 300.
    linha({"0000000009 ", "01", "00000001", "2026-09-01", "E2", 200, "+", 0, 0, "F", "2026-08-01", "S"});
    // The number filter must also accept the stored number with its blank; otherwise the total
    // would be 100 and the months just August.
    const std::vector<FolhaEncontrada> f = PesquisaFolhas(*db, {"F", "", "", "0000000009"});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].total, Montante::deCentimos(300));
    EXPECT_EQ(f[0].meses, "Ago/Set");
}

TEST(TextoMeses, UmMesPorExtensoVariosAbreviados)
{
    struct Caso {
        // Bit 0 is January and bit 11 December: 0b100 has bit 2 set, which gives March.
        std::bitset<12> meses;
        const char* texto;
    };
    // One bit gives the full name, several give the abbreviations joined by "/" in calendar order,
    // and none gives an empty text.
    const Caso casos[] = {{0b000000000000, ""},
                          {0b000000000100, "Março"},
                          {0b100000000000, "Dezembro"},
                          {0b000000000101, "Jan/Mar"},
                          {0b111111111111, "Jan/Fev/Mar/Abr/Mai/Jun/Jul/Ago/Set/Out/Nov/Dez"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TextoMeses(c.meses), QString::fromUtf8(c.texto)) << c.meses.to_string();
}

namespace {

// The payment-sheet window's search: every kind of line, filters by line.
class PesquisaJanela : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        // Sheet 5: supplier X under H1, supplier Y under H2.
        linha({"0000000005", "H1", "0000000X", "2026-01-01", "123", 10000, "+"});
        // The blank after H2 is deliberate: the heading is compared trimmed, on the stored side as
        // well as in the filter.
        linha({"0000000005", "H2 ", "0000000Y", "2026-01-01", "9", 3000, "-"});
        // Neither "+" nor "-": with sinalOutro at 0 these 7000 cents must not reach the total.
        linha({"0000000005", "H2", "0000000Y", "2026-01-01", "8", 7000, "N"});
        // Sheet 4: supplier X under H2, in capitals as another case.
        linha({"0000000004", "h2", "0000000x", "2026-01-01", "7", 100, "+"});
        // Salary lines: one where a sheet would begin is passed over; inside
        // a sheet it counts.
        linha({"0000000002", "H1", "0000000X", "2026-01-01", "1", 500, "+", 0, 0, "O"});
        // Sheet 6 begins with a supplier line, so it is listed, and its salary line below can then
        // match filters and add to the total. Sheet 2 has just a salary line and never begins.
        linha({"0000000006", "H9", "0000000Z", "2026-01-01", "1", 100, "+"});
        linha({"0000000006", "H1", "0000000X", "2026-01-01", "2", 200, "+", 0, 0, "O"});
        // The document filter joins type and number, so "FA" here and "123" in numfact make the
        // "FA123" searched for below.
        Sql::executa(*db, "UPDATE movfolha SET tipfact = 'FA'");
        Sql::executa(*db, "UPDATE movfolha SET aberto = 'S' WHERE numfolha = '0000000005'");
    }

    // Takes the filter by copy and sets what the cases share: no nature, and no value for lines
    // without a plus or minus sign. The cases then name just the filters they test.
    QStringList lista(FiltroFolhas f)
    {
        f.natureza = "";
        f.sinalOutro = 0;
        QStringList r;
        for (const FolhaEncontrada& e : PesquisaFolhas(*db, f))
            r << e.numero;
        return r;
    }
};

} // namespace

TEST_F(PesquisaJanela, FiltrosPorLinha)
{
    struct Caso {
        const char* nome;
        FiltroFolhas filtro;
        QStringList esperado;
    };
    const QStringList todas = {"0000000004", "0000000005", "0000000006"};
    // A filter left out of the braces is off, but one set to an empty text is on and matches
    // nothing here. Each filter may be met by a different line: supplier X with H2 finds sheet 5,
    // where X is under H1 and H2 belongs to Y. Sheet 4 stays out of these results because "h2" and
    // "0000000x" differ in case.
    const Caso casos[] = {
        {"sem filtros: folhas de fornecedores, por número", {}, todas},
        {"fornecedor exacto, linha de ordenados incluída", {.fornecedor = "0000000X"}, {"0000000005", "0000000006"}},
        {"fornecedor X e rubrica H2 em linhas diferentes", {.fornecedor = "0000000X", .conta = "H2"},
         {"0000000005"}},
        {"rubrica aparada dos dois lados", {.conta = " H2  "}, {"0000000005"}},
        {"linha de ordenados dentro da folha conta", {.conta = "H1"}, {"0000000005", "0000000006"}},
        {"fornecedor marcado e vazio", {.fornecedor = ""}, {}},
        {"rubrica marcada e vazia", {.conta = ""}, {}},
        {"documento: tipo e número juntos", {.documento = "FA123"}, {"0000000005"}},
        {"documento: a junção conta, não a divisão", {.documento = QString("F") + "A123"}, {"0000000005"}},
        {"documento inexistente", {.documento = "FA124"}, {}},
        {"os três filtros", {.fornecedor = "0000000Y", .conta = "H1", .documento = "FA9"}, {"0000000005"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lista(c.filtro), c.esperado) << c.nome;
}

TEST_F(PesquisaJanela, ValorComSinalNeutroAZero)
{
    const std::vector<FolhaEncontrada> f = PesquisaFolhas(*db, {.natureza = "", .sinalOutro = 0});
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1].numero, "0000000005");
    // The neutral line adds nothing: counted as "+" it would give 14000 cents, and as "-" zero, so
    // 7000 tells the three readings apart.
    EXPECT_EQ(f[1].total, Montante::deCentimos(10000 - 3000));
    EXPECT_EQ(f[1].aberto, "S");
    // 100 from the supplier line and 200 from the salary line inside the same sheet.
    EXPECT_EQ(f[2].total, Montante::deCentimos(300));
}

namespace {

class PesquisaLiquida : public FolhasTeste {};

} // namespace

// Net of withholdings: sign × (valor − descv), a Null descv deducting
// nothing; without the setting the gross values.
TEST_F(PesquisaLiquida, CadaLinhaMenosARetencaoComOSeuSinal)
{
    struct Caso {
        const char* numero;
        const char* afecta;
        int64_t valor;
        // No value here means a Null in the table, which is kept apart from a withholding of 0.
        std::optional<int64_t> descv;
    };
    // Net, sheet 3 keeps 10000 - 1000 = 9000 because a neutral sign adds unless sinalOutro says
    // otherwise. Sheet 5 takes each line's withholding before the sign: -(5000 - 500) - (2000 - 0)
    // = -6500; gross it is -7000.
    const Caso linhas[] = {
        {"0000000001", "+", 10000, 1000}, {"0000000002", "-", 10000, 1000}, {"0000000003", "N", 10000, 1000},
        {"0000000004", "+", 10000, std::nullopt}, {"0000000005", "-", 5000, 500}, {"0000000005", "-", 2000, 0},
    };
    for (const Caso& l : linhas) {
        linha({l.numero, "01", "00000001", "2026-03-01", "1", l.valor, l.afecta, l.descv.value_or(0)});
        // The row was written with 0 in place of the missing withholding, so the Null has to be
        // put in afterwards.
        if (!l.descv)
            Sql::executa(*db, "UPDATE movfolha SET descv = NULL WHERE numfolha = ?", {QString(l.numero)});
    }
    const std::pair<bool, std::vector<int64_t>> casos[] = {
        {true, {9000, -9000, 9000, 10000, -6500}},
        {false, {10000, -10000, 10000, 10000, -7000}},
    };
    for (const auto& [liquido, totais] : casos) {
        FiltroFolhas filtro{"F", "2026-03-01", "2026-03-31", ""};
        filtro.liquido = liquido;
        std::vector<int64_t> vistos;
        for (const FolhaEncontrada& f : PesquisaFolhas(*db, filtro))
            vistos.push_back(f.total.paraBD().toLongLong() / 100);
        EXPECT_EQ(vistos, totais) << liquido;
    }
}

namespace {

// The posting-notice window's listing: processed sheets of one kind, with
// their first line's notice.
class PesquisaAvisos : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        // Sheet 1: its first line open, another in every range.
        linha({"0000000001", "", "", "", "A", 100, "+", 0, 0, "F", "2026-03-10", "S"});
        // Processed and dated within March, yet sheet 1 is never expected: its first line is open,
        // and that line decides the state for the whole sheet.
        linha({"0000000001", "", "", "", "B", 100, "+", 0, 0, "F", "2026-03-10", "N"});
        // Sheet 2: "+" 100.00 and "-" 30.00, the second line alone in March;
        // the notice is its first line's.
        linha({"0000000002", "", "", "", "C", 10000, "+", 0, 0, "F", "2026-01-10"});
        linha({"0000000002", "", "", "", "D", 3000, "-", 0, 0, "F", "2026-03-05"});
        // Sheet 3: a line without date, neutral sign adding, no notice.
        linha({"0000000003", "", "", "", "E", 500, "N", 0, 0, "F", "2026-01-01"});
        linha({"0000000003", "", "", "", "F", 250, "N", 0, 0, "F", ""});
        // Sheet 4: a date that is no day; a notice date that is none either.
        linha({"0000000004", "", "", "", "G", 100, "-", 0, 0, "F", "2026-13-45"});
        // A salary sheet.
        linha({"", "", "", "", "H", 90000, "N", 0, 0, "O", "2026-04-30", "N", "0000000007"});
        // Line D gets notice X9 although it is the second line of sheet 2. If X9 appeared in the
        // listing, the notice would have been taken from the wrong line.
        for (const auto& [numfact, avnum, avdat] : {std::tuple{"C", "A1", "2026-04-01"}, std::tuple{"D", "X9", ""},
                                                    std::tuple{"G", "A2", "2026-02-30"},
                                                    std::tuple{"H", "S1", "2026-05-02"}})
            Sql::executa(*db, "UPDATE movfolha SET avnum = ?, avdat = ? WHERE numfact = ?", {avnum, avdat, numfact});
    }

    // Puts each sheet's fields into one text separated by "|", so an empty notice still leaves its
    // separators visible.
    QStringList lista(const char* natureza, const char* inicio, const char* fim)
    {
        QStringList r;
        for (const FolhaEncontrada& f : AvisosLancamento::folhas(*db, natureza, inicio, fim))
            r << QStringList{f.numero, f.data, f.total.paraTexto(), f.avnum, f.avdat}.join(u'|');
        return r;
    }
};

} // namespace

TEST_F(PesquisaAvisos, FolhasProcessadasComOAvisoDaPrimeiraLinha)
{
    // The total covers both lines, 100.00 - 30.00 = 70, and the date and notice are those of line
    // C.
    const QString f2 = "0000000002|2026-01-10|70|A1|2026-04-01";
    // 5.00 + 2.50 = 7.5, since the neutral sign adds in this listing; the two empty ends are the
    // missing notice number and date.
    const QString f3 = "0000000003|2026-01-01|7.5||";
    // Dates that are no calendar day come out as they are stored, instead of being blanked or
    // corrected.
    const QString f4 = "0000000004|2026-13-45|-1|A2|2026-02-30";
    struct Caso {
        const char* nome;
        const char* natureza;
        const char* inicio;
        const char* fim;
        QStringList esperado;
    };
    // In the range of 1 to 5 March, sheet 2 enters by line D on the last day and still shows its
    // full total of 70. In February it has no line, while sheet 3 stays through its undated line
    // and sheet 4 through its unreadable one.
    const Caso casos[] = {
        {"sem datas: todas as processadas", "F", "", "", {f2, f3, f4}},
        {"uma linha no intervalo basta, o fim incluído", "F", "2026-03-01", "2026-03-05", {f2, f3, f4}},
        {"sem linha no intervalo; datas vazias e ilegíveis sempre dentro", "F", "2026-02-01", "2026-02-28",
         {f3, f4}},
        {"uma só data desliga o filtro", "F", "2026-02-01", "", {f2, f3, f4}},
        {"ordenados", "O", "", "", {"0000000007|2026-04-30|900|S1|2026-05-02"}},
        {"ordenados fora do intervalo", "O", "2026-05-01", "2026-05-31", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lista(c.natureza, c.inicio, c.fim), c.esperado) << c.nome;
}
