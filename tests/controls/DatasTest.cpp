/*
 * Checks how dates are read, written out, added to and taken apart, through the functions of
 * EDivDatas and the methods of Diversos. leData and formataData take today's date as an argument,
 * so their results do not hang on the clock, while methods such as GData and GDiaMes follow the
 * global FormatoDataCurta, which some tests change halfway. Accepted dates come back as yyyy-MM-dd
 * whatever order they were written in. Where a refusal reaches the user, a RespostasDialogo made
 * before the call collects the message, and the test compares its count and text.
 */
#include "DiaCorrente.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "core/ValoresRegionais.h"

namespace {

// GoogleTest builds a new Datas and runs SetUp for each test, so a test may set another format or
// separator without the next one in this fixture inheriting it.
class Datas : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
        SepData = QStringLiteral("-");
    }
    // Parts missing from a written date are taken from this day: "3" reads as 2006-06-03, "3112"
    // as 2006-12-31 and "-12-2006" as 2006-12-15.
    const QDate hoje{2006, 6, 15};
};

} // namespace

TEST_F(Datas, LeituraDeDatasEscritas)
{
    using R = EDivDatas::LeituraData;
    // composta is the year-month-day text put together from the parts read. It is compared just
    // for DiaInexistente, the refusal whose message shows it; a part out of range is refused as
    // ForaDoIntervalo.
    struct Caso {
        QString formato, texto, esperado;
        R::Recusa recusa;
        QString composta;
    };
    const QString dmy = QStringLiteral("dd-MM-yyyy");
    // Without separators the digits are cut by the widths in the format, and what is left over is
    // dropped: "311220069" loses its 9, as "31-12-2006-7" loses its fourth part. A day of 32 fails
    // on its range, but 31-04 passes the range and fails on the calendar, as does "3x", which gets
    // as far as the composed text "2006-12-3x".
    const Caso casos[] = {
        {dmy, "", "", R::Nenhuma, ""},
        {dmy, "   ", "", R::Nenhuma, ""},
        {dmy, "31122006", "2006-12-31", R::Nenhuma, ""},
        {dmy, "31-12-2006", "2006-12-31", R::Nenhuma, ""},
        {dmy, " 31 - 12 - 2006 ", "2006-12-31", R::Nenhuma, ""},
        {dmy, "311220069", "2006-12-31", R::Nenhuma, ""},
        {dmy, "3112", "2006-12-31", R::Nenhuma, ""},
        {dmy, "31-12", "2006-12-31", R::Nenhuma, ""},
        {dmy, "3", "2006-06-03", R::Nenhuma, ""},
        {dmy, "-12-2006", "2006-12-15", R::Nenhuma, ""},
        {dmy, "--", "2006-06-15", R::Nenhuma, ""},
        {dmy, "31-12-2006-7", "2006-12-31", R::Nenhuma, ""},
        {dmy, "29-02-2008", "2008-02-29", R::Nenhuma, ""},
        {dmy, "1-1-2000", "2000-01-01", R::Nenhuma, ""},
        // Two-digit years are no longer padded into year 6.
        {dmy, "311206", "", R::DiaInexistente, "0006-12-31"},
        {dmy, "31-12-06", "", R::DiaInexistente, "0006-12-31"},
        {dmy, "32-12-2006", "", R::ForaDoIntervalo, ""},
        {dmy, "31-13-2006", "", R::ForaDoIntervalo, ""},
        {dmy, "31-12-0", "", R::ForaDoIntervalo, ""},
        {dmy, "0-12-2006", "", R::ForaDoIntervalo, ""},
        {dmy, "31-04-2006", "", R::DiaInexistente, "2006-04-31"},
        {dmy, "29-02-2006", "", R::DiaInexistente, "2006-02-29"},
        {dmy, "29-02-1900", "", R::DiaInexistente, "1900-02-29"},
        {dmy, "3x-12-2006", "", R::DiaInexistente, "2006-12-3x"},
        {"MM-dd-yyyy", "12312006", "2006-12-31", R::Nenhuma, ""},
        {"yyyy-MM-dd", "20061231", "2006-12-31", R::Nenhuma, ""},
        {"yyyy-MM-dd", "2006-12-31", "2006-12-31", R::Nenhuma, ""},
        {"dd-yyyy-MM", "31200612", "2006-12-31", R::Nenhuma, ""},
        {"dd-MM-aaaa", "31-12-2006", "2006-12-31", R::Nenhuma, ""},
    };
    for (const Caso& c : casos) {
        const R r = EDivDatas::leData(c.texto, c.formato, QStringLiteral("-"), hoje);
        EXPECT_EQ(r.data, c.esperado) << c.formato.toStdString() << " " << c.texto.toStdString();
        EXPECT_EQ(r.recusa, c.recusa) << c.texto.toStdString();
        if (c.recusa == R::DiaInexistente) {
            EXPECT_EQ(r.composta, c.composta) << c.texto.toStdString();
        }
    }
}

// The separator argument serves to cut the written text; the date returned is in the stored form,
// with hyphens.
TEST_F(Datas, DataGuardadaUsaSempreHifenComOutroSeparador)
{
    const auto r = EDivDatas::leData(QStringLiteral("31/12/2006"), QStringLiteral("dd/MM/yyyy"),
                                     QStringLiteral("/"), hoje);
    EXPECT_EQ(r.data, "2006-12-31");
}

TEST_F(Datas, OrdemDoFormato)
{
    // The order is one letter a part, taken from the format's own sequence. A year written with
    // "a" counts as Y, so "aaaa/MM/dd" gives "YMD".
    EXPECT_EQ(EDivDatas::ordemData("dd-MM-yyyy", "-"), "DMY");
    EXPECT_EQ(EDivDatas::ordemData("MM-dd-yyyy", "-"), "MDY");
    EXPECT_EQ(EDivDatas::ordemData("yyyy-dd-MM", "-"), "YDM");
    EXPECT_EQ(EDivDatas::ordemData("aaaa/MM/dd", "/"), "YMD");
}

TEST_F(Datas, pDataMostraAsMensagensDeRecusa)
{
    // Four texts are read but two messages are expected: the blank one is refused nothing and the
    // good one is converted. The count is an ASSERT because the lines after it index the list and
    // would read past its end if a message were lacking.
    RespostasDialogo respostas;
    EXPECT_EQ(Diversos.pData(QStringLiteral("32-12-2006")), "");
    EXPECT_EQ(Diversos.pData(QStringLiteral("31-04-2006")), "");
    EXPECT_EQ(Diversos.pData(QStringLiteral("   ")), "");
    EXPECT_EQ(Diversos.pData(QStringLiteral("31-12-2006")), "2006-12-31");
    ASSERT_EQ(respostas.vistos(), 2);
    // A part out of range answers with the regional format, while a day the month does not have
    // answers with the composed date.
    EXPECT_EQ(respostas.textos()[0],
              "Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)");
    EXPECT_EQ(respostas.textos()[1], "Data Invalida\n2006-04-31");
    EXPECT_EQ(respostas.titulos()[0], "Varquelmont");
}

TEST_F(Datas, GDataEDataPorExtenso)
{
    EXPECT_EQ(Diversos.GData("2006-11-30"), "30-11-2006");
    // A time after the stored date is dropped.
    EXPECT_EQ(Diversos.GData("2006-11-30 10:15:00"), "30-11-2006");
    EXPECT_EQ(Diversos.GData(""), "");
    EXPECT_EQ(Diversos.GData("nada"), "");
    FormatoDataCurta = QStringLiteral("aaaa/MM/dd");
    EXPECT_EQ(Diversos.GData("2006-01-05"), "2006/01/05");

    EXPECT_EQ(Diversos.DataExtenso("2006-11-30"), "30 de Novembro de 2006");
    // The month goes through the same naming as Meses, so 13 is written out with its placeholder
    // and not refused. Parts without their leading zero, or with letters, give an empty text
    // instead.
    EXPECT_EQ(Diversos.DataExtenso("2006-13-01"), "01 de 13 - Não Defenido de 2006");
    EXPECT_EQ(Diversos.DataExtenso("2006-1-1"), "");
    EXPECT_EQ(Diversos.DataExtenso("2006-xx-01"), "");
}

// A stored date is read as Qt's parser reads it, whether it takes the quick
// way of a "yyyy-mm-dd" or not.
TEST_F(Datas, DataDaBaseComoOParserALe)
{
    // Near misses of the quick form: impossible days, a time or a letter after the tenth
    // character, one-digit parts, signs where digits belong, and other separators.
    const char* const casos[] = {"2026-03-05", "2026-02-30", "2024-02-29", "2026-13-01", "2026-00-10", "0000-01-01",
                                 "9999-12-31", " 2026-03-05", "2026-03-05 10:15", "2026-03-05x", "2026-3-5",
                                 "2026-03-5",  "2026/03/05", "20260305",   "2026-0a-05", "",
                                 "-026-03-05", "+2026-03-05"};
    for (const char* c : casos) {
        // The expectation is built with Qt alone: trim, keep ten characters, try the two-digit
        // form, then the loose one. "2026-03-05x" loses its x by the cut and is a good date.
        const QString t = QString::fromLatin1(c).trimmed();
        QDate esperada = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        // Eight characters is the shortest "yyyy-M-d" can be, as in "2026-3-5". "20260305" is as
        // long but has no hyphens, so it fails both forms.
        if (!esperada.isValid() && t.size() >= 8)
            esperada = QDate::fromString(t.left(10), QStringLiteral("yyyy-M-d"));
        EXPECT_EQ(EDivDatas::daBD(QString::fromLatin1(c)), esperada) << c;
    }
}

// Day and month in the order of the regional short date, whatever its order
// and separator.
TEST_F(Datas, DiaEMesNaOrdemDoFormato)
{
    // The year goes together with the separator that tied it on, and the one between day and month
    // stays: "d. M. yyyy" gives "5. 1", with no point at the end. A year in the middle, as in
    // "dd-yyyy-MM", leaves "05-01".
    const std::pair<const char*, const char*> casos[] = {
        {"dd-MM-yyyy", "05-01"}, {"yyyy/MM/dd", "01/05"}, {"MM.dd.yy", "01.05"},
        {"d. M. yyyy", "5. 1"},  {"aaaa-MM-dd", "01-05"}, {"dd-yyyy-MM", "05-01"},
    };
    for (const auto& [formato, esperado] : casos) {
        FormatoDataCurta = QString::fromLatin1(formato);
        EXPECT_EQ(Diversos.GDiaMes("2006-01-05"), esperado) << formato;
    }
    EXPECT_EQ(Diversos.GDiaMes(""), "");
    EXPECT_EQ(Diversos.GDiaMes("2006-02-30"), "");
}

TEST_F(Datas, Nomes)
{
    EXPECT_EQ(Diversos.Meses(3, true), "Março");
    EXPECT_EQ(Diversos.Meses(12, false), "Dez");
    EXPECT_EQ(Diversos.Meses(13, true), "13 - Não Defenido");
    // Zero is outside the range just as 13 is, and the short form gives the same placeholder as
    // the long one.
    EXPECT_EQ(Diversos.Meses(0, false), "0 - Não Defenido");
    // Days count from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(Diversos.Dias(1, true), "Domingo");
    EXPECT_EQ(Diversos.Dias(7, false), "Sáb");
    EXPECT_EQ(Diversos.Dias(8, true), "8 - Não Defenido");
    EXPECT_EQ(Diversos.MesesStr(2), "Fevereiro");
    // MesesStr gives an empty text for a month out of range, where Meses gives the placeholder.
    EXPECT_EQ(Diversos.MesesStr(13), "");
}

TEST_F(Datas, FormataData)
{
    struct Caso {
        QString data, formato;
        bool aceite;
        QString certa, trocada;
    };
    // Short runs of digits are split by what can be a day and a month: "45" is 4 May, "131" is 13
    // January, and "451" is refused, since neither 45 as a day nor 51 as a month exists. The year
    // is then that of hoje. The format may also spell the month "mm", and a year of 1899 is
    // refused.
    const Caso casos[] = {
        {"5", "dd-MM-yyyy", true, "2006-06-05", "05-06-2006"},
        {"131", "dd-MM-yyyy", true, "2006-01-13", "13-01-2006"},
        {"451", "dd-MM-yyyy", false, "", ""},
        {"45", "dd-MM-yyyy", true, "2006-05-04", "04-05-2006"},
        {"3112", "dd-MM-yyyy", true, "2006-12-31", "31-12-2006"},
        {"31-12-2006", "dd-MM-yyyy", true, "2006-12-31", "31-12-2006"},
        {"31122006", "dd-MM-yyyy", true, "2006-12-31", "31-12-2006"},
        {"2006-12-31", "yyyy-mm-dd", true, "2006-12-31", "2006-12-31"},
        {"2006/12/31", "aaaa/MM/dd", true, "2006-12-31", "2006/12/31"}, // the year written with "a"
        {"31122006", "dd-MM-aaaa", true, "2006-12-31", "31-12-2006"},
        {"31-04-2006", "dd-MM-yyyy", false, "", ""},
        {"31-12-1899", "dd-MM-yyyy", false, "", ""},
        {"123456", "dd-MM-yyyy", false, "", ""},
        {"  ", "dd-MM-yyyy", true, "", ""},
    };
    for (const Caso& c : casos) {
        QString formato = c.formato;
        // Both results start as "x", so the blank row, accepted with empty results, passes just
        // when the function really cleared them.
        QString trocada = QStringLiteral("x");
        QString certa = QStringLiteral("x");
        EXPECT_EQ(EDivDatas::formataData(c.data, formato, trocada, certa, hoje), c.aceite) << c.data.toStdString();
        if (c.aceite) {
            EXPECT_EQ(certa, c.certa) << c.data.toStdString();
            EXPECT_EQ(trocada, c.trocada) << c.data.toStdString();
        }
    }
    QString vazio;
    QString trocada;
    QString certa;
    EXPECT_TRUE(Diversos.FormataData("31-12-2006", vazio, trocada, certa));
    EXPECT_EQ(vazio, "dd-MM-yyyy"); // the caller's empty format takes the regional one
}

TEST_F(Datas, SomasEIntervalos)
{
    // Taken before the calls, so that GetDate is compared with a day no later than its own even if
    // midnight passes during the test.
    const QDate antes = QDate::currentDate();
    RespostasDialogo respostas;
    EXPECT_EQ(Diversos.DataAdd("d", 1, "2006-12-31"), "2007-01-01");
    // A day the target month lacks falls back to its last one: 31 January plus a month is 28
    // February, and 29 February 2008 plus a year is 28 February 2009.
    EXPECT_EQ(Diversos.DataAdd("m", 1, "2006-01-31"), "2006-02-28");
    EXPECT_EQ(Diversos.DataAdd("yyyy", 1, "2008-02-29"), "2009-02-28");
    EXPECT_EQ(Diversos.DataAdd("d", -1, "2008-03-01"), "2008-02-29");
    EXPECT_EQ(respostas.vistos(), 0);
    // Text that is no date comes back unchanged, with one message.
    EXPECT_EQ(Diversos.DataAdd("d", 1, "lixo"), "lixo");
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(respostas.textos().front(), "Erro Interno ( DataAdd )");
    EXPECT_THAT(Diversos.GetDate(), diaDesde(antes, "yyyy-MM-dd"));
    // DataAdd and GetDate keep to the stored form under another regional format, and no further
    // message appears.
    FormatoDataCurta = QStringLiteral("aaaa/MM/dd");
    EXPECT_EQ(Diversos.DataAdd("d", 1, "2006-12-31"), "2007-01-01");
    EXPECT_THAT(Diversos.GetDate(), diaDesde(antes, "yyyy-MM-dd"));
    EXPECT_EQ(respostas.vistos(), 1);

    struct Caso {
        QString de, ate;
        int anos, meses, dias;
    };
    // The counts agree with stepping from the date last reached: 2005-01-31 plus a year is
    // 2006-01-31, a month more is 02-28, another is 03-28, and two days reach 03-30. An end before
    // the start gives three zeros.
    const Caso casos[] = {
        {"2005-01-31", "2006-03-30", 1, 2, 2},
        {"2004-02-29", "2008-02-28", 4, 0, 0},
        {"2006-05-01", "2006-04-01", 0, 0, 0},
    };
    for (const Caso& c : casos) {
        Montante a;
        Montante m;
        Montante d;
        Diversos.DivideDiasMesesAnos(c.de, c.ate, a, m, d);
        EXPECT_EQ(a, Montante::deUnidades(c.anos)) << c.de.toStdString();
        EXPECT_EQ(m, Montante::deUnidades(c.meses)) << c.de.toStdString();
        EXPECT_EQ(d, Montante::deUnidades(c.dias)) << c.de.toStdString();
    }
    SepData = QStringLiteral("/");
    // Starts at 9 so that the 1 expected below can come just from the call, which here gets one
    // end as text and the other as a QDate.
    Montante a = Montante::deUnidades(9);
    Montante m;
    Montante d;
    Diversos.DivideDiasMesesAnos("2005-01-31", QVariant(QDate(2006, 3, 30)), a, m, d);
    EXPECT_EQ(a, Montante::deUnidades(1));
    Diversos.DivideDiasMesesAnos("", "2006-03-30", a, m, d);
    EXPECT_EQ(a, Montante::deUnidades(1)); // left as it was
}

TEST_F(Datas, MinutosEValoresRegionais)
{
    // Seconds are dropped, not rounded: 14 * 60 + 35 = 875 in spite of the 50 seconds.
    EXPECT_EQ(Diversos.DataToMinutes(QStringLiteral("14:35:50")), 875);
    EXPECT_EQ(Diversos.DataToMinutes(QTime(8, 5)), 485);
    EXPECT_EQ(Diversos.Get_locale(ValoresRegionais::FormatoData).toString(), "dd-MM-yyyy");
    Diversos.Set_locale(ValoresRegionais::SeparadorData, QStringLiteral("/"));
    // The plain number 29 reads the same setting as SeparadorData, which was changed a line
    // earlier.
    EXPECT_EQ(Diversos.Get_locale(29).toString(), "/");
    // Returns the separator to the value SetUp gives, as the setting outlives this test.
    Diversos.Set_locale(ValoresRegionais::SeparadorData, QStringLiteral("-"));
    EXPECT_FALSE(Diversos.Get_locale(99).isValid());
}
