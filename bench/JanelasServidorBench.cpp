// What a workstation's windows read from a server year when they open, each
// against a bare libpq client reading what the user then sees: the sign-on,
// from its window to the main window, and the payment-sheet window. Timed
// from the first call to the window on the screen; closing it is not timed.
// With the relays (Rede), each side's connections, statements, round trips
// and bytes a run: the figure a LAN's latency multiplies.
#include "AnoPlano.h"
#include "AnoServidor.h"
#include "DadosFolhas.h"
#include "Rede.h"
#include "SimplesPg.h"

#include "controls/Dialogo.h"
#include "core/Definicoes.h"
#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "shell/LocalGuardado.h"
#include "shell/WLogin.h"
#include "shell/WOrvandel.h"
#include "sheets/ui/WFOLHA.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The supplier's own sign-on, which every year has.
const QString Codigo = QStringLiteral("00");
const QString Senha = QStringLiteral("quelbiarventa");

// A box the program shows ends the run, with its text, rather than waiting
// for a click no one gives.
struct SemCaixas {
    QString texto;
    SemCaixas()
    {
        Dialogo::defineRespondedor([this](QDialog& d) {
            texto += d.windowTitle() + u':';
            for (const QLabel* l : d.findChildren<QLabel*>())
                texto += u' ' + l->text();
            return int(QDialog::Rejected);
        });
    }
    ~SemCaixas() { Dialogo::defineRespondedor({}); }
};

// The folder the sign-on makes its data folder, and the process's current
// one given back afterwards.
struct PastaSessao {
    QTemporaryDir dir;
    QString antes = QDir::currentPath();
    ~PastaSessao() { QDir::setCurrent(antes); }
};

void processa()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The sign-on as the user goes through it: the window opens on the year the
// settings name (a server year, 50,000 movements), the code and password
// typed, OK; timed until the main window is there.
void BM_EntradaServidor(benchmark::State& estado)
{
    const QString& endereco = AnoPlano::endereco(50000);
    PastaSessao pasta;
    QString base;
    LocalGuardado::gravaServidor(LocalAno::servidor(endereco, &base), base);
    Definicoes::gravar(QStringLiteral("Config"), QStringLiteral("PathMDB"), pasta.dir.path());
    SemCaixas caixas;
    const Rede::Medida rede(Rede::Lado::Programa);
    for (auto _ : estado) {
        if (!WLogin::IniciaSessao()) {
            estado.SkipWithError("a entrada não abriu");
            return;
        }
        WLogin* w = nullptr;
        for (QWidget* j : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<WLogin*>(j); l && l->isVisible())
                w = l;
        if (!w) {
            estado.SkipWithError("sem janela de entrada");
            return;
        }
        w->Text1->setText(Codigo);
        w->txtPassword->setText(Senha);
        w->cmdOK->click();
        WOrvandel* principal = WOrvandel::instancia();
        if (!principal || !caixas.texto.isEmpty()) {
            static std::string m;
            m = "sem janela principal: " + caixas.texto.toStdString();
            estado.SkipWithError(m.c_str());
            return;
        }
        processa();
        estado.PauseTiming();
        delete principal;
        LigacaoLeitura::fecha();
        processa();
        estado.ResumeTiming();
    }
    rede.regista(estado);
}
BENCHMARK_SERVIDOR(BM_EntradaServidor, [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(10);
});

// The same bare: a connection with the program's session settings, then the
// year's settings row and the user's row in one pipeline.
void BM_EntradaServidorSimples(benchmark::State& estado)
{
    QString base;
    LocalAno::servidor(AnoPlano::endereco(50000), &base);
    const Rede::Medida rede(Rede::Lado::Simples);
    for (auto _ : estado) {
        SimplesPg::Base b(*AnoServidor::servidor(), base);
        PGconn* c = b.c();
        PQenterPipelineMode(c);
        const QByteArray codigo = Codigo.toUtf8();
        const char* valores[] = {codigo.constData()};
        PQsendQueryParams(c, "SELECT * FROM configura ORDER BY rowid LIMIT 1", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(c, "SELECT Nome, Password, acessos, BasePlano, activabase FROM utilizadores WHERE Codigo = $1",
                          1, nullptr, valores, nullptr, nullptr, 0);
        PQpipelineSync(c);
        for (int i = 0; i < 2; ++i) {
            PGresult* r = PQgetResult(c);
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                throw std::runtime_error(PQresultErrorMessage(r));
            benchmark::DoNotOptimize(PQntuples(r));
            PQclear(r);
            while (PGresult* fim = PQgetResult(c))
                PQclear(fim);
        }
        PQclear(PQgetResult(c)); // the Sync's
        PQexitPipelineMode(c);
    }
    rede.regista(estado);
}
BENCHMARK_SERVIDOR(BM_EntradaServidorSimples, [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(10);
});

// The payment-sheet window opened on the sheets' year (50,000 sheet lines in
// 5,000 sheets), as the menu opens it: its own connection, then what its
// tabs show; timed until it is on the screen.
const QString& anoFolhas()
{
    return AnoServidor::copia(DadosFolhas::instancia().caminho, QStringLiteral("publ_bench_folhas"));
}

// `WFOLHA::abre()` to the window on the screen, closed between openings.
// With `guardada`, each opening after the first takes the session the
// window before it let go (LigacoesGuardadas); without, the kept session is
// closed as well, and each opening is a first one.
void abreFolhas(benchmark::State& estado, bool guardada)
{
    PastaSessao pasta;
    const QString endereco = anoFolhas();
    PastaDados = pasta.dir.path();
    FicheiroBaseDados = endereco;
    BaseDados = endereco;
    AnoAberto = QStringLiteral("2026");
    CodUtilizador = Codigo;
    SemCaixas caixas;
    LigacaoLeitura::fecha();
    if (guardada)
        std::unique_ptr<WFOLHA>(WFOLHA::abre()).reset();
    const Rede::Medida rede(Rede::Lado::Programa);
    for (auto _ : estado) {
        std::unique_ptr<WFOLHA> w(WFOLHA::abre());
        if (!w || !caixas.texto.isEmpty()) {
            estado.SkipWithError("a janela não abriu");
            return;
        }
        w->show();
        processa();
        estado.PauseTiming();
        w.reset();
        processa();
        if (!guardada)
            LigacaoLeitura::fecha();
        estado.ResumeTiming();
    }
    rede.regista(estado);
    LigacaoLeitura::fecha();
}

void BM_AberturaFolhaServidor(benchmark::State& estado) { abreFolhas(estado, false); }
BENCHMARK_SERVIDOR(BM_AberturaFolhaServidor, [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(5);
});

// Opened again after another payment-sheet window closed.
void BM_ReaberturaFolhaServidor(benchmark::State& estado) { abreFolhas(estado, true); }
BENCHMARK_SERVIDOR(BM_ReaberturaFolhaServidor, [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(5);
});

// The same bare: a connection of its own, as the window has, and the first
// tab's list: each sheet's number, date, signed total and state.
void BM_AberturaFolhaServidorSimples(benchmark::State& estado)
{
    QString base;
    LocalAno::servidor(anoFolhas(), &base);
    const Rede::Medida rede(Rede::Lado::Simples);
    for (auto _ : estado) {
        SimplesPg::Base b(*AnoServidor::servidor(), base);
        PGresult* r = PQexec(b.c(), "SELECT trim(numfolha), min(datafolha), "
                                    "sum(CASE WHEN afecta = '-' THEN -valor ELSE valor END), min(aberto) "
                                    "FROM movfolha GROUP BY trim(numfolha) ORDER BY 1");
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        SimplesPg::Figuras f = SimplesPg::soma(r, {2});
        PQclear(r);
        estado.counters["folhas"] = double(f.linhas);
    }
    rede.regista(estado);
}
BENCHMARK_SERVIDOR(BM_AberturaFolhaServidorSimples, [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(5);
});

} // namespace
