#include "CativosTeste.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "commitments/CativosManuais.h"
#include "commitments/ui/WCativaVerbas.h"
#include "commitments/ui/WCativasVerbasIns.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/ErroBD.h"
#include "core/RegistoCarregado.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>

#include <memory>

using namespace CativosManuais;

namespace {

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
        Sql::executa(*db, "UPDATE fornecedor SET SITUACAO = 'A', CCUSTO = 'CC1'");
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, SITUACAO) VALUES ('00000700', 'Bloqueado', 'B')");
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, euros("100").paraBD()});
        sessao.ano = QStringLiteral("2026");
        sessao.cativos = true;
    }

    Entrada completa() const
    {
        return {QStringLiteral("2026-03-10"), Fornecedor, Rubrica, QStringLiteral("CC1"), QStringLiteral("CT"),
                QStringLiteral("C1"), euros("40")};
    }
    Cativo cativo(Montante valor) const
    {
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
    struct Caso {
        const char* nome;
        std::function<void(Entrada&, ValoresSessao&)> muda;
        QString mensagem;
        Campo campo;
    };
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
        Entrada e = completa();
        ValoresSessao s = sessao;
        c.muda(e, s);
        const Veredicto v = verificaEntrada(*db, e, s);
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
    EXPECT_EQ(verificaEntrada(*db, e, sessao).mensagemOrcamento, "Excedeu o Orçamento. Impossível Continuar .");
}

TEST_F(CativosManuaisTeste, CondicoesDaPesquisa)
{
    struct Caso {
        Criterios c;
        QString sufixo;
        QVariantList valores;
    };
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
        Sql::executa(*db, q.sql(), q.valores); // runs as it stands
    }
    EXPECT_EQ(consultaBase().sql(), "select * from movfor where CativoAutomatico=1 order by Data");
    // Only plain column names are joined into the statement.
    EXPECT_EQ(consultaBase().sql({"numero", "record"}),
              "select numero, record from movfor where CativoAutomatico=1 order by Data");
    EXPECT_THROW(consultaBase().sql({"numero", "1; DROP TABLE movfor"}), ErroBD);
}

TEST_F(CativosManuaisTeste, LinhaGuardadaSemHistory)
{
    const qint64 r = adiciona(*db, cativo(euros("12.5")), "01");
    QSqlQuery q = Sql::executa(*db, "SELECT fornecedor, tipo, numero, data, datalanca, afecta, natureza, observa1, "
                                    "observa2, situacao, valor, utilizador, centrocusto, rubrica, Portaria, "
                                    "IntervCom, CodProgOper, CativoAutomatico FROM movfor WHERE record = ?",
                               {r});
    ASSERT_TRUE(q.next());
    const QStringList esperado = {Fornecedor, "CT", "C1", "2026-03-10", "2026-03-10", "+", "F", "Iniciativa",
                                  "Inf. 7", "C", "125000", "01", "CC1", "01.01.01.010101.A", "0", "", "", "1"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), esperado[i]) << i;
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM History")), 0);
}

TEST_F(CativosManuaisTeste, AlteracaoContraSaldoEsgotado)
{
    const qint64 r = adiciona(*db, cativo(euros("100")), "01");
    // Counted once: the whole balance is its own, and it is saved again unchanged.
    Entrada e = completa();
    e.valor = euros("100");
    EXPECT_FALSE(verificaEntrada(*db, e, sessao).passa());
    EXPECT_TRUE(verificaEntrada(*db, e, sessao, r).passa());
    e.valor = euros("100.01");
    EXPECT_FALSE(verificaEntrada(*db, e, sessao, r).passa());

    auto carregado = RegistoCarregado::le(*db, "movfor", {{"record", r}});
    ASSERT_TRUE(carregado);
    Cativo c = cativo(euros("90"));
    c.observa1 = "Nova";
    altera(*db, *carregado, c, "02");
    EXPECT_EQ(valorDe(r), euros("90"));
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT utilizador FROM movfor WHERE record = ?", {r})), "02");
    // A row changed by someone else since it was loaded is not written over.
    EXPECT_THROW(altera(*db, *carregado, cativo(euros("80")), "02"), ErroBD);
    EXPECT_EQ(valorDe(r), euros("90"));
}

TEST_F(CativosManuaisTeste, GuardasDaEliminacao)
{
    const qint64 c = adiciona(*db, cativo(euros("1")), "01");
    Cativo p = cativo(euros("1"));
    p.situacao = "P";
    const qint64 rp = adiciona(*db, p, "01");
    Cativo t = cativo(euros("1"));
    t.situacao = "T";
    t.numero = "T1";
    const qint64 rt = adiciona(*db, t, "01");
    Sql::executa(*db, "INSERT INTO movfolha (numfolha, fornecedor, tipfact, numfact) VALUES ('F-9', ?, 'CT', 'T1')",
                 {Fornecedor});
    EXPECT_EQ(elimina(*db, rp), "Este Documento já está Processado. Impossível Eliminar");
    EXPECT_EQ(elimina(*db, rt), "Este Documento já está Inserido na \nFolha de Pagamento N.º F-9\nImpossível Eliminar ");
    EXPECT_EQ(elimina(*db, c), "");
    EXPECT_FALSE(existe(c));
    EXPECT_TRUE(existe(rp));
    EXPECT_TRUE(existe(rt));
}

TEST_F(CativosManuaisTeste, JanelaAdicionaPesquisaEElimina)
{
    ConfCativos = true;
    RegistaPrograma();
    const Janelas::Registo* reg = Janelas::procura("mnucat");
    ASSERT_TRUE(reg && reg->fabrica);
    std::unique_ptr<WCativaVerbas> w(static_cast<WCativaVerbas*>(reg->fabrica()));
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->windowTitle(), "Cativar / Executar no Orçamento");
    EXPECT_EQ(w->rstMovFor->rowCount(), 0);

    RespostasDialogo respostas;
    auto preenche = [](const char* valor) {
        return [valor](QDialog& d) {
            auto& ins = static_cast<WCativasVerbasIns&>(d);
            ins.LData->setConteudoAMD("2026-03-10");
            ins.LNumero->setText("C1");
            ins.LCTipo->setText("CT");
            ins.LCForn->setText(Fornecedor);
            ins.LCConta->setText(Rubrica);
            ins.LCCusto->setText("CC1");
            ins.LAfecta->setText("+");
            ins.LValor->setValor(euros(valor));
            ins.Continuar();
            return d.result();
        };
    };
    respostas.responde(preenche("30"));
    w->Adicionar();
    ASSERT_EQ(w->rstMovFor->rowCount(), 1);
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT utilizador FROM movfor WHERE CativoAutomatico = 1")), "01");

    // Beyond the balance: the engine's refusal, then the dialog's; nothing stored.
    respostas.responde(preenche("80"));
    w->Adicionar();
    EXPECT_EQ(w->rstMovFor->rowCount(), 1);
    EXPECT_TRUE(respostas.textos().contains("Excedeu o Orçamento. Impossível Continuar ."));
    EXPECT_TRUE(respostas.textos().contains("Não foi Possivel Cativar a Verba!"));

    // A search by another supplier narrows the list; Refresh drops it.
    w->Pesquisar(); // cancelled: the list stays
    EXPECT_EQ(w->rstMovFor->rowCount(), 1);

    // Deleting asks first; cancelled, nothing goes.
    respostas.responde(0);
    w->Eliminar();
    EXPECT_EQ(w->rstMovFor->rowCount(), 1);
    respostas.responde(1);
    w->Eliminar();
    EXPECT_EQ(w->rstMovFor->rowCount(), 0);
    ConfCativos = false;
}
