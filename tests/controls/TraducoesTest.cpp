#include "QtGTest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

// Qt's own dialogs and menus read in Portuguese: nothing a clerk sees keeps
// Qt's English captions.
TEST(TraducoesQt, DialogoDeFicheirosEMenusEmPortugues)
{
    QFileDialog escolha(nullptr, QStringLiteral("Indique o Ficheiro a Exportar:"));
    escolha.setOption(QFileDialog::DontUseNativeDialog);
    escolha.setAcceptMode(QFileDialog::AcceptSave);
    QStringList textos;
    for (auto* l : escolha.findChildren<QLabel*>())
        textos << l->text();
    for (auto* b : escolha.findChildren<QAbstractButton*>())
        textos << b->text();
    for (const char* ingles : {"Look in:", "File name:", "Files of type:", "&Save", "Save", "Cancel"})
        EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles;

    QLineEdit campo;
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList accoes;
    for (auto* a : menu->actions())
        accoes << a->text();
    for (const char* ingles : {"&Copy", "&Paste", "Select All"})
        EXPECT_FALSE(accoes.contains(QString::fromLatin1(ingles))) << ingles;
    // The European catalogue wins where it has the text.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
}
