#include "BaseTeste.h"
#include "Dados.h"
#include "PostosNumeros.h"

#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/Sql.h"
#include "sheets/AdicaoDocumento.h"
#include "sheets/FolhaPagamento.h"

namespace {

using Recusa = AdicaoDocumento::Recusa;

// The document a station adds in a round: one of its own, so that the
// number is all the stations contend for.
QString documento(int ronda, int posto) { return QStringLiteral("R%1P%2").arg(ronda).arg(posto); }

class NumeroFolhaPostos : public BaseTeste, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// Every station asks for a new sheet's number and adds a document of its own
// to it, all at once, round after round: a number goes to one sheet only, a
// station refused on it is told so and leaves its document waiting, with no
// line written.
TEST_P(NumeroFolhaPostos, CadaNumeroNumaSoFolha)
{
    const int postos = GetParam();
    Dados::fornecedor(*db, "00000001", "Fornecedor Um");
    Dados::linhaFolha(*db, {.numfolha = "0000000001", .fornecedor = "00000001", .numfact = "SEMENTE"});
    // Budget for every document: the number is all the stations contend for.
    Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES ('02.01.01.020101.A', 'I', ?, "
                      "'2026-01-01')",
                 {QVariant::fromValue(Montante::deUnidades(1000000))});
    for (int ronda = 0; ronda < RondasCorrida; ++ronda)
        for (int posto = 0; posto < postos; ++posto)
            Dados::documento(*db, {.numero = documento(ronda, posto)});

    const LadoPosto lado = [](QSqlDatabase& d, int posto, int ronda) -> QString {
        // As the window: "Novo Número", the number padded on leaving the
        // field, then "Adicionar" on a sheet with no line shown.
        const QString numero = PreencheEsquerda(FolhaPagamento::propostaNumero(d).value_or(QString()),
                                                FolhaPagamento::TamanhoNumero);
        pausaConfirmacao();
        const AdicaoDocumento::Resultado r = repeteConflitos([&] {
            return AdicaoDocumento::adiciona(
                d, {.numeroFolha = numero, .dataFolha = "2026-05-20", .linhasListadas = 0, .fornecedor = "00000001",
                    .tipo = "FA", .numero = documento(ronda, posto), .listado = std::nullopt},
                ValoresSessao());
        });
        if (r.recusa != Recusa::Nenhuma)
            return recusado(AdicaoDocumento::mensagem(r.recusa));
        return ganhou(numero);
    };
    const auto relatos = postosEmRondas(caminhoBase(), postos, RondasCorrida, lado);
    if (!relatos)
        return;

    const CorridaNumeros c = verificaNumerosUnicos(*relatos, AdicaoDocumento::mensagem(Recusa::NumeroTomado));
    QStringList linhas{"0000000001 SEMENTE"};
    QStringList documentos;
    for (int ronda = 0; ronda < RondasCorrida; ++ronda)
        for (int posto = 0; posto < postos; ++posto)
            if (!c.gravou[ronda][posto])
                documentos << documento(ronda, posto) + " A -";
    for (const Ganho& g : c.ganhos) {
        linhas << g.numero + ' ' + documento(g.ronda, g.posto);
        documentos << documento(g.ronda, g.posto) + " T " + g.numero;
    }
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT numfolha || ' ' || numfact FROM movfolha"), ordenadas(linhas));
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT numero || ' ' || situacao || ' ' || coalesce(folhanum, '-') FROM movfor"),
              ordenadas(documentos));
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM History").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Postos, NumeroFolhaPostos, testing::ValuesIn(postosCorrida()));
