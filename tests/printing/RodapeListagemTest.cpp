/*
 * Checks the footer of a printed listing through the items it leaves on the first page, and then
 * the field holder CCampo, which takes plain values or an object. The footer tests start a job on
 * a ControloImpressao, call RodapeListagem and read the lines and texts back with their positions.
 * ConfTitulo is a global that ends up in the last footer line, so each footer test sets it before
 * printing.
 */
#include "AjudaImpressao.h"
#include "QtGTest.h"

#include "core/MainMod.h"
#include "printing/CCampo.h"
#include "printing/RodapeListagem.h"
#include "printing/cPrinter.h"

#include <QDateTime>

namespace {

// Init is given the address of vp; declared first, vp is destroyed after job.
struct Trabalho {
    ControloImpressao vp;
    cPrinter job;
    const DocumentoImpressao& doc() const { return vp.documento(); }
};

TEST(RodapeListagem, LinhasNasAlturasComOsTextosExactos)
{
    AcertaDefinicoesRegionais(); // "dd-MM-yyyy" and ":" as a new installation has them
    ConfTitulo = QStringLiteral("Ainda não definido. Definir nas configurações");
    // A fixed moment lets the texts be compared exactly, and its single digits show the zero
    // padding: 7 March at 14:05:09 gives "07-03-2026" and "14:05:09".
    const QDateTime agora(QDate(2026, 3, 7), QTime(14, 5, 9));
    for (const std::optional<int> orientacao : {std::optional<int>(), std::optional<int>(1)}) {
        Trabalho t;
        ASSERT_EQ(t.job.Init(&t.vp, QStringLiteral("Listagem"), 0, QStringLiteral("S"), orientacao), 0);
        // Read after Init, so the expected positions follow the page of each orientation.
        const int my = t.job.MY();
        const int mx = t.job.MX();
        RodapeListagem(t.job, true, QString(), true, agora);

        std::vector<LinhaItem> reguas;
        for (const ItemPagina& item : t.doc().pagina(1).itens)
            if (const auto* l = std::get_if<LinhaItem>(&item))
                reguas.push_back(*l);
        ASSERT_EQ(reguas.size(), 1u);
        // The left margin is 6, so x values count from there: the rule runs from 6 to 6 + mx, and
        // the time, at x 40, starts at 46.
        EXPECT_TRUE(perto(reguas[0].linha, QLineF(6, my - 12, 6 + mx, my - 12)));
        EXPECT_NEAR(reguas[0].caneta.widthF(), 0.1, 1e-3);

        struct Esperado {
            QString texto;
            double x;
            double y;
        };
        const Esperado linhas[] = {
            {QStringLiteral("Data Emissão : 07-03-2026"), 0, my - 7.0},
            {QStringLiteral("Hora : 14:05:09"), 40, my - 7.0},
            {QStringLiteral("Processado por Computador  -  Ainda não definido. Definir nas configurações  / "
                            "Varquelmont"),
             0, my - 3.0},
        };
        // No page text of its own: Show numbers the pages.
        ASSERT_EQ(t.doc().textos(1).size(), std::size(linhas));
        for (const Esperado& e : linhas) {
            const TextoItem item = textoNaPagina(t.doc(), 1, e.texto);
            EXPECT_NEAR(item.caixa.left(), 6 + e.x, 0.01) << e.texto.toStdString();
            EXPECT_NEAR(item.caixa.bottom(), e.y, 0.01) << e.texto.toStdString();
            EXPECT_EQ(item.fonte, (FonteTexto{QStringLiteral("Times New Roman"), 9}));
        }
    }
}

TEST(RodapeListagem, SemReguaEComDataDada)
{
    // An empty title leaves its separators in place, hence the four spaces before the slash in the
    // last text below.
    ConfTitulo.clear();
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    // A date given as text is printed as it stands, slashes included.
    RodapeListagem(t.job, false, QStringLiteral("31/12/2025"), true);
    for (const ItemPagina& item : t.doc().pagina(1).itens)
        EXPECT_FALSE(std::holds_alternative<LinhaItem>(item));
    const QStringList textos = t.doc().textos(1);
    EXPECT_TRUE(textos.contains(QStringLiteral("Data Emissão : 31/12/2025")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Processado por Computador  -    / Varquelmont")));
}

TEST(CCampo, ValorCopiadoObjectoPartilhado)
{
    CCampo campo;
    EXPECT_FALSE(campo.Conteudo().isValid());
    EXPECT_EQ(campo.Y, 0);
    EXPECT_TRUE(campo.FontName.isEmpty());

    QObject objecto;
    campo.setConteudo(&objecto);
    EXPECT_EQ(campo.Conteudo().value<QObject*>(), &objecto);
    EXPECT_EQ(campo.objecto(), &objecto);

    // A plain value replaces whatever was held, so the object set before is no longer returned.
    campo.setConteudo(QStringLiteral("primeiro"));
    campo.setConteudo(QStringLiteral("segundo"));
    EXPECT_EQ(campo.Conteudo().toString(), QStringLiteral("segundo"));
    EXPECT_EQ(campo.objecto(), nullptr);

    {
        QObject passageiro;
        // The object dies at the end of this block while the field still refers to it.
        campo.setConteudo(&passageiro);
    }
    EXPECT_EQ(campo.objecto(), nullptr); // never a dangling object
}

} // namespace
