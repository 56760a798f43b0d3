#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"

#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "core/TextoImpresso.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "sheets/AssinaturasFolha.h"
#include "sheets/ObservacoesFolha.h"
#include "sheets/ui/ImpressaoFolhaA4.h"
#include "sheets/ui/WImpFolha.h"

#include <memory>

using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Folha = QStringLiteral("0000000007");
const QString Nota =
    QStringLiteral("NOTA - O Responsável pelo processamento deverá rubricar o final das Observações");
const QString Iliquido = QStringLiteral("Importa esta folha na quantia ilíquida de :");
const QString Liquido = QStringLiteral("Importa esta folha na quantia líquida de :");

const FonteTexto C12N{"courier new", 12, true};
const FonteTexto C12{"courier new", 12};
const FonteTexto C10N{"courier new", 10, true};
const FonteTexto C10{"courier new", 10};
const FonteTexto T10{"Times New Roman", 10};

// The observations page drawn on the print window's job, opened as the A4
// driver opens it.
class ObservacoesFolhaA4 : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        PreencheMeses();
        AssinaturasFolha{"Rui", "O Director", "Ana", "Ponta Delgada"}.grava(*db);
        janela.reset(WImpFolha::abre());
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override
    {
        janela.reset();
        FolhasTeste::TearDown();
    }
    void linhaFolha(const QString& conta, const QString& fornecedor, const QString& afecta, int64_t descv = 0,
                    const QString& datafolha = QStringLiteral("2006-03-07"))
    {
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, conta, fornecedor, afecta, valor, descv, natureza, datafolha) "
                     "VALUES (?, ?, ?, ?, ?, ?, 'F', ?)",
                     {Folha, conta, fornecedor, afecta, Montante::deCentimos(10000).paraBD(),
                      Montante::deCentimos(descv).paraBD(), datafolha});
    }
    void observacoes(const QString& conta, const QString& fornecedor, const QStringList& linhas)
    {
        ObservacoesFolha::le(*db, ObservacoesFolha::Chave::porFornecedor(Folha, conta, fornecedor))
            .grava(*db, linhas);
    }
    void textoEspecial(const QString& texto)
    {
        Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES (?, ?)", {Folha, texto});
    }
    // Heading A with suppliers S1 and S2, heading B with S3.
    static CCRubricas arvore()
    {
        CCRubricas r;
        CRubricas& a = r.Add("A", "");
        a.CCFornecedores.Add("S1", "", "", "", "", "", "", "", false);
        a.CCFornecedores.Add("S2", "", "", "", "", "", "", "", false);
        r.Add("B", "").CCFornecedores.Add("S3", "", "", "", "", "", "", "", false);
        return r;
    }
    const DocumentoImpressao& imprime(const CCRubricas& a = arvore(), Montante total = Montante::deCentimos(10000))
    {
        cPrinter& prt = janela->PrtFolha();
        EXPECT_EQ(prt.Init(nullptr, "Folha de Pagamentos a Fornecedores", 0, "S", 0, ControloImpressao::PapelA4), 0);
        const OpcoesImpressaoFolha opcoes = janela->opcoesImpressao();
        const ValoresFolhaImpressa valores = janela->leValores(Folha, total, {}, a, false, true);
        ImpressaoFolhaA4(prt, opcoes, valores, 10, 10).ObservacoesFolhaA4();
        return prt.VSPrinter()->documento();
    }
    std::vector<Texto> textos(int pagina = 1)
    {
        return Formulario::textos(janela->PrtFolha().VSPrinter()->documento(), pagina, Formulario::MargensJob);
    }
    static double yDe(const std::vector<Texto>& t, const QString& texto)
    {
        for (const Texto& x : t)
            if (x.texto == texto)
                return x.y;
        return -1;
    }
    // The words of an amount as the page prints them: lines of 80.
    static QString palavras(Montante m) { return LinhasPorExtenso(m, 80).value(0); }

    std::unique_ptr<WImpFolha> janela;
};

// The three worked pages: nothing to observe; one pair's row of two lines on
// a sheet with a withholding (numbered 3-: every pair of the tree counts);
// a special text of three lines.
TEST_F(ObservacoesFolhaA4, PosicoesDosTresConteudos)
{
    struct Caso {
        const char* nome;
        double responsavel, bruto, liquido, localData, assina, regra, selo, nome2;
    };
    const Caso casos[] = {{"vazia", 31, 51, -1, 69, 89, 106, 111, 115},
                          {"bloco", 42, 62, 75, 93, 113, 130, 135, 139},
                          {"texto", 33, 53, -1, 71, 91, 108, 113, 117}};
    const Montante cem = Montante::deCentimos(10000);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"movfolha", "folhaobs", "folhatexto"})
            Sql::executa(*db, QStringLiteral("DELETE FROM %1").arg(t));
        const std::string nome = c.nome;
        linhaFolha("B", "S3", "+", nome == "bloco" ? 500 : 0);
        if (nome == "bloco")
            observacoes("B", "S3", {"linha um", "", "  linha dois"});
        if (nome == "texto")
            textoEspecial("um\r\ndois\r\ntres");
        imprime();
        const std::vector<Texto> t = textos();
        std::vector<Texto> esperados = {
            {"OBSERVAÇÕES", C12N, (210 - Formulario::MargemEsquerdaJob - 7) / 2, 8, Formulario::Alinha::Centro},
            {"Rui", C12N, 70, c.responsavel},
            {Iliquido, C10, 10, c.bruto},
            {palavras(cem), C10N, 10, c.bruto + 4},
            {"Ponta Delgada , 7 de Março de 2006", C10, 10, c.localData},
            {"O Director", C12, 70, c.assina},
            {"(assinatura autenticada com selo branco)", C10, 70, c.selo},
            {"Ana", C10, 70, c.nome2},
            {Nota, C10, 10, 297 - 10},
        };
        if (c.liquido > 0) {
            esperados.push_back({Liquido, C10, 10, c.liquido});
            esperados.push_back({palavras(Montante::deCentimos(9500)), C10N, 10, c.liquido + 4});
        }
        if (nome == "bloco") {
            esperados.push_back({"3-", C10, 0, 18});
            esperados.push_back({"linha um", C10, 10, 18});
            esperados.push_back({"  linha dois", C10, 10, 22});
        }
        if (nome == "texto") {
            esperados.push_back({"um", T10, 6, 18});
            esperados.push_back({"tres", T10, 6, 26});
        }
        EXPECT_TRUE(Formulario::contem(t, esperados, 0.05));
        EXPECT_EQ(yDe(t, Liquido) > 0, c.liquido > 0);
        EXPECT_TRUE(Formulario::contem(Formulario::regras(janela->PrtFolha().VSPrinter()->documento(), 1,
                                                          Formulario::MargensJob),
                                       std::vector<Regra>{{70, c.regra, 155, c.regra, 0.1}}, 0.05));
    }
}

// The special text replaces the observations; one of blanks counts as none;
// it is cut at 126 characters or a line break and stops after 43 lines.
TEST_F(ObservacoesFolhaA4, TextoEspecial)
{
    linhaFolha("B", "S3", "+");
    observacoes("B", "S3", {"observação"});

    textoEspecial("   ");
    imprime();
    EXPECT_NEAR(yDe(textos(), "observação"), 18, 0.05);

    Sql::executa(*db, "DELETE FROM folhatexto");
    const QString longa = QString(126, u'i') + QStringLiteral("   resto"); // narrow letters: cut by the count
    QStringList linhas{longa, QString(), QStringLiteral("depois")};
    for (int i = 0; i < 45; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    textoEspecial(linhas.join(QStringLiteral("\r\n")));
    imprime();
    const std::vector<Texto> t = textos();
    EXPECT_EQ(yDe(t, "observação"), -1);
    EXPECT_NEAR(yDe(t, QString(126, u'i')), 18, 0.05);
    EXPECT_NEAR(yDe(t, "resto"), 22, 0.05);
    EXPECT_NEAR(yDe(t, "depois"), 30, 0.05); // the empty line leaves its gap
    EXPECT_NEAR(yDe(t, "linha 38"), 186, 0.05); // the 43rd line
    EXPECT_EQ(yDe(t, "linha 39"), -1);
    EXPECT_NEAR(yDe(t, "Rui"), 193, 0.05);
}

// A line of the special text cut by its count but wider than the paper goes
// on on the next line where the printable width ends: nothing prints off the
// paper and nothing is lost, and the text after its line break follows.
TEST_F(ObservacoesFolhaA4, TextoEspecialLargoPartidoNaLarguraImprimivel)
{
    linhaFolha("B", "S3", "+");
    const QString capitais = QString(125, u'M');
    textoEspecial(capitais + QStringLiteral("\r\nfim"));
    imprime();
    const std::vector<Texto> t = textos();
    cPrinter& prt = janela->PrtFolha();
    const ControloImpressao& vp = *prt.VSPrinter();
    const double direita = cPrinter::ConvertTWmm(vp.larguraPapel() - vp.margemEsquerda - vp.margemDireita);
    prt.PFont("Times New Roman", 10);
    QString impresso;
    double y = 0;
    for (const Texto& x : t) {
        if (x.fonte.nome != T10.nome || x.y < 17 || x.y > 40)
            continue;
        EXPECT_LE(x.x + prt.WidthOfString(x.texto), direita + 0.05) << x.texto.toStdString();
        EXPECT_GT(x.y, y);
        y = x.y;
        impresso += x.texto + u'|';
    }
    EXPECT_GT(impresso.count(u'|'), 2);
    EXPECT_EQ(impresso.remove(u'|'), capitais + QStringLiteral("fim"));
    EXPECT_NEAR(yDe(t, QStringLiteral("fim")), y, 0.05);
}

// The net line: drawn as soon as a line withholds something, even when the
// signed withholdings cancel out; a "-" line's withholding is added back,
// an "N" line's changes nothing; the net is rounded to the cent first.
TEST_F(ObservacoesFolhaA4, LinhaDoLiquido)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, int64_t>> descontos; // afecta, descv in cents
        std::optional<int64_t> liquidoCentimos;
    };
    const Caso casos[] = {
        {"sem descontos", {{"+", 0}}, std::nullopt},
        {"anulam-se", {{"+", 500}, {"-", 500}}, 10000},
        {"menos devolve", {{"-", 500}}, 10500},
        {"N não conta", {{"N", 500}, {"+", 200}}, 9800},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM movfolha");
        for (const auto& [afecta, descv] : c.descontos)
            linhaFolha("B", "S3", afecta, descv);
        imprime();
        const std::vector<Texto> t = textos();
        if (!c.liquidoCentimos) {
            EXPECT_EQ(yDe(t, Liquido), -1);
            continue;
        }
        EXPECT_TRUE(Formulario::contem(
            t, {{Liquido, C10, 10, 64}, {palavras(Montante::deCentimos(*c.liquidoCentimos)), C10N, 10, 68}}, 0.05));
    }
    // A gross of four decimals: the net in words is rounded, the gross as it stands.
    Sql::executa(*db, "DELETE FROM movfolha");
    linhaFolha("B", "S3", "+", 1);
    const Montante bruto = Montante::daBD(QVariant(qlonglong(1000150))); // 100.0150
    imprime(arvore(), bruto);
    const std::vector<Texto> t = textos();
    EXPECT_TRUE(Formulario::contem(
        t, {{palavras(bruto), C10N, 10, 55}, {palavras(Montante::deCentimos(10001)), C10N, 10, 68}}, 0.05));
}

// Observations longer than the page go on to a second page, from y 18, each
// page with its closing note and nothing drawn below it.
TEST_F(ObservacoesFolhaA4, ObservacoesLongasSeguemNoutraPagina)
{
    linhaFolha("B", "S3", "+");
    CCRubricas a;
    QStringList dez;
    for (int i = 1; i <= 10; ++i)
        dez << QStringLiteral("obs %1").arg(i);
    for (int h = 1; h <= 8; ++h) {
        const QString conta = QStringLiteral("R%1").arg(h);
        a.Add(conta, "").CCFornecedores.Add("S", "", "", "", "", "", "", "", false);
        observacoes(conta, "S", dez);
    }
    const DocumentoImpressao& doc = imprime(a);
    ASSERT_EQ(doc.numeroPaginas(), 2);
    const double nota = janela->PrtFolha().MY() - 10;
    for (int p = 1; p <= 2; ++p) {
        const std::vector<Texto> t = textos(p);
        EXPECT_NEAR(yDe(t, Nota), nota, 0.05) << p;
        for (const Texto& x : t) {
            if (x.texto != Nota) {
                EXPECT_LE(x.y, nota - 5) << p << ' ' << x.texto.toStdString();
            }
        }
    }
    // Blocks of 43 mm from 18: the seventh starts at 276 and its third line
    // goes on at the top of page 2, under no title.
    EXPECT_TRUE(Formulario::contem(textos(1), {{"7-", C10, 0, 276}, {"obs 2", C10, 10, 280}}));
    const std::vector<Texto> p2 = textos(2);
    EXPECT_EQ(yDe(p2, "OBSERVAÇÕES"), -1);
    EXPECT_NEAR(yDe(p2, "obs 3"), 18, 0.05);
    EXPECT_GT(yDe(p2, "Ana"), 0);
}

} // namespace
