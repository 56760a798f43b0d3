#include "core/ColacaoPortuguesa.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

// Accented and small initials stand among their letters, not after "Z".
TEST(ColacaoPortuguesa, AcentosEMaiusculasNaoSeparamOAlfabeto)
{
    QStringList nomes{"Zé", "Évora", "beja", "Água", "Faro", "açores", "Braga"};
    std::sort(nomes.begin(), nomes.end(),
              [](const QString& a, const QString& b) { return ColacaoPortuguesa().compare(a, b) < 0; });
    EXPECT_EQ(nomes, QStringList({"açores", "Água", "beja", "Braga", "Évora", "Faro", "Zé"}));
}
