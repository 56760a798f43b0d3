// Every line edit of the program holds one line, whatever is pasted into it;
// what a typed key does is the field's own.
#include "ColaTexto.h"
#include "QtGTest.h"

#include "controls/Colagem.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A window with plain line edits, made as any window makes them: the
// application object watches them from their first showing.
struct Janela {
    QWidget janela;
    QLineEdit* texto = new QLineEdit(&janela);
    QLineEdit* curto = new QLineEdit(&janela);

    Janela()
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(texto);
        l->addWidget(curto);
        curto->setMaxLength(6);
        janela.show();
        // Asked of the platform too: a display without a window manager
        // activates nothing by itself.
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};

} // namespace

TEST(Colagem, LinhaSemQuebrasNemTabulacoes)
{
    Janela j;
    struct Caso {
        const char* antes;
        const char* colado;
        const char* texto;
        const char* curto; // six characters at most
    };
    const Caso casos[] = {
        {"", "Rua A\nLisboa", "Rua A Lisboa", "Rua A "},
        {"", "Rua A\r\nLisboa\r\n", "Rua A Lisboa", "Rua A "},
        {"", "a\tb\rc", "a b c", "a b c"},
        {"Obs: ", "1\n2", "Obs: 1 2", "Obs: 1"},
        {"", "Nome\n", "Nome", "Nome"},
        {"", "sem quebras", "sem quebras", "sem qu"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + c.colado);
            for (QLineEdit* l : {j.texto, j.curto}) {
                l->setFocus();
                l->setText(c.antes);
                colaTexto(l, QString::fromUtf8(c.colado), via);
            }
            EXPECT_EQ(j.texto->text(), c.texto);
            EXPECT_EQ(j.curto->text(), c.curto);
        }
    }
}

// Pasted in the middle, the text goes where the cursor was and the cursor
// after it; with a selection, in its place.
TEST(Colagem, ColadoOndeEstavaOCursor)
{
    Janela j;
    j.texto->setFocus();
    j.texto->setText("inicio fim");
    j.texto->setCursorPosition(7);
    colaTexto(j.texto, "meio\n", ViaColagem::Colar);
    EXPECT_EQ(j.texto->text(), "inicio meiofim");
    EXPECT_EQ(j.texto->cursorPosition(), 11);
    j.texto->setSelection(0, 6);
    colaTexto(j.texto, "a\tb", ViaColagem::Colar);
    EXPECT_EQ(j.texto->text(), "a b meiofim");
    EXPECT_EQ(j.texto->cursorPosition(), 3);
    // Typed keys as they were: a blank at the end stays.
    j.texto->end(false);
    QTest::keyClicks(j.texto, " x ");
    EXPECT_EQ(j.texto->text(), "a b meiofim x ");
}

// A paste the field's length cut is taken whole from where it came from, and
// only from there: another clipboard that begins the same way is not it.
TEST(Colagem, ColadoInteiroSoDaSuaOrigem)
{
    Janela j;
    QStringList recebidos;
    Colagem::de(j.curto)->defineRegra([&](const Colagem::Texto& t) {
        recebidos << t.colado;
        return Colagem::linha(t);
    });
    QClipboard* area = QApplication::clipboard();
    struct Caso {
        const char* nome;
        const char* area;     // the clipboard
        const char* seleccao; // the selection, where there is one
        std::function<void()> cola;
        const char* recebido;
        bool doMeio;          // the middle button: only where there is a selection
    };
    const Caso casos[] = {
        {"ctrl+V", "abcdefgh", "abcdef", [&] { QTest::keyClick(j.curto, Qt::Key_V, Qt::ControlModifier); },
         "abcdefgh", false},
        {"paste()", "abcdefgh", "abcdef", [&] { j.curto->paste(); }, "abcdefgh", false},
        {"largar", "abcdefgh", "abcdefgh", [&] { colaTexto(j.curto, "abcdef", ViaColagem::Largar); }, "abcdef",
         false},
        {"largar longo", "abcdef", "abcdef", [&] { colaTexto(j.curto, "abcdefghij", ViaColagem::Largar); },
         "abcdefghij", false},
        // Text put in from code is no paste: a clipboard that does not begin
        // with what came in is not where it came from.
        {"insert()", "0123456789", "0123456789", [&] { colaTexto(j.curto, "abcdefgh", ViaColagem::Inserir); },
         "abcdef", false},
        {"botão do meio", "abcdefgh", "abcdef",
         [&] { QTest::mouseClick(j.curto, Qt::MiddleButton, {}, j.curto->rect().center()); }, "abcdef", true},
        {"botão do meio longo", "abc", "abcdefghij",
         [&] { QTest::mouseClick(j.curto, Qt::MiddleButton, {}, j.curto->rect().center()); }, "abcdefghij", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.doMeio && !area->supportsSelection())
            continue; // no selection to paste from on this platform
        area->setText(c.area);
        if (area->supportsSelection())
            area->setText(c.seleccao, QClipboard::Selection);
        j.curto->setFocus();
        j.curto->clear();
        recebidos.clear();
        c.cola();
        EXPECT_EQ(recebidos, QStringList{c.recebido});
        EXPECT_EQ(j.curto->text(), "abcdef");
    }
}

// What no one sees, every character Unicode lists as default-ignorable (a
// soft hyphen, zero-width spaces and joiners, a byte order mark, direction
// marks, embeddings and isolates, the Arabic letter mark, the combining
// grapheme joiner, variation selectors, tags, a Hangul filler), as web pages
// and PDFs carry it, is taken off a pasted line and a pasted code before the
// field's length counts it, those beyond the basic plane as the pair they
// are; what shows stays, and a visible character is never cut in half.
TEST(Colagem, InvisiveisTirados)
{
    Janela j;
    Colagem::de(j.curto)->defineRegra(Colagem::codigo);
    j.curto->setMaxLength(3);
    struct Caso {
        const char16_t* colado; // as it is: a byte order mark in front stays
        const char16_t* linha;
        const char16_t* codigo; // three characters at most
    };
    const Caso casos[] = {
        {u"\u200bUSD", u"USD", u"USD"},
        {u"US\u00adD", u"USD", u"USD"},
        {u"\ufeff EUR\u200d\u2060", u" EUR", u"EUR"},
        {u"\ufeffGBP", u"GBP", u"GBP"},
        {u"CN\ufeffY", u"CNY", u"CNY"},
        {u"a\u200cb\u200e", u"ab", u"ab"},
        {u"\u061cAED", u"AED", u"AED"},
        {u"AR\u034fS", u"ARS", u"ARS"},
        {u"BO\ufe0fB", u"BOB", u"BOB"},
        {u"JP\U000E0100Y", u"JPY", u"JPY"},
        {u"\U000E0001BRL\U000E007F", u"BRL", u"BRL"},
        {u"\u202aCHF\u202c", u"CHF", u"CHF"},
        {u"\u202bIL\u202eS\u202c", u"ILS", u"ILS"},
        {u"\u2066INR\u2069", u"INR", u"INR"},
        {u"\u2067SAR\u2069\u2068", u"SAR", u"SAR"},
        {u"\u3164KRW", u"KRW", u"KRW"},
        {u"\u200b", u"", u""},
        {u"A\u00a0B", u"A\u00a0B", u"A\u00a0B"},
        {u"Açú€", u"Açú€", u"Açú"},
        {u"AB\U0001F600", u"AB\U0001F600", u"AB"},
    };
    QClipboard* area = QApplication::clipboard();
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            const QString colado = QStringView(c.colado).toString();
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + colado.toStdString());
            for (QLineEdit* l : {j.texto, j.curto}) {
                l->setFocus();
                l->clear();
                colaTexto(l, colado, via);
                if (via != ViaColagem::Largar) {
                    ASSERT_EQ(area->text(), colado); // what the paste read, a mark in front included
                }
            }
            EXPECT_EQ(j.texto->text(), QStringView(c.linha).toString());
            EXPECT_EQ(j.curto->text(), QStringView(c.codigo).toString());
        }
    }
}
