/*
 * Checks what the program settles at start: requests from the update program on the command line,
 * the file search with wildcards, the settings store and the regional separators. Most tests walk
 * a table of inputs and compare the result with the expected columns. The regional tests share
 * state: grava stores four items, AcertaDefinicoesRegionais reads them, and the outcome is read
 * back from the globals and, in the table tests, from the store too. So grava has to come before
 * the call, and the globals are only meaningful after it.
 */
#include "core/Definicoes.h"
#include "core/MainMod.h"
#include "core/ValoresRegionais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QtGTest.h"

namespace {

// Rebuilds the path with the program's own naming function, in the folder of the running
// executable. The file is found only if TrataLinhaComando writes it there under that same name.
QString ficheiroVersao()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absoluteDir().filePath(NomeFicheiroVersao(exe.completeBaseName(), PUBL_VERSAO_MAIOR,
                                                         PUBL_VERSAO_MENOR, PUBL_VERSAO_REVISAO));
}

} // namespace

TEST(LinhaComando, PedidosDoActualizador)
{
    struct Caso {
        const char* linha;
        bool termina;
        bool criaFicheiro;
    };
    // The line has to begin with the mark once outer spaces are gone, and the word has to follow
    // it at once. So "<@> ACT_CHK" still ends the program but writes no file, while "ACT_CHK"
    // without the mark is no request at all.
    const Caso casos[] = {
        {"<@>ACT_CHK<@>x<@>y", true, true},
        {"<@>act_chk<@>x<@>y", true, true},
        {"  <@>ACT_CHK  ", true, true},
        {"<@> ACT_CHK", true, false},
        {"<@>", true, false},
        {"<@>ACT_DB", true, false},
        {"<@>ACT_IMG<@>a", true, false},
        {"ACT_CHK", false, false},
        {"", false, false},
        {"qualquer coisa", false, false},
    };
    for (const Caso& c : casos) {
        // Removed before each row, or a file left by the row before would make this one pass or
        // fail wrongly.
        QFile::remove(ficheiroVersao());
        EXPECT_EQ(PedidoActualizador(QString::fromUtf8(c.linha)), c.termina) << c.linha;
        EXPECT_EQ(TrataLinhaComando(QString::fromUtf8(c.linha)), c.termina) << c.linha;
        EXPECT_EQ(QFile::exists(ficheiroVersao()), c.criaFicheiro) << c.linha;
    }
    QFile::remove(ficheiroVersao());
}

TEST(LinhaComando, NomeDoFicheiroDeVersao)
{
    // The numbers are padded to two, two and three digits: 3, 0 and 59 become 03, 00 and 059,
    // joined as 0300059.
    EXPECT_EQ(NomeFicheiroVersao("Varquelmont", 3, 0, 59), "Varquelmont0300059.txt");
}

TEST(FicheiroExiste, ProcuraFicheirosVisiveis)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    // The unnamed QFile is destroyed at the end of the statement, which closes it and leaves an
    // empty file on disk.
    QFile(d.filePath("dados.txt")).open(QIODevice::WriteOnly);
    QFile(d.filePath(".escondido")).open(QIODevice::WriteOnly);
    d.mkdir("vazia");
    d.mkdir("sub");
    QFile(d.filePath("sub/a.db")).open(QIODevice::WriteOnly);

    struct Caso {
        QString caminho;
        bool existe;
    };
    // Case is ignored and wildcards work, but hidden files and a bare folder name do not count. A
    // trailing slash asks whether the folder holds a file: "sub/" does because of a.db, "vazia/"
    // does not.
    const Caso casos[] = {
        {"", false},
        {"   ", false},
        {d.filePath("dados.txt"), true},
        {d.filePath("DADOS.TXT"), true},
        {d.filePath("*.txt"), true},
        {d.filePath("d?dos.*"), true},
        {d.filePath("*.xls"), false},
        {d.filePath(".escondido"), false},
        {d.filePath("sub"), false},
        {d.filePath("sub") + "/", true},
        {d.filePath("vazia") + "/", false},
        {d.filePath("nao/existe.txt"), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FicheiroExiste(c.caminho), c.existe) << c.caminho.toStdString();
}

TEST(Definicoes, SeccoesEChavesSemDistinguirMaiusculas)
{
    Definicoes::gravar("Config", "PathMDB", "C:/dados");
    EXPECT_EQ(Definicoes::lerTexto("CONFIG", "pathmdb"), "C:/dados");
    // Same section and key in other letter case: the value has to be replaced, not added beside
    // the first one.
    Definicoes::gravar("CONFIG", "PATHMDB", "D:/outra");
    EXPECT_EQ(Definicoes::lerTexto("config", "PathMDB"), "D:/outra");
    EXPECT_EQ(Definicoes::lerTexto("Config", "Filename", "nada"), "nada");
    // The settings file was written just above, so it exists here; neither the group nor others
    // may read it.
    EXPECT_EQ(QFile::permissions(Definicoes::ficheiro()) & (QFile::ReadOther | QFile::ReadGroup), 0);
}

namespace {

struct Regional {
    QString decimal, milhares, formato, data;
};

// The braces in the callers fill Regional by position: decimal, thousands, date format, date
// separator. Changing the order of the fields would silently swap the values.
void grava(const Regional& r)
{
    using namespace ValoresRegionais;
    gravar(SeparadorDecimal, r.decimal);
    gravar(SeparadorMilhares, r.milhares);
    gravar(FormatoData, r.formato);
    gravar(SeparadorData, r.data);
}

} // namespace

TEST(AcertaDefinicoesRegionais, ValoresPortuguesesPorOmissao)
{
    // Nothing is stored beforehand, so these are the values the function reaches from the items as
    // they stand at start.
    AcertaDefinicoesRegionais();
    EXPECT_EQ(SimboloDecimal, ",");
    EXPECT_EQ(SimboloMilhares, ".");
    EXPECT_EQ(AgrupamentoDigitos, "3");
    EXPECT_EQ(FormatoDataCurta, "dd-MM-yyyy");
    EXPECT_EQ(SepData, "-");
    EXPECT_EQ(SepDataWindows, "-");
    EXPECT_EQ(SepHora, ":");
}

TEST(AcertaDefinicoesRegionais, FormatoDaDataCurta)
{
    struct Caso {
        QString formato, separador, esperado;
    };
    const Caso casos[] = {
        {"dd/MM/yyyy", "/", "dd/MM/yyyy"},
        {"yyyy-MM-dd", "-", "yyyy-MM-dd"},
        {"MM.dd.yyyy", ".", "MM.dd.yyyy"},
        {"dd-MM-aaaa", "-", "dd-MM-aaaa"},
        {"d/M/yyyy", "/", "dd-MM-yyyy"},   // no leading zeros
        {"dd/MM/yy", "/", "dd-MM-yyyy"},   // two-digit year
        {"dd/MM/yyyy", "-", "dd-MM-yyyy"}, // separator differs from the date-separator item
        {"dd/MM/aa", "/", "dd-MM-aaaa"},
    };
    for (const Caso& c : casos) {
        grava({",", ".", c.formato, c.separador});
        AcertaDefinicoesRegionais();
        EXPECT_EQ(FormatoDataCurta, c.esperado) << c.formato.toStdString();
        // A corrected format is also written back, so the store and the global agree after the
        // call.
        EXPECT_EQ(ValoresRegionais::ler(ValoresRegionais::FormatoData), c.esperado);
    }
}

TEST(AcertaDefinicoesRegionais, SeparadoresNumericos)
{
    struct Caso {
        QString decimal, milhares, decimalFinal, milharesFinal;
    };
    // An unusable or equal pair is replaced as a whole. With "," and "-" the comma alone would do,
    // yet the result is "." and ",".
    const Caso casos[] = {
        {",", ".", ",", "."},
        {",", ",", ".", ","},
        {".", ".", ".", ","},
        {"-", ".", ".", ","},
        {",", "-", ".", ","},
        {"-", "-", ".", ","},
    };
    for (const Caso& c : casos) {
        grava({c.decimal, c.milhares, "dd-MM-yyyy", "-"});
        AcertaDefinicoesRegionais();
        EXPECT_EQ(SimboloDecimal, c.decimalFinal);
        EXPECT_EQ(SimboloMilhares, c.milharesFinal);
        EXPECT_EQ(ValoresRegionais::ler(ValoresRegionais::SeparadorDecimal), c.decimalFinal);
        EXPECT_EQ(ValoresRegionais::ler(ValoresRegionais::SeparadorMilhares), c.milharesFinal);
    }
}

TEST(AcertaDefinicoesRegionais, SeparadorDaData)
{
    struct Caso {
        QString lido, sepData, sepWindows, gravado;
    };
    // The two globals and the store can differ. A space stays in SepDataWindows while SepData and
    // the store take "-"; "//" gives "/" in both globals but stays stored as it was; a leading
    // digit, as in "7x", turns all three into "-".
    const Caso casos[] = {
        {"/", "/", "/", "/"},
        {" ", "-", " ", "-"},
        {"", "-", "", "-"},
        {"5", "-", "-", "-"},
        {"//", "/", "/", "//"},
        {"7x", "-", "-", "-"},
    };
    for (const Caso& c : casos) {
        grava({",", ".", "dd-MM-yyyy", c.lido});
        AcertaDefinicoesRegionais();
        EXPECT_EQ(SepData, c.sepData) << c.lido.toStdString();
        EXPECT_EQ(SepDataWindows, c.sepWindows) << c.lido.toStdString();
        EXPECT_EQ(ValoresRegionais::ler(ValoresRegionais::SeparadorData), c.gravado) << c.lido.toStdString();
    }
}
