#include "BaseServidorProprio.h"
#include "BaseTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"
#include "ServidorPrivado.h"

#include "controls/MostraErro.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"
#include "shell/AbreAno.h"

#include <QAtomicInteger>

#include <functional>
#include <memory>

// A server's user without the rights a workstation needs on the year: what
// the clerk reads says so, whatever the statement met first (the year's
// schema passed over, a table refused, the database itself refused). The
// roles are the server's, shared by its databases: a cluster of the tests'
// own (ServidorPrivado::doProcesso), each case a year and a role of its own
// on it.
class AcessoServidor : public BaseServidorProprio {
protected:
    void SetUp() override
    {
        BaseServidorProprio::SetUp();
        if (anosNoServidor() && !HasFatalFailure())
            administrador = std::make_unique<Ligacao>(servidor->comoAdministrador(local));
    }
    void TearDown() override
    {
        administrador.reset();
        BaseTeste::TearDown();
    }

    // A role of the case's own, with the statements that give it its rights
    // ("%1" its name, "%2" the year's database); the address of the year as
    // it signs on.
    QString papel(const QStringList& direitos)
    {
        static QAtomicInteger<int> n;
        const QString nome = QStringLiteral("posto%1").arg(n.fetchAndAddRelaxed(1));
        Sql::executa(administrador->db(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'senha-do-posto'").arg(nome));
        for (const QString& d : direitos)
            Sql::executa(administrador->db(), QString(d).replace("%1", nome).replace("%2", base));
        Servidor s = servidor->servidor();
        s.utilizador = nome;
        s.palavraPasse = QStringLiteral("senha-do-posto");
        LocalAno::guardaPalavraPasse(s, s.palavraPasse);
        s.palavraPasse.clear();
        return LocalAno::deServidor(s, base);
    }

    std::unique_ptr<Ligacao> administrador;
};

namespace {

// The error and what MostraErro shows of it.
struct Visto {
    int numero = 0;
    QString texto;
};

Visto falha(const std::function<void()>& accao)
{
    try {
        accao();
    } catch (const ErroBD& e) {
        RespostasDialogo respostas;
        MostraErro(e);
        return {e.numero(), respostas.textos().value(0)};
    }
    return {};
}

} // namespace

#define SO_SERVIDOR_PROPRIO SO_SERVIDOR("papéis de um servidor de ensaio só seu")

TEST_F(AcessoServidor, PapelSemDireitosNoAnoLeQueNaoTemAcesso)
{
    SO_SERVIDOR_PROPRIO;
    const QString semTabelas = "Permissão não concedida. \nO utilizador \"%1\" do servidor não tem acesso ao ano 2026 "
                               "(base de dados " + base + "): faltam-lhe direitos sobre as tabelas do ano. Peça-os "
                               "ao administrador do servidor.";
    const QString semTudo = "GRANT USAGE ON SCHEMA publ TO %1";
    const QString leTudo = "GRANT SELECT ON ALL TABLES IN SCHEMA publ TO %1";
    const struct {
        const char* caso;
        QStringList direitos;
        bool emTransaccao;
        const char* sql;
        int numero;
        QString texto; // "%1" the role
    } casos[] = {
        {"sem uso do esquema", {}, false, "SELECT count(*) FROM utilizadores", ErroBD::PermissaoNegada, semTabelas},
        {"sem uso do esquema, numa escrita", {}, true, "INSERT INTO bancos (CODIGO) VALUES ('B1')",
         ErroBD::PermissaoNegada, semTabelas},
        // The program's functions live in that schema too: not sent to the
        // upgrade, nor told as the program's fault.
        {"sem uso do esquema, uma função do programa", {}, false, "SELECT ucase('a')", ErroBD::PermissaoNegada,
         semTabelas},
        {"sem leitura de uma tabela", {semTudo, leTudo, "REVOKE SELECT ON publ.utilizadores FROM %1"}, false,
         "SELECT count(*) FROM utilizadores", ErroBD::PermissaoNegada, semTabelas},
        // Every table read, one write refused: a refusal as any other.
        {"com as leituras, sem uma escrita", {semTudo, leTudo}, true, "INSERT INTO bancos (CODIGO) VALUES ('B1')",
         ErroBD::PermissaoNegada, "Permissão não concedida. "},
        // With every right, a table that is not there is what it is: here one
        // of no year, which the program asked for wrongly (FaltaNoAno: one the
        // year lacks).
        {"tabela de nenhum ano", {semTudo, leTudo}, false, "SELECT count(*) FROM naoexiste", ErroBD::TabelaNaoExiste,
         "A Tabela não existe !\nO programa pediu a tabela naoexiste, que os anos desta versão não têm: é um erro do "
         "programa, que a actualização do ano não corrige. Comunique-o a quem mantém o programa."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString posto = papel(c.direitos);
        Ligacao ligacao(posto);
        const Visto v = falha([&] {
            std::unique_ptr<Transacao> t;
            if (c.emTransaccao)
                t = std::make_unique<Transacao>(ligacao.db());
            Sql::executa(ligacao.db(), QString::fromUtf8(c.sql));
        });
        EXPECT_EQ(v.numero, c.numero);
        EXPECT_EQ(v.texto, QString(c.texto).replace("%1", LocalAno::servidor(posto).utilizador));
    }
}

// Without the right to connect to the year's database: at sign-on the clerk
// reads that the server's user has no access to the year, not that the
// server is out of reach.
TEST_F(AcessoServidor, PapelSemLigacaoAoAnoLeQueNaoTemAcesso)
{
    SO_SERVIDOR_PROPRIO;
    const QString posto = papel({"REVOKE CONNECT ON DATABASE %2 FROM PUBLIC"});
    const QString utilizador = LocalAno::servidor(posto).utilizador;
    const QString texto = "O utilizador \"" + utilizador + "\" do servidor não tem acesso ao ano 2026 (base de dados " +
                          base + "): o servidor não o deixa ligar-se a ela. Peça esse direito ao administrador do "
                                 "servidor.";
    try {
        Ligacao ligacao(posto);
        ADD_FAILURE() << "ligou-se sem direito";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::PermissaoNegada) << e.detalhe().toStdString();
        EXPECT_EQ(mensagemServidor(e, posto), texto);
        RespostasDialogo respostas;
        MostraErro(e);
        EXPECT_EQ(respostas.textos(), QStringList{"Permissão não concedida. \n" + texto});
    }
}

// A second role given the workstations' rights as the README tells the
// administrator (GRANT <the workstations' role> TO <role>): it signs on and
// saves as that role does, within its bounds, and keeps them when the
// year's rights are renewed; the year still names its workstations' role
// alone (the one granted the use of its schema), whose rights it renews.
TEST_F(AcessoServidor, MembroDoPapelDosPostosTrabalhaComoEle)
{
    SO_SERVIDOR_PROPRIO;
    const QStringList postos = Dialecto::papeis(administrador->db()).postos;
    ASSERT_EQ(postos.size(), 1);
    const QString posto = papel({"GRANT " + postos[0] + " TO %1"});
    Dialecto::de(administrador->db()).renovaDireitos(administrador->db());
    Ligacao ligacao(posto);
    QSqlDatabase& db = ligacao.db();
    EXPECT_EQ(Dialecto::papeis(db).postos, postos);
    EXPECT_FALSE(Dialecto::podeSerDono(db));
    {
        Transacao t(db);
        Sql::executa(db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco')");
        RegistaHistory(db, "Criação Banco B1", "C", ValoresSessao{});
        t.commit();
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM History")), 1);
    for (const char* sql : {"INSERT INTO History (record, Accao) VALUES (100, 'Criação')", "DELETE FROM History",
                            "DROP TABLE bancos"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(falha([&] { Sql::executa(db, QString::fromUtf8(sql)); }).numero, ErroBD::PermissaoNegada);
    }
}
