#include "AjudaListagensOrcamento.h"
#include "Formulario.h"

#include "controls/Alert.h"
#include "controls/SelOpta.h"
#include "balances/ui/WLISBALPLA.h"

#include <QCheckBox>

#include <array>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
const FonteTexto Tnr9{QStringLiteral("Times New Roman"), 9};
const FonteTexto Tnr9N{QStringLiteral("Times New Roman"), 9, true};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
constexpr double MX = 284; // A4 landscape less the job's margins

class ImpressaoBalancetePlano : public ListagensOrcamentoTeste {
protected:
    // The window on the chart the test wrote first, the period March to
    // December.
    void abre()
    {
        janela = mostra(WLISBALPLA::abre());
        ASSERT_NE(janela, nullptr);
        janela->txtDataInicial->setConteudoAMD("2026-03-01");
        janela->txtDataFinal->setConteudoAMD("2026-12-31");
    }
    void despesa(const QString& rubrica, const QString& situacao, int valor, const QString& data,
                 const QVariant& centro = QStringLiteral("CC1"))
    {
        Sql::executa(*db,
                     "INSERT INTO movfor (rubrica, situacao, tipo, afecta, valor, data, datafolha, centrocusto) "
                     "VALUES (?, ?, 'FT', '+', ?, ?, ?, ?)",
                     {rubrica, situacao, Montante::deUnidades(valor).paraBD(), data, data, centro});
    }
    // A line: code, title and the six figures (amounts in euros, the
    // percentage as printed).
    static std::vector<Texto> linha(const QString& codigo, const QString& titulo, std::array<int, 5> f,
                                    const QString& percentagem, double y, const FonteTexto& fonte = Tnr9)
    {
        std::vector<Texto> r;
        if (!codigo.isEmpty())
            r.push_back({codigo, fonte, 0, y});
        r.push_back({titulo, fonte, 39, y});
        const double xs[] = {MX - 115, MX - 90, MX - 65, MX - 40, MX - 15};
        for (std::size_t i = 0; i < 5; ++i)
            r.push_back({euros(f[i]), fonte, xs[i], y, Alinha::Direita});
        r.push_back({percentagem, fonte, MX, y, Alinha::Direita});
        return r;
    }
    // A carried or totals line: its label in 10 bold, its figures in 9 bold.
    static std::vector<Texto> soma(const QString& rotulo, std::array<int, 5> f, const QString& percentagem, double y)
    {
        std::vector<Texto> r = linha({}, rotulo, f, percentagem, y, Tnr9N);
        r.front().fonte = Tnr10N;
        return r;
    }
    WLISBALPLA* janela = nullptr;
};

} // namespace

// Every kind with the split: the landscape header with the window's choices
// and the group titles at their fixed places; base and intermediate
// headings regular and not totalled; movement headings bold, 2 mm more
// above and 1 mm more below after their cost-centre lines, whose budget
// stops at the period's end; the closing rule and, 5 mm under it, the
// totals, whose balance and percentage come from the running sums (what
// lies before the period included), not from the column. Under "M" the
// movement headings alone, regular.
TEST_F(ImpressaoBalancetePlano, CabecalhoLinhasDivisaoETotais)
{
    rubrica("01", "Capítulo Um", "B");
    rubrica("01.01", "Divisão", "I");
    rubrica("01.01.01.010101.A", "Material", "M");
    rubrica("02.99", "Último", "M");
    centro("CC1", "Serviços Gerais");
    centro("CC2", "Oficinas");
    centro("CC3", "Armazém");
    movimento({.valor = 1000});
    movimento({.centro = "CC2", .tipo = "R", .valor = 200});
    movimento({.tipo = "A", .valor = 50});
    movimento({.centro = "CC2", .data = "2027-01-01", .valor = 5}); // after the period: the heading's only
    movimento({.conta = "02.99", .centro = {}, .valor = 10});
    despesa("01.01.01.010101.A", "P", 300, "2026-04-01");
    despesa("01.01.01.010101.A", "C", 100, "2026-02-01"); // before the period
    abre();
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Listagem do Plano"});
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida");
    EXPECT_EQ(Alerta.Opcao1, "Ecran");
    EXPECT_EQ(Alerta.Opcao2, "Impressora");
    EXPECT_EQ(doc->nome, "Balancete do Plano");
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_EQ(doc->pagina(1).papel, QSizeF(297, 210));
    std::vector<Texto> esperados = {
        {Entidade, Arial14, MX / 2, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, MX / 2, 20, Alinha::Centro},
        {"Balancete do Plano (Orçamento/Execução)", Arial14, MX / 2, 25, Alinha::Centro},
        {"Rúbrica Inicial.: 01", Courier10, 0, 35},
        {"Rúbrica Final...: 02.99", Courier10, 0, 40},
        {"Centro de Custo.: *", Courier10, 100, 35},
        {"Tipo de Rúbrica.: *", Courier10, 100, 40},
        {"De..............: 01-03-2026 a 31-12-2026", Courier10, 0, 45},
        {"Rúbrica", Tnr10N, 0, 60},
        {"Titulo", Tnr10N, 39, 60},
        {"Dot.Inicial", Tnr10N, MX - 115, 60, Alinha::Direita},
        {"Dot.Revista", Tnr10N, MX - 90, 60, Alinha::Direita},
        {"Cativos", Tnr10N, MX - 65, 60, Alinha::Direita},
        {"Executado", Tnr10N, MX - 40, 60, Alinha::Direita},
        {"Saldo Acum.", Tnr10N, MX - 15, 60, Alinha::Direita},
        {"Per. %", Tnr10N, MX, 60, Alinha::Direita},
        {"Acumulados", Tnr10N, 165, 55, Alinha::Centro},
        {"Movim.Periodo", Tnr10N, 217.5, 55, Alinha::Centro},
    };
    junta(esperados, linha("01", "Capítulo Um", {1005, 1155, 0, 300, 755}, "34,63", 66));
    junta(esperados, linha("01.01", "Divisão", {1005, 1155, 0, 300, 755}, "34,63", 70));
    junta(esperados, linha("01.01.01.010101.A", "Material", {1005, 1155, 0, 300, 755}, "34,63", 76, Tnr9N));
    junta(esperados, linha({}, "CC1 Serviços Gerais", {1000, 950, 0, 300, 550}, "42,11", 80));
    junta(esperados, linha({}, "CC2 Oficinas", {0, 200, 0, 0, 200}, "0,00", 84));
    junta(esperados, linha("02.99", "Último", {10, 10, 0, 0, 10}, "0,00", 91, Tnr9N));
    junta(esperados, soma("Totalizadores :", {1015, 1165, 0, 300, 765}, "34,33", 101));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 190), esperados));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 50, MX, 50, 0.1}, {0, 61, MX, 61, 0.1}, {0, 96, MX, 96, 0.1},
                                    {0, 198, MX, 198, 0.1}}));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);

    janela->L_TIPO->setChave("M");
    doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Tipo de Rúbrica.: M", Courier10, 100, 40}}));
    std::vector<Texto> movimento = linha("01.01.01.010101.A", "Material", {1005, 1155, 0, 300, 755}, "34,63", 66);
    junta(movimento, linha({}, "CC1 Serviços Gerais", {1000, 950, 0, 300, 550}, "42,11", 70));
    junta(movimento, linha({}, "CC2 Oficinas", {0, 200, 0, 0, 200}, "0,00", 74));
    junta(movimento, linha("02.99", "Último", {10, 10, 0, 0, 10}, "0,00", 79));
    junta(movimento, soma("Totalizadores :", {1015, 1165, 0, 300, 765}, "34,33", 89));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 62, 190), movimento));
}

// A movement heading whose line, after its 2 mm, reaches MY - 20 goes to
// y 66 of the next page, after "Transporte :" 2 mm lower with the figures
// of the headings before it, and the footer.
TEST_F(ImpressaoBalancetePlano, QuebraComTransporte)
{
    // A movement heading (68), thirty intermediate ones from 73 to 189,
    // and one more movement heading: 193 + 2.
    for (int i = 1; i <= 32; ++i) {
        const QString codigo = QString("01.%1").arg(i, 3, 10, QChar('0'));
        const bool movimento_ = i == 1 || i == 32;
        rubrica(codigo, QString("Rúbrica %1").arg(i), movimento_ ? "M" : "I");
        if (movimento_)
            movimento({.conta = codigo, .centro = {}, .valor = i * 10});
    }
    despesa("01.001", "P", 4, "2026-01-15", {}); // before the period
    abre();
    janela->L_DIVIDE->setChecked(false);
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    std::vector<Texto> fim1 = linha("01.031", "Rúbrica 31", {0, 0, 0, 0, 0}, "0,00", 189);
    junta(fim1, soma("Transporte :", {10, 10, 0, 0, 6}, "40,00", 197));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 186, 198), fim1));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
    std::vector<Texto> pagina2 = linha("01.032", "Rúbrica 32", {320, 320, 0, 0, 320}, "0,00", 66, Tnr9N);
    junta(pagina2, soma("Totalizadores :", {330, 330, 0, 0, 326}, "1,21", 76));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 2), 62, 190), pagina2));
    EXPECT_TRUE(Formulario::contem(textos(*doc, 2), {{"Acumulados", Tnr10N, 165, 55, Alinha::Centro}}));
}

// The checks before the prompt, in order, each with its field's focus; a
// cancelled prompt prints nothing; a failed read says so and prints nothing.
TEST_F(ImpressaoBalancetePlano, CriteriosEmFaltaCancelarEErroDaBase)
{
    rubrica("01", "Capítulo Um", "B");
    abre();
    verificaCriteriosEmFalta(*janela, janela->RubricaInicial, janela->RubricaFinal, janela->CentroCusto);
    RespostasDialogo r;
    EXPECT_EQ(imprime(*janela, r, {0}), nullptr);
    administra("DROP TABLE movfor");
    EXPECT_EQ(imprime(*janela, r, {1}), nullptr);
    EXPECT_EQ(r.vistos(), 3); // the destination twice, then the error
}
