/*
 * Exercises the commitments entered by hand: the checks on an entry, the search statement, and
 * adding, altering and deleting rows of movfor, both by direct calls and through the windows. An
 * entry is checked when the user continues and the budget is checked again at the write, since
 * another station may have used the balance in between. Alterations and deletions carry the row as
 * it was loaded or listed and fail if the stored one has changed since. The later tests race
 * several stations over one database to show that these rules hold together.
 */
#include "CativosTeste.h"
#include "Corrida.h"
#include "PostosGuardas.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"
#include "TextosColuna.h"

#include "app/RegistaPrograma.h"
#include "commitments/CativosManuais.h"
#include "commitments/ui/WCativaVerbas.h"
#include "commitments/ui/WCativasVerbasIns.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/ErroBD.h"
#include "core/RegistoCarregado.h"
#include "core/TamanhoCampo.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace CativosManuais;

namespace {

// Sets up a small year in which one heading holds 100. That figure is behind the balance results
// in most tests here, so changing it changes what passes.
class CativosManuaisTeste : public CativosTeste {
protected:
    void SetUp() override
    {
        CativosTeste::SetUp();
        Sql::executa(*db, "INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('CT', 'Cativo', '+')");
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Centrais')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Material', 'M'), "
                          "('01.01.01', 'Grupo', 'I')",
                     {Rubrica});
        Sql::executa(*db, "INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('A', 'Activo', 0, ''), "
                          "('B', 'Bloqueado', 1, 'Dívidas ao Estado')");
        // This has no WHERE and sets every supplier present, so it must run before the blocked
        // supplier is inserted, or that one would become active too.
        Sql::executa(*db, "UPDATE fornecedor SET SITUACAO = 'A', CCUSTO = 'CC1'");
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, SITUACAO) VALUES ('00000700', 'Bloqueado', 'B')");
        // The balance of the heading: commitments on it may add up to 100 and no more.
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, euros("100").paraBD()});
        // The year has to match the 2026 dates used by the helpers, or entries would be refused
        // for belonging to another year.
        sessao.ano = QStringLiteral("2026");
        sessao.cativos = true;
        sessao.codUtilizador = QStringLiteral("01");
    }

    // Stores the commitment, which must pass; its record.
    qint64 guarda(const Cativo& c)
    {
        // A refusal is reported with its message but does not stop the test, because ASSERT_
        // macros cannot be used in a function that returns a value.
        const Gravacao g = adiciona(*db, c, sessao);
        EXPECT_TRUE(g.gravado()) << g.veredicto.mensagem.toStdString();
        return g.record;
    }
    // Types a commitment of the amount into the dialog and continues.
    static void preenche(WCativasVerbasIns& ins, const char* valor)
    {
        // Fills the fields directly, then Continuar() runs the dialog's checks on them. Callers
        // read the dialog's result afterwards, so this has to run while the dialog is open.
        ins.LData->setConteudoAMD("2026-03-10");
        ins.LNumero->setText("C1");
        ins.LCTipo->setText("CT");
        ins.LCForn->setText(Fornecedor);
        ins.LCConta->setText(Rubrica);
        ins.LCCusto->setText("CC1");
        ins.LAfecta->setText("+");
        ins.LValor->setValor(euros(valor));
        ins.Continuar();
    }
    RegistoCarregado carrega(qint64 record)
    {
        // The row must exist: the result is dereferenced without a test.
        return *RegistoCarregado::le(*db, "movfor", {{"record", record}});
    }

    Entrada completa() const
    {
        // An entry that passes the checks, 40 against a balance of 100. Tests start from it and
        // spoil one thing at a time.
        return {QStringLiteral("2026-03-10"), Fornecedor, Rubrica, QStringLiteral("CC1"), QStringLiteral("CT"),
                QStringLiteral("C1"), euros("40")};
    }
    Cativo cativo(Montante valor) const
    {
        // The heading is written with a small "a" so that the stored row can show the change to
        // capitals. No situation is set here; tests that need one set it themselves.
        Cativo c;
        c.fornecedor = Fornecedor;
        c.tipo = QStringLiteral("CT");
        c.numero = QStringLiteral("C1");
        c.data = QStringLiteral("2026-03-10");
        c.afecta = QStringLiteral("+");
        c.observa1 = QStringLiteral("Iniciativa");
        c.observa2 = QStringLiteral("Inf. 7");
        c.valor = valor;
        c.centroCusto = QStringLiteral("CC1");
        c.rubrica = QStringLiteral("01.01.01.010101.a");
        return c;
    }

    ValoresSessao sessao;
};

} // namespace

TEST_F(CativosManuaisTeste, VerificacoesDeContinuarPelaOrdem)
{
    // `muda` spoils a good entry or session, and the verdict must then carry this message and
    // point to this field.
    struct Caso {
        const char* nome;
        std::function<void(Entrada&, ValoresSessao&)> muda;
        QString mensagem;
        Campo campo;
    };
    // Cases that break two things fix the order of the checks. An entry from 2025 without a
    // supplier is told about the year, and one lacking both supplier and type is told about the
    // supplier. The last rows set the limits of the amount: 100 passes, 100.01 does not, zero is
    // refused but a negative amount goes through.
    const Caso casos[] = {
        {"nada escrito", [](Entrada& e, ValoresSessao&) { e = {}; },
         "Tem que Introduzir uma Data de Lançamento Válida!", Campo::Data},
        {"ano anterior", [](Entrada& e, ValoresSessao&) { e.data = "2025-12-31"; e.fornecedor.clear(); },
         "Ano diferente do Ano em Aberto", Campo::Data},
        {"fornecedor antes do tipo", [](Entrada& e, ValoresSessao&) { e.fornecedor.clear(); e.tipo.clear(); },
         "Tem que Introduzir Fornecedor Válido!", Campo::Fornecedor},
        {"rubrica", [](Entrada& e, ValoresSessao&) { e.rubrica.clear(); }, "Tem que Introduzir uma Rúbrica Válida!",
         Campo::Rubrica},
        {"centro", [](Entrada& e, ValoresSessao&) { e.centroCusto.clear(); },
         "Tem que Introduzir Centro de Custo Válido!", Campo::CentroCusto},
        {"tipo", [](Entrada& e, ValoresSessao&) { e.tipo.clear(); }, "Tem que Introduzir um Tipo de Movimento Válido!",
         Campo::Tipo},
        {"numero", [](Entrada& e, ValoresSessao&) { e.numero.clear(); }, "Tem que Introduzir um Número de Documento!",
         Campo::Numero},
        {"zero", [](Entrada& e, ValoresSessao&) { e.valor = Montante(); },
         "Não pode lançar Documentos com Valor igual a Zero", Campo::Valor},
        {"fornecedor bloqueado", [](Entrada& e, ValoresSessao&) { e.fornecedor = "00000700"; },
         "Fornecedor Bloqueado !\nDívidas ao Estado",
         Campo::Fornecedor},
        {"rubrica que não é de movimento", [](Entrada& e, ValoresSessao&) { e.rubrica = "01.01.01"; }, "",
         Campo::Rubrica},
        {"tipo inexistente", [](Entrada& e, ValoresSessao&) { e.tipo = "ZZ"; }, "Tipo de Movimento Inexistente !",
         Campo::Tipo},
        {"cativos desligados", [](Entrada&, ValoresSessao& s) { s.cativos = false; },
         "Impossível Cativar. Opção Protegida por Configuração.", Campo::Nenhum},
        {"acima do saldo", [](Entrada& e, ValoresSessao&) { e.valor = euros("100.01"); },
         "Não foi Possivel Cativar a Verba!", Campo::Nenhum},
        {"negativo passa", [](Entrada& e, ValoresSessao&) { e.valor = euros("-5"); }, "", Campo::Nenhum},
        {"saldo exacto passa", [](Entrada& e, ValoresSessao&) { e.valor = euros("100"); }, "", Campo::Nenhum},
    };
    for (const Caso& c : casos) {
        // Each case works on its own copies, so what one spoils does not reach the next.
        Entrada e = completa();
        ValoresSessao s = sessao;
        c.muda(e, s);
        const Veredicto v = verificaEntrada(*db, e, s);
        // For this case the table gives no message, so only the refusal and its field are tested.
        if (QString::fromUtf8(c.nome) == u"rubrica que não é de movimento") {
            EXPECT_FALSE(v.passa()) << c.nome;
        } else {
            EXPECT_EQ(v.mensagem, c.mensagem) << c.nome;
        }
        EXPECT_EQ(v.campo, c.campo) << c.nome;
    }
    // The budget's own refusal comes with the dialog's.
    Entrada e = completa();
    e.valor = euros("100.01");
    // A refusal for lack of balance has two texts, the budget's and the dialog's, and the window
    // shows them in that order.
    EXPECT_EQ(verificaEntrada(*db, e, sessao).mensagemOrcamento, "Excedeu o Orçamento. Impossível Continuar .");
}

TEST_F(CativosManuaisTeste, CondicoesDaPesquisa)
{
    struct Caso {
        Criterios c;
        QString sufixo;
        QVariantList valores;
    };
    // Criteria made up of spaces count as not given. One that is given is bound exactly as typed,
    // so "CT " keeps its trailing space and "x'y" needs no escaping. Conditions and values must
    // appear in the same order, as the placeholders are positional.
    const Caso casos[] = {
        {{}, "", {}},
        {{"  ", " ", "", "   "}, "", {}},
        {{"CT", Fornecedor, "", ""}, " and Tipo = ? and Fornecedor = ?", {"CT", Fornecedor}},
        {{"", Fornecedor, "", "CC1"}, " and Fornecedor = ? and CentroCusto = ?", {Fornecedor, "CC1"}},
        {{"CT ", "", Rubrica, ""}, " and Tipo = ? and Rubrica = ?", {"CT ", Rubrica}},
        {{"", "", "", "x'y"}, " and CentroCusto = ?", {"x'y"}},
    };
    for (const Caso& c : casos) {
        const Consulta q = consulta(c.c);
        EXPECT_EQ(q.sql(), "select * from movfor where CativoAutomatico=1" + c.sufixo + " order by Data") << c.sufixo.toStdString();
        EXPECT_EQ(q.valores, c.valores) << c.sufixo.toStdString();
        // Running the statement proves that the columns exist and that there are as many values as
        // placeholders, which comparing text cannot show.
        Sql::executa(*db, q.sql(), q.valores); // runs as it stands
    }
    EXPECT_EQ(consultaBase().sql(), "select * from movfor where CativoAutomatico=1 order by Data");
    // Only plain column names are joined into the statement.
    EXPECT_EQ(consultaBase().sql({"numero", "record"}),
              "select numero, record from movfor where CativoAutomatico=1 order by Data");
    // Column names cannot be bound as parameters, so a name that is not plain is refused with an
    // exception before the statement is built.
    EXPECT_THROW(consultaBase().sql({"numero", "1; DROP TABLE movfor"}), ErroBD);
}

TEST_F(CativosManuaisTeste, LinhaGuardadaSemHistory)
{
    const qint64 r = guarda(cativo(euros("12.5")));
    QSqlQuery q = Sql::executa(*db, "SELECT fornecedor, tipo, numero, data, datalanca, afecta, natureza, observa1, "
                                    "observa2, situacao, valor, utilizador, centrocusto, rubrica, Portaria, "
                                    "IntervCom, CodProgOper, CativoAutomatico FROM movfor WHERE record = ?",
                               {r});
    ASSERT_TRUE(q.next());
    // Several of these were not set by the caller. The entry date repeats the document date, the
    // user comes from the session, and the amount 12.5 is stored as 125000, scaled by 10000. The
    // final 1 marks the row as a manual commitment, the condition the list selects on.
    const QStringList esperado = {Fornecedor, "CT", "C1", "2026-03-10", "2026-03-10", "+", "F", "Iniciativa",
                                  "Inf. 7", "C", "125000", "01", "CC1", "01.01.01.010101.A", "0", "", "", "1"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), esperado[i]) << i;
    // Adding a commitment leaves no trace in History.
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM History")), 0);
}

// The heading's code goes in capitals as the engine folds it: a letter
// whose full upper case is two ("ß", "SS") stays itself, the code of the
// heading it was checked against.
TEST_F(CativosManuaisTeste, RubricaEmMaiusculasComoOMotor)
{
    const QString rubrica = QStringLiteral("01.01.01.010101.ß");
    Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Estraße', 'M')", {rubrica});
    // Balances are kept per heading, so this one needs its own 100 for the commitment to pass.
    Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                 {rubrica, euros("100").paraBD()});
    Cativo c = cativo(euros("10"));
    c.rubrica = rubrica;
    const qint64 r = guarda(c);
    // A full upper-casing such as Qt's would give "01.01.01.010101.SS", a code that is not in
    // plano.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT rubrica FROM movfor WHERE record = ?", {r})), rubrica);
}

TEST_F(CativosManuaisTeste, AlteracaoContraSaldoEsgotado)
{
    // Uses up the whole balance, so any further commitment on the heading is over the limit.
    const qint64 r = guarda(cativo(euros("100")));
    // Counted once: the whole balance is its own, and it is saved again unchanged.
    Entrada e = completa();
    e.valor = euros("100");
    // As a new entry, 100 more would make 200. Given its own record, the stored 100 is left out of
    // the count and the same amount passes, while 100.01 is still too much.
    EXPECT_FALSE(verificaEntrada(*db, e, sessao).passa());
    EXPECT_TRUE(verificaEntrada(*db, e, sessao, r).passa());
    e.valor = euros("100.01");
    EXPECT_FALSE(verificaEntrada(*db, e, sessao, r).passa());

    // Loaded once and used for two saves on purpose: the first changes the row, which makes this
    // copy stale for the second.
    auto carregado = RegistoCarregado::le(*db, "movfor", {{"record", r}});
    ASSERT_TRUE(carregado);
    Cativo c = cativo(euros("90"));
    c.observa1 = "Nova";
    ValoresSessao outro = sessao;
    outro.codUtilizador = "02";
    EXPECT_TRUE(altera(*db, *carregado, c, outro).gravado());
    EXPECT_EQ(valorDe(r), euros("90"));
    // The row takes the user of the latest change, not the one who created it.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT utilizador FROM movfor WHERE record = ?", {r})), "02");
    // A row changed by someone else since it was loaded is not written over.
    EXPECT_THROW(altera(*db, *carregado, cativo(euros("80")), outro), ErroBD);
    // The refused save left the 90 of the first one in place.
    EXPECT_EQ(valorDe(r), euros("90"));
}

TEST_F(CativosManuaisTeste, GuardasDaEliminacao)
{
    const qint64 c = guarda(cativo(euros("1")));
    Cativo p = cativo(euros("1"));
    // A situation of "P" blocks deletion by itself, while "T" below is refused with the number of
    // the payment sheet that holds the document.
    p.situacao = "P";
    const qint64 rp = guarda(p);
    Cativo t = cativo(euros("1"));
    t.situacao = "T";
    // Its own number makes the movfolha row below match this commitment and not the others, which
    // are all "C1" of the same supplier and type.
    t.numero = "T1";
    const qint64 rt = guarda(t);
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, fornecedor, tipfact, numfact) VALUES ('F-9', ?, 'CT', 'T1')",
                 {Fornecedor});
    // The result is the reason for refusing; an empty text means that the row was deleted.
    EXPECT_EQ(elimina(*db, carrega(rp)), "Este Documento já está Processado. Impossível Eliminar");
    EXPECT_EQ(elimina(*db, carrega(rt)), "Este Documento já está Inserido na \nFolha de Pagamento N.º F-9\nImpossível Eliminar ");
    EXPECT_EQ(elimina(*db, carrega(c)), "");
    EXPECT_FALSE(existe(c));
    EXPECT_TRUE(existe(rp));
    EXPECT_TRUE(existe(rt));
}

TEST_F(CativosManuaisTeste, JanelaAdicionaPesquisaEElimina)
{
    // A global switch read by the program, so it is turned off again at the end of the test to
    // keep it from reaching others.
    ConfCativos = true;
    // Fills the register of windows; the lookup by name below depends on it.
    RegistaPrograma();
    const Janelas::Registo* reg = Janelas::procura("mnucat");
    ASSERT_TRUE(reg && reg->fabrica);
    // The factory returns a plain pointer to a new window, and the unique_ptr takes charge of
    // deleting it.
    std::unique_ptr<WCativaVerbas> w(static_cast<WCativaVerbas*>(reg->fabrica()));
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->windowTitle(), "Cativar / Executar no Orçamento");
    EXPECT_EQ(w->rstMovFor->rowCount(), 0);

    RespostasDialogo respostas;
    auto escreve = [](const char* valor) {
        // Builds an answer that fills the dialog and hands back the result that Continuar() left
        // in it, so an accepted entry closes the dialog and a refused one does not count as
        // accepted.
        return [valor](QDialog& d) {
            preenche(static_cast<WCativasVerbasIns&>(d), valor);
            return d.result();
        };
    };
    respostas.responde(escreve("30"));
    w->Adicionar();
    ASSERT_EQ(w->rstMovFor->rowCount(), 1);
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT utilizador FROM movfor WHERE CativoAutomatico = 1")), "01");

    // Beyond the balance: the engine's refusal, then the dialog's; nothing stored.
    respostas.responde(escreve("80"));
    w->Adicionar();
    EXPECT_EQ(w->rstMovFor->rowCount(), 1);
    EXPECT_TRUE(respostas.textos().contains("Excedeu o Orçamento. Impossível Continuar ."));
    EXPECT_TRUE(respostas.textos().contains("Não foi Possivel Cativar a Verba!"));

    // A search by another supplier narrows the list; Refresh drops it.
    w->Pesquisar(); // cancelled: the list stays
    EXPECT_EQ(w->rstMovFor->rowCount(), 1);

    // Deleting asks first; cancelled, nothing goes.
    respostas.responde(0);
    // Answer 0 declines the question and 1 confirms it; the row must survive the first.
    w->Eliminar();
    EXPECT_EQ(w->rstMovFor->rowCount(), 1);
    respostas.responde(1);
    w->Eliminar();
    EXPECT_EQ(w->rstMovFor->rowCount(), 0);
    ConfCativos = false;
}

TEST_F(CativosManuaisTeste, DoisPostosNaoCativamJuntosMaisDoQueHa)
{
    // The heading holds 100. Two stations each add 60, or each raise one of
    // two commitments of 40 to 55; the dialog's check passed at both. Each
    // write is run again on a conflict, as the window's guarded call does.
    auto verifica = [&](const auto& lados, Montante cativado) {
        int gravados = 0;
        for (const auto& l : lados) {
            ASSERT_EQ(l.erro, 0);
            if (l.valor->gravado()) {
                ++gravados;
                continue;
            }
            EXPECT_EQ(l.valor->veredicto.mensagem, "Não foi Possivel Cativar a Verba!");
            EXPECT_EQ(l.valor->veredicto.mensagemOrcamento, "Excedeu o Orçamento. Impossível Continuar .");
        }
        EXPECT_EQ(gravados, 1);
        EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT SUM(valor) FROM movfor WHERE CativoAutomatico = 1")),
                  cativado);
    };
    // 60 and 60 would make 120, over the 100 available, so one is stored and the total is 60.
    verifica(corrida(caminhoBase(),
                     [&](QSqlDatabase& d, int i) {
                         Cativo c = cativo(euros("60"));
                         c.numero = QString("N%1").arg(i);
                         return repeteConflitos([&] { return adiciona(d, c, sessao); });
                     }),
             euros("60"));

    Sql::executa(*db, "DELETE FROM movfor");
    // Both rows are loaded before the race starts, so neither station sees the other's change in
    // what it loaded.
    std::vector<RegistoCarregado> lidos;
    for (const char* n : {"A1", "A2"}) {
        Cativo c = cativo(euros("40"));
        c.numero = n;
        lidos.push_back(carrega(guarda(c)));
    }
    // Together the two hold 80. Raising one to 55 gives 95 and is allowed; raising both would give
    // 110, so the second is refused and the total stays at 55 + 40.
    verifica(corrida(caminhoBase(),
                     [&](QSqlDatabase& d, int i) {
                         Cativo c = cativo(euros("55"));
                         // The number has to stay that of the row loaded at the same index,
                         // otherwise the save would also rename the commitment.
                         c.numero = i == 0 ? "A1" : "A2";
                         return repeteConflitos([&] { return altera(d, lidos[std::size_t(i)], c, sessao); });
                     }),
             euros("95"));
}

TEST_F(CativosManuaisTeste, EliminacaoSoDoQueFoiListado)
{
    const qint64 r = guarda(cativo(euros("10")));
    // The columns the list reads. A deletion has just these to compare with the stored row.
    const QString lista = consultaBase().sql({"fornecedor", "numero", "data", "situacao", "valor", "record"});
    // Reads the first row of the list, which is enough while the table holds one commitment.
    auto listado = [&] {
        QSqlQuery q = Sql::executa(*db, lista);
        EXPECT_TRUE(q.next());
        return RegistoCarregado::listado("movfor", {{"record", r}}, q.record());
    };
    const RegistoCarregado visto = listado();
    // Another station alters it and saves after this one listed it.
    {
        // The block closes the other station's connection before the deletion is tried.
        Ligacao outroPosto(caminhoBase());
        // The amount goes from 10 to 20, and the amount is among the listed columns, so the row
        // seen no longer matches the stored one.
        EXPECT_TRUE(altera(outroPosto.db(), carrega(r), cativo(euros("20")), sessao).gravado());
    }
    try {
        elimina(*db, visto);
        ADD_FAILURE() << "eliminado";
    } catch (const ErroBD& e) {
        // A row changed since it was listed is reported with the number of a locked one, not as a
        // refusal text.
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_EQ(valorDe(r), euros("20"));
    // Listed again, it goes.
    EXPECT_EQ(elimina(*db, listado()), "");
    EXPECT_FALSE(existe(r));
}

TEST_F(CativosManuaisTeste, TextoQueNaoEUtf8FicaComoEstava)
{
    SO_FICHEIRO("um ano no servidor só guarda textos em UTF-8");
    const qint64 r = guarda(cativo(euros("10")));
    // Bytes that are not UTF-8, left by another tool in a text the user does not touch.
    Sql::executa(*db, "UPDATE movfor SET observa2 = CAST(X'4FE7' AS TEXT) WHERE record = ?", {r});
    // Read in hexadecimal so that the bytes are compared as stored, with no decoding on the way.
    const QString hex = "SELECT hex(observa2) || '|' || utilizador FROM movfor WHERE record = ?";
    // Saved unchanged: nothing written, not even the user.
    ValoresSessao outro = sessao;
    outro.codUtilizador = "02";
    const RegistoCarregado lido = carrega(r);
    Cativo c = cativo(euros("10"));
    // The text as the program decodes it, which is what a form would give back untouched. Writing
    // it again would replace the original bytes, so it has to be recognised as unchanged.
    c.observa2 = Sql::texto(lido.valor("observa2"));
    // A save with nothing to write still counts as stored, although the user stays "01".
    EXPECT_TRUE(altera(*db, lido, c, outro).gravado());
    EXPECT_EQ(Sql::texto(Sql::valor(*db, hex, {r})), "4FE7|01");
    c.valor = euros("12");
    // The same loaded copy still serves, because the first save wrote nothing. Now the amount and
    // the user change, and the bytes of the note stay as they were.
    EXPECT_TRUE(altera(*db, lido, c, outro).gravado());
    EXPECT_EQ(Sql::texto(Sql::valor(*db, hex, {r})), "4FE7|02");
}

TEST_F(CativosManuaisTeste, AlteracaoEscreveSoOQueMudouETextosCabemNoCampo)
{
    const qint64 r = guarda(cativo(euros("10")));
    const QString guardado = "SELECT observa2 || '|' || utilizador FROM movfor WHERE record = ?";
    // Saved unchanged: nothing written, not even the user.
    ValoresSessao outro = sessao;
    outro.codUtilizador = "02";
    // Used for both saves: the first leaves the row alone, so this copy is still current for the
    // second.
    const RegistoCarregado lido = carrega(r);
    Cativo c = cativo(euros("10"));
    EXPECT_TRUE(altera(*db, lido, c, outro).gravado());
    EXPECT_EQ(Sql::texto(Sql::valor(*db, guardado, {r})), "Inf. 7|01");
    c.valor = euros("12");
    EXPECT_TRUE(altera(*db, lido, c, outro).gravado());
    // Only the amount was edited, and the user is written along with it.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, guardado, {r})), "Inf. 7|02");
    EXPECT_EQ(valorDe(r), euros("12"));

    // A text longer than its field is refused before anything is written.
    const struct {
        // The lengths are just over what is accepted: 13 letters are too many for the number, and
        // 51 for either note.
        const char* campo;
        std::function<void(Cativo&)> muda;
    } longos[] = {
        {"numero", [](Cativo& x) { x.numero = QString(13, 'N'); }},
        {"observa1", [](Cativo& x) { x.observa1 = QString(51, 'o'); }},
        {"observa2", [](Cativo& x) { x.observa2 = QString(51, 'o'); }},
    };
    for (const auto& l : longos) {
        Cativo x = cativo(euros("1"));
        l.muda(x);
        // The first pass adds the text as a new row and the second writes it over the existing
        // one, as both ways must refuse it.
        for (int passo = 0; passo < 2; ++passo) {
            try {
                if (passo == 0)
                    adiciona(*db, x, sessao);
                else
                    altera(*db, carrega(r), x, sessao);
                ADD_FAILURE() << l.campo;
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), TamanhoCampo::ErroCampoPequeno) << l.campo;
            }
        }
    }
    // None of the six attempts added a row or altered the one that was there.
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfor")), 1);
    EXPECT_EQ(valorDe(r), euros("12"));
}

TEST_F(CativosManuaisTeste, MontanteQueNaoEInteiroFalhaOControlo)
{
    SO_FICHEIRO("num ano no servidor uma coluna de montante só guarda inteiros");
    // Another tool wrote a text or a real into an amount of the heading.
    Sql::executa(*db, "PRAGMA ignore_check_constraints = 1");
    // The first is a text and the second a real. They are placed in the statement as literals, so
    // each keeps its SQL type.
    for (const char* valor : {"'1500000,00'", "1500000.5"}) {
        SCOPED_TRACE(valor);
        // Removes the bad row of the previous pass, so each value is tested alone.
        Sql::executa(*db, "DELETE FROM movfor");
        Sql::executa(*db,
                     QString("INSERT INTO movfor (tipo, numero, fornecedor, data, natureza, situacao, valor, rubrica, "
                             "centrocusto, CativoAutomatico) VALUES ('CT', 'X', ?, '2026-03-01', 'F', 'C', %1, ?, "
                             "'CC1', 1)")
                         .arg(valor),
                     {Fornecedor, Rubrica});
        try {
            // The check has to add up what the heading already holds. A value it cannot read as a
            // whole number must stop it, since skipping it would overstate the balance.
            verificaEntrada(*db, completa(), sessao);
            ADD_FAILURE() << "passou";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::ConversaoInvalida);
        }
    }
}

TEST_F(CativosManuaisTeste, JanelaMostraODialogoDeNovoQuandoAGravacaoRecusa)
{
    ConfCativos = true;
    RegistaPrograma();
    std::unique_ptr<WCativaVerbas> w(static_cast<WCativaVerbas*>(Janelas::procura("mnucat")->fabrica()));
    ASSERT_TRUE(w);
    RespostasDialogo respostas;
    // 60 passes the dialog's check against 100. The other station then stores 50 before this
    // answer returns, so the write finds 50 + 60 = 110 and is refused.
    respostas.responde([&](QDialog& d) {
        preenche(static_cast<WCativasVerbasIns&>(d), "60");
        // Between the dialog's check and the write, another station commits
        // 50 of the 100 the heading holds.
        Ligacao outroPosto(caminhoBase());
        Cativo c = cativo(euros("50"));
        c.numero = "OUTRO";
        EXPECT_TRUE(adiciona(outroPosto.db(), c, sessao).gravado());
        return d.result();
    });
    respostas.responde(0); // the engine's refusal
    respostas.responde(0); // the dialog's
    QString numero;
    // After the two messages the dialog comes back, and this answer reads what it holds and then
    // cancels.
    respostas.responde([&](QDialog& d) {
        numero = static_cast<WCativasVerbasIns&>(d).LNumero->text(); // as typed
        return 0;
    });
    w->Adicionar();
    // The first text, skipped here, belongs to the dialog itself; the two messages come after it.
    EXPECT_EQ(respostas.textos().mid(1, 2),
              QStringList({"Excedeu o Orçamento. Impossível Continuar .", "Não foi Possivel Cativar a Verba!"}));
    // The user's entry is kept, so it can be corrected without typing it all again.
    EXPECT_EQ(numero, "C1");
    EXPECT_EQ(textosColuna(*db, "SELECT numero FROM movfor"), QStringList{"OUTRO"});
    ConfCativos = false;
}

namespace {

// Stations on one server year (two on a file year), each running the rule as
// the window's guarded call does, again after a conflict.
class CativosEmPostos : public CativosManuaisTeste, public testing::WithParamInterface<int> {
protected:
    // One heading a round, with room for 100.
    static QString rubricaDaRonda(int ronda) { return QString("01.01.02.0201%1.A").arg(ronda, 2, 10, QChar('0')); }
    // Each round has a heading of its own, because the winner of a round uses up the full 100.
    // Round 7, for instance, uses "01.01.02.020107.A".
    void rubricasDasRondas()
    {
        for (int r = 0; r < RondasGuarda; ++r) {
            Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Ronda', 'M')",
                         {rubricaDaRonda(r)});
            Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                         {rubricaDaRonda(r), euros("100").paraBD()});
        }
    }
};

// The test parameter is the number of stations that take part.
POSTOS_NAS_CORRIDAS(CativosEmPostos);

} // namespace

// Every station commits the whole room of the round's heading at once: one
// passes, the others are told the budget's refusal, and the heading holds the
// one commitment.
TEST_P(CativosEmPostos, SoUmCativaAVerbaQueChegaParaUm)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    rubricasDasRondas();
    const auto rondas =
        postosEmRondas(caminhoBase(), GetParam(), RondasGuarda, [&](QSqlDatabase& d, int posto, int ronda) {
            Cativo c = cativo(euros("100"));
            // The station's number goes into the document number, so a stored row tells which
            // station wrote it.
            c.numero = QString("P%1").arg(posto);
            c.rubrica = rubricaDaRonda(ronda);
            // A conflict between stations is not an outcome: the write is tried again until it is
            // either stored or refused by the budget.
            const Gravacao g = repeteConflitos([&] { return adiciona(d, c, sessao); });
            // Each station reports its outcome as one text, with both messages joined when it is
            // refused.
            return g.gravado() ? QString("gravado") : g.veredicto.mensagemOrcamento + '|' + g.veredicto.mensagem;
        });
    if (!rondas)
        return;
    // The first function tells the winner of a round and the second checks the others, which must
    // have been refused by the budget and not by an error.
    umVencedorPorRonda(
        *rondas, [](const LadoProcesso& l) { return l.erro == 0 && l.valor == "gravado"; },
        [](const LadoProcesso& l) {
            EXPECT_EQ(l.erro, 0);
            EXPECT_EQ(l.valor, "Excedeu o Orçamento. Impossível Continuar .|Não foi Possivel Cativar a Verba!");
        });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        // The stored rows are counted as well, in case a station wrote something and still
        // reported a refusal.
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM movfor WHERE rubrica = ?", {rubricaDaRonda(r)})),
                  1);
        EXPECT_EQ(Sql::montante(Sql::valor(*db, "SELECT sum(valor) FROM movfor WHERE rubrica = ?",
                                           {rubricaDaRonda(r)})),
                  euros("100"));
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM History")), 0);
}

// Stations that all loaded one commitment (listed it, for the one deleting)
// save an edit of it or delete it at once: the first write goes, every later
// one is told the row is locked and writes nothing; the saved edit stays and
// a deleted row does not come back.
TEST_P(CativosEmPostos, AlteracaoEEliminacaoDoMesmoCativo)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    // All the commitments of this test share one heading. Its room goes up to 1000 so that no
    // write fails for lack of balance and locking alone decides.
    Sql::executa(*db, "UPDATE movplano SET valor = ?", {euros("1000").paraBD()});
    for (int r = 0; r < RondasGuarda; ++r) {
        Cativo c = cativo(euros("10"));
        c.numero = QString("E%1").arg(r);
        guarda(c);
    }
    // Even rounds load the row, odd ones write: every station has loaded it
    // before any writes. Station (round % stations) deletes, the others edit.
    const QString lista = consultaBase().sql({"fornecedor", "numero", "data", "situacao", "valor", "record"});
    // Keeps what was loaded in an even round for the odd round that follows, under the number they
    // share.
    std::map<int, RegistoCarregado> lidos;
    const auto rondas = postosEmRondas(
        caminhoBase(), GetParam(), 2 * RondasGuarda, [&](QSqlDatabase& d, int posto, int ronda) -> QString {
            // Rounds 6 and 7 both give 3 and work on commitment "E3". With two stations, station 1
            // deletes that one, as 3 % 2 is 1.
            const int r = ronda / 2;
            const QString numero = QString("E%1").arg(r);
            const bool elimina = posto == r % GetParam();
            if (ronda % 2 == 0) {
                QSqlQuery q = Sql::executa(d, lista);
                while (q.next())
                    if (Sql::texto(q.value("numero")) == numero) {
                        const qint64 record = q.value("record").toLongLong();
                        // The one deleting keeps the listed columns and those editing keep the
                        // full row, as the windows do for each action.
                        lidos.insert_or_assign(
                            r, elimina ? RegistoCarregado::listado("movfor", {{"record", record}}, q.record())
                                       : *RegistoCarregado::le(d, "movfor", {{"record", record}}));
                        return "lido";
                    }
                return "não listado";
            }
            const RegistoCarregado& lido = lidos.at(r);
            if (elimina) {
                // Qualified because the local flag of the same name hides the function.
                const QString recusa =
                    repeteConflitos([&] { return CativosManuais::elimina(d, lido); });
                return recusa.isEmpty() ? QString("eliminado") : recusa;
            }
            // The added units make each station's amount different, so the stored value names its
            // writer. The + 1 matters: station 0 would otherwise save an unchanged row, which
            // writes nothing and yet reports success.
            Cativo c = cativo(euros("10") + Montante::deUnidades(posto + 1));
            c.numero = numero;
            const Gravacao g = repeteConflitos([&] { return altera(d, lido, c, sessao); });
            return g.gravado() ? "alterado " + QString::number(posto + 1) : g.veredicto.mensagem;
        });
    if (!rondas)
        return;
    std::vector<std::vector<LadoProcesso>> escritas;
    for (std::size_t i = 0; i < rondas->size(); ++i) {
        // The odd rounds are the writes and are kept to be judged; in the even ones every station
        // must have loaded the row.
        if (i % 2 == 1) {
            escritas.push_back((*rondas)[i]);
            continue;
        }
        for (const LadoProcesso& l : (*rondas)[i])
            EXPECT_EQ(l.valor, "lido") << l.saida.toStdString();
    }
    // A winner is whoever finished without an error, whether by editing or deleting. The others
    // must have been told that the row is locked.
    const std::vector<int> vencedores = umVencedorPorRonda(
        escritas, [](const LadoProcesso& l) { return l.erro == 0; },
        [](const LadoProcesso& l) { EXPECT_TRUE(bloqueado(l)); });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        const int vencedor = vencedores[std::size_t(r)];
        // A negative index means the round had no winner, so there is no stored result to compare.
        if (vencedor < 0)
            continue;
        const QString feito = escritas[std::size_t(r)][std::size_t(vencedor)].valor;
        QSqlQuery q = Sql::executa(*db, "SELECT valor FROM movfor WHERE numero = ?", {QString("E%1").arg(r)});
        // When the winner is the station that deletes, the row must be gone, and none of the later
        // edits may have put it back.
        if (vencedor == r % GetParam()) {
            EXPECT_EQ(feito, "eliminado");
            EXPECT_FALSE(q.next());
            continue;
        }
        EXPECT_EQ(feito, "alterado " + QString::number(vencedor + 1));
        ASSERT_TRUE(q.next());
        // The stored amount must be the winner's own, for example 10 plus 2 units for station 1,
        // with no trace of a later edit.
        EXPECT_EQ(Sql::montante(q.value(0)), euros("10") + Montante::deUnidades(vencedor + 1));
        EXPECT_FALSE(q.next());
    }
}
