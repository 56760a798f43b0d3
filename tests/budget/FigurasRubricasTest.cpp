// The whole plan in two reads equals the per-heading sums on every heading.
#include "BaseTeste.h"
#include "MovimentosTeste.h"

#include "budget/FigurasRubricas.h"
#include "budget/SomasExecucao.h"
#include "budget/SomasOrcamento.h"
#include "core/Transacao.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

// Fills a fresh 2026 database with drawn budget rows (movplano) and movements (movfor), so that
// FigurasRubricas, which reads the whole plan at once, can be compared with sums reached another
// way. A test calls gera first, may add rows of its own on the headings kept in rubricas_, then
// reads the figures under some OpcoesFiguras. The expected values come from the per-heading
// functions, from a row-by-row count in the test, or from a second read with other options. Most
// tests also count the entries with non-zero figures, since two empty results would agree as well.
class FigurasTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the year's database is created; db() may be used only
        // after this method has run.
        BaseTeste::SetUp();
        db_ = &criaBaseAno(2026);
    }
    QSqlDatabase& db() { return *db_; }

    // Headings in both cases and with every shape of code; rows of every
    // situation, type, sign and cost centre, some linked, some undated.
    void gera()
    {
        // The seed is fixed so that repeated runs draw the same rows. The minimum counts and some
        // exact amounts in the tests rest on these draws, so a change to the seed, the loops or
        // the order of the draws can shift them.
        QRandomGenerator g(23);
        // Picks one element at random. The list must not be empty, and a value listed twice is
        // drawn twice as often, as "P" and "C" are among the situations below.
        auto escolhe = [&g](const QVariantList& l) { return l.at(int(g.bounded(int(l.size())))); };
        QStringList rubricas;
        // For i = 0 this gives 01.01.01.010100.a, for i = 1 01.02.01.010101.A. One code in four
        // ends in a small letter, ten in all.
        for (int i = 0; i < 40; ++i)
            rubricas << QStringLiteral("01.%1.01.0101%2.%3")
                            .arg(i % 3 + 1, 2, 10, QChar(u'0'))
                            .arg(i, 2, 10, QChar(u'0'))
                            .arg(i % 4 == 0 ? QStringLiteral("a") : QStringLiteral("A"));
        // 01.02.01.010101 is also the beginning of the code generated for i = 1, so a sum that
        // matched by prefix would mix the two. With these three the plan has 43 headings.
        rubricas << "01" << "01.02.01.010101" << "01.02.01.019999.AB";
        Transacao t(db());
        for (int i = 0; i < 200; ++i) {
            QString rubrica = rubricas.at(int(g.bounded(int(rubricas.size()))));
            // A code ending in "a" is stored here with "A" as well, so one heading can have budget
            // rows in two spellings. The movements below keep the spelling of the list.
            if (i % 7 == 0)
                rubrica = rubrica.toUpper();
            dotacao(db(), rubrica, escolhe({"I", "R", "A", "r", "X"}).toString(),
                    Montante::deBruto(g.bounded(1, 10'000'000)), escolhe({QVariant(), "CC1", ""}));
        }
        // 1500 movements over 43 headings leave about 35 on each, enough for most to have
        // commitments, expenses and payments inside the window.
        for (int i = 0; i < 1500; ++i) {
            Mov m;
            m.rubrica = rubricas.at(int(g.bounded(int(rubricas.size()))));
            m.situacao = escolhe({"A", "T", "P", "P", "C", "C", "p"}).toString();
            m.tipo = escolhe({"FT", "NC", "RE", "RE", "OR", "or"}).toString();
            m.afecta = escolhe({"+", "-", "N", ""}).toString();
            // A small share of the amounts is negative, so the sign of the amount and the sign in
            // afecta are exercised separately.
            m.valor = Montante::deBruto(g.bounded(-100'000, 10'000'000));
            const int mes = int(g.bounded(1, 13));
            // Days stop at 28 so that each drawn date exists in its month. One row in 97 gets no
            // date, 16 in all.
            m.data = i % 97 == 0 ? QString() : QStringLiteral("2026-%1-%2").arg(mes, 2, 10, QChar(u'0')).arg(int(g.bounded(1, 29)), 2, 10, QChar(u'0'));
            m.centro = escolhe({QVariant(), "CC1", "cc2", " "});
            // Only 300 numbers serve 1500 movements, so several movements share one, and a number
            // linked below can touch movements of different types and headings.
            m.numero = QStringLiteral("N%1").arg(g.bounded(300));
            m.cativoAutomatico = g.bounded(4) == 0 ? 1 : 0;
            m.avnum = escolhe({QVariant(), "", "  ", "00001"});
            poe(db(), m);
        }
        // At most 60 of the 300 numbers end up linked, fewer where a draw repeats.
        for (int i = 0; i < 60; ++i)
            liga(db(), QStringLiteral("N%1").arg(g.bounded(300)));
        t.commit();
        rubricas_ = rubricas;
    }

    // Empty until gera has run. Tests that add rows draw their headings from it, so gera must come
    // first.
    QStringList rubricas_;

private:
    // Points at the database that criaBaseAno returns by reference; the fixture does not delete
    // it.
    QSqlDatabase* db_ = nullptr;
};

} // namespace

TEST_F(FigurasTeste, IguaisAsSomasPorRubrica)
{
    gera();
    const QString de = "2026-03-01", ate = "2026-10-31";
    const QMap<QString, FigurasRubrica> figuras = FigurasRubricas(db(), de, ate);
    // All 43 headings must be there, the two spellings of a code counting as one.
    ASSERT_EQ(figuras.size(), 43);
    int comMovimentos = 0;
    for (const FigurasRubrica& f : figuras) {
        // The budget sums are called without dates while the movfor sums below get the window: by
        // default the budget of the whole year counts, whatever de and ate are.
        EXPECT_EQ(f.inicial, OrcamentoConta(db(), f.rubrica, "I", "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.reforcos, OrcamentoConta(db(), f.rubrica, "R", "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.abates, OrcamentoConta(db(), f.rubrica, "A", "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.dotacao(), OrcamentoRubrica(db(), f.rubrica, std::nullopt, "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.cativos, CativosRubrica(db(), f.rubrica, de, ate, "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.executado, DespesaRubrica(db(), f.rubrica, de, ate, "")) << f.rubrica.toStdString();
        EXPECT_EQ(f.pago, PagoRubrica(db(), f.rubrica, de, ate, "")) << f.rubrica.toStdString();
        // A heading counts only when all three figures are non-zero, because the equalities above
        // would also hold with zero on both sides.
        if (!f.cativos.zero() && !f.executado.zero() && !f.pago.zero())
            ++comMovimentos;
    }
    EXPECT_GE(comMovimentos, 25); // the fixture leaves few headings without figures
    // A heading with neither movement nor row in the window is not there.
    EXPECT_FALSE(figuras.contains(chaveRubrica("99")));
    EXPECT_TRUE(figuras.contains(chaveRubrica("01.01.01.010100.A")));
}

// By period and cost centre: each entry equals the sums of its rows counted
// one by one (cost centres trimmed and without case, none under ""), the
// bounds included; the movfor figures of a heading's cost centres add up to
// its figures ungrouped.
TEST_F(FigurasTeste, PorPeriodoECentroIguaisAsSomasDirectas)
{
    gera();
    // A generator of its own keeps these extra rows independent of how many draws gera makes.
    QRandomGenerator g(57);
    {
        Transacao t(db());
        // Trimmed and without case these six are three centres: CC1, C2 and none, the last drawn
        // from a null, an empty and a blank value.
        const QVariantList centros = {QVariant(), "CC1", "cc1  ", "", " ", "C2"};
        // Six of the 300 rows have no date and must stay out of a budget limited to a period.
        for (int i = 0; i < 300; ++i) {
            const QString data = i % 50 == 0 ? QString()
                                             : QStringLiteral("2026-%1-%2")
                                                   .arg(int(g.bounded(1, 13)), 2, 10, QChar(u'0'))
                                                   .arg(int(g.bounded(1, 29)), 2, 10, QChar(u'0'));
            Sql::executa(db(), "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) VALUES (?, ?, ?, ?, ?)",
                         {rubricas_.at(int(g.bounded(int(rubricas_.size())))),
                          QVariantList{"I", "R", "A", "a"}.at(int(g.bounded(4))),
                          Montante::deBruto(g.bounded(1, 10'000'000)).paraBD(),
                          centros.at(int(g.bounded(int(centros.size())))), data});
        }
        // The bounds themselves.
        Sql::executa(db(), "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) VALUES "
                           "('01', 'I', 10000, 'C2', '2026-03-01'), ('01', 'R', 20000, 'C2', '2026-10-31'), "
                           "('01', 'R', 40000, 'C2', '2026-11-01')");
        // Codes and centres beyond ASCII: a centre in both cases and with
        // blanks is one; two codes whose order differs in UTF-8 and UTF-16.
        const QString simbolo = QStringLiteral("01.º"), substituto = QStringLiteral("01") + QChar(0xFFFD),
                      emoji = QStringLiteral("01") + QString::fromUcs4(U"\U0001F600", 1);
        // In UTF-8 U+FFFD (first byte EF) sorts before U+1F600 (first byte F0). QString compares
        // UTF-16 units, where the emoji begins with D83D and comes first. Entries left in UTF-8
        // order would break the walk that compares the list with the map further down.
        for (const QVariantList& v : {QVariantList{simbolo, "I", 1000, QStringLiteral("çc3")},
                                      QVariantList{simbolo, "R", 2000, QStringLiteral(" ÇC3 ")},
                                      QVariantList{substituto, "I", 3000, QVariant()},
                                      QVariantList{emoji, "I", 4000, "C2"},
                                      // One heading whose accented capitals differ in case.
                                      QVariantList{QStringLiteral("01.Ação"), "I", 5000, "C2"},
                                      QVariantList{QStringLiteral("01.AÇÃO"), "R", 6000, "c2"}})
            Sql::executa(db(), "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) "
                               "VALUES (?, ?, ?, ?, '2026-04-01')", v);
        t.commit();
    }
    const QString de = "2026-03-01", ate = "2026-10-31";
    struct Soma {
        Montante inicial, reforcos, abates;
    };
    // Keyed exactly like the map under test, so the two can be compared entry by entry.
    QMap<QString, Soma> esperado;
    Sql::percorre(db(), "SELECT conta, centrocusto, data, tipo, valor FROM movplano WHERE conta IS NOT NULL", {},
                  [&](const QSqlQuery& q) {
                      const QString data = Sql::texto(q.value(2));
                      // Dates in year-month-day form sort as text in the order of time, and an
                      // empty date sorts before de. Both bounds stay in: 2026-03-01 and 2026-10-31
                      // count, 2026-11-01 does not.
                      if (data < de || data > ate)
                          return;
                      // The entry is created before the type is looked at, so a row of type "X"
                      // inside the period still calls for an entry, with zero sums.
                      Soma& s = esperado[chaveRubrica(q.value(0).toString(),
                                                      Sql::texto(q.value(1)).trimmed().toUpper())];
                      const QString tipo = q.value(3).toString().toUpper();
                      const Montante v = Sql::montante(q.value(4));
                      if (tipo == "I")
                          s.inicial += v;
                      else if (tipo == "R")
                          s.reforcos += v;
                      else if (tipo == "A")
                          s.abates += v;
                  });

    OpcoesFiguras opcoes;
    // Limits the budget to the same window as the movements; the ungrouped read at the end of the
    // test does not set it.
    opcoes.periodoOrcamento = std::make_pair(de, ate);
    opcoes.porCentroCusto = true;
    const QMap<QString, FigurasRubrica> figuras = FigurasRubricas(db(), de, ate, opcoes);
    int orcamento = 0;
    for (auto i = figuras.begin(); i != figuras.end(); ++i) {
        const FigurasRubrica& f = *i;
        EXPECT_EQ(i.key(), chaveRubrica(f.rubrica, f.centroCusto));
        // A key that has only movements is missing from esperado; value() then gives zero sums,
        // which is what its budget must show.
        const Soma s = esperado.value(i.key());
        EXPECT_EQ(f.inicial, s.inicial) << f.rubrica.toStdString() << " " << f.centroCusto.toStdString();
        EXPECT_EQ(f.reforcos, s.reforcos) << f.rubrica.toStdString() << " " << f.centroCusto.toStdString();
        EXPECT_EQ(f.abates, s.abates) << f.rubrica.toStdString() << " " << f.centroCusto.toStdString();
        if (esperado.contains(i.key()))
            ++orcamento;
    }
    // The loop visits only keys the read returned. This count catches an expected entry that the
    // read left out.
    EXPECT_EQ(orcamento, esperado.size());
    // Looked up as "c2" although stored as "C2". The exact 10000 also needs no drawn "I" row for
    // 01 at C2 inside the period, so check it again if the draws change.
    EXPECT_EQ(figuras.value(chaveRubrica("01", "c2")).inicial, Montante::deBruto(10000));
    // The 20000 on the last day is in and the 40000 of the next day is out; with both it would be
    // 60000.
    EXPECT_EQ(figuras.value(chaveRubrica("01", "C2")).reforcos, Montante::deBruto(20000));
    EXPECT_TRUE(figuras.contains(chaveRubrica("01.01.01.010100.A", "")));
    EXPECT_TRUE(figuras.contains(chaveRubrica("01.01.01.010100.A", "CC1")));
    const FigurasRubrica simbolo = figuras.value(chaveRubrica(QStringLiteral("01.º"), QStringLiteral("ÇC3")));
    EXPECT_EQ(simbolo.inicial, Montante::deBruto(1000));
    EXPECT_EQ(simbolo.reforcos, Montante::deBruto(2000));
    // The centre comes back trimmed and in capitals, not as either row stored it.
    EXPECT_EQ(simbolo.centroCusto, QStringLiteral("ÇC3"));
    // A third spelling, equal to neither stored code, must find the one entry that joins both, so
    // case has to be folded beyond ASCII.
    const FigurasRubrica acao = figuras.value(chaveRubrica(QStringLiteral("01.aÇão"), QStringLiteral("C2")));
    EXPECT_EQ(acao.inicial, Montante::deBruto(5000));
    EXPECT_EQ(acao.reforcos, Montante::deBruto(6000));

    // The list by heading holds the map's entries in the map's order, and
    // finds a heading by its code in either case.
    const std::vector<CentrosRubrica> lista = FigurasRubricasPorCentro(db(), de, ate, opcoes);
    // Advances in step with the list: each centre in the list must be the next entry of the map,
    // which proves order and completeness together.
    auto entrada = figuras.cbegin();
    std::size_t dica = 0; // walked in order, each found where the last ended
    for (const CentrosRubrica& rubrica : lista) {
        // The addresses are compared: the search must return the element of the list itself, not
        // an equal copy.
        EXPECT_EQ(centrosDaRubrica(lista, rubrica.chave, dica), &rubrica);
        // Stops the test here, as front() below needs at least one centre.
        ASSERT_FALSE(rubrica.centros.empty());
        for (const FigurasRubrica& f : rubrica.centros) {
            ASSERT_NE(entrada, figuras.cend());
            // The key is the heading, a null character and the centre. The null sorts before the
            // full stop, so the entries of 01 all come before those of 01.01 and each heading's
            // centres stay together in the map.
            EXPECT_EQ(entrada.key(), rubrica.chave + QChar(u'\0') + f.centroCusto);
            EXPECT_EQ(entrada->inicial, f.inicial);
            EXPECT_EQ(entrada->executado, f.executado);
            ++entrada;
        }
        EXPECT_EQ(centrosDaRubrica(lista, rubrica.centros.front().rubrica.toUpper()), &rubrica);
        EXPECT_EQ(centrosDaRubrica(lista, rubrica.centros.front().rubrica.toLower()), &rubrica);
    }
    EXPECT_EQ(entrada, figuras.cend());
    // Misses of different kinds: before the first heading (empty and "0"), a mere beginning of a
    // code, a code one letter too long, and past the last heading. Each must give a null pointer
    // and not the nearest neighbour.
    for (const char* ausente : {"", "0", "01.01.01.010100", "01.01.01.010100.AB", "99"}) {
        EXPECT_EQ(centrosDaRubrica(lista, QString::fromLatin1(ausente)), nullptr) << ausente;
        EXPECT_EQ(centrosDaRubrica(lista, QString::fromLatin1(ausente), dica), nullptr) << ausente;
    }
    // Out of order, from any hint: the heading itself.
    for (auto r = lista.rbegin(); r != lista.rend(); ++r) {
        // Back to the start on each turn, since the search moves the hint; going backwards, the
        // first lookups are the farthest from it.
        dica = 0;
        EXPECT_EQ(centrosDaRubrica(lista, r->chave, dica), &*r);
    }

    // Adds the centres of a heading together by using the key without a centre. Only the movfor
    // figures are compared below, because these entries hold the budget of the period and the
    // ungrouped read holds that of the whole year.
    std::map<QString, FigurasRubrica> somadas;
    for (const FigurasRubrica& f : figuras)
        somadas[chaveRubrica(f.rubrica)] += f;
    for (const FigurasRubrica& f : FigurasRubricas(db(), de, ate)) {
        const FigurasRubrica& s = somadas[chaveRubrica(f.rubrica)];
        EXPECT_EQ(s.cativos, f.cativos) << f.rubrica.toStdString();
        EXPECT_EQ(s.executado, f.executado) << f.rubrica.toStdString();
        EXPECT_EQ(s.pago, f.pago) << f.rubrica.toStdString();
    }
    // Without the movfor read, the budget alone.
    opcoes.execucao = false;
    for (const FigurasRubrica& f : FigurasRubricas(db(), de, ate, opcoes))
        EXPECT_TRUE(f.cativos.zero() && f.executado.zero() && f.pago.zero());
}

// The balance's reading and the budget up to a day, by cost centre: each
// entry equals its rows counted one by one (every commitment and expense,
// "-" negated, an expense dated by its sheet or else its own date, linked
// requisitions and days that are not days left out, before the window
// apart, after it nowhere); the budget of every date stays as without them.
TEST_F(FigurasTeste, BalancoEOrcamentoAteIguaisAsSomasDirectas)
{
    gera();
    QRandomGenerator g(91);
    {
        Transacao t(db());
        // The first two mean no sheet date, so the movement's own date applies. The other three
        // look like dates but do not exist, and an expense carrying one is left out rather than
        // falling back to its own date.
        const QVariantList folhas = {QVariant(), "", "2026-02-30", "2026-13-01", "2026-04-31"};
        for (int i = 0; i < 400; ++i) {
            Mov m;
            m.rubrica = rubricas_.at(int(g.bounded(int(rubricas_.size()))));
            m.situacao = QVariantList{"C", "P", "c", "T"}.at(int(g.bounded(4))).toString();
            m.tipo = QVariantList{"FT", "RE", "re", "OR"}.at(int(g.bounded(4))).toString();
            m.afecta = QVariantList{"+", "-", "N", ""}.at(int(g.bounded(4))).toString();
            m.valor = Montante::deBruto(g.bounded(1, 10'000'000));
            // 2026 is not a leap year, so ten rows carry a day that does not exist. Compared only
            // as text they would fall before the window and be counted there.
            m.data = i % 40 == 0 ? QStringLiteral("2026-02-29")
                                 : QStringLiteral("2026-%1-%2")
                                       .arg(int(g.bounded(1, 13)), 2, 10, QChar(u'0'))
                                       .arg(int(g.bounded(1, 29)), 2, 10, QChar(u'0'));
            // About two rows in three get the 15th of a month drawn apart from the movement's
            // date, so the choice between the two dates often changes the side of the window.
            m.datafolha = g.bounded(3) == 0 ? folhas.at(int(g.bounded(int(folhas.size()))))
                                            : QVariant(QStringLiteral("2026-%1-15").arg(int(g.bounded(1, 13)), 2, 10,
                                                                                        QChar(u'0')));
            m.centro = QVariantList{QVariant(), "CC1", "cc1 ", "C2"}.at(int(g.bounded(4)));
            m.numero = QStringLiteral("N%1").arg(g.bounded(300));
            poe(db(), m);
        }
        // The dates sit around the end of the period: 30 September is the last day counted, 1
        // October the first left out, and a null or 31 June is no day at all.
        for (int i = 0; i < 100; ++i)
            Sql::executa(db(), "INSERT INTO movplano (conta, tipo, valor, centrocusto, data) VALUES (?, ?, ?, ?, ?)",
                         {rubricas_.at(int(g.bounded(int(rubricas_.size())))),
                          QVariantList{"I", "R", "A", "a", "X"}.at(int(g.bounded(5))),
                          Montante::deBruto(g.bounded(1, 10'000'000)).paraBD(),
                          QVariantList{QVariant(), "CC1", "C2"}.at(int(g.bounded(3))),
                          QVariantList{QVariant(), "2026-06-31", "2026-09-30", "2026-10-01", "2026-12-01"}.at(
                              int(g.bounded(5)))});
        t.commit();
    }
    const QString de = "2026-04-01", ate = "2026-09-30";
    const auto eDia = [](const QString& t) { return QDate::fromString(t, "yyyy-MM-dd").isValid(); };
    QSet<QString> ligadas;
    Sql::percorre(db(), "SELECT reqnum FROM ligacao", {}, [&](const QSqlQuery& q) { ligadas << q.value(0).toString(); });

    QMap<QString, FigurasRubrica> esperado;
    // Creates the entry on first use, so it is called only after a row has passed the filters. An
    // entry made for a row that does not count would be demanded from the read at the end.
    const auto entrada = [&](const QVariant& rubrica, const QVariant& centro) -> FigurasRubrica& {
        return esperado[chaveRubrica(rubrica.toString(), Sql::texto(centro).trimmed().toUpper())];
    };
    Sql::percorre(db(),
                  "SELECT rubrica, centrocusto, situacao, tipo, numero, afecta, valor, data, datafolha FROM movfor "
                  "WHERE rubrica IS NOT NULL",
                  {}, [&](const QSqlQuery& q) {
                      // Compared with case: the rows stored as "c" or "p" do not count, whereas
                      // the type just below is compared without case.
                      const QString situacao = q.value(2).toString();
                      if (situacao != "C" && situacao != "P")
                          return;
                      // Only requisitions are dropped for being linked; an invoice with the same
                      // number still counts.
                      if (q.value(3).toString().toUpper() == "RE" && ligadas.contains(q.value(4).toString().trimmed()))
                          return;
                      const QString folha = Sql::texto(q.value(8)).trimmed();
                      // The sheet date replaces the movement's date for expenses alone. A
                      // commitment keeps its own date even when a sheet date is filled in.
                      const QString dia = situacao == "P" && !folha.isEmpty() ? folha : Sql::texto(q.value(7));
                      if (!eDia(dia) || dia > ate)
                          return;
                      // Here "N" and an empty sign add the amount as it is; only "-" turns it
                      // round.
                      const Montante v = q.value(5).toString() == "-" ? -Sql::montante(q.value(6))
                                                                        : Sql::montante(q.value(6));
                      // The row goes to exactly one of four fields. A commitment of 2026-03-31
                      // goes to cativosAntes, one of 2026-04-01 to cativos; expenses divide the
                      // same way.
                      FigurasRubrica& f = entrada(q.value(0), q.value(1));
                      (situacao == "C" ? (dia < de ? f.cativosAntes : f.cativos)
                                       : (dia < de ? f.executadoAntes : f.executado)) += v;
                  });
    Sql::percorre(db(), "SELECT conta, centrocusto, data, tipo, valor FROM movplano WHERE conta IS NOT NULL", {},
                  [&](const QSqlQuery& q) {
                      const QString dia = Sql::texto(q.value(2));
                      // There is no lower bound: the budget up to a day takes all valid dates
                      // until ate, those before de included.
                      if (!eDia(dia) || dia > ate)
                          return;
                      FigurasRubrica& f = entrada(q.value(0), q.value(1));
                      // Counted before the type is read, so a row of type "X" raises the count
                      // without changing a sum.
                      ++f.movimentosAte;
                      const QString tipo = q.value(3).toString().left(1).toUpper();
                      const Montante v = Sql::montante(q.value(4));
                      if (tipo == "I")
                          f.inicialAte += v;
                      else if (tipo == "R")
                          f.reforcosAte += v;
                      else if (tipo == "A")
                          f.abatesAte += v;
                  });

    OpcoesFiguras opcoes;
    opcoes.porCentroCusto = true;
    // A copy, so the two reads differ only in the balance and the budget date, and the comparison
    // with simples shows what these options leave alone.
    OpcoesFiguras balanco = opcoes;
    balanco.balanco = true;
    balanco.orcamentoAte = ate;
    const QMap<QString, FigurasRubrica> vistas = FigurasRubricas(db(), de, ate, balanco);
    const QMap<QString, FigurasRubrica> simples = FigurasRubricas(db(), de, ate, opcoes);
    int antes = 0, ateAoDia = 0;
    for (auto i = vistas.begin(); i != vistas.end(); ++i) {
        const FigurasRubrica& f = *i;
        // An entry whose rows were all filtered out has no counterpart, and the default value then
        // requires zeros.
        const FigurasRubrica e = esperado.value(i.key());
        SCOPED_TRACE(f.rubrica.toStdString() + " " + f.centroCusto.toStdString());
        EXPECT_EQ(f.cativosAntes, e.cativosAntes);
        EXPECT_EQ(f.cativos, e.cativos);
        EXPECT_EQ(f.executadoAntes, e.executadoAntes);
        EXPECT_EQ(f.executado, e.executado);
        // The balance's reading leaves the paid figure at zero.
        EXPECT_TRUE(f.pago.zero());
        EXPECT_EQ(f.inicialAte, e.inicialAte);
        EXPECT_EQ(f.reforcosAte, e.reforcosAte);
        EXPECT_EQ(f.abatesAte, e.abatesAte);
        EXPECT_EQ(f.movimentosAte, e.movimentosAte);
        const FigurasRubrica s = simples.value(i.key());
        EXPECT_EQ(f.inicial, s.inicial);
        EXPECT_EQ(f.reforcos, s.reforcos);
        EXPECT_EQ(f.abates, s.abates);
        antes += !f.cativosAntes.zero() && !f.executadoAntes.zero();
        // Counts the entries where the budget up to the day differs from that of the whole year;
        // without them, a read that ignored orcamentoAte could pass unnoticed.
        ateAoDia += f.movimentosAte > 0 && f.inicialAte + f.reforcosAte != f.inicial + f.reforcos;
    }
    // The opposite direction: an entry expected but missing from the read would escape the loop
    // above.
    for (auto i = esperado.begin(); i != esperado.end(); ++i)
        EXPECT_TRUE(vistas.contains(i.key())) << i.key().toStdString();
    EXPECT_GE(antes, 20);   // the fixture puts rows before the window under most headings
    EXPECT_GE(ateAoDia, 5); // and budget rows after its end
}

// Reading the documents at any date leaves the windowed figures as they
// were, and gives each heading the signed sum of its processed and committed
// rows ("-" subtracting, "N" nothing), whatever their date.
TEST_F(FigurasTeste, DocumentosEmQualquerDataNaMesmaLeitura)
{
    gera();
    const QString de = "2026-03-01", ate = "2026-10-31";
    OpcoesFiguras opcoes;
    opcoes.documentos = true;
    const QMap<QString, FigurasRubrica> comDocumentos = FigurasRubricas(db(), de, ate, opcoes);
    const QMap<QString, FigurasRubrica> janela = FigurasRubricas(db(), de, ate);
    QMap<QString, Montante> esperado;
    Sql::percorre(db(), "SELECT rubrica, situacao, afecta, valor FROM movfor", {}, [&](const QSqlQuery& q) {
        const QString situacao = q.value(1).toString(), afecta = q.value(2).toString();
        if (situacao != "P" && situacao != "C")
            return;
        const Montante v = Sql::montante(q.value(3));
        // A processed row of 500 with "-" gives -500, with "N" nothing, with "+" or no sign 500.
        // Linked requisitions and undated rows count too, unlike in the balance.
        esperado[chaveRubrica(q.value(0).toString())] += afecta == "-" ? -v : afecta == "N" ? Montante() : v;
    });
    int comDocumento = 0;
    for (auto i = comDocumentos.begin(); i != comDocumentos.end(); ++i) {
        const FigurasRubrica& f = *i;
        const FigurasRubrica w = janela.value(i.key());
        // The six windowed figures are compared as one tuple, so reading the documents as well may
        // not disturb a single one.
        EXPECT_EQ(std::tuple(f.inicial, f.reforcos, f.abates, f.cativos, f.executado, f.pago),
                  std::tuple(w.inicial, w.reforcos, w.abates, w.cativos, w.executado, w.pago))
            << f.rubrica.toStdString();
        EXPECT_EQ(f.documentos, esperado.value(i.key())) << f.rubrica.toStdString();
        if (!f.documentos.zero())
            ++comDocumento;
    }
    EXPECT_GE(comDocumento, 25);
}

// Kept apart by letter case, each code as stored is an entry of its own,
// and a heading's entries add up to its figures without regard to case.
TEST_F(FigurasTeste, CasoExactoSeparaAsGrafias)
{
    gera();
    const QString de = "2026-03-01", ate = "2026-10-31";
    OpcoesFiguras opcoes;
    opcoes.casoExacto = true;
    const QMap<QString, FigurasRubrica> exactas = FigurasRubricas(db(), de, ate, opcoes);
    std::map<QString, FigurasRubrica> somadas;
    std::map<QString, int> grafias;
    for (auto i = exactas.begin(); i != exactas.end(); ++i) {
        // With exact case the key is the stored code itself, not the folded one from chaveRubrica.
        EXPECT_EQ(i.key(), i->rubrica);
        somadas[chaveRubrica(i->rubrica)] += *i;
        ++grafias[chaveRubrica(i->rubrica)];
    }
    const QMap<QString, FigurasRubrica> juntas = FigurasRubricas(db(), de, ate);
    // Checked first because operator[] below would quietly create an empty entry for a missing
    // heading.
    ASSERT_EQ(somadas.size(), std::size_t(juntas.size()));
    for (const FigurasRubrica& f : juntas) {
        const FigurasRubrica& s = somadas[chaveRubrica(f.rubrica)];
        EXPECT_EQ(s.dotacao(), f.dotacao()) << f.rubrica.toStdString();
        EXPECT_EQ(s.inicial, f.inicial) << f.rubrica.toStdString();
        EXPECT_EQ(s.cativos, f.cativos) << f.rubrica.toStdString();
        EXPECT_EQ(s.executado, f.executado) << f.rubrica.toStdString();
        EXPECT_EQ(s.pago, f.pago) << f.rubrica.toStdString();
    }
    // Only the ten codes generated with a final "a" can have two spellings. At least five must
    // have them, or the separation would hardly be tested.
    EXPECT_GE(std::count_if(grafias.begin(), grafias.end(), [](const auto& g) { return g.second > 1; }), 5);
}

// The paid figures alone are those of the whole read, heading by heading
// (and cost centre by cost centre), with nothing else summed.
TEST_F(FigurasTeste, SoPagoDaOsPagosDaLeituraInteira)
{
    gera();
    const QString de = "2026-03-01", ate = "2026-10-31";
    for (bool porCentro : {false, true}) {
        OpcoesFiguras todas;
        todas.porCentroCusto = porCentro;
        // Copied from todas so that soPago is the only difference between the two reads.
        OpcoesFiguras pagos = todas;
        pagos.soPago = true;
        const QMap<QString, FigurasRubrica> inteira = FigurasRubricas(db(), de, ate, todas);
        const QMap<QString, FigurasRubrica> soPagos = FigurasRubricas(db(), de, ate, pagos);
        int comPago = 0;
        for (auto i = inteira.begin(); i != inteira.end(); ++i) {
            const FigurasRubrica p = soPagos.value(i.key());
            EXPECT_EQ(p.pago, i->pago) << i.key().toStdString();
            // The budget is still read with soPago; what it leaves out are the other movfor
            // figures, checked as zero below.
            EXPECT_EQ(std::tuple(p.inicial, p.dotacao()), std::tuple(i->inicial, i->dotacao()));
            EXPECT_TRUE(p.cativos.zero() && p.executado.zero() && p.documentos.zero());
            comPago += !i->pago.zero();
        }
        EXPECT_GE(comPago, 5);
    }
}
