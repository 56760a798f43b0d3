// A write that met another station's is run again only while nothing of it
// was committed: one that committed a transaction before its conflict would
// write that transaction twice.
#include "BaseTeste.h"

#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

using RepeteConflitos = BaseTeste;

// A write of two transactions whose second meets a conflict (ErroBD::repetir)
// the first time: run again when its first committed nothing; otherwise the
// conflict goes to the caller at once, the first transaction's row written
// once, whether its commit went on its own or in its writes' round trip.
TEST_F(RepeteConflitos, NaoRepeteOQueJaConfirmou)
{
    QSqlDatabase& db = criaBaseAno();
    enum class Primeira { Desfeita, Confirmada, ConfirmadaJunta };
    const struct {
        const char* nome;
        Primeira primeira;
        int vezes;
        bool conflito; // the caller gets it
    } casos[] = {
        {"nada confirmado", Primeira::Desfeita, 2, false},
        {"commit à parte", Primeira::Confirmada, 1, true},
        {"commit na ida e volta das escritas", Primeira::ConfirmadaJunta, 1, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = QStringLiteral("B%1").arg(++n);
        const QString insere = QStringLiteral("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'primeira')");
        int vezes = 0;
        bool conflito = false;
        try {
            repeteConflitos([&] {
                ++vezes;
                if (c.primeira == Primeira::ConfirmadaJunta) {
                    Transacao t(db, Transacao::Inicio::Junto);
                    LeiturasJuntas escrita(db, t);
                    escrita.junta(insere, {codigo});
                    escrita.correEConfirma();
                } else {
                    Transacao t(db);
                    Sql::executa(db, insere, {codigo});
                    if (c.primeira == Primeira::Confirmada || vezes > 1)
                        t.commit();
                }
                if (vezes == 1)
                    throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("conflito do ensaio")).marcaRepetir();
            });
        } catch (const ErroBD& e) {
            EXPECT_TRUE(e.repetir()) << e.detalhe().toStdString();
            conflito = true;
        }
        EXPECT_EQ(vezes, c.vezes);
        EXPECT_EQ(conflito, c.conflito);
        EXPECT_EQ(Sql::valor(db, "SELECT count(*) FROM bancos WHERE CODIGO = ?", {codigo}).toInt(), 1);
    }
}
