#include "AjudaMapaSubsidios.h"

#include "maps/LivroSubsidios.h"
#include "maps/MapaSubsidios.h"
#include "printing/FonteImpressao.h"

#include <QFont>
#include <QFontMetricsF>

#include <map>
#include <tuple>
#include <utility>

using MapaSubsidios::Filtro;
using MapaSubsidios::Recusa;

namespace {

Filtro periodo()
{
    Filtro f;
    f.dataInicial = "2026-01-01";
    f.dataFinal = "2026-12-31";
    return f;
}

QString clausulas(const MapaSubsidios::Consulta& c)
{
    const qsizetype de = c.sql.indexOf("m.data <= ?") + 11;
    return c.sql.mid(de, c.sql.indexOf(" ORDER BY") - de);
}

} // namespace

// Each clear box adds its clause with the codes as they stand (blanks kept),
// a municipality naming its island again and a parish both; a ticked box
// adds nothing, whatever its field holds.
TEST(MapaSubsidiosConsulta, ClausulasDasCaixas)
{
    struct Caso {
        const char* nome;
        std::function<void(Filtro&)> muda;
        QString clausulas;
        QVariantList valores;
    };
    const Caso casos[] = {
        {"todas", [](Filtro& f) { f.ilha = "0001"; }, "", {}},
        {"ilha", [](Filtro& f) { f.todasIlhas = false, f.ilha = "0001 "; }, " AND m.Ilha = ?", {"0001 "}},
        {"ilha vazia", [](Filtro& f) { f.todasIlhas = false; }, " AND m.Ilha = ?", {""}},
        {"concelho",
         [](Filtro& f) { f.todosConcelhos = false, f.ilha = "0001", f.concelho = "0002"; },
         " AND m.Ilha = ? AND m.Concelho = ?",
         {"0001", "0002"}},
        {"freguesia e ilha",
         [](Filtro& f) { f.todasIlhas = f.todasFreguesias = false, f.ilha = "0001", f.concelho = "0002",
                         f.freguesia = "0003"; },
         " AND m.Ilha = ? AND m.Ilha = ? AND m.Concelho = ? AND m.Freguesia = ?",
         {"0001", "0001", "0002", "0003"}},
        {"fornecedor e rubrica",
         [](Filtro& f) { f.todosFornecedores = f.todasRubricas = false, f.fornecedor = "00000002",
                         f.rubrica = "01.01"; },
         " AND m.fornecedor = ? AND m.rubrica = ?",
         {"00000002", "01.01"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Filtro f = periodo();
        c.muda(f);
        const MapaSubsidios::Consulta q = MapaSubsidios::consulta(f);
        EXPECT_TRUE(q.sql.contains("WHERE length(m.folhanum) > 0 AND m.Subsidio <> 0 AND m.data >= ? AND m.data <= ?"));
        EXPECT_EQ(clausulas(q), c.clausulas);
        EXPECT_EQ(q.valores, QVariantList({"2026-01-01", "2026-12-31"}) + c.valores);
    }
}

// A clear box whose field holds only blanks refuses, in the order of the
// boxes; the island is never refused.
TEST(MapaSubsidiosConsulta, Recusas)
{
    Filtro f = periodo();
    f.todasIlhas = false;
    EXPECT_EQ(MapaSubsidios::verifica(f), Recusa::Nenhuma);
    f.todasRubricas = false;
    EXPECT_EQ(MapaSubsidios::verifica(f), Recusa::SemRubrica);
    f.todosFornecedores = false;
    f.fornecedor = "  ";
    EXPECT_EQ(MapaSubsidios::verifica(f), Recusa::SemFornecedor);
    f.todasFreguesias = false;
    EXPECT_EQ(MapaSubsidios::verifica(f), Recusa::SemFreguesia);
    f.todosConcelhos = false;
    f.concelho = "   ";
    EXPECT_EQ(MapaSubsidios::verifica(f), Recusa::SemConcelho);
    f.concelho = "0001";
    f.freguesia = "0001";
    f.fornecedor = "00000001";
    f.rubrica = "01";
    EXPECT_EQ(MapaSubsidios::verifica(f), Recusa::Nenhuma);
}

// The place column names the places down to the last code the window holds
// (blanks count), all three when it holds none; a name not found leaves its
// part empty between the separators.
TEST(MapaSubsidiosLocal, TextoDoLocal)
{
    MapaSubsidios::Linha l;
    l.nomeIlha = "São Miguel";
    l.nomeConcelho = "Ponta Delgada";
    l.nomeFreguesia = "Fajã de Baixo";
    const QString tres = "São Miguel - Ponta Delgada - Fajã de Baixo";
    const std::pair<MapaSubsidios::Locais, QString> casos[] = {
        {{"0001", "0001", "0001"}, tres},
        {{"", "", "0001"}, tres},
        {{"0001", "0001", ""}, "São Miguel - Ponta Delgada"},
        {{"", " ", ""}, "São Miguel - Ponta Delgada"},
        {{"0001", "", ""}, "São Miguel"},
        {{"", "", ""}, tres},
    };
    for (const auto& [janela, texto] : casos)
        EXPECT_EQ(MapaSubsidios::textoLocal(l, janela), texto)
            << janela.ilha.toStdString() << "|" << janela.concelho.toStdString();
    l.nomeConcelho.clear();
    EXPECT_EQ(MapaSubsidios::textoLocal(l, {}), "São Miguel -  - Fajã de Baixo");
}

TEST(MapaSubsidiosLocal, PartesDaRubrica)
{
    const MapaSubsidios::PartesRubrica p = MapaSubsidios::partes("01.01.01.010101.A");
    EXPECT_EQ(p.capitulo, "01");
    EXPECT_EQ(p.divisao, "01.01");
    EXPECT_EQ(p.rubrica, "010101");
    EXPECT_EQ(p.programa, "01");
    const MapaSubsidios::PartesRubrica curta = MapaSubsidios::partes("02");
    EXPECT_EQ(curta.capitulo, "02");
    EXPECT_EQ(curta.divisao + curta.rubrica + curta.programa, "");
}

// Only flagged documents in a sheet, dated in the period (both ends in),
// with the names of their codes; ordered by heading (a code spelt in
// another case kept apart, after it), island, municipality, parish,
// supplier and date; grouped by the exact code with its total.
TEST_F(MapaSubsidiosTeste, LinhasEGrupos)
{
    const QString h1 = "01.01.01.010101.A";
    const QString h2 = "02.03.04.050607.B";
    subsidio({.rubrica = h2, .euros = 7, .data = "2026-12-31"});
    subsidio({.euros = 5, .data = "2026-02-01", .fornecedor = "00000002"});
    subsidio({.euros = 4, .data = "2026-01-01", .fornecedor = "00000002"});
    subsidio({.euros = 3, .fornecedor = "00000009", .ilha = "0007", .freguesia = "0009"});
    subsidio({.rubrica = "01.01.01.010101.a", .euros = 2, .data = "2026-01-05"});
    subsidio({.euros = 1, .fornecedor = "00000003", .concelho = "0002", .finalidade = QVariant()});
    // Left out: no sheet (empty and Null), not a subsidy, outside the period,
    // a date that is no day.
    subsidio({.euros = 90, .folhanum = QString("")});
    subsidio({.euros = 91, .folhanum = QVariant()});
    subsidio({.euros = 92, .subsidio = 0});
    subsidio({.euros = 93, .subsidio = QVariant()});
    subsidio({.euros = 94, .data = "2025-12-31"});
    subsidio({.euros = 95, .data = "2027-01-01"});
    subsidio({.euros = 96, .data = "2026-02-30"});

    const std::vector<MapaSubsidios::Linha> linhas = MapaSubsidios::calcula(*db, periodo());
    QStringList vistas;
    for (const MapaSubsidios::Linha& l : linhas)
        vistas << QStringLiteral("%1 %2").arg(l.rubrica.right(1)).arg(l.valor.paraDouble());
    EXPECT_EQ(vistas, (QStringList{"A 4", "A 5", "A 1", "A 3", "a 2", "B 7"}));

    const MapaSubsidios::Linha& coro = linhas[2];
    EXPECT_EQ(coro.nome, "Grupo Coral");
    EXPECT_EQ(coro.contribuinte, "");
    EXPECT_EQ(coro.nomeIlha, "São Miguel");
    EXPECT_EQ(coro.nomeConcelho, "Ribeira Grande");
    EXPECT_EQ(coro.nomeFreguesia, "Matriz");
    EXPECT_EQ(coro.finalidade, "");
    EXPECT_EQ(coro.encLegal, "Decreto 1/2026");
    EXPECT_EQ(coro.jof, "JO II 12");
    EXPECT_EQ(coro.folhaNum, "0000000123");
    const MapaSubsidios::Linha& flores = linhas[3];
    EXPECT_EQ(flores.nome, "");
    EXPECT_EQ(flores.nomeIlha, "Flores");
    EXPECT_EQ(flores.nomeConcelho, "Santa Cruz");
    EXPECT_EQ(flores.nomeFreguesia, "");

    const std::vector<MapaSubsidios::Grupo> grupos = MapaSubsidios::agrupa(linhas);
    ASSERT_EQ(grupos.size(), 3u);
    EXPECT_EQ(grupos[0].rubrica, h1);
    EXPECT_EQ(grupos[0].fim - grupos[0].primeira, 4u);
    EXPECT_EQ(grupos[0].total, Montante::deUnidades(13));
    EXPECT_EQ(grupos[1].rubrica, "01.01.01.010101.a");
    EXPECT_EQ(grupos[2].rubrica, h2);
    EXPECT_EQ(grupos[2].total, Montante::deUnidades(7));

    // The window's clauses select through the statement.
    Filtro f = periodo();
    f.todosConcelhos = false;
    f.ilha = "0001";
    f.concelho = "0002";
    ASSERT_EQ(MapaSubsidios::calcula(*db, f).size(), 1u);
    f.todasIlhas = false;
    f.ilha = "";
    EXPECT_TRUE(MapaSubsidios::calcula(*db, f).empty());
    // A bound that is no day takes nothing.
    f = periodo();
    f.dataFinal = "";
    EXPECT_TRUE(MapaSubsidios::calcula(*db, f).empty());
}

namespace {

// The cells of a sheet by address.
std::map<QString, LivroSubsidios::Celula> porEndereco(const LivroSubsidios::Folha& f)
{
    std::map<QString, LivroSubsidios::Celula> r;
    for (const LivroSubsidios::Celula& c : f.celulas)
        r[LivroSubsidios::endereco(c.linha, c.coluna)] = c;
    return r;
}

} // namespace

// One sheet per heading, in order, named after the code; the title in A6,
// the captions in row 9; the rows from row 10 with their cells as the map
// prints them (the amount and the sheet number as numbers), all size 6 and
// framed; the heading total under them, bold and right-aligned.
TEST(LivroSubsidios, CelulasDasFolhas)
{
    std::vector<MapaSubsidios::Linha> linhas(4);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        MapaSubsidios::Linha& l = linhas[i];
        l.rubrica = i < 3 ? "01.01.01.010101.A" : "02.03.04.050607.B";
        l.nome = QStringLiteral("Entidade %1").arg(i);
        l.contribuinte = "501234567";
        l.nomeIlha = "São Miguel";
        l.nomeConcelho = "Ponta Delgada";
        l.encLegal = "Decreto";
        l.jof = "JO";
        l.finalidade = "Festas";
        l.valor = Montante::deCentimos(123456 + qint64(i));
        l.folhaNum = "0000000123";
    }
    linhas[1].folhaNum = "F12";
    const LivroSubsidios::Dados d{"01-01-2026", "31-12-2026", "Ponta Delgada", {"0001", "0001", ""}};
    const std::vector<LivroSubsidios::Folha> folhas = LivroSubsidios::folhas(linhas, d);
    ASSERT_EQ(folhas.size(), 2u);
    EXPECT_EQ(folhas[0].nome, "01.01.01.010101.A");
    EXPECT_EQ(folhas[1].nome, "02.03.04.050607.B");
    EXPECT_EQ(folhas[0].larguras.size(), 13u);

    auto c = porEndereco(folhas[0]);
    EXPECT_EQ(c["A6"].valor.toString(),
              QStringLiteral("SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS ENTRE 01-01-2026 e 31-12-2026"));
    EXPECT_EQ(c["A9"].valor.toString(), "Entidade Beneficiária");
    EXPECT_EQ(c["L9"].valor.toString(), "Nº Folha");
    EXPECT_EQ(c["M9"].valor.toString(), "Delegação Contabilidade");
    using A = LivroSubsidios::Alinhamento;
    const std::map<QString, std::pair<QVariant, A>> linha10 = {
        {"A10", {"Entidade 0", A::Geral}},
        {"B10", {"501234567", A::Centro}},
        {"C10", {"São Miguel - Ponta Delgada", A::Geral}},
        {"D10", {"Decreto", A::Geral}},
        {"E10", {"JO", A::Geral}},
        {"F10", {"Festas", A::Geral}},
        {"G10", {1234.56, A::Geral}},
        {"H10", {"01", A::Centro}},
        {"I10", {"01.01", A::Centro}},
        {"J10", {"010101", A::Centro}},
        {"K10", {"01", A::Centro}},
        {"L10", {123.0, A::Centro}},
        {"M10", {"Ponta Delgada", A::Geral}},
    };
    for (const auto& [endereco, esperado] : linha10) {
        SCOPED_TRACE(endereco.toStdString());
        const LivroSubsidios::Celula& x = c[endereco];
        EXPECT_EQ(x.valor, esperado.first);
        EXPECT_EQ(x.valor.typeId(), esperado.first.typeId());
        EXPECT_EQ(x.alinhamento, esperado.second);
        EXPECT_EQ(x.tamanho, 6);
        EXPECT_TRUE(x.bordas);
        EXPECT_FALSE(x.negrito);
    }
    // A sheet number that is no number stays as it is.
    EXPECT_EQ(c["L11"].valor, QVariant("F12"));
    EXPECT_EQ(c["A12"].valor.toString(), "Entidade 2");
    EXPECT_EQ(c.count("A13"), 0u);
    EXPECT_EQ(c["F13"].valor.toString(), "TOTAL :");
    EXPECT_DOUBLE_EQ(c["G13"].valor.toDouble(), 3703.71);
    for (const char* t : {"F13", "G13"}) {
        EXPECT_TRUE(c[t].negrito && c[t].bordas) << t;
        EXPECT_EQ(c[t].alinhamento, A::Direita) << t;
        EXPECT_EQ(c[t].tamanho, 6) << t;
    }
    EXPECT_EQ(c.count("A14"), 0u);

    c = porEndereco(folhas[1]);
    EXPECT_EQ(c["A10"].valor.toString(), "Entidade 3");
    EXPECT_DOUBLE_EQ(c["G10"].valor.toDouble(), 1234.59);
    EXPECT_EQ(c["F11"].valor.toString(), "TOTAL :");
}

// A spreadsheet program shows 99.999.999.999,99 whole in the amount column
// (not "###"): the column's width, in digits of the default font (7 pixels
// each at 96 dpi), holds it in 6 points, signed and bold, even in a font as
// wide as Arial. The other columns keep the map's widths.
TEST(LivroSubsidios, ColunaDoMontanteMostraOValorInteiro)
{
    std::vector<MapaSubsidios::Linha> linhas(1);
    linhas[0].rubrica = "01.01.01.010101.A";
    linhas[0].valor = *Montante::deTexto("99999999999.99");
    const std::vector<LivroSubsidios::Folha> folhas = LivroSubsidios::folhas(linhas, {});
    ASSERT_EQ(folhas.size(), 1u);
    const std::vector<double>& larguras = folhas[0].larguras;
    ASSERT_EQ(larguras.size(), 13u);
    QFont fonte(FonteImpressao::familia(QStringLiteral("Arial")));
    fonte.setPixelSize(8); // 6 points at 96 dpi
    fonte.setBold(true);
    fonte.setHintingPreference(QFont::PreferNoHinting);
    for (const QString& texto : {QStringLiteral("-99,999,999,999.99"), QStringLiteral("-99.999.999.999,99")})
        EXPECT_LE(QFontMetricsF(fonte).horizontalAdvance(texto), larguras[6] * 7) << texto.toStdString();
    const std::vector<double> mapa = {25, 7.5, 10, 15, 15, 30, 3, 3, 5, 3, 5, 7.5};
    std::vector<double> outras = larguras;
    outras.erase(outras.begin() + 6);
    EXPECT_EQ(outras, mapa);
}

// A spreadsheet shows an amount as it is while its exact value takes at most
// 14 significant digits, whatever its sign and decimals; past them the amount
// is written as text, right-aligned, in a row as in a total.
TEST(LivroSubsidios, MontanteQueAFolhaNaoMostraEmTexto)
{
    const std::pair<const char*, bool> casos[] = {
        {"0", true},
        {"1234.56", true},
        {"999999999999.99", true}, // the largest with cents that stays a number
        {"1000000000000", true},
        {"1000000000000.01", false}, // the first that does not
        {"9999999999999.99", false},
        {"12345678901234.56", false},
        {"99999999999999", true},
        {"922337203685470", true}, // the largest amount that stays a number
        {"922337203685470.0001", false},
        {"922337203685477.5807", false}, // the largest amount
        {"-999999999999.99", true},
        {"-1000000000000.01", false},
        {"-922337203685477.5808", false},
        {"1234567890.1234", true}, // four decimals
        {"-0.0001", true},
        {"12345678901.2345", false},
        {"-12345678901.2345", false},
    };
    for (const auto& [valor, numero] : casos)
        EXPECT_EQ(LivroSubsidios::mostraComoNumero(*Montante::deTexto(valor)), numero) << valor;

    // Two rows that stay numbers and their total, which does not; a row that
    // does not.
    std::vector<MapaSubsidios::Linha> linhas(3);
    for (MapaSubsidios::Linha& l : linhas) {
        l.rubrica = "01.01.01.010101.A";
        l.valor = *Montante::deTexto("999999999999.99");
    }
    linhas[2].rubrica = "02.03.04.050607.B";
    linhas[2].valor = *Montante::deTexto("-1000000000000.01");
    const std::vector<LivroSubsidios::Folha> folhas = LivroSubsidios::folhas(linhas, {});
    ASSERT_EQ(folhas.size(), 2u);
    using A = LivroSubsidios::Alinhamento;
    const std::tuple<int, const char*, QMetaType::Type, A> celulas[] = {
        {0, "G10", QMetaType::Double, A::Geral},
        {0, "G11", QMetaType::Double, A::Geral},
        {0, "G12", QMetaType::QString, A::Direita},
        {1, "G10", QMetaType::QString, A::Direita},
        {1, "G11", QMetaType::QString, A::Direita},
    };
    for (const auto& [folha, endereco, tipo, alinhamento] : celulas) {
        auto c = porEndereco(folhas[std::size_t(folha)]);
        EXPECT_EQ(c[endereco].valor.typeId(), tipo) << endereco;
        EXPECT_EQ(c[endereco].alinhamento, alinhamento) << endereco;
        EXPECT_EQ(c[endereco].formato.isEmpty(), tipo == QMetaType::QString) << endereco;
    }
}

// Sheet names Excel takes: unique whatever the case, without the
// characters it forbids, and a name for rows without a heading.
TEST(LivroSubsidios, NomesDasFolhas)
{
    const QStringList rubricas = {"", "01.A", "01.a", "01/02:A*", "history", "'01'"};
    std::vector<MapaSubsidios::Linha> linhas;
    for (const QString& r : rubricas) {
        linhas.emplace_back();
        linhas.back().rubrica = r;
    }
    QStringList nomes;
    for (const LivroSubsidios::Folha& f : LivroSubsidios::folhas(linhas, {}))
        nomes << f.nome;
    EXPECT_EQ(nomes, (QStringList{"Sem Rubrica", "01.A", "01.a (2)", "01-02-A-", "history (2)", "-01-"}));
    EXPECT_EQ(LivroSubsidios::endereco(10, 0), "A10");
    EXPECT_EQ(LivroSubsidios::endereco(3, 27), "AB3");
}
