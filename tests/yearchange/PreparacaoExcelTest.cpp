#include "BaseTeste.h"
#include "ConteudoBase.h"

#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "yearchange/PreparacaoExcel.h"

using Sql::executa;

namespace {

const QString A = QStringLiteral("01.01.01.010101.A");
const QString M = QStringLiteral("01.01.01.010101");

class PreparacaoExcelTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        // Out of the codes' order: the rows follow the chart's.
        for (const auto& [codigo, tipo] :
             {std::pair{A, "M"}, {QStringLiteral("01"), "B"}, {QStringLiteral("01.01"), "I"}, {M, "M"},
              {QStringLiteral("02"), "B"}})
            executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, ?)",
                    {codigo, QStringLiteral("Título ") + codigo, tipo});
    }

    void orcamento(const QString& conta, const char* tipo, qint64 centimos)
    {
        executa(*db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) VALUES (?, 'C1', '2026-01-10', ?, ?)",
                {conta, tipo, Montante::deCentimos(centimos).paraBD()});
    }
    struct Documento {
        QString rubrica;
        const char* situacao;
        const char* afecta;
        qint64 centimos;
        const char* data = "2026-04-01";
        const char* tipo = "FT";
        int cativoAutomatico = 0;
        const char* avnum = nullptr;
    };
    void documento(const Documento& d)
    {
        executa(*db, "INSERT INTO movfor (rubrica, situacao, afecta, valor, data, tipo, CativoAutomatico, AvNum) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {d.rubrica, d.situacao, d.afecta, Montante::deCentimos(d.centimos).paraBD(), d.data, d.tipo,
                 d.cativoAutomatico, d.avnum ? QVariant(d.avnum) : QVariant()});
    }

    void prepara() { PreparacaoExcel::prepara(*db, "2026", ","); }

    // RUBRICA, TIPOCONTA, then the five amounts as plain numbers.
    QStringList plano()
    {
        QStringList r;
        Sql::percorre(*db,
                      "SELECT RUBRICA, TIPOCONTA, EXECUTADO, ORCAINI, ORCAREV, OrcaCat, OrcaPago, TITULO "
                      "FROM planoexcel ORDER BY rowid",
                      {}, [&r](const QSqlQuery& q) {
                          QStringList v{q.value(0).toString(), q.value(1).toString()};
                          for (int i = 2; i < 7; ++i)
                              v << Sql::montante(q.value(i)).paraTexto();
                          EXPECT_EQ(q.value(7).toString(), QStringLiteral("Título ") + q.value(0).toString());
                          r << v.join(u' ');
                      });
        return r;
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// A row per heading in the chart's order. The revised allocation, open
// commitments of the year and payments of the year are of the heading's own
// code; the initial allocation and the execution (processed documents and
// commitments, signed, a neutral one 0, at any date) also of the codes below
// a base or intermediate heading, and never of the codes below a movement
// heading. Open and sheet documents count nowhere.
TEST_F(PreparacaoExcelTeste, FigurasPorRubrica)
{
    orcamento(A, "I", 100000);
    orcamento(A, "R", 20000);
    orcamento(A, "A", 5000);
    orcamento(M, "I", 30000);
    orcamento("01", "I", 1000);
    documento({A, "P", "+", 10000, "2026-02-01", "FT", 0, "00001"});
    documento({A, "P", "-", 10050});
    documento({A, "P", "N", 700});
    documento({A, "A", "+", 99900});
    documento({A, "T", "+", 99900});
    documento({A, "C", "+", 4000, "2026-03-01", "RE"});
    documento({A, "C", "+", 2500, "2025-12-01", "FT", 1});
    documento({"01.01.09", "P", "+", 3000}); // a code no heading has
    documento({"02", "P", "+", 500});
    documento({M, "P", "+", 1000});

    prepara();

    EXPECT_EQ(plano(), (QStringList{"01.01.01.010101.A M 64.5 1000 1150 40 100", "01 B 104.5 1310 10 0 0",
                                    "01.01 I 104.5 1300 0 0 0", "01.01.01.010101 M 10 300 300 0 0",
                                    "02 B 5 0 0 0 0"}));
}

// A row per processed document or open commitment in the documents' order:
// a commitment's sheet is "CATIVO    " / "REQUISICAO"; a row in no sheet has
// neither; dates as stored, one that is not a day empty; the supplier's
// fields by its code (none when it is missing), its postal code padded and
// followed by its place when the table knows it; the number and the signed
// amount whole, the amount as plain regional text.
TEST_F(PreparacaoExcelTeste, LinhaPorDocumento)
{
    executa(*db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500', 'Ponta Delgada')");
    for (const auto& [codigo, postal] : {std::pair{"00000001", "9500"}, {"00000002", ""}, {"00000003", "9999"}})
        executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, MORADA, LOCAL, CodPost, CONTRIBUINTE, NIB) "
                     "VALUES (?, 'Nome', 'Rua', 'Local', ?, '123456789', 'PT50')",
                {codigo, postal});
    const QString sql = "INSERT INTO movfor (situacao, folhanum, datafolha, data, fornecedor, rubrica, numero, "
                        "afecta, valor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    executa(*db, sql, {"P", "0000000007", "2026-05-02", "2026-05-01", "00000001", A, "123456789012", "-",
                       Montante::deCentimos(123456789).paraBD()});
    executa(*db, sql, {"C", "0000000008", "2026-06-01", "2026-04-01", "00000002", A, "R1", "+",
                       Montante::deCentimos(1250).paraBD()});
    executa(*db, sql, {"A", "0000000009", "2026-06-01", "2026-04-01", "00000002", A, "X", "+", 100});
    executa(*db, sql, {"P", QVariant(), "2026-06-01", "2026-02-30", "00000003", A, "N1", "N",
                       Montante::deCentimos(700).paraBD()});
    executa(*db, sql, {"P", "0000000010", "2026-13-01", "2026-4-1", "00000009", "99.99", "F1", "+", 1});
    // A leap day, one of a year without, and an amount of less than a unit.
    executa(*db, sql, {"P", "0000000011", "2024-02-29", "2100-02-29", "00000009", "99.99", "F2", "-",
                       Montante::deCentimos(50).paraBD()});

    prepara();

    QSqlDatabase& d = *db;
    EXPECT_EQ(conteudoBase(d).value("folhaexcel"),
              (QStringList{"0000000007|2026-05-02|00000001|Nome|Rua|Local|9500    Ponta Delgada|123456789|PT50|"
                           "01.01.01.010101.A|2026-05-01|123456789012|-1234567,89",
                           "CATIVO    |REQUISICAO|00000002|Nome|Rua|Local||123456789|PT50|01.01.01.010101.A|"
                           "2026-04-01|R1|12,5",
                           "<nulo>|<nulo>|00000003|Nome|Rua|Local|9999|123456789|PT50|01.01.01.010101.A||N1|7",
                           "0000000010||00000009|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|99.99|2026-04-01|F1|0,0001",
                           "0000000011|2024-02-29|00000009|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|99.99||F2|-0,5"}));
}

// Both tables are rebuilt from empty, so a second run gives the same; a run
// that fails part-way leaves both as they were.
TEST_F(PreparacaoExcelTeste, RefazTudoOuNada)
{
    executa(*db, "INSERT INTO planoexcel (RUBRICA) VALUES ('velha')");
    executa(*db, "INSERT INTO folhaexcel (FOLHANUM) VALUES ('velha')");
    orcamento(A, "I", 100000);
    documento({A, "P", "+", 10000});
    auto tabelas = [this] {
        const auto c = conteudoBase(*db);
        return std::pair{c.value("planoexcel"), c.value("folhaexcel")};
    };
    prepara();
    const auto primeira = tabelas();
    EXPECT_EQ(primeira.first.size(), 5);
    EXPECT_EQ(primeira.second.size(), 1);
    prepara();
    EXPECT_EQ(tabelas(), primeira);

    documento({A, "P", "+", 20000});
    // Failing once the first table is written.
    PontoParagem::escuta([](const char* p) {
        if (qstrcmp(p, "preparacaoexcel.folhas") == 0)
            throw ErroBD(ErroBD::ErroIO, QString::fromLatin1(p));
    });
    EXPECT_THROW(prepara(), ErroBD);
    PontoParagem::escuta({});
    EXPECT_EQ(tabelas(), primeira);
}
