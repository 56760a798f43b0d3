/*
 * Checks which documents the list queries return and in what order, and when a listed document may
 * be deleted. The first fixture fills movfor and runs a query's SQL with its bound values. The
 * second builds on it and reads a row back through the list's own query, so the deletion receives
 * the row in the form the list loaded it. A deletion is judged by the text it returns (nullopt
 * when the row went), by the rows left in movfor and by the audit rows in History.
 */
#include "BaseDocumentos.h"
#include "FalhaForcada.h"

#include "core/ErroBD.h"
#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"
#include "documents/EliminacaoDocumento.h"
#include "documents/ListaDocumentos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using ListaDocumentos::Filtro;

// Documents of several kinds; the requisition commitment R1 of 2026-02-10
// comes from the base.
class Lista : public BaseDocumentos {
protected:
    // F2 and F4 share 2026-03-01 so that the order of ties can be seen. S1 is of kind OR, which
    // the lists leave out unless a filter asks otherwise.
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        documento({"FT", "F1", "00000123", "2026-01-05", "P"});
        documento({"FT", "F2", "00000123", "2026-03-01", "A", "CC2"});
        documento({"NC", "N1", "00000123", "2026-02-01", "P", "CC1", "01.01.01"});
        documento({"FT", "F3", "0000AB12", "2026-01-20", "P", "CC2"});
        documento({"OR", "S1", "0000AB12", "2026-01-31", "P"});
        documento({"FT", "F4", "0000AB12", "2026-03-01", "T"});
    }

    // The numbers the statement lists, in its order.
    QStringList numeros(const ListaDocumentos::Consulta& c)
    {
        QStringList r;
        Sql::percorre(db(), c.sql, c.valores,
                      [&](const QSqlQuery& q) { r << q.value(ListaDocumentos::Numero).toString(); });
        return r;
    }
};

class Eliminacao : public Lista {
protected:
    // The row as the list shows it now.
    RegistoCarregado listado(qint64 record)
    {
        QSqlRecord linha;
        // The record condition is slipped in ahead of ORDER BY, so the row comes with the list's
        // own columns. A record that is no longer there leaves linha empty, which is how a
        // deletion of a vanished document is tried.
        Sql::percorre(db(), ListaDocumentos::todos().sql.replace("ORDER BY", "AND record = ? ORDER BY"), {record},
                      [&](const QSqlQuery& q) { linha = q.record(); });
        return RegistoCarregado::listado("movfor", {{"record", record}}, linha);
    }
    // The row is read afresh just before the deletion, so an earlier change to it never counts as
    // a conflict here. A test of a stale row has to keep its own copy from listado and call the
    // deletion directly.
    std::optional<QString> elimina(qint64 record)
    {
        return EliminacaoDocumento::elimina(db(), listado(record), ValoresSessao::actuais());
    }
    int existe(qint64 record)
    {
        return int(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM movfor WHERE record = ?", {record})));
    }
    QStringList historia()
    {
        QStringList r;
        Sql::percorre(db(), "SELECT Observa, Accao FROM History ORDER BY record", {},
                      [&](const QSqlQuery& q) { r << q.value(0).toString() + " / " + q.value(1).toString(); });
        return r;
    }
};

} // namespace

// R1 and S1 are in movfor too, yet neither appears: commitments and orders stay out of the full
// list.
TEST_F(Lista, TodosSemCativosNemOrdenadosDoMaisAntigo)
{
    // Ties of one day keep the order of entry.
    EXPECT_EQ(numeros(ListaDocumentos::todos()), (QStringList{"F1", "F3", "N1", "F2", "F4"}));
}

// The filtered list turns the order round, ties included: F4 comes before F2 although both are of
// 2026-03-01.
TEST_F(Lista, CondicoesDoFiltroPorOrdemDoMaisRecente)
{
    auto f = [](auto preenche) {
        Filtro x;
        preenche(x);
        return x;
    };
    // A criterion set to an empty text is not the same as one left unset: tipo = "" lists nothing,
    // while no tipo lists the five ordinary documents. The rubrica is compared as a whole code, so
    // 01.01.01 finds N1 but not F1, whose code goes on below it.
    const struct {
        const char* caso;
        Filtro filtro;
        QStringList esperados;
    } casos[] = {
        {"sem criterios", {}, {"F4", "F2", "N1", "F3", "F1"}},
        {"processados", f([](Filtro& x) { x.processados = true; }), {"N1", "F3", "F1"}},
        {"um tipo reservado pedido", f([](Filtro& x) { x.tipo = "RE"; }), {"R1"}},
        {"tipo em minusculas", f([](Filtro& x) { x.tipo = "nc"; }), {"N1"}},
        {"caixa marcada com codigo vazio", f([](Filtro& x) { x.tipo = ""; }), {}},
        {"fornecedor processados",
         f([](Filtro& x) {
             x.fornecedor = "00000123";
             // The supplier has F1, F2 and N1; F2 is in state A and drops out.
             x.processados = true;
         }),
         {"N1", "F1"}},
        {"centro de custo e fornecedor",
         f([](Filtro& x) {
             x.centroCusto = "CC2";
             // CC2 holds F2 and F3, the supplier has F3 and F4, and the criteria must hold
             // together, so F3 alone is left.
             x.fornecedor = "0000AB12";
         }),
         {"F3"}},
        {"rubrica de qualquer tipo", f([](Filtro& x) { x.rubrica = "01.01.01"; }), {"N1"}},
        {"rubrica com a letra em minuscula", f([](Filtro& x) { x.rubrica = "01.01.01.010101.a"; }),
         {"F4", "F2", "F3", "F1"}},
        {"apostrofo e so texto", f([](Filtro& x) { x.tipo = "FT' OR '1'='1"; }), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numeros(ListaDocumentos::filtrada(c.filtro)), c.esperados) << c.caso;
}

TEST_F(Eliminacao, GuardasPorSituacaoEFolha)
{
    const qint64 processado = documento({"FT", "P1", "00000123", "2026-04-01", "P"});
    const qint64 naFolha = documento({"FT", "T1", "00000123", "2026-04-02", "T"});
    const qint64 folhaDesaparecida = documento({"FT", "T2", "00000123", "2026-04-03", "T"});
    const qint64 cativo = documento({"CT", "C1", "00000123", "2026-04-04", "C"});
    // The state is in lower case on purpose: it must be no obstacle to the deletion.
    const qint64 aberto = documento({"FT", "A1", "00000123", "2026-04-05", "a"});
    // The second line has the same supplier and kind as T2 but another number, so T2 counts as on
    // no sheet. Matching without numfact would wrongly hold it back.
    Sql::executa(db(), "INSERT INTO movfolha (numfolha, fornecedor, tipfact, numfact) "
                       "VALUES ('0000000042', '00000123', 'FT', 'T1'), ('0000000043', '00000123', 'FT', 'X9')");

    const QString naFolhaTexto =
        "Este Documento já está Inserido na \nFolha de Pagamento N.º 0000000042\nImpossível Eliminar ";
    EXPECT_EQ(EliminacaoDocumento::impedimento(db(), processado),
              "Este Documento já está Processado. Impossível Eliminar");
    EXPECT_EQ(EliminacaoDocumento::impedimento(db(), naFolha), naFolhaTexto);
    EXPECT_EQ(EliminacaoDocumento::impedimento(db(), aberto), std::nullopt);
    // The deletion judges again, whatever was asked before.
    EXPECT_EQ(elimina(processado), "Este Documento já está Processado. Impossível Eliminar");
    EXPECT_EQ(elimina(naFolha), naFolhaTexto);
    EXPECT_EQ(existe(processado) + existe(naFolha), 2);
    EXPECT_TRUE(historia().isEmpty());

    // Any other row goes, each with its audit row, and nothing else with it.
    for (qint64 r : {folhaDesaparecida, cativo, aberto}) {
        EXPECT_EQ(elimina(r), std::nullopt);
        EXPECT_EQ(existe(r), 0);
    }
    EXPECT_EQ(historia(), (QStringList{"Eliminar Doc Fornecedor :FT  T2 / Eliminação",
                                       "Eliminar Doc Fornecedor :CT  C1 / Eliminação",
                                       "Eliminar Doc Fornecedor :FT  A1 / Eliminação"}));
    EXPECT_EQ(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM movfolha")), 2);

    // Gone meanwhile: nothing to delete and nothing recorded.
    EXPECT_EQ(elimina(aberto), "O Documento Selecionado já não existe.");
    EXPECT_EQ(historia().size(), 3);
}

TEST_F(Eliminacao, SoEnquantoEstaComoFoiListado)
{
    const qint64 aberto = documento({"FT", "A1", "00000123", "2026-04-05", "A"});
    const RegistoCarregado visto = listado(aberto);
    // Another station saves a change to it after this one listed it.
    Ligacao outroPosto(caminhoBase());
    // The second connection changes the amount in the same database, so visto no longer agrees
    // with the stored row.
    Sql::executa(outroPosto.db(), "UPDATE movfor SET valor = 990000 WHERE record = ?", {aberto});
    try {
        // Called with visto itself, since elimina() would list the row again and pick up the new
        // amount.
        EliminacaoDocumento::elimina(db(), visto, ValoresSessao::actuais());
        ADD_FAILURE() << "eliminado";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_EQ(existe(aberto), 1);
    EXPECT_TRUE(historia().isEmpty());
    // Listed again, it goes.
    EXPECT_EQ(elimina(aberto), std::nullopt);
    EXPECT_EQ(existe(aberto), 0);
}

TEST_F(Eliminacao, FalhaDeixaALinhaSemHistorico)
{
    const qint64 aberto = documento({"FT", "A1", "00000123", "2026-04-05", "A"});
    FalhaForcada recusa(db(), "BEFORE DELETE", "movfor");
    EXPECT_THROW(elimina(aberto), ErroBD);
    EXPECT_EQ(existe(aberto), 1);
    EXPECT_TRUE(historia().isEmpty());

    // The audit row failing keeps the document.
    recusa.retira();
    // The first forced failure had to be withdrawn before this one, or the delete would still
    // throw and the History case would prove nothing. The document surviving shows that deletion
    // and audit row stand or fall together.
    FalhaForcada recusaHistory(db(), "BEFORE INSERT", "History");
    EXPECT_THROW(elimina(aberto), ErroBD);
    EXPECT_EQ(existe(aberto), 1);
}
