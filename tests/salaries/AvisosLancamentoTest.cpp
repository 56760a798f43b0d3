#include "Corrida.h"
#include "PostosGuardas.h"
#include "SalariosTeste.h"

#include "core/ErroBD.h"
#include "salaries/AvisosLancamento.h"

namespace {

// Supplier sheet 5 and salary sheet 5 side by side, with the movements of
// each, and supplier sheet 6.
class AvisosLancamentoTeste : public SalariosTeste {
protected:
    void SetUp() override
    {
        SalariosTeste::SetUp();
        for (const char* n : {"0000000005", "0000000005", "0000000006"})
            Sql::executa(*db, "INSERT INTO movfolha (numfolha, numord, datafolha, valor, natureza, aberto, afecta) "
                              "VALUES (?, '', '2026-03-31', 100, 'F', 'N', '+')",
                         {n});
        linhaFolha("0000000005", euros("10"));
        for (const char* natureza : {"F", "F", "O", "R"})
            Sql::executa(*db, "INSERT INTO movfor (tipo, numero, natureza, situacao, valor, folhanum) "
                              "VALUES ('FA', '1', ?, 'P', 100, '0000000005')",
                         {natureza});
        Sql::executa(*db, "INSERT INTO movfor (tipo, numero, natureza, situacao, valor, folhanum) "
                          "VALUES ('FA', '2', 'F', 'P', 100, '0000000006')");
    }

    // The notice of every line and movement, in the order written.
    QString avisos()
    {
        const QString sql = "SELECT coalesce(avnum, '~') || '/' || coalesce(avdat, '~') FROM %1 ORDER BY rowid";
        return linhasJuntas(*db, sql.arg("movfolha"), " ") + " | " + linhasJuntas(*db, sql.arg("movfor"), " ");
    }
};

} // namespace

// A notice reaches the lines and movements of its sheet and kind only; an
// empty one takes it away again, writing empty texts.
TEST_F(AvisosLancamentoTeste, CarimbaAFolhaDoSeuTipo)
{
    AvisosLancamento::actualiza(*db, "F", "0000000005", "A'1", "2026-04-02", {});
    EXPECT_EQ(avisos(), "A'1/2026-04-02 A'1/2026-04-02 ~/~ ~/~ | A'1/2026-04-02 A'1/2026-04-02 ~/~ ~/~ ~/~");
    AvisosLancamento::actualiza(*db, "O", "0000000005", "12345", "2026-04-03", {});
    EXPECT_EQ(avisos(), "A'1/2026-04-02 A'1/2026-04-02 ~/~ 12345/2026-04-03 | "
                        "A'1/2026-04-02 A'1/2026-04-02 12345/2026-04-03 ~/~ ~/~");
    AvisosLancamento::actualiza(*db, "F", "0000000005", "", "", {"A'1", "2026-04-02"});
    EXPECT_EQ(avisos(), "/ / ~/~ 12345/2026-04-03 | / / 12345/2026-04-03 ~/~ ~/~");
}

// A refused call writes nothing.
TEST_F(AvisosLancamentoTeste, RecusasNadaEscrevem)
{
    struct Caso {
        const char* nome;
        const char* natureza;
        const char* numero;
        const char* avnum;
        const char* avdat;
    };
    const Caso casos[] = {
        {"sem tipo: a linha de ordenados tem numfolha vazio", "", "", "1", "2026-04-02"},
        {"tipo desconhecido", "R", "0000000005", "1", "2026-04-02"},
        {"sem número", "F", "  ", "1", "2026-04-02"},
        {"aviso com mais de 5 caracteres", "F", "0000000005", "123456", "2026-04-02"},
        {"data que não existe", "F", "0000000005", "1", "2026-02-30"},
        {"data noutra forma", "F", "0000000005", "1", "02-04-2026"},
    };
    const QString antes = avisos();
    for (const Caso& c : casos) {
        EXPECT_THROW(AvisosLancamento::actualiza(*db, c.natureza, c.numero, c.avnum, c.avdat, {}), ErroBD) << c.nome;
        EXPECT_EQ(avisos(), antes) << c.nome;
    }
}

// The second statement failing takes the first back with it.
TEST_F(AvisosLancamentoTeste, FalhaNosMovimentosDesfazAsLinhas)
{
    const FalhaForcada falha(*db, "BEFORE UPDATE", "movfor");
    const QString antes = avisos();
    EXPECT_THROW(AvisosLancamento::actualiza(*db, "F", "0000000005", "1", "2026-04-02", {}), ErroBD);
    EXPECT_EQ(avisos(), antes);
}

// A notice written at another station since the sheet was listed, or a sheet
// gone, is not written over: the locking message, nothing written.
TEST_F(AvisosLancamentoTeste, AvisoMudadoDesdeAListaNaoSeEscrevePorCima)
{
    AvisosLancamento::actualiza(*db, "F", "0000000005", "7", "2026-04-01", {});
    const QString antes = avisos();
    for (const AvisosLancamento::AvisoListado& listado :
         {AvisosLancamento::AvisoListado{}, AvisosLancamento::AvisoListado{"7", ""},
          AvisosLancamento::AvisoListado{"7 ", "2026-04-01"}}) {
        try {
            AvisosLancamento::actualiza(*db, "F", "0000000005", "8", "2026-04-02", listado);
            ADD_FAILURE() << "escreveu por cima de " << listado.avnum.toStdString();
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
        }
        EXPECT_EQ(avisos(), antes);
    }
    EXPECT_THROW(AvisosLancamento::actualiza(*db, "F", "0000000009", "8", "2026-04-02", {}), ErroBD);
    EXPECT_EQ(avisos(), antes);
}

namespace {

class AvisosEmPostos : public AvisosLancamentoTeste, public testing::WithParamInterface<int> {
protected:
    static QString folhaDaRonda(int ronda) { return QString("00000300%1").arg(ronda, 2, 10, QChar('0')); }
};

POSTOS_NAS_CORRIDAS(AvisosEmPostos);

} // namespace

// Every station that listed the round's processed sheet without a notice
// writes a notice of its own on it at once: one is written on every line and
// movement of the sheet, the others are told the sheet is locked.
TEST_P(AvisosEmPostos, DoisAvisosNaMesmaFolha)
{
    SALTA_POSTOS_A_MAIS(GetParam());
    for (int r = 0; r < RondasGuarda; ++r)
        for (int i = 0; i < 2; ++i) {
            Sql::executa(*db, "INSERT INTO movfolha (numfolha, numord, datafolha, valor, natureza, aberto, afecta) "
                              "VALUES (?, '', '2026-03-31', 100, 'F', 'N', '+')",
                         {folhaDaRonda(r)});
            Sql::executa(*db, "INSERT INTO movfor (tipo, numero, natureza, situacao, valor, folhanum) "
                              "VALUES ('FA', ?, 'F', 'P', 100, ?)",
                         {QString::number(i), folhaDaRonda(r)});
        }
    const auto rondas =
        postosEmRondas(caminhoBase(), GetParam(), RondasGuarda, [&](QSqlDatabase& d, int posto, int ronda) {
            const QString aviso = QString::number(posto + 1);
            repeteConflitos([&] {
                AvisosLancamento::actualiza(d, "F", folhaDaRonda(ronda), aviso, "2026-04-02", {});
            });
            return aviso;
        });
    if (!rondas)
        return;
    const std::vector<int> vencedores =
        umVencedorPorRonda(*rondas, [](const LadoProcesso& l) { return l.erro == 0; },
                           [](const LadoProcesso& l) { EXPECT_TRUE(bloqueado(l)); });
    for (int r = 0; r < RondasGuarda; ++r) {
        SCOPED_TRACE(r);
        if (vencedores[std::size_t(r)] < 0)
            continue;
        const QString aviso = QString::number(vencedores[std::size_t(r)] + 1);
        for (const char* sql : {"SELECT count(*) FROM movfolha WHERE numfolha = ? AND avnum = ?",
                                "SELECT count(*) FROM movfor WHERE folhanum = ? AND avnum = ?"})
            EXPECT_EQ(Sql::inteiro(Sql::valor(*db, sql, {folhaDaRonda(r), aviso})), 2) << sql;
    }
}
