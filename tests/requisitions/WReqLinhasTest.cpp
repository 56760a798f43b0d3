#include "BaseTeste.h"
#include "ColaTexto.h"
#include "JanelasTeste.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Valor.h"
#include "controls/WAlert.h"
#include "core/MainMod.h"
#include "controls/AvisosCampo.h"
#include "requisitions/ui/WReq.h"
#include "requisitions/ui/WReqInt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

using JanelasTeste::activa;
using namespace RequisicoesTeste;

namespace {

// Types into the field that has the focus and presses Enter.
void escreve(const QString& texto)
{
    QWidget* campo = QApplication::focusWidget();
    ASSERT_NE(campo, nullptr);
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
    for (int i = 0; i < 20 && AvisosCampo::pendentes(); ++i)
        QApplication::processEvents();
}

// The 23 % VAT rate picked in the item dialog's list (the second).
void taxa23(WReqInt& i)
{
    QTest::keyClick(i.DBCombo1, Qt::Key_Down);
    QTest::keyClick(i.DBCombo1, Qt::Key_Down);
}

class LinhasReq : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(QDate::currentDate().year());
        entraComo("01", "ANA");
        regionaisPortugueses();
        Sql::executa(*db, "INSERT INTO Tabiva (Taxa) VALUES (?), (?), (?)",
                     {montante("6").paraBD(), montante("23").paraBD(), montante("150").paraBD()});
        arredonda("0");
    }
    void TearDown() override
    {
        w.reset();
        BaseTeste::TearDown();
    }

    void arredonda(const char* modo)
    {
        configura(*db, {{"NumCasasQty", 0},
                        {"NumCasasPUnit", 2},
                        {"arrtlin", 2},
                        {"arrviva", 2},
                        {"TipoArreIvaReq", QString::fromLatin1(modo)},
                        {"ReqPodeLancDatasAnt", 1}});
    }

    // The window on a new requisition, its lines open to entry.
    void abreNova()
    {
        w.reset(WReq::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        activa(w.get());
        w->Numero->setText("1");
        w->Numero_LostFocus();
        ASSERT_TRUE(w->Adicionar->isEnabled());
    }

    // Answers the next item dialog with a line, as typed: the price as the
    // user typed it, the rate as picked.
    void lancaLinha(const char* descricao, const char* q, const char* p, const char* t)
    {
        respostas.responde([=](QDialog& d) {
            auto& i = static_cast<WReqInt&>(d);
            i.Designacao->setPlainText(QString::fromUtf8(descricao));
            i.Quantidade->setValor(montante(q));
            i.Punit->setValor(montante(p));
            i.PunitDigitado = montante(p);
            i.Tiva->setValor(montante(t));
            i.CalculaLinha();
            i.Command1->click();
            return d.result();
        });
    }

    QStringList celulas(int r) const
    {
        QStringList textos;
        for (int c = 0; c < WReq::NumColunas; ++c)
            textos << (w->Grid1->item(r, c) ? w->Grid1->item(r, c)->text() : QString());
        return textos;
    }
    QStringList totais() const
    {
        return {w->Valor->valor().paraTexto(), w->Iva->valor().paraTexto(), w->Total->valor().paraTexto()};
    }

    QSqlDatabase* db = nullptr;
    RespostasDialogo respostas;
    std::unique_ptr<WReq> w;
};

} // namespace

TEST_F(LinhasReq, DialogoCalculaAoSairDosCamposELancaAsCelulas)
{
    abreNova();
    std::optional<CelulasLinha::Linha> lancada;
    QStringList taxas;
    respostas.responde([&](QDialog& d) {
        auto& i = static_cast<WReqInt&>(d);
        d.show();
        activa(&d);
        for (int k = 0; k < i.DBCombo1->count(); ++k)
            taxas << i.DBCombo1->itemText(k);
        EXPECT_TRUE(i.Designacao->hasFocus());
        // "..." makes the description many lines high, and one again.
        i.Command2->click();
        EXPECT_EQ(i.Designacao->height(), Ecra::px(2205));
        i.Command2->click();
        EXPECT_EQ(i.Designacao->height(), Ecra::px(285));
        EXPECT_TRUE(i.Designacao->hasFocus());
        escreve("Papel A4");
        escreve("2");
        escreve("12,30");
        EXPECT_TRUE(i.DBCombo1->hasFocus());
        // 150 % is refused and counts as 0; then 23 %, taken on leaving.
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(i.DBCombo1, Qt::Key_Down);
        EXPECT_EQ(i.Tiva->valor(), Montante());
        QTest::keyClick(i.DBCombo1, Qt::Key_Up);
        EXPECT_EQ(i.Tiva->valor(), montante("23"));
        EXPECT_EQ(i.Viva->valor(), Montante()); // picking does not recalculate
        QTest::keyClick(i.DBCombo1, Qt::Key_Return);
        EXPECT_TRUE(i.chkInc->hasFocus());
        EXPECT_EQ(i.Viva->valor(), montante("5.658"));
        EXPECT_EQ(i.Total->valor(), montante("30.26"));
        EXPECT_EQ(i.Punit->valor(), montante("12.30"));

        // The typed price includes VAT: the field shows the net price, and
        // any number of recalculations start again from the typed one.
        for (int vezes = 0; vezes < 3; ++vezes) {
            i.chkInc->click();
            EXPECT_EQ(i.Viva->valor(), i.chkInc->isChecked() ? montante("4.6") : montante("5.658"));
            EXPECT_EQ(i.Total->valor(), i.chkInc->isChecked() ? montante("24.60") : montante("30.26"));
            EXPECT_EQ(i.Punit->valor(), i.chkInc->isChecked() ? montante("10") : montante("12.30"));
        }
        EXPECT_TRUE(i.chkInc->isChecked());
        i.CalculaLinha();
        EXPECT_EQ(i.Punit->valor(), montante("10"));
        i.Command1->click();
        return d.result();
    });
    w->Adicionar->click();
    EXPECT_EQ(taxas, QStringList({"6", "23", "150"}));
    EXPECT_EQ(respostas.textos().value(1), "Taxa de Iva Inválida");
    EXPECT_EQ(celulas(0), QStringList({"1", "Papel A4", "2", "10,00", "20,00", "23,00", "4,60", "24,60"}));
    EXPECT_EQ(totais(), QStringList({"20", "4.6", "24.6"}));

    // A price of 10.00 with VAT included: the worked 1.8699 and 8.13.
    respostas.responde([&](QDialog& d) {
        auto& i = static_cast<WReqInt&>(d);
        d.show();
        activa(&d);
        escreve("");
        escreve("1");
        escreve("10");
        taxa23(i);
        QTest::keyClick(i.DBCombo1, Qt::Key_Return);
        QTest::keyClick(i.chkInc, Qt::Key_Space);
        EXPECT_EQ(i.Viva->valor(), montante("1.8699"));
        EXPECT_EQ(i.Total->valor(), montante("10"));
        EXPECT_EQ(i.Punit->valor(), montante("8.13"));
        // "&Cancelar": nothing written.
        i.Fechar->click();
        return d.result();
    });
    w->Adicionar->click();
    EXPECT_EQ(w->Grid1->rowCount(), 1);
}

// "&Lançar" stores the line worked out from what the dialog holds, and shows
// it, however the values came there and whatever control keeps the focus: a
// price typed or pasted after the rate, a quantity dropped on its field
// without the focus. A VAT overtyped after its calculation stands.
TEST_F(LinhasReq, LancarCalculaOQueODialogoTem)
{
    abreNova();
    // The focus to a control as a click or Tab puts it there.
    const auto vaiPara = [](QWidget* c) { c->setFocus(Qt::TabFocusReason); };
    struct Caso {
        const char* nome;
        std::function<void(WReqInt&)> preenche; // from the quantity on
        QStringList celulas;                    // quantity to total
    };
    const Caso casos[] = {
        {"preço escrito depois da taxa",
         [&](WReqInt& i) {
             escreve("2");
             escreve("");
             taxa23(i);
             vaiPara(i.Punit->Text1);
             QTest::keyClicks(i.Punit->Text1, "12,30");
             vaiPara(i.DBCombo1);
         },
         {"2", "12,30", "24,60", "23,00", "5,66", "30,26"}},
        {"preço colado depois da taxa",
         [&](WReqInt& i) {
             escreve("2");
             escreve("");
             taxa23(i);
             vaiPara(i.Punit->Text1);
             colaTexto(i.Punit->Text1, "12,30", ViaColagem::CtrlV);
             vaiPara(i.DBCombo1);
         },
         {"2", "12,30", "24,60", "23,00", "5,66", "30,26"}},
        {"quantidade largada sem o foco",
         [&](WReqInt& i) {
             escreve("2");
             escreve("12,30");
             taxa23(i);
             QTest::keyClick(i.DBCombo1, Qt::Key_Return);
             colaTexto(i.Quantidade->Text1, "8", ViaColagem::Largar);
             EXPECT_TRUE(i.chkInc->hasFocus());
         },
         {"8", "12,30", "98,40", "23,00", "22,63", "121,03"}},
        {"IVA incluído, preço escrito depois",
         [&](WReqInt& i) {
             escreve("2");
             escreve("");
             taxa23(i);
             QTest::keyClick(i.DBCombo1, Qt::Key_Return);
             QTest::keyClick(i.chkInc, Qt::Key_Space);
             vaiPara(i.Punit->Text1);
             QTest::keyClicks(i.Punit->Text1, "12,30");
             vaiPara(i.chkInc);
         },
         {"2", "10,00", "20,00", "23,00", "4,60", "24,60"}},
        {"IVA escrito por cima fica",
         [&](WReqInt& i) {
             escreve("2");
             escreve("12,30");
             taxa23(i);
             QTest::keyClick(i.DBCombo1, Qt::Key_Return);
             vaiPara(i.Viva->Text1);
             i.Viva->Text1->selectAll();
             QTest::keyClicks(i.Viva->Text1, "5,70");
         },
         {"2", "12,30", "24,60", "23,00", "5,70", "30,26"}},
    };
    int linha = 0;
    for (const Caso& c : casos) {
        for (const bool teclaDeAcesso : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (teclaDeAcesso ? " alt+L" : " clique"));
            QStringList mostrado;
            respostas.responde([&](QDialog& d) {
                auto& i = static_cast<WReqInt&>(d);
                d.show();
                activa(&d);
                escreve("Papel");
                c.preenche(i);
                QSignalSpy lancado(i.Command1, &QAbstractButton::clicked);
                if (teclaDeAcesso)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
                else
                    QTest::mouseClick(i.Command1, Qt::LeftButton);
                if (lancado.isEmpty()) {
                    EXPECT_TRUE(lancado.wait()); // the access key's click is animated
                }
                mostrado << Diversos.FDNum(i.Punit->valor(), 2) << Diversos.FDNum(i.Viva->valor(), 2)
                         << Diversos.FDNum(i.Total->valor(), 2);
                return d.result();
            });
            w->Adicionar->click();
            ASSERT_EQ(w->Grid1->rowCount(), linha + 1);
            const QStringList celulas = this->celulas(linha++);
            EXPECT_EQ(celulas.mid(2), c.celulas);
            EXPECT_EQ(mostrado, QStringList({c.celulas[1], c.celulas[4], c.celulas[5]}));
        }
    }
}

// A lone "-" typed over the worked-out VAT is no amount: "&Lançar", by its
// access key or a click, refuses it once with the field's message and stores
// nothing, neither 0 nor the VAT it replaced; the VAT typed then is stored.
TEST_F(LinhasReq, IvaSemValorRecusadoAoLancar)
{
    abreNova();
    int linha = 0;
    for (const bool teclaDeAcesso : {true, false}) {
        SCOPED_TRACE(teclaDeAcesso ? "alt+L" : "clique");
        QStringList recusa;
        QString mostrado;
        respostas.responde([&](QDialog& d) {
            auto& i = static_cast<WReqInt&>(d);
            d.show();
            activa(&d);
            escreve("Papel");
            escreve("2");
            escreve("12,30");
            taxa23(i);
            QTest::keyClick(i.DBCombo1, Qt::Key_Return);
            i.Viva->Text1->setFocus(Qt::TabFocusReason);
            i.Viva->Text1->selectAll();
            QTest::keyClicks(i.Viva->Text1, "-");
            const auto lanca = [&] {
                QSignalSpy lancado(i.Command1, &QAbstractButton::clicked);
                if (teclaDeAcesso)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
                else
                    QTest::mouseClick(i.Command1, Qt::LeftButton);
                if (lancado.isEmpty()) {
                    EXPECT_TRUE(lancado.wait()); // the access key's click is animated
                }
                for (int n = 0; n < 20 && AvisosCampo::pendentes(); ++n)
                    QApplication::processEvents();
            };
            const int antes = respostas.vistos();
            lanca();
            recusa = respostas.textos().mid(antes);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(i.Viva->Text1->hasFocus());
            mostrado = i.Viva->Text1->text();
            i.Viva->Text1->selectAll();
            QTest::keyClicks(i.Viva->Text1, "5,70");
            lanca();
            return d.result();
        });
        w->Adicionar->click();
        EXPECT_EQ(recusa, QStringList{"O texto escrito não é um valor: «-»"});
        EXPECT_EQ(mostrado, "-"); // kept for its correction
        ASSERT_EQ(w->Grid1->rowCount(), linha + 1);
        EXPECT_EQ(celulas(linha++).mid(2), (QStringList{"2", "12,30", "24,60", "23,00", "5,70", "30,26"}));
    }
}

TEST_F(LinhasReq, AdicionarAlterarEliminarRenumeram)
{
    abreNova();
    respostas.responde(int(QDialog::Rejected)); // cancelled: nothing added, totals computed all the same
    w->Adicionar->click();
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0)[0], "");
    // Deleting with no line.
    w->Eliminar->click();
    EXPECT_EQ(respostas.textos().last(), "Não existem Items para eliminar !");

    lancaLinha("Papel", "2", "12.30", "23");
    w->Adicionar->click();
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0), QStringList({"1", "Papel", "2", "12,30", "24,60", "23,00", "5,66", "30,26"}));
    lancaLinha("Clips", "1", "0.05", "6");
    w->Adicionar->click();
    lancaLinha("Agrafos", "3", "1.10", "0");
    w->Adicionar->click();
    ASSERT_EQ(w->Grid1->rowCount(), 3);
    EXPECT_EQ(celulas(1)[0], "2");
    EXPECT_EQ(celulas(2), QStringList({"3", "Agrafos", "3", "1,10", "3,30", "0,00", "0,00", "3,30"}));
    EXPECT_EQ(totais(), QStringList({"27.95", "5.66", "33.61"}));
    EXPECT_EQ(w->Grid1->currentRow(), 2);

    // A double click opens the line with its values and VAT recalculated;
    // "&Lançar" rewrites it and keeps its number.
    QStringList aberta;
    respostas.responde([&](QDialog& d) {
        auto& i = static_cast<WReqInt&>(d);
        aberta << i.Designacao->toPlainText() << i.Quantidade->valor().paraTexto() << i.Punit->valor().paraTexto()
               << i.DBCombo1->currentText() << i.Viva->valor().paraTexto() << i.Total->valor().paraTexto();
        EXPECT_FALSE(i.chkInc->isChecked());
        i.Quantidade->setValor(montante("4"));
        i.CalculaLinha();
        i.Command1->click();
        return d.result();
    });
    w->Grid1_DblClick(1);
    EXPECT_EQ(aberta, QStringList({"Clips", "1", "0.05", "6", "0.003", "0.05"}));
    EXPECT_EQ(celulas(1), QStringList({"2", "Clips", "4", "0,05", "0,20", "6,00", "0,01", "0,21"}));
    EXPECT_EQ(totais(), QStringList({"28.1", "5.67", "33.77"}));

    // Deleting line 2 of 3, once declined.
    QStringList pergunta;
    respostas.responde([&](QDialog& d) {
        auto& a = static_cast<WAlert&>(d);
        pergunta << d.windowTitle() << a.Label1->text() << a.Command1->text();
        return 0;
    });
    w->Grid1->setCurrentCell(1, 0);
    w->Eliminar->click();
    EXPECT_EQ(pergunta, QStringList({"Eliminação", "Confirma a Eliminação da Linha Selecionada? ( 2 )", "C&onfirma"}));
    EXPECT_EQ(w->Grid1->rowCount(), 3);
    respostas.responde(1);
    w->Eliminar->click();
    ASSERT_EQ(w->Grid1->rowCount(), 2);
    EXPECT_EQ(celulas(1)[0], "2");
    EXPECT_EQ(celulas(1)[1], "Agrafos");
    EXPECT_EQ(totais(), QStringList({"27.9", "5.66", "33.56"}));

    // The last line, then the only one: one empty row and totals of 0.
    respostas.responde(1);
    w->Eliminar->click();
    respostas.responde(1);
    w->Eliminar->click();
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0), QStringList(WReq::NumColunas, QString()));
    EXPECT_EQ(totais(), QStringList({"0", "0", "0"}));
    // The empty row is no line to change.
    const int vistos = respostas.vistos();
    w->Grid1_DblClick(0);
    EXPECT_EQ(respostas.vistos(), vistos);
}

// A description pasted or dropped into the dialog reaches the line without
// the characters no one sees (zero-width space, byte order mark, tags,
// direction controls), composed, its line breaks and no-break spaces kept.
TEST_F(LinhasReq, DesignacaoColadaSemInvisiveis)
{
    abreNova();
    const QString colado = QStringView(u"Papel\u200b A4\ufeff\r\n\U000E0041Resma \u202ede\u202c 500\u00a0folhas"
                                       u"\n\u2067Cafe\u0301\u2069")
                               .toString();
    int linha = 0;
    for (ViaColagem via : {ViaColagem::CtrlV, ViaColagem::Largar}) {
        SCOPED_TRACE(nomeVia(via));
        respostas.responde([&](QDialog& d) {
            auto& i = static_cast<WReqInt&>(d);
            d.show();
            activa(&d);
            colaTexto(i.Designacao, colado, via);
            i.Quantidade->setValor(montante("1"));
            i.Punit->setValor(montante("2"));
            i.PunitDigitado = montante("2");
            i.CalculaLinha();
            i.Command1->click();
            return d.result();
        });
        w->Adicionar->click();
        ASSERT_EQ(w->Grid1->rowCount(), linha + 1);
        EXPECT_EQ(celulas(linha++)[1], QStringView(u"Papel A4\nResma de 500\u00a0folhas\nCaf\u00e9").toString());
    }
}

TEST_F(LinhasReq, TotaisDosTresModos)
{
    struct Caso {
        const char* modo;
        const char* ivaLinha;
        QStringList totais;
    } casos[] = {
        {"0", "0,01", {"0.1", "0.02", "0.12"}},
        {"1", "0,0050", {"0.1", "0.01", "0.11"}},
        {"2", "0,01", {"0.1", "0.01", "0.12"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        arredonda(c.modo);
        abreNova();
        for (int k = 0; k < 2; ++k) {
            lancaLinha("Clips", "1", "0.05", "10");
            w->Adicionar->click();
        }
        EXPECT_EQ(celulas(1)[6], c.ivaLinha);
        EXPECT_EQ(totais(), c.totais);
    }
}

TEST_F(LinhasReq, RequisicaoGuardadaMostraAsSuasLinhas)
{
    requisicao(*db, {.numero = "0000000005", .centimosValor = 2960, .centimosIva = 681});
    requisicao(*db, {.numero = "0000000006"});
    linha(*db, {"0000000005", 2, "Agrafos", "2", "2.5", "5", "23", "1.15"});
    linha(*db, {"0000000005", 1, "Papel", "2", "12.30", "24.60", "23", "5.658"});
    w.reset(WReq::abre());
    w->show();
    activa(w.get());
    w->Numero->setText("5");
    w->Numero_LostFocus();
    ASSERT_EQ(w->Grid1->rowCount(), 2);
    EXPECT_EQ(celulas(0), QStringList({"1", "Papel", "2", "12,30", "24,60", "23,00", "5,6580", "30,26"}));
    EXPECT_EQ(celulas(1), QStringList({"2", "Agrafos", "2", "2,50", "5,00", "23,00", "1,1500", "6,15"}));
    EXPECT_EQ(w->Grid1->currentRow(), 0);
    EXPECT_EQ(totais(), QStringList({"29.6", "6.81", "36.41"})); // as stored
    // Shown and not being changed: a double click does nothing.
    w->Grid1_DblClick(0);
    EXPECT_EQ(respostas.vistos(), 0);

    // No lines: said, and the grid left empty.
    w->Numero->setText("6");
    w->Numero_LostFocus();
    EXPECT_EQ(respostas.textos(), QStringList{"Não Existem Items para esta Requisição !"});
    EXPECT_EQ(w->Grid1->rowCount(), 1);
    EXPECT_EQ(celulas(0)[0], "");
}
