// A lone UTF-16 surrogate in a text (pasted from elsewhere) reaches the
// engine as U+FFFD on every path a text is bound by, and never takes the
// character after it; a NUL is dropped, on a file as on a server (which
// would otherwise keep the text up to it only).
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/InstrucaoDirecta.h"
#include "core/Sql.h"
#include "core/TextoLigavel.h"
#include "core/Transacao.h"

namespace {

struct Caso {
    const char* nome;
    QString texto;
    QString guardado;
};

const QChar Alto(0xD83D);
const QChar Baixo(0xDE00);
const QChar Fffd = QChar::ReplacementCharacter;

std::vector<Caso> casos()
{
    const QString par = QString(Alto) + Baixo;
    return {
        {"alto sozinho", "a" + QString(Alto) + "b", "a" + QString(Fffd) + "b"},
        {"baixo sozinho", "a" + QString(Baixo) + "b", "a" + QString(Fffd) + "b"},
        {"par inteiro", "a" + par + "b", "a" + par + "b"},
        {"alto no fim", "ab" + QString(Alto), "ab" + QString(Fffd)},
        {"baixo no início", QString(Baixo) + "ab", QString(Fffd) + "ab"},
        {"par às avessas", QString(Baixo) + Alto + "c", QString(Fffd) + Fffd + "c"},
        {"alto antes de um par", QString(Alto) + par, QString(Fffd) + par},
        {"sem substitutos", QStringLiteral("Ação nº 1"), QStringLiteral("Ação nº 1")},
        {"nulo no meio", "x" + QString(QChar(0)) + "y", "xy"},
        {"nulos e um alto sozinho", QString(QChar(0)) + "a" + QString(Alto) + QString(QChar(0)) + "b" + QChar(0),
         "a" + QString(Fffd) + "b"},
    };
}

class TextoLigavel : public BaseTeste {};

} // namespace

TEST_F(TextoLigavel, SubstitutoSoltoENuloChegamDaMesmaManeiraAosDoisMotores)
{
    QSqlDatabase& db = criaBaseAno();
    administra(Dialecto::de(db).esquema("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Sql::textoLigavel(c.texto), c.guardado);
        Sql::executa(db, "DELETE FROM t");
        Sql::executa(db, "INSERT INTO t (a, b) VALUES (1, ?)", {c.texto});
        {
            Transacao t(db);
            InstrucaoDirecta q(db, QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"));
            q.liga(qint64(2)).liga(c.texto).executa();
            q.liga(qint64(3)).liga(QVariant(c.texto)).executa();
            t.commit();
        }
        for (int a = 1; a <= 3; ++a)
            EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT b FROM t WHERE a = ?", {a})), c.guardado) << a;
        // Found again by what was stored.
        EXPECT_EQ(Sql::valor(db, "SELECT count(*) FROM t WHERE b = ?", {c.texto}).toInt(), 3);
    }
    // A function that cuts a pair in two gives no lone half either. A
    // server counts a pair as the one character it is, and never cuts it.
    const QString par = QString(Alto) + Baixo;
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT mid(?, 1, 2)", {"a" + par + "b"})),
              "a" + (anosNoServidor() ? par : QString(Fffd)));
}
