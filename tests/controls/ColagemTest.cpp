// Every line edit of the program holds one line, whatever is pasted into it;
// what a typed key does is the field's own.
#include "ColaTexto.h"
#include "QtGTest.h"

#include "controls/CaixaMultilinha.h"
#include "controls/Colagem.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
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

namespace {

// Fields with a length, as entry windows make them: a line and a code of
// three places, a document number of twelve.
struct Campos : Janela {
    QLineEdit* linha = new QLineEdit(&janela);
    QLineEdit* codigo = new QLineEdit(&janela);
    QLineEdit* documento = new QLineEdit(&janela);

    Campos()
    {
        // Shown as they are added: the application object watches each
        // from its first showing.
        for (QLineEdit* l : {linha, codigo, documento}) {
            janela.layout()->addWidget(l);
            l->show();
        }
        linha->setMaxLength(3);
        codigo->setMaxLength(3);
        documento->setMaxLength(12);
        Colagem::de(codigo)->defineRegra(Colagem::codigo);
    }
};

QString u16(const char16_t* t) { return QStringView(t).toString(); }

// A key that writes `texto`, as the platform delivers one (QTest's own
// typing takes Latin-1 keys alone).
void tecla(QWidget* w, const QString& texto)
{
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, texto, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, texto, Qt::NoModifier);
}

} // namespace

// A letter and its accent written apart, as PDFs and other systems copy
// them, are stored as the letter typed with its accent (NFC), so a typed
// code or a search finds them; a field's length cuts only between whole
// characters: a letter with its marks, a pair beyond the basic plane, an
// emoji with its skin tone goes in whole or is left out whole, by the line
// rule and the code rule alike.
TEST(Colagem, ColadoCompostoECortadoEntreCaracteres)
{
    Campos j;
    struct Caso {
        const char16_t* colado;
        const char16_t* linha; // three places; the code the same
        const char16_t* documento; // twelve places
        const char16_t* texto;     // no length
    };
    const Caso casos[] = {
        {u"ABE\u0301", u"AB\u00c9", u"AB\u00c9", u"AB\u00c9"},
        {u"FACTURA-202e\u0301", u"FAC", u"FACTURA-202\u00e9", u"FACTURA-202\u00e9"},
        {u"Ae\u0301", u"A\u00e9", u"A\u00e9", u"A\u00e9"},
        // An invisible joiner between letter and accent is taken off first.
        {u"CAFE\u034f\u0301", u"CAF", u"CAF\u00c9", u"CAF\u00c9"},
        // No single character for q with an acute: the two go together.
        {u"ABq\u0301", u"AB", u"ABq\u0301", u"ABq\u0301"},
        {u"AB\U0001F600", u"AB", u"AB\U0001F600", u"AB\U0001F600"},
        {u"A\U0001F600", u"A\U0001F600", u"A\U0001F600", u"A\U0001F600"},
        {u"A\U0001F44D\U0001F3FD", u"A", u"A\U0001F44D\U0001F3FD", u"A\U0001F44D\U0001F3FD"},
        {u"ABCD", u"ABC", u"ABCD", u"ABCD"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            const QString colado = u16(c.colado);
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + colado.toStdString());
            for (QLineEdit* l : {j.linha, j.codigo, j.documento, j.texto}) {
                l->setFocus();
                l->clear();
                colaTexto(l, colado, via);
            }
            EXPECT_EQ(j.linha->text(), u16(c.linha));
            EXPECT_EQ(j.codigo->text(), u16(c.linha));
            EXPECT_EQ(j.documento->text(), u16(c.documento));
            EXPECT_EQ(j.texto->text(), u16(c.texto));
        }
    }
    // What was pasted apart is what a clerk types: the same text.
    j.curto->setFocus();
    j.curto->clear();
    tecla(j.curto, "A");
    tecla(j.curto, u16(u"\u00e9"));
    j.texto->clear();
    colaTexto(j.texto, u16(u"Ae\u0301"), ViaColagem::CtrlV);
    EXPECT_EQ(j.texto->text(), j.curto->text());
    // An accent pasted on its own after its letter makes one character
    // with it; one with no letter before it stays as it is.
    j.documento->setText("CAFE");
    colaTexto(j.documento, u16(u"\u0301"), ViaColagem::Colar);
    EXPECT_EQ(j.documento->text(), u16(u"CAF\u00c9"));
    EXPECT_EQ(j.documento->cursorPosition(), 4);
    j.documento->setCursorPosition(0);
    colaTexto(j.documento, u16(u"\u0301"), ViaColagem::Colar);
    EXPECT_EQ(j.documento->text(), u16(u"\u0301CAF\u00c9"));
}

// An accent pasted or dropped on its own after its letter in a full field,
// which Qt takes nothing of, makes one character with it in the letter's
// place, as a typed accent does, by the line rule and the code rule alike;
// the field tells an edit. One that makes no single character with the
// letter, or has no letter before it, is refused as any paste there is.
TEST(Colagem, AcentoColadoNoCampoCheio)
{
    Campos j;
    struct Caso {
        const char16_t* antes; // three places, full
        int cursor;
        const char16_t* colado;
        const char16_t* depois;
    };
    const Caso casos[] = {
        {u"AME", 3, u"\u0301", u"AM\u00c9"},
        {u"AEM", 2, u"\u0301", u"A\u00c9M"},
        {u"AME", 3, u"\u200b\u0301", u"AM\u00c9"},
        {u"AME", 3, u"\u0301XY", u"AM\u00c9"},
        {u"AMq", 3, u"\u0301", u"AMq"},
        {u"AME", 0, u"\u0301", u"AME"},
        {u"AME", 3, u"X", u"AME"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + u16(c.antes).toStdString() + " "
                         + u16(c.colado).toStdString());
            for (QLineEdit* l : {j.linha, j.codigo}) {
                l->setFocus();
                l->setText(u16(c.antes));
                l->setCursorPosition(c.cursor);
                QSignalSpy editados(l, &QLineEdit::textEdited);
                colaTexto(l, u16(c.colado), via);
                EXPECT_EQ(l->text(), u16(c.depois));
                const bool mudou = u16(c.depois) != u16(c.antes);
                EXPECT_EQ(editados.size(), mudou ? 1 : 0);
                EXPECT_EQ(l->cursorPosition(), c.cursor);
            }
        }
    }
    // A key that a window's handler replaces by inserting another character
    // is no paste: the clipboard is not read.
    struct Troca : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->text() != "'")
                return false;
            static_cast<QLineEdit*>(o)->insert("`");
            return true;
        }
    } troca;
    j.linha->installEventFilter(&troca);
    QApplication::clipboard()->setText(u16(u"\u0301"));
    j.linha->setText("AME");
    QTest::keyClick(j.linha, '\'');
    EXPECT_EQ(j.linha->text(), "AME");
    j.linha->setText("AM");
    QTest::keyClick(j.linha, '\'');
    EXPECT_EQ(j.linha->text(), "AM`");
}

// Text inserted from code is not taken again from the clipboard: what the
// field's own length cut is all there is, and half a pair it left is no
// character. A character that fits stays.
TEST(Colagem, MeioParDoCorteDoCampoTirado)
{
    Campos j;
    QApplication::clipboard()->setText("0123456789");
    struct Caso {
        const char16_t* inserido;
        const char16_t* campo;
    };
    const Caso casos[] = {
        {u"AB\U0001F600", u"AB"},
        {u"A\U0001F600", u"A\U0001F600"},
        {u"ABC\U0001F600", u"ABC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(u16(c.inserido).toStdString());
        for (QLineEdit* l : {j.linha, j.codigo}) {
            l->setFocus();
            l->clear();
            colaTexto(l, u16(c.inserido), ViaColagem::Inserir);
            EXPECT_EQ(l->text(), u16(c.campo));
        }
    }
}

// A refusal quotes a long paste shortened to 39 places and "…", cut only
// between whole characters: a pair beyond the basic plane, a letter with its
// mark, an emoji with its skin tone, left out whole where the cut would
// split it. One of 40 places is quoted whole, without its copied blanks.
TEST(Colagem, CitadoCortadoEntreCaracteres)
{
    const QString a38(38, u'A');
    const auto cita = [](const QString& t) { return u'\u00ab' + t + u'\u00bb'; };
    const QString reticencias(QChar(0x2026));
    struct Caso {
        QString colado;
        QString citado;
    };
    const Caso casos[] = {
        {a38 + u16(u"\U0001F600BC"), cita(a38 + reticencias)},
        {a38 + u16(u"q\u0301BC"), cita(a38 + reticencias)},
        {a38 + u16(u"\U0001F44D\U0001F3FDB"), cita(a38 + reticencias)},
        {a38 + u16(u"BCD"), cita(a38 + u'B' + reticencias)},
        {u16(u"  ") + a38 + u16(u"\U0001F600 "), cita(a38 + u16(u"\U0001F600"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colado.toStdString());
        EXPECT_EQ(Colagem::citado(c.colado), c.citado);
    }
}

// A typed character goes in whole or not at all: an emoji (two UTF-16
// units) where one place is left is refused as a key in a full field is
// (nothing changes, the field tells inputRejected), never stored as half a
// pair; a letter typed there is taken. An input method's text is composed
// (with the letter before it too) and goes in on the same terms, cut
// between whole characters when longer than the room left.
TEST(Colagem, EscritoInteiroOuRecusado)
{
    Campos j;
    QLineEdit* l = j.linha; // three places
    const auto metodo = [l](const QString& texto) {
        QInputMethodEvent e;
        e.setCommitString(texto);
        QApplication::sendEvent(l, &e);
    };
    struct Caso {
        const char* nome;
        const char16_t* antes;
        int selecciona; // characters selected before the cursor at the end
        bool porTecla;  // else an input method's text
        const char16_t* escrito;
        const char16_t* depois;
        bool recusado;
    };
    const Caso casos[] = {
        {"letra no último lugar", u"AB", 0, true, u"F", u"ABF", false},
        {"emoji no último lugar", u"AB", 0, true, u"\U0001F600", u"AB", true},
        {"emoji com lugar", u"A", 0, true, u"\U0001F600", u"A\U0001F600", false},
        {"campo cheio", u"ABC", 0, true, u"D", u"ABC", true},
        {"letra sobre a selecção", u"ABC", 1, true, u"D", u"ABD", false},
        {"emoji sobre a selecção", u"ABC", 1, true, u"\U0001F600", u"ABC", true},
        {"método: emoji no último lugar", u"AB", 0, false, u"\U0001F600", u"AB", true},
        {"método: letra e acento", u"AB", 0, false, u"e\u0301", u"AB\u00e9", false},
        {"método: acento depois da letra", u"ABe", 0, false, u"\u0301", u"AB\u00e9", false},
        {"método: letra e acento sem lugar", u"AB", 0, false, u"q\u0301", u"AB", true},
        {"método: letra", u"AB", 0, false, u"F", u"ABF", false},
        {"método: texto cortado entre caracteres", u"A", 0, false, u"e\u0301q\u0301x", u"A\u00e9", true},
        {"tecla: acento depois da letra", u"ABe", 0, true, u"\u0301", u"AB\u00e9", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        l->setFocus();
        l->setText(u16(c.antes));
        l->end(false);
        l->cursorBackward(true, c.selecciona);
        QSignalSpy recusas(l, &QLineEdit::inputRejected);
        QSignalSpy editados(l, &QLineEdit::textEdited);
        if (c.porTecla)
            tecla(l, u16(c.escrito));
        else
            metodo(u16(c.escrito));
        EXPECT_EQ(l->text(), u16(c.depois));
        EXPECT_EQ(recusas.size() > 0, c.recusado);
        const bool mudou = u16(c.depois) != u16(c.antes);
        EXPECT_EQ(editados.size(), mudou ? 1 : 0);
        if (mudou) {
            EXPECT_EQ(l->cursorPosition(), l->text().size());
        }
    }
    // What went in composed is undone in one step, as a typed key is.
    l->setText("AB");
    l->end(false);
    metodo(u16(u"e\u0301"));
    l->undo();
    EXPECT_EQ(l->text(), "AB");
}

// A key in a full field, which Qt takes nothing of, still reaches the
// field's own handlers (an amount field's hosts see every key first), and
// one that fits too; only a character cut in half is kept from them.
TEST(Colagem, TeclaNoCampoCheioChegaAosOutrosFiltros)
{
    struct Teclas : QObject {
        QStringList vistas;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                vistas << static_cast<QKeyEvent*>(e)->text();
            return false;
        }
    } teclas;
    QWidget janela;
    auto* l = new QLineEdit(&janela);
    l->setMaxLength(3);
    // The field's own handler comes before the watcher of its first showing.
    l->installEventFilter(&teclas);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    l->setFocus();
    l->setText("AB");
    l->end(false);
    QTest::keyClicks(l, "CD");
    EXPECT_EQ(l->text(), "ABC");
    EXPECT_EQ(teclas.vistas, (QStringList{"C", "D"}));
    l->setText("AB");
    l->end(false);
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString(u16(u"\U0001F600")));
    QApplication::sendEvent(l, &emoji);
    EXPECT_EQ(l->text(), "AB");
    EXPECT_EQ(teclas.vistas, (QStringList{"C", "D"}));
}

// What is pasted or dropped into a multi-line box whose text is stored
// loses what no one sees, as a line does, keeps its line breaks and is
// composed; a tab becomes a blank where Tab leaves the box. Typed text and
// text set or inserted from code are the box's own.
TEST(Colagem, CaixaMultilinhaSemInvisiveis)
{
    QWidget janela;
    auto* caixa = new CaixaMultilinha(&janela);
    auto* notas = new CaixaMultilinha(&janela); // takes typed tabs
    caixa->setTabChangesFocus(true);
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(caixa);
    l->addWidget(notas);
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    struct Caso {
        const char16_t* colado;
        const char16_t* caixa;
        const char16_t* notas;
    };
    const Caso casos[] = {
        {u"Papel\u200b A4\nResma\ufeff de 500", u"Papel A4\nResma de 500", u"Papel A4\nResma de 500"},
        {u"\U000E0041Clips\U000E007F\r\nAgrafos", u"Clips\nAgrafos", u"Clips\nAgrafos"},
        {u"\u202bCaf\u202ee\u0301\u202c\n\n", u"Caf\u00e9\n\n", u"Caf\u00e9\n\n"},
        {u"\u2066Toner\u2069\tpreto", u"Toner preto", u"Toner\tpreto"},
        {u"sem nada", u"sem nada", u"sem nada"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + u16(c.colado).toStdString());
            for (CaixaMultilinha* x : {caixa, notas}) {
                x->setFocus();
                x->clear();
                colaTexto(x, u16(c.colado), via);
            }
            EXPECT_EQ(caixa->toPlainText(), u16(c.caixa));
            EXPECT_EQ(notas->toPlainText(), u16(c.notas));
        }
    }
    // Pasted where the cursor is, between what was there.
    caixa->setPlainText("inicio fim");
    QTextCursor cursor = caixa->textCursor();
    cursor.setPosition(7);
    caixa->setTextCursor(cursor);
    colaTexto(caixa, u16(u"meio\u200b\n"), ViaColagem::CtrlV);
    EXPECT_EQ(caixa->toPlainText(), "inicio meio\nfim");
    // Typed, set or inserted from code: as it is.
    caixa->setPlainText(u16(u"a\u200bb"));
    EXPECT_EQ(caixa->toPlainText(), u16(u"a\u200bb"));
    caixa->moveCursor(QTextCursor::End);
    colaTexto(caixa, u16(u"c\u200b"), ViaColagem::Inserir);
    tecla(caixa, u16(u"\u200b"));
    tecla(caixa, "d");
    EXPECT_EQ(caixa->toPlainText(), u16(u"a\u200bbc\u200b\u200bd"));
}

// An accent pasted or dropped on its own after its letter in a box makes one
// character with it, as in a line, over a selection too; at the start of a
// line there is no letter before it. A no-break space, pasted or typed, is
// kept as the box shows it: the box's text as stored (texto()) keeps it.
TEST(Colagem, CaixaMultilinhaCompoeComALetraEGuardaEspacosFixos)
{
    QWidget janela;
    auto* caixa = new CaixaMultilinha(&janela);
    (new QVBoxLayout(&janela))->addWidget(caixa);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    caixa->setFocus();
    struct Caso {
        const char16_t* antes;
        int cursor;
        int selecciona; // characters selected after the cursor
        const char16_t* colado;
        const char16_t* depois;
        int cursorDepois;
    };
    const Caso casos[] = {
        {u"Cafe", 4, 0, u"\u0301", u"Caf\u00e9", 4},
        {u"Cafe bar", 4, 0, u"\u0301\u200b\nNata", u"Caf\u00e9\nNata bar", 9},
        {u"Cafes", 4, 1, u"\u0301", u"Caf\u00e9", 4},
        {u"Cafe\nx", 5, 0, u"\u0301", u"Cafe\n\u0301x", 6},
        {u"Caq", 3, 0, u"\u0301", u"Caq\u0301", 4},
        {u"A", 1, 0, u"\u00a0B\n\u00a0", u"A\u00a0B\n\u00a0", 5},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            if (c.selecciona && via == ViaColagem::Largar)
                continue; // a drop lands beside a selection
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + u16(c.antes).toStdString() + " "
                         + u16(c.colado).toStdString());
            caixa->setPlainText(u16(c.antes));
            QTextCursor cursor = caixa->textCursor();
            cursor.setPosition(c.cursor);
            cursor.setPosition(c.cursor + c.selecciona, QTextCursor::KeepAnchor);
            caixa->setTextCursor(cursor);
            colaTexto(caixa, u16(c.colado), via);
            EXPECT_EQ(caixa->texto(), u16(c.depois));
            EXPECT_EQ(caixa->textCursor().position(), c.cursorDepois);
        }
    }
    // Undone in one step, the letter as it was.
    caixa->setPlainText("Cafe");
    caixa->moveCursor(QTextCursor::End);
    colaTexto(caixa, u16(u"\u0301"), ViaColagem::CtrlV);
    caixa->undo();
    EXPECT_EQ(caixa->texto(), "Cafe");
    // Typed, and set from code, a no-break space stays too; the lines are
    // read as toPlainText() reads them, a typed soft break as a line break.
    caixa->setPlainText(u16(u"x\u00a0y\nz"));
    caixa->moveCursor(QTextCursor::End);
    tecla(caixa, u16(u"\u00a0"));
    QTest::keyClick(caixa, Qt::Key_Return, Qt::ShiftModifier);
    tecla(caixa, "w");
    EXPECT_EQ(caixa->texto(), u16(u"x\u00a0y\nz\u00a0\nw"));
    caixa->clear();
    EXPECT_EQ(caixa->texto(), "");
    const QString guardado = escreveEColaNaCaixa(caixa);
    EXPECT_EQ(caixa->texto(), guardado);
}
