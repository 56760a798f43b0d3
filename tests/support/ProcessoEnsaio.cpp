#include "ProcessoEnsaio.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// Ten minutes: a cluster's start that takes seconds on an idle machine took
// minutes beside a full build.
constexpr qint64 Limite = 600000;
// What the entry keeps for itself past a killed program: the failure's
// report, the cases' tear-down (a cluster stopped).
constexpr qint64 Folga = 30000;

// The test process's start, taken as it starts.
const QElapsedTimer& arranque()
{
    static const QElapsedTimer t = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return t;
}
// Taken as the process starts, not at its first program.
[[maybe_unused]] const QElapsedTimer& arranqueTomado = arranque();

} // namespace

int limiteProcesso()
{
    const qint64 resta = qint64(PUBL_LIMITE_ENTRADA) * 1000 - Folga - arranque().elapsed();
    return int(std::clamp<qint64>(resta, 1000, Limite));
}

FimProcesso correProcesso(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente,
                          QProcess::ProcessChannelMode canais)
{
    QProcess p;
    p.setProcessChannelMode(canais);
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    const QString comando = (QStringList{programa} + argumentos).join(QLatin1Char(' '));
    const int limite = limiteProcesso();
    const bool acabou = p.waitForFinished(limite);
    QString porque;
    if (!acabou && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(-1);
        porque = QStringLiteral("%1: não acabou em %2 s e foi morto").arg(comando).arg(limite / 1000);
    } else if (p.error() == QProcess::FailedToStart) {
        porque = QStringLiteral("%1: não arrancou (%2)").arg(comando, p.errorString());
    } else if (p.exitStatus() != QProcess::NormalExit) {
        porque = QStringLiteral("%1: terminou por um sinal (%2)").arg(comando, p.errorString());
    }
    const QString texto =
        QString::fromUtf8(canais == QProcess::SeparateChannels ? p.readAllStandardError() : p.readAll());
    if (porque.isEmpty())
        return {p.exitCode(), texto};
    return {-1, porque + QLatin1Char('\n') + texto};
}
