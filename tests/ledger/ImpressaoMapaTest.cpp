#include "AjudaMapaRecapitulativo.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "printing/CriterioListagem.h"
#include "printing/RenderizadorPagina.h"
#include "ledger/ui/WRecapitul.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>

#include <limits>
#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Tnr12N{QStringLiteral("Times New Roman"), 12, true};
const FonteTexto Tnr10{};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
const FonteTexto Tnr8{QStringLiteral("Times New Roman"), 8};
const FonteTexto Tnr6{QStringLiteral("Times New Roman"), 6};
const QString Titulo = QStringLiteral("Mapa Recapitulativo de Fornecedores");
const QString Rodape = QStringLiteral("Processado por Computador");

class ImpressaoMapa : public MapaTeste {
protected:
    void SetUp() override
    {
        MapaTeste::SetUp();
        janela.reset(WRecapitul::abre());
        ASSERT_NE(janela, nullptr);
        janela->txtDataInicial->setConteudoAMD("2026-02-01");
        janela->txtDataFinal->setConteudoAMD("2026-02-28");
    }
    void TearDown() override
    {
        janela.reset();
        MapaTeste::TearDown();
    }
    const DocumentoImpressao* imprime(RespostasDialogo& r) { return FornecedoresTeste::imprime(*janela, r); }
    void escolhe(const QString& fornecedor)
    {
        janela->Fornecedor->chkTodos->setChecked(false);
        janela->Fornecedor->Codigo->setText(fornecedor);
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    static std::vector<Formulario::Regra> regras(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::regras(doc, pagina, Formulario::MargensJob);
    }
    // The texts above the footer.
    static std::vector<Texto> corpo(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::entre(textos(doc, pagina), 0, 190);
    }
    static QString euros(qint64 centimos) { return Diversos.FDNum(Montante::deCentimos(centimos)); }
    // The three title lines both headers begin with.
    static std::vector<Texto> titulos()
    {
        const double meio = 284 / 2.0;
        return {{Entidade, Tnr12N, meio, 10, Alinha::Centro},
                {"ZOZIRI VADIDUZA ZIR IRUZOR", Tnr12N, meio, 17, Alinha::Centro},
                {Titulo, Tnr12N, meio, 22, Alinha::Centro}};
    }
    static std::vector<Texto> cabecalhoRosto()
    {
        std::vector<Texto> t = titulos();
        const std::pair<const char*, double> colunas[] = {{"Nome do Fornecedor", 0}, {"Morada", 60},
                                                          {"Cod.Post.", 120},        {"Localidade", 140},
                                                          {"NºContrib.", 180},       {"Telefone", 205}};
        for (const auto& [titulo, x] : colunas)
            t.push_back({titulo, Tnr10N, x, 30});
        return t;
    }
    static std::vector<Texto> cabecalhoMapa()
    {
        std::vector<Texto> t = titulos();
        const std::pair<const char*, double> colunas[] = {
            {"Nome do Fornecedor", 0}, {"Contrib.", 65},  {"Data", 85},      {"NºFactura", 105},
            {"Total Fact.", 155},      {"Nº Folha", 160}, {"D. Folha", 180}, {"Requisições", 200}};
        for (const auto& [titulo, x] : colunas)
            t.push_back({titulo, Tnr10N, x, 30, x == 155 ? Alinha::Direita : Alinha::Esquerda});
        return t;
    }
    static void junta(std::vector<Texto>& a, const std::vector<Texto>& b) { a.insert(a.end(), b.begin(), b.end()); }
    // A supplier's total line at y and its rule 4 mm below.
    static std::vector<Texto> total(qint64 centimos, double y)
    {
        return {{"Total do Fornecedor.:", Tnr10N, 90, y}, {euros(centimos), Tnr10N, 155, y, Alinha::Direita}};
    }
    static Formulario::Regra regua(double y) { return {0, y, 284, y, 0.1}; }

    std::unique_ptr<WRecapitul> janela;
};

// "Discriminado": the cover list on page 1, one row a supplier with its
// rule 5 mm below; the map from page 2, each supplier's line in Times New
// Roman 10, its documents in 8 with their requisitions in 6, its total line
// and rule; every page with its footer and "Página: n / N".
TEST_F(ImpressaoMapa, RostoEMapaDiscriminado)
{
    ficha({codigo(1), "Papelaria Central", "9500-100", "501234567", "Rua Direita, 12", "296123456"});
    ficha({codigo(2), "Empresa de Construções e Obras Públicas do Arquipélago, Limitada", "9500-100", "502000000"});
    linha({.numero = "F1", .centimos = 12345});
    linha({.numero = "F2", .centimos = 1000, .data = "2026-02-20", .folha = "0000000014",
           .dataFolha = "2026-02-25"});
    linha({.fornecedor = codigo(2), .numero = "B1", .centimos = 50000});
    ligacao(codigo(1), "FT", "F1", "0000000007");
    ligacao(codigo(1), "FT", "F1", "0000000003");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.textos(), QStringList{Titulo});
    EXPECT_EQ(r.titulos(), QStringList{Titulo});
    ASSERT_EQ(doc->numeroPaginas(), 2);

    std::vector<Texto> rosto = cabecalhoRosto();
    junta(rosto, {{"Papelaria Central", Tnr10, 0, 40},
                  {"Rua Direita, 12", Tnr10, 60, 40},
                  {"9500-100", Tnr10, 126, 40},
                  {"Ponta Delgada", Tnr10, 140, 40},
                  {"501234567", Tnr10, 180, 40},
                  {"296123456", Tnr10, 205, 40},
                  {"9500-100", Tnr10, 126, 50},
                  {"Ponta Delgada", Tnr10, 140, 50},
                  {"502000000", Tnr10, 180, 50}});
    EXPECT_TRUE(Formulario::contem(corpo(*doc, 1), rosto));
    EXPECT_EQ(corpo(*doc, 1).size(), rosto.size() + 1); // and the second name, cut
    EXPECT_TRUE(Formulario::iguais(regras(*doc, 1), {regua(25), regua(32), regua(45), regua(55), regua(198)}));

    std::vector<Texto> mapa = cabecalhoMapa();
    junta(mapa, {{"Papelaria Central", Tnr10, 0, 40},
                 {"501234567", Tnr10, 65, 40},
                 {"10-02-2026", Tnr8, 85, 44},
                 {"F1", Tnr8, 105, 44},
                 {euros(12345), Tnr8, 155, 44, Alinha::Direita},
                 {"0000000012", Tnr8, 160, 44},
                 {"15-02-2026", Tnr8, 180, 44},
                 {"(0000000007),(0000000003)", Tnr6, 200, 44},
                 {"20-02-2026", Tnr8, 85, 48},
                 {"F2", Tnr8, 105, 48},
                 {euros(1000), Tnr8, 155, 48, Alinha::Direita},
                 {"0000000014", Tnr8, 160, 48},
                 {"25-02-2026", Tnr8, 180, 48},
                 {"502000000", Tnr10, 65, 62},
                 {"B1", Tnr8, 105, 66}});
    junta(mapa, total(13345, 54));
    junta(mapa, total(50000, 72));
    EXPECT_TRUE(Formulario::contem(corpo(*doc, 2), mapa));
    EXPECT_TRUE(Formulario::iguais(regras(*doc, 2), {regua(32), regua(58), regua(76), regua(198)}));

    // The long name cut with "..." in each part.
    for (const auto& [pagina, y] : {std::pair(1, 50.0), std::pair(2, 62.0)}) {
        const auto nomes = Formulario::entre(textos(*doc, pagina), y - 0.5, y + 0.5);
        ASSERT_FALSE(nomes.empty());
        EXPECT_TRUE(nomes.front().texto.startsWith("Empresa de Constru"));
        EXPECT_TRUE(nomes.front().texto.endsWith("..."));
    }
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(doc->textos(p).filter(Rodape).size(), 1);
        EXPECT_TRUE(doc->textos(p).contains(QString("Página: %1 / 2").arg(p)));
    }
}

// "Resumo": the same cover list; the map has each supplier's line, total
// line and rule only. A supplier below the minimum is in neither part, one
// exactly at it in both.
TEST_F(ImpressaoMapa, ResumoEMinimo)
{
    ficha({codigo(1), "Alfa", "9500-100", "501"});
    ficha({codigo(2), "Beta", "9500-100", "502"});
    ficha({codigo(3), "Gama", "9500-100", "503"});
    linha({.numero = "A1", .centimos = 5000});
    linha({.numero = "A2", .centimos = 5000});
    linha({.fornecedor = codigo(2), .numero = "B1", .centimos = 9999});
    linha({.fornecedor = codigo(3), .numero = "G1", .centimos = 20000});
    ligacao(codigo(1), "FT", "A1", "0000000007");
    janela->ValRec->setValor(Montante::deUnidades(100));
    janela->Res->setChecked(true);
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    std::vector<Texto> rosto = cabecalhoRosto();
    junta(rosto, {{"Alfa", Tnr10, 0, 40},
                  {"9500-100", Tnr10, 126, 40},
                  {"Ponta Delgada", Tnr10, 140, 40},
                  {"501", Tnr10, 180, 40},
                  {"Gama", Tnr10, 0, 50},
                  {"9500-100", Tnr10, 126, 50},
                  {"Ponta Delgada", Tnr10, 140, 50},
                  {"503", Tnr10, 180, 50}});
    EXPECT_TRUE(Formulario::iguais(corpo(*doc, 1), rosto));
    std::vector<Texto> mapa = cabecalhoMapa();
    junta(mapa, {{"Alfa", Tnr10, 0, 40}, {"501", Tnr10, 65, 40}});
    junta(mapa, total(10000, 46));
    junta(mapa, {{"Gama", Tnr10, 0, 54}, {"503", Tnr10, 65, 54}});
    junta(mapa, total(20000, 60));
    EXPECT_TRUE(Formulario::iguais(corpo(*doc, 2), mapa));
    EXPECT_TRUE(Formulario::iguais(regras(*doc, 2), {regua(32), regua(50), regua(64), regua(198)}));
}

// The map breaks before a document row at line 175 or more, shown or not:
// a row at 174 stays on its page, the next opens the following one at 40.
// A supplier's line and its total line are never moved: in "Resumo" the
// eleventh supplier's line stands at 180 and its total goes over the break.
// With no supplier in the postal-code table there is no cover list.
TEST_F(ImpressaoMapa, QuebrasDoMapa)
{
    for (int f = 1; f <= 11; ++f)
        ficha({codigo(f), QString("Fornecedor %1").arg(f), "0000-000"});
    // Supplier 1: one document, the next supplier's line at 58 and its
    // documents from 62: the 29th at 174.
    linha({.numero = "A"});
    for (int i = 1; i <= 30; ++i)
        linha({.fornecedor = codigo(2), .numero = QString("D%1").arg(i)});
    for (int f = 3; f <= 11; ++f)
        linha({.fornecedor = codigo(f), .numero = "U"});
    {
        SCOPED_TRACE("Discriminado");
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 3);
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Fornecedor 2", Tnr10, 0, 58},
                                                          {"D1", Tnr8, 105, 62},
                                                          {"D29", Tnr8, 105, 174}}));
        std::vector<Texto> segunda = cabecalhoMapa();
        junta(segunda, {{"D30", Tnr8, 105, 40}});
        junta(segunda, total(30 * 10000, 46));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2), segunda));
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(doc->textos(p).filter(Rodape).size(), 1);
            EXPECT_TRUE(doc->textos(p).contains(QString("Página: %1 / 3").arg(p)));
        }
    }
    {
        SCOPED_TRACE("Resumo");
        janela->Res->setChecked(true);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        // 14 mm a supplier from 40, the first two with totals of 1 and 30 documents.
        std::vector<Texto> primeira = {{"Fornecedor 10", Tnr10, 0, 166}, {"Fornecedor 11", Tnr10, 0, 180}};
        junta(primeira, total(10000, 172));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), primeira));
        EXPECT_TRUE(Formulario::contem(regras(*doc, 1), {regua(176)}));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2), total(10000, 42)));
        EXPECT_TRUE(Formulario::contem(regras(*doc, 2), {regua(46)}));
    }
}

// The cover list breaks when its line reaches MY - 15: sixteen rows from 40
// to 190 on its first page, the seventeenth at 40 on the next; the map
// starts on a page of its own after it.
TEST_F(ImpressaoMapa, QuebraDoRosto)
{
    for (int f = 1; f <= 17; ++f) {
        ficha({codigo(f), QString("Fornecedor %1").arg(f)});
        linha({.fornecedor = codigo(f)});
    }
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(r);
    ASSERT_NE(doc, nullptr);
    ASSERT_GT(doc->numeroPaginas(), 3);
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Fornecedor 16", Tnr10, 0, 190}}));
    EXPECT_FALSE(doc->textos(1).contains("Fornecedor 17"));
    std::vector<Texto> segunda = cabecalhoRosto();
    junta(segunda, {{"Fornecedor 17", Tnr10, 0, 40},
                    {"9500-100", Tnr10, 126, 40},
                    {"Ponta Delgada", Tnr10, 140, 40}});
    EXPECT_TRUE(Formulario::iguais(corpo(*doc, 2), segunda));
    EXPECT_TRUE(Formulario::contem(textos(*doc, 3), {{"Contrib.", Tnr10N, 65, 30}, {"Fornecedor 1", Tnr10, 0, 40}}));
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(doc->textos(p).filter(Rodape).size(), 1);
}

// A chosen supplier is the only one in both parts; one that does not reach
// the minimum leaves a cover page and a map page with their headers and
// footers only.
TEST_F(ImpressaoMapa, FornecedorEscolhido)
{
    ficha({codigo(1), "Alfa"});
    ficha({codigo(2), "Beta"});
    linha({.centimos = 20000});
    linha({.fornecedor = codigo(2), .numero = "B1", .centimos = 5000});
    janela->ValRec->setValor(Montante::deUnidades(100));
    struct Caso {
        QString escolhido;
        QStringList nomes; // in each part
    };
    for (const Caso& c : {Caso{codigo(1), {"Alfa"}}, Caso{codigo(2), {}}}) {
        SCOPED_TRACE(c.escolhido.toStdString());
        escolhe(c.escolhido);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        // A cover row of three texts; a map line, one document of five and a total line.
        EXPECT_EQ(corpo(*doc, 1).size(), cabecalhoRosto().size() + 3 * c.nomes.size());
        EXPECT_EQ(corpo(*doc, 2).size(), cabecalhoMapa().size() + 8 * c.nomes.size());
        for (int p = 1; p <= 2; ++p) {
            for (const QString& nome : c.nomes)
                EXPECT_TRUE(doc->textos(p).contains(nome));
            EXPECT_FALSE(doc->textos(p).contains("Beta"));
            EXPECT_EQ(doc->textos(p).filter(Rodape).size(), 1);
        }
    }
}

// No processed line in the period: the message and no question. Cancelled
// at the question: nothing. Lines that cannot be read: the error, no question.
TEST_F(ImpressaoMapa, SemMovimentosCancelarEErro)
{
    ficha({codigo(1), "Alfa"});
    linha({.data = "2026-03-01"});
    RespostasDialogo r;
    EXPECT_EQ(imprime(r), nullptr);
    EXPECT_EQ(r.textos(), QStringList{"Não Existem Movimentos a Processar"});

    linha({});
    RespostasDialogo cancela;
    EXPECT_EQ(FornecedoresTeste::imprime(*janela, cancela, {0}), nullptr);
    EXPECT_EQ(cancela.titulos(), QStringList{Titulo});
    EXPECT_EQ(previsao(), nullptr);

    administra("DROP TABLE ligacao");
    RespostasDialogo erro;
    EXPECT_EQ(imprime(erro), nullptr);
    ASSERT_EQ(erro.vistos(), 1);
    EXPECT_NE(erro.textos().at(0), Titulo);
    EXPECT_NE(erro.textos().at(0), "Não Existem Movimentos a Processar");
}

// The period is read as stored dates, whatever the regional separator: the
// cover list lists the same suppliers with "/" as with "-".
TEST_F(ImpressaoMapa, SeparadorDeDatasRegional)
{
    ficha({codigo(1), "Alfa"});
    linha({});
    for (const QString sep : {"/", "-"}) {
        SCOPED_TRACE(sep.toStdString());
        SepData = SepDataWindows = sep;
        FormatoDataCurta = "dd" + sep + "MM" + sep + "yyyy";
        janela->txtDataInicial->setConteudoAMD("2026-02-01");
        janela->txtDataFinal->setConteudoAMD("2026-02-28");
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Alfa", Tnr10, 0, 40}}));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2), {{"10" + sep + "02" + sep + "2026", Tnr8, 85, 44}}));
    }
}

// Large supplier totals, up to the largest a field takes, read apart on the
// exported PDF: a word of its own where a smaller one ends, clear of
// "Total do Fornecedor.:".
TEST_F(ImpressaoMapa, TotaisLargosLegiveisNoPdf)
{
    ficha({codigo(1), "Alfa"});
    janela->Res->setChecked(true);
    const qint64 maior = std::numeric_limits<qint64>::max() / 10000 * 100 + 58; // 922.337.203.685.477,58
    for (const qint64 centimos : {qint64(100000000000), qint64(9999999999999), maior}) {
        SCOPED_TRACE(euros(centimos).toStdString());
        Sql::executa(*db, "DELETE FROM movfolha");
        linha({.centimos = centimos});
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(r);
        ASSERT_NE(doc, nullptr);
        const int pagina = doc->numeroPaginas();
        const QString pdf = QDir(pasta()).filePath("mapa.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(*doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, pagina);
        ASSERT_TRUE(palavras);
        EXPECT_TRUE(Formulario::valorAParte(*doc, pagina, *palavras, Formulario::MargensJob, euros(centimos), 1));
    }
}

} // namespace
