#include "QtGTest.h"
#include "RelogioFixo.h"

#include "core/SessoesParadas.h"

#include <QDateTime>

// The moments the messages about the server's sessions tell, the
// workstation's clock stopped either side of a midnight: one of the day
// they are told on by its time alone, one of another day with its date,
// whichever side of the clock it falls.
TEST(MomentoDito, DoDiaPelaHoraDeOutroComAData)
{
    const QDateTime ultimo(QDate(2026, 12, 24), QTime(23, 59, 58));
    const QDateTime primeiro(QDate(2026, 12, 25), QTime(0, 0, 5));
    const QDateTime anoNovo(QDate(2027, 1, 1), QTime(0, 0, 4));
    const struct Caso {
        QDateTime agora, momento;
        const char* dito;
    } casos[] = {
        {ultimo, ultimo.addSecs(1), "às 23:59:59"},
        {ultimo, ultimo.addSecs(-60), "às 23:58:58"},
        {ultimo, primeiro, "a 25-12-2026 às 00:00:05"},
        {primeiro, ultimo, "a 24-12-2026 às 23:59:58"},
        {primeiro, primeiro.addSecs(-5), "às 00:00:00"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), anoNovo, "a 01-01-2027 às 00:00:04"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dito);
        const RelogioFixo relogio(c.agora);
        EXPECT_EQ(momentoDito(c.momento, "às ", "a "), QString::fromUtf8(c.dito));
    }
}

// A record held by a workstation gone silent in a day's last seconds is
// told free the next day with its date; a holder whose transaction began
// before midnight is told open since then with its date, one of the new
// day by its time.
TEST(MomentoDito, LivreOuAbertoDesdeOutroDia)
{
    {
        const RelogioFixo relogio(QDateTime(QDate(2026, 12, 24), QTime(23, 59, 58)));
        EXPECT_EQ(textoSessaoParada(QDateTime(QDate(2026, 12, 25), QTime(0, 0, 5))),
                  "O registo está retido por um posto que parece ter deixado de responder. Fica livre a 25-12-2026 às "
                  "00:00:05: tente de novo a partir dessa hora.");
        EXPECT_EQ(textoSessaoParada(QDateTime(QDate(2026, 12, 24), QTime(23, 59, 59))),
                  "O registo está retido por um posto que parece ter deixado de responder. Fica livre às 23:59:59: "
                  "tente de novo a partir dessa hora.");
    }
    const RelogioFixo relogio(QDateTime(QDate(2026, 12, 25), QTime(0, 0, 2)));
    Titular antes;
    antes.descricao = QStringLiteral("processo 10 do utilizador ana");
    antes.transaccaoMs = 5000;
    antes.retido = QStringLiteral("movfor");
    Titular depois;
    depois.descricao = QStringLiteral("processo 11 do utilizador rui");
    depois.transaccaoMs = 1500;
    Titular semHora;
    semHora.descricao = QStringLiteral("processo 12");
    EXPECT_EQ(textoTitulares({antes, depois, semHora}),
              "movfor, pelo processo 10 do utilizador ana, numa transacção aberta desde 24-12-2026 às 23:59:57; "
              "processo 11 do utilizador rui, numa transacção aberta desde as 00:00:00; processo 12");
}
