#include "FalhaForcada.h"
#include "RequisicoesTeste.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "requisitions/AcertoReqTrans.h"

#include <QSqlQuery>

using namespace RequisicoesTeste;
using AcertoReqTrans::Eliminacao;
using AcertoReqTrans::Movimento;

namespace {

class Acerto : public AnoRequisicoes {
protected:
    qint64 requisicao(const QString& numero, const QString& nome, const QVariant& codigo = {})
    {
        return requisicaoTransporte(*db, numero, nome, codigo);
    }
    qint64 movimento(const QString& tipo, const QString& numero, const QString& fornecedor = "",
                     const QVariant& valor = montante("10").paraBD())
    {
        return movimentoCativo(*db, tipo, numero, fornecedor, valor);
    }
    QStringList coluna(const QString& sql) { return colunaTexto(*db, sql); }
};

QStringList numeros(const QList<AcertoReqTrans::SemCodigo>& l)
{
    QStringList r;
    for (const auto& s : l)
        r << s.numero;
    return r;
}

QStringList nomes(const QList<AcertoReqTrans::Fornecedor>& l)
{
    QStringList r;
    for (const auto& f : l)
        r << f.codigo + ' ' + f.nome;
    return r;
}

} // namespace

// Only a code that is Null or blank is missing; the list goes by the stored
// name as a Portuguese reader orders it, whatever the case and accents.
TEST_F(Acerto, RequisicoesSemCodigoPeloNome)
{
    const qint64 r1 = requisicao("00001", "Transportes Zé");
    requisicao("00002", "Ávila Táxis", "");
    requisicao("00003", "autocarros do Sul", "   ");
    requisicao("00004", "Barcos", "00000007");
    requisicao("00005", "Barcos", " 7");
    const auto l = AcertoReqTrans::semFornecedor(*db);
    EXPECT_EQ(numeros(l), QStringList({"00003", "00002", "00001"}));
    EXPECT_EQ(l.last().record, r1);
    EXPECT_EQ(l.last().nome, "Transportes Zé");
}

// The suppliers of a name in any letter case, accented capitals included;
// a name no supplier bears lists them all by name. The name is bound, so an
// apostrophe in it is just a character.
TEST_F(Acerto, FornecedoresDoNomeOuTodos)
{
    fornecedor(*db, "00000003", "Transportes Ilhéus", "", "");
    fornecedor(*db, "00000001", "Táxis D'Ávila", "", "");
    fornecedor(*db, "00000002", "autocarros do Sul", "", "");
    const QStringList todos = {"00000002 autocarros do Sul", "00000001 Táxis D'Ávila",
                               "00000003 Transportes Ilhéus"};
    const std::pair<const char*, QStringList> casos[] = {
        {"Transportes Ilhéus", {"00000003 Transportes Ilhéus"}},
        {"TRANSPORTES ILHÉUS", {"00000003 Transportes Ilhéus"}},
        {"táxis d'ávila", {"00000001 Táxis D'Ávila"}},
        {"Transportes Ilheus", todos},
        {"Transportes", todos},
        {"", todos},
    };
    for (const auto& [nome, esperados] : casos)
        EXPECT_EQ(nomes(AcertoReqTrans::fornecedores(*db, QString::fromUtf8(nome))), esperados) << nome;
}

// Each listed requisition still without a code takes the one chosen, and
// every commitment row of "T" + its number takes it as supplier: not a
// purchase requisition's commitment of the same digits, nor rows of other
// kinds. A code given at another station meanwhile is kept with its rows;
// a row listed without a code is skipped.
TEST_F(Acerto, GravaCodigosNaRequisicaoENosCativos)
{
    const qint64 a = requisicao("00005", "Barcos");
    const qint64 b = requisicao("00006", "Barcos");
    const qint64 c = requisicao("00007", "Táxis");
    movimento("RE", "T00005", "00000099");
    movimento("RE", "T00005");
    movimento("RE", "00005", "00000099");
    movimento("FT", "T00005", "00000099");
    movimento("RE", "T00006", "00000099");
    movimento("RE", "T00007", "00000099");
    Sql::executa(*db, "UPDATE ReqTrans SET Fornecedor = '00000042' WHERE Record = ?", {b});

    const int n = AcertoReqTrans::grava(*db, {{a, "00005", "00000003"}, {b, "00006", "00000003"}, {c, "00007", " "}});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(coluna("SELECT coalesce(Fornecedor, 'Null') FROM ReqTrans ORDER BY Record"),
              QStringList({"00000003", "00000042", "Null"}));
    EXPECT_EQ(coluna("SELECT tipo || ' ' || numero || ' ' || fornecedor FROM movfor ORDER BY record"),
              QStringList({"RE T00005 00000003", "RE T00005 00000003", "RE 00005 00000099", "FT T00005 00000099",
                           "RE T00006 00000099", "RE T00007 00000099"}));
}

// A statement that fails leaves every requisition and row as it was.
TEST_F(Acerto, GravaFalhadaNadaMuda)
{
    const qint64 a = requisicao("00005", "Barcos");
    const qint64 b = requisicao("00006", "Barcos");
    movimento("RE", "T00005", "00000099");
    movimento("RE", "T00006", "00000099");
    FalhaForcada falha(*db, "BEFORE UPDATE", "movfor", "new.numero = 'T00006'");
    EXPECT_THROW(AcertoReqTrans::grava(*db, {{a, "00005", "00000003"}, {b, "00006", "00000003"}}), ErroBD);
    EXPECT_EQ(coluna("SELECT coalesce(Fornecedor, 'Null') FROM ReqTrans"), QStringList({"Null", "Null"}));
    EXPECT_EQ(coluna("SELECT fornecedor FROM movfor"), QStringList({"00000099", "00000099"}));
}

// Every row of each commitment number with more than one, purchase
// requisitions included, by number and then as written; a number with one
// row, and rows of other kinds, are not repeated.
TEST_F(Acerto, MovimentosRepetidos)
{
    const qint64 t2b = movimento("RE", "T00002", "00000001", {});
    movimento("RE", "T00001");
    const qint64 t2a = movimento("RE", "T00002", "00000002", montante("12.5").paraBD());
    const qint64 p1 = movimento("RE", "0000000001");
    const qint64 p2 = movimento("RE", "0000000001");
    const qint64 p3 = movimento("RE", "0000000001");
    movimento("FT", "T00003");
    movimento("FT", "T00003");
    movimento("RE", "T00003");

    const QList<Movimento> l = AcertoReqTrans::repetidos(*db);
    QList<qint64> records;
    for (const Movimento& m : l)
        records << m.record;
    EXPECT_EQ(records, QList<qint64>({p1, p2, p3, t2b, t2a}));
    EXPECT_EQ(l.at(3).valor, std::nullopt);
    const Movimento esperado{t2a, "T00002", "00000002", "2026-03-05", montante("12.5"), "01.01.01.020101.A", "CC1"};
    EXPECT_EQ(l.at(4), esperado);
}

// A row goes only while it is as listed and another row of its number is
// left: the last commitment row of a number never goes from here.
TEST_F(Acerto, EliminaUmDosRepetidos)
{
    movimento("RE", "T00002");
    movimento("RE", "T00002", "00000002");
    movimento("RE", "T00004");
    movimento("RE", "T00004");
    QList<Movimento> l = AcertoReqTrans::repetidos(*db);
    ASSERT_EQ(l.size(), 4);

    // Changed or deleted at another station since it was listed.
    Sql::executa(*db, "UPDATE movfor SET valor = ? WHERE record = ?", {montante("11").paraBD(), l.at(0).record});
    try {
        AcertoReqTrans::elimina(*db, l.at(0));
        ADD_FAILURE() << "uma linha alterada foi eliminada";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    Sql::executa(*db, "DELETE FROM movfor WHERE record = ?", {l.at(2).record});
    EXPECT_THROW(AcertoReqTrans::elimina(*db, l.at(2)), ErroBD);
    // T00004 is now down to its last row.
    EXPECT_EQ(AcertoReqTrans::elimina(*db, l.at(3)), Eliminacao::Unico);

    EXPECT_EQ(AcertoReqTrans::elimina(*db, l.at(1)), Eliminacao::Eliminado);
    EXPECT_EQ(coluna("SELECT numero || ' ' || fornecedor FROM movfor ORDER BY record"),
              QStringList({"T00002 ", "T00004 "}));
    EXPECT_TRUE(AcertoReqTrans::repetidos(*db).isEmpty());
}
