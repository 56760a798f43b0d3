#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/Definicoes.h"
#include "shell/frmLocalDB.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

class LocalDB : public BaseTeste {};

TEST_F(LocalDB, SoListaBasesDoAnoEConfirmaComUmFicheiroEscolhido)
{
    QDir d(pasta());
    for (const char* f : {"publ2025.db", "PUBL2026.DB", "publ26.db", "publ2026.mdb", "outro.db", "publ2027.db.bak"})
        QFile(d.filePath(f)).open(QIODevice::WriteOnly);
    d.mkdir("sub");
    Definicoes::gravar("Config", "PathMDB", "");

    RespostasDialogo respostas;
    respostas.responde([&](QDialog& dlg) {
        auto& f = static_cast<frmLocalDB&>(dlg);
        f.mostraPasta(pasta());
        QStringList nomes;
        for (int i = 0; i < f.File1->count(); ++i)
            nomes << f.File1->item(i)->text();
        EXPECT_EQ(nomes, (QStringList{"publ2025.db", "PUBL2026.DB"}));
        EXPECT_FALSE(f.cmdOK->isEnabled());
        f.File1->setCurrentRow(1);
        EXPECT_TRUE(f.cmdOK->isEnabled());
        f.mostraPasta(d.filePath("sub"));
        EXPECT_FALSE(f.cmdOK->isEnabled()); // a new folder, no file chosen
        f.mostraPasta(pasta());
        f.File1->setCurrentRow(1);
        f.cmdOK->click();
        return dlg.result();
    });
    frmLocalDB f;
    EXPECT_TRUE(f.ShowForm());
    EXPECT_EQ(QDir::fromNativeSeparators(Definicoes::lerTexto("Config", "PathMDB")), QDir(pasta()).absolutePath());
    EXPECT_EQ(QDir::fromNativeSeparators(Definicoes::lerTexto("Config", "Filename")), d.absoluteFilePath("PUBL2026.DB"));
}
