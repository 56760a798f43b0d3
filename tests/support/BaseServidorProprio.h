#pragma once

#include "BaseTeste.h"
#include "ServidorPrivado.h"

#include <QString>

// The cases of a suite that puts a server through what the shared test
// server must not undergo (a restart, a copy at its address, roles of its
// own): one cluster of the tests' own for the process
// (ServidorPrivado::doProcesso), each case on a year of its own there,
// `local`, the database `base`. A subclass's SetUp calls this one's first
// and goes on only without a fatal failure. On the file engine, nothing of it.
class BaseServidorProprio : public BaseTeste {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static ServidorPrivado* servidor;
    QString local;
    QString base;
};
