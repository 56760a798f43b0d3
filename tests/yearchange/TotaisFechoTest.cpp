// The closing totals met by a heading another session holds on a server:
// what the year change's administrator is told.
#include "BaseTeste.h"
#include "EscutaPontos.h"
#include "MomentosDitos.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "yearchange/TotaisFecho.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

class TotaisFechoTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        for (const auto& [codigo, tipo] : {std::pair{"01", "B"}, {"01.01", "I"}, {"01.01.01.010101.A", "M"}})
            Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Rúbrica', ?)",
                         {codigo, tipo});
        Sql::executa(*db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) "
                          "VALUES ('01.01.01.010101.A', 'C1', '2026-03-01', 'I', 10000)");
    }

    // The totals written with a short wait for a heading's lock: the
    // error, with what it says in `detalhe`.
    ErroBD falha(QString& detalhe)
    {
        Sql::executa(*db, "SET lock_timeout = 300");
        const auto repoe = qScopeGuard([this] { Sql::executa(*db, "RESET lock_timeout"); });
        try {
            TotaisFecho::escreve(*db);
            ADD_FAILURE() << "escritos com a rubrica retida";
        } catch (const ErroBD& e) {
            detalhe = e.detalhe();
            return e;
        }
        return ErroBD(0, {});
    }
    QString titulo(const char* codigo)
    {
        return Sql::texto(Sql::valor(*db, "SELECT TITULO FROM plano WHERE CODIGO = ?", {codigo}));
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// A heading a live session holds is refused naming the heading and that
// session; one let go between the refusal and the look at who held it is
// told plainly as locked, never as held by no one. The holder is left alone
// either way, and nothing is written.
TEST_F(TotaisFechoTeste, RubricaRetidaPorSessaoViva)
{
    SO_SERVIDOR("uma rubrica retida noutra sessão do servidor");
    for (const bool larga : {false, true}) {
        SCOPED_TRACE(larga);
        Ligacao viva(caminhoBase());
        const int processo = Sql::valor(viva.db(), "SELECT pg_backend_pid()").toInt();
        std::optional<Transacao> t;
        t.emplace(viva.db());
        Sql::executa(viva.db(), "UPDATE plano SET TITULO = 'viva' WHERE CODIGO = '01.01'");
        const EscutaPontos pontos([&](const char* ponto) {
            if (larga && qstrcmp(ponto, "totaisfecho.titulares") == 0 && t) {
                t->commit();
                t.reset();
            }
        });
        QString detalhe;
        const ErroBD e = falha(detalhe);
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
        EXPECT_EQ(e.detalheVisivel(), !larga);
        EXPECT_EQ(detalhe.contains(QStringLiteral("retida")), !larga) << detalhe.toStdString();
        if (!larga) {
            EXPECT_TRUE(detalhe.startsWith(QStringLiteral("Os totais de fecho das rubricas não foram escritos: a "
                                                          "rubrica 01.01 está retida por outra sessão do servidor "
                                                          "(processo %1 do utilizador ")
                                               .arg(processo)))
                << detalhe.toStdString();
            EXPECT_EQ(Sql::valor(viva.db(), "SELECT pg_backend_pid()").toInt(), processo);
            t->commit();
        }
        EXPECT_EQ(titulo("01.01"), "viva");
        EXPECT_TRUE(Sql::valor(*db, "SELECT DOTACAO_INICIAL FROM plano WHERE CODIGO = '01'").isNull());
        Sql::executa(*db, "UPDATE plano SET TITULO = 'Rúbrica'");
    }
}

// A heading a workstation lost in the middle of its save holds (its session
// waiting for the rest of what it sent): the first sighting refuses the
// totals with the time it is free, naming the heading.
TEST_F(TotaisFechoTeste, RubricaRetidaPorPostoParadoNomeada)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    Ligacao parada(caminhoBase());
    PGconn* c = Dialecto::ligacaoServidor(parada.db());
    const int processo = pq::PQbackendPID(c);
    ASSERT_TRUE(pq::PQsendQuery(
        c, "BEGIN; UPDATE plano SET TITULO = 'parada' WHERE CODIGO = '01'; COPY bancos (CODIGO) FROM STDIN"));
    ASSERT_TRUE(copiaAEspera(*db, processo)) << "a gravação não parou a meio";
    QString detalhe;
    const ErroBD e = falha(detalhe);
    EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    EXPECT_TRUE(e.detalheVisivel());
    // The moment it is free, told the way of the day it falls on.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Os totais de fecho das rubricas não foram escritos: a rubrica 01 "
                                                  "está retida por um posto que parece ter deixado de responder\\. "
                                                  "Fica livre %1: tente de novo a partir dessa hora\\.$")
                                       .arg(padraoMomento("às ", "a ")))
                    .match(detalhe)
                    .hasMatch())
        << detalhe.toStdString();
    EXPECT_TRUE(Sql::sim(Sql::valor(*db, "SELECT pg_terminate_backend(?, 5000)", {processo})));
    EXPECT_TRUE(Sql::valor(*db, "SELECT DOTACAO_INICIAL FROM plano WHERE CODIGO = '01'").isNull());
}
