#include "PostosNumeros.h"
#include "RequisicoesTeste.h"

#include "core/ErroBD.h"
#include "requisitions/GravacaoRequisicao.h"
#include "requisitions/NumeroRequisicao.h"
#include "requisitions/ReqTrans.h"
#include "requisitions/ReqTransGravacao.h"

using namespace RequisicoesTeste;

namespace {

// The mark of what a station saves in a round: each saves its own, so that
// the number is all the stations contend for.
QString marca(int ronda, int posto) { return QStringLiteral("R%1P%2").arg(ronda).arg(posto); }

ValoresSessao sessao()
{
    ValoresSessao s;
    s.ano = QStringLiteral("2026");
    s.codUtilizador = QStringLiteral("01");
    s.nomeUtilizador = QStringLiteral("SUPERVISOR");
    return s;
}

class NumeroRequisicaoPostos : public AnoRequisicoes, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        AnoRequisicoes::SetUp();
        fornecedor(*db, "00000001", "Papelaria", "500000001", "CC1");
    }
};

using NumeroReqTransPostos = NumeroRequisicaoPostos;

} // namespace

// Every station saves a new requisition of two lines under the number
// proposed for it, all at once, round after round: a number holds one
// requisition only, with its own lines and audit row; a station refused on
// it is told so and writes no header, line or audit row.
TEST_P(NumeroRequisicaoPostos, CadaNumeroNumaSoRequisicao)
{
    const int postos = GetParam();
    requisicao(*db, {.numero = "0000000001"});
    linha(*db, {.numero = "0000000001"});

    const LadoPosto lado = [](QSqlDatabase& d, int posto, int ronda) -> QString {
        using namespace GravacaoRequisicao;
        Dados r;
        r.numero = NumeroRequisicao::proposta(d);
        r.data = QStringLiteral("2026-03-01");
        r.fornecedor = QStringLiteral("00000001");
        r.para = marca(ronda, posto);
        r.valor = montante("200");
        r.iva = montante("46");
        r.total = montante("246");
        for (const char* n : {"1", "2"})
            r.linhas.append({QString::fromLatin1(n), marca(ronda, posto) + '/' + QString::fromLatin1(n),
                             montante("1"), montante("100"), montante("100"), montante("23"), montante("23")});
        // As the window: the checks before the question, then the save.
        if (const auto recusa = verifica(d, r, "2026"))
            return recusado(recusa->mensagem);
        pausaConfirmacao();
        const Gravacao g = repeteConflitos([&] { return grava(d, r, std::nullopt, std::nullopt, sessao()); });
        if (g.resultado == Resultado::Duplicada)
            return recusado(MensagemDuplicada);
        if (g.resultado != Resultado::Gravada)
            return QStringLiteral("resultado %1").arg(int(g.resultado));
        return ganhou(NumeroRequisicao::normaliza(r.numero));
    };
    const auto relatos = postosEmRondas(caminhoBase(), postos, RondasCorrida, lado);
    if (!relatos)
        return;

    const CorridaNumeros c = verificaNumerosUnicos(*relatos, GravacaoRequisicao::MensagemDuplicada);
    QStringList cabecalhos{"0000000001 Material de escritório"};
    QStringList linhas{"0000000001 Resmas de papel"};
    QStringList historia;
    for (const Ganho& g : c.ganhos) {
        cabecalhos << g.numero + ' ' + marca(g.ronda, g.posto);
        for (const char* n : {"/1", "/2"})
            linhas << g.numero + ' ' + marca(g.ronda, g.posto) + QString::fromLatin1(n);
        historia << "Requisição Nº " + g.numero;
    }
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT Numero || ' ' || Para FROM movreq"), ordenadas(cabecalhos));
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT Numero || ' ' || Descricao FROM linreq"), ordenadas(linhas));
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT Observa FROM History"), ordenadas(historia));
}

// The same for transport requisitions, whose window checks the number
// before the question and the save checks it again.
TEST_P(NumeroReqTransPostos, CadaNumeroNumaSoRequisicao)
{
    const int postos = GetParam();
    requisicaoTransporte(*db, "00001", "Papelaria", "00000001");

    const LadoPosto lado = [](QSqlDatabase& d, int posto, int ronda) -> QString {
        const QString mensagem = QStringLiteral("Já existe este número!");
        ReqTrans r;
        r.numero = ReqTrans::proposta(d);
        r.c = QStringLiteral("Papelaria");
        r.d = marca(ronda, posto);
        r.data = QStringLiteral("2026-03-05");
        r.ival = montante("50");
        r.fornecedor = QStringLiteral("00000001");
        if (ReqTransGravacao::numeroExiste(d, r.numero))
            return recusado(mensagem);
        pausaConfirmacao();
        const ReqTransGravacao::Gravacao g = repeteConflitos(
            [&] { return ReqTransGravacao::grava(d, {r, std::nullopt, false, std::nullopt}, sessao()); });
        if (g.resultado == ReqTransGravacao::Resultado::NumeroExistente)
            return recusado(mensagem);
        if (g.resultado != ReqTransGravacao::Resultado::Gravada || g.record == 0)
            return QStringLiteral("resultado %1").arg(int(g.resultado));
        return ganhou(r.numero);
    };
    const auto relatos = postosEmRondas(caminhoBase(), postos, RondasCorrida, lado);
    if (!relatos)
        return;

    const CorridaNumeros c = verificaNumerosUnicos(*relatos, QStringLiteral("Já existe este número!"));
    QStringList gravadas{"00001 "};
    for (const Ganho& g : c.ganhos)
        gravadas << g.numero + ' ' + marca(g.ronda, g.posto);
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT Numero || ' ' || coalesce(D, '') FROM ReqTrans"), ordenadas(gravadas));
    EXPECT_EQ(linhasOrdenadas(*db, "SELECT numero FROM movfor"), QStringList());
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM History").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Postos, NumeroRequisicaoPostos, testing::ValuesIn(postosCorrida()));
INSTANTIATE_TEST_SUITE_P(Postos, NumeroReqTransPostos, testing::ValuesIn(postosCorrida()));
