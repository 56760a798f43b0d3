#include "SalariosTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/EDivTeclado.h"
#include "controls/Edatas.h"
#include "salaries/ui/WAvisosLanc.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Supplier sheet 5 ("+" 100.00, "-" 30.00) with two documents, supplier
// sheet 6 still open, and salary sheet 5 with its posting, noticed "S1".
class WAvisosLancTeste : public SalariosTeste {
protected:
    void SetUp() override
    {
        SalariosTeste::SetUp();
        const char* linhas[][5] = {{"0000000005", "+", "1000000", "2026-03-10", "N"},
                                   {"0000000005", "-", "300000", "2026-03-20", "N"},
                                   {"0000000006", "+", "500000", "2026-03-10", "S"}};
        for (const auto& l : linhas)
            Sql::executa(*db, "INSERT INTO movfolha (numfolha, numord, afecta, valor, datafolha, aberto, natureza) "
                              "VALUES (?, '', ?, ?, ?, ?, 'F')",
                         {l[0], l[1], QString(l[2]).toLongLong(), l[3], l[4]});
        linhaFolha("0000000005", euros("900"));
        Sql::executa(*db, "UPDATE movfolha SET avnum = 'S1', avdat = '2026-04-30' WHERE natureza = 'O'");
        for (const char* natureza : {"F", "F", "O"})
            Sql::executa(*db, "INSERT INTO movfor (tipo, numero, natureza, situacao, valor, folhanum) "
                              "VALUES ('FA', '1', ?, 'P', 100, '0000000005')",
                         {natureza});
        Sql::executa(*db, "UPDATE movfor SET avnum = 'S1', avdat = '2026-04-30' WHERE natureza = 'O'");
        RegistaPrograma();
    }
    void TearDown() override
    {
        w.reset();
        Janelas::limpa();
        SalariosTeste::TearDown();
    }

    // Opens the window as the menu entry does.
    void abre()
    {
        const Janelas::Registo* r = Janelas::procura("e06");
        ASSERT_TRUE(r && r->fabrica);
        w.reset(qobject_cast<WAvisosLanc*>(r->fabrica()));
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    void pesquisa(QRadioButton* tipo)
    {
        tipo->setChecked(true);
        w->Carregar->click();
    }

    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < w->Folhas->topLevelItemCount(); ++i) {
            QStringList c;
            for (int j = 0; j < w->Folhas->columnCount(); ++j)
                c << w->Folhas->topLevelItem(i)->text(j);
            r << c.join(u'|');
        }
        return r;
    }

    void clica(int linha)
    {
        QTreeWidgetItem* item = w->Folhas->topLevelItem(linha);
        ASSERT_TRUE(item);
        w->Folhas->setCurrentItem(item);
        emit w->Folhas->itemClicked(item, 0);
    }

    // The notices of the lines, then of the movements, in the order written.
    QString avisos()
    {
        QString r;
        for (const char* t : {"movfolha", "movfor"})
            r += linhasJuntas(*db,
                              QString("SELECT coalesce(avnum, '~') || '/' || coalesce(avdat, '~') FROM %1 ORDER BY rowid")
                                  .arg(t),
                              " ")
                 + "|";
        return r;
    }

    std::unique_ptr<WAvisosLanc> w;
};

} // namespace

// The menu entry opens the window empty on supplier sheets; the search lists
// the processed sheets of the kind chosen, with their signed totals and
// notices, and says nothing.
TEST_F(WAvisosLancTeste, AbrePeloMenuEListaAsFolhasProcessadas)
{
    abre();
    EXPECT_EQ(w->windowTitle(), "Avisos de Lançamento");
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->DataIni->Conteudo(), "");
    EXPECT_EQ(w->DataFim->Conteudo(), "");
    EXPECT_TRUE(w->FForn->isChecked());
    EXPECT_EQ(w->Folhas->topLevelItemCount(), 0);
    EXPECT_EQ(w->Label2->text(), "");
    QStringList etiquetas;
    for (QWidget* c : std::initializer_list<QWidget*>{w->DataIni, w->DataFim, w->FForn, w->FOrd, w->Carregar,
                                                      w->NumAv, w->DatAv, w->Command1, w->Fechar, w->Folhas})
        etiquetas << EDivTeclado::Tag(c);
    EXPECT_EQ(etiquetas, QStringList({"1", "1", "1", "0", "1", "", "", "", "", ""}));
    EXPECT_EQ(w->NumAv->maxLength(), 5);

    RespostasDialogo r;
    pesquisa(w->FForn);
    EXPECT_EQ(lista(), QStringList{"0000000005|10-03-2026|70,00||"});
    pesquisa(w->FOrd);
    EXPECT_EQ(lista(), QStringList{"0000000005|31-03-2026|900,00|S1|30-04-2026"});
    w->DataIni->setConteudoAMD("2026-04-01");
    w->DataFim->setConteudoAMD("2026-04-30");
    pesquisa(w->FForn);
    EXPECT_EQ(lista(), QStringList{});
    EXPECT_EQ(r.vistos(), 0);
}

// "Actualizar" asks first; it writes the sheet clicked, of the kind it was
// listed as, whatever the option or the list show by then; an empty notice
// takes it away.
TEST_F(WAvisosLancTeste, ActualizaAFolhaClicada)
{
    abre();
    const QString inicial = avisos();
    {
        RespostasDialogo r;
        w->Command1->click();
        EXPECT_EQ(r.textos(), QStringList{"Não selecionou qualquer Folha !"});
    }
    pesquisa(w->FForn);
    clica(0);
    EXPECT_EQ(w->Label2->text(), "0000000005");
    w->NumAv->setText("77");
    w->DatAv->setConteudoAMD("2026-04-02");
    {
        RespostasDialogo r;
        r.responde(0);
        w->Command1->click();
        EXPECT_EQ(r.titulos(), QStringList{"Actualizar"});
    }
    EXPECT_EQ(avisos(), inicial);
    EXPECT_EQ(lista(), QStringList{"0000000005|10-03-2026|70,00||"});

    w->FOrd->setChecked(true);
    {
        RespostasDialogo r;
        r.responde(1);
        w->Command1->click();
        EXPECT_EQ(r.vistos(), 1);
    }
    EXPECT_EQ(avisos(), "77/2026-04-02 77/2026-04-02 ~/~ S1/2026-04-30|"
                        "77/2026-04-02 77/2026-04-02 S1/2026-04-30|");
    EXPECT_EQ(lista(), QStringList{"0000000005|10-03-2026|70,00|77|02-04-2026"});

    // Clicked again, the row gives back what it shows.
    w->NumAv->clear();
    w->DatAv->setConteudoAMD("");
    clica(0);
    EXPECT_EQ(w->NumAv->text(), "77");
    EXPECT_EQ(w->DatAv->ConteudoAMD(), "2026-04-02");

    // The salary sheet of the same number listed: the box still names the
    // supplier sheet, which alone loses its notice.
    pesquisa(w->FOrd);
    w->NumAv->clear();
    w->DatAv->setConteudoAMD("");
    {
        RespostasDialogo r;
        r.responde(1);
        w->Command1->click();
    }
    EXPECT_EQ(avisos(), "/ / ~/~ S1/2026-04-30|/ / S1/2026-04-30|");
    EXPECT_EQ(lista(), QStringList{"0000000005|31-03-2026|900,00|S1|30-04-2026"});
}

// A failed write is shown and leaves both tables and the row as they were.
TEST_F(WAvisosLancTeste, FalhaNaoMudaNada)
{
    abre();
    pesquisa(w->FOrd);
    clica(0);
    w->NumAv->setText("9");
    const FalhaForcada falha(*db, "BEFORE UPDATE", "movfor");
    const QString antes = avisos();
    RespostasDialogo r;
    r.responde(1);
    w->Command1->click();
    EXPECT_EQ(r.vistos(), 2);
    EXPECT_EQ(avisos(), antes);
    EXPECT_EQ(lista(), QStringList{"0000000005|31-03-2026|900,00|S1|30-04-2026"});
}

// A notice saved at another station since the list was read is not written
// over: the locking message, nothing written, the typed notice kept.
TEST_F(WAvisosLancTeste, AvisoGravadoNoutroPostoNaoSePerde)
{
    abre();
    pesquisa(w->FOrd);
    clica(0);
    Sql::executa(*db, "UPDATE movfolha SET avnum = 'S2' WHERE natureza = 'O'");
    const QString antes = avisos();
    w->NumAv->setText("9");
    RespostasDialogo r;
    r.responde(1);
    w->Command1->click();
    EXPECT_EQ(r.textos().value(1), "Ficheiro bloqueado por outro utilizador");
    EXPECT_EQ(avisos(), antes);
    EXPECT_EQ(w->NumAv->text(), "9");
}

// Enter walks the filters in the window's tab order and stops on the first
// control without a tag; there, and in the notice number, keys reach the
// control, an apostrophe as a backquote.
TEST_F(WAvisosLancTeste, Teclado)
{
    abre();
    w->DataIni->setFocus(Qt::TabFocusReason);
    QStringList percurso;
    for (int i = 0; i < 5; ++i) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco);
        while (foco->parentWidget() && foco->parentWidget()->focusProxy() == foco)
            foco = foco->parentWidget();
        percurso << foco->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(percurso, QStringList({"DataIni", "DataFim", "FForn", "Carregar", "Fechar"}));
    w->NumAv->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->NumAv, "a'b");
    QTest::keyClick(w->NumAv, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->NumAv);
    EXPECT_EQ(w->NumAv->text(), "a`b");
}
