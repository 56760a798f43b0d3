#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "app/RegistaPrograma.h"
#include "core/EntradaUtilizador.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "shell/Janelas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The text of `expressao` (a whole number) left-padded with zeros to `n`
// characters, in SQL both engines read alike.
QString zeros(const QString& expressao, int n)
{
    return QStringLiteral("substr('%1' || (%2), length('%1' || (%2)) - %3)")
        .arg(QString(n, u'0'), expressao)
        .arg(n - 1);
}

// A year of `movimentos` supplier documents, most processed in sheets of
// twenty lines, `esperando` of them waiting for a sheet, a commitment for
// one in ten, and the links, receipts, requisitions and budget movements
// that go with them: what the day's main windows could read whole.
void preencheAno(QSqlDatabase& db, int movimentos, int esperando)
{
    const auto serie = [&](int ate, const QString& insercao) {
        Sql::executa(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                             .arg(ate - 1)
                         + insercao);
    };
    const QString fornecedor = zeros(QStringLiteral("i % 50"), 8);
    const QString rubrica = QStringLiteral("'01.01.01.0101' || ") + zeros(QStringLiteral("i % 100"), 2) + " || '.A'";
    const QString data = QStringLiteral("'2026-' || ") + zeros(QStringLiteral("1 + i % 12"), 2) + " || '-' || "
                         + zeros(QStringLiteral("1 + i % 28"), 2);
    const QString folha = zeros(QStringLiteral("i / 20"), 10);
    Transacao t(db);
    serie(50, "INSERT INTO fornecedor (CODIGO, NOME) SELECT " + fornecedor
                  + ", 'Fornecedor de Exemplo Número ' || i || ', Lda' FROM n");
    serie(100, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) SELECT " + rubrica
                   + ", 'Rubrica de movimento número ' || i, 'M' FROM n");
    // Documents: processed (in a sheet), waiting, and requisition commitments.
    const QString situacao =
        QStringLiteral("CASE WHEN i < %1 THEN 'A' WHEN i % 10 = 9 THEN 'C' ELSE 'P' END").arg(esperando);
    const QString requisicao = QStringLiteral("i >= %1 AND i % 10 = 9").arg(esperando);
    serie(movimentos, "INSERT INTO movfor (rubrica, situacao, tipo, afecta, natureza, valor, data, datafolha, "
                      "centrocusto, fornecedor, numero, CativoAutomatico, folhanum) SELECT "
                          + rubrica + ", " + situacao + ", CASE WHEN " + requisicao + " THEN 'RE' ELSE 'FT' END, '+', "
                          + "CASE WHEN " + requisicao + " THEN 'R' ELSE 'F' END, 1000 + i * 7, " + data + ", " + data
                          + ", 'CC1', " + fornecedor + ", " + zeros("i", 10) + ", 0, " + folha + " FROM n");
    serie(movimentos, "INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, datafact, conta, "
                      "centrocusto, afecta, valor, natureza, aberto) SELECT "
                          + folha + ", " + data + ", " + fornecedor + ", 'FT', " + zeros("i", 10) + ", " + data + ", "
                          + rubrica + ", 'CC1', '+', 1000 + i * 7, 'F', CASE WHEN i % 200 < 20 THEN 'S' ELSE 'N' END "
                          + QStringLiteral("FROM n WHERE i >= %1 AND i % 10 <> 9").arg(esperando));
    serie(movimentos / 4, "INSERT INTO ligacao (folhanum, reqnum, fornecedor, facttipo, facnum, valorreq, valoratrib) "
                          "SELECT " + folha + ", " + zeros("i", 12) + ", " + fornecedor + ", 'FT', " + zeros("i", 10)
                              + ", 5000, 1000 FROM n");
    serie(movimentos / 4, "INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor) SELECT "
                              + zeros("i", 10) + ", " + fornecedor + ", " + folha + ", " + rubrica
                              + ", 1000 + i, 'Fornecedor de Exemplo' FROM n");
    serie(movimentos / 10, "INSERT INTO movreq (Numero, Data, Fornecedor, Para, Observa, Valor, valoriva, valtotal) "
                           "SELECT " + zeros("i", 12) + ", " + data + ", " + fornecedor
                               + ", 'Serviços', 'Requisição de exemplo', 5000, 0, 5000 FROM n");
    serie(movimentos / 10, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) SELECT " + rubrica
                               + ", 'CC1', " + data + ", 'R', 100000 + i FROM n");
    t.commit();
}

// A year given by PUBL_ANO_JANELAS ("movimentos" or "movimentos,esperando"),
// for measuring at a real year's size; by default a few thousand documents,
// a few waiting: whole-year reads would be far over the limit.
std::pair<int, int> tamanhoAno()
{
    int movimentos = 4000, esperando = 40;
    const QByteArray pedido = qgetenv("PUBL_ANO_JANELAS");
    if (!pedido.isEmpty() && std::sscanf(pedido.constData(), "%d,%d", &movimentos, &esperando) < 2)
        esperando = movimentos / 100;
    return {movimentos, esperando};
}

// What the lists on screen show, as bytes on the network: each row a data
// message (its header, and each shown column's length and text).
qint64 mostrado(QWidget* janela)
{
    qint64 bytes = 0;
    for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = v->model();
        // A header shows its view's model, counted once with the view.
        if (!m || !v->isVisible() || qobject_cast<QHeaderView*>(v))
            continue;
        const auto* tabela = qobject_cast<QTableView*>(v);
        const auto* arvore = qobject_cast<QTreeView*>(v);
        for (int r = 0; r < m->rowCount(); ++r) {
            bytes += 7;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!(tabela && tabela->isColumnHidden(c)) && !(arvore && arvore->isColumnHidden(c)))
                    bytes += 4 + m->index(r, c).data().toString().toUtf8().size();
        }
    }
    return bytes;
}

class LeiturasAbertura : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        QSqlDatabase& db = criaBaseAno(2026);
        if (!anosNoServidor())
            return;
        const auto [movimentos, esperando] = tamanhoAno();
        preencheAno(db, movimentos, esperando);
        entraComo(EntradaUtilizador::CodigoFornecedor, EntradaUtilizador::NomeFornecedor);
        AcertaDefinicoesRegionais();
        RegistaPrograma();
        proxy = proxyPara(caminhoBase());
        FicheiroBaseDados = BaseDados = atravesDe(*proxy, caminhoBase());
    }
    void TearDown() override
    {
        Janelas::limpa();
        for (QString* v : {&SimboloDecimal, &SimboloMilhares, &AgrupamentoDigitos, &FormatoDataCurta, &SepData})
            v->clear();
        BaseTeste::TearDown();
    }
    std::unique_ptr<ProxyCorte> proxy;
};

} // namespace

// Opening each of the day's main windows on a server year reads what its
// first view shows and little more: its own connection and its lookups
// within 100 KB besides the lists on screen, however large the year.
TEST_F(LeiturasAbertura, JanelaAbreComOQueMostra)
{
    SO_SERVIDOR("conta o que passa na rede entre o posto e o servidor");
    const struct {
        const char* chave;
        const char* janela;
    } janelas[] = {{"E04", "folhas de pagamento"}, {"E01", "documentos de fornecedores"},
                   {"mnucat", "cativos"},         {"R01", "requisições"},
                   {"E02", "orçamento"},          {"l0105", "recibos"}};
    constexpr qint64 Limite = 100 * 1024;
    for (const auto& j : janelas) {
        SCOPED_TRACE(j.janela);
        proxy->zeraContagem();
        std::unique_ptr<QWidget> w(Janelas::procura(QString::fromLatin1(j.chave))->fabrica());
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        const ProxyCorte::Contagem c = proxy->contagem();
        const qint64 vista = mostrado(w.get());
        std::printf("%-28s %9lld bytes recebidos (%lld mostrados), %4lld enviados, %3d instruções, "
                    "%3d idas e voltas\n",
                    j.janela, static_cast<long long>(c.recebidos), static_cast<long long>(vista),
                    static_cast<long long>(c.enviados), c.instrucoes, c.idasEVoltas);
        if (qEnvironmentVariableIsSet("PUBL_ANO_JANELAS"))
            for (const QByteArray& texto : c.textos)
                std::printf("    %s\n", texto.left(160).constData());
        EXPECT_LE(c.recebidos, Limite + vista);
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
