/*
 * Checks the rules for suppliers and for the chart of headings: how codes are padded, validated
 * and proposed, what a save refuses, what a search finds and what blocks a deletion. Functions
 * that work on values alone are tested without a database; the others use a fixture that opens a
 * year database and inserts only the rows each test needs. Loading, listing, creating and deleting
 * go through a RegrasTabela built from the database, a table description and the session. A
 * completed deletion is then confirmed by its row in History.
 */
#include "BaseTeste.h"

#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "masterfiles/Fornecedores.h"
#include "masterfiles/PlanoContas.h"

#include <QSqlQuery>

namespace {

class RegrasFicheiros : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        sessao.codUtilizador = "03";
        sessao.nomeUtilizador = "RUI";
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    void fornecedor(const QString& codigo, const QString& nome = {}, const QString& contribuinte = {})
    {
        insere("INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE) VALUES (?, ?, ?)", {codigo, nome, contribuinte});
    }
    // The kind is a QVariant so that a heading can be stored with a Null TIPOCONTA.
    void rubrica(const QString& codigo, const QVariant& tipo, const QString& titulo = {})
    {
        insere("INSERT INTO plano (CODIGO, TIPOCONTA, TITULO) VALUES (?, ?, ?)", {codigo, tipo, titulo});
    }
    // One column of the listed rows.
    static QStringList coluna(const QList<QSqlRecord>& linhas, const QString& nome)
    {
        QStringList r;
        for (const QSqlRecord& l : linhas)
            r << l.value(nome).toString();
        return r;
    }
    // The audit rows as "Observa|Accao", oldest first by rowid. Comparing the whole list also
    // proves that a refused deletion wrote nothing.
    QStringList historico()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa, Accao FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString() + "|" + q.value(1).toString();
        return r;
    }
    // Points to the database that criaBaseAno() returns by reference. It is null until SetUp has
    // run, and the helpers dereference it.
    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};

TEST(CodigoFornecedor, PreenchidoComZerosSoQuandoSaoAlgarismos)
{
    // Digits are trimmed and brought to eight by value: nine characters in "000000123" still give
    // "00000123", while "123456789" does not fit and stays as typed. Text with a letter, or blank,
    // is not padded.
    const std::pair<QString, QString> casos[] = {
        {"5", "00000005"},          {"0", "00000000"},         {" 7 ", "00000007"},
        {"00000123", "00000123"},   {"000000123", "00000123"}, {"", ""},
        {"12a", "12a"},             {"123456789", "123456789"}, {"  ", "  "},
    };
    for (const auto& [escrito, mostrado] : casos)
        EXPECT_EQ(Fornecedores::preencheCodigo(escrito), mostrado) << escrito.toStdString();
    // A valid code has exactly eight digits and is not all zeros, so the "00000000" that padding
    // makes of "0" is still refused.
    for (const QString bom : {"00000001", "99999999", "00012345"})
        EXPECT_TRUE(Fornecedores::codigoValido(bom)) << bom.toStdString();
    // Each breaks the rule in its own way: all zeros, empty, a letter, seven digits, nine digits,
    // and a space among eight characters. Validation does not trim.
    for (const QString mau : {"00000000", "", "0000012A", "1234567", "123456789", " 0000001"})
        EXPECT_FALSE(Fornecedores::codigoValido(mau)) << mau.toStdString();
}

// The checks of a save in their order: only the first failure is reported.
TEST(RegistoFornecedor, AsVerificacoesPelaSuaOrdem)
{
    // A record that passes every check. Each case below changes only the columns it names, so a
    // refusal can come only from those.
    const QVariantMap completo{{"CODIGO", "00000124"}, {"CodPost", "9500-100"}, {"BANCO", "B1"},
                               {"FAMILIA", "001"},     {"SITUACAO", "A"},       {"CCUSTO", "CC1"},
                               {"CAMBIO", "EUR"}};
    struct Caso {
        QVariantMap mudancas;
        bool novo;
        QString mensagem; // "" when accepted
        QString coluna;
    };
    // Cases with two bad columns fix the order: with BANCO and FAMILIA both missing, only BANCO is
    // reported. Null, an empty text and, for the postal code, blanks alone all count as not
    // defined.
    const Caso casos[] = {
        {{}, true, "", ""},
        {{{"CODIGO", "00000000"}}, true, "Não definiu o código ! ", "CODIGO"},
        {{{"CODIGO", ""}}, true, "Não definiu o código ! ", "CODIGO"},
        {{{"CODIGO", "0000012A"}}, true, "Não definiu o código ! ", "CODIGO"},
        // A stored code is never typed again: a change does not look at it.
        {{{"CODIGO", "ABC"}}, false, "", ""},
        {{{"CodPost", "   "}, {"BANCO", QVariant()}}, true, "Não definiu o código postal ! ", "CodPost"},
        {{{"BANCO", QVariant()}, {"FAMILIA", QVariant()}}, false, "Não definiu o Banco ! ", "BANCO"},
        {{{"FAMILIA", ""}, {"CAMBIO", QVariant()}}, true, "Não definiu a família ! ", "FAMILIA"},
        {{{"SITUACAO", QVariant()}}, true, "Não definiu a situação ! ", "SITUACAO"},
        {{{"CCUSTO", QVariant()}, {"CAMBIO", QVariant()}}, true, "Não definiu o centro de custo ! ", "CCUSTO"},
        {{{"CAMBIO", QVariant()}}, false, "Não definiu o Câmbio ! ", "CAMBIO"},
        {{{"CODIGO", "00000000"}, {"CodPost", ""}}, true, "Não definiu o código ! ", "CODIGO"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, since insert replaces the value under an existing key and
        // would otherwise carry one case's gaps into the next.
        QVariantMap valores = completo;
        for (auto i = c.mudancas.cbegin(); i != c.mudancas.cend(); ++i)
            valores.insert(i.key(), i.value());
        const std::optional<Fornecedores::Recusa> r = Fornecedores::verificaRegisto(valores, c.novo);
        SCOPED_TRACE(c.mensagem.toStdString());
        // A null QString compares equal to "", so an accepted record matches the empty message and
        // column of its case.
        EXPECT_EQ(r ? r->mensagem : QString(), c.mensagem);
        EXPECT_EQ(r ? r->coluna : QString(), c.coluna);
    }
}

TEST_F(RegrasFicheiros, CodigoPropostoDepoisDoMaiorNumerico)
{
    // With no supplier stored, the numbering begins at 1.
    EXPECT_EQ(Fornecedores::proximoCodigo(*db), "00000001");
    fornecedor("00000123");
    fornecedor("00000009");
    fornecedor("ABC");       // a stray code does not stop the proposal
    fornecedor("9999999X");
    // The highest number is 123, although 9 was inserted after it, so 124 follows. "9999999X"
    // would win a comparison as text, but it is not a number and is passed over.
    EXPECT_EQ(Fornecedores::proximoCodigo(*db), "00000124");
    EXPECT_TRUE(Fornecedores::existe(*db, " 00000009 "));
    EXPECT_FALSE(Fornecedores::existe(*db, "00000010"));
    // Eight digits used up: nothing is offered.
    fornecedor("99999999");
    EXPECT_EQ(Fornecedores::proximoCodigo(*db), "");
}

TEST_F(RegrasFicheiros, PesquisaDeFornecedoresPorPartesDoNomeEDoContribuinte)
{
    fornecedor("00000001", "Silva & Filhos", "501234567");
    fornecedor("00000002", "casa SILVEIRA", "502000000");
    fornecedor("00000003", "Álvaro Sousa", "501999999");
    fornecedor("00000004", "100% Luz", "");
    fornecedor("00000005", "Cem Luz", "");
    fornecedor("00000006", "A_B", "");
    fornecedor("00000007", "AxB", "");
    const RegrasTabela regras(*db, Fornecedores::descricao(), sessao);
    // Gives the names found in the order listed, so the comparisons below check the sorting as
    // well as the filter.
    auto nomes = [&](const QString& nome, const QString& contribuinte) {
        return coluna(regras.listaFiltrada(Fornecedores::pesquisa(nome, contribuinte)), "NOME");
    };
    // The text is trimmed and found anywhere in the name, letter case aside. The order ignores
    // case too: by character code, "S" would come before "c".
    EXPECT_EQ(nomes(" sil ", ""), (QStringList{"casa SILVEIRA", "Silva & Filhos"}));
    // Case is ignored for accented letters in both directions, which SQLite's built-in LIKE does
    // only for ASCII.
    EXPECT_EQ(nomes("álv", ""), QStringList{"Álvaro Sousa"});
    EXPECT_EQ(nomes("ÁLVARO", ""), QStringList{"Álvaro Sousa"});
    // "%" and "_" are sought as ordinary characters. As LIKE wildcards, each would match all seven
    // names.
    EXPECT_EQ(nomes("%", ""), QStringList{"100% Luz"});
    EXPECT_EQ(nomes("_", ""), QStringList{"A_B"});
    EXPECT_EQ(nomes("", "5019"), QStringList{"Álvaro Sousa"});
    // Both conditions must hold: "s" is in three of the names, but "casa SILVEIRA" has a number
    // beginning with 502. "Álvaro" comes after "Silva" because the accented letter sorts behind
    // the plain ones.
    EXPECT_EQ(nomes("s", "501"), (QStringList{"Silva & Filhos", "Álvaro Sousa"}));
    // The apostrophe must be taken as part of the text and not end an SQL string: the search runs
    // and finds nobody.
    EXPECT_EQ(nomes("o'brien", ""), QStringList{});
    // Nothing asked: every supplier, in name order.
    EXPECT_EQ(nomes("  ", "").size(), 7);
    EXPECT_EQ(nomes("", "").first(), "100% Luz");
}

TEST_F(RegrasFicheiros, FornecedorComMovimentosOuRequisicoesNaoSeElimina)
{
    fornecedor("00000001");
    fornecedor("00000002");
    fornecedor("00000003");
    insere("INSERT INTO movfor (fornecedor, rubrica) VALUES ('00000001', '01')");
    insere("INSERT INTO movreq (Numero, Fornecedor) VALUES ('0000000001', '00000002')");
    const RegrasTabela regras(*db, Fornecedores::descricao(), sessao);
    // The result tells which reference blocks the deletion: 0 for movfor, 1 for movreq, -1 when
    // neither uses the supplier.
    EXPECT_EQ(regras.referencia({{"CODIGO", "00000001"}}), 0);
    EXPECT_EQ(regras.referencia({{"CODIGO", "00000002"}}), 1);
    EXPECT_EQ(regras.referencia({{"CODIGO", "00000003"}}), -1);
    EXPECT_EQ(regras.elimina(regras.carrega({{"CODIGO", "00000002"}})->registo()).resultado, RegrasTabela::Eliminacao::Referenciado);
    EXPECT_EQ(regras.elimina(regras.carrega({{"CODIGO", "00000003"}})->registo()).resultado, RegrasTabela::Eliminacao::Eliminado);
    EXPECT_EQ(historico(), QStringList{"Elim.Fornecedor 00000003|Eliminação"});
    // Created through the rules, a code typed short is stored in eight digits.
    regras.cria({{"CODIGO", "42"}, {"NOME", "Novo"}});
    // Sought by name, because the code typed as "42" is not the one stored.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT CODIGO FROM fornecedor WHERE NOME = 'Novo'")), "00000042");
}

TEST(TipoRubrica, PropostoPeloComprimentoDoCodigo)
{
    // The length counts after trimming: up to 2 characters give "B", 3 to 14 "I", 15 or more "M".
    // The last case has 14 characters inside its blanks; untrimmed it would have 16 and become
    // "M".
    const std::pair<QString, QString> casos[] = {
        {"01", "B"},
        {"1", "B"},
        {"", "B"},
        {"  01  ", "B"},
        {"01.", "I"},
        {"01.01", "I"},
        {"01.01.01.01010", "I"},   // 14 characters
        {"01.01.01.010101", "M"},  // 15
        {"01.01.01.010101.A", "M"},
        {" 01.01.01.01010 ", "I"},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(PlanoContas::tipoProposto(codigo), tipo) << codigo.toStdString();
}

TEST_F(RegrasFicheiros, RubricaEmUsoPorIgualdadeOuPorPrefixo)
{
    rubrica("01", "B");
    rubrica("01.01", "I");
    rubrica("01.02", "I");
    rubrica("01.01.01.010101.A", "M");
    rubrica("01.01.01.010101.B", "M");
    rubrica("02.01.01.010101.A", "M");
    rubrica("03", QVariant()); // a type the chart does not know counts its sub-headings
    rubrica("04", "b");
    // This one movement puts "01" and "01.01" in use, since both begin its code. The movement
    // heading ending in ".A" must match whole, so ".ab" does not count for it.
    insere("INSERT INTO movfor (rubrica) VALUES ('01.01.01.010101.ab')");
    insere("INSERT INTO movplano (conta, tipo) VALUES ('02.01.01.010101.a', 'I')");
    insere("INSERT INTO movplano (conta, tipo) VALUES ('03.01.01.010101.A', 'I')");
    // The prefix is compared as plain text, with no dot required: "041" is enough to put "04" in
    // use.
    insere("INSERT INTO movfor (rubrica) VALUES ('041')");
    const std::pair<QString, bool> casos[] = {
        {"01", true},
        {"01.01", true},
        {"01.02", false},
        {"01.01.01.010101.A", false}, // only ".AB" begins with it: not the same heading
        {"01.01.01.010101.B", false},
        {"02.01.01.010101.A", true},  // letter case aside
        {"03", true},
        {"04", true},
    };
    for (const auto& [codigo, emUso] : casos)
        EXPECT_EQ(PlanoContas::emUso(*db, codigo), emUso) << codigo.toStdString();

    // The deletion asks again in its own transaction, and writes its audit row.
    const RegrasTabela regras(*db, PlanoContas::descricao(), sessao);
    EXPECT_EQ(regras.elimina(regras.carrega({{"CODIGO", "01"}})->registo()).resultado, RegrasTabela::Eliminacao::Referenciado);
    EXPECT_EQ(regras.elimina(regras.carrega({{"CODIGO", "01.01.01.010101.A"}})->registo()).resultado, RegrasTabela::Eliminacao::Eliminado);
    EXPECT_EQ(historico(), QStringList{"Elim.Plano 01.01.01.010101.A|Eliminação"});
    // Sub-headings stay.
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM plano WHERE CODIGO LIKE '01%'")), 4);
}

TEST_F(RegrasFicheiros, FiltrosDoPlanoPorTipoETitulo)
{
    rubrica("01", "B", "Despesas correntes");
    rubrica("01.01", "I", "Água e saneamento");
    rubrica("01.01.01.010101.A", "M", "Compra de agua");
    rubrica("01.01.01.010102.A", "M", "AGUAS residuais");
    rubrica("01.01.01.010103.A", "M", "Electricidade");
    const RegrasTabela regras(*db, PlanoContas::descricao(), sessao);
    auto codigos = [&](const QString& tipo, const QString& titulo) {
        return coluna(regras.listaFiltrada(PlanoContas::filtro(tipo, titulo)), "CODIGO");
    };
    struct Caso {
        QString tipo;
        QString titulo;
        QStringList codigos;
    };
    // "T" takes every kind, the other letters only their own. Titles are matched trimmed and
    // without regard to case, but accents count: "agua" finds "AGUAS residuais" and not "Água e
    // saneamento", so with kind "I" it finds nothing. Rows come in title order, case aside, with
    // "Água" after "Electricidade".
    const Caso casos[] = {
        {"T", "", {"01.01.01.010102.A", "01.01.01.010101.A", "01", "01.01.01.010103.A", "01.01"}},
        {"T", " agua ", {"01.01.01.010102.A", "01.01.01.010101.A"}},
        {"M", "agua", {"01.01.01.010102.A", "01.01.01.010101.A"}},
        {"I", "ÁGUA", {"01.01"}},
        {"B", "", {"01"}},
        {"I", "agua", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(c.tipo, c.titulo), c.codigos) << c.tipo.toStdString() << "/" << c.titulo.toStdString();
}

} // namespace
