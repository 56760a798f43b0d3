#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program a test runs to its end (a script of the project's, the
// administrator's tool): how it ended and what it wrote. What it does is the
// machine's own work (a cluster made, started, copied), which a loaded
// machine slows many times over: the bound is for a hung program only, not
// a measure of it. One that outlives it is killed, and said to have been,
// never read as an exit code.
//
// The bound ends before the test's own entry is ended by its runner (CTest's
// TIMEOUT, PUBL_LIMITE_ENTRADA seconds from the test process's start), with
// time to spare for the failure to be written: a program killed by that
// runner first would leave no word of which one hung.
struct FimProcesso {
    // Its exit code; -1 when it did not exit (killed at the bound, ended by
    // a signal, never started).
    int codigo = -1;
    // What it wrote (its output and error output together, or the error
    // output alone with QProcess::SeparateChannels); when it did not exit,
    // after a line that says why.
    QString texto;
};

// Milliseconds a program started now may run: ten minutes, or less as the
// test's entry nears its end (never below one second).
int limiteProcesso();

// Runs `programa` with `argumentos` in `ambiente` and waits for its end.
FimProcesso correProcesso(const QString& programa, const QStringList& argumentos,
                          const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
                          QProcess::ProcessChannelMode canais = QProcess::MergedChannels);
