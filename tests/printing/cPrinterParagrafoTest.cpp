#include "AjudaImpressao.h"
#include "QtGTest.h"

#include "core/MainMod.h"
#include "printing/FonteImpressao.h"
#include "printing/cPrinter.h"

#include <QFontMetricsF>

namespace {

struct Trabalho {
    ControloImpressao vp;
    cPrinter job;
    const DocumentoImpressao& doc() const { return vp.documento(); }
};

std::vector<TextoItem> textos(const DocumentoImpressao& doc, int pagina)
{
    std::vector<TextoItem> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* t = std::get_if<TextoItem>(&item))
            r.push_back(*t);
    return r;
}

// The rule itself, word by word: a word goes on the line when the line with
// it fits; a word too wide alone is cut where its pieces fit, the last piece
// beginning the next line.
QStringList palavraAPalavra(const QString& texto, double largura, const QFontMetricsF& fm)
{
    QStringList linhas;
    for (const QString& bloco : QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        QString linha;
        for (const QString& palavra : bloco.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidata = linha.isEmpty() ? palavra : linha + u' ' + palavra;
            if (fm.horizontalAdvance(candidata) <= largura) {
                linha = candidata;
                continue;
            }
            if (!linha.isEmpty())
                linhas << linha;
            linha = palavra;
            while (fm.horizontalAdvance(linha) > largura && linha.size() > 1) {
                qsizetype n = linha.size() - 1;
                while (n > 1 && fm.horizontalAdvance(linha.left(n)) > largura)
                    --n;
                linhas << linha.left(n);
                linha = linha.mid(n);
            }
        }
        linhas << linha;
    }
    return linhas;
}

const QString Longo = QStringLiteral(
    "A presente requisição destina-se à aquisição de material de escritório e consumíveis de informática "
    "para os serviços administrativos, conforme a proposta apresentada pelo fornecedor e aprovada pelo "
    "órgão executivo na sua reunião ordinária.");

TEST(cPrinterParagrafo, LarguraDoParagrafo)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.M(Longo, 30, 0, {}, {}, 6);
    const auto inteiro = textos(t.doc(), 1);
    ASSERT_GT(inteiro.size(), 1u);
    EXPECT_NEAR(inteiro.front().caixa.bottom(), 30, 0.01); // Y is the first line's bottom
    for (const TextoItem& l : inteiro) {
        EXPECT_NEAR(l.caixa.left(), 6, 0.01);
        EXPECT_NEAR(l.caixa.right(), 210 - 7, 0.01);
        EXPECT_LE(larguraMm(t.vp, l.texto), 197 + 0.01);
    }

    Trabalho c;
    ASSERT_EQ(c.job.Init(&c.vp), 0);
    c.job.M(QStringLiteral("Total"), 100, 1, {}, 43.0, 1);
    const TextoItem celula = ultimoTexto(c.doc(), 1);
    EXPECT_NEAR(celula.caixa.left(), 6 + 1, 0.01);
    EXPECT_NEAR(celula.caixa.width(), 43, 0.01);
    EXPECT_NEAR(celula.caixa.center().x(), 6 + 45 / 2.0, 0.01); // the middle of a 45 mm cell from 0
    EXPECT_EQ(celula.alinhamento & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Widths are kept per font: a text measured, or a paragraph broken, in one
// font and then in another gives each font's own figures, as a fresh
// measure of that font does, and back in the first the first figures again.
TEST(cPrinterParagrafo, MedidasDeCadaFonte)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    const QString palavra = QStringLiteral("Fornecedor");
    std::vector<std::pair<double, qsizetype>> medidas;
    for (double tamanho : {8.0, 14.0, 8.0}) {
        t.job.PFont(QStringLiteral("Arial"), tamanho);
        const QFontMetricsF fm(FonteImpressao::qfont(t.vp.fonte()));
        const double largura = t.vp.medeTexto(palavra).width();
        EXPECT_DOUBLE_EQ(largura, fm.horizontalAdvance(palavra)) << tamanho;
        const QStringList linhas = t.vp.quebraLinhas(Longo, 80 * ControloImpressao::TwipsPorMm);
        for (const QString& l : linhas)
            EXPECT_LE(fm.horizontalAdvance(l), 80 * ControloImpressao::TwipsPorMm) << tamanho;
        medidas.emplace_back(largura, linhas.size());
    }
    EXPECT_GT(medidas[1].first, medidas[0].first);
    EXPECT_GT(medidas[1].second, medidas[0].second);
    EXPECT_EQ(medidas[2], medidas[0]);
}

TEST(cPrinterParagrafo, ContinuaNaPaginaSeguinteNaLinhaInicial)
{
    Trabalho t;
    t.job.setInicialLine(20);
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.PFont(QStringLiteral("Times New Roman"), 10);
    const QString texto = (Longo + u' ').repeated(4);
    const int32_t fim = t.job.M(texto, 285, 10, {}, 60.0, 6, false, 5.0);
    ASSERT_EQ(t.doc().numeroPaginas(), 2);
    const auto p1 = textos(t.doc(), 1);
    const auto p2 = textos(t.doc(), 2);
    ASSERT_FALSE(p2.empty());
    EXPECT_NEAR(p1.front().caixa.bottom(), 285, 0.01);
    EXPECT_LE(p1.back().caixa.bottom(), 297 + 0.01);
    EXPECT_NEAR(p2.front().caixa.top(), 20, 0.01); // the initial line
    for (const auto* pagina : {&p1, &p2})
        for (const TextoItem& l : *pagina) {
            EXPECT_NEAR(l.caixa.left(), 16, 0.01); // the same x on both pages
            EXPECT_NEAR(l.caixa.width(), 60, 0.01);
        }
    // The line distance holds for every line, and the result is the y below the end.
    EXPECT_NEAR(p2[1].caixa.top() - p2[0].caixa.top(), 5, 0.01);
    EXPECT_EQ(fim, std::lrint(p2.back().caixa.bottom()));
    EXPECT_EQ(t.job.CurY(), fim);

    // After the paragraph the margins and the alignment are the caller's again,
    // while the line distance stays for the next paragraph.
    float esquerda = 0;
    float direita = 0;
    t.job.GetMargens(nullptr, &esquerda, nullptr, &direita);
    EXPECT_NEAR(esquerda, 6, 0.01);
    EXPECT_NEAR(direita, 7, 0.01);
    EXPECT_EQ(t.vp.alinhamento, 0);
    t.job.M(Longo, 100, 0, {}, {}, 6);
    const auto depois = textos(t.doc(), 2);
    const std::size_t n = p2.size();
    EXPECT_NEAR(depois[n + 1].caixa.top() - depois[n].caixa.top(), 5, 0.01);
    EXPECT_NEAR(depois[n].caixa.left(), 6, 0.01);
}

// A paragraph breaks where adding the next word would pass the line's width,
// whether it fits whole or not: every line fits, keeps the words in order
// with one blank between them, and could not take the next line's first
// word; a line break starts a line of its own.
TEST(cPrinterParagrafo, QuebraOndeAProximaPalavraNaoCabe)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.PFont(QStringLiteral("Arial"), 10);
    const QFontMetricsF fm(FonteImpressao::qfont(t.vp.fonte()));
    const double mm = ControloImpressao::TwipsPorMm;
    struct Caso {
        QString texto;
        double largura; // mm
    };
    const Caso casos[] = {
        {QStringLiteral("Junta de Freguesia"), 80},
        {QStringLiteral("  Rua   das  Flores, 12  "), 80},
        {QStringLiteral("Rua das Flores, número 12, 3.º esquerdo, Ponta Delgada"), 40},
        {Longo, 60},
        {Longo, 197},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const QStringList linhas = t.vp.quebraLinhas(c.texto, c.largura * mm);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas, palavraAPalavra(c.texto, c.largura * mm, fm));
        EXPECT_EQ(linhas.join(u' ').split(u' '), c.texto.split(u' ', Qt::SkipEmptyParts));
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            EXPECT_LE(fm.horizontalAdvance(linhas[i]), c.largura * mm) << i;
            if (i + 1 < linhas.size()) {
                EXPECT_GT(fm.horizontalAdvance(linhas[i] + u' ' + linhas[i + 1].section(u' ', 0, 0)), c.largura * mm)
                    << i;
            }
        }
    }
    EXPECT_EQ(t.vp.quebraLinhas(QStringLiteral("Avenida\r\nInfante  D. Henrique\n\nSão Miguel"), 80 * mm),
              QStringList({"Avenida", "Infante D. Henrique", "", "São Miguel"}));
    // Line breaks, a word wider than a line (cut, the words after its last
    // piece joining that piece's line), a line narrower than any letter and
    // no text at all: as the rule word by word gives them.
    const QString cortadas =
        QStringLiteral("N.º 12 Inconstitucionalissimamente-Extraordinário de a b Paralelepipedo-Retangularíssimo fim");
    const Caso comoPalavraAPalavra[] = {
        {QStringLiteral("Avenida\r\nInfante D. Henrique\n\nSão Miguel"), 25},
        {QStringLiteral("Contribuinte123456789012345678901234567890 fim"), 20},
        {cortadas, 12},
        {cortadas, 25},
        {cortadas, 40},
        {QStringLiteral("um"), 1},
        {QString(), 30},
    };
    for (const auto& c : comoPalavraAPalavra) {
        EXPECT_EQ(t.vp.quebraLinhas(c.texto, c.largura * mm), palavraAPalavra(c.texto, c.largura * mm, fm))
            << c.texto.toStdString() << " " << c.largura;
    }
}

TEST(cPrinterParagrafo, ComAlturaUmaLinhaCortada)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.M(Longo, 50, 10, 8.0, 40.0, 1);
    const TextoItem l = ultimoTexto(t.doc(), 1);
    EXPECT_TRUE(l.texto.endsWith(QStringLiteral("...")));
    EXPECT_FALSE(l.texto.contains(u'\n'));
    EXPECT_LE(larguraMm(t.vp, l.texto), 40);
    EXPECT_EQ(l.alinhamento, Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_NEAR(l.caixa.bottom(), 58, 0.01);
    EXPECT_NEAR(l.caixa.height(), 8, 0.01);
    EXPECT_EQ(t.vp.alinhamento, 0);
}

TEST(cPrinterParagrafo, FitMemoToHole)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.vp.xActual = 123;
    t.vp.yActual = 456;
    QString resto = QStringLiteral("lixo");

    // A text that fits comes back whole, in both modes.
    for (const bool palavras : {false, true}) {
        EXPECT_EQ(t.job.FitMemoToHole(QStringLiteral("Cabe bem"), 20, 60, resto, true, palavras),
                  QStringLiteral("Cabe bem"));
        EXPECT_TRUE(resto.isEmpty());
    }

    // Cut anywhere, with dots: the longest beginning that fits.
    const QString cabe = t.job.FitMemoToHole(Longo, 10, 50, resto, true);
    ASSERT_TRUE(cabe.endsWith(QStringLiteral("...")));
    const QString inicio = cabe.chopped(3);
    EXPECT_TRUE(Longo.startsWith(inicio));
    EXPECT_EQ(resto, Longo.mid(inicio.size()));
    QString r2;
    const QString maisUm = Longo.left(inicio.size() + 1) + QStringLiteral("...");
    EXPECT_NE(t.job.FitMemoToHole(maisUm, 10, 50, r2, true), maisUm);

    // Whole words: nothing is cut inside a word; the rest keeps its blanks.
    const QString palavras = t.job.FitMemoToHole(Longo, 10, 50, resto, false, true);
    ASSERT_FALSE(palavras.isEmpty());
    EXPECT_TRUE(Longo.startsWith(palavras));
    EXPECT_EQ(Longo.at(palavras.size()), u' ');
    EXPECT_EQ(resto, Longo.mid(palavras.size()));

    // A hole too small for anything.
    EXPECT_EQ(t.job.FitMemoToHole(Longo, 1, 50, resto), QString());
    EXPECT_EQ(resto, Longo);

    float m[4];
    t.job.GetMargens(&m[0], &m[1], &m[2], &m[3]);
    EXPECT_NEAR(m[1], 6, 0.01);
    EXPECT_NEAR(m[3], 7, 0.01);
    EXPECT_EQ(t.vp.xActual, 123);
    EXPECT_EQ(t.vp.yActual, 456);
}

TEST(cPrinterParagrafo, L1EncaixaOTextoNaCaixa)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.L1(Longo, 60, 10, 50.0, 10.0);
    const TextoItem l = ultimoTexto(t.doc(), 1);
    EXPECT_TRUE(l.texto.contains(u'\n'));
    EXPECT_TRUE(l.texto.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(perto(l.caixa, QRectF(16, 50, 50, 10)));
    EXPECT_LE(l.texto.count(u'\n') + 1, int(10 / (t.vp.alturaLinha() / 56.7)));

    // With AlignForMemo the caller's alignment places the text and stays.
    t.vp.alinhamento = 4;
    t.job.L1(QStringLiteral("Meio"), 80, 10, 50.0, 10.0, false, true, 0);
    EXPECT_EQ(ultimoTexto(t.doc(), 1).alinhamento, Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(t.vp.alinhamento, 4);
}

TEST(cPrinterParagrafo, CaixaDeVerificacao)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.PFill(0, 3, 255, 255, 0.5);
    t.job.PrintCheckBox(0, 10, 20, 5, 6, true);
    t.job.PrintCheckBox(-1, 30, 20, 5, 6);
    std::vector<RectanguloItem> caixas;
    std::vector<LinhaItem> linhas;
    for (const ItemPagina& item : t.doc().pagina(1).itens) {
        if (const auto* c = std::get_if<RectanguloItem>(&item))
            caixas.push_back(*c);
        if (const auto* l = std::get_if<LinhaItem>(&item))
            linhas.push_back(*l);
    }
    ASSERT_EQ(caixas.size(), 1u); // the empty one: its outline only
    EXPECT_TRUE(perto(caixas[0].rect, QRectF(26, 10, 6, 5)));
    EXPECT_EQ(caixas[0].pincel.style(), Qt::NoBrush);
    ASSERT_EQ(linhas.size(), 2u); // the ticked one: its cross only
    EXPECT_TRUE(perto(linhas[0].linha, QLineF(27, 31, 31, 34)));
    EXPECT_TRUE(perto(linhas[1].linha, QLineF(27, 34, 31, 31)));
    EXPECT_NEAR(linhas[0].caneta.widthF(), 0.1, 0.01);
    // Styles and colours come back; the pen stays at 0.1 mm.
    EXPECT_EQ(t.vp.estiloCaneta, 3);
    EXPECT_EQ(t.vp.corPincel, QColor(Qt::red));
    EXPECT_NEAR(t.vp.larguraCaneta, 0.1 * 56.7, 0.01);
}

TEST(cPrinterParagrafo, CaracteresNosBuracos)
{
    SimboloMilhares = QStringLiteral(".");
    SimboloDecimal = QStringLiteral(",");
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    QString sentido = QStringLiteral("r");
    t.job.PrintStringNosBuracos(QStringLiteral(" 12.345,67 "), 40, 100, 5, 5, sentido);
    EXPECT_EQ(sentido, QStringLiteral("R"));
    const auto digitos = textos(t.doc(), 1);
    ASSERT_EQ(digitos.size(), 7u);
    const QString esperado = QStringLiteral("7654321");
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(digitos[std::size_t(i)].texto, QString(esperado[i]));
        EXPECT_NEAR(digitos[std::size_t(i)].caixa.left(), 6 + 95 - 5 * i, 0.01) << i;
        EXPECT_NEAR(digitos[std::size_t(i)].caixa.right(), 6 + 100 - 5 * i, 0.01) << i;
    }

    Trabalho g;
    ASSERT_EQ(g.job.Init(&g.vp), 0);
    g.job.PrintGruposNosBuracos(QStringLiteral("1234567"), 3, 40, 100, 4, 15);
    struct Celula {
        QString texto;
        double direita;
    };
    const Celula celulas[] = {{"7", 100}, {"6", 96}, {"5", 92}, {"4", 85}, {"3", 81}, {"2", 77}, {"1", 70}};
    const auto grupos = textos(g.doc(), 1);
    ASSERT_EQ(grupos.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(grupos[i].texto, celulas[i].texto);
        EXPECT_NEAR(grupos[i].caixa.right(), 6 + celulas[i].direita, 0.01) << i;
    }
    SimboloMilhares.clear();
    SimboloDecimal.clear();
}

} // namespace
