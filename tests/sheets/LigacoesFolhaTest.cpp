/*
 * Checks the links that give part of a requisition's committed amount to a supplier's document:
 * the balance left on the document and the undoing of a link. liga() and cativo() write the rows
 * directly; LigacoesFolha::desfaz() then has to remove the link and give its amount back to the
 * commitment, or change neither. The outcome is a Desfeita value or an ErroBD, and cativos() and
 * nLigacoes() read the tables afterwards to confirm it.
 */
#include "BaseTeste.h"
#include "Dados.h"
#include "FalhaForcada.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "sheets/LigacoesFolha.h"

namespace {

using LigacoesFolha::Desfeita;
using LigacoesFolha::LigacaoMostrada;

Montante euros(qint64 e) { return Montante::deUnidades(e); }

class Ligacoes : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }

    // A link written as the attribution window writes it; its row.
    LigacaoMostrada liga(const QString& folha, const QString& facnum, Montante valorreq, Montante valoratrib,
                         const QString& reqnum = "0000000042", const QString& facttipo = "FA",
                         const QString& fornecedor = "00000001")
    {
        // RETURNING rowid yields the key of the new row in the same statement, and desfaz() is
        // later given it with the values shown. The date, cost centre, heading and notes written
        // here come back in the commitment row checked by DesfazerEmQualquerOrdemRepoeOCativo.
        const qint64 registo = Sql::valor(*db,
                     "INSERT INTO ligacao (folhanum, fornecedor, reqnum, valorreq, facttipo, facnum, valoratrib, "
                     "datareq, centrocusto, rubrica, obs1, obs2) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, '2026-02-14', 'CC7', '01.02.03.040506.B', 'Obs um', 'Obs dois') "
                     "RETURNING rowid",
                     {folha, fornecedor, reqnum, valorreq.paraBD(), facttipo, facnum, valoratrib.paraBD()})
                                   .toLongLong();
        return {.registo = registo,
                .fornecedor = fornecedor,
                .reqnum = reqnum,
                .facttipo = facttipo,
                .facnum = facnum,
                .valorreq = valorreq,
                .valoratrib = valoratrib};
    }

    void cativo(Montante valor)
    {
        // Uses the number that liga() takes by default, so both rows belong to one requisition.
        // bruto() counts ten-thousandths: 5 gives 50000, and dividing by 100 makes the 500 cents
        // wanted here.
        Dados::documento(*db, {.tipo = "RE", .numero = "0000000042", .situacao = "C", .natureza = "R",
                               .afecta = "N", .centimos = valor.bruto() / 100});
    }

    // The requisition's commitment rows as "valor" each.
    QStringList cativos()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT valor FROM movfor WHERE tipo = 'RE' ORDER BY record");
        while (q.next())
            r << Sql::montante(q.value(0)).paraTexto();
        return r;
    }

    int nLigacoes() { return Sql::valor(*db, "SELECT count(*) FROM ligacao").toInt(); }

    QSqlDatabase* db = nullptr;
};

} // namespace

TEST_F(Ligacoes, SaldoDoDocumentoDescontaLigacoesDeQualquerFolha)
{
    Dados::documento(*db, {.numero = "F1", .centimos = 10000});
    Dados::documento(*db, {.numero = "F2", .afecta = "N", .centimos = 2500});
    Dados::documento(*db, {.numero = "F3", .centimos = 7000});
    liga("0000000001", "F1", euros(100), euros(30));
    liga("0000000002", "F1", euros(100), Montante::deCentimos(2050));
    liga("0000000002", "F1", euros(100), euros(5), "0000000042", "ND");   // another type
    liga("0000000002", "F1", euros(100), euros(5), "0000000042", "FA", "00000002"); // another supplier
    liga("0000000002", "F3", euros(100), euros(70));

    // 100 less 30 and 20.50 is 49.50. The two links of 5 do not count, as supplier, type and
    // number must all match.
    EXPECT_EQ(LigacoesFolha::saldo(*db, "00000001", "FA", "F1"), Montante::deCentimos(4950));
    EXPECT_EQ(LigacoesFolha::saldo(*db, "00000001", "FA", "F2"), euros(25)); // unsigned, without links
    // A document used up has a balance of zero, which differs from nullopt, the answer when there
    // is no such document, even if a link names it as for supplier 00000002 below.
    EXPECT_EQ(LigacoesFolha::saldo(*db, "00000001", "FA", "F3"), Montante());
    EXPECT_EQ(LigacoesFolha::saldo(*db, "00000001", "FA", "F9"), std::nullopt);
    EXPECT_EQ(LigacoesFolha::saldo(*db, "00000002", "FA", "F1"), std::nullopt);
}

// A requisition committed for 100, given 60 to one invoice (40 left) and 40
// to another (row deleted): undone in either order it is 100 again.
TEST_F(Ligacoes, DesfazerEmQualquerOrdemRepoeOCativo)
{
    struct Caso {
        bool sessentaPrimeiro;
        QStringList depoisDaPrimeira;
    } casos[] = {{true, {"60"}}, {false, {"40"}}};
    for (const Caso& c : casos) {
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM ligacao");
        // No commitment row exists at this point, the two links having used it all. The first undo
        // must create one and the second add to it: 60, then 60 + 40 = 100, or 40, then 40 + 60.
        const LigacaoMostrada sessenta = liga("0000000001", "F1", euros(100), euros(60));
        const LigacaoMostrada quarenta = liga("0000000002", "F2", euros(40), euros(40));
        const LigacaoMostrada& primeira = c.sessentaPrimeiro ? sessenta : quarenta;
        const LigacaoMostrada& segunda = c.sessentaPrimeiro ? quarenta : sessenta;

        EXPECT_EQ(LigacoesFolha::desfaz(*db, primeira, "07"), Desfeita::Sim);
        EXPECT_EQ(cativos(), c.depoisDaPrimeira);
        EXPECT_EQ(nLigacoes(), 1);
        // Written again from the link.
        QSqlQuery q = Sql::executa(
            *db, "SELECT fornecedor, numero, data, datalanca, afecta, natureza, observa1, observa2, situacao, "
                 "folhanum, datafolha, utilizador, centrocusto, rubrica, CASE WHEN folhanum IS NULL THEN 'null' ELSE 'text' END FROM movfor");
        ASSERT_TRUE(q.next());
        QStringList campos;
        // toString() turns NULL into an empty string too, so the last column is what shows that
        // folhanum was written as empty text.
        for (int i = 0; i < 15; ++i)
            campos << q.value(i).toString();
        EXPECT_EQ(campos, QStringList({"00000001", "0000000042", "2026-02-14", "2026-02-14", "N", "R", "Obs um",
                                       "Obs dois", "C", "", "", "07", "CC7", "01.02.03.040506.B", "text"}));

        EXPECT_EQ(LigacoesFolha::desfaz(*db, segunda, "07"), Desfeita::Sim);
        EXPECT_EQ(cativos(), QStringList({"100"}));
        EXPECT_EQ(nLigacoes(), 0);
    }
}

TEST_F(Ligacoes, LigacaoMaiorQueOCativoFicaComoEstava)
{
    cativo(euros(5));
    const LigacaoMostrada l = liga("0000000001", "F1", euros(10), euros(20));
    // Here 5 are committed, the link gave 20 and the requisition value was 10. The refusal is a
    // return value, not an exception. A commitment smaller than the link is no reason by itself:
    // the test above gives 60 back to a commitment of 40.
    EXPECT_EQ(LigacoesFolha::desfaz(*db, l, "07"), Desfeita::ValorInferior);
    EXPECT_EQ(cativos(), QStringList({"5"}));
    EXPECT_EQ(nLigacoes(), 1);
}

// The grid is a picture: a link since undone or changed elsewhere is not
// taken for the one the user chose.
TEST_F(Ligacoes, LigacaoMexidaNoutroPostoNaoSeDesfaz)
{
    cativo(euros(40));
    const LigacaoMostrada l = liga("0000000001", "F1", euros(100), euros(60));
    for (const char* mudanca : {"UPDATE ligacao SET valoratrib = 1", "DELETE FROM ligacao"}) {
        // l keeps the values first shown, 60 included, so after either statement it no longer
        // matches the table.
        Sql::executa(*db, mudanca);
        try {
            LigacoesFolha::desfaz(*db, l, "07");
            ADD_FAILURE() << mudanca;
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado) << mudanca;
        }
        EXPECT_EQ(cativos(), QStringList({"40"}));
    }
}

TEST_F(Ligacoes, FalhaAoApagarALigacaoNaoMexeNoCativo)
{
    struct Caso {
        bool comCativo;
    } casos[] = {{true}, {false}};
    // With a commitment the undo has a row to add to; without one it has to create it. Neither
    // change may remain when the delete fails.
    for (const Caso& c : casos) {
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM ligacao");
        if (c.comCativo)
            cativo(euros(40));
        const LigacaoMostrada l = liga("0000000001", "F1", euros(100), euros(60));
        {
            // The forced failure lasts as long as falha lives. The inner block ends it before the
            // next round empties ligacao, which would fail too.
            const FalhaForcada falha(*db, "BEFORE DELETE", "ligacao");
            EXPECT_THROW(LigacoesFolha::desfaz(*db, l, "07"), ErroBD);
        }
        EXPECT_EQ(cativos(), c.comCativo ? QStringList({"40"}) : QStringList()) << c.comCativo;
        EXPECT_EQ(nLigacoes(), 1);
    }
}
