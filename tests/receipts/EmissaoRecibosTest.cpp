#include "RecibosTeste.h"

#include "core/ErroBD.h"
#include "receipts/EmissaoRecibos.h"
#include "receipts/Recibos.h"

#include <QSqlQuery>

namespace {

using EmissaoRecibos::Recusa;

const QString A = QStringLiteral("01.02.03.040506.A");
const QString B = QStringLiteral("07.08.09.101112.B");
const QString Tesouro = QStringLiteral("O Tesoureiro da Fazenda Pública de Horta");

class Emissao : public RecibosTeste {
protected:
    void SetUp() override
    {
        RecibosTeste::SetUp();
        Sql::executa(*db, "INSERT INTO configura (local, ConvEuro) VALUES ('Horta', ?)",
                     {Montante::deCentimos(200482).paraBD()});
        fornecedor("00000001", "Alfa");
    }

    LancamentoRecibo linha(const QString& fornecedor, const QString& rubrica, int64_t centimos = 0) const
    {
        LancamentoRecibo l;
        l.folha = "0000000001";
        l.data = "2026-03-10";
        l.rubrica = rubrica;
        l.fornecedor = fornecedor;
        l.valor = Montante::deCentimos(centimos);
        return l;
    }

    // Every receipt as "numrecibo|fornecedor|numfolha|rubrica|valor|nomefor|ConvEuro".
    QStringList gravados() const
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT numrecibo, fornecedor, numfolha, rubrica, valor, nomefor, ConvEuro "
                                        "FROM recibos ORDER BY rowid");
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 7; ++i)
                c << Sql::texto(q.value(i));
            r << c.join(u'|');
        }
        return r;
    }
};

} // namespace

// A receipt number is a run of digits, padded to ten; anything else is none.
TEST(NumeroRecibo, DigitosPreenchidosOuNada)
{
    const struct {
        const char* escrito;
        std::optional<QString> numero;
    } casos[] = {
        {"123", "0000000123"},          {" 45 ", "0000000045"},   {"0000000007", "0000000007"},
        {"12345678901", "12345678901"}, {"", std::nullopt},       {"   ", std::nullopt},
        {"-12", std::nullopt},          {"+12", std::nullopt},    {"1,5", std::nullopt},
        {"1.5", std::nullopt},          {"12a", std::nullopt},    {"1 2", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmissaoRecibos::numero(QString::fromUtf8(c.escrito)), c.numero) << c.escrito;
}

// The checks in order: a negative amount, a receipt the row shows, one
// recorded for its key (a Treasury receipt by its sheet, whatever the
// heading); zero passes.
TEST_F(Emissao, VerificacoesPorOrdem)
{
    recibo("0000000005", "00000001", "0000000001", A);
    recibo("0000000006", "TESOU", "0000000001", B);
    LancamentoRecibo listado = linha("00000002", A, -1);
    listado.recibo = "0000000009";
    const struct {
        const char* caso;
        LancamentoRecibo linha;
        Recusa recusa;
    } casos[] = {
        {"negativo antes do mais", listado, Recusa::Negativo},
        {"já na lista", [&] { auto l = listado; l.valor = {}; return l; }(), Recusa::JaListado},
        {"registado para a chave", linha("00000001", A, 100), Recusa::JaRegistado},
        {"outra rubrica", linha("00000001", B, 100), Recusa::Nenhuma},
        {"outro fornecedor, valor zero", linha("00000002", A), Recusa::Nenhuma},
        {"tesouraria da folha noutra rubrica", linha(Recibos::Tesouraria, A, 100), Recusa::JaRegistado},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmissaoRecibos::verifica(*db, c.linha), c.recusa) << c.caso;
}

// The row as the list shows it, to two decimals; the supplier's name on
// file (none: empty), the Treasury's name; the configured rate. A second
// issue for one key, as from another station, writes nothing.
TEST_F(Emissao, RegistaOsValoresDaLinha)
{
    LancamentoRecibo alfa = linha("00000001", A);
    alfa.valor = Montante::deBruto(12345650);
    ASSERT_EQ(EmissaoRecibos::regista(*db, alfa, "0000000077", Tesouro), Recusa::Nenhuma);
    ASSERT_EQ(EmissaoRecibos::regista(*db, linha("00000099", B, 150), "0000000077", Tesouro), Recusa::Nenhuma);
    ASSERT_EQ(EmissaoRecibos::regista(*db, linha(Recibos::Tesouraria, B, 4200), "0000000078", Tesouro),
              Recusa::Nenhuma);
    EXPECT_EQ(EmissaoRecibos::regista(*db, alfa, "0000000079", Tesouro), Recusa::JaRegistado);
    EXPECT_EQ(EmissaoRecibos::regista(*db, linha(Recibos::Tesouraria, A, 1), "0000000080", Tesouro),
              Recusa::JaRegistado);
    const QString taxa = "20048200";
    EXPECT_EQ(gravados(), QStringList({"0000000077|00000001|0000000001|" + A + "|12345700|Alfa|" + taxa,
                                       "0000000077|00000099|0000000001|" + B + "|15000||" + taxa,
                                       "0000000078|TESOU|0000000001|" + B + "|420000|" + Tesouro + "|" + taxa}));
}

// A year without configuration records no rate.
TEST_F(Emissao, SemConfiguracaoSemTaxa)
{
    Sql::executa(*db, "DELETE FROM configura");
    ASSERT_EQ(EmissaoRecibos::regista(*db, linha("00000001", A, 100), "1", Tesouro), Recusa::Nenhuma);
    EXPECT_EQ(gravados(), QStringList{"1|00000001|0000000001|" + A + "|10000|Alfa|"});
}

// A receipt goes while it is as listed; gone already, nothing; changed
// since (a heading recoded), the lock and nothing deleted.
TEST_F(Emissao, EliminaSoOQueFoiListado)
{
    recibo("0000000001", "00000001", "0000000001", A);
    recibo("0000000002", "00000001", "0000000002", A);
    std::vector<ReciboRegistado> listados = RecibosRegistados::todos(*db);
    ASSERT_EQ(listados.size(), 2u);
    EXPECT_TRUE(EmissaoRecibos::elimina(*db, listados[0]));
    EXPECT_FALSE(EmissaoRecibos::elimina(*db, listados[0]));
    Sql::executa(*db, "UPDATE recibos SET rubrica = ?", {B});
    try {
        EmissaoRecibos::elimina(*db, listados[1]);
        ADD_FAILURE() << "deleted a changed receipt";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    ASSERT_EQ(RecibosRegistados::todos(*db).size(), 1u);
}
