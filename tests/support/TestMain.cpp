// Test entry point: each test process works in its own temporary folder (in
// memory where the system has a folder there), with its own settings store
// and per-user data folder, and no display. The cases of one process each
// start from the state the process started with.
#include "CaixaEsquecida.h"
#include "LimitesEnsaio.h"
#include "Recomeco.h"
#include "ServidorEnsaio.h"
#include "ServidorPrivado.h"

#include "controls/AplicacaoGuardada.h"
#include "core/MainMod.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// The process's folder goes in memory where the system has a folder there
// with room to spare (a container's may have a few megabytes): every case
// writes and syncs a year file, and nothing in the folder outlives the
// process. A process a test starts (a station) makes its own inside its
// test's, which takes it along when it ends, also when the test killed it.
QString pastaDaRaiz()
{
    const QString doTeste = qEnvironmentVariable("PUBL_TESTE_RAIZ");
    if (!doTeste.isEmpty() && QFileInfo(doTeste).isDir())
        return doTeste;
    constexpr qint64 Folga = qint64(1) << 30;
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    if (memoria.isDir() && memoria.isWritable() && QStorageInfo(memoria.filePath()).bytesAvailable() >= Folga)
        return memoria.filePath();
    return QDir::tempPath();
}

// A server run whose cases must not meet other test processes' sessions on
// the run's cluster (PUBL_TESTE_SERVIDOR_PROPRIO, which CTest sets for it):
// dropping a database waits for every session of its cluster, and the year
// change bounds that wait. Its years go on a cluster of the process's own,
// named in the environment in place of the run's, for the stations it
// starts too; started once, by this process only. False, saying why, when
// it did not start.
bool usaServidorProprio(std::unique_ptr<ServidorPrivado>& servidor)
{
    if (!anosNoServidor() || qEnvironmentVariableIsEmpty("PUBL_TESTE_SERVIDOR_PROPRIO"))
        return true;
    qunsetenv("PUBL_TESTE_SERVIDOR_PROPRIO");
    servidor = std::make_unique<ServidorPrivado>();
    if (!servidor->arrancou()) {
        std::fprintf(stderr, "O servidor de ensaio do processo não arrancou:\n%s\n", qUtf8Printable(servidor->erro()));
        return false;
    }
    const Servidor& admin = servidor->servidor();
    const Servidor& posto = servidor->posto();
    qputenv("PUBL_PG_HOST", admin.host.toUtf8());
    qputenv("PUBL_PG_PORTA", QByteArray::number(admin.porta));
    qputenv("PUBL_PG_UTILIZADOR", admin.utilizador.toUtf8());
    qputenv("PUBL_PG_PALAVRA_PASSE", admin.palavraPasse.toUtf8());
    qputenv("PUBL_PG_POSTO", posto.utilizador.toUtf8());
    qputenv("PUBL_PG_POSTO_PALAVRA_PASSE", posto.palavraPasse.toUtf8());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir raiz(QDir(pastaDaRaiz()).filePath(QStringLiteral("publ-teste-XXXXXX")));
    if (!raiz.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", raiz.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", raiz.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("PUBL_TESTE_RAIZ", raiz.path().toLocal8Bit());
    // The models of the year files (BaseTeste): the test's, which the
    // processes it starts find in their environment.
    if (qEnvironmentVariableIsEmpty("PUBL_TESTE_MODELOS")) {
        const QString modelos = raiz.filePath(QStringLiteral("modelos"));
        QDir().mkpath(modelos);
        qputenv("PUBL_TESTE_MODELOS", modelos.toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A station started by a test: the test's bounds (LimitesEnsaio).
    aplicaLimites(qEnvironmentVariable("PUBL_TESTE_LIMITES"));

    // The server run of an executable, without a server to run on.
    if (anosNoServidor() && !servidorEnsaio()) {
        std::puts("Sem servidor de ensaio (PUBL_PG_HOST): scripts/test.sh inicia um.");
        return 77;
    }
    AplicacaoGuardada app(argc, argv);
    // Stopped after the years on it are dropped.
    std::unique_ptr<ServidorPrivado> proprio;
    if (!usaServidorProprio(proprio))
        return 1;
    IdentificaPrograma();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Recomeco);
    const CaixaEsquecida caixas;
    const int resultado = RUN_ALL_TESTS();
    ServidorPrivado::paraDoProcesso();
    if (servidorEnsaio()) {
        try {
            apagaAnosEnsaio();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Anos de ensaio deixados no servidor: %s\n", e.what());
            return 1;
        }
    }
    return resultado;
}
