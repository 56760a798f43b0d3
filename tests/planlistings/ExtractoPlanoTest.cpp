#include "AjudaMovimentosPlano.h"

#include "core/ErroBD.h"
#include "core/Transacao.h"
#include "planlistings/ExtractoPlano.h"

namespace {

using ExtractoPlano::Movimento;

Montante E(int euros) { return Montante::deUnidades(euros); }

class ExtractoPlanoTeste : public MovimentosPlanoTeste {
protected:
    std::vector<ExtractoPlano::Rubrica> extracto(const QString& inicial, const QString& final, const QString& centro = {},
                                                 const QString& dataInicial = QStringLiteral("2026-01-01"),
                                                 const QString& dataFinal = QStringLiteral("2026-06-30"))
    {
        return ExtractoPlano::rubricas(*db, {inicial, final, centro, dataInicial, dataFinal});
    }
};

// What a movement row is compared by.
struct Visto {
    QString data;
    QString folha;
    QString documento;
    bool cativo;
    int valor; // euros
    int saldo;
    QString aviso;
    QString dataAviso;
};

void confere(const std::vector<Movimento>& vistos, const std::vector<Visto>& esperados)
{
    ASSERT_EQ(vistos.size(), esperados.size());
    for (std::size_t i = 0; i < vistos.size(); ++i) {
        SCOPED_TRACE(i);
        const Movimento& m = vistos[i];
        const Visto& e = esperados[i];
        EXPECT_EQ(m.data, e.data);
        EXPECT_EQ(m.folha, e.folha);
        EXPECT_EQ(m.documento, e.documento);
        EXPECT_EQ(m.cativo, e.cativo);
        EXPECT_EQ(m.valor, E(e.valor));
        EXPECT_EQ(m.saldo, E(e.saldo));
        EXPECT_EQ(m.aviso, e.aviso);
        EXPECT_EQ(m.dataAviso, e.dataAviso);
    }
}

} // namespace

// One heading of cost centre CC1 under yearly control: its allocation for the
// centre; commitments and processed documents by movement date (a sheet date
// wins, an empty one does not), as stored on one date; the sign of "-" alone
// taken; open documents, other centres, rows outside the dates and linked
// requisitions left out, an invoice sharing a linked number kept. Every row
// of the heading gets its movement date in TempData.
TEST_F(ExtractoPlanoTeste, RubricaSobControloAnual)
{
    rubrica(H, "Material", "M");
    movimento({.conta = H, .tipo = "I", .valor = 1000});
    movimento({.conta = H, .tipo = "R", .valor = 200});
    movimento({.conta = H, .tipo = "A", .valor = 50});
    movimento({.conta = H, .centro = "CC2", .tipo = "I", .valor = 500});
    const qint64 inicio = linha({.tipo = {}, .valor = 300, .data = "2026-01-01"});
    linha({.situacao = "C", .tipo = "RE", .numero = "R1", .valor = 3000, .data = "2026-02-20"});
    linha({.tipo = "NC", .numero = "0002", .afecta = "-", .valor = 4000, .data = "2026-01-05",
           .datafolha = "2026-02-20", .folhanum = "0000000004"});
    linha({.valor = 10000, .data = "2026-02-10", .datafolha = "2026-03-01", .folhanum = "0000000005",
           .avnum = " 00012", .avdat = "2026-03-15"});
    linha({.numero = "0003", .afecta = "N", .valor = 700, .data = "2026-04-01", .datafolha = ""});
    linha({.situacao = "A", .valor = 100000});
    linha({.situacao = "T", .valor = 200000});
    linha({.situacao = "C", .tipo = "RE", .numero = "R2 ", .valor = 50000});
    liga("R2");
    linha({.numero = "R2", .valor = 1100, .data = "2026-06-30"});
    linha({.valor = 99900, .centro = "CC2"});
    linha({.valor = 99900, .centro = {}});
    const qint64 depois = linha({.valor = 88800, .data = "2026-07-01"});
    const qint64 folhaDepois = linha({.valor = 88800, .data = "2026-06-01", .datafolha = "2026-07-05"});
    rubrica("01.01.01.010101.B", "Outra", "M");
    const qint64 outra = linha({.rubrica = "01.01.01.010101.B", .situacao = "A"});

    const auto r = extracto(H, H, " cc1");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].codigo, H);
    EXPECT_EQ(r[0].titulo, "Material");
    EXPECT_EQ(r[0].orcamentado, E(1150));
    confere(r[0].movimentos, {
                                 {"2026-01-01", "", "", false, 3, 1147, "", ""},
                                 {"2026-02-20", "", "RE R1", true, 30, 1117, "", ""},
                                 {"2026-02-20", "0000000004", "NC 0002", false, -40, 1157, "", ""},
                                 {"2026-03-01", "0000000005", "FT 0001", false, 100, 1057, "00012", "2026-03-15"},
                                 {"2026-04-01", "", "FT 0003", false, 7, 1050, "", ""},
                                 {"2026-06-30", "", "FT R2", false, 11, 1039, "", ""},
                             });
    EXPECT_EQ(r[0].cativos, E(30));
    EXPECT_EQ(r[0].executado, E(81));
    EXPECT_EQ(r[0].saldo, E(1039));

    EXPECT_EQ(tempData(inicio), "2026-01-01");
    EXPECT_EQ(tempData(depois), "2026-07-01");
    EXPECT_EQ(tempData(folhaDepois), "2026-07-05");
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT COUNT(*) FROM movfor WHERE rubrica = ? AND TempData = 'antes'", {H})),
              0);
    EXPECT_EQ(tempData(outra), "antes");

    // Every cost centre: the whole allocation, the other centres' rows too.
    const auto todos = extracto(H, H);
    ASSERT_EQ(todos.size(), 1u);
    EXPECT_EQ(todos[0].orcamentado, E(1650));
    EXPECT_EQ(todos[0].movimentos.size(), 8u);
}

// Which headings print: movement headings of the range, compared over each
// end's own length, whose commitments and processed documents in the dates
// sum to more than nothing (their magnitudes; linked requisitions count).
TEST_F(ExtractoPlanoTeste, SelecaoDasRubricas)
{
    struct Caso {
        QString codigo;
        QString tipo;
        std::vector<Linha> linhas;
        bool impressa;
    };
    const Caso casos[] = {
        {"01.01.01.010101.A", "M", {{.situacao = "A"}, {.situacao = "T"}}, false},
        {"01.01.01.010101.B", "M", {{.valor = 0}, {.situacao = "C", .valor = 0}}, false},
        {"01.01.01.010101.C", "M", {{.valor = 500, .data = "2025-12-31"}, {.valor = 500, .centro = "CC2"}}, false},
        {"01.01.01.010101.D", "M", {{.situacao = "C", .tipo = "RE", .numero = "L1"}}, true},
        {"01.01.01.010101.E", "M", {{.valor = -500}, {.valor = 500}}, true},
        {"01.01.01.010101.F", "m", {{}}, true},
        {"01.01.01", "I", {{}}, false},
        {"01.02.03.010101.A", "M", {{}}, true},
        {"01.03.01.010101.A", "M", {{}}, false},
        {"00.99", "M", {{}}, false},
    };
    liga("L1");
    for (const Caso& c : casos) {
        rubrica(c.codigo, "T", c.tipo);
        for (Linha l : c.linhas) {
            l.rubrica = c.codigo;
            linha(l);
        }
    }
    QStringList esperadas;
    for (const Caso& c : casos)
        if (c.impressa)
            esperadas << c.codigo;
    QStringList vistas;
    for (const auto& r : extracto("01.01", "01.02", "CC1"))
        vistas << r.codigo;
    EXPECT_EQ(vistas, esperadas);

    const auto d = extracto("01.01.01.010101.D", "01.01.01.010101.D");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].movimentos.empty());
    EXPECT_EQ(d[0].cativos, Montante());
    EXPECT_EQ(d[0].executado, Montante());
    EXPECT_EQ(d[0].saldo, d[0].orcamentado);

    // A reversed range, or a start after the end: nothing, nothing written.
    EXPECT_TRUE(extracto("01.02", "01.01").empty());
    EXPECT_TRUE(extracto("01", "02", {}, "2026-06-30", "2026-01-01").empty());
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT COUNT(*) FROM movfor WHERE TempData <> 'antes' "
                                           "AND rubrica NOT IN ('01.01.01.010101.D', '01.01.01.010101.E', "
                                           "'01.01.01.010101.F', '01.02.03.010101.A')")),
              0);
}

// More headings than one statement writes the dates of: every printed
// heading's rows get theirs, a heading out of the range keeps its own.
TEST_F(ExtractoPlanoTeste, DatasDeMuitasRubricas)
{
    Transacao t(*db);
    std::vector<qint64> registos;
    for (int i = 0; i < 250; ++i) {
        const QString codigo = QStringLiteral("01.01.01.%1.A").arg(i, 6, 10, QLatin1Char('0'));
        rubrica(codigo, "T", "M");
        registos.push_back(linha({.rubrica = codigo, .data = "2026-02-01", .datafolha = "2026-02-03"}));
    }
    rubrica(QStringLiteral("01.02.01.000001.A"), "T", "M");
    const qint64 fora = linha({.rubrica = QStringLiteral("01.02.01.000001.A")});
    t.commit();
    EXPECT_EQ(extracto("01.01", "01.01", "CC1").size(), 250u);
    for (qint64 r : registos)
        ASSERT_EQ(tempData(r), "2026-02-03") << r;
    EXPECT_EQ(tempData(fora), "antes");
}

// The budget line under each control: what the start month's period has,
// plus a quota for each later period to the end month's, so that spending
// before the end month's period is taken off once, by its row. A start in a
// later period gives the same balance: what earlier periods spent is in the
// figure, not in the rows.
TEST_F(ExtractoPlanoTeste, OrcamentadoEmCadaControlo)
{
    rubrica(H, "Material", "M");
    movimento({.conta = H, .centro = {}, .tipo = "I", .valor = 1200});
    linha({.valor = 10000, .data = "2026-02-05", .datafolha = "2026-02-20"});
    linha({.valor = 5000, .data = "2026-05-05", .datafolha = "2026-05-20"});
    struct Caso {
        QString controlo;
        QString inicio;
        int orcamentado;
        int saldo;
    };
    const Caso casos[] = {
        {"A", "2026-01-01", 1200, 1050}, {"S", "2026-01-01", 600, 450}, {"T", "2026-01-01", 600, 450},
        {"T", "2026-04-01", 500, 450},   {"M", "2026-01-01", 500, 350}, {"M", "2026-04-01", 400, 350},
        {"M", "2026-05-01", 400, 350},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.controlo + " " + c.inicio).toStdString());
        controlo(c.controlo);
        const auto r = extracto(H, H, {}, c.inicio, "2026-05-31");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].orcamentado, E(c.orcamentado));
        EXPECT_EQ(r[0].saldo, E(c.saldo));
    }
}

// A failure of the engine or the file: an error, and no date written.
TEST_F(ExtractoPlanoTeste, FalhaNaoDeixaNadaEscrito)
{
    rubrica(H, "Material", "M");
    const qint64 l = linha({});
    administra("DROP TABLE movplano");
    EXPECT_THROW(extracto(H, H), ErroBD);
    EXPECT_EQ(tempData(l), "antes");
}
