/*
 * Checks the small helpers that shape text, hours, amounts and file names, the ones that act on Qt
 * widgets, and the builders of INSERT and UPDATE statements. Several helpers take their settings
 * from globals and not from arguments, so a test sets SepHora, SimboloDecimal, SimboloMilhares or
 * BaseDados before the call that depends on it. The builders return a text with placeholders plus
 * the values to bind, and Sql::executa then runs the pair against a year database. Those tests use
 * the ConstroiSQL fixture, built on BaseTeste; the others are plain tests with no database.
 */
#include "BaseTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/FuncoesJanela.h"
#include "core/ConstroiSQL.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FolhaTextoVazio.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

TEST(Funcoes, PreencheEsquerda)
{
    // Width and fill are both read and written back. "  12 " is trimmed to "12" and filled to 5
    // places, and the empty fill returns as "0".
    int16_t largura = 5;
    QString enchimento;
    EXPECT_EQ(PreencheEsquerda("  12 ", largura, enchimento), "00012");
    EXPECT_EQ(enchimento, "0");
    largura = 4;
    // A text longer than the width is never cut: the width grows to the text's length instead,
    // here from 4 to 6.
    EXPECT_EQ(PreencheEsquerda("123456", largura, enchimento), "123456");
    EXPECT_EQ(largura, 6);
    EXPECT_EQ(PreencheEsquerda("", 2, ""), "00");
    // Only the first character of the fill is repeated, so two missing places give "aa", not "ab".
    EXPECT_EQ(PreencheEsquerda("7", 3, "ab"), "aa7");
}

TEST(Funcoes, SeleccionaTextoSoComTexto)
{
    QWidget janela;
    auto* cheio = new QLineEdit(QStringLiteral(" 123 "), &janela);
    auto* branco = new QLineEdit(QStringLiteral("   "), &janela);
    janela.show();
    // SeleccionaTexto takes no argument and works on the focused widget, so the window must be
    // active and the events processed before the focus can be relied on.
    QApplication::setActiveWindow(&janela);
    QStringList seleccionados;
    for (QLineEdit* campo : {cheio, branco}) {
        campo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), campo);
        // Drops any selection the change of focus left, so that the text read below was selected
        // by SeleccionaTexto alone.
        campo->deselect();
        SeleccionaTexto();
        seleccionados << campo->selectedText();
    }
    EXPECT_EQ(seleccionados, QStringList({" 123 ", ""}));
}

TEST(Funcoes, MesesEMatriz)
{
    PreencheMeses();
    // Thirteen entries let the month number, 1 to 12, be the index directly.
    ASSERT_EQ(NomesMeses.size(), 13);
    EXPECT_EQ(NomesMeses[1], "Janeiro");
    EXPECT_EQ(NomesMeses[3], "Março");
    EXPECT_EQ(NomesMeses[12], "Dezembro");

    const QList<QVariantList> matriz = {
        {"01", QVariant::fromValue(Montante::deTexto("23").value())},
        {"02", 17},
        {"a", QVariant()},
        {"A", 3.5},
    };
    EXPECT_EQ(ProcuraNaMatriz("01", matriz, 0), 0); // row 0 is a match, not "none"
    EXPECT_EQ(ProcuraNaMatriz("A", matriz, 0), 3);  // case counts
    EXPECT_EQ(ProcuraNaMatriz(23, matriz, 1), 0);   // numbers by value
    EXPECT_EQ(ProcuraNaMatriz(17.0, matriz, 1), 1);
    EXPECT_EQ(ProcuraNaMatriz(QVariant::fromValue(Montante::deTexto("3.5").value()), matriz, 1), 3);
    // An empty text finds the Null cell of row 2.
    EXPECT_EQ(ProcuraNaMatriz("", matriz, 1), 2);
    EXPECT_EQ(ProcuraNaMatriz("17", matriz, 1), 1);
    // Texts are compared untrimmed: the trailing space is enough to miss "01".
    EXPECT_EQ(ProcuraNaMatriz("01 ", matriz, 0), -1);
    // A column the rows do not have gives -1, as a value not found does.
    EXPECT_EQ(ProcuraNaMatriz("01", matriz, 5), -1);
}

TEST(Funcoes, TextosDeHoraENomeDeFicheiro)
{
    SepHora = QStringLiteral(":");
    EXPECT_EQ(FormataHora("9:5"), "09:05");
    // Seconds are dropped, while an hour with no separator, as "12" below, gives an empty text.
    EXPECT_EQ(FormataHora("14:30:10"), "14:30");
    EXPECT_EQ(FormataHora(" 7 : 3 "), "07:03");
    EXPECT_EQ(FormataHora("12"), "");
    // Each refused character becomes one space and existing spaces stay, so ": *" turns into three
    // spaces.
    EXPECT_EQ(LimpaNomeFicheiro("Mapa 1/2: *x*"), "Mapa 1 2   x ");
    EXPECT_EQ(LimpaNomeFicheiro("a\\b\"c<d>e|f?g"), "a b c d e f g");
    EXPECT_EQ(LimpaNomeFicheiro("Mapa de Contas"), "Mapa de Contas");
    // Here the slash, backslash, colon and tab become dashes instead, and accented letters are
    // kept.
    EXPECT_EQ(nomeFicheiroComTracos("Subsídios de 01/01/2026 até 31\\12:2026\t.xlsx"),
              "Subsídios de 01-01-2026 até 31-12-2026-.xlsx");
}

TEST(Funcoes, ListasLinhaInteiraEInverteMarcas)
{
    QListWidget lista;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QListWidgetItem(QString::number(i), &lista);
        item->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
    }
    InverteSelecaoLista(&lista);
    EXPECT_EQ(lista.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(lista.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(lista.item(2)->checkState(), Qt::Checked);
    QTableView tabela;
    ListViewLinhaInteira(&tabela);
    EXPECT_EQ(tabela.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST(Funcoes, ValorParaSQLETextoParaValor)
{
    const auto m = [](const char* t) { return Montante::deTexto(QString::fromLatin1(t)).value(); };
    EXPECT_EQ(ValorParaSQL(m("1234.5")), "1234.5");
    EXPECT_EQ(ValorParaSQL(m("-0.25")), "-0.25");
    EXPECT_EQ(ValorParaSQL(m("100")), "100");
    EXPECT_EQ(ValorParaSQL(m("0.0001")), "0.0001");
    EXPECT_EQ(ValorParaSQL(m("0")), "0");
    EXPECT_EQ(ValorParaSQL(m("-1234.5678")), "-1234.5678");

    SimboloDecimal = QStringLiteral(",");
    SimboloMilhares = QStringLiteral(".");
    struct Caso {
        const char* texto;
        const char* valor;
    };
    // Amounts keep four decimals and an exact half goes to the even neighbour: 0,00005 gives 0,
    // 0,00015 gives 0.0002 and -0,00025 gives -0.0002. Reading stops at the first foreign
    // character, so "7x3" is 7, and a text with no leading number is 0.
    const Caso casos[] = {
        {"", "0"},          {"abc", "0"},          {"1.234,56", "1234.56"}, {"  12,5", "12.5"},
        {"-1.000,5", "-1000.5"}, {"12,5 EUR", "12.5"}, {"1 234,5", "1234.5"}, {"0,00005", "0"},
        {"0,00015", "0.0002"}, {"0,000151", "0.0002"}, {"-0,00025", "-0.0002"}, {"7x3", "7"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoParaValor(QString::fromUtf8(c.texto)), m(c.valor)) << c.texto;
    SimboloDecimal = QStringLiteral(".");
    SimboloMilhares = QStringLiteral(",");
    EXPECT_EQ(TextoParaValor("1,234.56"), m("1234.56"));
}

class ConstroiSQL : public BaseTeste {};

TEST_F(ConstroiSQL, InsertEUpdateComValoresLigados)
{
    QSqlDatabase& db = criaBaseAno();
    administra(Dialecto::de(db).esquema("CREATE TABLE ensaio (record INTEGER PRIMARY KEY AUTOINCREMENT, "
                                              "Numero TEXT, Ival INTEGER, Pago INTEGER, Qtd INTEGER, Data TEXT, Obs TEXT)"));
    const QString malicioso = QStringLiteral("O'Neil'); DROP TABLE ensaio; --");
    // Entry 0 of both lists is a placeholder that never reaches the statement; fields and values
    // pair up from index 1.
    QStringList campos = {"", "Numero", "Ival", "Pago", "Qtd", "Data", "Obs"};
    QVariantList valores = {QVariant(), "00012", QVariant::fromValue(Montante::deTexto("12.5").value()), true,
                            3, QDate(2006, 12, 31), malicioso};
    const auto insert = ConstroiInsertSQL(" ensaio ", campos, valores);
    EXPECT_EQ(insert.texto,
              "INSERT INTO ensaio (Numero,Ival,Pago,Qtd,Data,Obs) VALUES (? , ? , ? , ? , ? , ? )");
    EXPECT_EQ(valores[3].typeId(), QMetaType::Short); // the caller's yes/no became -1
    EXPECT_EQ(valores[3].toInt(), -1);
    Sql::executa(db, insert.texto, insert.parametros);

    auto q = Sql::executa(db, "SELECT Numero, Ival, Pago, Qtd, Data, Obs FROM ensaio");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "00012");
    // The amount is stored as a whole count of ten-thousandths, 12.5 as 125000, and Sql::montante
    // turns it back.
    EXPECT_EQ(Sql::montante(q.value(1)), Montante::deTexto("12.5").value());
    EXPECT_EQ(q.value(2).toInt(), -1);
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_EQ(q.value(4).toString(), "2006-12-31");
    EXPECT_EQ(q.value(5).toString(), malicioso);

    QVariantList novos = {QVariant(), "00013", QVariant::fromValue(Montante::deTexto("-1.25").value()), false,
                          4, QDate(2007, 1, 2), "x"};
    // The condition's own values are bound after those of the SET list, so 1 lands on the last
    // placeholder.
    const auto update = ConstroiUpdateSQL("ensaio", campos, novos, "WHERE record=?", {1});
    EXPECT_EQ(update.texto, "UPDATE ensaio SET Numero=?,Ival=?,Pago=?,Qtd=?,Data=?,Obs=? WHERE record=?");
    Sql::executa(db, update.texto, update.parametros);
    EXPECT_EQ(Sql::valor(db, "SELECT Numero || '|' || Ival || '|' || Pago FROM ensaio").toString(),
              "00013|-12500|0");
}

TEST_F(ConstroiSQL, RecusasLancamErroComOMotivo)
{
    QStringList campos = {"", "Numero"};
    QVariantList um = {QVariant(), "1"};
    QVariantList vazios = {QVariant()};
    QStringList soZero = {""};
    QVariantList dois = {QVariant(), "1", "2"};
    QStringList maus = {"", "Numero]; DROP TABLE x; --"};
    QStringList comTaxa = {"", "Pago", "Taxa"};
    QVariantList real = {QVariant(), true, 3.14159}; // a real is never an amount
    EXPECT_THROW(ConstroiInsertSQL("reqtrans", soZero, vazios), ErroBD);
    EXPECT_THROW(ConstroiInsertSQL("reqtrans", campos, dois), ErroBD);
    EXPECT_THROW(ConstroiInsertSQL("req trans", campos, um), ErroBD);
    EXPECT_THROW(ConstroiInsertSQL("reqtrans", maus, um), ErroBD);
    // The condition has one placeholder but no value comes with it, which is refused before
    // anything runs.
    EXPECT_THROW(ConstroiUpdateSQL("reqtrans", campos, um, "WHERE record=?"), ErroBD);
    EXPECT_THROW(ConstroiUpdateSQL("reqtrans", comTaxa, real, "WHERE record=?", {1}), ErroBD);
    try {
        ConstroiInsertSQL("reqtrans", comTaxa, real);
        ADD_FAILURE() << "um número real foi aceite";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.detalhe(), "Número real recusado no campo Taxa: um montante grava-se como valor exacto");
    }
    // Pago precedes the refused Taxa, so a conversion made in place during the checks would
    // already show here as -1.
    EXPECT_EQ(real[1], QVariant(true)); // the caller's list is left as it was
    try {
        // A blank condition counts as none; without this refusal the UPDATE would change every row
        // of the table.
        ConstroiUpdateSQL("reqtrans", campos, um, "  ");
        ADD_FAILURE() << "uma alteração sem condição foi construída";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.detalhe(), "Alteração da tabela reqtrans sem condição: nenhum registo foi alterado");
    }
}

TEST_F(ConstroiSQL, FolhaTextoVazio)
{
    QSqlDatabase& db = criaBaseAno();
    // Blank text, Null and real text; a sheet with no row at all, "0009", also counts as empty.
    Sql::executa(db, "INSERT INTO FolhaTexto (Folha, Texto) VALUES ('0001', '   '), ('0002', NULL), ('0003', 'Pagamento')");
    BaseDados = caminhoBase();
    EXPECT_TRUE(FolhaTextoVazio("0009"));
    EXPECT_TRUE(FolhaTextoVazio("0001"));
    EXPECT_TRUE(FolhaTextoVazio("0002"));
    EXPECT_FALSE(FolhaTextoVazio("0003"));
    // The quotes are part of the value sought, so no sheet matches. Joined into the SQL text, the
    // condition would match 0003 and give false.
    EXPECT_TRUE(FolhaTextoVazio("0003' OR '1'='1"));
    // A database that cannot be opened raises an error, so it is not mistaken for an empty sheet.
    BaseDados = pasta() + QStringLiteral("/nao-existe.db");
    EXPECT_THROW(FolhaTextoVazio("0003"), ErroBD);
}
