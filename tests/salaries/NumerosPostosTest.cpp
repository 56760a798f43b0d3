#include "SalariosTeste.h"
#include "PostosNumeros.h"

#include "core/ErroBD.h"
#include "salaries/FechoFolhaSalarios.h"
#include "salaries/FolhaSalarios.h"

#include <QSqlQuery>

namespace {

constexpr int LancamentosPorPosto = 2;

// The mark of a station's postings in a round: each closes its own, so that
// the number is all the stations contend for.
QString marca(int ronda, int posto) { return QStringLiteral("R%1P%2").arg(ronda).arg(posto); }

class NumeroFolhaSalariosPostos : public SalariosTeste, public testing::WithParamInterface<int> {};

} // namespace

// Every station closes a salary sheet of its own postings under the number
// proposed for a new sheet, all at once, round after round: a number closes
// one sheet only; a station refused on it is told so (with another number
// proposed) and leaves its postings pending, with no line written.
TEST_P(NumeroFolhaSalariosPostos, CadaNumeroNumaSoFolha)
{
    const int postos = GetParam();
    linhaFolha("0000000001", euros("1"));
    for (int ronda = 0; ronda < RondasCorrida; ++ronda)
        for (int posto = 0; posto < postos; ++posto)
            for (int i = 0; i < LancamentosPorPosto; ++i)
                Sql::executa(*db,
                             "INSERT INTO movfor (tipo, numero, afecta, natureza, situacao, valor, data, rubrica, "
                             "centrocusto, observa1) VALUES ('OR', 'ORDENADOS', 'N', 'O', 'A', ?, '2026-03-01', "
                             "'01.01.01.010101.A', 'CC1', ?)",
                             {euros("10").paraBD(), marca(ronda, posto)});

    const LadoPosto lado = [](QSqlDatabase& d, int posto, int ronda) -> QString {
        std::vector<qint64> records;
        Sql::percorre(d, "SELECT record FROM movfor WHERE observa1 = ? ORDER BY record", {marca(ronda, posto)},
                      [&records](const QSqlQuery& q) { records.push_back(q.value(0).toLongLong()); });
        // As the window: "Nova" proposes the number, the postings are added,
        // the checks run before the question, then the close.
        const QString numero = FolhaSalarios::propostaNumero(d);
        if (const auto r = FechoFolhaSalarios::verifica(d, numero, "2026-03-31", records.size(), "2026"))
            return recusado(r->mensagem);
        pausaConfirmacao();
        const FechoFolhaSalarios::Encerramento e =
            repeteConflitos([&] { return FechoFolhaSalarios::encerra(d, numero, "2026-03-31", records, "2026"); });
        if (e.recusa)
            return recusado(e.recusa->mensagem);
        if (e.linhasEscritas != LancamentosPorPosto)
            return QStringLiteral("%1 linhas escritas").arg(e.linhasEscritas);
        return ganhou(numero);
    };
    const auto relatos = postosEmRondas(caminhoBase(), postos, RondasCorrida, lado);
    if (!relatos)
        return;

    const CorridaNumeros c = verificaNumerosUnicos(
        *relatos, QStringLiteral("Já existe este número de folha, vou propor outro. Encerre novamente "));
    QStringList linhas{"0000000001"};
    QStringList lancamentos;
    for (int ronda = 0; ronda < RondasCorrida; ++ronda)
        for (int posto = 0; posto < postos; ++posto)
            if (!c.gravou[ronda][posto])
                for (int i = 0; i < LancamentosPorPosto; ++i)
                    lancamentos << marca(ronda, posto) + " A ";
    for (const Ganho& g : c.ganhos)
        for (int i = 0; i < LancamentosPorPosto; ++i) {
            linhas << g.numero;
            lancamentos << marca(g.ronda, g.posto) + " P " + g.numero;
        }
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT numord FROM movfolha"), ordenadas(linhas));
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT observa1 || ' ' || situacao || ' ' || coalesce(folhanum, '') "
                                   "FROM movfor"),
              ordenadas(lancamentos));
    EXPECT_EQ(conta("SELECT count(*) FROM History"), 0);
}

INSTANTIATE_TEST_SUITE_P(Postos, NumeroFolhaSalariosPostos, testing::ValuesIn(postosCorrida()));
