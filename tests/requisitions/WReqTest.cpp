#include "BaseTeste.h"
#include "JanelasTeste.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "controls/WAlert.h"
#include "controls/WPesqTabelas.h"
#include "core/MainMod.h"
#include "controls/AvisosCampo.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "requisitions/ui/WReq.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <optional>

using namespace JanelasTeste;
using namespace RequisicoesTeste;

namespace {

// The day the fixture holds the program's clock at, whenever a case runs.
const QDate Hoje = QDate::currentDate();

QString amd(const QDate& d) { return d.toString("yyyy-MM-dd"); }

class JanelaReq : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        relogio.emplace(QDateTime(Hoje, QTime(12, 0)));
        db = &criaBaseAno(Hoje.year());
        entraComo("01", "ANA");
        regionaisPortugueses();
        fornecedor(*db, "00000123", "Papelaria Central", "500100200", "CC1");
        fornecedor(*db, "00000007", "Obras Gerais", "500100300", "CC2");
        configura(*db, {{"CAB1", "Câmara Municipal"},
                        {"CAB2", "Divisão Financeira"},
                        {"CAB3", "Secção de Compras"},
                        {"ReqPodeLancDatasAnt", 0},
                        {"responsavel", "João Silva"}});
    }
    void TearDown() override
    {
        w.reset();
        relogio.reset();
        BaseTeste::TearDown();
    }

    // Opens the window shown and active, as the user has it.
    void abre()
    {
        w.reset(WReq::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        activa(w.get());
    }
    QSqlDatabase* db = nullptr;
    std::unique_ptr<WReq> w;
    std::optional<RelogioFixo> relogio;
};

} // namespace

TEST_F(JanelaReq, MenuAbreNoCantoComONumeroSeguinteENosDoisModos)
{
    RegistaPrograma();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    activa(&principal);
    principal.escolhe("R01");
    QMdiSubWindow* sub = principal.janela("WReq");
    ASSERT_NE(sub, nullptr);
    auto* j = qobject_cast<WReq*>(sub->widget());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), "Entrada de Requisições");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(j->minimumSize(), j->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);

    // An empty year: 1 proposed and selected, today's date, the lines a) and
    // b) from the heading lines, the signatory from the configuration.
    EXPECT_EQ(j->Numero->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), j->Numero);
    EXPECT_EQ(j->DataReq->ConteudoAMD(), amd(Hoje));
    EXPECT_EQ(j->Lina->text(), "Divisão Financeira");
    EXPECT_EQ(j->Linb->text(), "Secção de Compras");
    EXPECT_EQ(j->txtResponsavel->text(), "João Silva");
    EXPECT_EQ(j->txtAssina->text(), "");
    EXPECT_FALSE(j->Imprimir->isEnabled());
    EXPECT_TRUE(j->Cativa->isHidden());
    EXPECT_EQ(j->Fechar->width(), Ecra::px(2655));
    EXPECT_EQ(j->Grid1->columnCount(), 8);
    EXPECT_EQ(j->Grid1->rowCount(), 1);
    EXPECT_EQ(j->Grid1->horizontalHeaderItem(0)->text(), "Ord");
    EXPECT_EQ(j->Grid1->horizontalHeaderItem(7)->text(), "Total c/Iva");
    EXPECT_EQ(j->Grid1->columnWidth(1), Ecra::px(3000));
    EXPECT_EQ(j->Valor->Decimais(), 2);

    escreve(j->Numero, "1");
    EXPECT_EQ(j->Numero->text(), "0000000001");
    EXPECT_TRUE(j->Encerrar->isEnabled());

    // Reprint mode on the open window, then entry again.
    principal.escolhe("R02");
    EXPECT_EQ(principal.janela("WReq"), sub);
    EXPECT_FALSE(j->modoEntrada());
    EXPECT_FALSE(j->EliReq->isHidden());
    EXPECT_EQ(j->EliReq->geometry(), QRect(Ecra::px(6720), Ecra::px(4440), Ecra::px(2655), Ecra::px(375)));
    EXPECT_TRUE(j->Encerrar->isHidden());
    EXPECT_EQ(j->Imprimir->width(), Ecra::px(2655));
    principal.escolhe("R01");
    EXPECT_TRUE(j->modoEntrada());
    EXPECT_TRUE(j->EliReq->isHidden());
    EXPECT_FALSE(j->Encerrar->isHidden());
    EXPECT_EQ(j->Imprimir->width(), Ecra::px(1335));
    principal.close();
    Janelas::limpa();
}

// Opened in a day's last second, the window dates the requisition begun
// after midnight by the day then.
TEST_F(JanelaReq, NovaDepoisDaMeiaNoiteTemODiaSeguinte)
{
    relogio.emplace(QDateTime(Hoje, QTime(23, 59, 59)));
    abre();
    EXPECT_EQ(w->DataReq->ConteudoAMD(), amd(Hoje));
    escreve(w->Numero, "1");
    ASSERT_FALSE(w->Numero->hasFocus());
    relogio.emplace(QDateTime(Hoje.addDays(1), QTime(0, 0, 1)));
    w->Numero->setFocus(Qt::OtherFocusReason); // clears, as every entry does
    EXPECT_EQ(w->Numero->text(), "1");
    EXPECT_EQ(w->DataReq->ConteudoAMD(), amd(Hoje.addDays(1)));
}

TEST_F(JanelaReq, NumeroGuardadoMostraSeSoParaLeitura)
{
    requisicao(*db, {.numero = "0000000005", .data = amd(Hoje.addDays(-3)), .fornecedor = "00000123", .para = "Papel",
                     .impa = "Serviço A", .impb = "Secção B", .centimosValor = 10000, .centimosIva = 2300});
    requisicao(*db, {.numero = "0000000006", .fornecedor = "00000999", .geroutipo = "RE"});
    for (const char* n : {"0000000005", "0000000006"})
        linha(*db, {.numero = n});
    RespostasDialogo respostas;
    abre();
    EXPECT_EQ(w->Numero->text(), "7");

    escreve(w->Numero, "5");
    EXPECT_EQ(w->Numero->text(), "0000000005");
    EXPECT_EQ(w->Fornecedor->text(), "00000123");
    EXPECT_EQ(w->NomeFor->text(), "Papelaria Central");
    EXPECT_EQ(w->Contribuinte->text(), "500100200");
    EXPECT_EQ(w->TCCusto, "CC1");
    EXPECT_EQ(w->Para->text(), "Papel");
    EXPECT_EQ(w->Lina->text(), "Serviço A");
    EXPECT_EQ(w->Linb->text(), "Secção B");
    EXPECT_EQ(w->DataReq->ConteudoAMD(), amd(Hoje.addDays(-3)));
    EXPECT_EQ(w->Valor->valor(), Montante::deCentimos(10000));
    EXPECT_EQ(w->Iva->valor(), Montante::deCentimos(2300));
    EXPECT_EQ(w->Total->valor(), Montante::deCentimos(12300));
    EXPECT_TRUE(w->Imprimir->isEnabled());
    for (QWidget* c : std::initializer_list<QWidget*>{w->Adicionar, w->Eliminar, w->Encerrar, w->Fornecedor,
                                                      w->NomeFor, w->Contribuinte, w->Para, w->Lina, w->Linb,
                                                      w->Valor, w->Iva, w->Total, w->DataReq})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // Not committed: "&Cativar" beside a narrowed "&Fechar".
    EXPECT_FALSE(w->Cativa->isHidden());
    EXPECT_EQ(w->Fechar->width(), Ecra::px(1335));
    EXPECT_TRUE(w->Fechar->hasFocus()); // the next control still enabled

    // Esc: back to the number field, cleared, the next number proposed.
    QTest::keyClick(w->Fechar, Qt::Key_Escape);
    EXPECT_TRUE(w->Numero->hasFocus());
    EXPECT_EQ(w->Numero->text(), "7");
    EXPECT_EQ(w->Para->text(), "");
    EXPECT_EQ(w->Lina->text(), "Divisão Financeira");
    EXPECT_EQ(w->Valor->valor(), Montante());
    EXPECT_TRUE(w->Cativa->isHidden());
    EXPECT_TRUE(w->DataReq->isEnabled());

    // Committed, and its supplier gone from the file: no "&Cativar"; the
    // supplier's fields keep what they held.
    escreve(w->Numero, "6");
    EXPECT_EQ(w->Fornecedor->text(), "00000999");
    EXPECT_EQ(w->NomeFor->text(), "");
    EXPECT_TRUE(w->Cativa->isHidden());
    EXPECT_EQ(w->Fechar->width(), Ecra::px(2655));

    // A new number after a stored one enables what a new requisition needs.
    QTest::keyClick(w->Fechar, Qt::Key_Escape);
    escreve(w->Numero, " 42");
    EXPECT_EQ(w->Numero->text(), "0000000042");
    for (QWidget* c : std::initializer_list<QWidget*>{w->Adicionar, w->Eliminar, w->Encerrar, w->Fornecedor,
                                                      w->Para, w->Lina, w->Linb, w->DataReq})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w->Imprimir->isEnabled());
    EXPECT_FALSE(w->Valor->isEnabled()); // only loading enables the totals
    EXPECT_TRUE(w->DataReq->txtData->hasFocus());
    EXPECT_EQ(respostas.vistos(), 0);

    // With the date order switched off the stored date may be changed.
    configura(*db, {{"ReqPodeLancDatasAnt", QVariant()}});
    QTest::keyClick(w->DataReq->txtData, Qt::Key_Escape);
    escreve(w->Numero, "5");
    EXPECT_TRUE(w->DataReq->isEnabled());
    EXPECT_EQ(w->Lina->text(), "Serviço A");
}

TEST_F(JanelaReq, PesquisaDeRequisicoes)
{
    requisicao(*db, {.numero = "0000000005", .para = "Papel"});
    RespostasDialogo respostas;
    abre();
    QStringList titulos;
    respostas.responde([&](QDialog& d) {
        auto& p = static_cast<WPesqTabelas&>(d);
        for (int c = 0; c < 5; ++c)
            titulos << p.Lista->model()->headerData(c, Qt::Horizontal).toString();
        p.Lista->setCurrentIndex(p.Lista->model()->index(0, 0));
        p.escolhe();
        return d.result();
    });
    w->Para->setText("escrito antes");
    w->Command1->click();
    EXPECT_EQ(titulos, QStringList({"Numero", "Data", "Fornecedor", "Para", "Valor"}));
    EXPECT_EQ(w->Numero->text(), "0000000005");
    EXPECT_EQ(w->Para->text(), "Papel");
    EXPECT_TRUE(w->Imprimir->isEnabled());

    // A cancelled list: 0000000000, a number like any other.
    w->Command1->click();
    EXPECT_EQ(w->Numero->text(), "0000000000");
    EXPECT_FALSE(w->Imprimir->isEnabled());
    EXPECT_TRUE(w->Encerrar->isEnabled());
}

TEST_F(JanelaReq, FornecedorPreenchidoOuMarcadoSemCaixa)
{
    RespostasDialogo respostas;
    abre();
    escreve(w->Numero, "");
    escreve(w->DataReq->txtData, "");
    // Left empty, it is looked up as 00000000.
    escreve(w->Fornecedor, "");
    EXPECT_EQ(w->Fornecedor->text(), "00000000");
    EXPECT_TRUE(w->fornecedor()->inexistente());
    QTest::keyClick(w->Para, Qt::Key_Backtab);
    // 123 becomes 00000123 and shows its supplier.
    escreve(w->Fornecedor, "123");
    EXPECT_EQ(w->Fornecedor->text(), "00000123");
    EXPECT_EQ(w->NomeFor->text(), "Papelaria Central");
    EXPECT_EQ(w->Contribuinte->text(), "500100200");
    EXPECT_EQ(w->TCCusto, "CC1");
    EXPECT_TRUE(w->Para->hasFocus());
    const QColor normal = w->Fornecedor->palette().color(QPalette::Text);
    EXPECT_NE(normal, QColor(Qt::red));

    // Not in the file: red, the message in the name, no box, the focus goes on.
    QTest::keyClick(w->Para, Qt::Key_Backtab);
    escreve(w->Fornecedor, "999");
    EXPECT_EQ(w->Fornecedor->text(), "00000999");
    EXPECT_EQ(w->NomeFor->text(), "Fornecedor Inexistente !");
    EXPECT_EQ(w->Contribuinte->text(), "");
    EXPECT_EQ(w->TCCusto, "CC1");
    for (QLineEdit* c : {w->Fornecedor, w->NomeFor, w->Contribuinte})
        EXPECT_EQ(c->palette().color(QPalette::Text), QColor(Qt::red)) << c->objectName().toStdString();
    EXPECT_TRUE(w->fornecedor()->inexistente());
    EXPECT_TRUE(w->Para->hasFocus());
    EXPECT_EQ(respostas.vistos(), 0);

    // Clearing the window keeps the mark; only a supplier found takes it off.
    QTest::keyClick(w->Para, Qt::Key_Escape);
    EXPECT_EQ(w->Fornecedor->text(), "");
    EXPECT_TRUE(w->fornecedor()->inexistente());
    EXPECT_EQ(w->Fornecedor->palette().color(QPalette::Text), QColor(Qt::red));
    escreve(w->Numero, "");
    escreve(w->DataReq->txtData, "");
    // A blocked supplier passes: only its existence counts.
    Sql::executa(*db, "INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('B', 'Bloq.', 1, 'x')");
    Sql::executa(*db, "UPDATE fornecedor SET SITUACAO = 'B' WHERE CODIGO = '00000007'");
    escreve(w->Fornecedor, "7");
    EXPECT_EQ(w->NomeFor->text(), "Obras Gerais");
    EXPECT_FALSE(w->fornecedor()->inexistente());
    for (QLineEdit* c : {w->NomeFor, w->Contribuinte})
        EXPECT_NE(c->palette().color(QPalette::Text), QColor(Qt::red)) << c->objectName().toStdString();
    EXPECT_EQ(w->Fornecedor->palette().color(QPalette::Text), normal);

    // The pick list fills the three fields; leaving the code looks it up.
    QStringList titulos;
    respostas.responde([&](QDialog& d) {
        auto& p = static_cast<WPesqTabelas&>(d);
        for (int c = 0; c < 3; ++c)
            titulos << p.Lista->model()->headerData(c, Qt::Horizontal).toString();
        p.Lista->setCurrentIndex(p.Lista->model()->index(1, 0)); // by name: Papelaria Central
        p.escolhe();
        return d.result();
    });
    w->PesqFor->click();
    EXPECT_EQ(titulos, QStringList({"Código", "Nome do Fornecedor", "Contribuinte"}));
    EXPECT_EQ(w->Fornecedor->text(), "00000123");
    EXPECT_EQ(w->Contribuinte->text(), "500100200");
    EXPECT_TRUE(w->Fornecedor->hasFocus());
    EXPECT_EQ(w->TCCusto, "CC2");
    QTest::keyClick(w->Fornecedor, Qt::Key_Return);
    EXPECT_EQ(w->TCCusto, "CC1");
}

TEST_F(JanelaReq, PesquisaDeFornecedorComRequisicaoGuardadaVaiParaAData)
{
    requisicao(*db, {.numero = "0000000005", .fornecedor = "00000007"});
    configura(*db, {{"ReqPodeLancDatasAnt", 1}});
    RespostasDialogo respostas;
    abre();
    escreve(w->Numero, "5");
    ASSERT_FALSE(w->Fornecedor->isEnabled());
    w->Numero->setFocus(Qt::OtherFocusReason); // clears, as every entry does
    escreve(w->Numero, "5");
    respostas.responde([&](QDialog& d) {
        auto& p = static_cast<WPesqTabelas&>(d);
        p.Lista->setCurrentIndex(p.Lista->model()->index(1, 0));
        p.escolhe();
        return d.result();
    });
    w->PesqFor->click();
    EXPECT_EQ(w->Fornecedor->text(), "00000123");
    EXPECT_EQ(w->NomeFor->text(), "Papelaria Central");
    EXPECT_TRUE(w->DataReq->txtData->hasFocus());
}

// Boxes answered in advance that take the activation, as boxes do, while the
// focus is in the number field and in the supplier field: the window is not
// cleared and no check runs twice.
TEST_F(JanelaReq, CaixasNaoLimpamNemRepetemVerificacoes)
{
    requisicao(*db, {.numero = "0000000001", .data = amd(Hoje)});
    RespostasDialogo respostas;
    abre();
    int verificacoes = 0;
    QObject::connect(w->fornecedor(), &CampoCodigo::passou, [&] { ++verificacoes; });
    ASSERT_TRUE(w->Numero->hasFocus());
    QTest::keyClicks(w->Numero, "2");
    w->Para->setText("Resmas de papel");

    // The supplier list, its button pressed while the number is being typed.
    respostas.responde([&](QDialog& d) {
        d.show();
        activa(&d);
        auto& p = static_cast<WPesqTabelas&>(d);
        p.Lista->setCurrentIndex(p.Lista->model()->index(1, 0)); // by name: Papelaria Central
        p.escolhe();
        activa(w.get());
        return d.result();
    });
    w->PesqFor->click();
    EXPECT_TRUE(w->Fornecedor->hasFocus());
    EXPECT_EQ(w->Numero->text(), "0000000002");
    EXPECT_EQ(w->Para->text(), "Resmas de papel");
    EXPECT_EQ(w->Lina->text(), "Divisão Financeira");
    escreve(w->Fornecedor, "");
    EXPECT_EQ(w->NomeFor->text(), "Papelaria Central");
    EXPECT_EQ(verificacoes, 1);

    // Dated before the latest requisition: refused once the focus has moved
    // on to the supplier field.
    w->DataReq->txtData->setFocus(Qt::MouseFocusReason);
    bool critico = false;
    respostas.responde([&](QDialog& d) {
        critico = static_cast<QMessageBox&>(d).icon() == QMessageBox::Critical;
        d.show();
        activa(&d);
        d.hide();
        activa(w.get());
        return 0;
    });
    escreve(w->DataReq->txtData, Hoje.addDays(-1).toString("dd-MM-yyyy"));
    EXPECT_EQ(respostas.textos().last(), "Data Não Permitida!");
    EXPECT_TRUE(critico);
    EXPECT_TRUE(w->DataReq->txtData->hasFocus());
    EXPECT_EQ(w->DataReq->ConteudoAMD(), "");
    EXPECT_EQ(w->Numero->text(), "0000000002");
    EXPECT_EQ(w->Para->text(), "Resmas de papel");
    EXPECT_EQ(w->NomeFor->text(), "Papelaria Central");
    EXPECT_EQ(verificacoes, 1);

    // A permitted date goes through without a word.
    escreve(w->DataReq->txtData, Hoje.toString("dd-MM-yyyy"));
    EXPECT_TRUE(w->Fornecedor->hasFocus());
    EXPECT_EQ(respostas.vistos(), 2);
}

TEST_F(JanelaReq, FecharPerguntaSoComGravarActivoETotalAcimaDeZero)
{
    requisicao(*db, {.numero = "0000000005"});
    linha(*db, {.numero = "0000000005"});
    struct Caso {
        const char* numero;
        qint64 centimos;
        int resposta;
        bool pergunta;
        bool fecha;
    } casos[] = {
        {"9", 0, 0, false, true},      // nothing to lose
        {"9", 100, 0, true, false},    // "&Cancelar"
        {"9", 100, 1, true, false},    // "&Gravar": the save runs (no supplier), the window stays
        {"9", 100, 2, true, true},     // "&Fechar"
        {"9", -100, 0, false, true},   // a negative total is not above 0
        {"5", 12300, 0, false, true},  // a stored requisition: "&Gravar" disabled
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + std::to_string(c.centimos) + " " + std::to_string(c.resposta));
        RespostasDialogo respostas;
        abre();
        escreve(w->Numero, c.numero);
        if (c.centimos != 12300)
            w->Total->setValor(Montante::deCentimos(c.centimos));
        QStringList botoes;
        respostas.responde([&](QDialog& d) {
            auto& a = static_cast<WAlert&>(d);
            botoes << a.Label1->text() << a.Command1->text() << a.Command2->text();
            return c.resposta;
        });
        w->Fechar->click();
        EXPECT_EQ(respostas.vistos(), c.pergunta ? (c.resposta == 1 ? 2 : 1) : 0);
        if (c.pergunta) {
            EXPECT_EQ(respostas.titulos().first(), "Mensagem");
            if (c.resposta == 1) {
                EXPECT_EQ(respostas.textos().last(), " O Fornecedor está Vazio. Impossível Encerrar !");
            }
            EXPECT_EQ(botoes, QStringList({"Pretende Sair sem Gravar a Requisição ?", "&Gravar", "&Fechar"}));
        }
        EXPECT_EQ(w->isVisible(), !c.fecha);
    }
}

