#include "AjudaContasGerencia.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "printing/RenderizadorPagina.h"
#include "printing/cPrinter.h"
#include "maps/ui/ImpressaoContasGerencia.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

using ContasGerencia::Folha;
using ContasGerencia::Rubrica;
using Formulario::Alinha;
using Formulario::Caixa;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A10N{Arial, 10, true};
const FonteTexto T10N{Times, 10, true};
const FonteTexto T10{Times, 10};
const FonteTexto T8N{Times, 8, true};
const FonteTexto T7{Times, 7};
constexpr double MX = 197;

// The column headings: x, text, first line's bottom below b.
const std::vector<std::tuple<double, QString, double>> Colunas = {
    {0, "Autoriz. Pag. Nº", 39},
    {30.1, "Ilíquido", 39},
    {60, "Caixa Geral de Aposentações", 37},
    {90, "Caixa de Previdência", 37},
    {120, "Depósito de Garantia e Cauções", 37},
    {150, "Imposto de Rendimento de Pessoas Singulares", 37},
};
// Where the gross and the withholdings of kinds 1 to 4 end, 1 mm left.
constexpr double XValores[] = {57, 87, 117.1, 147.2, 177.3};

Folha folha(const QString& numero, int euros, std::array<int, 4> descontos = {})
{
    Folha f{numero, Montante::deUnidades(euros), {}};
    for (std::size_t t = 0; t < 4; ++t)
        f.descontos[t] = Montante::deUnidades(descontos[t]);
    return f;
}

Rubrica rubrica(const QString& conta, const QString& titulo, std::vector<Folha> folhas)
{
    Rubrica r{conta, titulo, std::move(folhas), {}, {}};
    for (const Folha& f : r.folhas) {
        r.iliquido += f.iliquido;
        for (std::size_t t = 0; t < 4; ++t)
            r.descontos[t] += f.descontos[t];
    }
    return r;
}

// n sheets of 10 with a kind-2 withholding of 1.
std::vector<Folha> folhas(int n)
{
    std::vector<Folha> r;
    for (int i = 1; i <= n; ++i)
        r.push_back(folha(QStringLiteral("%1").arg(i, 10, 10, QChar(u'0')), 10, {0, 1, 0, 0}));
    return r;
}

class MapaGerenciaImpresso : public ContasGerenciaTeste {
protected:
    static ImpressaoContasGerencia::Dados dados(bool cab5 = true)
    {
        ImpressaoContasGerencia::Dados d;
        d.cab[0] = "Região Autónoma";
        d.cab[1] = "Secretaria Regional";
        d.cab[2] = "Direcção Regional";
        d.cab[3] = "Serviço de Contabilidade";
        d.cab[4] = cab5 ? "Divisão de Contas" : "  ";
        d.local = "Ponta Delgada";
        d.dataInicial = "2006-01-01";
        d.dataFinal = "2006-12-31";
        d.dataEmissao = "2007-03-05";
        return d;
    }

    const DocumentoImpressao& desenha(const std::vector<Rubrica>& r, const ImpressaoContasGerencia::Dados& d)
    {
        prt = std::make_unique<cPrinter>();
        EXPECT_EQ(prt->Init(nullptr, "Contas de Gerência", 0, "S", 0), 0);
        prt->setPrintPageNumbers(false);
        EXPECT_EQ(prt->MX(), MX);
        ImpressaoContasGerencia::desenha(*prt, d, r);
        return prt->VSPrinter()->documento();
    }

    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }

    // The page layout's texts, in drawing order, but the column headings.
    static std::vector<Texto> cabecalho(const ImpressaoContasGerencia::Dados& d, int b, int pagina,
                                        const QString& conta, const QString& titulo, const QString& periodo,
                                        const QString& localData)
    {
        std::vector<Texto> t = {
            {d.cab[0], A12N, MX / 2, 27, Alinha::Centro},
            {d.cab[1], A12N, MX / 2, 32, Alinha::Centro},
            {d.cab[2], A10N, MX / 2, 37, Alinha::Centro},
            {d.cab[3], A10N, MX / 2, 42, Alinha::Centro},
        };
        if (b == 47)
            t.push_back({d.cab[4], A10N, MX / 2, 47, Alinha::Centro});
        t.insert(t.end(), {
                              {"Documentos de Despesa - Outros", T10N, 0, b + 10.0},
                              {periodo, T10N, 0, b + 18.0},
                              {"Cap.", T10N, 2, b + 24.0},
                              {"Div.", T10N, 12, b + 24.0},
                              {"SDiv.", T10N, 22, b + 24.0},
                              {"Classificação Económica", T10N, 32, b + 24.0},
                              {conta.mid(0, 2), T10N, 2, b + 30.0},
                              {conta.mid(3, 2), T10N, 12, b + 30.0},
                              {conta.mid(6, 2), T10N, 22, b + 30.0},
                              {conta.mid(9) + " - " + titulo, T10N, 32, b + 30.0},
                              {"Modelo nº 8", T7, 0, 263},
                              {"Página  " + QString::number(pagina), T7, MX - 8, 263, Alinha::Direita},
                              {localData, T10, MX / 2, 268, Alinha::Centro},
                              {QString(46, u'_'), T10, MX / 2, 278, Alinha::Centro},
                          });
        return t;
    }

    // A body or totals line: its caption or sheet number, the gross and the
    // withholdings given ("" blank).
    static std::vector<Texto> linha(const QString& texto, double y, const std::array<QString, 5>& valores,
                                    const FonteTexto& fonte = T10)
    {
        std::vector<Texto> t = {{texto, fonte, 5, y}};
        for (std::size_t c = 0; c < valores.size(); ++c)
            if (!valores[c].isEmpty())
                t.push_back({valores[c], fonte, XValores[c], y, Alinha::Direita});
        return t;
    }

    // Takes the column headings out of a page's texts; each must read whole
    // within its column, centred, from its first line's y.
    static testing::AssertionResult tiraColunas(std::vector<Texto>& vistos, int b)
    {
        std::ostringstream erros;
        for (const auto& [x, titulo, primeira] : Colunas) {
            QStringList partes;
            double y = 1000;
            for (auto t = vistos.begin(); t != vistos.end();) {
                if (t->fonte == T8N && std::abs(t->x - (x + 30.1 / 2)) < 0.01 && t->alinha == Alinha::Centro) {
                    partes << t->texto;
                    y = std::min(y, t->y);
                    t = vistos.erase(t);
                } else {
                    ++t;
                }
            }
            if (partes.join(' ') != titulo || std::abs(y - (b + primeira)) > 0.01)
                erros << "\n  coluna " << x << ": \"" << partes.join('|').toStdString() << "\" a " << y;
        }
        if (erros.str().empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << erros.str();
    }

    std::unique_ptr<cPrinter> prt;
};

} // namespace

// A page as laid out, with and without CAB5 (everything between the heading
// lines and the foot rises by 5 mm): heading lines, title with the period in
// words, the classification (a long title whole), column headings wrapped in
// their columns, boxes, rules, the foot; the worked sheet (175,00 gross,
// 5,00 of kind 1, 10,00 of kind 4, the other two blank); a sheet of zero
// gross still shows it; an empty date of issue leaves the place and ", ".
TEST_F(MapaGerenciaImpresso, PaginaComoDesenhada)
{
    const QString longo = "Aquisição de bens e serviços correntes de conservação e reparação de edifícios";
    for (const bool cab5 : {true, false}) {
        SCOPED_TRACE(cab5 ? "com CAB5" : "sem CAB5");
        const int b = cab5 ? 47 : 42;
        ImpressaoContasGerencia::Dados d = dados(cab5);
        if (!cab5)
            d.dataEmissao.clear();
        const QString titulo = cab5 ? QStringLiteral("Pessoal") : longo;
        const DocumentoImpressao& doc =
            desenha({rubrica("01.01.01.010101.A", titulo,
                             {folha("0000000012", 175, {5, 0, 0, 10}), folha("0000000013", 0, {0, 0, 2, 0})})},
                    d);
        ASSERT_EQ(doc.numeroPaginas(), 1);
        EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));

        std::vector<Texto> esperados =
            cabecalho(d, b, 1, "01.01.01.010101.A", titulo,
                      "Gerência deste 01 de Janeiro de 2006 a 31 de Dezembro de 2006",
                      cab5 ? "Ponta Delgada, 05 de Março de 2007" : "Ponta Delgada, ");
        for (const auto& l : {linha("0000000012", b + 52, {"175,00", "5,00", "", "", "10,00"}),
                              linha("0000000013", b + 56, {"0,00", "", "", "2,00", ""}),
                              linha("Total :", 258, {"175,00", "5,00", "", "2,00", "10,00"}, T10N)})
            esperados.insert(esperados.end(), l.begin(), l.end());
        std::vector<Texto> vistos = textos(doc, 1);
        EXPECT_TRUE(tiraColunas(vistos, b));
        EXPECT_TRUE(Formulario::iguais(vistos, esperados));

        std::vector<Caixa> caixas;
        for (const double y : {b + 18.0, b + 24.0})
            caixas.insert(caixas.end(), {{0, y, 10, 6}, {10, y, 10, 6}, {20, y, 10, 6}, {30, y, MX - 38, 6}});
        for (const auto& [x, t, p] : Colunas)
            caixas.insert(caixas.end(), {{x, b + 32.0, 30.1, 10}, {x, b + 32.0, 30.1, 185}});
        EXPECT_TRUE(Formulario::iguais(Formulario::caixas(doc, 1, Formulario::MargensJob), caixas));
        EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob),
                                       {{0, b + 47.0, MX - 8, b + 47.0, 0.1}, {0, 253, MX - 8, 253, 0.1}}));

        int imagens = 0;
        for (const ItemPagina& item : doc.pagina(1).itens)
            if (const auto* i = std::get_if<ImagemItem>(&item)) {
                ++imagens;
                const QRectF r = i->rect.translated(-Formulario::MargemEsquerdaJob, 0);
                EXPECT_NEAR(r.left(), 82, 0.01);
                EXPECT_NEAR(r.top(), 10, 0.01);
            }
        EXPECT_EQ(imagens, 1);
    }
}

// Where a heading's sheets break: a body line below y 250 goes to the next
// page after "Sub Total :" at 258; the next page carries "Transporte :" on
// the rule under its column headings (b + 47) and goes on at b + 52. 38
// lines a page with CAB5, 40 without.
TEST_F(MapaGerenciaImpresso, QuebrasDePagina)
{
    struct Caso {
        bool cab5;
        int folhas;
        int paginas;
        double ultimaY; // the last sheet's line, on the last page
    };
    const Caso casos[] = {
        {true, 38, 1, 247}, {true, 39, 2, 99}, {true, 76, 2, 247},
        {true, 77, 3, 99},  {false, 40, 1, 250}, {false, 41, 2, 94},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.cab5 ? "com CAB5, " : "sem CAB5, ") + std::to_string(c.folhas));
        const int b = c.cab5 ? 47 : 42;
        const int porPagina = c.cab5 ? 38 : 40;
        const DocumentoImpressao& doc = desenha({rubrica("01.01.01.010101.A", "Pessoal", folhas(c.folhas))},
                                                dados(c.cab5));
        ASSERT_EQ(doc.numeroPaginas(), c.paginas);
        for (int p = 1; p <= c.paginas; ++p) {
            SCOPED_TRACE(p);
            const std::vector<Texto> t = textos(doc, p);
            EXPECT_TRUE(Formulario::contem(t, {{"Página  " + QString::number(p), T7, MX - 8, 263, Alinha::Direita},
                                               {"Documentos de Despesa - Outros", T10N, 0, b + 10.0}}));
            const int antes = porPagina * (p - 1);
            const QString sub = Diversos.FDNum(Montante::deUnidades(10 * antes), 2);
            const QString subDesconto = Diversos.FDNum(Montante::deUnidades(antes), 2);
            std::vector<Texto> esperados;
            if (p > 1)
                esperados = linha("Transporte :", b + 47, {sub, "", subDesconto, "", ""}, T10N);
            const int naPagina = std::min(porPagina, c.folhas - antes);
            for (int i = 0; i < naPagina; ++i) {
                const auto l = linha(QStringLiteral("%1").arg(antes + i + 1, 10, 10, QChar(u'0')), b + 52 + 4 * i,
                                     {"10,00", "", "1,00", "", ""});
                esperados.insert(esperados.end(), l.begin(), l.end());
            }
            const int ate = antes + naPagina;
            const auto fim = linha(p < c.paginas ? "Sub Total :" : "Total :", 258,
                                   {Diversos.FDNum(Montante::deUnidades(10 * ate), 2), "",
                                    Diversos.FDNum(Montante::deUnidades(ate), 2), "", ""},
                                   T10N);
            esperados.insert(esperados.end(), fim.begin(), fim.end());
            // The body: everything drawn after the signature line.
            std::vector<Texto> corpo;
            bool depois = false;
            for (const Texto& x : t) {
                if (depois)
                    corpo.push_back(x);
                depois = depois || x.texto == QString(46, u'_');
            }
            EXPECT_TRUE(Formulario::iguais(corpo, esperados));
            if (p == c.paginas) {
                // The last sheet's three texts, then the three of "Total :".
                ASSERT_GE(corpo.size(), 6u);
                EXPECT_NEAR(corpo[corpo.size() - 6].y, c.ultimaY, 0.01);
            }
        }
    }
}

// Each heading starts a page of its own and the pages are numbered through
// the map; a heading without sheets in the period still gets its page with
// a zero "Total :". No heading, no page drawn.
TEST_F(MapaGerenciaImpresso, RubricasEPaginas)
{
    const DocumentoImpressao& doc = desenha({rubrica("01.01.01.010101.A", "Pessoal", folhas(39)),
                                             rubrica("01.02.03.020202.B", "Rendas", {})},
                                            dados());
    ASSERT_EQ(doc.numeroPaginas(), 3);
    const std::pair<QString, QString> classificacao[] = {
        {"01", "010101.A - Pessoal"}, {"01", "010101.A - Pessoal"}, {"02", "020202.B - Rendas"}};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(Formulario::contem(textos(doc, p),
                                       {{"Página  " + QString::number(p), T7, MX - 8, 263, Alinha::Direita},
                                        {classificacao[p - 1].first, T10N, 12, 77},
                                        {classificacao[p - 1].second, T10N, 32, 77}}));
    }
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(doc, 3), 95, 260), linha("Total :", 258, {"0,00", "", "", "", ""}, T10N)));

    const DocumentoImpressao& vazio = desenha({}, dados());
    ASSERT_EQ(vazio.numeroPaginas(), 1);
    EXPECT_TRUE(vazio.pagina(1).itens.empty());
}

// The exported PDF holds the header, the worked sheet and the foot where
// the record puts them.
TEST_F(MapaGerenciaImpresso, NoPdf)
{
    const ImpressaoContasGerencia::Dados d = dados();
    const DocumentoImpressao& doc =
        desenha({rubrica("01.01.01.010101.A", "Pessoal", {folha("0000000012", 175, {5, 0, 0, 10})})}, d);
    const QString pdf = QDir(pasta()).filePath("gerencia.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    std::vector<Texto> esperados =
        cabecalho(d, 47, 1, "01.01.01.010101.A", "Pessoal",
                  "Gerência deste 01 de Janeiro de 2006 a 31 de Dezembro de 2006", "Ponta Delgada, 05 de Março de 2007");
    for (const auto& l : {linha("0000000012", 99, {"175,00", "5,00", "", "", "10,00"}),
                          linha("Total :", 258, {"175,00", "5,00", "", "", "10,00"}, T10N)})
        esperados.insert(esperados.end(), l.begin(), l.end());
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras, esperados, Formulario::MargensJob));
}

// Large amounts, up to the largest a field takes, read apart in the exported
// PDF, on a sheet's line and on "Total :": each a word of its own where a
// smaller one ends, within its column's rules, clear of the sheet's number.
// An ordinary amount prints as before, in the map's 10 points.
TEST_F(MapaGerenciaImpresso, ValoresLargosLegiveisNoPdf)
{
    const double margem = Formulario::MargemEsquerdaJob;
    const Montante maior = Montante::deBruto(std::numeric_limits<int64_t>::max());
    for (const Montante v : {Montante::deUnidades(175), *Montante::deTexto("99999999999.99"), maior, -maior}) {
        const QString texto = Diversos.FDNum(v, 2);
        SCOPED_TRACE(texto.toStdString());
        Folha f{"0000000012", v, {v, v, v, v}};
        const DocumentoImpressao& doc = desenha({rubrica("01.01.01.010101.A", "Pessoal", {f})}, dados());
        if (v.abs() < Montante::deUnidades(1000)) {
            std::vector<Texto> esperados = linha("0000000012", 99, {texto, texto, texto, texto, texto});
            const std::vector<Texto> t = linha("Total :", 258, {texto, texto, texto, texto, texto}, T10N);
            esperados.insert(esperados.end(), t.begin(), t.end());
            EXPECT_TRUE(Formulario::contem(textos(doc, 1), esperados));
        }
        const QString pdf = QDir(pasta()).filePath("gerencia.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, 1);
        ASSERT_TRUE(palavras);
        const std::pair<double, QStringList> linhas[] = {{99, {"0000000012"}}, {258, {"Total", ":"}}};
        for (const auto& [y, inicio] : linhas) {
            SCOPED_TRACE(y);
            const std::vector<Formulario::Palavra> vistas = Formulario::linhaPdf(*palavras, y);
            QStringList vistos;
            for (const Formulario::Palavra& p : vistas)
                vistos << p.texto;
            ASSERT_EQ(vistos, inicio + QStringList(5, texto));
            // The first column's text ends before the gross begins.
            EXPECT_LT(vistas[std::size_t(inicio.size() - 1)].xMax, vistas[std::size_t(inicio.size())].xMin);
            for (std::size_t c = 0; c < 5; ++c) {
                const Formulario::Palavra& p = vistas[std::size_t(inicio.size()) + c];
                EXPECT_GE(p.xMin - margem, std::get<0>(Colunas[c + 1])) << c;
                EXPECT_NEAR(p.xMax - margem, XValores[c] - 1, 0.3) << c;
            }
        }
    }
}
