#include "BaseTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "core/ActualizacaoEsquema.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/VerificaCodigo.h"
#include "masterfiles/ui/WFORNECEDOR.h"
#include "shell/Janelas.h"
#include "shell/WCONFIGURA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

using Estado = JanelaTabela::Estado;

const QString Desactualizada = QStringLiteral(
    "Base de Dados desactualizada\nO campo %1 (tabela %2) foi preenchido, mas este ano, feito por uma versão "
    "anterior do programa, não o tem. Actualize o ano em Utilitários › Actualização da Base de Dados (num ano no "
    "servidor, o administrador) e grave de novo.");
const QString Alterado =
    QStringLiteral("Ficheiro bloqueado por outro utilizador\nO registo foi alterado noutro posto depois de lido.");

// A year an earlier release made, without the supplier's postal code and
// the configuration's flag for transport requisitions, edited in the
// windows on the connections they keep while the administrator upgrades it
// from another.
class EdicaoAntesDaActualizacao : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("03", "RUI");
        for (const char* sql :
             {"INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco Um')",
              "INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Material')",
              "INSERT INTO situacoes (CODIGO, DESCRICAO) VALUES ('A', 'Activo')",
              "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Sede')",
              "INSERT INTO cambios (CODIGO, DESCRICAO) VALUES ('EUR', 'Euro')",
              "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-100', 'Ponta Delgada')",
              "INSERT INTO fornecedor (CODIGO, NOME, BANCO, FAMILIA, SITUACAO, CCUSTO, CAMBIO) VALUES "
              "('00000001', 'Um', 'B1', '001', 'A', 'CC1', 'EUR'), "
              "('00000002', 'Dois', 'B1', '001', 'A', 'CC1', 'EUR')",
              // Its cover texts as the year keeps them: the upgrade fills only empty ones.
              "INSERT INTO configura (titulo, controlo, linha, DescPagRosto, DescRecRosto, DescRecTesouRosto, "
              "DescRodapeRosto) VALUES ('Antigo', 'A', 1, 'Pague', 'Recebi', 'Recebeu', 'Rodapé')"})
            Sql::executa(*db, sql);
        administra("ALTER TABLE fornecedor DROP COLUMN CodPost");
        administra("ALTER TABLE configura DROP COLUMN ReqTransPodeLancDatasAnt");
    }
    void TearDown() override
    {
        Janelas::limpa();
        BaseTeste::TearDown();
    }
    QString valor(const QString& sql) { return Sql::texto(Sql::valor(*db, sql)); }
    qint64 historico() { return Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM History")); }
    void actualiza() { ActualizacaoEsquema::actualiza(administrador()); }
    // Whether the year can be upgraded while the windows keep their
    // connections: a server's, at the administrator's connection; a file is
    // upgraded only on a connection that holds it alone (LigacaoExclusiva),
    // so no edit spans its upgrade.
    static bool anoActualizavelComJanelas() { return anosNoServidor(); }

    QSqlDatabase* db = nullptr;
};

// The supplier changed with its postal code typed: refused while the year
// lacks the field, the typed values kept; saved once the year is upgraded,
// the edit loaded before. Another supplier, loaded before the upgrade and
// changed meanwhile at another station, is still refused.
TEST_F(EdicaoAntesDaActualizacao, Fornecedor)
{
    RespostasDialogo respostas;
    std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
    std::unique_ptr<WFORNECEDOR> outra(WFORNECEDOR::abre());
    ASSERT_TRUE(w && outra);
    const auto texto = [](WFORNECEDOR& j, const char* nome) { return qobject_cast<QLineEdit*>(j.campo(nome)); };

    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    w->alterar->click();
    ASSERT_EQ(w->estado(), Estado::Alteracao);
    texto(*w, "l_nome")->setText("Um Novo");
    texto(*w, "l_codpost")->setText("9500-100");
    outra->DBGrid1->setCurrentIndex(outra->DBGrid1->model()->index(1, 0));
    outra->alterar->click();
    texto(*outra, "l_nome")->setText("Dois Aqui");
    texto(*outra, "l_codpost")->setText("9500-100");

    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{Desactualizada.arg("CodPost", "fornecedor")});
    EXPECT_EQ(w->estado(), Estado::Alteracao);
    EXPECT_EQ(texto(*w, "l_nome")->text(), "Um Novo");
    EXPECT_EQ(texto(*w, "l_codpost")->text(), "9500-100");
    EXPECT_EQ(valor("SELECT NOME FROM fornecedor WHERE CODIGO = '00000001'"), "Um");
    EXPECT_EQ(historico(), 0);

    if (!anoActualizavelComJanelas())
        return;
    Sql::executa(*db, "UPDATE fornecedor SET NOME = 'Dois Ali' WHERE CODIGO = '00000002'");
    actualiza();
    w->registar->click();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(valor("SELECT NOME || '/' || CodPost FROM fornecedor WHERE CODIGO = '00000001'"), "Um Novo/9500-100");
    EXPECT_EQ(historico(), 1);

    outra->registar->click();
    EXPECT_EQ(respostas.textos().mid(1), QStringList{Alterado});
    EXPECT_EQ(outra->estado(), Estado::Alteracao);
    EXPECT_EQ(valor("SELECT NOME || '/' || coalesce(CodPost, '-') FROM fornecedor WHERE CODIGO = '00000002'"),
              "Dois Ali/-");
    EXPECT_EQ(historico(), 1);
}

// The configuration with the flag ticked: refused while the year lacks it;
// unticked, the rest is saved. Ticked again and saved after the upgrade,
// the edit loaded before: made. A second window, which loaded the title
// before that save changed it, is refused.
TEST_F(EdicaoAntesDaActualizacao, Configuracao)
{
    RespostasDialogo respostas;
    std::unique_ptr<WCONFIGURA> w(WCONFIGURA::abre());
    std::unique_ptr<WCONFIGURA> outra(WCONFIGURA::abre());
    ASSERT_TRUE(w && outra);

    w->Alterar();
    w->l_titulo->setText("Câmara Municipal");
    w->chkReqTransPodeLancDatasAnt->setChecked(true);
    EXPECT_FALSE(w->Registar());
    EXPECT_EQ(respostas.textos(), QStringList{Desactualizada.arg("ReqTransPodeLancDatasAnt", "configura")});
    EXPECT_EQ(w->l_titulo->text(), "Câmara Municipal");
    EXPECT_TRUE(w->chkReqTransPodeLancDatasAnt->isChecked());
    EXPECT_EQ(valor("SELECT titulo FROM configura"), "Antigo");
    EXPECT_EQ(historico(), 0);

    w->chkReqTransPodeLancDatasAnt->setChecked(false);
    ASSERT_TRUE(w->Registar());
    EXPECT_EQ(valor("SELECT titulo FROM configura"), "Câmara Municipal");
    EXPECT_EQ(ConfTitulo, "Câmara Municipal");
    EXPECT_EQ(historico(), 1);

    if (!anoActualizavelComJanelas())
        return;
    w->Alterar();
    w->l_titulo->setText("Câmara Municipal da Ribeira");
    w->chkReqTransPodeLancDatasAnt->setChecked(true);
    outra->Alterar();
    outra->l_titulo->setText("Outro título");
    actualiza();
    ASSERT_TRUE(w->Registar()) << respostas.textos().join('\n').toStdString();
    const QString gravado = "Câmara Municipal da Ribeira/1";
    EXPECT_EQ(valor("SELECT titulo || '/' || ReqTransPodeLancDatasAnt FROM configura"), gravado);
    EXPECT_EQ(historico(), 2);

    EXPECT_FALSE(outra->Registar());
    EXPECT_EQ(respostas.textos().mid(1), QStringList{Alterado});
    EXPECT_EQ(outra->l_titulo->text(), "Outro título");
    EXPECT_EQ(valor("SELECT titulo || '/' || ReqTransPodeLancDatasAnt FROM configura"), gravado);
    EXPECT_EQ(historico(), 2);
}

// The supplier looked up on the year without the postal code: found with
// the fields the table has, and accepted for a posting; a code that is no
// supplier's is still none. Once the year is upgraded and the code stored,
// the same connection reads it.
TEST_F(EdicaoAntesDaActualizacao, FornecedorLidoComOsCamposQueOAnoTem)
{
    const auto lido = ConsultaFornecedor::procura(*db, "00000001");
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, "Um");
    EXPECT_EQ(lido->cambio, "EUR");
    EXPECT_EQ(lido->codPost, "");
    EXPECT_FALSE(ConsultaFornecedor::procura(*db, "00000009"));
    const VeredictoCodigo v = VerificaCodigo::verifica(*db, TipoCodigo::Fornecedor, "2", UsoCodigo::Lancamento);
    EXPECT_EQ(v.resultado, VeredictoCodigo::Resultado::Aceite);
    EXPECT_EQ(v.descricao, "Dois");

    actualiza();
    Sql::executa(*db, "UPDATE fornecedor SET CodPost = '9500-100' WHERE CODIGO = '00000001'");
    EXPECT_EQ(ConsultaFornecedor::procura(*db, "00000001")->codPost, "9500-100");
}

} // namespace
