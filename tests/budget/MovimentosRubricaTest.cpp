// The movements of a heading: their list, kinds, allocations and deletion.
#include "BaseOrcamento.h"

#include "budget/DotacoesRubrica.h"
#include "budget/MovimentosRubrica.h"
#include "budget/SomasOrcamento.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"

#include <QSqlQuery>

namespace {

// Exercises the movplano rows of a heading from reading to deletion, with each test inserting its
// rows through the base fixture. Reading covers the allocation totals, for the heading and for one
// cost centre, the display name of a movement and the ordered list. Deletion takes a record loaded
// beforehand, compares it with the stored row and leaves an audit row in History. Because of that,
// the deletion tests must load the record before calling elimina and load it again after any
// change.
class Movimentos : public BaseOrcamento {};

} // namespace

TEST_F(Movimentos, DotacoesDaRubricaEDoCentroDeCusto)
{
    // I 1000 at C1, R 200 at C2, A 50 at C1 (stored padded, as the entry
    // writes them), and rows of another heading that must not count.
    movimento(Rubrica, "I", M("1000"), "C1   ");
    movimento(Rubrica, "R", M("200"), "C2   ", "2026-02-01");
    movimento(Rubrica, "A", M("30"), "C1", "2026-03-01");
    movimento(Rubrica, "a", M("20"), "c1  ", "2026-03-02");
    movimento(Rubrica, "X", M("7"), "C1");
    // A row with no cost centre counts in the heading's revised total but in none of the centre
    // figures asked for below, not even when the centre asked for is null.
    movimento(Rubrica, "R", M("3"), QVariant());
    movimento(Rubrica, "R", M("11"), "ÇÃ1 ", "2026-04-02");
    movimento(Outra, "I", M("999"), "C1");

    struct Caso {
        QVariant centro;
        const char* inicialCentro;
        const char* revistaCentro;
    };
    // Centres match without regard to trailing blanks or case, accented letters included. For C1
    // the revised figure is 1000 - 30 - 20 = 950; the X row of 7 adds nothing.
    const Caso casos[] = {
        {"C1", "1000", "950"},   {"c1 ", "1000", "950"}, {"C2   ", "0", "200"},
        {"C9", "0", "0"},        {QVariant(), "0", "0"}, {"çã1", "0", "11"},
    };
    for (const Caso& c : casos) {
        const DotacoesRubrica d = LeDotacoesRubrica(db(), Rubrica, c.centro);
        EXPECT_EQ(d.inicial, M("1000")) << c.centro.toString().toStdString();
        // The heading's total does not depend on the centre asked for: 1000 + 200 - 30 - 20 + 3 +
        // 11 = 1164.
        EXPECT_EQ(d.revista, M("1164"));
        EXPECT_EQ(d.inicialCentro, M(c.inicialCentro)) << c.centro.toString().toStdString();
        EXPECT_EQ(d.revistaCentro, M(c.revistaCentro)) << c.centro.toString().toStdString();
    }
    // The heading's figures are the engine's own sums.
    const DotacoesRubrica d = LeDotacoesRubrica(db(), Rubrica, "C1");
    EXPECT_EQ(d.inicial, OrcamentoConta(db(), Rubrica, "I", {}));
    EXPECT_EQ(d.revista, OrcamentoRubrica(db(), Rubrica, std::nullopt, {}));
    // No movements: zeros.
    const DotacoesRubrica vazia = LeDotacoesRubrica(db(), "01.01.01", "C1");
    // The code asked for is a prefix of Rubrica, so zeros also show that headings match whole and
    // a parent does not gather its children.
    EXPECT_EQ(vazia.inicial, Montante());
    EXPECT_EQ(vazia.revistaCentro, Montante());
}

TEST_F(Movimentos, NomeDoTipo)
{
    struct Caso {
        const char* tipo;
        QVariant reposicao;
        const char* nome;
    };
    // The reposition flag changes the name of type R alone, where null reads as 0. Unknown and
    // empty types share one fallback name.
    const Caso casos[] = {
        {"I", 0, "Orçamento Inicial"},      {"I", 1, "Orçamento Inicial"},   {"R", 1, "Reposição"},
        {"R", 0, "Revisão - Reforço"},       {"R", QVariant(), "Revisão - Reforço"},
        {"A", 1, "Revisão - Anulação"},      {"X", 0, "Sem movimento"},       {"", QVariant(), "Sem movimento"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MovimentosRubrica::nomeTipo(c.tipo, c.reposicao), QString::fromUtf8(c.nome)) << c.tipo;
}

TEST_F(Movimentos, ListaPorCentroDeCustoEData)
{
    // Rows go in out of order, so the expected 1, 3, 2 can only come from sorting by centre first
    // and date second. The annulment keeps its stored amount, 3, without a sign.
    movimento(Rubrica, "R", M("2"), "C2", "2026-01-01");
    movimento(Rubrica, "A", M("3"), "C1", "2026-05-01");
    movimento(Rubrica, "I", M("1"), "C1", "2026-01-01");
    movimento(Outra, "I", M("9"), "C1", "2026-01-01");
    const QList<MovimentosRubrica::Movimento> l = MovimentosRubrica::le(db(), Rubrica);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].valor, M("1"));
    EXPECT_EQ(l[1].valor, M("3"));
    EXPECT_EQ(l[2].valor, M("2"));
    EXPECT_EQ(l[2].data, "2026-01-01");
}

TEST_F(Movimentos, LinhaDeFolhaComARubricaEOCentroDeCusto)
{
    Sql::executa(db(), "INSERT INTO movfolha (numfolha, conta, centrocusto) VALUES ('0000000001', ?, 'C1')",
                 {Rubrica});
    EXPECT_TRUE(MovimentosRubrica::usadoEmFolhas(db(), Rubrica, "C1   "));
    EXPECT_TRUE(MovimentosRubrica::usadoEmFolhas(db(), Rubrica, "c1"));
    EXPECT_FALSE(MovimentosRubrica::usadoEmFolhas(db(), Rubrica, "C2"));
    EXPECT_FALSE(MovimentosRubrica::usadoEmFolhas(db(), Outra, "C1"));
    // A null centre matches no sheet line, even though the heading itself has one.
    EXPECT_FALSE(MovimentosRubrica::usadoEmFolhas(db(), Rubrica, QVariant()));
}

TEST_F(Movimentos, EliminacaoComASuaLinhaDeHistorico)
{
    const qint64 corte = movimento(Outra, "A", M("50"), "C1   ");
    movimento(Outra, "I", M("500"), "C1   ");
    auto carregado = RegistoCarregado::le(db(), "movplano", {{"record", corte}});
    ASSERT_TRUE(carregado);

    // Refused by the configuration: nothing happens.
    ConfEliMovOrc = false;
    // The refusal must leave the loaded record usable, since the same one is deleted once the
    // setting is back on.
    EXPECT_THROW(MovimentosRubrica::elimina(db(), *carregado, sessao()), ErroBD);
    EXPECT_EQ(contaLinhas("movplano"), 2);
    ConfEliMovOrc = true;

    MovimentosRubrica::elimina(db(), *carregado, sessao());
    EXPECT_EQ(contaLinhas("movplano"), 1);
    QSqlQuery h = Sql::executa(db(), "SELECT Observa, Accao FROM History");
    ASSERT_TRUE(h.next());
    // The audit text carries the type and heading of the deleted row, so it depends on the values
    // loaded before the delete.
    EXPECT_EQ(h.value(0).toString(), "Eli.Orç. tp=A,01.02.03.040506.B");
    EXPECT_EQ(h.value(1).toString(), "Eliminação");
}

TEST_F(Movimentos, EliminacaoDeLinhaMudadaOuQueFalhaNaoDeixaNada)
{
    const qint64 r = movimento(Rubrica, "R", M("10"), "C1");
    auto carregado = RegistoCarregado::le(db(), "movplano", {{"record", r}});
    ASSERT_TRUE(carregado);

    // Changed since it was read: refused as a lock.
    Sql::executa(db(), "UPDATE movplano SET valor = ? WHERE record = ?", {M("11").paraBD(), r});
    // A plain EXPECT_THROW would accept any ErroBD; catching it lets the test tell the lock error
    // from other failures.
    try {
        MovimentosRubrica::elimina(db(), *carregado, sessao());
        ADD_FAILURE() << "eliminou";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(contaLinhas("History"), 0);

    // A delete that fails takes its audit row back with it.
    carregado = RegistoCarregado::le(db(), "movplano", {{"record", r}});
    // The record has just been read again with the value 11. With the old copy, the check for a
    // changed row would refuse first and the failing DELETE would not be reached.
    falhaEscrita(db(), "movplano", "DELETE");
    EXPECT_THROW(MovimentosRubrica::elimina(db(), *carregado, sessao()), ErroBD);
    EXPECT_EQ(contaLinhas("movplano"), 1);
    EXPECT_EQ(contaLinhas("History"), 0);
}
