/*
 * Fixes the exact results of the text, option list, sorting and SQL helpers in Diversos, mostly
 * with tables of inputs and expected values. The SQL builders return a statement with placeholders
 * and a separate list of parameters; they are checked first as text and then by running them on a
 * database that the fixture creates. Their field and value lists run in parallel and keep index 0
 * as an unused slot, so real columns begin at 1. Much of what is checked is the odd input: empty
 * texts, missing separators, nulls and names that are not identifiers.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/ListaOpcoes.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTextBlock>

#include <stdexcept>

TEST(Textos, StripStringGuardaPecasVazias)
{
    // Pieces are trimmed but kept when empty, so the number of pieces is one more than the number
    // of separators: "a||b||" gives three.
    struct Caso {
        QString texto;
        QString sep;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a::b", ":", {"a", "", "b"}},
        {"a:", ":", {"a", ""}},
        {"", ":", {""}},
        {" 12 - 05 - 2006 ", "-", {"12", "05", "2006"}},
        {"a", ":", {"a"}},
        {"a||b||", "||", {"a", "b", ""}},
        {" a b ", "", {"a b"}}, // an empty separator does not split
    };
    for (const Caso& c : casos) {
        // The old content shows that the list is replaced and not added to.
        QStringList r{"velho"};
        EXPECT_TRUE(Diversos.StripString(c.texto, c.sep, r));
        EXPECT_EQ(r, c.esperado) << c.texto.toStdString();
    }
}

TEST(Textos, FastStripStringLargaPecasVazias)
{
    // Unlike StripString, this one drops empty pieces and leaves the blanks around the others: " a
    // ; b" gives " a " and " b". A text of blanks alone returns false with one empty piece in the
    // list.
    struct Caso {
        QString texto;
        QString sep;
        bool resultado;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"   ", ";", false, {""}},
        {";a", ";", true, {"a"}},
        {"a||b", "||", true, {"a", "b"}},
        {"a;;b;", ";", true, {"a", "b"}},
        {" a ; b", ";", true, {" a ", " b"}},
        {"abc", "", true, {"abc"}},
    };
    for (const Caso& c : casos) {
        QStringList r{"velho", "x"};
        EXPECT_EQ(Diversos.FastStripString(c.texto, c.sep, r), c.resultado) << c.texto.toStdString();
        EXPECT_EQ(r, c.esperado) << c.texto.toStdString();
    }
}

TEST(Textos, TextosPequenos)
{
    // CR and LF are replaced one by one, hence two blanks. With an empty replacement the breaks
    // stay and only the ends are trimmed, and of a longer one only the first character is used.
    EXPECT_EQ(Diversos.StripCRLFString("a\r\nb", " "), "a  b");
    EXPECT_EQ(Diversos.StripCRLFString(" a\r\nb ", ""), "a\r\nb");
    EXPECT_EQ(Diversos.StripCRLFString("a\nb", "xy"), "axb");

    EXPECT_EQ(Diversos.ContaCHR("12/05/2006", "/"), 2);
    // Case is ignored, so "aAa" counts 3. Only a single character can be counted; a longer or
    // empty one gives 0.
    EXPECT_EQ(Diversos.ContaCHR("aAa", "a"), 3);
    EXPECT_EQ(Diversos.ContaCHR("abc", "ab"), 0);
    EXPECT_EQ(Diversos.ContaCHR("abc", ""), 0);

    EXPECT_EQ(Diversos.BoolToInt(true), 1);
    EXPECT_EQ(Diversos.BoolToInt(false), 0);
    EXPECT_EQ(Diversos.FastPSizeofString(), 0);

    EXPECT_EQ(Diversos.IsNulo(QVariant(), 0), QVariant(0));
    EXPECT_EQ(Diversos.IsNulo(QVariant(QMetaType::fromType<QString>()), 0), QVariant(0)); // a Null field
    // An empty string is a value, not a null, and is returned as it is.
    EXPECT_EQ(Diversos.IsNulo(QString(""), 0), QVariant(QString("")));
    EXPECT_EQ(Diversos.IsNulo(5, 0), QVariant(5));
}

TEST(Textos, IntToBoolSoAceitaUmEZero)
{
    RespostasDialogo respostas;
    EXPECT_TRUE(Diversos.IntToBool(1));
    EXPECT_FALSE(Diversos.IntToBool(0));
    EXPECT_EQ(respostas.vistos(), 0);
    // Any other number gives false after a message, whose text is checked below.
    EXPECT_FALSE(Diversos.IntToBool(2));
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(respostas.textos().front(), QString::fromUtf8("Esta Função só deve ser utilizada com valores de 1 e 0"));
}

TEST(Textos, ListasDeOpcoes)
{
    // The key is matched without regard to case, and the text after the colon is returned
    // untouched, blank included.
    EXPECT_EQ(Diversos.eselChave("m", "M:Mensal;T:Trimestral;"), "Mensal");
    EXPECT_EQ(Diversos.eselChave("T", "T: Todos;"), " Todos");
    EXPECT_EQ(Diversos.eselChave("T", ""), "");
    EXPECT_EQ(Diversos.eselChave("T", "T:Todos"), ""); // no ";": no entries
    EXPECT_EQ(Diversos.eselChave("X", "M:Mensal;"), "");
    // An entry with nothing in it makes the whole list invalid, even though the key asked for
    // comes before it; a key that is just absent gives an empty text.
    EXPECT_THROW(Diversos.eselChave("M", "M:Mensal;;"), ListaOpcoes::Invalida);

    QList<std::array<QString, 2>> tabela;
    Diversos.eselToArray(QString::fromUtf8("A:Um;B:Dois;"), tabela);
    ASSERT_EQ(tabela.size(), 2);
    EXPECT_EQ(tabela[0][0], "A");
    EXPECT_EQ(tabela[0][1], "Um");
    EXPECT_EQ(tabela[1][0], "B");
    EXPECT_EQ(tabela[1][1], "Dois");
    Diversos.eselToArray("", tabela);
    EXPECT_EQ(tabela.size(), 2); // unchanged
    // A list without a final ";" is refused here, while eselChave takes the same kind of text as
    // having no entries.
    EXPECT_THROW(Diversos.eselToArray("A:Um", tabela), std::invalid_argument);
    EXPECT_THROW(Diversos.eselToArray("A:Um;B;", tabela), ListaOpcoes::Invalida);
}

TEST(Textos, SortArrayPorValor)
{
    QVariantList v{3, 1, 2};
    // 1 sorts upwards and 0 downwards.
    Diversos.SortArray(v, 1);
    EXPECT_EQ(v, QVariantList({1, 2, 3}));
    Diversos.SortArray(v, 0);
    EXPECT_EQ(v, QVariantList({3, 2, 1}));

    // Numbers by value, negatives included, amounts with them; texts by codes.
    QVariantList m{QVariant::fromValue(*Montante::deTexto("-2.5")), 10, QVariant::fromValue(*Montante::deTexto("-10")),
                   QVariant::fromValue(*Montante::deTexto("9.99")), -3, 2.25};
    Diversos.SortArray(m, 1);
    QStringList textos;
    for (const QVariant& x : m)
        textos << (x.metaType() == QMetaType::fromType<Montante>() ? x.value<Montante>().paraTexto() : x.toString());
    EXPECT_EQ(textos, QStringList({"-10", "-3", "-2.5", "2.25", "9.99", "10"}));

    QVariantList t{"b", "B", "a", "10", "9"};
    Diversos.SortArray(t, 1);
    // As texts "10" comes before "9", and capitals come before small letters.
    EXPECT_EQ(t, QVariantList({"10", "9", "B", "a", "b"}));
}

TEST(Textos, ConstrutoresDaoInstrucoesLigadas)
{
    QVariantList valores{QVariant(), QString("00012"), QVariant::fromValue(*Montante::deTexto("12.5"))};
    const QStringList campos{"", "Numero", "Ival"};
    const InstrucaoSQL insert = Diversos.InsertSQL(" reqtrans ", campos, valores);
    // The blanks around the table name are removed, and the empty slot 0 takes no part in the
    // statement.
    EXPECT_EQ(insert.texto, "INSERT INTO reqtrans (Numero,Ival) VALUES (? , ? )");
    // The text keeps its leading zeros. The amount is bound as a whole number of ten-thousandths:
    // 12.5 x 10000 = 125000.
    EXPECT_EQ(insert.parametros, QVariantList({"00012", qlonglong(125000)}));
    const InstrucaoSQL update = Diversos.UpdateSQL("reqtrans", campos, valores, "WHERE [record]=?", {7});
    EXPECT_EQ(update.texto, "UPDATE reqtrans SET Numero=?,Ival=? WHERE [record]=?");
    // Parameters are bound by position, so those of the condition must follow those of the fields.
    EXPECT_EQ(update.parametros, QVariantList({"00012", qlonglong(125000), 7}));
    EXPECT_EQ(Diversos.UpdateSQL("reqtrans", campos, valores, "").texto, "UPDATE reqtrans SET Numero=?,Ival=? ");

    // One value of each kind: yes and no become -1 and 0, the date becomes ISO text, and the null
    // is bound as a null and not left out.
    QVariantList outros{QVariant(), true, false, QDate(2006, 5, 12), QVariant(), 42};
    const QStringList nomes{"", "a", "b", "e", "f", "g"};
    const InstrucaoSQL varios = Diversos.InsertSQL("t", nomes, outros);
    EXPECT_EQ(varios.texto, "INSERT INTO t (a,b,e,f,g) VALUES (? , ? , ? , ? , ? )");
    ASSERT_EQ(varios.parametros.size(), 5);
    EXPECT_EQ(varios.parametros[0], -1);
    EXPECT_EQ(varios.parametros[1], 0);
    EXPECT_EQ(varios.parametros[2], "2006-05-12");
    EXPECT_TRUE(varios.parametros[3].isNull());
    EXPECT_EQ(varios.parametros[4], qlonglong(42));
    EXPECT_EQ(outros[1], QVariant::fromValue<int16_t>(-1)); // yes/no replaced in the caller's list
    EXPECT_EQ(outros[2], QVariant::fromValue<int16_t>(0));

    QVariantList nenhum;
    EXPECT_EQ(Diversos.InsertSQL("t", {}, nenhum).texto, "INSERT INTO t () VALUES ()");
}

TEST(Textos, ConstrutoresRecusamReais)
{
    // A real is never an amount: refused before the caller's list is touched.
    for (const QVariant& real : {QVariant(3.14159), QVariant(12.5f)}) {
        // The true stands before the real on purpose: a builder that converted while checking
        // would already have turned it into -1 when it reached the real.
        QVariantList valores{QVariant(), true, real};
        const QStringList campos{"", "Pago", "Ival"};
        EXPECT_THROW(Diversos.InsertSQL("reqtrans", campos, valores), ErroBD);
        EXPECT_THROW(Diversos.UpdateSQL("reqtrans", campos, valores, "WHERE [record]=?", {1}), ErroBD);
        EXPECT_EQ(valores[1], QVariant(true));
    }
}

TEST(Textos, GetArgPartePorPalavras)
{
    // Words are stored from index 1, behind an empty slot 0, and argc counts the words alone. An
    // empty command still counts as one word, which is empty.
    struct Caso {
        QString comando;
        int argc;
        QStringList argv;
    };
    const Caso casos[] = {
        {"copiar a b", 3, {"", "copiar", "a", "b"}},
        {"copiar", 1, {"", "copiar"}},
        {"", 1, {"", ""}},
        {" copiar  a ", 2, {"", "copiar", "a"}},
    };
    for (const Caso& c : casos) {
        QStringList argv;
        int16_t argc = -1;
        Diversos.GetArg(c.comando, argv, argc);
        EXPECT_EQ(argc, c.argc) << c.comando.toStdString();
        EXPECT_EQ(argv, c.argv) << c.comando.toStdString();
    }
}

TEST(Textos, LinhasDeCaixaDeTexto)
{
    QPlainTextEdit caixa;
    caixa.setPlainText("primeira\nsegunda linha\nfim");
    QTextCursor c = caixa.textCursor();
    // The second line starts at position 9, so 12 is three characters into it.
    c.setPosition(12); // "segu|nda"
    caixa.setTextCursor(c);

    struct Caso {
        int info;
        int linha;
        int esperado;
    };
    const Caso casos[] = {
        {0, 0, 3},  {1, 0, 13}, {2, 0, 2},  {3, 0, 10}, {4, 0, 23}, {5, 0, 13}, {6, 0, 4},
        {7, 3, 24}, {8, 3, 27}, {9, 2, 13}, {9, 3, 3},  {7, 9, 0},  {42, 0, 0},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Diversos.txtgetLineInfo(&caixa, k.info, k.linha), k.esperado) << k.info << " " << k.linha;

    // 0 asks for the cursor's line, and the call writes back its real number. The text includes
    // the line break, which the last line does not have.
    int32_t linha = 0;
    EXPECT_EQ(Diversos.txtGetLineText(&caixa, linha), "segunda linha\n");
    EXPECT_EQ(linha, 2);
    // The line is left selected in the box; Qt reports a break in a selection as a paragraph
    // separator, not as "\n".
    EXPECT_EQ(caixa.textCursor().selectedText(), QString("segunda linha") + QChar::ParagraphSeparator);
    linha = 3;
    EXPECT_EQ(Diversos.txtGetLineText(&caixa, linha), "fim");
}

TEST(Textos, InsertTextoColaNoCursor)
{
    QLineEdit campo("abcd");
    campo.setCursorPosition(2);
    Diversos.InsertTexto("XY", &campo);
    EXPECT_EQ(campo.text(), "abXYcd");
    // A text of blanks reaches the clipboard but is not pasted into the field.
    Diversos.InsertTexto("  ", &campo);
    EXPECT_EQ(QApplication::clipboard()->text(), "  ");
    EXPECT_EQ(campo.text(), "abXYcd");
}

class TextosBD : public BaseTeste {};

TEST_F(TextosBD, IsVazioEGetFieldValue)
{
    QSqlDatabase& db = criaBaseAno();
    // GetFieldValue is given no connection, so it needs the path of the base just created in order
    // to read the same table.
    BaseDados = caminhoBase();
    administra(Dialecto::de(db).esquema("CREATE TABLE t (codigo TEXT, valor INTEGER)"));
    Sql::executa(db, "INSERT INTO t (codigo, valor) VALUES (?, ?)", {"A", 1});
    Sql::executa(db, "INSERT INTO t (codigo, valor) VALUES (?, ?)", {"B", 2});

    QSqlQuery cheia = Sql::executa(db, "SELECT codigo, valor FROM t ORDER BY codigo");
    EXPECT_FALSE(Diversos.IsVazio(cheia));
    ASSERT_TRUE(cheia.next()); // the position was kept
    EXPECT_EQ(cheia.value(0).toString(), "A");
    // Asked again in the middle of reading: the next row must still be B, so the check may not use
    // up a row.
    EXPECT_FALSE(Diversos.IsVazio(cheia));
    ASSERT_TRUE(cheia.next());
    EXPECT_FALSE(cheia.next());
    EXPECT_FALSE(Diversos.IsVazio(cheia)); // read to its end: still has rows
    QSqlQuery vazia = Sql::executa(db, "SELECT codigo, valor FROM t WHERE codigo = ?", {"Z"});
    EXPECT_TRUE(Diversos.IsVazio(vazia));
    QSqlQuery livre(db); // not forward-only
    ASSERT_TRUE(livre.exec("SELECT codigo FROM t ORDER BY codigo"));
    EXPECT_FALSE(Diversos.IsVazio(livre));
    ASSERT_TRUE(livre.next());
    EXPECT_EQ(livre.value(0).toString(), "A");
    QSqlQuery inactiva(db);
    // A query that was never run has no rows to speak of, and yet it is not reported as empty.
    EXPECT_FALSE(Diversos.IsVazio(inactiva));

    // The column is found whatever the case of its name.
    EXPECT_EQ(Diversos.GetFieldValue("SELECT * FROM t WHERE codigo = ?", "VALOR", {"B"}).toInt(), 2);
    // No row gives an invalid value, whereas a missing column or a failed statement throws, so a
    // caller can tell the two apart.
    EXPECT_FALSE(Diversos.GetFieldValue("SELECT * FROM t WHERE codigo = ?", "valor", {"Z"}).isValid());
    EXPECT_THROW(Diversos.GetFieldValue("SELECT codigo FROM t", "valor"), ErroBD);
    EXPECT_THROW(Diversos.GetFieldValue("SELECT * FROM naoexiste", "valor"), ErroBD);
    // Its connection only reads.
    EXPECT_THROW(Diversos.GetFieldValue("DELETE FROM t RETURNING codigo", "codigo"), ErroBD);
    // Both rows are still there: the refused DELETE had no effect.
    EXPECT_EQ(Sql::valor(db, "SELECT COUNT(*) FROM t").toInt(), 2);
}

TEST_F(TextosBD, ConstrutoresGravamTextoTalComoE)
{
    QSqlDatabase& db = criaBaseAno();
    // Joined into the statement, this quote would end the text and the rest would run as SQL.
    // Bound as a parameter it has to come back character by character.
    const QString hostil = QStringLiteral("O'Neil'); DROP TABLE plano; --");
    QVariantList valores{QVariant(), QString("0001"), hostil};
    const QStringList campos{"", "Folha", "Texto"};
    const InstrucaoSQL insert = Diversos.InsertSQL("FolhaTexto", campos, valores);
    Sql::executa(db, insert.texto, insert.parametros);
    EXPECT_EQ(Sql::valor(db, "SELECT Texto FROM FolhaTexto WHERE Folha = '0001'").toString(), hostil);

    QVariantList novos{QVariant(), QString("0002"), hostil + hostil};
    // The update also changes the field it searches by: the condition finds the old "0001" and the
    // row is read back under "0002".
    const InstrucaoSQL update = Diversos.UpdateSQL("FolhaTexto", campos, novos, "WHERE Folha = ?", {"0001"});
    Sql::executa(db, update.texto, update.parametros);
    EXPECT_EQ(Sql::valor(db, "SELECT Texto FROM FolhaTexto WHERE Folha = '0002'").toString(), hostil + hostil);
    EXPECT_TRUE(Esquema::tabelas(db).contains("plano", Qt::CaseInsensitive));
}

TEST(Textos, ConstrutoresRecusamNomesQueNaoSaoIdentificadores)
{
    // Names are joined into the statement, so only plain identifiers pass.
    const struct {
        const char* tabela;
        const char* campo;
    } casos[] = {{"reqtrans; DROP TABLE plano", "Numero"}, {"reqtrans", "Numero = 1 --"}, {"", "Numero"}};
    for (const auto& c : casos) {
        // The values are valid in each case, so the error can only come from the name: a table
        // with a second statement, a field with an expression, and an empty table name.
        QVariantList valores{QVariant(), 1};
        const QStringList campos{"", c.campo};
        EXPECT_THROW(Diversos.InsertSQL(c.tabela, campos, valores), ErroBD) << c.tabela << " " << c.campo;
        EXPECT_THROW(Diversos.UpdateSQL(c.tabela, campos, valores, "WHERE [record]=?", {1}), ErroBD)
            << c.tabela << " " << c.campo;
    }
}
