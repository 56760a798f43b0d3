#include "QtGTest.h"

#include "core/Definicoes.h"
#include "core/ErroBD.h"

#include <QDir>
#include <QFile>

// The settings file cannot be written: a folder stands in its place, which
// refuses the write whatever the user's rights.
TEST(Definicoes, GravacaoQueFalhaEDitaComOFicheiro)
{
    Definicoes::gravar("Config", "Teste", "1");
    const QString ini = Definicoes::ficheiro();
    ASSERT_TRUE(QFile::exists(ini));
    ASSERT_TRUE(QFile::rename(ini, ini + ".guardado"));
    ASSERT_TRUE(QDir().mkdir(ini));

    bool falhou = false;
    try {
        Definicoes::gravar("Config", "Teste", "2");
    } catch (const ErroBD& e) {
        falhou = true;
        EXPECT_TRUE(e.detalhe().startsWith("Não foi possível gravar as definições do programa em "));
        EXPECT_TRUE(e.detalhe().contains(QDir::toNativeSeparators(ini)));
    }
    EXPECT_TRUE(falhou);
    EXPECT_THROW(Definicoes::apagar("Config", "Teste"), ErroBD);

    // Once the file can be written again, so can the settings.
    ASSERT_TRUE(QDir().rmdir(ini));
    ASSERT_TRUE(QFile::rename(ini + ".guardado", ini));
    Definicoes::gravar("Config", "Teste", "3");
    EXPECT_EQ(Definicoes::lerTexto("config", "TESTE"), "3");
}

// A check box's value: "0" unchecked, any other number checked, a missing key
// or a value that is no number the default; keys of any case are one.
TEST(Definicoes, OpcaoDeCaixa)
{
    struct Caso {
        QVariant guardado; // invalid: no key
        bool omissao;
        bool lido;
    };
    const Caso casos[] = {{{}, true, true}, {{}, false, false}, {"0", true, false}, {" 1 ", false, true},
                          {"2", false, true}, {"x", true, true},  {"x", false, false}};
    for (const Caso& c : casos) {
        Definicoes::apagar("IMPFOLHA", "OpcaoTeste");
        if (c.guardado.isValid())
            Definicoes::gravar("IMPFOLHA", "OpcaoTeste", c.guardado);
        EXPECT_EQ(Definicoes::lerOpcao("impfolha", "opcaoteste", c.omissao), c.lido)
            << qPrintable(c.guardado.toString());
    }
    Definicoes::gravarOpcao("IMPFOLHA", "ImpContaC", false);
    EXPECT_EQ(Definicoes::lerTexto("ImpFolha", "ImpContac"), "0");
    EXPECT_FALSE(Definicoes::lerOpcao("ImpFolha", "ImpContac", true));
}
