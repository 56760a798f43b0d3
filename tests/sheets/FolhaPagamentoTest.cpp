/*
 * Checks the reading of payment sheets and of the documents that can still go on one. Each
 * database test starts from a new year database, writes rows through Dados and compares what the
 * FolhaPagamento functions return. Sheet tests cover state, date, nature, signed amounts and the
 * mark of linked documents; document tests cover which ones are offered, in what order and with
 * which date. The last test follows the number proposed for a new sheet as more sheets are
 * written.
 */
#include "BaseTeste.h"
#include "Dados.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "sheets/FolhaPagamento.h"

#include <QStringList>

using namespace FolhaPagamento;

namespace {

// The database belongs to the base; the pointer here is set anew for each test.
class Folhas : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }
    QSqlDatabase* db = nullptr;
};

} // namespace

// The sign must match exactly: a plus with a blank before it gives 0, so such a movement would add
// nothing to a total.
TEST(SinalMovimento, SoMaisEMenosContam)
{
    EXPECT_EQ(sinal("+"), 1);
    EXPECT_EQ(sinal("-"), -1);
    for (const char* outro : {"N", "", " +", "x"})
        EXPECT_EQ(sinal(outro), 0) << outro;
}

TEST_F(Folhas, EstadoEDataVemDaPrimeiraLinha)
{
    struct Caso {
        const char* aberto;
        // S alone means open. An empty or unknown mark counts as processed, not as open.
        Estado esperado;
    } casos[] = {{"S", Estado::Aberta}, {"N", Estado::Processada}, {"", Estado::Processada}, {"X", Estado::Processada}};
    int n = 0;
    for (const Caso& c : casos) {
        // Gives each case a sheet of its own with a ten-digit number, 0000000001 for the first,
        // and the same counter makes its date, 2026-04-01.
        const QString numero = QStringLiteral("%1").arg(++n, 10, 10, QChar(u'0'));
        Dados::linhaFolha(*db, {.numfolha = numero, .fornecedor = "00000001", .aberto = c.aberto,
                                .datafolha = "2026-04-0" + QString::number(n)});
        // A later line with another state and date is not the sheet's.
        Dados::linhaFolha(*db, {.numfolha = numero, .fornecedor = "00000001", .numfact = "2", .aberto = "S",
                                .datafolha = "2026-12-31"});
        const Folha f = le(*db, numero);
        EXPECT_EQ(f.estado, c.esperado) << c.aberto;
        EXPECT_EQ(f.data, "2026-04-0" + QString::number(n));
    }
    // A number without lines is not an error: it reads as a new sheet with no lines.
    EXPECT_EQ(le(*db, "0000000099").estado, Estado::Nova);
    EXPECT_TRUE(le(*db, "0000000099").linhas.isEmpty());
}

TEST_F(Folhas, LinhasComValorComSinalNomeEMarcaDeLigacao)
{
    Dados::fornecedor(*db, "00000001", "Águas do Norte");
    const QString f = "0000000125";
    Dados::linhaFolha(*db, {.numfolha = f, .fornecedor = "00000001", .numfact = "A1", .afecta = "+",
                            .centimos = 10050});
    Dados::linhaFolha(*db, {.numfolha = f, .fornecedor = "00000001", .numfact = "A2", .afecta = "-", .centimos = 3000});
    Dados::linhaFolha(*db, {.numfolha = f, .fornecedor = "00000001", .numfact = "A3", .afecta = "N", .centimos = 7000});
    // A supplier missing from the file, and a link on it.
    Dados::linhaFolha(*db, {.numfolha = f, .fornecedor = "00000009", .tipfact = "NC", .numfact = "B1",
                            .centimos = 200});
    Dados::ligacao(*db, "0000000777", "00000009", "NC", "B1"); // links count whatever sheet they name
    // Another sheet's line, and a link of another document type.
    Dados::linhaFolha(*db, {.numfolha = "0000000126", .fornecedor = "00000001", .numfact = "A1"});
    // The supplier and number are those of line A1, but the type is ND and the line is FA, so A1
    // must stay unlinked.
    Dados::ligacao(*db, f, "00000001", "ND", "A1");

    const Folha folha = le(*db, f);
    ASSERT_EQ(folha.linhas.size(), 4);
    struct Esperado {
        const char* numero;
        const char* nome;
        qint64 centimos;
        // Amounts carry the sign of the movement: A2 becomes -3000 and A3, marked N, becomes 0 but
        // is still listed. B1 keeps its place with an empty name although its supplier has no
        // record.
        bool ligada;
    } esperados[] = {{"A1", "Águas do Norte", 10050, false},
                     {"A2", "Águas do Norte", -3000, false},
                     {"A3", "Águas do Norte", 0, false},
                     {"B1", "", 200, true}};
    for (int i = 0; i < 4; ++i) {
        const LinhaDocumento& l = folha.linhas[i];
        EXPECT_EQ(l.numero, esperados[i].numero);
        EXPECT_EQ(l.nome, esperados[i].nome) << i;
        EXPECT_EQ(l.valor, Montante::deCentimos(esperados[i].centimos)) << i;
        EXPECT_EQ(l.ligada, esperados[i].ligada) << i;
    }
    EXPECT_EQ(folha.linhas[0].data, "2026-03-01");
    EXPECT_EQ(folha.linhas[0].rubrica, "01.01.01.010101.A");
    EXPECT_EQ(folha.linhas[0].centroCusto, "CC1");
    // 10050 - 3000 + 200 = 7250 cents; the 7000 of A3 add nothing.
    EXPECT_EQ(folha.total, Montante::deCentimos(10050 - 3000 + 200));
}

TEST_F(Folhas, CamposNulosLemComoVazioOuZero)
{
    // Leaves supplier, amount, sign and date Null, to show that such a line is read and not
    // dropped.
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, aberto) VALUES ('0000000001', 'S')");
    // Blanks around the number asked for are ignored.
    const Folha f = le(*db, " 0000000001 ");
    ASSERT_EQ(f.linhas.size(), 1);
    EXPECT_EQ(f.estado, Estado::Aberta);
    EXPECT_EQ(f.linhas[0].fornecedor, "");
    EXPECT_EQ(f.linhas[0].nome, "");
    EXPECT_TRUE(f.linhas[0].valor.zero());
    EXPECT_FALSE(f.linhas[0].ligada);
    EXPECT_EQ(f.data, "");
}

TEST_F(Folhas, NaturezaDaPrimeiraLinha)
{
    // The two lines disagree on purpose: the nature of the sheet is O, from the line written
    // first.
    Dados::linhaFolha(*db, {.numfolha = "0000000010", .aberto = "N", .natureza = "O"});
    Dados::linhaFolha(*db, {.numfolha = "0000000010", .natureza = "F"});
    Dados::linhaFolha(*db, {.numfolha = "0000000011", .natureza = "F"});
    EXPECT_EQ(natureza(*db, "0000000010"), "O");
    EXPECT_EQ(natureza(*db, "0000000011"), "F");
    EXPECT_EQ(natureza(*db, "0000000012"), "");
}

TEST_F(Folhas, DocumentosDisponiveisSaoOsQueAguardamFolha)
{
    Dados::fornecedor(*db, "00000001", "Fornecedor Um");
    struct Caso {
        const char* numero;
        const char* situacao;
        const char* natureza;
        QVariant cativo;
        // With the automatic mark Null or 0, a document of nature F is listed unless its state is
        // T or P. With the mark at 1, it is listed in state C and not in A or T. Natures O and R
        // are not listed here.
        bool listado;
    } casos[] = {
        {"ABERTO", "A", "F", {}, true},
        {"EMFOLHA", "T", "F", {}, false},
        {"PROCESSADO", "P", "F", {}, false},
        {"CATIVO_MANUAL", "C", "F", {}, true},
        {"AUTO_CATIVO", "C", "F", 1, true},
        {"AUTO_ABERTO", "A", "F", 1, false},
        {"AUTO_EMFOLHA", "T", "F", 1, false},
        {"NAO_AUTO", "A", "F", 0, true},
        {"ORDENADO", "A", "O", {}, false},
        {"REQUISICAO", "C", "R", {}, false},
        {"SEM_SITUACAO", "", "F", {}, true},
        // States and natures written in small letters count as their capitals.
        {"ABERTO_MIN", "a", "f", {}, true},
        {"EMFOLHA_MIN", "t", "F", {}, false},
        {"PROCESSADO_MIN", "p", "F", {}, false},
        {"AUTO_CATIVO_MIN", "c", "F", 1, true},
        {"ORDENADO_MIN", "A", "o", {}, false},
    };
    // All the documents are written before the list is read once, so each case is also checked
    // with the others present.
    for (const Caso& c : casos) {
        Dados::documento(*db, {.numero = c.numero, .situacao = c.situacao, .natureza = c.natureza,
                               .cativoAutomatico = c.cativo});
    }
    QStringList listados;
    for (const LinhaDocumento& l : documentosDisponiveis(*db))
        listados << l.numero;
    for (const Caso& c : casos)
        EXPECT_EQ(listados.contains(c.numero), c.listado) << c.numero;
}

TEST_F(Folhas, DocumentosMaisRecentesPrimeiroComDataAlternativa)
{
    Dados::documento(*db, {.numero = "VELHO", .data = "2026-01-05"});
    Dados::documento(*db, {.numero = "NOVO", .fornecedor = "00000002", .data = "2026-06-30", .afecta = "-",
                           .centimos = 4550});
    // The order follows the document's own date, not the one shown: by 2025-12-31 this one would
    // come last, but it comes second by 2026-03-01.
    Dados::documento(*db, {.numero = "MEIO", .data = "2026-03-01", .afecta = "N", .dataAlternativa = "2025-12-31",
                           .usaDataAlternativa = 1});
    // The other date is filled but its flag is 0, so the document keeps 2026-02-01.
    Dados::documento(*db, {.numero = "ALT0", .data = "2026-02-01", .dataAlternativa = "2025-11-30",
                           .usaDataAlternativa = 0});
    const QList<LinhaDocumento> docs = documentosDisponiveis(*db);
    ASSERT_EQ(docs.size(), 4);
    EXPECT_EQ(docs[0].numero, "NOVO");
    EXPECT_EQ(docs[0].valor, Montante::deCentimos(-4550));
    EXPECT_EQ(docs[0].nome, "");
    // The key joins type, number and supplier with nothing between them: FA, NOVO and 00000002.
    EXPECT_EQ(docs[0].chave(), "FANOVO00000002");
    EXPECT_EQ(docs[0].rubrica, "02.01.01.020101.A");
    EXPECT_EQ(docs[1].numero, "MEIO");
    EXPECT_EQ(docs[1].data, "2025-12-31");
    EXPECT_TRUE(docs[1].valor.zero());
    EXPECT_EQ(docs[2].numero, "ALT0");
    EXPECT_EQ(docs[2].data, "2026-02-01");
    EXPECT_EQ(docs[3].numero, "VELHO");
}

TEST_F(Folhas, PropostaDeNumeroNovo)
{
    // With no sheets at all there is no proposal, which is different from the "1" given when
    // sheets exist but none has a number made of digits alone.
    EXPECT_EQ(propostaNumero(*db), std::nullopt);
    struct Caso {
        const char* numero;
        const char* natureza;
        const char* proposta;
    } casos[] = {
        {"0000000ABC", "F", "1"},   // no number of digits alone yet
        {"0000000125", "F", "126"},
        {"0000000099", "F", "126"},  // the highest, not the last written
        {"0000000300", "O", "301"},  // salary sheets count
        {"00000009X9", "F", "301"},  // letters are left out
        {" 400 ", "F", "401"},       // blanks around a number are not part of it
    };
    // The rows stay from one case to the next, so each proposal depends on those before it:
    // 0000000099 still gives 126 because 125 is already there. Changing the order of the cases
    // changes the expected values.
    for (const Caso& c : casos) {
        Dados::linhaFolha(*db, {.numfolha = c.numero, .natureza = c.natureza});
        EXPECT_EQ(propostaNumero(*db), std::optional<QString>(c.proposta)) << c.numero;
    }
    // The next number would have eleven digits, one more than this one; the proposal fails with an
    // error instead of returning it.
    Dados::linhaFolha(*db, {.numfolha = "9999999999"});
    EXPECT_THROW(propostaNumero(*db), ErroBD);
}
