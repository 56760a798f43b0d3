#include "AjudaListagensOrcamento.h"
#include "Formulario.h"

#include "controls/Alert.h"
#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "planlistings/ui/wlisorca.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
const FonteTexto Tnr9{QStringLiteral("Times New Roman"), 9};
const FonteTexto Tnr9N{QStringLiteral("Times New Roman"), 9, true};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
const QString Transporte = QStringLiteral("Transporte.................................: ");
const QString Totalizadores = QStringLiteral("Totalizadores..............................: ");

class ImpressaoPlanoOrcamento : public ListagensOrcamentoTeste {
protected:
    // The window on the chart the test wrote first, the period the year.
    void abre()
    {
        janela = mostra(wlisorca::abre());
        ASSERT_NE(janela, nullptr);
        janela->txtDataFinal->setConteudoAMD("2026-12-31");
    }
    // A heading's line: code, title and both amounts.
    static std::vector<Texto> linha(const QString& codigo, const QString& titulo, int inicial, int revista,
                                    double y, const FonteTexto& f = Tnr9)
    {
        std::vector<Texto> r;
        if (!codigo.isEmpty())
            r.push_back({codigo, f, 0, y});
        r.push_back({titulo, f, 39, y});
        r.push_back({euros(inicial), f, 155, y, Alinha::Direita});
        r.push_back({euros(revista), f, 197, y, Alinha::Direita});
        return r;
    }
    wlisorca* janela = nullptr;
};

} // namespace

// Every kind with the split: the header with the window's choices; base and
// intermediate headings with the sums under their code, regular and not
// totalled; movement headings with their own rows, bold, 2 mm more above
// and 1 mm more below after their split lines (cost centres with figures,
// never totalled); the closing rule and the totals 5 mm below it.
TEST_F(ImpressaoPlanoOrcamento, CabecalhoRubricasDivisaoETotais)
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
    movimento({.conta = "02.99", .centro = {}, .valor = 10});
    abre();
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Listagem do Plano"});
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida");
    EXPECT_EQ(Alerta.Opcao1, "&Ecran");
    EXPECT_EQ(Alerta.Opcao2, "&Impressora");
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const double meio = 197 / 2.0;
    std::vector<Texto> esperados = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Listagem do Plano (Orçamento)", Arial14, meio, 25, Alinha::Centro},
        {"Rúbrica Inicial.: 01", Courier10, 0, 35},
        {"Rúbrica Final...: 02.99", Courier10, 0, 40},
        {"Centro de Custo.: *", Courier10, 100, 35},
        {"Tipo de Rúbrica.: *", Courier10, 100, 40},
        {"De............: 01-01-2026  a  31-12-2026", Courier10, 0, 45},
        {"Rúbrica", Tnr10N, 0, 55},
        {"Título", Tnr10N, 39, 55},
        {"Dotação Inicial", Tnr10N, 155, 55, Alinha::Direita},
        {"Revisão", Tnr10N, 197, 55, Alinha::Direita},
    };
    junta(esperados, linha("01", "Capítulo Um", 1000, 1150, 62));
    junta(esperados, linha("01.01", "Divisão", 1000, 1150, 66));
    junta(esperados, linha("01.01.01.010101.A", "Material", 1000, 1150, 72, Tnr9N));
    junta(esperados, linha({}, "CC1 Serviços Gerais", 1000, 950, 76));
    junta(esperados, linha({}, "CC2 Oficinas", 0, 200, 80));
    junta(esperados, linha("02.99", "Último", 10, 10, 87, Tnr9N));
    junta(esperados, linha({}, Totalizadores, 1010, 1160, 97, Tnr9N));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 280), esperados));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 50, 197, 50, 0.1}, {0, 57, 197, 57, 0.1}, {0, 92, 197, 92, 0.1},
                                    {0, 285, 197, 285, 0.1}}));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
    EXPECT_EQ(doc->nome, "Listagem do Plano (Orçamento)");
}

// The checks before the prompt, in order, each with its field's focus; then
// a failed read says so and prints nothing.
TEST_F(ImpressaoPlanoOrcamento, CriteriosEmFaltaEErroDaBase)
{
    rubrica("01", "Capítulo Um", "B");
    abre();
    verificaCriteriosEmFalta(*janela, janela->RubricaInicial, janela->RubricaFinal, janela->CentroCusto);
    administra("DROP TABLE movplano");
    RespostasDialogo r;
    r.responde(1);
    janela->cmdImprimir->click();
    ASSERT_EQ(r.vistos(), 2); // the destination, then the error
    EXPECT_EQ(previsao(), nullptr);
}

// A movement heading whose line, after its 2 mm, reaches MY - 20 goes to
// the next page at y 62, after the carried line at MY - 16 with the totals
// of the headings before it; nothing selected gives the rule at 62 and zero
// totals at 67.
TEST_F(ImpressaoPlanoOrcamento, QuebraComTransporteENadaSeleccionado)
{
    // Two movement headings (64, 71), fifty intermediate ones from 76 to
    // 272, and one more movement heading: 276 + 2 breaks.
    for (int i = 1; i <= 53; ++i) {
        const QString codigo = QString("01.%1").arg(i, 3, 10, QChar('0'));
        const bool movimento_ = i <= 2 || i == 53;
        rubrica(codigo, QString("Rúbrica %1").arg(i), movimento_ ? "M" : "I");
        if (movimento_)
            movimento({.conta = codigo, .centro = {}, .valor = i});
    }
    abre();
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    std::vector<Texto> fim1 = linha("01.052", "Rúbrica 52", 0, 0, 272);
    junta(fim1, linha({}, Transporte, 3, 3, 281, Tnr9N));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 270, 282), fim1));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
    std::vector<Texto> pagina2 = linha("01.053", "Rúbrica 53", 53, 53, 62, Tnr9N);
    junta(pagina2, linha({}, Totalizadores, 56, 56, 72, Tnr9N));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 2), 60, 280), pagina2));
    EXPECT_TRUE(Formulario::contem(textos(*doc, 2), {{"Rúbrica", Tnr10N, 0, 55}}));
    EXPECT_TRUE(Formulario::contem(Formulario::regras(*doc, 2, Formulario::MargensJob), {{0, 67, 197, 67, 0.1}}));

    janela->RubricaInicial->Codigo->setText("05");
    janela->RubricaFinal->Codigo->setText("09");
    doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 60, 280),
                                   linha({}, Totalizadores, 0, 0, 67, Tnr9N)));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 50, 197, 50, 0.1}, {0, 57, 197, 57, 0.1}, {0, 62, 197, 62, 0.1},
                                    {0, 285, 197, 285, 0.1}}));
}
