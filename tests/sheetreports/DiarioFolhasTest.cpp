/*
 * Checks how folhas groups movfolha rows into sheets for a period and a nature, straight against
 * the database and with no window. SetUp inserts one shared set of rows with amounts chosen so
 * that a sheet's sum tells which rows were taken. One test compares each sheet's number, date and
 * sum over several periods, another looks at the fields of the lines, and the last removes the
 * table to see the error.
 */
#include "AjudaFolhas.h"

#include "sheetreports/DiarioFolhas.h"

#include "core/ErroBD.h"

namespace {

using namespace DiarioFolhas;

class DiarioDeFolhas : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        // Inserted out of number order. Sheet 2: both bounds' day, every
        // sign, a withholding, a line of another day inside it, and one
        // stored with a trailing blank.
        linhaFolha({.numfolha = "0000000002", .datafolha = "2026-03-31", .valor = 10000, .numfact = "123"});
        // A Null nature counts as a supplier line and a Null sign as a plus, so sheet 1 adds up to
        // 700.
        linhaFolha({.numfolha = "0000000001", .natureza = {}, .datafolha = "2026-01-01", .afecta = {}, .valor = 700,
                    .conta = {}, .centrocusto = {}, .fornecedor = {}, .tipfact = {}});
        // The withholding leaves the sum alone: with 10000 above and 500 below, the sheet gives
        // 10000 - 3000 + 500 = 7500.
        linhaFolha({.numfolha = "0000000002", .datafolha = "2026-03-31", .afecta = "-", .valor = 3000,
                    .descv = 1000, .centrocusto = {}, .numfact = {}});
        // One cent on the day after: 7501 instead of 7500 shows that this line was let in.
        linhaFolha({.numfolha = "0000000002", .datafolha = "2026-04-01", .valor = 1});
        linhaFolha({.numfolha = "0000000002 ", .datafolha = "2026-03-31", .afecta = "N", .valor = 500,
                    .tipfact = "", .numfact = "9"});
        // No sheet date, or out of every window below but the widest.
        linhaFolha({.numfolha = "0000000003", .datafolha = ""});
        linhaFolha({.numfolha = "0000000004", .datafolha = "2025-12-31"});
        // A salary sheet: numbered by numord, no supplier; its document is
        // never printed.
        linhaFolha({.numfolha = {}, .numord = "0000000005", .natureza = "O", .datafolha = "2026-02-01",
                    .valor = 90000, .fornecedor = {}});
    }

    // Each sheet as "number date sum (cents)".
    QStringList lista(const Criterios& c)
    {
        QStringList r;
        // Stored amounts hold a hundred parts to the cent, so 75.00 comes as 750000 and gives
        // 7500.
        for (const Folha& f : folhas(*db, c))
            r << QString("%1 %2 %3").arg(f.numero, f.data).arg(f.soma.paraBD().toLongLong() / 100);
        return r;
    }
};

} // namespace

TEST_F(DiarioDeFolhas, FolhasPorNaturezaEPeriodo)
{
    struct Caso {
        const char* nome;
        Criterios criterios;
        QStringList esperado;
    };
    // In the second case only the one-cent line is in the period, so sheet 2 takes 2026-04-01 as
    // its date; in the third its first line is of 2026-03-31, and that date stands for the whole
    // sheet.
    const Caso casos[] = {
        {"fornecedores: extremos incluídos, sinais, retenção ignorada",
         {false, "2026-01-01", "2026-03-31"},
         {"0000000001 2026-01-01 700", "0000000002 2026-03-31 7500"}},
        {"a data e o número da folha são os da sua primeira linha no período",
         {false, "2026-04-01", "2026-04-01"},
         {"0000000002 2026-04-01 1"}},
        {"uma linha sem data nunca entra",
         {false, "2025-01-01", "2026-12-31"},
         {"0000000001 2026-01-01 700", "0000000002 2026-03-31 7501", "0000000004 2025-12-31 100"}},
        {"início depois do fim", {false, "2026-04-02", "2026-03-01"}, {}},
        {"limite que não é data", {false, "", "2026-12-31"}, {}},
        {"ordenados: só as suas linhas, por numord", {true, "2026-01-01", "2026-12-31"},
         {"0000000005 2026-02-01 90000"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lista(c.criterios), c.esperado) << c.nome;
}

TEST_F(DiarioDeFolhas, LinhasDaFolha)
{
    const std::vector<Folha> f = folhas(*db, {false, "2026-01-01", "2026-03-31"});
    ASSERT_EQ(f.size(), 2u);
    ASSERT_EQ(f[0].linhas.size(), 1u);
    const Linha& semValores = f[0].linhas[0];
    EXPECT_EQ(semValores.conta, "");
    EXPECT_EQ(semValores.centroCusto, "");
    EXPECT_EQ(semValores.fornecedor, "");
    EXPECT_EQ(semValores.documento, "");
    // Stored order within the sheet; the trailing-blank number in the same run.
    ASSERT_EQ(f[1].linhas.size(), 3u);
    const Linha& a = f[1].linhas[0];
    EXPECT_EQ(a.conta, "01.01.01.010101.A");
    EXPECT_EQ(a.centroCusto, "CC1");
    EXPECT_EQ(a.fornecedor, "00000001");
    EXPECT_EQ(a.documento, "FT123");
    EXPECT_EQ(a.valor, Montante::deUnidades(100));
    EXPECT_EQ(f[1].linhas[1].documento, ""); // no number
    EXPECT_EQ(f[1].linhas[1].valor, Montante::deUnidades(-30));
    EXPECT_EQ(f[1].linhas[2].documento, ""); // no type
    EXPECT_EQ(f[1].linhas[2].valor, Montante::deUnidades(5));

    // The salary row keeps the default type FT and number 1, so its empty document comes from its
    // nature and not from missing data.
    const std::vector<Folha> o = folhas(*db, {true, "2026-01-01", "2026-12-31"});
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].linhas[0].documento, "");
    EXPECT_EQ(o[0].linhas[0].fornecedor, "");
}

TEST_F(DiarioDeFolhas, LinhasIlegiveisDaoErro)
{
    administra("DROP TABLE movfolha");
    // An unreadable table must not look like a period without sheets, which gives an empty list.
    EXPECT_THROW(folhas(*db, {false, "2026-01-01", "2026-12-31"}), ErroBD);
}
