/*
 * Checks the rules of purchase requisitions on a year's database: how a number is padded and the
 * next one proposed, what a stored requisition reads back as, and how its state, default heading
 * lines and permitted dates are worked out. The tests write rows into the tables and then ask the
 * rule, so the expected values follow from those rows. The date rule runs on two tables through
 * one parameterised fixture, which also sets both tables' switches.
 */
#include "BaseTeste.h"
#include "RequisicoesTeste.h"

#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/Sql.h"
#include "requisitions/DataPermitida.h"
#include "requisitions/EstadoRequisicao.h"
#include "requisitions/LinhasIdentificacao.h"
#include "requisitions/NumeroRequisicao.h"
#include "requisitions/Requisicao.h"

using namespace RequisicoesTeste;

namespace {

using Requisicoes = AnoRequisicoes;

} // namespace

TEST(NumeroRequisicao, PreenchidoComZerosADez)
{
    // Blanks around the text go first, then zeros fill it on the left up to ten characters: 42
    // becomes 0000000042. Letters are kept, empty text gives ten zeros, and ten characters pass
    // unchanged.
    EXPECT_EQ(NumeroRequisicao::normaliza("42"), "0000000042");
    EXPECT_EQ(NumeroRequisicao::normaliza(" 7 "), "0000000007");
    EXPECT_EQ(NumeroRequisicao::normaliza(""), "0000000000");
    EXPECT_EQ(NumeroRequisicao::normaliza("ABC"), "0000000ABC");
    EXPECT_EQ(NumeroRequisicao::normaliza("1234567890"), "1234567890");
}

TEST_F(Requisicoes, PropostaUmMaisQueOMaiorNumero)
{
    // The proposal comes back without the padding of the stored numbers: 0000000005 and 0000000009
    // give 10. Texts with letters are left out; 00000012X4 sorts above 0000000003, so a plain text
    // maximum would pick it instead of 3.
    struct Caso {
        QStringList guardados;
        const char* proposta;
    } casos[] = {
        {{}, "1"},
        {{"0000000001"}, "2"},
        {{"0000000005", "0000000009"}, "10"}, // gaps below do not count
        {{"0000000ABC"}, "1"},
        // A stored text never brings the proposal back onto a stored number.
        {{"0000000003", "0000000ABC", "00000012X4"}, "4"},
    };
    for (const Caso& c : casos) {
        Sql::executa(*db, QStringLiteral("DELETE FROM movreq"));
        for (const QString& n : c.guardados)
            requisicao(*db, {.numero = n});
        EXPECT_EQ(NumeroRequisicao::proposta(*db), c.proposta) << c.guardados.join(u',').toStdString();
    }
}

TEST_F(Requisicoes, PropostaQueNaoCabeEmDezAlgarismosERecusada)
{
    requisicao(*db, {.numero = "9999999999"});
    // One more than 9999999999 has eleven digits, so the call must throw; returning at all fails
    // the test.
    try {
        NumeroRequisicao::proposta(*db);
        FAIL() << "sem recusa";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
        EXPECT_TRUE(e.detalhe().contains("10 algarismos"));
    }
}

TEST_F(Requisicoes, LeARequisicaoGuardada)
{
    requisicao(*db, {.numero = "0000000005", .data = "2026-04-02", .fornecedor = "00000123", .para = "Papel",
                     .impa = "Serviço A", .impb = "Secção B", .centimosValor = 12345, .centimosIva = 2839});
    // Carries the mark RE but gets no row in movfor, so cativada below can come from the mark
    // alone.
    requisicao(*db, {.numero = "0000000006", .geroutipo = "RE"});

    const auto r = Requisicao::le(*db, "0000000005");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->data, "2026-04-02");
    EXPECT_EQ(r->fornecedor, "00000123");
    EXPECT_EQ(r->para, "Papel");
    EXPECT_EQ(r->impa, "Serviço A");
    EXPECT_EQ(r->impb, "Secção B");
    EXPECT_EQ(r->valor, Montante::deCentimos(12345));
    EXPECT_EQ(r->valorIva, Montante::deCentimos(2839));
    EXPECT_EQ(r->valorTotal, Montante::deCentimos(15184));
    EXPECT_FALSE(r->cativada);
    EXPECT_TRUE(Requisicao::le(*db, "0000000006")->cativada);
    // The number is matched as stored, so 5 does not find 0000000005; a caller must pad it first.
    EXPECT_FALSE(Requisicao::le(*db, "5"));
}

TEST_F(Requisicoes, EstadoLidoDaMarcaDoCativoEDasLigacoes)
{
    auto cativo = [&](const QString& numero) {
        Sql::executa(*db,
                     QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, situacao, natureza, afecta, valor) "
                                    "VALUES ('RE', ?, '00000001', 'C', 'R', 'N', ?)"),
                     {numero, QVariant::fromValue(Montante::deCentimos(5000))});
    };
    auto ligacao = [&](const QString& numero) {
        Sql::executa(*db, QStringLiteral("INSERT INTO ligacao (reqnum, folhanum, facttipo, facnum) "
                                         "VALUES (?, '0000000001', 'FA', '1')"),
                     {numero});
    };
    // Four steps through the states: no mark; mark and commitment; mark, commitment and link; mark
    // and link with no commitment row, which counts as wholly assigned.
    requisicao(*db, {.numero = "0000000001"});
    requisicao(*db, {.numero = "0000000002", .geroutipo = "RE"});
    cativo("0000000002");
    requisicao(*db, {.numero = "0000000003", .geroutipo = "RE"});
    cativo("0000000003");
    ligacao("0000000003");
    requisicao(*db, {.numero = "0000000004", .geroutipo = "RE"});
    ligacao("0000000004");
    // A transport requisition's commitment and links use "T" and its number.
    cativo("T0000000001");
    ligacao("T0000000001");

    EXPECT_EQ(estadoRequisicao(*db, "0000000001"), EstadoRequisicao::NaoCativada);
    EXPECT_EQ(estadoRequisicao(*db, "0000000002"), EstadoRequisicao::Cativada);
    EXPECT_EQ(estadoRequisicao(*db, "0000000003"), EstadoRequisicao::ParcialmenteAtribuida);
    EXPECT_EQ(estadoRequisicao(*db, "0000000004"), EstadoRequisicao::TotalmenteAtribuida);
    // A number without a requisition has no state, which differs from not committed.
    EXPECT_EQ(estadoRequisicao(*db, "0000000009"), std::nullopt);
}

TEST_F(Requisicoes, LinhasAEBPorOmissaoDasLinhasDeCabecalho)
{
    // The last filled line goes to b and the line just before it to a, even when that one is
    // empty: with CAB1 and CAB3 filled, b is CAB3 and a is the empty CAB2. CAB1 filled alone is
    // the exception: it goes to a, and b stays empty.
    struct Caso {
        QStringList cab; // CAB1..CAB5
        const char* a;
        const char* b;
    } casos[] = {
        {{"Direcção", "Serviço", "Secção", "", ""}, "Serviço", "Secção"},
        {{"Direcção", "", "", "", ""}, "Direcção", ""},
        {{"Direcção", "", "Secção", "", ""}, "", "Secção"},
        {{"1", "2", "3", "4", "5"}, "4", "5"},
        {{"", "", "", "", "Quinta"}, "", "Quinta"},
        {{"Direcção", "Serviço", "   ", "", ""}, "Direcção", "Serviço"}, // blanks are empty
        {{"", "", "", "", ""}, "", ""},
    };
    for (const Caso& c : casos) {
        QVariantMap campos;
        for (int i = 0; i < 5; ++i)
            campos.insert(QStringLiteral("CAB%1").arg(i + 1), c.cab[i]);
        configura(*db, campos);
        const LinhasIdentificacao l = LinhasIdentificacao::porOmissao(Configuracao::registo(*db));
        EXPECT_EQ(l.a, c.a) << c.cab.join(u'|').toStdString();
        EXPECT_EQ(l.b, c.b) << c.cab.join(u'|').toStdString();
    }
    Sql::executa(*db, QStringLiteral("DELETE FROM configura"));
    const LinhasIdentificacao nenhum = LinhasIdentificacao::porOmissao(Configuracao::registo(*db));
    EXPECT_TRUE(nenhum.a.isEmpty() && nenhum.b.isEmpty());
}

namespace {

// The date rule on the purchase and on the transport requisitions, each
// table with its own switch.
struct Tabela {
    const char* nome;
    const char* interruptor;
    const char* outro; // the other table's switch, which must not count
};

// Runs its tests once for each table; the helpers take the table and switch names from the
// parameter, so a test body names neither.
class OrdemDatas : public Requisicoes, public ::testing::WithParamInterface<Tabela> {
protected:
    void guarda(const QString& numero, const QVariant& data)
    {
        // A table name cannot be a bound value, so it goes into the text; the number and the date
        // are bound, and a null date is stored as null.
        Sql::executa(*db, QStringLiteral("INSERT INTO %1 (Numero, Data) VALUES (?, ?)").arg(GetParam().nome),
                     {numero, data});
    }
    void interruptor(const QVariant& valor, const QVariant& doOutro = QVariant())
    {
        configura(*db, {{GetParam().interruptor, valor}, {GetParam().outro, doOutro}});
    }
    bool permitida(const QString& data, const QString& numero)
    {
        return DataPermitida(*db, GetParam().nome, GetParam().interruptor, data, numero);
    }
};

} // namespace

TEST_P(OrdemDatas, ProximoNumeroMaiorOuAMaiorData)
{
    // Number 2 is left free: its next number, 3, sets its latest date, while 4 has no next number
    // and must not be earlier than the greatest date stored.
    guarda("0000000001", "2006-03-01");
    guarda("0000000003", "2006-03-10");
    interruptor(0, 1);
    // Number 0 stands below both rows, so its bound is the date of 1: 2006-03-01 passes and
    // 2006-03-02 does not.
    struct Caso {
        const char* numero;
        const char* data;
        bool permitida;
    } casos[] = {
        {"0000000002", "2006-03-11", false}, // after the next number's date
        {"0000000002", "2006-02-01", true},  // the lower number sets no bound
        {"0000000002", "2006-03-10", true},
        {"0000000004", "2006-03-09", false}, // before the latest date
        {"0000000004", "2006-03-10", true},
        {"0000000004", "2006-12-31", true},
        // The highest number, changed: held to the greatest date, its own included.
        {"0000000003", "2006-03-09", false},
        {"0000000003", "2006-03-10", true},
        {"0000000000", "2006-03-01", true},
        {"0000000000", "2006-03-02", false},
        // Not a day.
        {"0000000004", "2006-02-30", false},
        {"0000000004", "", false},
        {"0000000004", "10-03-2006", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(permitida(c.data, c.numero), c.permitida) << c.numero << " " << c.data;
}

TEST_P(OrdemDatas, UmOuNenhumValorNoInterruptorPermiteTudo)
{
    guarda("0000000001", "2006-03-01");
    guarda("0000000003", "2006-03-10");
    // Both dates asked for are ones the rule in force refuses: 2006-03-11 lies after the date of
    // 3, 2006-01-01 before the greatest. The other table's switch is 0 and must not bring the rule
    // back.
    for (const QVariant& v : {QVariant(1), QVariant()}) {
        interruptor(v, 0);
        EXPECT_TRUE(permitida("2006-03-11", "0000000002")) << v.toString().toStdString();
        EXPECT_TRUE(permitida("2006-01-01", "0000000004"));
    }
    Sql::executa(*db, QStringLiteral("DELETE FROM configura"));
    EXPECT_TRUE(permitida("2006-01-01", "0000000004"));
}

TEST_P(OrdemDatas, TabelaVaziaOuSemDatasNaoLimita)
{
    // The rule is in force here, so what passes does so for want of a date to compare with.
    interruptor(0);
    EXPECT_TRUE(permitida("2006-01-01", "0000000001"));
    // A next number without a date bounds nothing; a highest without one neither.
    guarda("0000000005", QVariant());
    EXPECT_TRUE(permitida("2006-12-31", "0000000004"));
    EXPECT_TRUE(permitida("2006-01-01", "0000000006"));
}

// The two entries cross their switches, and the table name ends the test's name, so a failure
// shows which table it is.
INSTANTIATE_TEST_SUITE_P(Tabelas, OrdemDatas,
                         ::testing::Values(Tabela{"movreq", "ReqPodeLancDatasAnt", "ReqTransPodeLancDatasAnt"},
                                           Tabela{"ReqTrans", "ReqTransPodeLancDatasAnt", "ReqPodeLancDatasAnt"}),
                         [](const ::testing::TestParamInfo<Tabela>& caso) { return std::string(caso.param.nome); });

TEST_F(Requisicoes, DataPermitidaRecusaNomesQueNaoSaoIdentificadores)
{
    // Names cannot be bound as values, so one that is not a plain identifier must be refused with
    // ErroBD, for the table as for the switch.
    EXPECT_THROW(DataPermitida(*db, "movreq; DROP TABLE movreq", "ReqPodeLancDatasAnt", "2006-01-01", "1"), ErroBD);
    EXPECT_THROW(DataPermitida(*db, "movreq", "x y", "2006-01-01", "1"), ErroBD);
}
