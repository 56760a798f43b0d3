/*
 * Takes the state a test process starts with and puts it back after each case. The constructor
 * records the current folder, the data folder's path and the environment; OnTestEnd works from
 * those copies. It first deletes the windows, then has arrumaFimDoCaso settle the server years and
 * connections, and only then clears the program's globals, the settings and the data folder. The
 * folder and environment come last.
 */
#include "Recomeco.h"
#include "ServidorEnsaio.h"

#include "controls/Alert.h"
#include "controls/Dialogo.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <cstdlib>

extern char** environ;

namespace {

std::map<QByteArray, QByteArray> ambienteActual()
{
    // Splits at the first equals sign, so "A=b=c" gives the name A and the value "b=c". An entry
    // with no sign, or starting with one, is left out.
    std::map<QByteArray, QByteArray> r;
    for (char** e = environ; *e; ++e) {
        const QByteArray par(*e);
        const qsizetype igual = par.indexOf('=');
        if (igual > 0)
            r.emplace(par.left(igual), par.mid(igual + 1));
    }
    return r;
}

// Windows a case left open: deleted, not closed, so that no close handler
// asks anything. Windows with a parent go with it.
void fechaJanelas()
{
    QList<QPointer<QWidget>> soltas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            soltas << w;
    for (const QPointer<QWidget>& w : soltas)
        if (w)
            w->deleteLater();
    // Deletion happens here and now; otherwise it would wait for an event loop to run, perhaps in
    // the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Override cursors stack, and each call takes off just one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QApplication::clipboard()->clear();
}

} // namespace

Recomeco::Recomeco()
    : pasta_(QDir::currentPath())
    , dados_(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
    , ambiente_(ambienteActual())
{
}

void Recomeco::limpaSessao()
{
    // These are globals of the process, reset by hand one by one: a new one not added here keeps
    // its value into the next case.
    PastaDados.clear();
    FicheiroBaseDados.clear();
    AnoAberto.clear();
    BaseDados.clear();
    CodUtilizador.clear();
    NomeUtilizador.clear();
    BasePlanoUtilizador.clear();
    ActivaBaseUtilizador.clear();
    ConfTitulo.clear();
    ConfControlo.clear();
    ConfExcedeDota = false;
    ConfCativos = false;
    ConfTransitCativo = false;
    ConfAltDotIni = false;
    ConfEliMovOrc = false;
    ConfDivideValor = Montante();
    ConfLinha = 0;
    ConfDescCap.clear();
    ConfDescDiv.clear();
    ConfDescSubdiv.clear();
    ConfDescCodigo.clear();
    ConfDescAlinea.clear();
    ConfSMTPServer.clear();
    ConfSMTPLogin.clear();
    ConfSMTPPassword.clear();
    ConfSMTPFrom.clear();
    SimboloDecimal.clear();
    SimboloMilhares.clear();
    AgrupamentoDigitos.clear();
    FormatoDataCurta.clear();
    SepData.clear();
    SepDataWindows.clear();
    SepHora.clear();
    ResultadoPesquisa.clear();
    LinhasJustificadas.clear();
    NomesMeses.clear();
    CamposSQL.clear();
    ValoresSQL.clear();
    ItemEscolhido = 0;
    PreVisualizacaoAberta = false;
    ImpressaoDuplex = false;
    LarguraEcran = 0;
    AlturaEcran = 0;
    GraficoOrcamento = {};
    GraficoExecucao = {};
    Alerta = Alert();
}

void Recomeco::OnTestEnd(const ::testing::TestInfo&)
{
    // A box a closing window might still show is answered, never waited on.
    Dialogo::defineRespondedor([](QDialog&) { return 0; });
    fechaJanelas();
    Dialogo::defineRespondedor({});

    arrumaFimDoCaso();
    limpaSessao();

    // The stores of one file share its contents: the program's own store
    // sees the cleared file.
    QSettings definicoes(QSettings::IniFormat, QSettings::UserScope, NomePrograma, NomePrograma);
    definicoes.clear();
    definicoes.sync();
    QDir(dados_).removeRecursively();

    QDir::setCurrent(pasta_);
    reporAmbiente();
}

void Recomeco::reporAmbiente() const
{
    // Compares against one snapshot, as the calls below change the environment itself. Started
    // with A=1, B=2 and left with A=1, B=3, C=4: C is unset, B is set to 2, A is not touched.
    const auto actual = ambienteActual();
    for (const auto& [nome, valor] : actual)
        if (!ambiente_.count(nome))
            qunsetenv(nome.constData());
    for (const auto& [nome, valor] : ambiente_) {
        const auto i = actual.find(nome);
        if (i == actual.end() || i->second != valor)
            qputenv(nome.constData(), valor);
    }
}
