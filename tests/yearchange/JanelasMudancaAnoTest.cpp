#include "BaseTeste.h"
#include "ConteudoBase.h"
#include "LugaresAno.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "app/RegistaPrograma.h"
#include "controls/Ecra.h"
#include "core/ErroBD.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "core/PontoParagem.h"
#include "shell/Janelas.h"
#include "shell/LocalGuardado.h"
#include "shell/Sessao.h"
#include "shell/AreaFundo.h"
#include "shell/WOrvandel.h"
#include "yearchange/MudancaAno.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <memory>
#include <semaphore>
#include <thread>

using Sql::executa;

namespace {

const QString Rubrica = QStringLiteral("01.01.01.010101.A");

// Set in the thread of another run of the year change, which a test holds
// at its lock.
thread_local bool outraCorrida = false;

class JanelasMudancaAno : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        // On a server the year change is the administrator's: signed on at
        // this workstation with his own server user.
        FicheiroBaseDados = comoAdministrador(caminhoBase());
        regionaisPortugueses();
        ConfTransitCativo = false;
        for (const auto& [codigo, tipo] : {std::pair{"01", "B"}, {"01.01", "I"}, {"01.01.01.010101.A", "M"}})
            executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Rúbrica', ?)", {codigo, tipo});
        // The worked example: I 1000.00, R 200.00, A 50.00 and a reposition of 30.00.
        for (const auto& [tipo, centimos, reposicao] : {std::tuple{"I", 100000, 0}, {"R", 20000, 0}, {"A", 5000, 0},
                                                        {"R", 3000, 1}})
            executa(*db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao) "
                         "VALUES (?, 'C1', '2026-02-01', ?, ?, ?)",
                    {Rubrica, tipo, Montante::deCentimos(centimos).paraBD(), reposicao});
        executa(*db, "INSERT INTO movfor (rubrica, situacao, afecta, valor, data) VALUES (?, 'P', '-', 1005000, "
                     "'2026-03-01')",
                {Rubrica});
        RegistaPrograma();
        anterior = Sessao::defineEncerramento([this] { ++terminado; });
        principal = std::make_unique<WOrvandel>();
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        principal->show();
    }
    void TearDown() override
    {
        principal->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        Sessao::defineEncerramento(anterior);
        PontoParagem::escuta({});
        Janelas::limpa();
        LugaresAno::limpa(caminhoBase());
        BaseTeste::TearDown();
    }

    QWidget* abre(const QString& chave)
    {
        principal->escolhe(chave);
        QMdiSubWindow* sub = principal->janela(chave);
        return sub ? sub->widget() : nullptr;
    }
    template <class T>
    T* em(QWidget* janela, const char* nome)
    {
        return janela->findChild<T*>(nome);
    }
    QStringList ficheiros() const { return LugaresAno::lugares(pasta(), caminhoBase()); }

    QSqlDatabase* db = nullptr;
    std::unique_ptr<WOrvandel> principal;
    Sessao::Encerramento anterior;
    int terminado = 0;
};

} // namespace

// "Mudança de &Ano": the window at the top left without a close box, the
// open year and the next, the revised basis; past the open-sheets warning
// and the question the new year is made (the worked example's opening
// movement, the previous-year figures rolled up), the copy kept beside, the
// message shown and the program ended; the open year as it was but for its
// headings' closing totals. A file's station keeps its settings on the open
// year; on a server the station that made the new year has its settings
// name it, and the message says how the other stations choose it.
TEST_F(JanelasMudancaAno, AbreONovoAnoETerminaOPrograma)
{
    executa(*db, "INSERT INTO movfolha (numfolha, aberto) VALUES ('0000000001', 'S')");
    if (anosNoServidor()) {
        QString base;
        const Servidor s = LocalAno::servidor(FicheiroBaseDados, &base);
        LocalGuardado::gravaServidor(s, base);
    } else {
        LocalGuardado::gravaFicheiro(pasta(), caminhoBase());
    }
    const auto antes = conteudoBase(*db);
    QWidget* w = abre("U01");
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* sub = principal->janela("U01");
    EXPECT_EQ(sub->windowTitle(), "Abertura de Novo Ano");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(em<QLineEdit>(w, "Text1")->text(), "2026");
    EXPECT_FALSE(em<QLineEdit>(w, "Text1")->isEnabled());
    EXPECT_EQ(em<QLineEdit>(w, "Text2")->text(), "2027");
    EXPECT_EQ(em<QLineEdit>(w, "Text2")->maxLength(), 4);
    EXPECT_TRUE(em<QRadioButton>(w, "optRevistas")->isChecked());

    RespostasDialogo respostas;
    QString aviso;
    respostas.responde([&aviso](QDialog& d) {
        aviso = d.findChild<QLabel*>("Label1")->text();
        return 1;
    });
    respostas.responde(1);
    em<QPushButton>(w, "Command1")->click();

    EXPECT_EQ(Dialogo::quebrasDeLinha(aviso), QString("ATENÇÃO!!\nTem Folhas Abertas !"));
    const QString novoAno = LugaresAno::novo(FicheiroBaseDados, 2027);
    const QString fim =
        anosNoServidor()
            ? QString("Ano encerrado com sucesso. O ano 2027 é a base de dados %1 do servidor %2 (a cópia do novo ano, "
                      "tal como foi aberto, fica em %1_bak).\nEste posto abre o ano 2027 quando o programa for "
                      "iniciado de novo.\nNos outros postos, ao entrar no programa, escolha-o em Configurar › "
                      "Localização da Base de Dados: \"Servidor\" e, em \"Ano\", 2027.")
                  .arg(LugaresAno::nomeNovo(caminhoBase(), 2027), servidorEnsaio()->host)
            : QString("Ano encerrado com sucesso, DEVE CRIAR UM NOVO SHORTCUT PARA O NOVO ANO ! ");
    EXPECT_EQ(respostas.textos(), (QStringList{"Fecho de Ano", "ABRIR ANO 2027", fim}));
    EXPECT_EQ(QDir::fromNativeSeparators(LocalGuardado::le().local()),
              anosNoServidor() ? novoAno : caminhoBase());
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(em<QProgressBar>(w, "Barra")->value(), em<QProgressBar>(w, "Barra")->maximum());
    EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
    auto depois = conteudoBase(*db);
    auto esperado = antes;
    for (const QString& linha : depois.take("plano"))
        EXPECT_TRUE(linha.endsWith("|10000000|1800000|<nulo>|<nulo>")) << linha.toStdString();
    esperado.remove("plano");
    EXPECT_EQ(depois, esperado);
    const auto novo = conteudoBase(LugaresAno::novo(caminhoBase(), 2027));
    EXPECT_EQ(novo.value("movplano"), QStringList{Rubrica + "|C1|2027-01-01|I|11800000|<nulo>|<nulo>|5"});
    EXPECT_EQ(novo.value("movfor"), QStringList());
    EXPECT_EQ(novo.value("movfolha"), QStringList());
    for (const QString& linha : novo.value("plano"))
        EXPECT_TRUE(linha.endsWith("|0|0|0|11800000")) << linha.toStdString();
}

// The window opens with the focus in the year to open, its text selected: a
// year typed at once replaces it.
TEST_F(JanelasMudancaAno, AnoEscritoVaiParaOAnoAAbrir)
{
    QApplication::setActiveWindow(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    QWidget* w = abre("U01");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    auto* ano = em<QLineEdit>(w, "Text2");
    EXPECT_EQ(QApplication::focusWidget(), ano);
    QTest::keyClicks(QApplication::focusWidget(), "2031");
    EXPECT_EQ(ano->text(), "2031");
}

// Stopped before anything is made, the window open and the program going
// on: the open-sheets warning cancelled, a year not of four digits or whose
// file (database) exists in another letter case (the focus back in Text2),
// the question refused, a failure on the way (the error, then that nothing
// was made), and another run of the year change under way (its message,
// then the same).
TEST_F(JanelasMudancaAno, ParaSemNadaFazer)
{
    if (anosNoServidor()) {
        LigacaoServidor admin(*servidorEnsaio(), "postgres");
        executa(admin.db(), QStringLiteral("CREATE DATABASE \"%1PUBL2028\"").arg(LugaresAno::prefixo(caminhoBase())));
    } else {
        QFile existente(QDir(pasta()).filePath("PUBL2028.DB"));
        ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    }
    struct Caso {
        const char* nome;
        bool folhaAberta;
        const char* ano;
        std::vector<int> respostas;
        QStringList textos;
        bool focoNoAno;
        bool falha = false;
        bool outroPosto = false;
    };
    const Caso casos[] = {
        {"folhas abertas", true, "2027", {0}, {"Fecho de Ano"}, false},
        {"ano invalido", false, "20a7", {}, {"Ano Inválido !"}, true},
        {"ano existente", false, "2028", {}, {"ANO JÁ EXISTENTE...! "}, true},
        {"nao confirmado", false, "2027", {0}, {"ABRIR ANO 2027"}, false},
        {"falha", false, "2027", {1}, {"ABRIR ANO 2027", "Erro de I/O no Disco", "A Abertura do Ano não foi efectuada !"},
         false, true},
        {"outro posto", false, "2027", {1},
         {"ABRIR ANO 2027", "O novo ano está a ser aberto noutro posto de trabalho.",
          "A Abertura do Ano não foi efectuada !"},
         false, false, true},
    };
    const QStringList antes = ficheiros();
    ASSERT_TRUE(antes.contains("PUBL2028.DB")) << antes.join(' ').toStdString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(*db, "DELETE FROM movfolha");
        if (c.folhaAberta)
            executa(*db, "INSERT INTO movfolha (numfolha, aberto) VALUES ('0000000001', 'S')");
        // The other run holds the year change (its data folder's lock, or
        // the server's) until it is let go, and then stops.
        std::binary_semaphore segura{0}, solta{0};
        PontoParagem::escuta([&c, &segura, &solta](const char* p) {
            if (outraCorrida && qstrcmp(p, "mudancaano.trinco") == 0) {
                segura.release();
                solta.acquire();
                throw ErroBD(ErroBD::ChamadaInvalida, QString::fromLatin1(p));
            }
            if (c.falha && qstrcmp(p, "mudancaano.compactada") == 0)
                throw ErroBD(ErroBD::ErroIO, QString::fromLatin1(p));
        });
        QWidget* w = abre("U01");
        ASSERT_NE(w, nullptr);
        auto* ano = em<QLineEdit>(w, "Text2");
        ano->setText(QString::fromLatin1(c.ano));
        em<QPushButton>(w, "Command1")->setFocus();
        RespostasDialogo respostas;
        for (int r : c.respostas)
            respostas.responde(r);
        std::thread outro;
        if (c.outroPosto) {
            outro = std::thread([aberto = FicheiroBaseDados] {
                outraCorrida = true;
                try {
                    MudancaAno::abre({aberto, QStringLiteral("2027"), true, false});
                } catch (const ErroBD&) {
                }
            });
            EXPECT_TRUE(segura.try_acquire_for(std::chrono::seconds(60)));
        }
        em<QPushButton>(w, "Command1")->click();
        if (outro.joinable()) {
            solta.release();
            outro.join();
        }
        PontoParagem::escuta({});
        QStringList textos = respostas.textos();
        // On a server the refusal goes on with what the server shows of the
        // other run (MudancaAnoTest checks it).
        if (c.outroPosto && anosNoServidor() && textos.size() > 1 && textos[1].startsWith(c.textos[1] + u' '))
            textos[1] = c.textos[1];
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(w->focusWidget() == ano, c.focoNoAno);
        EXPECT_TRUE(em<QPushButton>(w, "Command1")->isEnabled());
        EXPECT_EQ(principal->janela("U01")->widget(), w);
        EXPECT_EQ(terminado, 0);
        EXPECT_EQ(ficheiros(), antes);
    }
}

// At a workstation whose server user may not make the new year: told who
// can and how as the entry is chosen, before the window asks the year or the
// budget's basis; no window opens, nothing is made.
TEST_F(JanelasMudancaAno, PostoDoServidorSabeQuemAbreOAno)
{
    SO_SERVIDOR("os papéis do servidor");
    FicheiroBaseDados = caminhoBase();
    executa(*db, "INSERT INTO movfolha (numfolha, aberto) VALUES ('0000000001', 'S')");
    const QStringList antes = ficheiros();
    RespostasDialogo respostas;
    respostas.responde(1);
    EXPECT_EQ(abre("U01"), nullptr);
    const QStringList textos = respostas.textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(" / ").toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("O utilizador %1 do servidor não pode criar as bases de dados "
                                                    "do novo ano.\nA abertura do novo ano num servidor é feita pelo "
                                                    "administrador do servidor")
                                         .arg(LocalAno::servidor(caminhoBase()).utilizador)))
        << textos[0].toStdString();
    EXPECT_TRUE(principal->mdiArea->subWindowList().isEmpty());
    EXPECT_EQ(terminado, 0);
    EXPECT_EQ(ficheiros(), antes);
}

// "&Preparaçao dos Ficheiros para Excel": "&Confirma" rebuilds both tables
// and the window closes by itself without a message; "&Rejeita" closes it
// and changes nothing; a failure is shown, changes nothing and closes it.
TEST_F(JanelasMudancaAno, PreparacaoDasTabelasExcel)
{
    auto tabelas = [this] {
        const auto c = conteudoBase(*db);
        return c.value("planoexcel") + c.value("folhaexcel");
    };
    QWidget* w = abre("U02");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(principal->janela("U02")->windowTitle(), "Preparação do Ficheiro Plano para Excel");
    EXPECT_EQ(principal->janela("U02")->pos(), QPoint(0, 0));
    EXPECT_EQ(w->size(), QSize(Ecra::px(6495), Ecra::px(2025)));
    EXPECT_EQ(em<QLabel>(w, "Label1")->text(), "Confirma preparação ?");
    EXPECT_FALSE(em<QProgressBar>(w, "Barra")->isVisible());
    em<QPushButton>(w, "rejeita")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal->janela("U02"), nullptr);
    EXPECT_EQ(tabelas(), QStringList());

    RespostasDialogo respostas;
    w = abre("U02");
    em<QPushButton>(w, "confirma")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal->janela("U02"), nullptr);
    EXPECT_EQ(respostas.vistos(), 0);
    const QStringList feitas = tabelas();
    ASSERT_EQ(feitas.size(), 4) << respostas.textos().join(" / ").toStdString();
    EXPECT_TRUE(feitas.last().endsWith("|-100,5")) << feitas.last().toStdString();

    PontoParagem::escuta([](const char* p) {
        if (qstrcmp(p, "preparacaoexcel.folhas") == 0)
            throw ErroBD(ErroBD::ErroIO, QString::fromLatin1(p));
    });
    executa(*db, "DELETE FROM plano WHERE CODIGO = '01'");
    w = abre("U02");
    em<QPushButton>(w, "confirma")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal->janela("U02"), nullptr);
    EXPECT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(tabelas(), feitas);
}
