#include "ProxyCorte.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "controls/ChamadaGuardada.h"
#include "core/Dialecto.h"
#include "core/Ligacao.h"
#include "core/RegistoCarregado.h"
#include "core/Transacao.h"
#include "requisitions/EliminacaoRequisicao.h"
#include "requisitions/GravacaoRequisicao.h"

#include <QElapsedTimer>

#include <memory>
#include <optional>

using namespace RequisicoesTeste;

namespace {

using Corte = ProxyCorte::Corte;

const QString Rubrica = QStringLiteral("01.01.01.020101.A");

// A station's connection to a server year through a relay that cuts it at a
// point of a save, the save run as the requisition window runs it (the
// guarded call, which shows what went wrong): what the clerk is told against
// what the year holds.
class GravacaoCortada : public AnoRequisicoes {
protected:
    void SetUp() override
    {
        AnoRequisicoes::SetUp();
        if (!anosNoServidor())
            return;
        fornecedor(*db, "00000123", "Papelaria Central", "500100200", "CC1");
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M')", {Rubrica});
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, montante("100000").paraBD()});
        sessao.ano = "2026";
        sessao.cativos = true;
        sessao.codUtilizador = "07";
        sessao.nomeUtilizador = "RUI";
        proxy = proxyPara(caminhoBase());
        posto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
    }

    static GravacaoRequisicao::Dados dados(const QString& numero)
    {
        GravacaoRequisicao::Dados d{numero,          "2026-03-14",      "00000123",        "Papel",
                                    "Serviço A",     "Secção B",        montante("150"),   montante("26"),
                                    montante("176"), {}};
        d.linhas = {{"1", "Resmas de papel", montante("2"), montante("50"), montante("100"), montante("23"),
                     montante("23")},
                    {"2", "Canetas", montante("10"), montante("5"), montante("50"), montante("6"), montante("3")}};
        return d;
    }

    // The save of a committed requisition, as the window makes it; whether
    // it reported saved.
    bool grava(const QString& numero)
    {
        const auto g = comAmpulheta([&] {
            return GravacaoRequisicao::grava(posto->db(), dados(numero), GravacaoRequisicao::Cativo{"CC1", Rubrica, ""},
                                             std::nullopt, sessao);
        });
        return g && g->resultado == GravacaoRequisicao::Resultado::Gravada && g->cativada;
    }

    bool elimina(const QString& numero)
    {
        const auto carregada = RegistoCarregado::le(posto->db(), "movreq", {{"Numero", numero}});
        EXPECT_TRUE(carregada.has_value());
        const auto e = comAmpulheta([&] { return EliminacaoRequisicao::elimina(posto->db(), *carregada, sessao); });
        return e && e->resultado == EliminacaoRequisicao::Resultado::Eliminada;
    }

    // Rows of the requisition in the year: its header, lines, commitment and
    // audit rows.
    int linhas(const QString& numero)
    {
        return Sql::valor(*db,
                          "SELECT (SELECT count(*) FROM movreq WHERE Numero = ?) + (SELECT count(*) FROM linreq "
                          "WHERE Numero = ?) + (SELECT count(*) FROM movfor WHERE tipo = 'RE' AND numero = ?)",
                          {numero, numero, numero})
            .toInt();
    }
    int historico() { return Sql::valor(*db, "SELECT count(*) FROM History").toInt(); }

    ValoresSessao sessao;
    std::unique_ptr<ProxyCorte> proxy;
    std::unique_ptr<Ligacao> posto;
};

#define SO_SERVIDOR_CORTE SO_SERVIDOR("corta a ligação ao servidor a meio de uma gravação")

// A requisition's save and its deletion, each cut before its commit reaches
// the server, while the commit is on its way and right after its answer: the
// clerk reads "saved" exactly when the year holds it.
TEST_F(GravacaoCortada, GravacaoEEliminacaoDizemOQueOAnoGuarda)
{
    SO_SERVIDOR_CORTE;
    const struct {
        Corte corte;
        bool feita;
    } casos[] = {{Corte::AntesDoCommit, false}, {Corte::CommitACaminho, true}, {Corte::DepoisDaConfirmacao, true}};
    int n = 0;
    for (const auto& c : casos) {
        const QString numero = QStringLiteral("%1").arg(++n, 10, 10, QLatin1Char('0'));
        SCOPED_TRACE(numero.toStdString());
        RespostasDialogo respostas;
        const int registos = historico();
        proxy->arma(c.corte);
        EXPECT_EQ(grava(numero), c.feita);
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(respostas.textos(), c.feita ? QStringList() : QStringList{Dialecto::textoNadaGravado()});
        EXPECT_EQ(linhas(numero), c.feita ? 4 : 0);
        EXPECT_EQ(historico(), registos + (c.feita ? 1 : 0));
        if (!c.feita) {
            // Not saved: the same save, made again, is not refused as a
            // number already used.
            ASSERT_TRUE(grava(numero));
            EXPECT_EQ(linhas(numero), 4);
        }

        proxy = proxyPara(caminhoBase());
        posto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
        proxy->arma(c.corte);
        const int antes = historico();
        EXPECT_EQ(elimina(numero), c.feita);
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(respostas.textos().mid(c.feita ? 0 : 1),
                  c.feita ? QStringList() : QStringList{Dialecto::textoNadaGravado()});
        EXPECT_EQ(linhas(numero), c.feita ? 0 : 4);
        EXPECT_EQ(historico(), antes + (c.feita ? 1 : 0));
        proxy = proxyPara(caminhoBase());
        posto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
    }
}

// The server out of reach once the commit went out: after the wait, the
// clerk is told that the save may have been made and how to look.
TEST_F(GravacaoCortada, ServidorForaDeAlcanceDizQueAGravacaoPodeTerSidoFeita)
{
    SO_SERVIDOR_CORTE;
    // The program's wait of five seconds made three: refused at once, the
    // attempts go on until what is left is less than an attempt may wait
    // (2 s), and the clerk is told at once.
    constexpr int Desfecho = 3000;
    struct EsperaCurta {
        const int antes = Transacao::defineEsperaDesfecho(Desfecho);
        ~EsperaCurta() { Transacao::defineEsperaDesfecho(antes); }
    } espera;
    RespostasDialogo respostas;
    proxy->recusaDepoisDoCorte(true);
    proxy->arma(Corte::CommitACaminho);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(grava("0000000009"));
    EXPECT_GE(relogio.elapsed(), Desfecho - 2000);
    EXPECT_LT(relogio.elapsed(), 2 * Desfecho);
    EXPECT_EQ(respostas.textos(), QStringList{Dialecto::textoGravacaoIncerta()});
    EXPECT_EQ(linhas("0000000009"), 4);
}

// The line goes silent at the commit (no reset: a cable pulled, a VPN
// dropped): the save ends within the connection's bound and the wait for the
// server's answer, and the clerk reads what the year holds, as for a cut
// line: not made (the server's transaction still open, its session ended),
// made, and may have been made when the server cannot be reached again.
TEST_F(GravacaoCortada, LinhaCaladaDizOQueOAnoGuardaDentroDoLimite)
{
    SO_SERVIDOR_CORTE;
    constexpr int Rede = 2000, Desfecho = 3000;
    const EsperasCurtas esperas(Rede, Desfecho);
    const struct {
        Corte corte;
        bool recusa;
        bool feita;
        QString texto;
    } casos[] = {{Corte::SilencioAntesDoCommit, false, false, Dialecto::textoNadaGravado()},
                 {Corte::SilencioDepoisDoCommit, false, true, {}},
                 {Corte::SilencioDepoisDoCommit, true, true, Dialecto::textoGravacaoIncerta()}};
    int n = 20;
    for (const auto& c : casos) {
        const QString numero = QStringLiteral("%1").arg(++n, 10, 10, QLatin1Char('0'));
        SCOPED_TRACE(numero.toStdString());
        proxy = proxyPara(caminhoBase());
        posto = std::make_unique<Ligacao>(atravesDe(*proxy, caminhoBase()));
        proxy->recusaDepoisDoCorte(c.recusa);
        proxy->arma(c.corte);
        RespostasDialogo respostas;
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(grava(numero), c.feita && c.texto.isEmpty());
        // Found lost by the bound, not by an end the line told; and not
        // left to the relay's end of a silent line, half a minute on.
        EXPECT_GE(relogio.elapsed(), Rede - 500);
        EXPECT_LT(relogio.elapsed(), 2 * (Rede + Desfecho));
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(respostas.textos(), c.texto.isEmpty() ? QStringList() : QStringList{c.texto});
        EXPECT_EQ(linhas(numero), c.feita ? 4 : 0);
    }
}

} // namespace
