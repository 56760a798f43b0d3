/*
 * Checks the option selector: a text of key and label pairs fills its combo box, and a key selects
 * an entry or reads the current one back. The list must be loaded before a key is set. Further
 * tests cover malformed lists, a key press handler that can change what was typed, and saving and
 * restoring the properties.
 */
#include "controls/SelOpta.h"

#include "QtGTest.h"

#include <QComboBox>
#include <QTest>

#include <stdexcept>

namespace {

// Each entry is a key, a colon and a label, closed by a semicolon.
const QString Periodos = QStringLiteral("M:Mensal;T:Trimestral;S:Semestral;A:Anual;");

QStringList itens(const SelOpta& s)
{
    QStringList r;
    for (int i = 0; i < s.Combo1->count(); ++i)
        r << s.Combo1->itemText(i);
    return r;
}

} // namespace

TEST(SelOpta, CarregaListaESelecionaPrimeira)
{
    SelOpta s;
    EXPECT_EQ(s.Chave(), "");
    EXPECT_FALSE(s.Found());
    s.setLISTA(Periodos);
    EXPECT_EQ(itens(s), QStringList({"Mensal", "Trimestral", "Semestral", "Anual"}));
    EXPECT_EQ(s.Combo1->currentText(), "Mensal");
    EXPECT_EQ(s.Chave(), "M");
    EXPECT_EQ(s.LISTA(), Periodos);
}

TEST(SelOpta, ChavePorChaveSemDistinguirMaiusculas)
{
    SelOpta s;
    s.setLISTA(Periodos);
    struct Caso {
        const char* chave;
        const char* texto;
        bool found;
    };
    // Case is ignored but spaces count, so "M " isn't found. An unknown key selects the first
    // entry and turns Found off.
    const Caso casos[] = {
        {"t", "Trimestral", true}, {"X", "Mensal", false}, {"A", "Anual", true}, {"M ", "Mensal", false},
    };
    for (const Caso& c : casos) {
        s.setChave(c.chave);
        EXPECT_EQ(s.Combo1->currentText(), c.texto) << c.chave;
        EXPECT_EQ(s.Found(), c.found) << c.chave;
    }
}

TEST(SelOpta, FormatoDaLista)
{
    SelOpta s;
    // The blank after a colon stays in the label, and the last entry is dropped because no
    // semicolon closes it.
    s.setLISTA(QString::fromUtf8("M: Movimento;I: Intermédia;B: Base;X:sem fim"));
    EXPECT_EQ(itens(s), QStringList({" Movimento", QString::fromUtf8(" Intermédia"), " Base"}));

    // Only the first colon splits an entry, so 10:30 stays whole. An empty key is valid and is
    // found at index 3.
    s.setLISTA(QStringLiteral("H:10:30;RE:Reposição;+:Soma;:Vazia;RE:Outra;"));
    EXPECT_EQ(s.Combo1->itemText(0), "10:30");
    s.setChave("re");
    EXPECT_EQ(s.Combo1->currentIndex(), 1); // the first of two equal keys
    s.setChave("+");
    EXPECT_EQ(s.Chave(), "+");
    s.setChave("");
    EXPECT_EQ(s.Combo1->currentIndex(), 3);
    EXPECT_TRUE(s.Found());
}

TEST(SelOpta, ListaVaziaNaoMudaNada)
{
    SelOpta s;
    s.setLISTA(Periodos);
    s.setChave("S");
    // The empty text is stored, but the entries and the selection of the earlier list remain.
    s.setLISTA("");
    EXPECT_EQ(s.LISTA(), "");
    EXPECT_EQ(s.Chave(), "S");
    EXPECT_EQ(s.Combo1->count(), 4);
}

TEST(SelOpta, ListaInvalidaFalhaParaQuemEscreve)
{
    SelOpta s;
    EXPECT_THROW(s.setChave("M"), std::logic_error); // nothing loaded yet
    // The empty entry between the two semicolons is what fails, after "Um" has been added.
    EXPECT_THROW(s.setLISTA("A:Um;;B:Dois;"), ListaOpcoes::Invalida);
    EXPECT_EQ(itens(s), QStringList({"Um"})); // the entries before the bad one stay
    EXPECT_EQ(s.Chave(), "");
    EXPECT_THROW(s.setLISTA("sem pontos e virgulas"), std::invalid_argument);
    // The entry left by the previous failed load is gone too.
    EXPECT_EQ(s.Combo1->count(), 0);
    EXPECT_EQ(s.Chave(), "");
}

TEST(SelOpta, KeyPressChegaAntesDaLista)
{
    SelOpta s;
    s.setLISTA(Periodos);
    QList<int> vistos;
    // The character arrives by reference, so a change made here decides what the combo box
    // receives; the original is recorded first.
    QObject::connect(&s, &SelOpta::KeyPress, [&](int16_t& k) {
        vistos << k;
        if (k == 's')
            k = 'a'; // the host replaces the character
        if (k == 't')
            k = 0;   // and cancels another
    });
    // The typed s reaches the list as a, which selects Anual.
    QTest::keyClick(s.Combo1, Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(s.Chave(), "A");
    QTest::keyClick(s.Combo1, Qt::Key_T, Qt::NoModifier);
    EXPECT_EQ(s.Chave(), "A");
    EXPECT_EQ(vistos, QList<int>({'s', 't'}));
}

TEST(SelOpta, PropriedadesGuardadas)
{
    SelOpta s;
    // Property names are read without regard to case but written back as "Lista" and "Enabled".
    s.lePropriedades({{"LISTA", Periodos}, {"enabled", false}});
    EXPECT_EQ(s.Chave(), "M");
    EXPECT_FALSE(s.isEnabled());
    const QVariantMap gravadas = s.gravaPropriedades();
    EXPECT_EQ(gravadas.value("Lista").toString(), Periodos);
    EXPECT_EQ(gravadas.value("Enabled"), QVariant(false));
    EXPECT_TRUE(gravadas.contains("Fonte"));
    SelOpta omissao;
    // An untouched selector writes only its font.
    EXPECT_EQ(omissao.gravaPropriedades().keys(), QStringList({"Fonte"}));
}
