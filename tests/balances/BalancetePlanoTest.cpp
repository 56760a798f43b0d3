// The balance's rows: which commitments, expenses and budget rows count for
// a heading and its cost centres, and where; the range, the kinds and the
// totals rule; one cost centre; the percentage.
#include "AjudaListagensOrcamento.h"

#include "balances/BalancetePlano.h"

#include "core/ErroBD.h"

#include <functional>

namespace {

using BalancetePlano::Figuras;

Montante M(const char* texto) { return *Montante::deTexto(QString::fromUtf8(texto)); }

// Figures in euros, in the order "I RA Cb Cp Pb Pp".
QString emEuros(const Figuras& f)
{
    QStringList r;
    for (const Montante& m : {f.inicial, f.revisao, f.cativosAntes, f.cativos, f.executadoAntes, f.executado})
        r << m.paraTexto();
    return r.join(' ');
}

class BalancetePlanoTeste : public ListagensOrcamentoTeste {
protected:
    static inline const QString Material = QStringLiteral("01.01.01.010101.A");

    void SetUp() override
    {
        ListagensOrcamentoTeste::SetUp();
        rubrica("01", "Capítulo Um", "B");
        rubrica("01.01", "Divisão", "I");
        rubrica("01.01.01.010101", "Material", "M");
        rubrica(Material, "Material A", "M");
        rubrica("02", "Capítulo Dois", "B");
        centro("CC1", "Serviços Gerais");
        centro("CC2", "Oficinas");
    }

    // A movfor row; the defaults make an expense of the period in CC1.
    struct Linha {
        QString situacao = QStringLiteral("P");
        QString tipo = QStringLiteral("FT");
        QString afecta = QStringLiteral("+");
        int valor = 100;
        QString data = QStringLiteral("2026-03-10");
        QVariant datafolha = QStringLiteral("2026-03-20");
        QVariant centro = QStringLiteral("CC1");
        QString numero = QStringLiteral("1");
        QString rubrica = Material;
    };
    void poe(const Linha& l)
    {
        Sql::executa(*db,
                     "INSERT INTO movfor (rubrica, situacao, tipo, afecta, valor, data, datafolha, centrocusto, "
                     "numero, natureza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'F')",
                     {l.rubrica, l.situacao, l.tipo, l.afecta, Montante::deUnidades(l.valor).paraBD(), l.data,
                      l.datafolha, l.centro, l.numero});
    }

    // March to June of 2026, every heading and cost centre, split.
    static BalancetePlano::Criterios todas()
    {
        BalancetePlano::Criterios c;
        c.rubricaInicial = "01";
        c.rubricaFinal = "02";
        c.dataInicial = "2026-03-01";
        c.dataFinal = "2026-06-30";
        c.divide = true;
        return c;
    }
    const BalancetePlano::Rubrica* procura(const std::vector<BalancetePlano::Rubrica>& rs, const QString& codigo)
    {
        for (const BalancetePlano::Rubrica& r : rs)
            if (r.codigo == codigo)
                return &r;
        return nullptr;
    }
};

} // namespace

// Each case's rows on the movement heading: its line's figures and its cost
// centres' lines ("code: figures").
TEST_F(BalancetePlanoTeste, QueContaEOnde)
{
    struct Caso {
        const char* nome;
        std::function<void()> poe;
        QString rubrica;
        QStringList centros;
    };
    const Caso casos[] = {
        {"despesa do período, datada pela folha",
         [&] { poe({.data = "2026-02-01", .datafolha = "2026-03-05"}); }, "0 0 0 0 0 100",
         {"CC1: 0 0 0 0 0 100"}},
        {"despesa de folha posterior ao fim não conta",
         [&] { poe({.data = "2026-03-05", .datafolha = "2026-07-01"}); }, "0 0 0 0 0 0", {}},
        {"despesa sem folha datada pela sua data",
         [&] {
             poe({.data = "2026-03-05", .datafolha = {}});
             poe({.data = "2026-02-05", .datafolha = QString("")});
         },
         "0 0 0 0 100 100", {"CC1: 0 0 0 0 100 100"}},
        {"cativo datado pela sua data, antes, no período e nos limites",
         [&] {
             poe({.situacao = "C", .data = "2026-02-28", .datafolha = "2026-03-20"});
             poe({.situacao = "C", .valor = 10, .data = "2026-03-01", .datafolha = "2026-07-20"});
             poe({.situacao = "C", .valor = 1, .data = "2026-06-30"});
             poe({.situacao = "C", .valor = 1000, .data = "2026-07-01"});
         },
         "0 0 100 11 0 0", {"CC1: 0 0 100 11 0 0"}},
        {"qualquer cativo, de qualquer tipo",
         [&] { poe({.situacao = "C", .tipo = "FT", .datafolha = {}}); }, "0 0 0 100 0 0",
         {"CC1: 0 0 0 100 0 0"}},
        {"\"-\" baixa, \"N\" e nenhum sobem",
         [&] {
             poe({.afecta = "-", .valor = 30});
             poe({.afecta = "N", .valor = 50});
             poe({.afecta = "", .valor = 5});
         },
         "0 0 0 0 0 25", {"CC1: 0 0 0 0 0 25"}},
        {"requisição ligada não conta, factura com o seu número conta",
         [&] {
             poe({.situacao = "C", .tipo = "RE", .valor = 100, .datafolha = {}, .numero = "R1"});
             Sql::executa(*db, "INSERT INTO ligacao (reqnum, facttipo, facnum) VALUES ('R1', 'FT', '9')");
             poe({.valor = 40, .numero = "R1"});
         },
         "0 0 0 0 0 40", {"CC1: 0 0 0 0 0 40"}},
        {"outras situações e datas que não são dias ficam de fora",
         [&] {
             poe({.situacao = "A"});
             poe({.situacao = "T"});
             poe({.situacao = "c"});
             poe({.situacao = "C", .data = "2026-04-31"});
             poe({.datafolha = "2026-02-30"});
         },
         "0 0 0 0 0 0", {}},
        {"orçamento de todas as datas na rubrica, até ao fim no centro",
         [&] {
             movimento({.data = "2026-02-01", .valor = 1000});
             movimento({.data = "2026-08-01", .tipo = "R", .valor = 200});
             movimento({.data = "2026-06-30", .tipo = "A", .valor = 50});
         },
         "1000 150 0 0 0 0", {"CC1: 1000 -50 0 0 0 0"}},
        {"centro cujo orçamento se anula tem linha",
         [&] {
             movimento({.centro = "CC2", .valor = 100});
             movimento({.centro = "CC2", .tipo = "A", .valor = 100});
         },
         "100 -100 0 0 0 0", {"CC2: 100 -100 0 0 0 0"}},
        {"centro só com movimentos antes do período, sem orçamento, não tem linha",
         [&] { poe({.situacao = "C", .data = "2026-01-10", .centro = "CC2"}); }, "0 0 100 0 0 0", {}},
        {"centro só com orçamento posterior ao fim não tem linha",
         [&] { movimento({.data = "2026-07-01", .valor = 10}); }, "10 0 0 0 0 0", {}},
        {"sem centro, ou de outro: na rubrica, sem linha; centros sem distinguir maiúsculas e brancos",
         [&] {
             poe({.centro = {}});
             poe({.centro = "CC9"});
             poe({.valor = 7, .centro = "cc2  "});
         },
         "0 0 0 0 0 207", {"CC2: 0 0 0 0 0 7"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM movplano");
        Sql::executa(*db, "DELETE FROM ligacao");
        c.poe();
        const auto rs = BalancetePlano::rubricas(*db, todas());
        const BalancetePlano::Rubrica* r = procura(rs, Material);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(emEuros(r->figuras), c.rubrica);
        QStringList centros;
        for (const BalancetePlano::Divisao& d : r->divisao)
            centros << d.codigo + ": " + emEuros(d.figuras);
        EXPECT_EQ(centros, c.centros);
    }
}

// Every heading of the range and kind, with or without rows; a movement
// heading its own rows, the others every row under their code; the totals
// taken from the movement headings under "T" and "M", the base ones under
// "B"; the range by prefix; a first day after the last puts everything up
// to the last day before the period.
TEST_F(BalancetePlanoTeste, FaixaTiposETotais)
{
    rubrica("01.01.01.010101.AB", "Material AB", "M");
    rubrica("03", "Fora", "B");
    poe({.valor = 1, .rubrica = "01.01.01.010101"});
    poe({.valor = 10, .rubrica = "01.01.01.010101.a"});
    poe({.valor = 100, .rubrica = "01.01.01.010101.AB"});
    poe({.valor = 1000, .rubrica = "02.01"});
    struct Caso {
        QString tipo;
        QString faixa;
        QStringList linhas; // "code executed totalled"
    };
    const Caso casos[] = {
        {"T", "01-02",
         {"01 111 não", "01.01 111 não", "01.01.01.010101 1 sim", "01.01.01.010101.A 10 sim",
          "01.01.01.010101.AB 100 sim", "02 1000 não"}},
        {"M", "01-02", {"01.01.01.010101 1 sim", "01.01.01.010101.A 10 sim", "01.01.01.010101.AB 100 sim"}},
        {"B", "01-02", {"01 111 sim", "02 1000 sim"}},
        {"T", "01.01.01.010101.a-01.01.01.010101.a",
         {"01.01.01.010101.A 10 sim", "01.01.01.010101.AB 100 sim"}},
        {"B", "05-09", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tipo + " " + c.faixa).toStdString());
        BalancetePlano::Criterios k = todas();
        k.tipo = c.tipo;
        k.rubricaInicial = c.faixa.section('-', 0, 0);
        k.rubricaFinal = c.faixa.section('-', 1, 1);
        QStringList vistas;
        for (const BalancetePlano::Rubrica& r : BalancetePlano::rubricas(*db, k))
            vistas << QString("%1 %2 %3").arg(r.codigo, r.figuras.executado.paraTexto(),
                                               r.totaliza ? "sim" : "não");
        EXPECT_EQ(vistas, c.linhas);
    }

    BalancetePlano::Criterios invertido = todas();
    invertido.dataInicial = "2026-12-01";
    invertido.dataFinal = "2026-03-25";
    const auto rs = BalancetePlano::rubricas(*db, invertido);
    EXPECT_EQ(emEuros(procura(rs, "01")->figuras), "0 0 0 0 111 0");
}

// One cost centre: the heading lines count its rows alone (none for a row
// without one), and under each movement heading only its line can show.
TEST_F(BalancetePlanoTeste, UmCentroDeCusto)
{
    movimento({.valor = 1000});
    movimento({.centro = "CC2", .valor = 500});
    movimento({.centro = {}, .valor = 50});
    poe({.valor = 10});
    poe({.valor = 20, .centro = "CC2"});
    poe({.valor = 40, .centro = {}});
    BalancetePlano::Criterios c = todas();
    c.centroCusto = " cc2";
    const auto rs = BalancetePlano::rubricas(*db, c);
    const BalancetePlano::Rubrica* r = procura(rs, Material);
    EXPECT_EQ(emEuros(r->figuras), "500 0 0 0 0 20");
    ASSERT_EQ(r->divisao.size(), 1u);
    EXPECT_EQ(r->divisao[0].codigo, "CC2");
    EXPECT_EQ(emEuros(procura(rs, "01")->figuras), "500 0 0 0 0 20");
    c.divide = false;
    EXPECT_TRUE(procura(BalancetePlano::rubricas(*db, c), Material)->divisao.empty());
}

// Balance and percentage count what lies before the period; the percentage
// is 0 without an allocation and rounds to four decimals, halves to even.
TEST_F(BalancetePlanoTeste, SaldoEPercentagem)
{
    const auto e = [](int n) { return Montante::deUnidades(n); };
    const Figuras f{e(1000), e(-200), e(100), e(50), e(30), e(20)};
    EXPECT_EQ(f.saldo(), e(600));
    EXPECT_EQ(f.percentagem(), e(25));
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"0", "100", "0"},
        {"200", "0.0001", "0"},      {"200", "0.0003", "0.0002"},
        {"200", "0.0005", "0.0002"}, {"3", "1", "33.3333"},
        {"-50", "100", "-200"},
    };
    for (const auto& [revista, gasto, esperada] : casos)
        EXPECT_EQ(BalancetePlano::percentagem(M(revista), M(gasto)), M(esperada)) << revista << " " << gasto;
}

// A period bound that is no day is refused; a failed read goes through.
TEST_F(BalancetePlanoTeste, RecusasEErros)
{
    BalancetePlano::Criterios c = todas();
    c.dataFinal = "2026-02-30";
    EXPECT_THROW(BalancetePlano::rubricas(*db, c), ErroBD);
    administra("DROP TABLE ligacao");
    EXPECT_THROW(BalancetePlano::rubricas(*db, todas()), ErroBD);
}
