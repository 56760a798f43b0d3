#include "DefeitosVisiveis.h"
#include "RecibosTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/EDivTeclado.h"
#include "controls/Edatas.h"
#include "core/Definicoes.h"
#include "core/MainMod.h"
#include "controls/AvisosCampo.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "receipts/RecibosRegistados.h"
#include "receipts/ui/WImpRecibos.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QSqlQuery>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

const QString A = QStringLiteral("01.02.03.040506.A");
const QString B = QStringLiteral("07.08.09.101112.B");

class JanelaRecibos : public RecibosTeste {
protected:
    void SetUp() override
    {
        RecibosTeste::SetUp();
        for (const char* chave : {"ImpCap", "ImpParc", "ImpContaC"})
            Definicoes::apagar("IMPFOLHA", chave);
        Sql::executa(*db, "INSERT INTO configura (local) VALUES (' Ponta Delgada ')");
        fornecedor("00000001", "Alfa");
        fornecedor("00000002", "Beta");
        linha({"0000000001", "00000001", A, "+", 100000, 10000});
        linha({"0000000001", "00000002", B, "+", 123456789, 0});
        linha({"0000000002", "00000002", A, "-", 5000, 500, "F2", "2026-03-01", "2026-03-31"});
        reciboGravado("0000000009", "00000002", "0000000001", B, 123456789);
        reciboGravado("0000000003", "TESOU", "0000000001", A, 10000);
        reciboGravado("0000000003", "00000001", "0000000001", A, 90000);
    }

    void TearDown() override
    {
        janela.reset();
        RecibosTeste::TearDown();
    }

    void reciboGravado(const QString& numero, const QString& fornecedor, const QString& folha,
                       const QString& rubrica, int64_t centimos)
    {
        Sql::executa(*db,
                     "INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {numero, fornecedor, folha, rubrica, Montante::deCentimos(centimos).paraBD(), "Nome " + fornecedor});
    }

    WImpRecibos& abre()
    {
        janela.reset(WImpRecibos::abre());
        EXPECT_NE(janela, nullptr);
        return *janela;
    }

    void mostra()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // Types the text into a supplier field and leaves it; the messages and
    // focus moves that follow have run when it returns.
    void sai(QLineEdit* campo, const QString& texto, QWidget* seguinte)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->setText(texto);
        seguinte->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && AvisosCampo::pendentes(); ++i)
            QApplication::processEvents();
    }

    QStringList grelha() const
    {
        QStringList r;
        for (int l = 0; l < janela->DRecibos->rowCount(); ++l) {
            QStringList c;
            for (int k = 0; k < janela->DRecibos->columnCount(); ++k)
                c << janela->DRecibos->item(l, k)->text();
            r << c.join(u'|');
        }
        return r;
    }

    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < janela->Folhas->topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < janela->Folhas->columnCount(); ++k)
                c << janela->Folhas->topLevelItem(i)->text(k);
            r << c.join(u'|');
        }
        return r;
    }

    void pesquisa(const QString& de, const QString& ate)
    {
        janela->DataIni->setConteudoAMD(de);
        janela->DataFim->setConteudoAMD(ate);
        janela->Pesquisar->click();
    }

    RespostasDialogo respostas;
    std::unique_ptr<WImpRecibos> janela;
};

} // namespace

// The menu entry opens the window on "&Histórico" with every receipt in the
// order recorded, every supplier taken, the dates empty, the list empty and
// the print options checked; the fields of the keyboard convention tagged.
TEST_F(JanelaRecibos, AbreNoHistoricoComTodosOsRecibos)
{
    RegistaPrograma();
    const Janelas::Registo* r = Janelas::procura("l0105");
    ASSERT_TRUE(r && r->fabrica);
    janela.reset(qobject_cast<WImpRecibos*>(r->fabrica()));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), "Impressão de Recibos de Fornecedores");
    EXPECT_EQ(janela->SSTab1->currentIndex(), 0);
    EXPECT_EQ(janela->SSTab1->tabText(0), "&Histórico");
    EXPECT_EQ(janela->SSTab1->tabText(1), "&Lançamentos");
    EXPECT_EQ(grelha(), QStringList({"0000000009|00000002|Nome 00000002|0000000001|1.234.567,890",
                                     "0000000003|TESOU|Nome TESOU|0000000001|100,000",
                                     "0000000003|00000001|Nome 00000001|0000000001|900,000"}));
    EXPECT_TRUE(janela->TodosF->isChecked() && janela->TodosF1->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{janela->CForn, janela->P5, janela->CForn1, janela->PP1})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    EXPECT_EQ(janela->DataIni->Conteudo(), "");
    EXPECT_EQ(janela->DataFim->Conteudo(), "");
    EXPECT_EQ(janela->Folhas->topLevelItemCount(), 0);
    EXPECT_TRUE(janela->ImpContaC->isChecked() && janela->ImpCap->isChecked() && janela->ImpParc->isChecked());
    EXPECT_TRUE(janela->ImpCap->isHidden() && janela->ImpParc->isHidden());
    EXPECT_EQ(janela->nomeTesouraria(), "O Tesoureiro da Fazenda Pública de Ponta Delgada");
    for (QWidget* w : std::initializer_list<QWidget*>{janela->CForn, janela->CForn1, janela->TodosF, janela->DataIni,
                                                      janela->DataFim, janela->Pesquisar, janela->Command4,
                                                      janela->NumRecibo})
        EXPECT_EQ(EDivTeclado::Tag(w), "1") << qPrintable(w->objectName());
    EXPECT_EQ(EDivTeclado::Tag(janela->TodosF1), "1");
}

// "&Pesquisar" of the history: by number and sheet, every supplier or the one
// typed; an empty code finds none.
// A year's receipts come into the grid a page at a time, as it scrolls to
// its last rows: the rows of every receipt in the order recorded, each once,
// whatever was deleted before the page was read.
TEST_F(JanelaRecibos, GrelhaLeOsRecibosAMedidaQueAparecem)
{
    constexpr int Pagina = WImpRecibos::PaginaGrelha;
    const int total = 2 * Pagina + 57;
    for (int i = 3; i < total; ++i)
        reciboGravado(QString::number(100000 + i), "00000001", "0000000001", A, 100 + i);
    abre();
    mostra();
    EXPECT_EQ(janela->DRecibos->rowCount(), Pagina);
    // Another station deletes a receipt of the next page meanwhile.
    Sql::executa(*db, "DELETE FROM recibos WHERE numrecibo = ?", {QString::number(100000 + Pagina + 10)});
    QStringList esperados;
    for (const ReciboRegistado& r : RecibosRegistados::todos(*db))
        esperados << r.numrecibo;
    for (int i = 0; i < 10 && janela->DRecibos->rowCount() < total - 1; ++i) {
        janela->DBGrid1->scrollToBottom();
        QApplication::processEvents();
    }
    QStringList vistos;
    for (const ReciboRegistado& r : janela->recibos())
        vistos << r.numrecibo;
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(janela->DRecibos->rowCount(), total - 1);
    EXPECT_EQ(janela->DRecibos->item(total - 2, 0)->text(), QString::number(100000 + total - 1));
}

TEST_F(JanelaRecibos, PesquisaDoHistorico)
{
    abre();
    mostra();
    janela->Command4->click();
    EXPECT_EQ(grelha(), QStringList({"0000000003|TESOU|Nome TESOU|0000000001|100,000",
                                     "0000000003|00000001|Nome 00000001|0000000001|900,000",
                                     "0000000009|00000002|Nome 00000002|0000000001|1.234.567,890"}));
    janela->TodosF1->click();
    EXPECT_TRUE(janela->CForn1->isEnabled() && janela->PP1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), janela->CForn1);
    janela->Command4->click();
    EXPECT_TRUE(grelha().isEmpty());
    sai(janela->CForn1, "2", janela->Command4);
    EXPECT_EQ(janela->CForn1->text(), "00000002");
    EXPECT_EQ(janela->DForn1->text(), "Beta");
    janela->Command4->click();
    EXPECT_EQ(grelha(), QStringList{"0000000009|00000002|Nome 00000002|0000000001|1.234.567,890"});
    // "TESOU" is padded like any code, and no supplier has it.
    sai(janela->CForn1, "TESOU", janela->Command4);
    EXPECT_EQ(respostas.textos(), QStringList{"Fornecedor Inexistente !"});
    EXPECT_EQ(janela->CForn1->text(), "");
    janela->TodosF1->click();
    EXPECT_FALSE(janela->CForn1->isEnabled());
}

// "&Pesquisar" of the sheet lines: one row per sheet, supplier and heading
// and the Treasury row of each sheet, sorted by the hidden index, with the
// receipts recorded; the supplier filter keeps the sheets that list it.
TEST_F(JanelaRecibos, PesquisaDasLinhasDasFolhas)
{
    abre();
    mostra();
    janela->SSTab1->setCurrentIndex(1);
    pesquisa("2026-03-10", "2026-03-31");
    const QString tesouro = "TESOU|O Tesoureiro da Fazenda Pública de Ponta Delgada|";
    // The Treasury row of a sheet stands under its last heading, its receipt
    // found by the sheet alone.
    const QStringList todas = {
        "0000000001|10-03-2026|" + A + "|00000001|Alfa|900,00|0000000003|0000000001" + A,
        "0000000001|10-03-2026|" + B + "|00000002|Beta|1.234.567,89|0000000009|0000000001" + B,
        "0000000001|10-03-2026|" + B + "|" + tesouro + "100,00|0000000003|0000000001" + B,
        "0000000002|31-03-2026|" + A + "|00000002|Beta|-45,00||0000000002" + A,
        "0000000002|31-03-2026|" + A + "|" + tesouro + "-5,00||0000000002" + A,
    };
    ASSERT_EQ(lista(), todas);
    EXPECT_TRUE(janela->Folhas->isColumnHidden(WImpRecibos::ColIndice));
    // Every column whole in the first view, and every value in its cell.
    const QHeaderView* h = janela->Folhas->header();
    for (int c = 0; c < WImpRecibos::ColIndice; ++c)
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), janela->Folhas->viewport()->width()) << c;
    EXPECT_EQ(defeitosVisiveis(janela.get()), QStringList());
    // Each row keeps its amount.
    const QTreeWidgetItem* beta = janela->Folhas->topLevelItem(1);
    const auto i = beta->data(WImpRecibos::ColFolha, Qt::UserRole).toULongLong();
    EXPECT_EQ(janela->lancamentos().at(i).valor, Montante::deCentimos(123456789));

    janela->TodosF->click();
    EXPECT_EQ(QApplication::focusWidget(), janela->CForn);
    janela->Pesquisar->click();
    EXPECT_TRUE(lista().isEmpty());
    sai(janela->CForn, "1", janela->DataIni);
    EXPECT_EQ(janela->DForn->text(), "Alfa");
    janela->Pesquisar->click();
    EXPECT_EQ(lista(), QStringList({todas[0], todas[2]}));
    pesquisa("2026-03-31", "2026-03-10");
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(respostas.vistos(), 0);
}

// The options are saved by "Fecha&r" alone, under the keys the payment-sheet
// window reads too.
TEST_F(JanelaRecibos, OpcoesGravadasSoPeloFechar)
{
    abre();
    janela->ImpContaC->setChecked(false);
    janela->close();
    abre();
    EXPECT_TRUE(janela->ImpContaC->isChecked());
    janela->ImpContaC->setChecked(false);
    janela->ImpParc->setChecked(false);
    janela->Fechar->click();
    EXPECT_EQ(Definicoes::lerTexto("IMPFOLHA", "ImpContac"), "0");
    EXPECT_EQ(Definicoes::lerTexto("IMPFOLHA", "ImpParc"), "0");
    EXPECT_EQ(Definicoes::lerTexto("IMPFOLHA", "ImpCap"), "1");
    abre();
    EXPECT_FALSE(janela->ImpContaC->isChecked());
    EXPECT_FALSE(janela->ImpParc->isChecked());
    EXPECT_TRUE(janela->ImpCap->isChecked());
}

// The window's prints: the supplier's receipt with the code by levels as
// "Imp Conta Completa" says, the Treasury's always in full.
TEST_F(JanelaRecibos, ImprimeOsDoisRecibos)
{
    abre();
    janela->ImpContaC->setChecked(false);
    auto niveis = [this] {
        QStringList r;
        for (const QString& t : janela->PrtRecibo().VSPrinter()->documento().textos(1))
            if (t.startsWith("Cap ") || t.startsWith("Div "))
                r << t;
        return r;
    };
    respostas.responde(1);
    janela->ImpRec("0000000001", "00000001", "0000000003", A);
    EXPECT_EQ(niveis(), QStringList({"Cap 02", "Div 03"}));
    EXPECT_TRUE(janela->PrtRecibo().VSPrinter()->documento().textos(1).contains("Recibo nº 0000000003"));
    respostas.responde(1);
    janela->ImpRecTesou("0000000004", "0000000001");
    EXPECT_EQ(niveis(), QStringList({"Cap 01", "Div 02"}));
    EXPECT_TRUE(janela->PrtRecibo().VSPrinter()->documento().textos(1).contains("Recibo nº 0000000004"));
}

// The number typed is padded to ten on leaving its field; anything but
// digits is refused and emptied, the focus back in the field.
TEST_F(JanelaRecibos, NumeroDoReciboAoSair)
{
    abre();
    mostra();
    janela->SSTab1->setCurrentIndex(1);
    const struct {
        const char* escrito;
        const char* fica;
    } casos[] = {{"123", "0000000123"}, {" 45 ", "0000000045"}, {"12345678901", "12345678901"},
                 {"-12", ""},           {"1,5", ""},             {"12a", ""}};
    for (const auto& c : casos) {
        RespostasDialogo vistas;
        sai(janela->NumRecibo, QString::fromUtf8(c.escrito), janela->Pesquisar);
        EXPECT_EQ(janela->NumRecibo->text(), c.fica) << c.escrito;
        const bool recusado = *c.fica == '\0';
        EXPECT_EQ(vistas.textos(), recusado ? QStringList{"Número de Recibo Inválido"} : QStringList())
            << c.escrito;
        EXPECT_EQ(QApplication::focusWidget(), recusado ? static_cast<QWidget*>(janela->NumRecibo) : janela->Pesquisar) << c.escrito;
    }
}

namespace {

// The window with a third sheet of Alfa's, not yet receipted, listed.
class EmissaoNaJanela : public JanelaRecibos {
protected:
    void SetUp() override
    {
        JanelaRecibos::SetUp();
        linha({"0000000003", "00000001", A, "+", 20000, 1000, "F3", "2026-03-01", "2026-03-20"});
        abre();
        mostra();
        janela->SSTab1->setCurrentIndex(1);
        pesquisa("2026-03-10", "2026-03-31");
    }

    QTreeWidgetItem* item(const QString& folha, const QString& fornecedor) const
    {
        for (int i = 0; i < janela->Folhas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = janela->Folhas->topLevelItem(i);
            if (it->text(WImpRecibos::ColFolha) == folha && it->text(WImpRecibos::ColFornecedor) == fornecedor)
                return it;
        }
        return nullptr;
    }

    // The receipt the row shows; a row missing reads as such.
    QString reciboDe(const QString& folha, const QString& fornecedor) const
    {
        const QTreeWidgetItem* it = item(folha, fornecedor);
        return it ? it->text(WImpRecibos::ColRecibo) : QStringLiteral("(sem linha)");
    }

    // Selects the row, types the number and presses "&Novo Recibo".
    void emite(const QString& folha, const QString& fornecedor, const QString& numero)
    {
        QTreeWidgetItem* it = item(folha, fornecedor);
        ASSERT_NE(it, nullptr);
        janela->Folhas->setCurrentItem(it);
        sai(janela->NumRecibo, numero, janela->Command1);
        janela->Command1->click();
    }

    QStringList gravados() const
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT numrecibo, fornecedor, numfolha, rubrica, valor, nomefor FROM recibos "
                                        "ORDER BY rowid");
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 6; ++i)
                c << Sql::texto(q.value(i));
            r << c.join(u'|');
        }
        return r;
    }

    QStringList textosImpressos() const { return janela->PrtRecibo().VSPrinter()->documento().textos(1); }
};

} // namespace

// "&Novo Recibo" on a searched line: confirmed, the receipt is recorded and
// previewed, the field emptied, the list and the grid read again. The same
// line again, a negative line, an empty field and no line selected are
// refused with nothing stored.
TEST_F(EmissaoNaJanela, NovoReciboRegistaImprimeELeDeNovo)
{
    const QStringList antes = gravados();
    respostas.responde(1); // "Confirma"
    respostas.responde(1); // "&Ecran"
    emite("0000000003", "00000001", "77");
    EXPECT_EQ(respostas.textos(), QStringList({"Folha n.º 0000000003", "Recibo de  Fornecedores"}));
    EXPECT_EQ(gravados(), antes + QStringList{"0000000077|00000001|0000000003|" + A + "|1900000|Alfa"});
    EXPECT_TRUE(textosImpressos().contains("Recibo nº 0000000077"));
    EXPECT_EQ(janela->NumRecibo->text(), "");
    EXPECT_EQ(reciboDe("0000000003", "00000001"), "0000000077");
    EXPECT_EQ(janela->DRecibos->rowCount(), 4);
    EXPECT_EQ(janela->DRecibos->item(3, 0)->text(), "0000000077");

    const struct {
        const char* folha;
        const char* fornecedor;
        const char* numero;
        QString mensagem;
    } recusas[] = {
        {"0000000003", "00000001", "78", "Já existe um  Recibo para este Fornecedor "},
        {"0000000002", "00000002", "78", "Não pode Fazer Recibos de Valores Negativos"},
        {"0000000003", "TESOU", "", "Não introduziu o numero de recibo!"},
    };
    for (const auto& r : recusas) {
        RespostasDialogo vistas;
        vistas.responde(1); // any question would be answered, and fail the test
        QTreeWidgetItem* it = item(r.folha, r.fornecedor);
        ASSERT_NE(it, nullptr);
        janela->Folhas->setCurrentItem(it);
        janela->NumRecibo->setText(r.numero);
        janela->Command1->click();
        EXPECT_EQ(vistas.textos(), QStringList{r.mensagem}) << r.folha << r.fornecedor;
    }
    RespostasDialogo vistas;
    janela->Folhas->clearSelection();
    janela->NumRecibo->setText("78");
    janela->Command1->click();
    ASSERT_EQ(vistas.vistos(), 1);
    EXPECT_TRUE(vistas.textos()[0].startsWith("Não tem Registos Selecionados !\n Por Favor Seleccione"));
    EXPECT_EQ(QApplication::focusWidget(), janela->DataIni->txtData);
    EXPECT_EQ(gravados().size(), antes.size() + 1);
}

// A line receipted from another station since the search is refused inside
// the issue; a declined confirmation records nothing.
TEST_F(EmissaoNaJanela, ReciboDeOutroPostoEConfirmacaoRecusada)
{
    recibo("0000000050", "00000001", "0000000003", A);
    respostas.responde(1);
    emite("0000000003", "00000001", "77");
    EXPECT_EQ(respostas.textos(), QStringList{"Já existe um Recibo para este Item !"});
    Sql::executa(*db, "DELETE FROM recibos WHERE numrecibo = '0000000050'");
    const QStringList antes = gravados();
    respostas.responde(0);
    emite("0000000003", "00000001", "77");
    EXPECT_EQ(gravados(), antes);
    EXPECT_EQ(janela->NumRecibo->text(), "0000000077");
}

// The Treasury row's receipt stays recorded when its print is declined; its
// second copy prints the Treasury receipt and writes nothing; deleting it
// frees the line, and the last receipt gone leaves an empty grid.
TEST_F(EmissaoNaJanela, TesourariaSegundaViaEEliminacao)
{
    respostas.responde(1); // "Confirma"
    respostas.responde(0); // the destination declined
    emite("0000000003", "TESOU", "80");
    const QString tesouro = "O Tesoureiro da Fazenda Pública de Ponta Delgada";
    EXPECT_EQ(gravados().last(), "0000000080|TESOU|0000000003|" + A + "|100000|" + tesouro);
    EXPECT_EQ(reciboDe("0000000003", "TESOU"), "0000000080");

    janela->SSTab1->setCurrentIndex(0);
    ASSERT_EQ(janela->DRecibos->rowCount(), 4);
    janela->DBGrid1->setCurrentIndex(janela->DRecibos->index(3, 0));
    const QStringList antes = gravados();
    respostas.responde(1);
    janela->Vias2->click();
    EXPECT_TRUE(textosImpressos().contains("Recibo nº 0000000080"));
    EXPECT_TRUE(textosImpressos().contains("O Tesou. da Deleg. de Contab. Pública de Ponta Delgada"));
    EXPECT_EQ(gravados(), antes);

    respostas.responde(0); // not confirmed
    janela->Command2->click();
    EXPECT_EQ(gravados(), antes);
    respostas.responde(1);
    janela->Command2->click();
    EXPECT_EQ(gravados(), antes.mid(0, 3));
    EXPECT_EQ(reciboDe("0000000003", "TESOU"), "");
    EXPECT_EQ(janela->DBGrid1->currentIndex().row(), 0);

    // One deleted meanwhile elsewhere: nothing deleted here, the grid read again.
    Sql::executa(*db, "DELETE FROM recibos WHERE numrecibo = '0000000009'");
    respostas.responde(1);
    janela->Command2->click();
    EXPECT_EQ(janela->DRecibos->rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        respostas.responde(1);
        janela->Command2->click();
    }
    EXPECT_EQ(janela->DRecibos->rowCount(), 0);
    EXPECT_TRUE(gravados().isEmpty());
    const int vistos = respostas.vistos();
    janela->Command2->click();
    janela->Vias2->click();
    EXPECT_EQ(respostas.vistos(), vistos);
}
