/*
 * Checks the reading of a vCard file into contacts, and the picker window that lists them. One
 * address book serves both: the reader test parses its bytes directly, while the fixture writes
 * them to a temporary folder, stores the path in the settings and installs the picker behind
 * Diversos.BrowseForOutLookContacts(). Dialogs open inside that call, so their answers are queued
 * beforehand, in the order in which the dialogs will appear. Each scripted answer works the window
 * from within, and the value it returns stands for the dialog's result.
 */
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "printing/CListViewManager.h"
#include "printing/LeituraVCard.h"
#include "printing/WBrowseForOutLookContacts.h"

#include "app/RegistaPrograma.h"
#include "controls/EDiv.h"
#include "core/Definicoes.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Contacts with and without an internet address, written by programs of
// three vCard versions, a group, an empty group and folded lines.
const char* const Contactos[] = {
    "BEGIN:VCARD",
    "VERSION:3.0",
    "FN:Rui Silva",
    "N:Silva;Rui;;;",
    "EMAIL;TYPE=X400:rui-x400",
    "EMAIL;TYPE=INTERNET,HOME:rui@exemplo.pt",
    "UID:urn:uuid:1111",
    "END:VCARD",
    "BEGIN:VCARD",
    "VERSION:2.1",
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ara=C3=BAjo;Jo=C3=",
    "=A3o;;;",
    "EMAIL;PREF;INTERNET:joao@exemplo.pt",
    "END:VCARD",
    "BEGIN:VCARD",
    "VERSION:4.0",
    "FN:Maria da Concei",
    " ção Andrade",
    "EMAIL;type=work:maria@exemplo.pt",
    "EMAIL:maria2@exemplo.pt",
    "UID:2222",
    "END:VCARD",
    "BEGIN:VCARD",
    "VERSION:3.0",
    "FN:Sem Endereço",
    "EMAIL;TYPE=x400:so-x400",
    "TEL:123",
    "END:VCARD",
    "BEGIN:VCARD",
    "VERSION:4.0",
    "KIND:group",
    "FN:Contabilidade",
    "MEMBER:urn:uuid:1111",
    "MEMBER:mailto:Chefe@Exemplo.pt",
    "MEMBER:urn:uuid:2222",
    "MEMBER:urn:uuid:9999",
    "END:VCARD",
    "BEGIN:VCARD",
    "VERSION:3.0",
    "X-ADDRESSBOOKSERVER-KIND:group",
    "FN:Grupo Vazio",
    "X-ADDRESSBOOKSERVER-MEMBER:urn:uuid:9999",
    "END:VCARD",
    "BEGIN:VCARD",
    "VERSION:3.0",
    "FN:Ana\\, a Chefe",
    "EMAIL:ana@exemplo.pt",
    "END:VCARD",
};

// Builds the bytes as a file would hold them: a UTF-8 byte order mark, then each line ended by
// CRLF. The mark stands right before the first BEGIN, so a reader that did not skip it could miss
// the first contact.
QByteArray ficheiroContactos()
{
    QByteArray r("\xEF\xBB\xBF");
    for (const char* l : Contactos)
        r += QByteArray(l) + "\r\n";
    return r;
}

TEST(LeituraVCard, ContactsTheirFirstInternetAddressAndGroups)
{
    struct Linha {
        const char* nome;
        const char* email;
    };
    // X400 addresses are passed over, and of several others the first counts. João's name comes
    // from N, with the given name put before the surname and the quoted-printable break joined. In
    // the group, 1111 and 2222 resolve to those contacts' addresses, with or without "urn:uuid:"
    // in their UID; the mailto member is taken as written and the unknown 9999 is dropped.
    const Linha esperadas[] = {
        {"Rui Silva", "rui@exemplo.pt"},
        {"João Araújo", "joao@exemplo.pt"},
        {"Maria da Conceição Andrade", "maria@exemplo.pt"},
        {"Sem Endereço", ""},
        {"Contabilidade", "rui@exemplo.pt, Chefe@Exemplo.pt, maria@exemplo.pt"},
        {"Grupo Vazio", ""},
        {"Ana, a Chefe", "ana@exemplo.pt"},
    };
    const auto lidos = LeituraVCard::le(ficheiroContactos());
    ASSERT_EQ(lidos.size(), std::size(esperadas));
    for (size_t i = 0; i < lidos.size(); ++i) {
        EXPECT_EQ(lidos[i].nome, QString::fromUtf8(esperadas[i].nome)) << i;
        EXPECT_EQ(lidos[i].email, QString::fromUtf8(esperadas[i].email)) << i;
    }
    EXPECT_TRUE(lidos[4].grupo);

    // The call must throw; returning normally is recorded as a failure.
    try {
        LeituraVCard::leFicheiro(QStringLiteral("/nao/existe.vcf"));
        ADD_FAILURE() << "leu um ficheiro que não existe";
    } catch (const LeituraVCard::Erro& e) {
        EXPECT_GT(e.numero, 0);
        EXPECT_FALSE(e.descricao.isEmpty());
    }
}

// Gives each test a fresh contacts file, already known to the settings, and an installed picker.
// The stored path lives outside the fixture, so TearDown erases it to keep it from reaching later
// tests.
class SeletorTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        caminho = QDir(pasta.path()).filePath(QStringLiteral("contactos.vcf"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ficheiroContactos());
        // Closed here so that the content is on disk before the picker reads it.
        f.close();
        Definicoes::gravar(QStringLiteral("Contactos"), QStringLiteral("Ficheiro"), caminho);
        WBrowseForOutLookContacts::instala();
    }
    void TearDown() override { Definicoes::apagar(QStringLiteral("Contactos"), QStringLiteral("Ficheiro")); }

    static QStringList coluna(const QTreeWidget* l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            r << l->topLevelItem(i)->text(c);
        return r;
    }
    static void marca(WBrowseForOutLookContacts& w, int linha)
    {
        // Rows are counted from 1 here and from 0 by the widget: row 3 is item 2.
        w.lvwContacts->topLevelItem(linha - 1)->setCheckState(0, Qt::Checked);
    }

    QTemporaryDir pasta;
    QString caminho;
    RespostasDialogo respostas;
};

TEST_F(SeletorTeste, ListsUncheckedByNameAndReturnsTheCheckedInTheirOrder)
{
    respostas.responde([](QDialog& d) {
        auto& w = dynamic_cast<WBrowseForOutLookContacts&>(d);
        const QTreeWidget* l = w.lvwContacts;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Contactos"));
        // Five of the seven contacts are listed, by name: "Sem Endereço" and "Grupo Vazio" have no
        // address and are left out.
        EXPECT_EQ(coluna(l, 0), (QStringList{"Ana, a Chefe", "Contabilidade", "João Araújo",
                                              "Maria da Conceição Andrade", "Rui Silva"}));
        EXPECT_EQ(l->headerItem()->text(0), QStringLiteral("Nome (Asc.)"));
        EXPECT_EQ(w.gestor()->GetCheckedCount(), 0);
        EXPECT_TRUE(l->topLevelItem(0)->isSelected());
        EXPECT_TRUE(l->topLevelItem(0)->font(0).bold());
        // Nothing ticked: a warning, and the window stays.
        w.cmdSelecionar->click();
        EXPECT_EQ(w.result(), 0);
        // The result follows the rows as they stand, here by address.
        marca(w, 3);
        // Rows 3 and 2 are João Araújo and Contabilidade. By name the group would come first;
        // sorted by address, "joao@" precedes the group's "rui@", so João leads the result.
        marca(w, 2);
        w.gestor()->OrderByField(QStringLiteral("Email"), 0);
        w.cmdSelecionar->click();
        return w.result();
    });
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(),
              QStringLiteral("joao@exemplo.pt, rui@exemplo.pt, Chefe@Exemplo.pt, maria@exemplo.pt"));
    EXPECT_EQ(respostas.textos(), (QStringList{"Contactos", "Não Seleccionou Nenhum Contacto!"}));

    // "&Inverte Sel." ticks every row; "&Cancelar" gives nothing.
    respostas.responde([](QDialog& d) {
        auto& w = dynamic_cast<WBrowseForOutLookContacts&>(d);
        w.cmdInverte->click();
        EXPECT_EQ(w.gestor()->GetCheckedCount(), 5);
        // All five rows are ticked at this point, yet cancelling must still return an empty text.
        w.cmdCancelar->click();
        return w.result();
    });
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(), QString());
}

TEST_F(SeletorTeste, AFileIsAskedForWhenNoneIsKnownAndFailuresAreTold)
{
    // With no path stored, the file dialog comes before the picker.
    Definicoes::apagar(QStringLiteral("Contactos"), QStringLiteral("Ficheiro"));
    // The choice is cancelled: no window.
    respostas.responde(QDialog::Rejected);
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(), QString());
    EXPECT_EQ(respostas.vistos(), 1);

    // A file is chosen, and remembered.
    respostas.responde([this](QDialog& d) {
        auto& escolha = dynamic_cast<QFileDialog&>(d);
        EXPECT_TRUE(escolha.nameFilters().join(u';').contains(QStringLiteral("*.vcf")));
        escolha.selectFile(caminho);
        return int(QDialog::Accepted);
    });
    // The picker follows the file dialog within the same call, so both answers are queued before
    // it.
    respostas.responde([](QDialog& d) {
        auto& w = dynamic_cast<WBrowseForOutLookContacts&>(d);
        EXPECT_EQ(w.lvwContacts->topLevelItemCount(), 5);
        // Row 1 is "Ana, a Chefe", whose address is the result expected below.
        marca(w, 1);
        w.cmdSelecionar->click();
        return w.result();
    });
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(), QStringLiteral("ana@exemplo.pt"));
    EXPECT_EQ(Definicoes::lerTexto(QStringLiteral("Contactos"), QStringLiteral("Ficheiro")), caminho);

    // A file that cannot be read: its error, then the failure, and no window.
    RespostasDialogo caixas;
    const QString perdido = QDir(pasta.path()).filePath(QStringLiteral("perdido.vcf"));
    caixas.responde([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(perdido);
        return int(QDialog::Accepted);
    });
    // The remembered file is now gone, so a file is asked for again, and the one chosen does not
    // exist either. That makes three boxes: the file dialog, the error with its " - ", and the
    // final failure message.
    QFile::remove(caminho);
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(), QString());
    ASSERT_EQ(caixas.vistos(), 3);
    EXPECT_TRUE(caixas.textos().at(1).contains(QStringLiteral(" - "))) << caixas.textos().at(1).toStdString();
    EXPECT_EQ(caixas.textos().at(2), QStringLiteral("Não foi possível ler os contactos!"));
}

TEST_F(SeletorTeste, TheProgramInstallsThePickerAtStart)
{
    // Removes the picker that SetUp installed, so that only RegistaPrograma() can have put it
    // back; the recorded title shows that it opened.
    EDiv::defineProcuraContactos({});
    RegistaPrograma();
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(), QString());
    EXPECT_EQ(respostas.textos(), QStringList{QStringLiteral("Contactos")});
}

TEST_F(SeletorTeste, KeysAndTheSmallestSize)
{
    respostas.responde([](QDialog& d) {
        auto& w = dynamic_cast<WBrowseForOutLookContacts&>(d);
        w.show();
        // Focus is checked below, which needs a window really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.lvwContacts->setFocus();
        // In the list Escape must do nothing: neither the focus moves nor the window closes.
        QTest::keyClick(w.lvwContacts, Qt::Key_Escape);
        EXPECT_TRUE(w.lvwContacts->hasFocus());
        EXPECT_TRUE(w.isVisible());
        // Return moves the focus on to the button, and Escape there moves it back to the list.
        QTest::keyClick(w.lvwContacts, Qt::Key_Return);
        EXPECT_TRUE(w.cmdInverte->hasFocus());
        QTest::keyClick(w.cmdInverte, Qt::Key_Escape);
        EXPECT_TRUE(w.lvwContacts->hasFocus());
        w.resize(100, 100);
        // The divisions give 432 and 292, so a request for 100 by 100 must be held at no less than
        // that.
        EXPECT_GE(w.width(), 6480 / 15);
        EXPECT_GE(w.height(), 4380 / 15);
        w.hide();
        // 0 is QDialog::Rejected, so the call returns an empty text.
        return 0;
    });
    EXPECT_EQ(Diversos.BrowseForOutLookContacts(), QString());
}

} // namespace
