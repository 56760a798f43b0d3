/*
 * Tests what a requisition's save and deletion answer and which rows they leave. The fixture puts
 * a supplier, a cost centre and an account in the year 2026; each case then adds the budget, the
 * stored requisition 5, its commitment or its link to an invoice that it needs. The checks made
 * before a save are tried alone, on data changed in one way at a time. Saves and deletions then
 * run through one table of cases, each from emptied tables, and are compared with a text snapshot,
 * so that a refused or failed one must leave the rows as they were.
 */
#include "BaseTeste.h"
#include "FalhaForcada.h"
#include "RequisicoesTeste.h"

#include "core/ErroBD.h"
#include "core/RegistoCarregado.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "requisitions/EliminacaoRequisicao.h"
#include "requisitions/GravacaoRequisicao.h"

#include <QSqlQuery>

#include <functional>
#include <optional>

using namespace RequisicoesTeste;
using GravacaoRequisicao::Campo;

namespace {

// The one account of the chart, the budget and the commitments: the budget cases work because all
// three carry the same code.
const QString Rubrica = QStringLiteral("01.01.01.020101.A");
// The stored requisition's number, already at the full ten digits that the tables hold.
const QString Guardada = QStringLiteral("0000000005");

// The year that these tests start from. SetUp leaves the account without a budget, so a test that
// commits an amount calls orcamento() first.
class GravaReq : public AnoRequisicoes {
protected:
    void SetUp() override
    {
        AnoRequisicoes::SetUp();
        fornecedor(*db, "00000123", "Papelaria Central", "500100200", "CC1");
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais')");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M')", {Rubrica});
        sessao.ano = "2026";
        sessao.cativos = true;
        // The snapshot's History rows begin with this code, 07; the name does not appear in them.
        sessao.codUtilizador = "07";
        sessao.nomeUtilizador = "RUI";
    }

    // Sets what the account has to spend. The old rows go first, so the last call decides: a case
    // that asks for 175.99 after the loop's 1000 has 175.99, not 1175.99.
    void orcamento(const char* valor)
    {
        Sql::executa(*db, "DELETE FROM movplano");
        Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01')",
                     {Rubrica, montante(valor).paraBD()});
    }

    // What the window hands over: two lines of 100.00 + 23% and 50.00 + 6%.
    static GravacaoRequisicao::Dados dados(const QString& numero = "1")
    {
        // The figures agree with the two lines below: 100 + 50 = 150 before VAT, 23 + 3 = 26 of
        // VAT, 176 in all. The default number "1" is found in the tables as 0000000001, so these
        // cases also show the save padding it to ten digits.
        GravacaoRequisicao::Dados d{numero,          "2026-03-14",      "00000123",        "Papel",
                                    "Serviço A",     "Secção B",        montante("150"),   montante("26"),
                                    montante("176"), {}};
        d.linhas = {{"1", "Resmas de papel", montante("2"), montante("50"), montante("100"), montante("23"),
                     montante("23")},
                    {"2", "Canetas", montante("10"), montante("5"), montante("50"), montante("6"), montante("3")}};
        return d;
    }
    // The observation goes with the commitment: once committed it stands both in movfor and in the
    // requisition's Observa, and when the budget falls short it is in neither.
    static GravacaoRequisicao::Cativo cativo() { return {"CC1", Rubrica, "Obras urgentes"}; }

    // Requisition 5 stored, committed with 123.00 (its row dated `data`),
    // with one line.
    void guardada(const QString& data = "2026-03-01")
    {
        // 10000 and 2300 hundredths make the 123.00 of the commitment. No supplier is given, so
        // the row has the helper's 00000001; a rewrite from dados() is seen to change it to
        // 00000123.
        requisicao(*db, {.numero = Guardada, .centimosValor = 10000, .centimosIva = 2300, .geroutipo = "RE"});
        linha(*db, {.numero = Guardada});
        cativoGuardado(data, "123");
    }
    // Writes the commitment row alone, so that a case can date it in an earlier year or give it
    // less than the requisition's total.
    void cativoGuardado(const QString& data, const char* valor)
    {
        // Neither centrocusto nor observa1 is filled here, and the snapshot shows both as empty:
        // hence the two blanks that end the expected movfor rows.
        Sql::executa(*db,
                     "INSERT INTO movfor (tipo, numero, fornecedor, data, situacao, valor, rubrica) "
                     "VALUES ('RE', ?, '00000123', ?, 'C', ?, ?)",
                     {Guardada, data, montante(valor).paraBD(), Rubrica});
    }
    // Links requisition 5 to invoice FT 0012 on payment sheet 31. This row is what makes a rewrite
    // or a deletion refused, whether or not there is a commitment.
    void atribuida()
    {
        Sql::executa(*db,
                     "INSERT INTO ligacao (reqnum, folhanum, facttipo, facnum, rubrica) "
                     "VALUES (?, '0000000031', 'FT', '0012', ?)",
                     {Guardada, Rubrica});
    }
    // Reads the row as it is at the moment of the call. A case about a change made at another
    // station must call this before its UPDATE and keep the result; read afterwards, the copy
    // would match the table and nothing would be refused.
    std::optional<RegistoCarregado> carregada()
    {
        return RegistoCarregado::le(*db, "movreq", {{"Numero", Guardada}});
    }

    // Every row the save and the deletion touch, in a fixed order.
    QStringList retrato()
    {
        // One text per row, the table's name first, so that a failed comparison shows at once
        // which row is missing, left over or different. Budget and link rows are not part of it.
        QStringList r;
        auto junta = [&](const QString& sql) {
            Sql::percorre(*db, sql, {}, [&](const QSqlQuery& q) {
                QStringList campos;
                for (int c = 0; c < q.record().count(); ++c)
                    campos << q.value(c).toString();
                // An empty field still gets its separating blank, so an empty text and a missing
                // column do not look alike.
                r << campos.join(u' ');
            });
        };
        // A NULL mark shows as '-', apart from an empty one, and the brackets make an empty
        // observation visible as []. Para is not read, which lets the cases that change it from
        // outside still expect the same snapshot.
        junta("SELECT 'movreq', Numero, Fornecedor, coalesce(geroutipo, '-'), coalesce(gerounumero, '-'), valtotal, "
              "'[' || Observa || ']' FROM movreq ORDER BY Numero");
        junta("SELECT 'linreq', Numero, numordem, Descricao, Totlin FROM linreq ORDER BY Numero, numordem");
        // By record, not by number: a requisition may have several commitment rows, and their
        // order must not vary between runs.
        junta("SELECT 'movfor', numero, data, valor, observa1, centrocusto FROM movfor ORDER BY record");
        junta("SELECT 'History', utilizador, Accao, Observa FROM History ORDER BY record");
        return r;
    }

    ValoresSessao sessao;
};

// One amount as the snapshot shows it: the stored count.
QString bd(const char* valor) { return QString::number(montante(valor).bruto()); }

} // namespace

// The checks stop at the first that fails, and the cases with two things wrong fix the order: the
// year comes before the empty number, and the zero total before the supplier that does not exist.
// Each message comes with the field that the window is to go to.
TEST_F(GravaReq, PrimeiraVerificacaoQueFalha)
{
    struct Caso {
        const char* descricao;
        std::function<void(GravacaoRequisicao::Dados&)> muda;
        QString mensagem; // empty: passes
        // Compared only when a message is expected; in the two passing cases it is mere filler.
        Campo campo;
    } casos[] = {
        {"passa", [](auto&) {}, {}, Campo::Data},
        {"total negativo passa", [](auto& d) { d.total = -montante("1"); }, {}, Campo::Data},
        {"sem data", [](auto& d) { d.data.clear(); }, "Data Inválida !", Campo::Data},
        {"dia que não existe", [](auto& d) { d.data = "2026-02-30"; }, "Data Inválida !", Campo::Data},
        {"outro ano", [](auto& d) { d.data = "2025-12-31"; }, " Ano Diferente de Ano Aberto !", Campo::Data},
        {"número vazio e outro ano", [](auto& d) { d.numero = " "; d.data = "2025-01-01"; },
         " Ano Diferente de Ano Aberto !", Campo::Data},
        {"número vazio", [](auto& d) { d.numero = "  "; },
         " O Número da Requisição está Vazio. Impossível Encerrar !", Campo::Numero},
        {"fornecedor vazio", [](auto& d) { d.fornecedor = " "; },
         " O Fornecedor está Vazio. Impossível Encerrar !", Campo::Fornecedor},
        {"total zero", [](auto& d) { d.total = Montante(); },
         " A Requisição está com Valor Zero ! Impossível Encerrar", Campo::Adicionar},
        {"total zero e fornecedor inexistente", [](auto& d) { d.total = Montante(); d.fornecedor = "00000999"; },
         " A Requisição está com Valor Zero ! Impossível Encerrar", Campo::Adicionar},
        {"fornecedor inexistente", [](auto& d) { d.fornecedor = "00000999"; }, "Fornecedor inexistente !",
         Campo::Fornecedor},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // A fresh copy for each case, so that one case's change does not reach the next.
        GravacaoRequisicao::Dados d = dados();
        c.muda(d);
        const auto r = GravacaoRequisicao::verifica(*db, d, "2026");
        // An empty message in the table means that verifica must return nothing at all, not an
        // empty complaint.
        ASSERT_EQ(r.has_value(), !c.mensagem.isEmpty());
        if (r) {
            EXPECT_EQ(r->mensagem, c.mensagem);
            EXPECT_EQ(r->campo, c.campo);
        }
    }
}

// Every outcome of a save and of a deletion, by the rows they leave.
TEST_F(GravaReq, GravacaoEEliminacao)
{
    using GravacaoRequisicao::Resultado;
    // The number "1" of dados() in its stored form.
    const QString novo = "0000000001";
    // A rewrite is recorded with this same text of a creation; there is no separate one for a
    // change.
    const QString historyC = "History 07 Criação Requisição Nº ";
    const QString historyE = "History 07 Eliminação Requisição Nº ";
    // What guardada() leaves, and so what a refused or failed operation must still show. It has no
    // History row: an attempt that changes nothing must not be recorded either.
    const QStringList antes = {"movreq 0000000005 00000001 RE 0000000005 " + bd("123") + " []",
                               "linreq 0000000005 1 Resmas de papel " + bd("100"),
                               "movfor 0000000005 2026-03-01 " + bd("123") + "  "};
    // The result of a save: its answer, and whether it committed.
    auto grava = [this](const GravacaoRequisicao::Dados& d, std::optional<GravacaoRequisicao::Cativo> c,
                        std::optional<RegistoCarregado> anterior) {
        // The answer made into a short text: "Gravada cativada" for a save with its commitment,
        // "Gravada sem verba" for one made without it because the budget was short.
        const auto g = GravacaoRequisicao::grava(*db, d, c, anterior, sessao);
        // Indexed by the value of Resultado, so the names must stand in the order of that
        // enumeration; a value added in the middle of it shifts them.
        const char* nomes[] = {"Gravada", "Recusada", "Duplicada", "Atribuida"};
        return QString(nomes[int(g.resultado)]) + (g.cativada ? " cativada" : "")
               + (g.mensagemOrcamento.isEmpty() ? "" : " sem verba");
    };
    auto elimina = [this] {
        // Loads requisition 5 just before deleting it, so the copy is up to date. The case must
        // have stored it: the optional is opened without a check.
        const auto e = EliminacaoRequisicao::elimina(*db, *carregada(), sessao);
        return e.resultado == EliminacaoRequisicao::Resultado::Eliminada ? QString("Eliminada") : e.mensagem;
    };
    auto reescrita = [] {
        // A change to requisition 5 with one line of 100 and a total of 200. The two do not agree
        // on purpose of the comparison: the snapshot shows 200 in the header and 100 in the line,
        // each stored as handed over.
        GravacaoRequisicao::Dados d = dados(Guardada);
        d.linhas.removeLast();
        d.total = montante("200");
        return d;
    };

    // Declared outside the table because the failure must outlive the prepara that sets it and
    // still hold while faz runs.
    std::optional<FalhaForcada> falha;
    // Each case is run as prepara, then faz, then two comparisons: the short answer and the whole
    // snapshot. The budget cases mark the limit: 176 available takes a commitment of 176, while
    // with 175.99 the requisition is saved without one.
    struct Caso {
        const char* descricao;
        std::function<void()> prepara;
        std::function<QString()> faz;
        QString resultado;
        QStringList depois;
    } casos[] = {
        {"nova sem cativo", [] {}, [&] { return grava(dados(), {}, {}); }, "Gravada",
         {"movreq " + novo + " 00000123 - - " + bd("176") + " []",
          "linreq " + novo + " 1 Resmas de papel " + bd("100"), "linreq " + novo + " 2 Canetas " + bd("50"),
          historyC + novo}},
        {"nova cativada", [this] { orcamento("176"); }, [&] { return grava(dados(), cativo(), {}); },
         "Gravada cativada",
         {"movreq " + novo + " 00000123 RE " + novo + " " + bd("176") + " [Obras urgentes]",
          "linreq " + novo + " 1 Resmas de papel " + bd("100"), "linreq " + novo + " 2 Canetas " + bd("50"),
          "movfor " + novo + " 2026-03-14 " + bd("176") + " Obras urgentes CC1", historyC + novo}},
        {"orçamento curto: gravada sem cativo nem observação", [this] { orcamento("175.99"); },
         [&] { return grava(dados(), cativo(), {}); }, "Gravada sem verba",
         {"movreq " + novo + " 00000123 - - " + bd("176") + " []",
          "linreq " + novo + " 1 Resmas de papel " + bd("100"), "linreq " + novo + " 2 Canetas " + bd("50"),
          historyC + novo}},
        {"total negativo não cativa", [this] { orcamento("1000"); },
         [&] {
             // With 1000 available, the missing commitment is due to the negative total, not to
             // the budget. The answer is a plain "Gravada", with no budget message.
             GravacaoRequisicao::Dados d = dados();
             d.linhas.clear();
             d.total = -montante("10");
             return grava(d, cativo(), {});
         },
         "Gravada", {"movreq " + novo + " 00000123 - - " + bd("-10") + " []", historyC + novo}},
        {"número já guardado", [this] { guardada(); }, [&] { return grava(dados(Guardada), {}, {}); },
         "Duplicada", antes},
        // The old commitment of 123 leaves room: 200 fits in 250 only once it is gone.
        {"reescrita cativada de novo", [this] { guardada(); orcamento("250"); },
         [&] { return grava(reescrita(), cativo(), carregada()); }, "Gravada cativada",
         {"movreq " + Guardada + " 00000123 RE " + Guardada + " " + bd("200") + " [Obras urgentes]",
          "linreq " + Guardada + " 1 Resmas de papel " + bd("100"),
          "movfor " + Guardada + " 2026-03-14 " + bd("200") + " Obras urgentes CC1", historyC + Guardada}},
        {"reescrita sem cativo; o de um ano anterior fica",
         [this] {
             // Marked as committed, but its only commitment row is of 2025. The rewrite clears the
             // mark and leaves that row, since it removes those of the open year alone.
             requisicao(*db, {.numero = Guardada, .geroutipo = "RE"});
             cativoGuardado("2025-12-01", "50");
         },
         [&] { return grava(reescrita(), {}, carregada()); }, "Gravada",
         {"movreq " + Guardada + " 00000123 - - " + bd("200") + " []",
          "linreq " + Guardada + " 1 Resmas de papel " + bd("100"),
          "movfor " + Guardada + " 2025-12-01 " + bd("50") + "  ", historyC + Guardada}},
        {"reescrita de uma atribuída entretanto",
         [this] {
             // The link is what refuses the rewrite; the header, the line and the commitment must
             // all stay.
             guardada();
             atribuida();
         },
         [&] {
             const auto c = carregada();
             return grava(reescrita(), {}, c);
         },
         "Atribuida", antes},
        {"reescrita alterada noutro posto",
         [this] { guardada(); },
         [&] {
             // The copy is taken first and the row changed after it, as when someone else saves
             // while the window is open. The rewrite finds that the row no longer matches the copy
             // and ends with FicheiroBloqueado.
             const auto c = carregada();
             Sql::executa(*db, "UPDATE movreq SET Para = 'Outro'");
             try {
                 return grava(reescrita(), {}, c);
             } catch (const ErroBD& e) {
                 return QString::number(e.numero());
             }
         },
         QString::number(ErroBD::FicheiroBloqueado), antes},
        {"falha na última escrita de uma reescrita",
         [this, &falha] {
             // The History row is the last one a rewrite writes. By then the old rows have been
             // replaced, so finding `antes` again shows that the whole rewrite was undone as one
             // transaction.
             guardada();
             falha.emplace(*db, "BEFORE INSERT", "History");
         },
         [&] {
             try {
                 return grava(reescrita(), {}, carregada());
             } catch (const ErroBD&) {
                 return QString("ErroBD");
             }
         },
         "ErroBD", antes},
        {"eliminada com as linhas e o cativo", [this] { guardada(); }, elimina, "Eliminada", {historyE + Guardada}},
        // Part of it given to an invoice whose link was undone: it goes whatever it holds.
        {"eliminada sem linhas, cativo em parte usado",
         [this] {
             requisicao(*db, {.numero = Guardada, .geroutipo = "RE"});
             cativoGuardado("2026-03-01", "40");
         },
         elimina, "Eliminada", {historyE + Guardada}},
        {"eliminada; o cativo de um ano anterior fica",
         [this] {
             // As in the rewrite: the 50 committed in 2025 belongs to an earlier year and outlives
             // the requisition.
             requisicao(*db, {.numero = Guardada, .geroutipo = "RE"});
             cativoGuardado("2025-12-01", "50");
         },
         elimina, "Eliminada", {"movfor " + Guardada + " 2025-12-01 " + bd("50") + "  ", historyE + Guardada}},
        {"não eliminada: atribuída sem linha de cativo",
         [this] {
             // No commitment row is stored, so the refusal can come only from the link; its
             // invoice and sheet numbers are the ones in the message.
             requisicao(*db, {.numero = Guardada, .geroutipo = "RE"});
             atribuida();
         },
         elimina,
         "Não Pode Eliminar esta Requisição, porque  já está atribuida parcialmente à Factura de Fornecedor Nº "
         "FT - 0012\nna Folha de Pagamentos Nº 0000000031",
         {"movreq 0000000005 00000001 RE 0000000005 " + bd("123") + " []"}},
        {"não eliminada: alterada noutro posto", [this] { guardada(); },
         [&] {
             // The same order as in the rewrite: loaded first, changed afterwards, so that the
             // deletion meets a row different from its copy.
             const auto c = carregada();
             Sql::executa(*db, "UPDATE movreq SET Para = 'Outro'");
             try {
                 EliminacaoRequisicao::elimina(*db, *c, sessao);
                 return QString("Eliminada");
             } catch (const ErroBD& e) {
                 return QString::number(e.numero());
             }
         },
         QString::number(ErroBD::FicheiroBloqueado), antes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // The links must go too, although the snapshot does not show them: one left from an
        // earlier case would refuse the next rewrite or deletion of requisition 5. The supplier,
        // cost centre and account of SetUp stay.
        for (const char* t : {"movreq", "linreq", "movfor", "ligacao", "History"})
            administra(QString("DELETE FROM %1").arg(t));
        // The forced failure ends before the next case, whose own History row it would otherwise
        // stop.
        falha.reset();
        // Enough for the cases that do not test the budget; it comes before prepara so that a case
        // can put its own amount in its place.
        orcamento("1000");
        c.prepara();
        EXPECT_EQ(c.faz(), c.resultado);
        EXPECT_EQ(retrato(), c.depois);
    }
}

// A typed text longer than its field is refused as the other rules refuse
// one (the window caps them; another caller would have had it stored whole),
// a new requisition or one being changed: nothing written, the stored one as
// it was. A text that fills its field exactly is saved.
TEST_F(GravaReq, TextoMaiorQueOCampoRecusado)
{
    // Ample, so that a refusal here can come only from the length of a text and not from a missing
    // budget.
    orcamento("1000");
    guardada();
    const QStringList antes = retrato();
    // Far beyond the field; the other cases go over by a single character: 71 for 70, 81 for 80,
    // 11 digits for a number of 10, 9 for a supplier code of 8.
    const QString longo(10000, u'x');
    struct Caso {
        const char* descricao;
        std::function<void(GravacaoRequisicao::Dados&, GravacaoRequisicao::Cativo&)> muda;
    } casos[] = {
        {"para", [&](auto& d, auto&) { d.para = longo; }},
        {"para com 71", [](auto& d, auto&) { d.para = QString(71, u'p'); }},
        {"primeira linha", [](auto& d, auto&) { d.impa = QString(71, u'a'); }},
        {"segunda linha", [](auto& d, auto&) { d.impb = QString(71, u'b'); }},
        {"número", [](auto& d, auto&) { d.numero = "12345678901"; }},
        {"fornecedor", [](auto& d, auto&) { d.fornecedor = "000000123"; }},
        {"observação do cativo", [](auto&, auto& c) { c.observacao = QString(81, u'o'); }},
    };
    // Both paths are tried, since a new requisition inserts its header and a changed one replaces
    // a stored one.
    for (const bool alterada : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.descricao) + (alterada ? " (alterada)" : " (nova)"));
            GravacaoRequisicao::Dados d = dados(alterada ? Guardada : QStringLiteral("1"));
            GravacaoRequisicao::Cativo cat = cativo();
            c.muda(d, cat);
            if (alterada && d.numero != Guardada)
                continue; // another number is no change of the stored one
            try {
                // The stored copy is loaded again for each case, and only for a change; a new
                // requisition has no earlier one to compare with.
                GravacaoRequisicao::grava(*db, d, cat, alterada ? carregada() : std::nullopt, sessao);
                ADD_FAILURE() << "gravada";
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), TamanhoCampo::ErroCampoPequeno);
            }
            // Compared after each case, so a partial write is laid to the case that made it.
            EXPECT_EQ(retrato(), antes);
        }
    }
    GravacaoRequisicao::Dados cheia = dados();
    // 69 letters and a "ç" are 70 characters but 71 bytes in UTF-8: the limit counts characters,
    // and a check by bytes would refuse this text.
    cheia.para = QString(69, u'p') + QStringLiteral("ç");
    cheia.impa = QString(70, u'a');
    cheia.impb = QString(70, u'b');
    GravacaoRequisicao::Cativo cat = cativo();
    cat.observacao = QString(80, u'o');
    // Requisition 5 is still stored with 123 committed, so 877 of the 1000 is left for these 176.
    const auto g = GravacaoRequisicao::grava(*db, cheia, cat, std::nullopt, sessao);
    EXPECT_EQ(g.resultado, GravacaoRequisicao::Resultado::Gravada);
    EXPECT_TRUE(g.cativada);
    // Read back and compared whole, which also shows that nothing was cut off at the end of the
    // field.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT Para FROM movreq WHERE Numero = '0000000001'")), cheia.para);
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT Observa FROM movreq WHERE Numero = '0000000001'")), cat.observacao);
}
