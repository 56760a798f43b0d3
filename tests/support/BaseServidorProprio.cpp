/*
 * Gives each case a year of its own on the process's server, whose pointer the suite's set-up
 * fills beforehand.
 */
#include "BaseServidorProprio.h"

#include "ServidorEnsaio.h"

#include "core/LocalAno.h"

#include <gtest/gtest.h>

ServidorPrivado* BaseServidorProprio::servidor = nullptr;

void BaseServidorProprio::SetUpTestSuite()
{
    if (anosNoServidor())
        servidor = &ServidorPrivado::doProcesso();
}

// Only the pointer is let go; the server is doProcesso()'s.
void BaseServidorProprio::TearDownTestSuite() { servidor = nullptr; }

void BaseServidorProprio::SetUp()
{
    BaseTeste::SetUp();
    if (!anosNoServidor())
        return;
    // A null pointer fails here too, with an empty message.
    ASSERT_TRUE(servidor && servidor->arrancou()) << (servidor ? servidor->erro().toStdString() : "");
    local = servidor->criaAno(2026);
    LocalAno::servidor(local, &base);
}
