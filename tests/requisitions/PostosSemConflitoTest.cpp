#include "Corrida.h"
#include "PostosNumeros.h"
#include "RequisicoesTeste.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "requisitions/GravacaoRequisicao.h"

using namespace RequisicoesTeste;

namespace {

const QString Rubrica = QStringLiteral("01.01.01.020101.A");

class PostosSemConflito : public AnoRequisicoes {};

QString numero(int ronda, int posto) { return QStringLiteral("%1").arg(ronda * 100 + posto + 1, 10, 10, QLatin1Char('0')); }

} // namespace

// Eight stations save committed requisitions on one heading at once, round
// after round, each under its own number, with budget to spare: no rule of
// the program sets them against each other, so none is refused. Each save
// reads the heading's movements for its budget check and adds one; a
// server's tracking of what each write read sees the others' rows, and the
// saves it fails for that are run again until they go through.
TEST_F(PostosSemConflito, RequisicoesCativadasNumaRubricaPassamTodas)
{
    SO_SERVIDOR("oito postos de uma vez, num ano do servidor");
    constexpr int Postos = 8;
    fornecedor(*db, "00000123", "Papelaria Central", "500100200", "CC1");
    Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
    Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M')", {Rubrica});
    Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                 {Rubrica, montante("1000000").paraBD()});

    const LadoPosto lado = [](QSqlDatabase& d, int posto, int ronda) -> QString {
        ValoresSessao sessao;
        sessao.ano = "2026";
        sessao.cativos = true;
        sessao.codUtilizador = "07";
        sessao.nomeUtilizador = "RUI";
        GravacaoRequisicao::Dados dados{numero(ronda, posto), "2026-03-14", "00000123", "Papel", "", "",
                                        montante("150"),      montante("0"), montante("150"), {}};
        dados.linhas = {{"1", "Resmas de papel", montante("3"), montante("50"), montante("150"), montante("0"),
                         montante("0")}};
        const auto g = repeteConflitos([&] {
            return GravacaoRequisicao::grava(d, dados, GravacaoRequisicao::Cativo{"CC1", Rubrica, ""}, std::nullopt,
                                             sessao);
        });
        if (g.resultado != GravacaoRequisicao::Resultado::Gravada || !g.cativada)
            return QStringLiteral("recusada");
        return QStringLiteral("gravada");
    };
    const auto relatos = postosEmRondas(caminhoBase(), Postos, RondasCorrida, lado);
    if (!relatos)
        return;
    int gravadas = 0;
    for (int ronda = 0; ronda < RondasCorrida; ++ronda)
        for (int posto = 0; posto < Postos; ++posto) {
            const LadoProcesso& l = (*relatos)[std::size_t(ronda)][std::size_t(posto)];
            EXPECT_TRUE(l.correu && l.erro == 0 && l.valor == "gravada")
                << "ronda " << ronda << ", posto " << posto << ": erro " << l.erro << " " << l.valor.toStdString()
                << "\n"
                << l.saida.toStdString();
            // A save the server failed at its commit is over there: nothing
            // ends it again (the server would warn of no transaction).
            EXPECT_FALSE(l.saida.contains("WARNING")) << l.saida.toStdString();
            gravadas += l.valor == "gravada";
        }
    EXPECT_EQ(gravadas, Postos * RondasCorrida);
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM movreq").toInt(), Postos * RondasCorrida);
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM movfor WHERE tipo = 'RE'").toInt(), Postos * RondasCorrida);
}
