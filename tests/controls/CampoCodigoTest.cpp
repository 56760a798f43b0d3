// The code field with a window's own check: when leaving it is the user's,
// and what a refusal or a failed check does.
#include "ColaTexto.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/AvisosCampo.h"
#include "controls/CampoCodigo.h"
#include "core/ErroBD.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using R = CampoCodigo::Veredicto::Resultado;

// Two code fields whose checks count their runs: "ok" passes, "erro" cannot
// be read, anything else is refused and taken out.
struct Janela {
    QWidget janela;
    QLineEdit* a = new QLineEdit(&janela);
    QLineEdit* b = new QLineEdit(&janela);
    QLabel* descricao = new QLabel("antes", &janela);
    int verificados[2] = {0, 0};

    Janela()
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(a);
        l->addWidget(b);
        for (int i = 0; i < 2; ++i) {
            auto verifica = [this, i](const QString& texto) {
                ++verificados[i];
                CampoCodigo::Veredicto v;
                if (texto == u"erro")
                    throw ErroBD(ErroBD::DiscoCheio, QString());
                if (texto == u"ok") {
                    v.resultado = R::Aceite;
                    v.codigo = QStringLiteral("OK");
                    v.descricao = QStringLiteral("Aceite");
                } else if (!texto.isEmpty()) {
                    v.resultado = R::Inexistente;
                    v.mensagem = QStringLiteral("Código Inexistente !");
                }
                return v;
            };
            new CampoCodigo(i == 0 ? a : b, nullptr, i == 0 ? descricao : nullptr, nullptr, verifica, {}, &janela);
        }
        janela.show();
        QApplication::setActiveWindow(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    static void assenta()
    {
        for (int i = 0; i < 20 && AvisosCampo::pendentes(); ++i)
            QApplication::processEvents();
    }
};

} // namespace

TEST(CampoCodigoComum, SoASaidaDoUtilizadorVerifica)
{
    RespostasDialogo respostas;
    Janela j;
    const std::pair<Qt::FocusReason, int> casos[] = {
        {Qt::TabFocusReason, 1},         {Qt::MouseFocusReason, 1},     {Qt::OtherFocusReason, 1},
        {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0},     {Qt::MenuBarFocusReason, 0},
    };
    for (const auto& [razao, vezes] : casos) {
        j.a->setFocus(Qt::TabFocusReason);
        j.a->setText("ok");
        j.verificados[0] = 0;
        j.b->setFocus(razao);
        EXPECT_EQ(j.verificados[0], vezes) << razao;
        EXPECT_EQ(j.a->text(), vezes ? "OK" : "ok") << razao;
    }
    EXPECT_EQ(j.descricao->text(), "Aceite");
    EXPECT_EQ(respostas.vistos(), 0);
}

TEST(CampoCodigoComum, RecusaEErroEsperamQueOFocoAssente)
{
    RespostasDialogo respostas;
    Janela j;
    j.a->setFocus(Qt::TabFocusReason);
    j.a->setText("xx");
    j.b->setFocus(Qt::TabFocusReason);
    // Nothing shows inside the focus change; then the box, and the focus back
    // without checking the field it leaves.
    EXPECT_EQ(respostas.vistos(), 0);
    EXPECT_EQ(j.a->text(), "");
    Janela::assenta();
    EXPECT_EQ(respostas.textos(), QStringList{"Código Inexistente !"});
    EXPECT_EQ(j.descricao->text(), "antes");
    EXPECT_EQ(QApplication::focusWidget(), j.a);
    EXPECT_EQ(j.verificados[1], 0);

    // A check that cannot read shows the error; the field and the focus stay.
    j.a->setText("erro");
    j.b->setFocus(Qt::TabFocusReason);
    Janela::assenta();
    EXPECT_EQ(respostas.vistos(), 2);
    EXPECT_EQ(j.a->text(), "erro");
    EXPECT_EQ(QApplication::focusWidget(), j.b);
}

// A pasted code comes without the blanks around it (a line break or a tab
// among them) before the field's length cuts it; typed blanks stay for the
// check to read.
TEST(CampoCodigoComum, CodigoColadoSemBrancosAVolta)
{
    RespostasDialogo respostas;
    Janela j;
    j.a->setMaxLength(5);
    struct Caso {
        const char* antes;
        const char* colado;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"", "  ok  ", "ok"},     {"", " 12345 ", "12345"}, {"", "12345\r\n", "12345"},
        {"", "\t123\t", "123"},   {"", "1 2", "1 2"},       {"ab", " c ", "abc"},
        {"  ", " ab ", "ab"},     {"", "\u00a0ZAR\u00a0", "ZAR"}, {"", "\u202f12345\u00a0", "12345"},
    };
    for (ViaColagem via : {ViaColagem::Colar, ViaColagem::Menu, ViaColagem::Largar}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeVia(via)) + " " + c.colado);
            j.a->setFocus(Qt::TabFocusReason);
            j.a->setText(c.antes);
            colaTexto(j.a, c.colado, via);
            EXPECT_EQ(j.a->text(), c.mostrado);
        }
    }
    j.a->setText(QString());
    QTest::keyClicks(j.a, " ok ");
    EXPECT_EQ(j.a->text(), " ok ");
    EXPECT_EQ(respostas.vistos(), 0);
}
