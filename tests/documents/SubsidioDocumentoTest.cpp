/*
 * Tests the subsidy data of a supplier document through SubsidioDocumento: finding a place's
 * description from its codes, naming the first field that stops a subsidy, and listing the texts
 * already used in movfor. The fixture adds islands, municipalities and parishes to what
 * BaseDocumentos prepares, and both the lookup and the check read those rows. A change to the
 * inserted places therefore moves the expected results of two tests at once.
 */
#include "BaseDocumentos.h"

#include "documents/SubsidioDocumento.h"

namespace {

using SubsidioDocumento::Campo;

// Islands 0001 and 0002; municipality 0001 on each, 0002 on island 0001
// only; parish 0001 of municipality 0001 of island 0001.
class Subsidio : public BaseDocumentos {
protected:
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        Sql::executa(db(), "INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'Santa Maria'), ('0002', 'Corvo')");
        Sql::executa(db(), "INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0001', '0001', 'Vila do Porto'), "
                           "('0001', '0002', 'Anjos'), ('0002', '0001', 'Vila do Corvo')");
        // Municipality 00AB has no row in Concelhos, so finding 'Almagreira' shows that a parish
        // is looked up by its three codes alone.
        Sql::executa(db(), "INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) "
                           "VALUES ('0001', '0001', '0001', 'São Pedro'), ('0001', '00AB', '0003', 'Almagreira')");
    }
};

} // namespace

TEST_F(Subsidio, CodigosNormalizadosEProcuradosSobOsDeCima)
{
    const struct {
        Campo campo;
        const char* ilha;
        const char* concelho;
        const char* freguesia;
        // No value means that no such place was found, which is not the same as a place with an
        // empty description.
        std::optional<QString> esperado;
    } casos[] = {
        {Campo::Ilha, "1", "", "", "Santa Maria"},
        {Campo::Ilha, " 2 ", "", "", "Corvo"},
        {Campo::Ilha, "00001", "", "", std::nullopt}, // five characters: never found
        {Campo::Ilha, "3", "", "", std::nullopt},
        {Campo::Concelho, "1", "2", "", "Anjos"},
        {Campo::Concelho, "2", "2", "", std::nullopt}, // a municipality of another island
        {Campo::Concelho, "2", "1", "", "Vila do Corvo"},
        {Campo::Freguesia, "1", "1", "1", "São Pedro"},
        {Campo::Freguesia, "2", "1", "1", std::nullopt},
        {Campo::Freguesia, "1", "ab", "3", "Almagreira"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubsidioDocumento::descricao(db(), c.campo, c.ilha, c.concelho, c.freguesia), c.esperado)
            << c.ilha << "/" << c.concelho << "/" << c.freguesia;
    // The code is trimmed, put in upper case and filled with zeros on the left to four characters:
    // " 3" becomes "3", then "0003".
    EXPECT_EQ(SubsidioDocumento::normaliza(" 3"), "0003");
    EXPECT_EQ(SubsidioDocumento::normaliza("ab"), "00AB");
    // A longer code is not cut to four, or "12345" could match a place that was never typed.
    EXPECT_EQ(SubsidioDocumento::normaliza("12345"), "12345");
    // Blank stays empty instead of becoming "0000", so a field left blank can still be told from a
    // code.
    EXPECT_EQ(SubsidioDocumento::normaliza("  "), "");
}

TEST_F(Subsidio, ContinuarVerificaPorOrdem)
{
    const DocumentoFornecedor::Subsidio bom{"0001", "0002", "", "DL 1/2026", "JO 5", "Obras"};
    // Copies the good data and moves it to 0001/0001/0001, a parish that exists, before applying
    // the case's change. That order matters: a change that clears the municipality or parish would
    // be overwritten if it ran first.
    auto com = [&](auto muda) {
        DocumentoFornecedor::Subsidio s = bom;
        s.freguesia = "0001";
        s.concelho = "0001";
        muda(s);
        return s;
    };
    using S = DocumentoFornecedor::Subsidio;
    // Where a case spoils two fields, the expected message belongs to the one checked first: with
    // both jof and finalidade empty, JOF is reported.
    const struct {
        S dados;
        const char* mensagem;
        Campo campo;
    } casos[] = {
        {com([](S& s) { s.ilha = " "; s.concelho.clear(); }), "Tem que seleccionar a Ilha!", Campo::Ilha},
        {com([](S& s) { s.concelho.clear(); s.encLegal.clear(); }), "Tem que seleccionar o Concelho !",
         Campo::Concelho},
        {com([](S& s) { s.freguesia.clear(); }), "Tem que seleccionar a Freguesia!", Campo::Freguesia},
        {com([](S& s) { s.ilha = "0009"; }), "Ilha Inexistente !", Campo::Ilha},
        // An island changed after the municipality and parish were accepted.
        {com([](S& s) { s.ilha = "0002"; s.concelho = "0002"; }), "Concelho Inexistente !", Campo::Concelho},
        {com([](S& s) { s.ilha = "0002"; }), "Freguesia Inexistente !", Campo::Freguesia},
        {com([](S& s) { s.encLegal = "  "; }), "Tem que seleccionar o enquadramento legal!", Campo::EncLegal},
        {com([](S& s) { s.jof.clear(); s.finalidade.clear(); }),
         "Tem que seleccionar a publicação  Jornal Oficial !", Campo::JOF},
        {com([](S& s) { s.finalidade.clear(); }), "Tem que seleccionar a Finalidade !", Campo::Finalidade},
    };
    for (const auto& c : casos) {
        const auto r = SubsidioDocumento::verifica(db(), c.dados);
        // Stops here when nothing was refused, since the lines below read through r.
        ASSERT_TRUE(r) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->campo, c.campo) << c.mensagem;
    }
    // The unchanged base must pass; otherwise the refusals above could come from the base and not
    // from each case's change.
    EXPECT_EQ(SubsidioDocumento::verifica(db(), com([](S&) {})), std::nullopt);
}

TEST_F(Subsidio, TextosGuardadosUmaVezComOVazioPrimeiro)
{
    EXPECT_EQ(SubsidioDocumento::textosGuardados(db(), Campo::JOF), QStringList{""}); // the commitment R1: Null
    // Of two spellings of one text, the lowest by code point, whichever came first.
    Sql::executa(db(), "INSERT INTO movfor (tipo, numero, JOF, Finalidade) VALUES ('FT', '1', 'jo 5', ''), "
                       "('FT', '2', 'JO 5', 'Obras'), ('FT', '3', 'B 2', NULL), ('FT', '4', '', 'Apoio')");
    // "JO 5" wins over "jo 5" because 'J' has a lower code point than 'j'; the empty JOF of
    // document 4 adds no second blank entry.
    EXPECT_EQ(SubsidioDocumento::textosGuardados(db(), Campo::JOF), (QStringList{"", "B 2", "JO 5"}));
    EXPECT_EQ(SubsidioDocumento::textosGuardados(db(), Campo::Finalidade), (QStringList{"", "Apoio", "Obras"}));
}
