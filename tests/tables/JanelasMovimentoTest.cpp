/*
 * Drives the windows for exchange rates, movement types, cost centres and VAT rates on a year
 * database made for each test, checking fields, messages, stored rows and the History audit. The
 * first three share the JanelaTabela way of working: new or change, then save or cancel, then back
 * to browsing or on to another new row. The VAT window is edited in its grid and stores a line
 * when the line is left. Rates are kept as whole ten-thousandths, so 1,5 is stored as 15000. SetUp
 * fixes the number symbols before a window opens, since the texts shown depend on them.
 */
#include "BaseTeste.h"
#include "ColaTexto.h"
#include "FalhaForcada.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Colagem.h"
#include "controls/EDivTeclado.h"
#include "controls/SelOpta.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"
#include "tables/ui/WCAMBIOS.h"
#include "tables/ui/WCENTROCUSTO.h"
#include "tables/ui/WTIPOSMOV.h"
#include "tables/ui/WTabIva.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using Estado = JanelaTabela::Estado;

class JanelasMovimento : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("03", "RUI");
        // Fixed here so that texts such as 1.234,5678 do not depend on the machine's regional
        // settings.
        SimboloDecimal = QStringLiteral(",");
        SimboloMilhares = QStringLiteral(".");
        AgrupamentoDigitos = QStringLiteral("3");
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    // Joins both columns of each audit row, in rowid order, so the expected lists check the order
    // of writing as well as the wording.
    QStringList historico()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa || '|' || Accao FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    QString valor(const QString& sql) { return Sql::texto(Sql::valor(*db, sql)); }
    static QLineEdit* texto(QWidget& w, const QString& nome) { return w.findChild<QLineEdit*>(nome); }
    static void activa(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The fields follow the current row, so this also loads a row before it is changed or deleted.
    static void vaiPara(JanelaTabela& w, int linha) { w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(linha, 0)); }
    QSqlDatabase* db = nullptr;
};

// What each window says and writes, from the empty table to the deletion.
TEST_F(JanelasMovimento, TextosERegistosDoHistoricoDeCadaJanela)
{
    struct Caso {
        // The windows have different types and factories; a function that gives the common base
        // lets one loop serve all three.
        std::function<JanelaTabela*()> abre;
        QString titulo;
        QString tabela;
        QString saida;
        QString escrito;     // the code typed
        QString gravado;     // and stored
        // The SQL alters the code it is given: usd is held as USD, AB as ab, and AB1 with two
        // blanks behind it. The refusal expected later therefore depends on a check that overlooks
        // case and trailing blanks.
        QString referencia;  // a row naming the code, the code as its parameter
        QString tagCodigo;   // of the code field
        QString tagGrelha;
        QString vazioAlterar;
        QString vazioEliminar;
        QString recusa;
        QStringList historico;
    };
    // The windows treat capitals differently: exchange rates store usd as typed, movement types
    // store AB but audit the creation as ab, and cost centres store and audit AB1. The deletion
    // text of the cost centres has no blank before the code.
    const Caso casos[] = {
        {[] { return WCAMBIOS::abre(); }, "Tabela de Câmbios", "cambios", "&Saída", "usd", "usd",
         "INSERT INTO fornecedor (CODIGO, CAMBIO) VALUES ('1', upper(?))", "1", "1",
         "Não selecionou qualquer registo ! ", "Não selecionou qualquer registo ! ",
         "Registo com movimento, não pode eliminar ! ",
         {"Criar Tab.Cambios usd|Criação", "Alterar Tab.Cambios usd|Alteração", "Elim.Tab.Cambios usd|Eliminação"}},
        {[] { return WTIPOSMOV::abre(); }, "Tabela de Tipos de Movimento", "tiposmov", "&Saida", "ab", "AB",
         "INSERT INTO movfor (tipo) VALUES (lower(?))", "1", "", "Não Selecionou qualquer registo !",
         "Não foi selecionado qualquer registo!", "Registo com movimentos, Não pode eliminar ! ",
         {"Criar Tab.Tipos Mov. ab|Criação", "Alterar Tab.Tipos Mov. AB|Alteração",
          "Elim.Tab.Tipos Mov. AB|Eliminação"}},
        {[] { return WCENTROCUSTO::abre(); }, "Tabela de Centros de Custo", "centrocusto", "&Saida", "ab1", "AB1",
         "INSERT INTO movplano (centrocusto) VALUES (? || '  ')", "", "", "Não selecionou qualquer registo ! ",
         "Não foi selecionado qualquer registo!", "Registo com movimentos, não pode eliminar ! ",
         {"Criar Centro Custo AB1|Criação", "Alterar Centro Custo AB1|Alteração", "Elim.Centro CustoAB1|Eliminação"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        // Each window writes to its own table, but they share History, so it is emptied before
        // each case.
        administra("DELETE FROM History");
        std::unique_ptr<JanelaTabela> w(c.abre());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        EXPECT_EQ(w->saida->text(), c.saida);
        EXPECT_EQ(EDivTeclado::Tag(w->campoCodigo()), c.tagCodigo);
        EXPECT_EQ(EDivTeclado::Tag(w->DBGrid1), c.tagGrelha);
        EXPECT_EQ(EDivTeclado::Tag(w->campo("l_descricao")), "1");
        RespostasDialogo respostas;
        w->alterar->click();
        w->eliminar->click();
        EXPECT_EQ(respostas.textos(), (QStringList{c.vazioAlterar, c.vazioEliminar}));

        w->novo->click();
        texto(*w, "l_codigo")->setText(c.escrito);
        texto(*w, "l_descricao")->setText("Primeira");
        w->registar->click();
        if (w->estado() == Estado::Novo) // exchange rates and cost centres start the next one
            w->cancelar->click();
        // The rest works on this row, so the test stops here without it.
        ASSERT_EQ(w->linhas(), 1);
        EXPECT_EQ(valor("SELECT CODIGO FROM " + c.tabela), c.gravado);
        EXPECT_EQ(texto(*w, "l_codigo")->text(), c.gravado);
        w->alterar->click();
        texto(*w, "l_descricao")->setText("Segunda");
        w->registar->click();
        // Unlike a new row, a change ends in browse in all three windows.
        EXPECT_EQ(w->estado(), Estado::Consulta);

        insere(c.referencia, {c.gravado});
        w->eliminar->click();
        // mid(2) skips the two texts of the empty table.
        EXPECT_EQ(respostas.textos().mid(2), QStringList{c.recusa});
        EXPECT_EQ(w->linhas(), 1);
        // The reference has to go before the second try, or the window would refuse again instead
        // of asking.
        for (const char* t : {"fornecedor", "movfor", "movplano"})
            insere(QString("DELETE FROM %1").arg(t));
        respostas.responde(1);
        w->eliminar->click();
        EXPECT_EQ(w->linhas(), 0);
        // Two messages on the empty table, one for the code in use, and the confirmation.
        EXPECT_EQ(respostas.vistos(), 4);
        EXPECT_EQ(historico(), c.historico);
    }
}

TEST_F(JanelasMovimento, CambiosTaxaComQuatroCasasEmCadaLinha)
{
    // VALOR counts ten-thousandths: 10000 shows as 1,0000 and 12345678 as 1.234,5678. The grid
    // sorts by code, so GBP is row 1 and USD row 2 although USD was stored first.
    insere("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', 10000)");
    insere("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('USD', 'Dólar', NULL)");
    insere("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('GBP', 'Libra', 12345678)");
    std::unique_ptr<WCAMBIOS> w(WCAMBIOS::abre());
    activa(*w);
    auto* taxa = w->findChild<Valor*>("l_valor");
    ASSERT_NE(taxa, nullptr);
    EXPECT_EQ(taxa->Decimais(), 4);
    EXPECT_EQ(taxa->Comprimento(), 18);
    EXPECT_FALSE(taxa->isEnabled());

    // The rate follows the grid; an empty one shows 0.
    EXPECT_EQ(taxa->Text1->text(), "1,0000");
    vaiPara(*w, 1);
    EXPECT_EQ(taxa->Text1->text(), "1.234,5678");
    vaiPara(*w, 2);
    EXPECT_EQ(taxa->Text1->text(), "0,0000");

    // A new currency starts at 0 and is stored with 0 when no rate is typed;
    // then the next one starts at once.
    w->novo->click();
    EXPECT_TRUE(taxa->isEnabled());
    EXPECT_EQ(taxa->valor(), Montante());
    texto(*w, "l_codigo")->setText("chf");
    texto(*w, "l_descricao")->setText("Franco");
    w->registar->click();
    // Kept as a QVariant so that a stored 0 can be told from NULL, which the field would show as
    // 0,0000 as well.
    const QVariant zero = Sql::valor(*db, "SELECT VALOR FROM cambios WHERE CODIGO = 'chf'");
    EXPECT_FALSE(zero.isNull());
    EXPECT_EQ(Sql::montante(zero), Montante()); // an integer: anything else is refused
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "");
    EXPECT_EQ(taxa->Text1->text(), "0,0000");
    EXPECT_TRUE(w->campoCodigo()->hasFocus());

    // More than four decimals typed: stored rounded to four.
    texto(*w, "l_codigo")->setText("JPY");
    taxa->Text1->setFocus();
    // The point is taken as the decimal mark although the symbol set is a comma. 0.123456 is
    // 1234.56 ten-thousandths, which rounds to 1235.
    QTest::keyClicks(taxa->Text1, "0.123456");
    w->registar->click();
    EXPECT_EQ(valor("SELECT VALOR FROM cambios WHERE CODIGO = 'JPY'"), "1235");

    // "&Cancelar" reads the table again with the first currency current.
    w->cancelar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(w->linhaActual(), 0);
    // The order ignores case, or chf would come after the capitals. The rows are now chf, EUR,
    // GBP, JPY and USD, which makes JPY row 3.
    EXPECT_EQ(texto(*w, "l_codigo")->text(), "chf");
    vaiPara(*w, 3);
    w->alterar->click();
    EXPECT_TRUE(taxa->isEnabled());
    // Given up by the cancel below, so the column must still hold 1235.
    taxa->setValor(Montante::deUnidades(9));
    w->cancelar->click();
    EXPECT_EQ(w->linhaActual(), 0);
    EXPECT_EQ(valor("SELECT VALOR FROM cambios WHERE CODIGO = 'JPY'"), "1235");

    // A change stores the rate and goes back to browse.
    vaiPara(*w, 3);
    w->alterar->click();
    // deBruto takes the figure as it is stored: 15000 is the rate 1,5.
    taxa->setValor(Montante::deBruto(15000));
    w->registar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(valor("SELECT VALOR FROM cambios WHERE CODIGO = 'JPY'"), "15000");
    EXPECT_EQ(historico().last(), "Alterar Tab.Cambios JPY|Alteração");
}

// Pasted into a new currency, each field stores what it shows: the code
// without the blanks around it, the description on one line, the rate as
// the regional text reads, taken from the clipboard the paste came from.
TEST_F(JanelasMovimento, CambioColadoGuardaOQueSeMostra)
{
    std::unique_ptr<WCAMBIOS> w(WCAMBIOS::abre());
    activa(*w);
    QLineEdit* codigo = texto(*w, "l_codigo");
    QLineEdit* descricao = texto(*w, "l_descricao");
    auto* taxa = w->findChild<Valor*>("l_valor");
    QClipboard* area = QApplication::clipboard();
    const bool comSeleccao = area->supportsSelection();
    struct Caso {
        const char16_t* codigo;     // as it is: a byte order mark in front stays
        const char* taxa;           // pasted into the emptied rate
        const char* seleccao;       // pasted by the middle button instead, where there is a selection
        const char* editado;        // the rate shown
        const char* guardado;
    };
    // In guardado the rate is in ten-thousandths: 1.234,5 has the point as separator and gives
    // 12345000, while 0.125 has it as decimal mark and gives 1250. In the last case the clipboard
    // has a fourth decimal, 9, that the selection lacks: the stored 123456789011230 ends in 0, so
    // the rate came from the selection.
    const Caso casos[] = {
        {u" USD\r\n", "1.234,5", nullptr, "1234.5", "USD|Dólar dos EUA|12345000"},
        {u"\u00a0ZAR\u00a0", "0.125", nullptr, "0.125", "ZAR|Dólar dos EUA|1250"},
        // Invisible characters of a web page, whichever Unicode lists.
        {u"\u200bGBP", "2", nullptr, "2", "GBP|Dólar dos EUA|20000"},
        {u"JP\u00adY", "2", nullptr, "2", "JPY|Dólar dos EUA|20000"},
        {u"\u061cAED", "2", nullptr, "2", "AED|Dólar dos EUA|20000"},
        {u"AR\u034fS", "2", nullptr, "2", "ARS|Dólar dos EUA|20000"},
        {u"BO\ufe0fB", "2", nullptr, "2", "BOB|Dólar dos EUA|20000"},
        {u"\U000E0001BR\U000E0062L", "2", nullptr, "2", "BRL|Dólar dos EUA|20000"},
        {u"\ufeffMXN", "2", nullptr, "2", "MXN|Dólar dos EUA|20000"},
        {u"CN\ufeffY", "2", nullptr, "2", "CNY|Dólar dos EUA|20000"},
        {u"\u2067IN\u202bR\u202c\u2069", "2", nullptr, "2", "INR|Dólar dos EUA|20000"},
        {u"CAD", "12.345.678.901,1239", "12.345.678.901,123", "12345678901.123", "CAD|Dólar dos EUA|123456789011230"},
    };
    for (const Caso& c : casos) {
        const QString colado = QStringView(c.codigo).toString();
        SCOPED_TRACE(colado.toStdString());
        if (c.seleccao && !comSeleccao)
            continue; // no selection to paste from on this platform
        RespostasDialogo respostas;
        w->novo->click();
        codigo->setFocus();
        colaTexto(codigo, colado, ViaColagem::Colar);
        // Confirms that the clipboard carried the characters unchanged; if it dropped the
        // invisible ones, the case would not test them.
        ASSERT_EQ(area->text(), colado);
        descricao->setFocus();
        // The line break has to become a blank for the stored text to read "Dólar dos EUA".
        colaTexto(descricao, "Dólar\ndos EUA", ViaColagem::Colar);
        taxa->Text1->setFocus();
        // One Delete must empty the field, or the paste would join the rate already there.
        QTest::keyClick(taxa->Text1, Qt::Key_Delete);
        ASSERT_EQ(taxa->Text1->text(), "");
        if (c.seleccao) {
            // Both texts are set before the click: the middle button pastes the selection while
            // the clipboard holds the other one.
            area->setText(QString::fromUtf8(c.taxa));
            area->setText(QString::fromUtf8(c.seleccao), QClipboard::Selection);
            QTest::mouseClick(taxa->Text1, Qt::MiddleButton, {}, taxa->Text1->rect().center());
        } else {
            colaTexto(taxa->Text1, QString::fromUtf8(c.taxa), ViaColagem::Colar);
        }
        EXPECT_EQ(taxa->Text1->text(), c.editado);
        w->registar->click();
        // Called before the dialogs are counted, so that a notice still waiting from the paste
        // would be seen.
        mostraAvisosCampo();
        // The highest rowid is the row just saved, wherever its code sorts.
        EXPECT_EQ(valor("SELECT CODIGO || '|' || DESCRICAO || '|' || VALOR FROM cambios ORDER BY rowid DESC LIMIT 1"),
                  QString::fromUtf8(c.guardado));
        EXPECT_EQ(respostas.vistos(), 0);
        // The save started another new row; the next case begins with "&Novo" from browse.
        w->cancelar->click();
    }
}

TEST_F(JanelasMovimento, TiposReservadosRecusadosAoSairDoCampoEAoRegistar)
{
    std::unique_ptr<WTIPOSMOV> w(WTIPOSMOV::abre());
    activa(*w);
    RespostasDialogo respostas;
    QLineEdit* codigo = texto(*w, "l_codigo");
    w->novo->click();
    // Index of the next message expected. Each reserved code gives two, one on leaving the field
    // and one on saving, so the loop ends at 8. value() returns an empty text where a message is
    // missing, which fails the comparison without stopping the test.
    int vistos = 0;
    // Small and mixed letters are refused like capitals.
    for (const QString reservado : {"OR", "RE", "or", "rE"}) {
        SCOPED_TRACE(reservado.toStdString());
        codigo->setText(reservado);
        QTest::keyClick(codigo, Qt::Key_Return);
        // Pending events run first, so that a message or a return of focus put off until after the
        // key is there to be checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(respostas.textos().value(vistos++), " Os códigos (OR) e (RE) são reservados ! ");
        EXPECT_TRUE(codigo->hasFocus());
        w->registar->click();
        EXPECT_EQ(respostas.textos().value(vistos++), "Tipo de Movimento Reservado (RE) e (OR) ! ");
        EXPECT_EQ(w->estado(), Estado::Novo);
    }
    codigo->setText(" ");
    // A blank code has a message of its own, different from the one for reserved codes.
    w->registar->click();
    EXPECT_EQ(respostas.textos().value(vistos++), "Não definiu o código ! ");
    EXPECT_EQ(valor("SELECT count(*) FROM tiposmov"), "0");
    EXPECT_TRUE(historico().isEmpty());

    // Leaving for "&Cancelar" drops the row without a word.
    codigo->setText("OR");
    // click() does not move the focus by itself, so it is moved here as a real click would. The
    // code field thus loses it with a reserved code inside.
    w->cancelar->setFocus();
    QCoreApplication::processEvents();
    w->cancelar->click();
    EXPECT_EQ(respostas.vistos(), vistos);
    EXPECT_EQ(w->estado(), Estado::Consulta);

    // Stored in capitals, audited as typed.
    w->novo->click();
    codigo->setText("ab");
    QTest::keyClick(codigo, Qt::Key_Return);
    QCoreApplication::processEvents();
    // An accepted code lets Return go on to the description, where a reserved one kept the focus.
    EXPECT_TRUE(w->campo("l_descricao")->hasFocus());
    w->registar->click();
    EXPECT_EQ(respostas.vistos(), vistos);
    EXPECT_EQ(valor("SELECT CODIGO FROM tiposmov"), "AB");
    EXPECT_EQ(historico(), QStringList{"Criar Tab.Tipos Mov. ab|Criação"});
}

TEST_F(JanelasMovimento, SinalDoTipoSegueALinhaEGuardaOQueNaoConhece)
{
    // The rows carry the two known signs, an unknown one and none at all. Sorted by code they are
    // FT 0, NC 1, XX 2 and ZZ 3.
    insere("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', '+')");
    insere("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('NC', 'Nota de crédito', '-')");
    insere("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('XX', 'Estranho', 'x')");
    insere("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('ZZ', 'Sem sinal', NULL)");
    std::unique_ptr<WTIPOSMOV> w(WTIPOSMOV::abre());
    activa(*w);
    auto* sinal = w->findChild<SelOpta*>("l_afecta");
    ASSERT_NE(sinal, nullptr);
    ASSERT_EQ(sinal->Combo1->count(), 2);
    EXPECT_EQ(sinal->Combo1->itemText(0), "Soma movimento Fornecedor");
    EXPECT_EQ(sinal->Combo1->itemText(1), "Subtrai movimento Fornecedor");
    EXPECT_FALSE(sinal->isEnabled());
    QAbstractItemModel* grelha = w->DBGrid1->model();
    ASSERT_EQ(grelha->columnCount(), 3);
    EXPECT_EQ(grelha->headerData(2, Qt::Horizontal).toString(), "Afecta");
    // The grid shows the sign as stored, even where the list has no entry for it.
    EXPECT_EQ(grelha->index(2, 2).data().toString(), "x");
    // The description takes the room the code and the one-character sign
    // leave, and shows the longest whole.
    EXPECT_GE(w->DBGrid1->columnWidth(1), w->DBGrid1->sizeHintForIndex(grelha->index(1, 1)).width());
    EXPECT_GT(w->DBGrid1->columnWidth(1), w->DBGrid1->columnWidth(0) + w->DBGrid1->columnWidth(2));

    // The order of the visits counts: ZZ, without a sign, is read right after NC and shows "-"; XX
    // then shows "+" although the entry before it was "-".
    const QString seguidos[][2] = {{"FT", "+"}, {"NC", "-"}, {"ZZ", "-"}, {"XX", "+"}};
    for (const auto& [tipo, chave] : seguidos) {
        vaiPara(*w, tipo == u"FT" ? 0 : tipo == u"NC" ? 1 : tipo == u"XX" ? 2 : 3);
        EXPECT_EQ(sinal->Chave(), chave) << tipo.toStdString();
    }

    // A new type keeps the sign shown.
    vaiPara(*w, 1);
    w->novo->click();
    EXPECT_TRUE(sinal->isEnabled());
    // NC was current, so the new type starts with its minus sign and stores it without a choice
    // being made.
    EXPECT_EQ(sinal->Chave(), "-");
    texto(*w, "l_codigo")->setText("DV");
    w->registar->click();
    EXPECT_EQ(valor("SELECT AFECTAFOR FROM tiposmov WHERE CODIGO = 'DV'"), "-");

    // Changing only the description leaves an unknown or empty sign alone;
    // picking an entry stores it.
    for (int linha : {2, 3}) {
        // The rows are now DV, FT, NC, XX and ZZ, so 2 and 3 lead to XX at row 3 and ZZ at row 4.
        vaiPara(*w, linha + 1); // "DV" came before them
        w->alterar->click();
        texto(*w, "l_descricao")->setText("Mudado");
        w->registar->click();
    }
    // coalesce turns NULL into a word, so that a missing sign cannot be confused with an empty
    // text.
    EXPECT_EQ(valor("SELECT coalesce(AFECTAFOR, 'Null') FROM tiposmov WHERE CODIGO = 'XX'"), "x");
    EXPECT_EQ(valor("SELECT coalesce(AFECTAFOR, 'Null') FROM tiposmov WHERE CODIGO = 'ZZ'"), "Null");
    vaiPara(*w, 3);
    w->alterar->click();
    sinal->Combo1->setFocus();
    // XX shows the first entry, "+", for want of a match. One step down picks "-", and as a choice
    // of the user this one is stored.
    QTest::keyClick(sinal->Combo1, Qt::Key_Down);
    EXPECT_EQ(sinal->Chave(), "-");
    w->registar->click();
    EXPECT_EQ(valor("SELECT AFECTAFOR FROM tiposmov WHERE CODIGO = 'XX'"), "-");
    // FT alone has it: showing "+" for XX did not write it.
    EXPECT_EQ(valor("SELECT count(*) FROM tiposmov WHERE AFECTAFOR = '+'"), "1");
}

TEST_F(JanelasMovimento, CentroDeCustoEmMaiusculasAoSairEPresoPeloQueONomeia)
{
    std::unique_ptr<WCENTROCUSTO> w(WCENTROCUSTO::abre());
    activa(*w);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    RespostasDialogo respostas;
    QLineEdit* codigo = texto(*w, "l_codigo");
    w->novo->click();
    // The letters stay small while they are typed; capitals come when Tab leaves the field.
    QTest::keyClicks(codigo, "ab1");
    QTest::keyClick(codigo, Qt::Key_Return); // Enter stays in the code field
    EXPECT_TRUE(codigo->hasFocus());
    EXPECT_EQ(codigo->text(), "ab1");
    QTest::keyClick(codigo, Qt::Key_Tab);
    EXPECT_TRUE(w->campo("l_descricao")->hasFocus());
    EXPECT_EQ(codigo->text(), "AB1");
    texto(*w, "l_descricao")->setText("Centro");
    w->registar->click();
    EXPECT_EQ(valor("SELECT CODIGO FROM centrocusto"), "AB1");
    EXPECT_EQ(historico(), QStringList{"Criar Centro Custo AB1|Criação"});
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(codigo->text(), "");
    EXPECT_TRUE(codigo->hasFocus());
    texto(*w, "l_codigo")->setText("   ");
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Não preencheu o código ! "});
    w->cancelar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);

    // Every table that names the centre holds it back, padded or not.
    const char* referencias[] = {
        "INSERT INTO movplano (centrocusto) VALUES ('AB1  ')", "INSERT INTO movfor (centrocusto) VALUES ('ab1')",
        "INSERT INTO fornecedor (CODIGO, CCUSTO) VALUES ('1', 'AB1')",
        "INSERT INTO movfolha (centrocusto) VALUES ('AB1 ')", "INSERT INTO ligacao (centrocusto) VALUES ('AB1')"};
    // One table at a time, cleared after each round, so that a reference in one cannot hide a
    // missing check on another. The codes vary in case and trailing blanks: 'ab1' and 'AB1  ' both
    // name AB1.
    for (const char* r : referencias) {
        SCOPED_TRACE(r);
        insere(r);
        const int antes = respostas.vistos();
        w->eliminar->click();
        EXPECT_EQ(respostas.vistos(), antes + 1);
        EXPECT_EQ(respostas.textos().last(), "Registo com movimentos, não pode eliminar ! ");
        for (const char* t : {"movplano", "movfor", "fornecedor", "movfolha", "ligacao"})
            insere(QString("DELETE FROM %1").arg(t));
    }
    EXPECT_EQ(w->linhas(), 1);
    // With the references gone the window asks, and 1 confirms.
    respostas.responde(1);
    w->eliminar->click();
    EXPECT_EQ(w->linhas(), 0);
    EXPECT_EQ(historico().last(), "Elim.Centro CustoAB1|Eliminação");
}

// Types a rate into a cell of the VAT grid and ends the cell's edit.
void escreveTaxa(WTabIva& w, int linha, const QString& teclas)
{
    const QModelIndex i = w.DBGrid1->model()->index(linha, 0);
    w.DBGrid1->setCurrentIndex(i);
    w.DBGrid1->edit(i);
    // indexWidget gives the editor open in the cell, and null if the cell did not take the edit.
    auto* editor = qobject_cast<QLineEdit*>(w.DBGrid1->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    // Selected first so that the keys replace the old rate.
    editor->selectAll();
    QTest::keyClicks(editor, teclas);
    // Return ends the edit of the cell, not of the line: the rate is stored when another line
    // becomes current.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid ends the edit after the key
}

// The last entry is the empty line for a new rate, so two stored rates give three texts.
QStringList taxasMostradas(WTabIva& w)
{
    QStringList r;
    for (int i = 0; i < w.DBGrid1->model()->rowCount(); ++i)
        r << w.DBGrid1->model()->index(i, 0).data().toString();
    return r;
}

TEST_F(JanelasMovimento, TabelaDeIvaEscritaNaGrelha)
{
    // These are 23 and 16,5 in ten-thousandths. They show without trailing zeros and in the order
    // stored, not by size.
    insere("INSERT INTO Tabiva (Taxa) VALUES (230000)");
    insere("INSERT INTO Tabiva (Taxa) VALUES (165000)");
    std::unique_ptr<WTabIva> w(WTabIva::abre());
    activa(*w);
    RespostasDialogo respostas;
    EXPECT_EQ(w->windowTitle(), "Tabela de Iva");
    EXPECT_EQ(w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Taxa");
    EXPECT_EQ(taxasMostradas(*w), (QStringList{"23", "16,5", ""}));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);

    // On the empty line: stored when the line is left, repeated or not.
    escreveTaxa(*w, 2, "6,25");
    // The rate is in the cell but its line is still current, so the table keeps its two rows.
    EXPECT_EQ(valor("SELECT count(*) FROM Tabiva"), "2");
    // Leaving the line stores 6,25 and opens a new empty line at row 3.
    QTest::keyClick(w->DBGrid1, Qt::Key_Up);
    escreveTaxa(*w, 3, "23");
    QTest::keyClick(w->DBGrid1, Qt::Key_Down); // on to the next empty line
    // Four rates take rows 0 to 3, so row 4 is the empty line.
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 4);
    // Over a cell: what is not a number cannot be typed, nor a fifth decimal.
    escreveTaxa(*w, 0, "x-1,23456");
    EXPECT_EQ(taxasMostradas(*w).first(), "-1,2345");
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    // The changed rate kept its place in the first row, and the repeated 23 went in as a row of
    // its own at the end.
    EXPECT_EQ(linhasJuntas(*db, "SELECT Taxa FROM Tabiva ORDER BY rowid", " "), "-12345 165000 62500 230000");
    EXPECT_EQ(respostas.vistos(), 0);
    EXPECT_TRUE(historico().isEmpty());

    // Read again on reopening, in the same order.
    w.reset(WTabIva::abre());
    activa(*w);
    EXPECT_EQ(taxasMostradas(*w), (QStringList{"-1,2345", "16,5", "6,25", "23", ""}));

    // "Eliminar Registo": the current rate, unasked; then the first row.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(2, 0));
    w->Command2->click();
    EXPECT_EQ(taxasMostradas(*w), (QStringList{"-1,2345", "16,5", "23", ""}));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
    // Delete removes a row picked by its record selector, not one whose cell is current.
    QTest::keyClick(w->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(valor("SELECT count(*) FROM Tabiva"), "3");
    QHeaderView* seletores = w->DBGrid1->verticalHeader();
    // Clicks the middle of the selector of row 1, in the coordinates of the header's viewport.
    QTest::mouseClick(seletores->viewport(), Qt::LeftButton, {},
                      QPoint(seletores->width() / 2, seletores->sectionViewportPosition(1) + seletores->sectionSize(1) / 2));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 1);
    QTest::keyClick(w->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(taxasMostradas(*w), (QStringList{"-1,2345", "23", ""}));
    EXPECT_EQ(respostas.vistos(), 0);

    // Nothing on the empty line, nor on an empty table.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(2, 0));
    // Two rates are left, so row 2 is the empty line.
    w->Command2->click();
    EXPECT_EQ(valor("SELECT count(*) FROM Tabiva"), "2");
    // Deleted behind the window, whose grid still lists both rates. After the first click just the
    // empty line is shown; the second acts on that line and changes nothing.
    insere("DELETE FROM Tabiva");
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    w->Command2->click();
    EXPECT_EQ(taxasMostradas(*w), QStringList{""});
    w->Command2->click();
    EXPECT_EQ(respostas.vistos(), 0);
}

// Pasted into a cell, a rate is read whole, a spreadsheet cell's line break
// and blanks around it; what the cell cannot hold is refused with a message,
// the cell keeping what it held.
TEST_F(JanelasMovimento, TaxaColadaNaGrelha)
{
    insere("INSERT INTO Tabiva (Taxa) VALUES (230000)");
    std::unique_ptr<WTabIva> w(WTabIva::abre());
    activa(*w);
    struct Caso {
        const char* colado;
        const char* mostrado;
        bool recusado;
    };
    // The cell holds 7 before each paste, so 7 in mostrado means the paste changed nothing.
    // 1,23456 has five decimals, one more than fits, and 1,2,3 has two decimal marks. A point is
    // read by its use: as decimal mark in 13.5 and 0.125, as separator in -1.000,25.
    const Caso casos[] = {
        {"abc", "7", true},
        {"1,23456", "7", true},
        {"123456789012345", "7", true},
        {"1,2,3", "7", true},
        {"23\n", "23", false},
        {"23\r\n", "23", false},
        {"\u00a06,5\u00a0", "6,5", false},
        {"13.5", "13,5", false},
        {"0.125", "0,125", false},
        {"\t-1.000,25", "-1000,25", false},
        {" 16 ", "16", false},
    };
    // The three ways of pasting must end in the same text and the same message.
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::CtrlV, ViaColagem::Menu}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + c.colado);
            // New for each case, so that textos() holds the messages of this paste alone.
            RespostasDialogo respostas;
            const QModelIndex i = w->DBGrid1->model()->index(0, 0);
            w->DBGrid1->setCurrentIndex(i);
            w->DBGrid1->edit(i);
            auto* editor = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(i));
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, "7");
            // Selected again so that an accepted paste replaces the 7 instead of being added to
            // it.
            editor->selectAll();
            colaTexto(editor, QString::fromUtf8(c.colado), via);
            mostraAvisosCampo();
            // The expected quotation is built with Colagem::citado, so how blanks and line breaks
            // appear in the message is left to that function.
            EXPECT_EQ(respostas.textos(), c.recusado ? QStringList{"O texto colado não é uma taxa: "
                                                                   + Colagem::citado(QString::fromUtf8(c.colado))}
                                                     : QStringList());
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.mostrado));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(taxasMostradas(*w).first(), QString::fromUtf8(c.mostrado));
        }
    }
    // The cases all wrote over one line that stayed current. Leaving it stores the last text, " 16
    // ", as 160000.
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(valor("SELECT Taxa FROM Tabiva"), "160000");
    // Typed keys as they were: what is not a number cannot be typed.
    escreveTaxa(*w, 0, "x-1,23456");
    EXPECT_EQ(taxasMostradas(*w).first(), "-1,2345");
}

TEST_F(JanelasMovimento, TaxaQueNaoSeGravaFicaComoFoiEscrita)
{
    insere("INSERT INTO Tabiva (Taxa) VALUES (230000)");
    std::unique_ptr<WTabIva> w(WTabIva::abre());
    activa(*w);
    RespostasDialogo respostas;
    // Makes inserts into Tabiva fail until retira() is called.
    FalhaForcada recusa(*db, "BEFORE INSERT", "Tabiva");
    escreveTaxa(*w, 1, "7");
    QTest::keyClick(w->DBGrid1, Qt::Key_Up);
    EXPECT_EQ(respostas.vistos(), 1);
    // The line that could not be stored stays current and keeps its 7, so nothing typed is lost.
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 1);
    EXPECT_EQ(taxasMostradas(*w), (QStringList{"23", "7"}));
    // "Fechar" tries again and stays open while it fails.
    w->Command1->click();
    EXPECT_EQ(respostas.vistos(), 2);
    recusa.retira();
    w->Command1->click();
    // The same click that failed before now stores the line, without a further message.
    EXPECT_EQ(respostas.vistos(), 2);
    EXPECT_EQ(linhasJuntas(*db, "SELECT Taxa FROM Tabiva ORDER BY rowid", " "), "230000 70000");

    // A rate changed meanwhile by another window is not overwritten.
    w.reset(WTabIva::abre());
    // Changed in the table while the open grid still holds 23.
    insere("UPDATE Tabiva SET Taxa = 240000 WHERE Taxa = 230000");
    escreveTaxa(*w, 0, "22");
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    // The difference is noticed as the line is saved: the typed 22 stays in the cell and 240000 in
    // the table.
    EXPECT_EQ(respostas.textos().last(), "Ficheiro bloqueado por outro utilizador");
    EXPECT_EQ(taxasMostradas(*w).first(), "22");
    EXPECT_EQ(valor("SELECT Taxa FROM Tabiva WHERE rowid = 1"), "240000");
}

// The four entries of the tables menu, and how their windows are framed.
TEST_F(JanelasMovimento, PeloMenu)
{
    RegistaPrograma();
    WOrvandel principal;
    // Needed because the main window is a local variable, which Qt must not delete on closing.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    struct Caso {
        QString chave;
        QString titulo;
        // Whether the frame has a close button; of the four windows, the exchange rates alone have
        // one.
        bool caixaFechar;
    };
    const Caso casos[] = {{"T0105", "Tabela de Centros de Custo", false},
                          {"T0107", "Tabela de Câmbios", true},
                          {"T0108", "Tabela de Tipos de Movimento", false},
                          {"t0109", "Tabela de Iva", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        principal.escolhe(c.chave);
        QMdiSubWindow* sub = principal.janela(c.chave);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowTitle(), c.titulo);
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        EXPECT_EQ(bool(sub->windowFlags() & Qt::WindowCloseButtonHint), c.caixaFechar);
        const QSize tamanho = sub->size();
        // A size unchanged by resize shows that the frame is fixed.
        sub->resize(tamanho + QSize(40, 40));
        EXPECT_EQ(sub->size(), tamanho);
    }

    // The close box drops a pending new currency.
    auto* cambios = qobject_cast<WCAMBIOS*>(principal.janela("T0107")->widget());
    ASSERT_NE(cambios, nullptr);
    // Leaves a new row with a code typed, so that closing has something to drop.
    cambios->novo->click();
    texto(*cambios, "l_codigo")->setText("USD");
    principal.janela("T0107")->close();
    EXPECT_EQ(principal.janela("T0107"), nullptr);
    EXPECT_EQ(valor("SELECT count(*) FROM cambios"), "0");
    EXPECT_TRUE(historico().isEmpty());

    // "Fechar" closes the VAT rates.
    qobject_cast<WTabIva*>(principal.janela("t0109")->widget())->Command1->click();
    // The window's own button takes its subwindow with it, so the key finds nothing.
    EXPECT_EQ(principal.janela("t0109"), nullptr);
    Janelas::limpa();
}

} // namespace
