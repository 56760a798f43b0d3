#include "DiaCorrente.h"
#include "FolhasTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "sheets/DocDespesa.h"
#include "sheets/ui/ImprimeDocDespesa.h"
#include "sheets/ui/WDocEmic.h"
#include "sheets/ui/WDocsDesp.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>

namespace {

class JanelasDocDespesa : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
    }

    qint64 docsGravados() { return Sql::valor(*db, "SELECT count(*) FROM docdesp").toLongLong(); }
};

} // namespace

// Opens with the month's first day and the default title; the heading is
// asked for before the confirmation, the dates after it; a confirmed write
// stores the row with its twenty lines.
TEST_F(JanelasDocDespesa, Gravar)
{
    const QDate hoje = QDate::currentDate();
    WDocEmic w;
    EXPECT_THAT(w.DataIni->ConteudoAMD(), deUmDosDias(hoje, [](const QDate& d) {
                    return QDate(d.year(), d.month(), 1).toString("yyyy-MM-dd");
                }));
    EXPECT_EQ(w.DataFim->ConteudoAMD(), "");
    EXPECT_EQ(w.Descricao->text().size(), 71);
    {
        RespostasDialogo r;
        w.Gravar();
        EXPECT_EQ(r.textos(), QStringList{"Tem Que Preencher a Rúbrica"});
    }
    w.CConta->setText("R1");
    {
        RespostasDialogo r;
        r.responde(1);
        w.Gravar();
        ASSERT_EQ(r.vistos(), 2);
        EXPECT_EQ(r.titulos().at(0), "Gravar");
        EXPECT_EQ(r.textos().at(1), "As Datas tem que ser preenchidas!");
    }
    EXPECT_EQ(docsGravados(), 0);
    w.DataFim->setConteudoAMD("2026-03-31");
    w.TotalDoc->setValor(Montante::deCentimos(1050));
    w.Text[19]->setText("Vinte");
    {
        RespostasDialogo r;
        r.responde(1);
        w.Gravar();
    }
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM docdesp WHERE rubrica = 'R1' AND valor = 105000 AND datafim = "
                              "'2026-03-31' AND lin1 = '' AND lin20 = 'Vinte'")
                  .toInt(),
              1);
}

// The heading check on leaving the field and "Calcular Valores" without
// documents, which keeps the total.
TEST_F(JanelasDocDespesa, RubricaECalculo)
{
    rubrica("R1", "Material");
    Sql::executa(*db, "INSERT INTO plano (codigo, titulo, tipoconta) VALUES ('R', 'Capitulo', 'T')");
    WDocEmic w;
    RespostasDialogo r;
    w.CConta->setText("XX");
    w.CConta_LostFocus();
    EXPECT_EQ(w.CConta->text(), "");
    w.CConta->setText("R");
    w.CConta_LostFocus();
    EXPECT_EQ(w.CConta->text(), "R");
    w.CConta->setText("R1");
    w.CConta_LostFocus();
    EXPECT_EQ(w.DConta->text(), "Material");
    w.TotalDoc->setValor(Montante::deCentimos(700));
    w.CalcularValores();
    EXPECT_EQ(w.TotalDoc->valor(), Montante::deCentimos(700));
    EXPECT_EQ(r.textos(), (QStringList{"Conta não encontrada no plano ! ",
                                       "So pode introduzir o orçamento em contas de movimento ! ",
                                       "Não existem Movimentos nestas Condições !"}));
}

// Deleting asks once; closing the box keeps the row, "Confirma" deletes it;
// an empty list does nothing.
TEST_F(JanelasDocDespesa, Eliminar)
{
    DocDespesa d;
    d.rubrica = "R1";
    DocDespesa::grava(*db, d);
    std::unique_ptr<WDocsDesp> w(WDocsDesp::abre());
    ASSERT_TRUE(w);
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 1);
    {
        RespostasDialogo r;
        r.responde(0);
        w->EliminarDoc();
        EXPECT_EQ(r.vistos(), 1);
    }
    EXPECT_EQ(docsGravados(), 1);
    {
        RespostasDialogo r;
        r.responde(1);
        w->EliminarDoc();
    }
    EXPECT_EQ(docsGravados(), 0);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    RespostasDialogo r;
    w->EliminarDoc();
    w->Imprimir();
    EXPECT_EQ(r.vistos(), 0);
}

// A number no longer in the table: the message and no preview.
TEST_F(JanelasDocDespesa, ImprimirInexistente)
{
    RespostasDialogo r;
    r.responde(1);
    EXPECT_EQ(ImprimeDocDespesa(*db, 99), nullptr);
    EXPECT_EQ(r.textos().value(1), "Documento Inexistente !");
}

// A heading whose kind is stored as "m" is not a movement heading.
TEST_F(JanelasDocDespesa, RubricaDeTipoMinusculoRecusada)
{
    Sql::executa(*db, "INSERT INTO plano (codigo, titulo, tipoconta) VALUES ('R2', 'Minúscula', 'm')");
    WDocEmic w;
    RespostasDialogo r;
    w.CConta->setText("R2");
    w.CConta_LostFocus();
    EXPECT_EQ(r.textos(), QStringList{"So pode introduzir o orçamento em contas de movimento ! "});
    EXPECT_EQ(w.CConta->text(), "R2");
    EXPECT_EQ(w.DConta->text(), "");
}

// A list that cannot be read says so, and shows nothing.
TEST_F(JanelasDocDespesa, LeituraFalhadaMostraOErro)
{
    administra("ALTER TABLE docdesp RENAME COLUMN descricao TO outra");
    RespostasDialogo r;
    std::unique_ptr<WDocsDesp> w(WDocsDesp::abre());
    ASSERT_TRUE(w);
    EXPECT_EQ(r.vistos(), 1);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
}
