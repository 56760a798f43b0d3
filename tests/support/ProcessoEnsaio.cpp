#include "ProcessoEnsaio.h"

namespace {

// Ten minutes: a cluster's start that takes seconds on an idle machine took
// minutes beside a full build.
constexpr int Limite = 600000;

} // namespace

FimProcesso correProcesso(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente,
                          QProcess::ProcessChannelMode canais)
{
    QProcess p;
    p.setProcessChannelMode(canais);
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    const QString comando = (QStringList{programa} + argumentos).join(QLatin1Char(' '));
    const bool acabou = p.waitForFinished(Limite);
    QString porque;
    if (!acabou && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(-1);
        porque = QStringLiteral("%1: não acabou em %2 s e foi morto").arg(comando).arg(Limite / 1000);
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
