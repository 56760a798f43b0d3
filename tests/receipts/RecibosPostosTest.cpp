#include "PostosNumeros.h"
#include "RecibosTeste.h"

#include "core/ErroBD.h"
#include "receipts/EmissaoRecibos.h"
#include "receipts/Recibos.h"

namespace {

const QString A = QStringLiteral("01.02.03.040506.A");
const QString B = QStringLiteral("07.08.09.101112.B");

QString folha(int ronda) { return QStringLiteral("%1").arg(ronda + 1, 10, 10, QLatin1Char('0')); }

// The receipt number a station types in a round: its own.
QString numeroTeclado(int ronda, int posto)
{
    return *EmissaoRecibos::numero(QStringLiteral("%1%2").arg(ronda + 1).arg(posto));
}

// The row of the list a round's stations all receipt: a supplier's on even
// rounds; on odd ones the sheet's Treasury row, which half the stations list
// under another heading (their searches saw the sheet at different moments):
// the Treasury has one receipt per sheet whatever the heading.
LancamentoRecibo linhaDaRonda(int ronda, int posto)
{
    LancamentoRecibo l;
    l.folha = folha(ronda);
    l.data = QStringLiteral("2026-03-10");
    const bool tesouraria = ronda % 2 == 1;
    l.fornecedor = tesouraria ? Recibos::Tesouraria : QStringLiteral("00000001");
    l.rubrica = tesouraria && posto % 2 == 1 ? B : A;
    l.valor = Montante::deCentimos(1000 + ronda);
    return l;
}

class ReciboPostos : public RecibosTeste, public testing::WithParamInterface<int> {};

} // namespace

// Every station receipts the same row of the list at once, each under the
// number it typed, round after round: the row gets one receipt, the
// winner's; a station refused is told so and records nothing.
TEST_P(ReciboPostos, UmReciboPorLinha)
{
    const int postos = GetParam();
    fornecedor("00000001", "Alfa");

    const LadoPosto lado = [](QSqlDatabase& d, int posto, int ronda) -> QString {
        const LancamentoRecibo linha = linhaDaRonda(ronda, posto);
        const QString numero = numeroTeclado(ronda, posto);
        // As the window: the checks before the question, then the record.
        if (const auto r = EmissaoRecibos::verifica(d, linha); r != EmissaoRecibos::Recusa::Nenhuma)
            return recusado(EmissaoRecibos::mensagem(r));
        pausaConfirmacao();
        const auto r = repeteConflitos([&] { return EmissaoRecibos::regista(d, linha, numero, "Tesouraria"); });
        if (r != EmissaoRecibos::Recusa::Nenhuma)
            return recusado(EmissaoRecibos::mensagem(r));
        return ganhou(numero);
    };
    const auto relatos = postosEmRondas(caminhoBase(), postos, RondasCorrida, lado);
    if (!relatos)
        return;

    const CorridaNumeros c =
        verificaNumerosUnicos(*relatos, EmissaoRecibos::mensagem(EmissaoRecibos::Recusa::JaRegistado));
    QStringList recibos;
    std::vector<int> porRonda(RondasCorrida);
    for (const Ganho& g : c.ganhos) {
        const LancamentoRecibo l = linhaDaRonda(g.ronda, g.posto);
        EXPECT_EQ(g.numero, numeroTeclado(g.ronda, g.posto));
        recibos << QStringList{g.numero, l.fornecedor, l.folha, l.rubrica}.join(u' ');
        ++porRonda[std::size_t(g.ronda)];
    }
    EXPECT_EQ(porRonda, std::vector<int>(RondasCorrida, 1));
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT numrecibo || ' ' || fornecedor || ' ' || numfolha || ' ' || rubrica "
                                   "FROM recibos"),
              ordenadas(recibos));
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM History").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Postos, ReciboPostos, testing::ValuesIn(postosCorrida()));
