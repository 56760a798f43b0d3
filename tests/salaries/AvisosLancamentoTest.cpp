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
    AvisosLancamento::actualiza(*db, "F", "0000000005", "A'1", "2026-04-02");
    EXPECT_EQ(avisos(), "A'1/2026-04-02 A'1/2026-04-02 ~/~ ~/~ | A'1/2026-04-02 A'1/2026-04-02 ~/~ ~/~ ~/~");
    AvisosLancamento::actualiza(*db, "O", "0000000005", "12345", "2026-04-03");
    EXPECT_EQ(avisos(), "A'1/2026-04-02 A'1/2026-04-02 ~/~ 12345/2026-04-03 | "
                        "A'1/2026-04-02 A'1/2026-04-02 12345/2026-04-03 ~/~ ~/~");
    AvisosLancamento::actualiza(*db, "F", "0000000005", "", "");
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
        EXPECT_THROW(AvisosLancamento::actualiza(*db, c.natureza, c.numero, c.avnum, c.avdat), ErroBD) << c.nome;
        EXPECT_EQ(avisos(), antes) << c.nome;
    }
}

// The second statement failing takes the first back with it.
TEST_F(AvisosLancamentoTeste, FalhaNosMovimentosDesfazAsLinhas)
{
    const FalhaForcada falha(*db, "BEFORE UPDATE", "movfor");
    const QString antes = avisos();
    EXPECT_THROW(AvisosLancamento::actualiza(*db, "F", "0000000005", "1", "2026-04-02"), ErroBD);
    EXPECT_EQ(avisos(), antes);
}
