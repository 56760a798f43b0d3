/*
 * Drives the table pick list as a user would: sorting by the headers, searching, choosing a row
 * and cancelling. Each test hands abre a function that works the open dialog and copies out what
 * it shows, and the expectations are mostly checked once the dialog has closed. The chosen row
 * comes back through the global ResultadoPesquisa, and the sort direction is static in the dialog
 * class, so both outlive a single opening. The last test covers calls that must be refused before
 * a list opens.
 */
#include "BaseTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "core/MainMod.h"
#include "controls/PesquisaTabela.h"
#include "core/Sql.h"
#include "controls/WPesqTabelas.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

namespace {

// Fills a fresh database with four suppliers for each test and keeps the recorder of dialogs that
// all openings in that test share.
class PesquisaTabelaTest : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        const char* linhas[][4] = {
            {"00003", "Papelaria CENTRAL", "500100200", "A"},
            {"00001", "zeta Obras", "500100300", "A"},
            {"00002", "Águas d'Ouro", "500100400", "I"},
            {"00004", "Central de Compras", "500100500", "A"},
        };
        for (const auto& l : linhas)
            Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, SITUACAO) VALUES (?, ?, ?, ?)",
                         {QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2]),
                          QString::fromUtf8(l[3])});
        // The direction is shared by all openings and would carry over from an earlier test, so it
        // is reset here.
        WPesqTabelas::SentidoOrdem = 0;
    }

    // Opens the supplier pick list; `accao` works it as the user would.
    void abre(std::function<int(WPesqTabelas&)> accao, const QString& sufixo = {}, const QVariantList& valores = {})
    {
        // Runs in place of the user's answer. The cast holds only if the next dialog to open is
        // the pick list, so a function passed to abre must not be used where a message box comes
        // first.
        respostas.responde([accao](QDialog& d) {
            d.show();
            // A widget reports focus only inside the active window, which the focus check relies
            // on.
            QApplication::setActiveWindow(&d);
            return accao(static_cast<WPesqTabelas&>(d));
        });
        // The leading 2 is the starting sort column counted from 1, here the name. Fields, titles
        // and widths are parallel lists and must have the same length.
        PesquisaTabela(2, QStringLiteral("Pesquisa de Fornecedores"), sufixo, {"Codigo", "Nome", "contribuinte"},
                       {"Código", "Nome do Fornecedor", "Contribuinte"}, {8, 50, 15}, caminhoBase(), "Fornecedor",
                       OpcoesPesquisa{valores, {}, {}});
    }

    // Reads the rows through the model the view holds, so they come in the order and with the
    // filter the user sees.
    static QStringList coluna(WPesqTabelas& w, int c)
    {
        QStringList r;
        for (int i = 0; i < w.Lista->model()->rowCount(); ++i)
            r << w.Lista->model()->index(i, c).data().toString();
        return r;
    }

    // Setting the text alone doesn't search; Return in the box starts it.
    static void pesquisaPor(WPesqTabelas& w, const QString& texto)
    {
        w.TextoPesquisa->setText(texto);
        QTest::keyClick(w.TextoPesquisa, Qt::Key_Return);
    }

    RespostasDialogo respostas;
    QSqlDatabase* db = nullptr;
};

} // namespace

TEST_F(PesquisaTabelaTest, OrdenaPesquisaInverteEEscolhe)
{
    QStringList inicial, ordenacao, pesquisado, invertido, ordenacaoInvertida, aposPesquisa;
    QString coluna0, contagem;
    bool focoNaLista = false;
    abre([&](WPesqTabelas& w) {
        inicial = coluna(w, 1);
        ordenacao << w.Ordenacao->text();
        coluna0 = w.ColunaPesquisa->currentText();
        pesquisaPor(w, QStringLiteral("central"));
        pesquisado = coluna(w, 1);
        contagem = w.NumeroRegistos->text();
        focoNaLista = w.Lista->hasFocus();
        // The list is already sorted by this column, so the click turns it to descending while the
        // search filter stays.
        w.Lista->header()->sectionClicked(1);
        invertido = coluna(w, 1);
        ordenacaoInvertida << w.Ordenacao->text();
        // A blank search brings all the rows back and returns the order to ascending, so the row
        // picked next is counted in the initial order.
        pesquisaPor(w, QStringLiteral("  "));
        aposPesquisa = coluna(w, 1);
        ordenacao << w.Ordenacao->text();
        // Row 2 of that order is Papelaria CENTRAL, code 00003.
        w.Lista->setCurrentIndex(w.Lista->model()->index(2, 0));
        QTest::keyClick(w.Lista, Qt::Key_Return);
        return w.result();
    });
    EXPECT_EQ(inicial, QStringList({"Águas d'Ouro", "Central de Compras", "Papelaria CENTRAL", "zeta Obras"}));
    EXPECT_EQ(ordenacao, QStringList({"Nome do Fornecedor  (Asc)", "Nome do Fornecedor  (Asc)"}));
    EXPECT_EQ(coluna0, "2");
    EXPECT_EQ(pesquisado, QStringList({"Central de Compras", "Papelaria CENTRAL"}));
    EXPECT_EQ(contagem, "2");
    EXPECT_TRUE(focoNaLista);
    EXPECT_EQ(invertido, QStringList({"Papelaria CENTRAL", "Central de Compras"}));
    EXPECT_EQ(ordenacaoInvertida, QStringList({"Nome do Fornecedor  (Des)"}));
    EXPECT_EQ(aposPesquisa, inicial);
    // The first entry is left empty and the fields follow from index 1, in the order they were
    // asked for.
    EXPECT_EQ(ResultadoPesquisa, QStringList({"", "00003", "Papelaria CENTRAL", "500100200"}));
}

TEST_F(PesquisaTabelaTest, SentidoDoCabecalhoContinuaEntreAberturas)
{
    QStringList primeira, segunda, terceira;
    abre([&](WPesqTabelas& w) {
        // The first click flips the shared direction to descending even though the list was sorted
        // by another column.
        w.Lista->header()->sectionClicked(0);
        primeira = coluna(w, 0);
        w.Cancelar->click();
        return w.result();
    });
    // Cancelling leaves one blank for each field plus the unused first entry.
    EXPECT_EQ(ResultadoPesquisa, QStringList({"", "", "", ""}));
    abre([&](WPesqTabelas& w) {
        // The direction left by the first opening is flipped again, so this click sorts ascending
        // and the next one descending.
        w.Lista->header()->sectionClicked(0);
        segunda = coluna(w, 0);
        w.Lista->header()->sectionClicked(0);
        terceira = coluna(w, 0);
        QTest::keyClick(w.Lista, Qt::Key_Escape); // Esc does nothing
        EXPECT_TRUE(w.isVisible());
        w.Cancelar->click();
        return w.result();
    });
    EXPECT_EQ(primeira, QStringList({"00004", "00003", "00002", "00001"}));
    EXPECT_EQ(segunda, QStringList({"00001", "00002", "00003", "00004"}));
    EXPECT_EQ(terceira, primeira);
}

TEST_F(PesquisaTabelaTest, ApostrofoEMetacaracteresSaoTextoLiteral)
{
    QStringList apostrofo, percentagem, sufixo;
    abre([&](WPesqTabelas& w) {
        pesquisaPor(w, QStringLiteral("d'o"));
        apostrofo = coluna(w, 1);
        // No name holds a percent sign; taken as a wildcard, it would have matched all four.
        pesquisaPor(w, QStringLiteral("%"));
        percentagem = coluna(w, 1);
        w.Cancelar->click();
        return w.result();
    });
    EXPECT_EQ(apostrofo, QStringList({"Águas d'Ouro"}));
    EXPECT_TRUE(percentagem.isEmpty());
    // The recorder counts the pick list itself, so one means that nothing else opened.
    EXPECT_EQ(respostas.vistos(), 1); // no error box

    // The caller's code in the suffix is bound; a search keeps the suffix.
    abre(
        [&](WPesqTabelas& w) {
            pesquisaPor(w, QStringLiteral("o"));
            sufixo = coluna(w, 1);
            w.Cancelar->click();
            return w.result();
        },
        QStringLiteral(" WHERE SITUACAO = ?"), {"A"});
    EXPECT_EQ(sufixo, QStringList({"Central de Compras", "zeta Obras"}));
}

// The text searched is folded as the engine folds the column: a capital
// whose full lower case is two characters ("İ") still finds its row.
TEST_F(PesquisaTabelaTest, PesquisaDobraComoOMotor)
{
    Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00005', ?)",
                 {QStringLiteral("İLHAVO Transportes")});
    QStringList encontrados;
    abre([&](WPesqTabelas& w) {
        // Only the first letter is a capital here while the stored name has the whole word in
        // capitals, so a match depends on the folding.
        pesquisaPor(w, QStringLiteral("İlhavo"));
        encontrados = coluna(w, 1);
        w.Cancelar->click();
        return w.result();
    });
    EXPECT_EQ(encontrados, QStringList({"İLHAVO Transportes"}));
}

TEST_F(PesquisaTabelaTest, ListaVaziaNaoEscolhe)
{
    // Each flag starts at the opposite of what is expected, so a step that never ran can't pass.
    bool sairActivo = true, abertaDepoisDeEnter = false, sairActivoAposPesquisa = false;
    QString contagem;
    QStringList resultadoDentro;
    abre([&](WPesqTabelas& w) {
        pesquisaPor(w, QStringLiteral("nada disto"));
        contagem = w.NumeroRegistos->text();
        // A search without results leaves the button enabled, yet neither the button nor Return
        // closes the dialog or chooses anything.
        sairActivoAposPesquisa = w.SairSelecionando->isEnabled();
        w.SairSelecionando->click();
        QTest::keyClick(w.Lista, Qt::Key_Return);
        abertaDepoisDeEnter = w.isVisible();
        // Copied before cancelling, so it shows what the two attempts left behind.
        resultadoDentro = ResultadoPesquisa;
        w.Cancelar->click();
        return w.result();
    });
    EXPECT_EQ(contagem, "0");
    EXPECT_TRUE(sairActivoAposPesquisa);
    EXPECT_TRUE(abertaDepoisDeEnter);
    EXPECT_EQ(resultadoDentro, QStringList({"", "", "", ""}));

    // With no rows at opening, unlike after an empty search, the button starts disabled.
    Sql::executa(*db, "DELETE FROM fornecedor");
    abre([&](WPesqTabelas& w) {
        sairActivo = w.SairSelecionando->isEnabled();
        contagem = w.NumeroRegistos->text();
        w.Cancelar->click();
        return w.result();
    });
    EXPECT_FALSE(sairActivo);
    EXPECT_EQ(contagem, "0");
}

// Lists of different lengths, and names that are not plain names (they are
// joined into the statement), open nothing.
TEST_F(PesquisaTabelaTest, ListasDesiguaisNaoAbrem)
{
    // The first case has two fields for one title and one width. The others match in length and
    // fail on the names: extra statement text, a condition after the table, and a blank field.
    const struct {
        QStringList campos;
        QString tabela;
    } casos[] = {
        {{"codigo", "descricao"}, "Bancos"},
        {{"codigo; DELETE FROM fornecedor"}, "fornecedor"},
        {{"codigo"}, "fornecedor WHERE 1 = 1"},
        {{" "}, "Bancos"},
    };
    const qint64 fornecedores = Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM fornecedor"));
    for (const auto& c : casos) {
        // A marker value: a refused call must leave the previous result as it was.
        ResultadoPesquisa = QStringList({"", "antes"});
        // The recorder keeps counting through the loop, so each case is measured against the count
        // before it.
        const int antes = respostas.vistos();
        PesquisaTabela(1, "Bancos", {}, c.campos, {"Código"}, {5}, caminhoBase(), c.tabela);
        ASSERT_EQ(respostas.vistos(), antes + 1) << c.tabela.toStdString();
        EXPECT_EQ(respostas.textos().back(), "Arrays mal definidos !");
        EXPECT_EQ(ResultadoPesquisa, QStringList({"", "antes"}));
    }
    // An unchanged count shows that the DELETE inside the field name didn't run.
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM fornecedor")), fornecedores);
}
