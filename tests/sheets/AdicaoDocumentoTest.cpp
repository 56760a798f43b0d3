#include "BaseTeste.h"
#include "Corrida.h"
#include "Dados.h"
#include "FalhaForcada.h"
#include "PostosGuardas.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "sheets/AdicaoDocumento.h"
#include "sheets/FolhaPagamento.h"
#include "sheets/VerbaDocumento.h"
#include "sheets/TextoFolha.h"

#include <QSqlRecord>

#include <latch>

namespace {

using Recusa = AdicaoDocumento::Recusa;

class Adicao : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        Dados::fornecedor(*db, "00000001", "Fornecedor Um");
    }

    void TearDown() override
    {
        defineVerificacaoVerba({});
        BaseTeste::TearDown();
    }

    // The document as the list of waiting documents shows it (Dados::documento's
    // heading, cost centre and amount).
    AdicaoDocumento::Pedido pedido(const QString& numero, const QString& folha = "0000000100", int linhas = 0,
                                   qint64 centimos = 10000)
    {
        return {.numeroFolha = folha,
                .dataFolha = "2026-05-20",
                .linhasListadas = linhas,
                .fornecedor = "00000001",
                .tipo = "FA",
                .numero = numero,
                .listado = AdicaoDocumento::Pedido::Listado{"02.01.01.020101.A", "CC2",
                                                            Montante::deCentimos(centimos)}};
    }

    AdicaoDocumento::Resultado adiciona(const AdicaoDocumento::Pedido& p)
    {
        return AdicaoDocumento::adiciona(*db, p, sessao);
    }

    // The budget check answered by the test, each question kept: `respostas`
    // in turn, then `verba`.
    void verbaDoTeste()
    {
        defineVerificacaoVerba([this](QSqlDatabase&, const PedidoVerba& p, const ValoresSessao&) {
            pedidosVerba.append(p);
            return respostasVerba.isEmpty() ? verba : respostasVerba.takeFirst();
        });
    }

    QVariantMap linhaDe(const QString& numero)
    {
        QSqlQuery q = Sql::executa(*db, "SELECT * FROM movfolha WHERE numfact = ?", {numero});
        // Columns by their names in lower case, as a server gives them; the
        // server's own row key is none of the year's columns.
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i).toLower() != "rowid")
                    m[q.record().fieldName(i).toLower()] = q.value(i);
        return m;
    }

    // The document's situation, sheet number and date, "-" for Null; "" when
    // it is gone.
    QString documento(const QString& numero)
    {
        QSqlQuery q = Sql::executa(
            *db,
            "SELECT coalesce(situacao, '-') || '|' || coalesce(folhanum, '-') || '|' || coalesce(datafolha, '-') "
            "FROM movfor WHERE numero = ?",
            {numero});
        return q.next() ? q.value(0).toString() : QString();
    }

    int linhas() { return Sql::valor(*db, "SELECT count(*) FROM movfolha").toInt(); }

    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
    VerbaDocumento verba;
    QList<VerbaDocumento> respostasVerba;
    QList<PedidoVerba> pedidosVerba;
};

} // namespace

TEST_F(Adicao, VerificacoesPelaSuaOrdem)
{
    verbaDoTeste();
    for (const char* numero : {"A1", "A2", "A3", "A4"})
        Dados::documento(*db, {.numero = numero});
    Dados::documento(*db, {.numero = "T1", .situacao = "T"});
    Dados::documento(*db, {.numero = "P1", .situacao = "P"});
    Dados::documento(*db, {.numero = "C1", .situacao = "C", .cativoAutomatico = 1});
    Dados::documento(*db, {.numero = "C2", .situacao = "A", .cativoAutomatico = 1});
    Dados::documento(*db, {.numero = "C3", .situacao = "C", .cativoAutomatico = 0});
    Dados::documento(*db, {.numero = "L1"}); // waiting, but a sheet has its line
    Dados::linhaFolha(*db, {.numfolha = "0000000007", .fornecedor = "00000001", .numfact = "L1"});
    Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES ('0000000008', 'Texto especial')");
    Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES ('0000000009', '   ')");

    struct Caso {
        const char* folha;
        const char* data;
        int linhas;
        const char* documento;
        Recusa esperada;
    } casos[] = {
        {"0000000000", "", 0, "X", Recusa::FolhaZero},
        {"  0000000000  ", "2026-05-20", 1, "A1", Recusa::FolhaZero},
        {"", "", 0, "X", Recusa::SemNumero},
        {"   ", "2026-05-20", 0, "A1", Recusa::SemNumero},
        {"0000000100", "", 0, "X", Recusa::SemData},
        {"0000000100", " ", 0, "A1", Recusa::SemData},
        // A new number that another station used meanwhile; a sheet whose
        // lines are on show is not searched again.
        {"0000000007", "2026-05-20", 0, "X", Recusa::NumeroTomado},
        {"0000000007", "2026-05-20", 1, "A1", Recusa::Nenhuma},
        // A special text stops only a sheet that has lines.
        {"0000000008", "2026-05-20", 1, "X", Recusa::TextoEspecial},
        {"0000000008", "2026-05-20", 0, "A2", Recusa::Nenhuma},
        {"0000000009", "2026-05-20", 1, "A3", Recusa::Nenhuma},
        {"0000000100", "2026-05-20", 0, "X", Recusa::Eliminado},
        {"0000000101", "2026-05-20", 0, "A4", Recusa::Nenhuma},
        {"0000000100", "2026-05-20", 0, "T1", Recusa::JaLancado},
        {"0000000100", "2026-05-20", 0, "P1", Recusa::JaLancado},
        {"0000000100", "2026-05-20", 0, "L1", Recusa::JaLancado},
        {"0000000100", "2026-05-20", 0, "C2", Recusa::JaLancado},
        {"0000000100", "2026-05-20", 0, "C3", Recusa::JaLancado},
        {"0000000100", "2026-05-20", 0, "C1", Recusa::Nenhuma},
    };
    for (const Caso& c : casos) {
        AdicaoDocumento::Pedido p = pedido(c.documento, c.folha, c.linhas);
        p.dataFolha = c.data;
        EXPECT_EQ(adiciona(p).recusa, c.esperada)
            << c.folha << " " << c.data << " " << c.linhas << " " << c.documento;
    }
    // A line for each document let in, none for those refused; the budget
    // asked only for those.
    EXPECT_EQ(linhas(), 1 + 5);
    EXPECT_EQ(documento("L1"), "A|-|-");
    EXPECT_EQ(pedidosVerba.size(), 5);
}

TEST_F(Adicao, MensagensDasRecusas)
{
    EXPECT_EQ(AdicaoDocumento::mensagem(Recusa::NumeroTomado),
              "Já existe um numero de folha com este Número, atribuido por outro utilizador\n"
              "Por Favor Peça um Novo Número");
    EXPECT_EQ(AdicaoDocumento::mensagem(Recusa::JaLancado), "Este Documento já está lançado numa folha !");
    EXPECT_TRUE(AdicaoDocumento::mensagem(Recusa::Nenhuma).isEmpty());
}

TEST_F(Adicao, PedidoAoOrcamentoComMesDaFolhaEValorSemSinal)
{
    verbaDoTeste();
    Dados::documento(*db, {.numero = "N1", .data = "2026-01-15", .afecta = "-", .centimos = 250075});
    const AdicaoDocumento::Resultado r = adiciona(pedido("N1", "0000000100", 0, -250075));
    ASSERT_EQ(r.recusa, Recusa::Nenhuma);
    EXPECT_EQ(r.linha.nome, "Fornecedor Um");
    ASSERT_EQ(pedidosVerba.size(), 1);
    const PedidoVerba v = pedidosVerba[0];
    EXPECT_EQ(v.rubrica, "02.01.01.020101.A");
    EXPECT_EQ(v.mes, 5);
    EXPECT_EQ(v.valor, Montante::deCentimos(250075));
    EXPECT_EQ(v.centroCusto, "CC2");
    EXPECT_EQ(v.fornecedor, "00000001");
}

TEST_F(Adicao, GravaODocumentoEASuaLinha)
{
    Dados::documento(*db, {.numero = "D1", .data = "2026-03-02", .afecta = "-", .centimos = 123456,
                           .dataAlternativa = "2026-02-27", .usaDataAlternativa = 1});
    Sql::executa(*db,
                 "UPDATE movfor SET descc = 3, descv = ?, descp = ?, Portaria = 12, IntervCom = 'IC9', "
                 "CodProgOper = 'PO7' WHERE numero = 'D1'",
                 {Montante::deCentimos(1500).paraBD(), Montante::deUnidades(2).paraBD()});
    Dados::documento(*db, {.numero = "D2", .data = "2026-03-05", .afecta = "+", .centimos = 5000,
                           .dataAlternativa = "2026-01-01", .usaDataAlternativa = 0});
    Sql::executa(*db, "UPDATE movfor SET descc = 3, descv = 0, descp = 5 WHERE numero = 'D2'");
    Dados::documento(*db, {.tipo = "RE", .numero = "R1", .natureza = "R"});

    verbaDoTeste();
    const AdicaoDocumento::Resultado r1 = adiciona(pedido("D1", "0000000100", 3, -123456));
    ASSERT_EQ(r1.recusa, Recusa::Nenhuma);
    EXPECT_EQ(documento("D1"), "T|0000000100|2026-05-20");
    const QVariantMap l = linhaDe("D1");
    const QVariantMap esperada{
        {"numfolha", "0000000100"}, {"numord", QVariant()},          {"datafolha", "2026-05-20"},
        {"nordem", 4},              {"fornecedor", "00000001"},      {"tipfact", "FA"},
        {"numfact", "D1"},          {"datafact", "2026-02-27"},      {"conta", "02.01.01.020101.A"},
        {"centrocusto", "CC2"},     {"afecta", "-"},                 {"valor", Montante::deCentimos(123456).paraBD()},
        {"natureza", "F"},          {"aberto", "S"},                 {"descc", 3},
        {"descv", Montante::deCentimos(1500).paraBD()},              {"descp", Montante::deUnidades(2).paraBD()},
        {"portaria", 12},           {"intervcom", "IC9"},            {"codprogoper", "PO7"},
        {"avnum", QVariant()},      {"avdat", QVariant()}};
    ASSERT_EQ(l.keys(), esperada.keys());
    for (auto i = esperada.cbegin(); i != esperada.cend(); ++i)
        EXPECT_EQ(l[i.key()].isNull() ? QVariant() : l[i.key()].toString(),
                  i.value().isNull() ? QVariant() : i.value().toString())
            << i.key().toStdString();
    EXPECT_EQ(r1.linha.valor, -Montante::deCentimos(123456));
    EXPECT_EQ(r1.linha.data, "2026-02-27");
    EXPECT_EQ(r1.linha.nome, "Fornecedor Um");
    EXPECT_EQ(r1.linha.rubrica, "02.01.01.020101.A");
    EXPECT_EQ(r1.linha.centroCusto, "CC2");
    EXPECT_EQ(r1.afecta, "-");
    EXPECT_TRUE(r1.temRequisicoes);
    EXPECT_FALSE(r1.cativoAutomatico);

    // Without a discount amount the discount fields stay empty; the
    // document's own date when the alternative one is not in use.
    const AdicaoDocumento::Resultado r2 = adiciona(pedido("D2", "0000000100", 4, 5000));
    ASSERT_EQ(r2.recusa, Recusa::Nenhuma);
    const QVariantMap l2 = linhaDe("D2");
    EXPECT_EQ(l2["datafact"], "2026-03-05");
    EXPECT_EQ(l2["nordem"].toInt(), 5);
    EXPECT_TRUE(l2["descc"].isNull());
    EXPECT_TRUE(l2["descv"].isNull());
    EXPECT_TRUE(l2["descp"].isNull());
    EXPECT_TRUE(l2["portaria"].isNull());
    EXPECT_EQ(r2.linha.valor, Montante::deCentimos(5000));
}

// Between the list and the save another station may take, process or
// delete the document: nothing is written then.
TEST_F(Adicao, DocumentoMexidoNoutroPostoNaoSeGrava)
{
    verbaDoTeste();
    struct Caso {
        const char* nome;
        const char* mudanca;
        Recusa recusa;
        const char* documentoDepois;
    } casos[] = {
        {"tomado", "UPDATE movfor SET situacao = 'T', folhanum = '0000000055', datafolha = '2026-04-01' "
                   "WHERE numero = 'M1'",
         Recusa::JaLancado, "T|0000000055|2026-04-01"},
        {"processado", "UPDATE movfor SET situacao = 'P', folhanum = '0000000055' WHERE numero = 'M1'",
         Recusa::JaLancado, "P|0000000055|-"},
        {"linha noutra folha",
         "INSERT INTO movfolha (numfolha, fornecedor, tipfact, numfact) VALUES ('0000000055', '00000001', 'FA', 'M1')",
         Recusa::JaLancado, "A|-|-"},
        {"eliminado", "DELETE FROM movfor WHERE numero = 'M1'", Recusa::Eliminado, ""},
        {"renumerado", "UPDATE movfor SET numero = 'M2' WHERE numero = 'M1'", Recusa::Eliminado, ""},
    };
    // Found by its key, and by the record the list read with it.
    for (const bool porRegisto : {false, true})
        for (const Caso& c : casos) {
            Sql::executa(*db, "DELETE FROM movfor");
            Sql::executa(*db, "DELETE FROM movfolha");
            Dados::documento(*db, {.numero = "M1"});
            AdicaoDocumento::Pedido p = pedido("M1");
            if (porRegisto)
                p.listado->registo = Sql::valor(*db, "SELECT record FROM movfor WHERE numero = 'M1'").toLongLong();
            Sql::executa(*db, c.mudanca);
            EXPECT_EQ(adiciona(p).recusa, c.recusa) << c.nome << porRegisto;
            EXPECT_EQ(documento("M1"), c.documentoDepois) << c.nome << porRegisto;
            EXPECT_FALSE(Sql::existe(*db, "SELECT 1 FROM movfolha WHERE numfolha = '0000000100'"))
                << c.nome << porRegisto;
        }
    EXPECT_TRUE(pedidosVerba.isEmpty());
}

// The document changed at another station since the list showed it: the
// budget asked for what the list showed, with the checks, does not decide;
// it is asked again for the document as it is, and the line holds the
// document's values.
TEST_F(Adicao, DocumentoDiferenteDaListaPedeVerbaOutraVez)
{
    verbaDoTeste();
    struct Caso {
        const char* nome;
        const char* mudanca; // on document M1
        const char* rubrica;
        const char* centro;
        qint64 centimos;
        bool passa; // the second answer
    } casos[] = {
        {"rubrica", "rubrica = '02.01.01.020102.B'", "02.01.01.020102.B", "CC2", 10000, true},
        {"centro de custo", "centrocusto = 'CC9'", "02.01.01.020101.A", "CC9", 10000, true},
        {"valor", "valor = 7000000", "02.01.01.020101.A", "CC2", 70000, true},
        {"valor, sem verba", "valor = 7000000", "02.01.01.020101.A", "CC2", 70000, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db, "DELETE FROM movfolha");
        Dados::documento(*db, {.numero = "M1"});
        Sql::executa(*db, QString("UPDATE movfor SET %1 WHERE numero = 'M1'").arg(c.mudanca));
        pedidosVerba.clear();
        respostasVerba = {{c.passa, c.passa ? "" : "Excedeu o Orçamento. Impossível Continuar ."}};
        const AdicaoDocumento::Resultado r = adiciona(pedido("M1"));
        // The test's check answers when its verdict is wanted: the listed
        // one never is.
        ASSERT_EQ(pedidosVerba.size(), 1);
        EXPECT_EQ(pedidosVerba[0].rubrica, c.rubrica);
        EXPECT_EQ(pedidosVerba[0].centroCusto, c.centro);
        EXPECT_EQ(pedidosVerba[0].valor, Montante::deCentimos(c.centimos));
        EXPECT_EQ(pedidosVerba[0].mes, 5);
        if (c.passa) {
            EXPECT_EQ(r.recusa, Recusa::Nenhuma);
            const QVariantMap l = linhaDe("M1");
            EXPECT_EQ(l["conta"].toString(), c.rubrica);
            EXPECT_EQ(l["centrocusto"].toString(), c.centro);
            EXPECT_EQ(l["valor"].toLongLong(), Montante::deCentimos(c.centimos).paraBD().toLongLong());
            EXPECT_EQ(documento("M1"), "T|0000000100|2026-05-20");
        } else {
            EXPECT_EQ(r.recusa, Recusa::SemVerba);
            EXPECT_EQ(r.verba, "Excedeu o Orçamento. Impossível Continuar .");
            EXPECT_EQ(linhas(), 0);
            EXPECT_EQ(documento("M1"), "A|-|-");
        }
    }
}

// The budget is asked inside the write: a commitment written since the list
// was read that leaves no budget for the document refuses it with nothing
// written; a budget only warned about lets it in, the warning told.
TEST_F(Adicao, VerbaGastaEntretantoRecusaNaGravacao)
{
    struct Caso {
        const char* nome;
        bool gastaEntretanto;
        bool excedeDotacao;
        Recusa esperada;
    } casos[] = {
        {"verba intacta", false, false, Recusa::Nenhuma},
        {"verba gasta", true, false, Recusa::SemVerba},
        {"verba gasta, só aviso", true, true, Recusa::Nenhuma},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"movfor", "movfolha", "movplano"})
            Sql::executa(*db, QString("DELETE FROM %1").arg(tabela));
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES ('02.01.01.020101.A', 'I', ?, "
                          "'2026-01-01')",
                     {QVariant::fromValue(Montante::deCentimos(15000))});
        Dados::documento(*db, {.numero = "V1"});
        sessao.excedeDotacao = c.excedeDotacao;
        // Another supplier's manual commitment takes the budget meanwhile.
        if (c.gastaEntretanto)
            Dados::documento(*db, {.numero = "K1", .fornecedor = "00000002", .situacao = "C", .cativoAutomatico = 1});
        const AdicaoDocumento::Resultado r = adiciona(pedido("V1"));
        EXPECT_EQ(r.recusa, c.esperada);
        EXPECT_EQ(r.verba.isEmpty(), !c.gastaEntretanto);
        const bool gravado = c.esperada == Recusa::Nenhuma;
        EXPECT_EQ(documento("V1"), gravado ? "T|0000000100|2026-05-20" : "A|-|-");
        EXPECT_EQ(linhas(), gravado ? 1 : 0);
    }
    EXPECT_EQ(AdicaoDocumento::mensagem(Recusa::SemVerba), "Não existe Verba Para Pagamento deste Documento !");
}

// Two stations, each on its own connection: the first reads the list of
// waiting documents, the second then writes a commitment that takes the
// budget, and only then does the first add the document it listed. A sheet line does not use budget (a
// document in an open sheet counts neither as spent nor as committed), so
// what races a line for it is another station's commitment.
TEST_F(Adicao, VerbaGastaNoutroPostoRecusaNaGravacao)
{
    Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES ('02.01.01.020101.A', 'I', ?, "
                      "'2026-01-01')",
                 {QVariant::fromValue(Montante::deCentimos(15000))});
    Dados::documento(*db, {.numero = "V1"});
    std::latch verificado(1);
    std::latch gasto(1);
    // Released at the end of a step, thrown out of or not, so that no side
    // waits for ever.
    struct Sinal {
        std::latch& l;
        ~Sinal() { l.count_down(); }
    };
    const auto lados = corrida(caminhoBase(), [&](QSqlDatabase& d, int posto) -> Recusa {
        if (posto == 1) {
            verificado.wait();
            const Sinal s{gasto};
            Dados::documento(d, {.numero = "K1", .fornecedor = "00000002", .situacao = "C", .cativoAutomatico = 1});
            return Recusa::Nenhuma;
        }
        AdicaoDocumento::Pedido p = pedido("V1");
        {
            const Sinal s{verificado};
            const QList<FolhaPagamento::LinhaDocumento> lista = FolhaPagamento::documentosDisponiveis(d);
            if (lista.size() != 1) {
                ADD_FAILURE();
                return Recusa::Eliminado;
            }
            p.listado = AdicaoDocumento::Pedido::Listado{lista[0].rubrica, lista[0].centroCusto, lista[0].valor};
        }
        gasto.wait();
        return repeteConflitos([&] { return AdicaoDocumento::adiciona(d, p, ValoresSessao()); }).recusa;
    });
    for (const auto& l : lados)
        ASSERT_EQ(l.erro, 0);
    EXPECT_EQ(*lados[0].valor, Recusa::SemVerba);
    EXPECT_EQ(documento("V1"), "A|-|-");
    EXPECT_EQ(linhas(), 0);
}

TEST_F(Adicao, FalhaNaLinhaDesfazODocumento)
{
    verbaDoTeste();
    Dados::documento(*db, {.numero = "F1"});
    const FalhaForcada falha(*db, "BEFORE INSERT", "movfolha");
    EXPECT_THROW(adiciona(pedido("F1")), ErroBD);
    EXPECT_EQ(documento("F1"), "A|-|-");
    EXPECT_EQ(linhas(), 0);
}

// The special text written by its editor stops a further document on the
// sheet; saved blank, it is gone and documents are taken again.
TEST_F(Adicao, TextoEspecialDoEditorParaEDepoisDeixaLancar)
{
    Dados::documento(*db, {.numero = "A1"});
    const QString folha = "0000000100";
    TextoFolha::le(*db, folha).grava(*db, "Primeira linha\nSegunda linha");
    EXPECT_EQ(adiciona(pedido("A1", folha, 1)).recusa, Recusa::TextoEspecial);
    EXPECT_EQ(AdicaoDocumento::mensagem(Recusa::TextoEspecial),
              "Não pode lançar mais documentos porque esta folha contem texto especial !");
    TextoFolha::le(*db, folha).grava(*db, "  \n ");
    verbaDoTeste();
    EXPECT_EQ(adiciona(pedido("A1", folha, 1)).recusa, Recusa::Nenhuma);
}

namespace {

class AdicaoEmPostos : public Adicao, public testing::WithParamInterface<int> {
protected:
    static QString documentoDaRonda(int ronda) { return QString("D%1").arg(ronda); }
    // Station `posto`'s new sheet of the round: every number its own.
    static QString folhaDe(int ronda, int posto)
    {
        return QString("000040%1%2").arg(ronda, 2, 10, QChar('0')).arg(posto, 2, 10, QChar('0'));
    }
};

POSTOS_NAS_CORRIDAS(AdicaoEmPostos);

} // namespace

// Every station puts the round's waiting document, which the heading's budget
// holds, into a new sheet of its own at once, as the window does (the checks,
// the budget and the write in one call): one sheet gets it, the others are told another
// sheet took it and write nothing.
TEST_P(AdicaoEmPostos, UmDocumentoNumaSoFolha)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES ('02.01.01.020101.A', 'I', ?, "
                      "'2026-01-01')",
                 {QVariant::fromValue(Montante::deCentimos(10000))});
    for (int r = 0; r < RondasGuarda; ++r)
        Dados::documento(*db, {.numero = documentoDaRonda(r)});
    const auto rondas =
        postosEmRondas(caminhoBase(), GetParam(), RondasGuarda, [&](QSqlDatabase& d, int posto, int ronda) {
            const AdicaoDocumento::Resultado feito = repeteConflitos([&] {
                return AdicaoDocumento::adiciona(d, pedido(documentoDaRonda(ronda), folhaDe(ronda, posto)),
                                                 ValoresSessao());
            });
            if (feito.recusa == Recusa::SemVerba)
                return feito.verba;
            return feito.recusa == Recusa::Nenhuma ? QString("adicionado") : AdicaoDocumento::mensagem(feito.recusa);
        });
    if (!rondas)
        return;
    const std::vector<int> vencedores = umVencedorPorRonda(
        *rondas, [](const LadoProcesso& l) { return l.erro == 0 && l.valor == "adicionado"; },
        [](const LadoProcesso& l) {
            EXPECT_EQ(l.erro, 0);
            EXPECT_EQ(l.valor, AdicaoDocumento::mensagem(Recusa::JaLancado));
        });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        if (vencedores[std::size_t(r)] < 0)
            continue;
        const QString folha = folhaDe(r, vencedores[std::size_t(r)]);
        EXPECT_EQ(documento(documentoDaRonda(r)), "T|" + folha + "|2026-05-20");
        EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM movfolha WHERE numfact = ?", {documentoDaRonda(r)}).toInt(),
                  1);
        EXPECT_EQ(linhaDe(documentoDaRonda(r)).value("numfolha").toString(), folha);
    }
    EXPECT_EQ(linhas(), RondasGuarda);
}
