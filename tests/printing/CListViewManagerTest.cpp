/*
 * Drives a CListViewManager over real QTreeWidget lists and checks both what the manager answers
 * and what the widget's cells then hold. The fixture joins one list to one manager; a test defines
 * columns first, then adds items, then writes values by field name and item index. Typed columns
 * keep a second, hidden cell with a sort key, and many checks compare that cell with the visible
 * one. Selection, the bold mark and the last item clicked move together, so tests that add, remove
 * or click items look at all three. Item and header numbers given to the manager count from 1,
 * while the widget's own count from 0.
 */
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "printing/CListViewManager.h"

#include "controls/Ecra.h"
#include "controls/FuncoesJanela.h"
#include "core/MainMod.h"
#include "core/Montante.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// The result of deTexto is dereferenced unchecked, so the text must be one it can read. Callers
// write a dot as the decimal mark, as in "1234.5", whatever separators the lists show.
Montante m(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

// A manager over a list on screen, with the regional values a new
// installation has.
class GestorTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Amounts are shown with global separators, so these are set before a column or value
        // exists.
        AcertaDefinicoesRegionais();
        lista.resize(600, 300);
        gestor.setListView(&lista);
        gestor.setIdField(QStringLiteral("ID"));
    }
    // One test changes the global separators. Putting them back here also covers a test that stops
    // early at a failed ASSERT, so the next one still starts from the usual values.
    void TearDown() override { AcertaDefinicoesRegionais(); }

    // Nome (text), Data (date) and Valor (amount, two decimals).
    void colunasExemplo()
    {
        // The arguments are caption, width in the units Ecra::px converts, alignment (1 is right),
        // type, decimals, code list and field name. The types used in these tests are 0 for text,
        // 1 for amounts, 3 for dates, 4 for codes and 5 for hours.
        gestor.AppendColumns(QStringLiteral("Nome"), 3000, 0, 0, 0, {}, QStringLiteral("Nome"));
        gestor.AppendColumns(QStringLiteral("Data"), 1500, 0, 3, 0, {}, QStringLiteral("Data"));
        gestor.AppendColumns(QStringLiteral("Valor"), 1500, 1, 1, 2, {}, QStringLiteral("Valor"));
    }
    // Items named "a" to "e", with a tag of their position.
    void cincoItens()
    {
        // AddNewItem(0) appends and returns the new item's index, which the two writes then use.
        // "ID" is no column: SetUp named it as the id field, so its value becomes the item's tag.
        // The item added last, "e", is left selected and bold, which later checks count on.
        for (int i = 1; i <= 5; ++i) {
            const int n = gestor.AddNewItem(0);
            gestor.SetColumnValue(QStringLiteral("Nome"), QString(QChar(u'a' + i - 1)), n);
            gestor.SetColumnValue(QStringLiteral("ID"), i, n);
        }
    }
    QStringList nomes() const
    {
        QStringList r;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            r << lista.topLevelItem(i)->text(0);
        return r;
    }
    // Includes the columns that hold sort keys, unlike numeroCabecalhos, which counts visible
    // headers.
    QStringList captions() const
    {
        QStringList r;
        for (const auto& c : gestor.colunas())
            r << c.Caption;
        return r;
    }
    // For each header, the widget cell that holds its sort key, or 0 when it has none. With Nome,
    // Data and Valor this gives 0, 3, 4: the keys stand in the cells after the three visible ones.
    QList<int> etiquetas() const
    {
        QList<int> r;
        for (int h = 1; h <= gestor.numeroCabecalhos(); ++h)
            r << gestor.etiquetaCabecalho(h);
        return r;
    }
    bool negrito(int item, int coluna = 0) const { return lista.topLevelItem(item - 1)->font(coluna).bold(); }
    // Counts bold cells, not bold items, over the columns with headers. A result of 1 therefore
    // proves that the mark was taken off the previous item and put on a single cell of the new
    // one.
    int emNegrito() const
    {
        int n = 0;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            for (int c = 0; c < gestor.numeroCabecalhos(); ++c)
                n += lista.topLevelItem(i)->font(c).bold();
        return n;
    }
    // The list must be on screen before this is called. Five pixels into the section keeps the
    // press off the border with its neighbour, where a header can take it for a resize.
    void clicaCabecalho(int h)
    {
        QHeaderView* cab = lista.header();
        QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, QPoint(cab->sectionViewportPosition(h - 1) + 5, 5));
    }

    // Declared before the manager and so destroyed after it: the manager is given this list's
    // address in SetUp and must not outlive it. The local lists in the tests keep the same order.
    QTreeWidget lista;
    CListViewManager gestor;
};

TEST_F(GestorTeste, ColumnsGetSortKeysAndHeaderTagsEitherWay)
{
    // Text needs no key, so three columns become five. The number inside a key's caption is its
    // owner's place counted from 1, 3 for Valor, whereas OwnerIndex counts from 0 and gives 2 for
    // the same column.
    const QStringList esperadas = {QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Valor"),
                                   QStringLiteral("Nalvo_ORD_2_Data"), QStringLiteral("Nalvo_ORD_3_Valor")};
    colunasExemplo();
    EXPECT_EQ(captions(), esperadas);
    EXPECT_EQ(etiquetas(), (QList<int>{0, 3, 4}));
    EXPECT_EQ(gestor.campos(), (QStringList{"Nome", "Data", "Valor"}));
    EXPECT_EQ(gestor.colunas()[4].OwnerIndex, 2);
    EXPECT_EQ(gestor.numeroCabecalhos(), 3);
    // The sort keys are cells no header shows.
    EXPECT_EQ(lista.columnCount(), 5);
    EXPECT_FALSE(lista.isColumnHidden(2));
    EXPECT_TRUE(lista.isColumnHidden(3) && lista.isColumnHidden(4));
    EXPECT_EQ(lista.columnWidth(0), Ecra::px(3000));

    QTreeWidget outra;
    CListViewManager g;
    g.setListView(&outra);
    // Columns come in threes of caption, width and alignment; formats in threes of type, decimals
    // and code list. Nine values each therefore describe three columns. The types arrive only with
    // the formats, and the need for a key follows from them.
    ASSERT_TRUE(g.AssignColumns({"Nome", 3000, 0, "Data", 1500, 0, "Valor", 1500, 1}));
    ASSERT_TRUE(g.AssignFormats({0, 0, "", 3, 0, "", 1, 2, ""}));
    g.AssignFields({"Nome", "Data", "Valor"});
    QStringList c;
    for (const auto& d : g.colunas())
        c << d.Caption;
    EXPECT_EQ(c, esperadas);
    EXPECT_EQ((QList<int>{g.etiquetaCabecalho(1), g.etiquetaCabecalho(2), g.etiquetaCabecalho(3)}),
              (QList<int>{0, 3, 4}));
    EXPECT_TRUE(outra.isColumnHidden(3) && outra.isColumnHidden(4));
}

TEST_F(GestorTeste, ValuesAreShownAndReadByType)
{
    gestor.AppendColumns(QStringLiteral("Nome"), 2000, 0, 0, 0, {}, QStringLiteral("Nome"));
    gestor.AppendColumns(QStringLiteral("Valor"), 1500, 1, 1, 2, {}, QStringLiteral("Valor"));
    gestor.AppendColumns(QStringLiteral("Data"), 1500, 0, 3, 0, {}, QStringLiteral("Data"));
    gestor.AppendColumns(QStringLiteral("Estado"), 1500, 0, 4, 0, QStringLiteral("A:Aberto;F:Fechado;"),
                         QStringLiteral("Estado"));
    gestor.AppendColumns(QStringLiteral("Hora"), 800, 0, 5, 0, {}, QStringLiteral("Hora"));
    // Adding an item also selects it, so index 0 in the loop below reads this same item.
    ASSERT_EQ(gestor.AddNewItem(0), 1);
    // Each case writes valor, then expects mostrado in the visible cell, chave in the key cell and
    // lido from GetColumnValue. What is read back follows the key and not the display: "9:5" is
    // shown as "09:05" but comes back as "9:5".
    struct Caso {
        const char* campo;
        QVariant valor;
        QString mostrado;
        QString chave; // "-" when the column has no key cell
        QVariant lido;
    };
    // All cases write to the same item, one over the other. An amount's key has fifteen places, a
    // dot and four decimals, with the sign next to the digits: -12.5 gives twelve zeros and then
    // "-12.5000". An empty value is stored as zero in an amount column and as empty text in the
    // others tried.
    const Caso casos[] = {
        {"Nome", QStringLiteral("Ana"), "Ana", "-", QStringLiteral("Ana")},
        {"Nome", QVariant(), "", "-", QString()},
        {"Valor", QVariant::fromValue(m("1234.5")), "1.234,50", "000000000001234.5000",
         QVariant::fromValue(m("1234.5"))},
        {"Valor", 0, "0,00", "000000000000000.0000", QVariant::fromValue(Montante())},
        {"Valor", QVariant::fromValue(m("-12.5")), "-12,50", "000000000000-12.5000", QVariant::fromValue(m("-12.5"))},
        {"Valor", QVariant(), "0,00", "000000000000000.0000", QVariant::fromValue(Montante())},
        {"Valor", QStringLiteral("1.234,5"), "1.234,50", "000000000001234.5000", QVariant::fromValue(m("1234.5"))},
        {"Data", QStringLiteral("2006-03-05"), "05-03-2006", "2006-03-05", QStringLiteral("2006-03-05")},
        {"Estado", QStringLiteral("f"), "Fechado", "f", QStringLiteral("f")},
        {"Estado", QString(), "", "", QString()},
        {"Hora", QStringLiteral("9:5"), "09:05", "9:5", QStringLiteral("9:5")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.campo), c.mostrado).toStdString());
        const QString campo = QString::fromLatin1(c.campo);
        gestor.SetColumnValue(campo, c.valor, 1);
        const int p = campo == u"Nome" ? 0 : campo == u"Valor" ? 1 : campo == u"Data" ? 2 : campo == u"Estado" ? 3 : 4;
        EXPECT_EQ(lista.topLevelItem(0)->text(p), c.mostrado);
        // The mark is a hyphen and not an empty text because an empty key is a real expectation:
        // the empty Estado case has one.
        if (c.chave != u"-") {
            EXPECT_EQ(lista.topLevelItem(0)->text(gestor.etiquetaCabecalho(p + 1)), c.chave);
        }
        EXPECT_EQ(gestor.GetColumnValue(campo, 1), c.lido);
        // Field names ignore case and blanks around them.
        EXPECT_EQ(gestor.GetColumnValue(QStringLiteral("  ") + campo.toUpper(), 0), c.lido);
    }
    // A cell stands as its column's header: the amount to the right.
    EXPECT_EQ(lista.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(lista.topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // An amount reads back whatever the separators.
    SimboloDecimal = QStringLiteral(".");
    SimboloMilhares = QStringLiteral(",");
    // The amount is written again under the new separators. The cell then reads 1,234.50, and
    // reading it must still give 1234.5, although comma and dot have changed roles.
    gestor.SetColumnValue(QStringLiteral("Valor"), QVariant::fromValue(m("1234.5")), 1);
    EXPECT_EQ(lista.topLevelItem(0)->text(1), QStringLiteral("1,234.50"));
    EXPECT_EQ(gestor.GetColumnValue(QStringLiteral("Valor"), 1), QVariant::fromValue(m("1234.5")));
}

TEST_F(GestorTeste, ItemIndexesAndTheTag)
{
    colunasExemplo();
    cincoItens();
    gestor.setIdField(QStringLiteral("ID"));
    // The tag is written as "id" although the field was set as "ID", so its name ignores case too.
    // The texts replace the numbers cincoItens stored, which lets a tag be told apart from a
    // position.
    for (int i = 1; i <= 5; ++i)
        gestor.SetColumnValue(QStringLiteral("id"), QStringLiteral("t%1").arg(i), i);
    // Gives index 0 its meaning for the cases below.
    gestor.SetSelectedItem(2);
    struct Caso {
        QVariant indice;
        QVariant nome;
        QVariant etiqueta;
    };
    const Caso casos[] = {
        {4, QStringLiteral("d"), QStringLiteral("t4")},
        {0, QStringLiteral("b"), QStringLiteral("t2")},  // the selected item
        {-3, QStringLiteral("b"), QStringLiteral("t2")}, // below 0 counts as 0
        {6, QVariant(), QVariant()},                     // above the count: nothing
        {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("t3")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(gestor.GetColumnValue(QStringLiteral("Nome"), c.indice), c.nome) << c.indice.toString().toStdString();
        EXPECT_EQ(gestor.GetColumnValue(QStringLiteral("ID"), c.indice), c.etiqueta);
    }
    // An index above the count is ignored on writing as well: no sixth item appears and no
    // existing name changes.
    gestor.SetColumnValue(QStringLiteral("Nome"), QStringLiteral("z"), 6);
    EXPECT_EQ(nomes(), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(gestor.GetColumnValue(QStringLiteral("Desconhecido"), 1).isValid());
    // With nothing selected, index 0 writes nothing.
    lista.clearSelection();
    gestor.SetColumnValue(QStringLiteral("Nome"), QStringLiteral("z"), 0);
    EXPECT_EQ(nomes(), (QStringList{"a", "b", "c", "d", "e"}));
}

TEST_F(GestorTeste, AddingAppendsOrInserts)
{
    colunasExemplo();
    CListViewManager::defineCaixas(&lista, true);
    cincoItens();
    gestor.setIdField(QStringLiteral("ID"));
    for (int i = 1; i <= 5; ++i)
        lista.topLevelItem(i - 1)->setCheckState(0, i % 2 ? Qt::Checked : Qt::Unchecked);

    EXPECT_EQ(gestor.AddNewItem(0), 6);
    QTreeWidgetItem* novo = lista.topLevelItem(5);
    EXPECT_EQ(novo->checkState(0), Qt::Checked);
    EXPECT_TRUE(novo->isSelected());
    EXPECT_EQ(gestor.LastItemClicked(), novo);
    EXPECT_TRUE(negrito(6));
    EXPECT_EQ(emNegrito(), 1);
    // A new item has its key cells from the start, two beyond the three visible ones.
    EXPECT_EQ(novo->columnCount(), 5);
    // Deleting a tree item takes it out of its list, so the insertion below starts again from the
    // five items.
    delete novo;

    // Created after the append above, so it counts only the signal sent by the insertion.
    QSignalSpy cliques(&gestor, &CListViewManager::ListItemClick);
    // An insertion returns 0, the index of the selected item, which is the new one; either return
    // value can thus be passed straight to SetColumnValue. Only the texts move down: "c" goes to
    // place 4 and takes the tag 4 found there, while the new item at place 3 holds tag 3 and its
    // tick.
    EXPECT_EQ(gestor.AddNewItem(3), 0);
    EXPECT_EQ(nomes(), (QStringList{"a", "b", "", "c", "d", "e"}));
    EXPECT_TRUE(lista.topLevelItem(2)->isSelected());
    EXPECT_EQ(gestor.GetSelectedCount(), 1);
    EXPECT_EQ(cliques.size(), 1);
    // Tags and ticks stay with their places.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(gestor.GetColumnValue(QStringLiteral("ID"), i), i);
        EXPECT_EQ(lista.topLevelItem(i - 1)->checkState(0), i % 2 ? Qt::Checked : Qt::Unchecked);
    }
    EXPECT_EQ(lista.topLevelItem(5)->checkState(0), Qt::Unchecked);
    gestor.SetColumnValue(QStringLiteral("Nome"), QStringLiteral("novo"), 0);
    EXPECT_EQ(lista.topLevelItem(2)->text(0), QStringLiteral("novo"));
}

TEST_F(GestorTeste, HeaderClicksFlipOneDirection)
{
    colunasExemplo();
    lista.show();
    // Header clicks need the geometry of a window that is really displayed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    // On an empty list a click only writes the captions back.
    clicaCabecalho(1);
    EXPECT_EQ(gestor.textoCabecalho(1), QStringLiteral("Nome"));
    // The click on the empty list must not use up a turn: the direction stays 0, so the first
    // click on Valor below sorts descending.
    EXPECT_EQ(gestor.direccao(), 0);

    const char* valores[] = {"12.5", "-3", "3.25", "100", "-20.75"};
    const char* datas[] = {"2006-10-01", "2006-01-05", "2005-12-31", "2006-02-28", "2006-01-04"};
    for (int i = 0; i < 5; ++i) {
        const int n = gestor.AddNewItem(0);
        gestor.SetColumnValue(QStringLiteral("Nome"), QString(QChar(u'a' + i)), n);
        gestor.SetColumnValue(QStringLiteral("Valor"), QVariant::fromValue(m(valores[i])), n);
        gestor.SetColumnValue(QStringLiteral("Data"), QString::fromLatin1(datas[i]), n);
    }
    struct Passo {
        int cabecalho;
        const char* titulo;
        QStringList ordem;
    };
    // There is one direction for the whole list, flipped by each click whatever the column. Valor
    // goes descending and then ascending, so the click on Data that follows sorts descending and
    // the one on Nome ascending, although neither had been clicked since the items were added.
    const Passo passos[] = {
        {3, "Valor (Des.)", {"d", "a", "c", "b", "e"}},
        {3, "Valor (Asc.)", {"e", "b", "c", "a", "d"}},
        {2, "Data (Des.)", {"a", "d", "b", "e", "c"}},
        {1, "Nome (Asc.)", {"a", "b", "c", "d", "e"}},
    };
    for (const Passo& p : passos) {
        clicaCabecalho(p.cabecalho);
        EXPECT_EQ(nomes(), p.ordem) << p.titulo;
        EXPECT_EQ(gestor.textoCabecalho(p.cabecalho), QString::fromUtf8(p.titulo));
        for (int h = 1; h <= 3; ++h)
            if (h != p.cabecalho) {
                EXPECT_FALSE(gestor.textoCabecalho(h).contains(u'('));
            }
        // The direction is written into the caption of the clicked header alone, and rewriting
        // captions must leave the links to the key cells as they were.
        EXPECT_EQ(gestor.numeroCabecalhos(), 3);
        EXPECT_EQ(etiquetas(), (QList<int>{0, 3, 4}));
    }
    // The keys read back stay as they were written.
    EXPECT_EQ(lista.topLevelItem(2)->text(4), QStringLiteral("000000000000003.2500"));

    // OrderByField shares the direction with the clicks: after this ascending sort, the next click
    // on Nome turns it to descending.
    gestor.OrderByField(QStringLiteral(" nome "), 0);
    EXPECT_EQ(gestor.textoCabecalho(1), QStringLiteral("Nome (Asc.)"));
    clicaCabecalho(1);
    EXPECT_EQ(gestor.textoCabecalho(1), QStringLiteral("Nome (Des.)"));
    EXPECT_EQ(nomes(), (QStringList{"e", "d", "c", "b", "a"}));
    // Without AllowSorting a click sorts nothing; OrderByField still does.
    gestor.setAllowSorting(false);
    clicaCabecalho(3);
    EXPECT_EQ(nomes(), (QStringList{"e", "d", "c", "b", "a"}));
    gestor.OrderByField(QStringLiteral("Valor"), 0);
    EXPECT_EQ(nomes(), (QStringList{"e", "b", "c", "a", "d"}));
}

TEST_F(GestorTeste, SortOrdersOfOtherTypes)
{
    // Each case fills one column in the order of valores and names in ordem the starting positions
    // expected after an ascending sort. For the hours, "9:05" must precede "10:00", which a plain
    // comparison of the texts would reverse. For the codes, "Área" comes first and "barco" before
    // "Casa", so neither accents nor capitals push a word out of its place.
    struct Caso {
        const char* nome;
        int tipo;
        QString lista;
        QVariantList valores;
        QStringList ordem; // of the values' positions, ascending
    };
    const Caso casos[] = {
        // An amount in the first column sorts as a number too.
        {"montante primeiro", 1, {}, {QStringLiteral("12,5"), QStringLiteral("-3"), QStringLiteral("3,25"),
                                      QStringLiteral("-20")}, {"3", "1", "2", "0"}},
        {"horas", 5, {}, {QStringLiteral("10:00"), QStringLiteral("9:05"), QStringLiteral("9:30"),
                          QStringLiteral("0:15")}, {"3", "1", "2", "0"}},
        // A coded column sorts by the text it shows.
        {"codigos", 4, QStringLiteral("1:Zona;2:Área;3:barco;4:Casa;"),
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, {"1", "2", "3", "0"}},
        // Words in Portuguese order, without regard to case.
        {"texto", 0, {}, {QStringLiteral("Óscar"), QStringLiteral("ana"), QStringLiteral("Pedro"),
                          QStringLiteral("Bruno")}, {"1", "3", "0", "2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTreeWidget l;
        CListViewManager g;
        g.setListView(&l);
        g.AppendColumns(QStringLiteral("Coluna"), 1500, 0, c.tipo, 2, c.lista, QStringLiteral("Coluna"));
        // Remembers where each value was entered, so the new order can be read without depending
        // on how the sorted column is displayed.
        g.AppendColumns(QStringLiteral("Ordem"), 500, 0, 0, 0, {}, QStringLiteral("Ordem"));
        for (int i = 0; i < c.valores.size(); ++i) {
            const int n = g.AddNewItem(0);
            g.SetColumnValue(QStringLiteral("Coluna"), c.valores.at(i), n);
            g.SetColumnValue(QStringLiteral("Ordem"), i, n);
        }
        g.OrderByField(QStringLiteral("Coluna"), 0);
        QStringList ordem;
        for (int i = 0; i < l.topLevelItemCount(); ++i)
            ordem << l.topLevelItem(i)->text(1);
        EXPECT_EQ(ordem, c.ordem);
    }
}

TEST_F(GestorTeste, AColumnAppendedLaterKeepsTheKeys)
{
    gestor.AppendColumns(QStringLiteral("Nome"), 2000, 0, 0, 0, {}, QStringLiteral("Nome"));
    gestor.AppendColumns(QStringLiteral("Valor"), 1500, 1, 1, 2, {}, QStringLiteral("Valor"));
    const char* valores[] = {"12.5", "3.25", "-1"};
    for (const char* v : valores) {
        const int n = gestor.AddNewItem(0);
        gestor.SetColumnValue(QStringLiteral("Nome"), QString::fromLatin1(v), n);
        gestor.SetColumnValue(QStringLiteral("Valor"), QVariant::fromValue(m(v)), n);
    }
    // Until now the key of Valor stood in cell 2. The new column takes that cell, so the key has
    // to move to cell 3 with its contents, and the key of Data gets cell 4. If the old key stayed
    // behind, it would show up as a date.
    gestor.AppendColumns(QStringLiteral("Data"), 1500, 0, 3, 0, {}, QStringLiteral("Data"));
    EXPECT_EQ(etiquetas(), (QList<int>{0, 3, 4}));
    EXPECT_EQ(lista.topLevelItem(0)->text(2), QString());
    EXPECT_EQ(lista.topLevelItem(0)->text(3), QStringLiteral("000000000000012.5000"));
    EXPECT_EQ(gestor.GetColumnValue(QStringLiteral("Valor"), 2), QVariant::fromValue(m("3.25")));
    // Sorting by Valor shows that the moved keys are the ones in use: -1 now comes first.
    gestor.OrderByField(QStringLiteral("Valor"), 0);
    EXPECT_EQ(nomes(), (QStringList{"-1", "3.25", "12.5"}));
    gestor.SetColumnValue(QStringLiteral("Data"), QStringLiteral("2006-01-02"), 1);
    EXPECT_EQ(lista.topLevelItem(0)->text(4), QStringLiteral("2006-01-02"));
}

TEST_F(GestorTeste, RemovingKeepsOneSelectedCurrentItem)
{
    colunasExemplo();
    cincoItens();
    gestor.setIdField(QStringLiteral("ID"));
    for (int i : {2, 5})
        gestor.SetColumnValue(QStringLiteral("ID"), QStringLiteral("X"), i);
    // The selected item is itself one of those marked. Once "b" and "e" are gone, selection, bold
    // and last item clicked must pass to a remaining item, here the last one, "d".
    gestor.SetSelectedItem(5);
    gestor.RemoveMarkedItems(QStringLiteral("X"));
    EXPECT_EQ(nomes(), (QStringList{"a", "c", "d"}));
    EXPECT_TRUE(lista.topLevelItem(2)->isSelected());
    EXPECT_EQ(gestor.LastItemClicked(), lista.topLevelItem(2));
    EXPECT_TRUE(negrito(3));
    EXPECT_EQ(emNegrito(), 1);

    // The number is a tag and not a place: "c" carries tag 3 and goes, while "d", which stands
    // third, stays. Tags and indexes that match nothing remove nothing.
    gestor.RemoveItemID(3);
    EXPECT_EQ(nomes(), (QStringList{"a", "d"}));
    gestor.RemoveItemID(99);
    gestor.RemoveItemIndex(7);
    EXPECT_EQ(nomes(), (QStringList{"a", "d"}));
    gestor.RemoveItemIndex(0); // the selected item
    EXPECT_EQ(nomes(), (QStringList{"a"}));
    EXPECT_EQ(gestor.LastItemClicked(), lista.topLevelItem(0));
    // Removing the last remaining item must also clear the last item clicked, which would
    // otherwise point to a deleted one.
    gestor.RemoveItemIndex(1);
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_EQ(gestor.LastItemClicked(), nullptr);
}

TEST_F(GestorTeste, TicksClicksAndKeys)
{
    colunasExemplo();
    cincoItens();
    // A list without check boxes counts no ticks, though its items hold them.
    EXPECT_TRUE(CListViewManager::marcado(lista.topLevelItem(0)));
    EXPECT_EQ(gestor.GetCheckedCount(), 0);
    CListViewManager::defineCaixas(&lista, true);
    for (int i = 0; i < 5; ++i)
        lista.topLevelItem(i)->setCheckState(0, i == 1 ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(gestor.GetCheckedCount(), 1);

    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QSignalSpy cliques(&gestor, &CListViewManager::ListItemClick);
    QSignalSpy apagar(&gestor, &CListViewManager::KeyDelete);
    // Taken before the click, because the signal's second argument is the item that was current
    // until then.
    QTreeWidgetItem* antes = gestor.LastItemClicked();
    const QRect r = lista.visualItemRect(lista.topLevelItem(1));
    // Near the right end of the row, away from the check box at its start, so that this is a plain
    // click and changes no tick.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
    ASSERT_EQ(cliques.size(), 1);
    EXPECT_EQ(cliques.at(0).at(0).value<QTreeWidgetItem*>(), lista.topLevelItem(1));
    EXPECT_EQ(cliques.at(0).at(1).value<QTreeWidgetItem*>(), antes);
    EXPECT_TRUE(negrito(2));
    EXPECT_EQ(emNegrito(), 1);
    EXPECT_TRUE(gestor.WithListViewEvents());
    // A tick the user gives makes the item current; one given by code does not.
    lista.setCurrentItem(lista.topLevelItem(3), 0, QItemSelectionModel::NoUpdate);
    // NoUpdate above moved only the keyboard's current item and left item 2 selected. The tick
    // given by the key must therefore do what a click does: send the signal, select item 4 and
    // take the selection and the bold off item 2.
    QTest::keyClick(&lista, Qt::Key_Space);
    EXPECT_EQ(lista.topLevelItem(3)->checkState(0), Qt::Checked);
    ASSERT_EQ(cliques.size(), 2);
    EXPECT_EQ(cliques.at(1).at(0).value<QTreeWidgetItem*>(), lista.topLevelItem(3));
    EXPECT_EQ(cliques.at(1).at(1).value<QTreeWidgetItem*>(), lista.topLevelItem(1));
    EXPECT_FALSE(lista.topLevelItem(1)->isSelected());
    EXPECT_TRUE(negrito(4));
    EXPECT_EQ(emNegrito(), 1);
    QCoreApplication::processEvents(); // the key's handling is over
    // Items 2 and 4 are ticked at this point, so inverting leaves 1, 3 and 5. The count of signals
    // stays at 2 because these ticks come from code.
    InverteSelecaoLista(&lista);
    EXPECT_EQ(gestor.GetCheckedCount(), 3);
    EXPECT_EQ(cliques.size(), 2);

    // Ctrl+T selects all five items while several may be selected. With MultiSelect off, the same
    // keys must leave at most one.
    QTest::keyClick(&lista, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(gestor.GetSelectedCount(), 5);
    QTest::keyClick(&lista, Qt::Key_Delete);
    EXPECT_EQ(apagar.size(), 1);
    gestor.setMultiSelect(false);
    lista.clearSelection();
    QTest::keyClick(&lista, Qt::Key_T, Qt::ControlModifier);
    EXPECT_LE(gestor.GetSelectedCount(), 1);
    // With the events off, nothing is heard.
    gestor.setWithListViewEvents(false);
    QTest::keyClick(&lista, Qt::Key_Delete);
    EXPECT_EQ(apagar.size(), 1);
}

TEST_F(GestorTeste, BatchDefinitionErrorsChangeNothing)
{
    colunasExemplo();
    cincoItens();
    struct Caso {
        QVariantList colunas;
        QVariantList formatos;
        const char* mensagem;
    };
    // Seven values cannot be cut into threes; the second list has the right length but aligns its
    // first column to the right; the third gives formats for two columns where the list has three.
    const Caso casos[] = {
        {{"A", 100, 0, "B", 100, 0, "C"}, {}, "Erro Na Definição das Colunas"},
        {{"A", 100, 1, "B", 100, 0}, {}, "A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"},
        {{}, {0, 0, "", 1, 2, ""}, "Erro Na Definição das Formatações!"},
    };
    for (const Caso& c : casos) {
        RespostasDialogo caixas;
        // A case without columns is a test of the formats. The dialog recorder is new for each
        // case, so exactly one message is expected every time.
        const bool ok = c.colunas.isEmpty() ? gestor.AssignFormats(c.formatos) : gestor.AssignColumns(c.colunas);
        EXPECT_FALSE(ok);
        ASSERT_EQ(caixas.vistos(), 1);
        EXPECT_EQ(caixas.textos().at(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(lista.topLevelItemCount(), 5);
        EXPECT_EQ(gestor.numeroCabecalhos(), 3);
        // The three columns and their two keys, as before the refused call.
        EXPECT_EQ(gestor.colunas().size(), 5u);
    }
}

TEST_F(GestorTeste, ColumnOrderVisibilitySearchAndColour)
{
    colunasExemplo();
    cincoItens();
    for (int i = 1; i <= 5; ++i)
        gestor.SetColumnValue(QStringLiteral("Valor"), i * 10, i);
    QHeaderView* h = lista.header();

    // Places count from 1, so Valor becomes the first column shown. The last item added is the
    // current one, and its bold moves to that column. A place of 0 or -2 changes nothing, while -1
    // puts Valor back at visual index 2, just before the hidden keys.
    gestor.SetColumnOrder(QStringLiteral(" valor "), 1);
    EXPECT_EQ(h->visualIndex(2), 0);
    EXPECT_TRUE(negrito(5, 2)); // the column shown first carries the bold
    EXPECT_FALSE(negrito(5, 0));
    gestor.SetColumnOrder(QStringLiteral("Valor"), 0);
    gestor.SetColumnOrder(QStringLiteral("Valor"), -2);
    EXPECT_EQ(h->visualIndex(2), 0);
    gestor.SetColumnOrder(QStringLiteral("Valor"), -1);
    EXPECT_EQ(h->visualIndex(2), 2);
    EXPECT_TRUE(negrito(5, 0));

    // A width changed by hand is not kept: hiding the column and showing it again gives back the
    // width it was defined with.
    lista.setColumnWidth(1, 33);
    gestor.SetColumnVisible(QStringLiteral("data"), false);
    EXPECT_TRUE(lista.isColumnHidden(1));
    gestor.SetColumnVisible(QStringLiteral("Data"), true);
    EXPECT_FALSE(lista.isColumnHidden(1));
    EXPECT_EQ(lista.columnWidth(1), Ecra::px(1500));

    gestor.SetSelectedItem(2);
    struct Procura {
        const char* campo;
        QVariant valor;
        QVariant inicio;
        int r;
    };
    // The result is an index from 1, or -1 when nothing matches. The search does not wrap round:
    // "a" stands first and is not found from 2. Starting at 0 tries the selected item, and a match
    // there returns 0 instead of its place. A number matches an amount by value, so 40 finds
    // 40,00. A field that does not exist reads as empty, so an empty text matches at once.
    const Procura procuras[] = {
        {"Nome", QStringLiteral("d"), 1, 4},
        {"Nome", QStringLiteral("a"), 2, -1},
        {"Nome", QStringLiteral("b"), 0, 0}, // the selected item is tried first
        {"Valor", QVariant::fromValue(m("30")), 1, 3},
        {"Valor", 40, 1, 4},
        {"Falta", QStringLiteral("x"), 1, -1},
        {"Falta", QString(), 1, 1},
    };
    for (const Procura& p : procuras)
        EXPECT_EQ(gestor.FindItem(QString::fromLatin1(p.campo), p.valor, p.inicio), p.r) << p.campo;

    // The low byte of the colour is red, so 0x0000FF paints red and 0xFF0000 blue. A negative
    // index reaches item 1 here although item 2 is selected, unlike in GetColumnValue, and the key
    // cells are painted too. Index 0 is still the selected item.
    gestor.ChangeItemColor(0x0000FF, -5);
    EXPECT_EQ(lista.topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(lista.topLevelItem(0)->foreground(4).color(), QColor(255, 0, 0));
    gestor.ChangeItemColor(0xFF0000, 0);
    EXPECT_EQ(lista.topLevelItem(1)->foreground(2).color(), QColor(0, 0, 255));
}

TEST_F(GestorTeste, CloningAndCopyingItems)
{
    colunasExemplo();
    cincoItens();
    gestor.setIdField(QStringLiteral("ID"));
    gestor.SetColumnValue(QStringLiteral("Valor"), 7, 3);
    gestor.SetSelectedItem(3);

    // The target starts with two columns and an old item, and neither may survive, even when no
    // items are copied. With items, texts, amounts and the selection come across, but tags and
    // ticks do not: the source items are ticked, and their copies are not.
    for (const bool comItens : {false, true}) {
        QTreeWidget destino;
        destino.setColumnCount(2);
        destino.addTopLevelItem(new QTreeWidgetItem({"velho"}));
        std::unique_ptr<CListViewManager> copia;
        gestor.CloneMe(copia, &destino, comItens);
        ASSERT_TRUE(copia);
        EXPECT_EQ(copia->numeroCabecalhos(), 3);
        EXPECT_EQ(copia->etiquetaCabecalho(3), 4);
        EXPECT_EQ(copia->IdField(), QStringLiteral("ID"));
        EXPECT_EQ(destino.topLevelItemCount(), comItens ? 5 : 0);
        if (comItens) {
            EXPECT_EQ(destino.topLevelItem(2)->text(0), QStringLiteral("c"));
            EXPECT_EQ(copia->GetColumnValue(QStringLiteral("Valor"), 3), QVariant::fromValue(m("7")));
            EXPECT_FALSE(copia->GetColumnValue(QStringLiteral("ID"), 3).isValid());
            EXPECT_FALSE(CListViewManager::marcado(destino.topLevelItem(0)));
            EXPECT_TRUE(destino.topLevelItem(2)->isSelected());
        }
    }

    QTreeWidget destino;
    CListViewManager outro;
    outro.setListView(&destino);
    outro.AppendColumns(QStringLiteral("Nome"), 3000, 0, 0, 0, {}, QStringLiteral("Nome"));
    outro.setIdField(QStringLiteral("ID"));
    for (const char* n : {"x", "y", "z"}) {
        const int i = outro.AddNewItem(0);
        outro.SetColumnValue(QStringLiteral("Nome"), QString::fromLatin1(n), i);
        outro.SetColumnValue(QStringLiteral("ID"), QString::fromLatin1(n), i);
    }
    // Item 3 goes in at place 2 and item 1, with place 0, at the end; there is no item 9, so the
    // third call adds nothing. Unlike CloneMe, CopyItem takes the tag along, hence "c/3" and
    // "a/1". The target has only the Nome column, fewer than the source.
    gestor.CopyItem(3, &destino, 2);
    gestor.CopyItem(1, &destino, 0);
    gestor.CopyItem(9, &destino, 1);
    QStringList r;
    for (int i = 1; i <= destino.topLevelItemCount(); ++i)
        r << outro.GetColumnValue(QStringLiteral("Nome"), i).toString() + u'/' +
                 outro.GetColumnValue(QStringLiteral("ID"), i).toString();
    EXPECT_EQ(r, (QStringList{"x/x", "c/3", "y/y", "z/z", "a/1"}));
}

} // namespace
