/*
 * Tests how VerificaCodigo judges a typed code against the tables filled by BaseDocumentos. A
 * table of cases fixes the result, normalised code, message and description for each kind of
 * field; the other tests cover the data that comes with a verdict, an unknown supplier state, and
 * the looser rules of a list filter. The expected texts are those of the fixture's rows, so the
 * two must change together.
 */
#include "BaseDocumentos.h"

#include "masterfiles/VerificaCodigo.h"

namespace {

using R = VeredictoCodigo::Resultado;

// One typed text and the whole verdict it must give. The normalised code is expected even when the
// code does not exist, and the description even when an existing one is refused.
struct Caso {
    TipoCodigo tipo;
    const char* texto;
    R resultado;
    const char* codigo;
    // For a blocked supplier the reason follows a line break, and the break stays when there is no
    // reason, as for supplier 300.
    const char* mensagem;
    const char* descricao;
};

const Caso Casos[] = {
    // Blank fields are no code: nothing is checked.
    {TipoCodigo::TipoMovimento, "", R::Vazio, "", "", ""},
    {TipoCodigo::Fornecedor, "   ", R::Vazio, "", "", ""},
    {TipoCodigo::Rubrica, " ", R::Vazio, "", "", ""},
    // Movement type: upper case; the reserved types are not in the table.
    {TipoCodigo::TipoMovimento, "ft", R::Aceite, "FT", "", "Factura"},
    {TipoCodigo::TipoMovimento, " nc ", R::Aceite, "NC", "", "Nota de Crédito"},
    {TipoCodigo::TipoMovimento, "xx", R::Inexistente, "XX", "Tipo de Movimento Inexistente !", ""},
    {TipoCodigo::TipoMovimento, "RE", R::Inexistente, "RE", "Tipo de Movimento Inexistente !", ""},
    {TipoCodigo::TipoMovimento, "or", R::Inexistente, "OR", "Tipo de Movimento Inexistente !", ""},
    // Supplier: upper case, then zeros to 8.
    {TipoCodigo::Fornecedor, "123", R::Aceite, "00000123", "", "Papelaria Central"},
    {TipoCodigo::Fornecedor, "ab12", R::Aceite, "0000AB12", "", "Oficina Boa Via"},
    {TipoCodigo::Fornecedor, "00000123", R::Aceite, "00000123", "", "Papelaria Central"},
    {TipoCodigo::Fornecedor, "999", R::Inexistente, "00000999", "Fornecedor Inexistente !", ""},
    {TipoCodigo::Fornecedor, "200", R::Recusado, "00000200", "Fornecedor Bloqueado !\nDívidas ao Estado", "Devedor Lda"},
    {TipoCodigo::Fornecedor, "300", R::Recusado, "00000300", "Fornecedor Bloqueado !\n", "Suspensa SA"},
    // Heading: as typed; only a kind of exactly "M" takes documents.
    {TipoCodigo::Rubrica, "01.01.01.010101.a", R::Aceite, "01.01.01.010101.a", "", "Material de escritório"},
    {TipoCodigo::Rubrica, "01.01.01", R::Recusado, "01.01.01", "Só pode utilizar Contas de Movimento !",
     "Aquisição de bens"},
    {TipoCodigo::Rubrica, "01.01", R::Recusado, "01.01", "Só pode utilizar Contas de Movimento !",
     "Despesas correntes"},
    {TipoCodigo::Rubrica, "02.02.02.020202.A", R::Recusado, "02.02.02.020202.A",
     "Só pode utilizar Contas de Movimento !", "Rubrica antiga"},
    {TipoCodigo::Rubrica, "01.01.01.010101", R::Inexistente, "01.01.01.010101", "Conta Inexistente !", ""},
    // Cost centre: upper case.
    {TipoCodigo::CentroCusto, "cc1", R::Aceite, "CC1", "", "Serviços Centrais"},
    {TipoCodigo::CentroCusto, "ccx", R::Inexistente, "CCX", "Centro de Custo Inexistente !", ""},
    // Currency: as typed.
    {TipoCodigo::Cambio, "usd", R::Aceite, "usd", "", "Dólar"},
    {TipoCodigo::Cambio, "JPY", R::Inexistente, "JPY", "Câmbio Inexistente !", ""},
};

} // namespace

class VerificacaoCodigos : public BaseDocumentos {};

TEST_F(VerificacaoCodigos, CadaCampoNormalizaEncontraEJulgaOCodigo)
{
    for (const Caso& c : Casos) {
        // Names the typed text in a failure, since all cases share the same assertions.
        SCOPED_TRACE(c.texto);
        const VeredictoCodigo v = VerificaCodigo::verifica(db(), c.tipo, QString::fromUtf8(c.texto));
        EXPECT_EQ(v.resultado, c.resultado);
        EXPECT_EQ(v.codigo, QString::fromUtf8(c.codigo));
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(v.descricao, QString::fromUtf8(c.descricao));
    }
}

TEST_F(VerificacaoCodigos, OQueCadaCodigoTrazConsigo)
{
    EXPECT_EQ(VerificaCodigo::verifica(db(), TipoCodigo::TipoMovimento, "nc").afecta, "-");
    // The currency brings its full rate of 200.482, with the third decimal kept, because document
    // values are multiplied by it.
    EXPECT_EQ(VerificaCodigo::verifica(db(), TipoCodigo::Cambio, "USD").taxa, *Montante::deTexto("200.482"));

    const VeredictoCodigo f = VerificaCodigo::verifica(db(), TipoCodigo::Fornecedor, "123");
    // Supplier details are read through this member below, so the test must stop if the verdict
    // came without them.
    ASSERT_TRUE(f.fornecedor);
    EXPECT_TRUE(f.fornecedor->descontos);
    EXPECT_EQ(f.fornecedor->cambio, "USD");
    EXPECT_EQ(f.fornecedor->centroCusto, "CC2");
    EXPECT_FALSE(f.temCativos);
    EXPECT_FALSE(VerificaCodigo::verifica(db(), TipoCodigo::Fornecedor, "ab12").fornecedor->descontos);
    // Any requisition commitment of the supplier counts, whatever its state.
    Sql::executa(db(), "UPDATE movfor SET situacao = 'P', valor = 0 WHERE tipo = 'RE'");
    // Every requisition row is now in state 'P' with value zero, so a check that looked at the
    // state or the amount would answer false here.
    EXPECT_TRUE(VerificaCodigo::verifica(db(), TipoCodigo::Fornecedor, "500").temCativos);
}

TEST_F(VerificacaoCodigos, SituacaoQueNaoExisteNaoBloqueia)
{
    // No supplier state 'Z' exists. Such a supplier is accepted, so blocking depends on finding a
    // state that blocks and not on failing to find one that allows.
    Sql::executa(db(), "UPDATE fornecedor SET SITUACAO = 'Z' WHERE CODIGO = '0000AB12'");
    EXPECT_TRUE(VerificaCodigo::verifica(db(), TipoCodigo::Fornecedor, "AB12").aceite());
}

TEST_F(VerificacaoCodigos, CriterioDaListaAceitaQualquerRubricaEFornecedorBloqueado)
{
    const struct {
        TipoCodigo tipo;
        const char* texto;
        const char* codigo;
        const char* descricao;
    } casos[] = {
        {TipoCodigo::Rubrica, "01.01", "01.01", "Despesas correntes"},
        {TipoCodigo::Fornecedor, "200", "00000200", "Devedor Lda"},
    };
    for (const auto& c : casos) {
        // Both codes are refused in the main table, where the use is left at its default; as a
        // filter they pass. Normalising still applies, so "200" comes back as "00000200".
        const VeredictoCodigo v = VerificaCodigo::verifica(db(), c.tipo, c.texto, UsoCodigo::Filtro);
        EXPECT_TRUE(v.aceite()) << c.texto;
        EXPECT_EQ(v.codigo, c.codigo);
        EXPECT_EQ(v.descricao, QString::fromUtf8(c.descricao));
    }
    // Not there is not there, whatever the use.
    EXPECT_EQ(VerificaCodigo::verifica(db(), TipoCodigo::Rubrica, "9", UsoCodigo::Filtro).resultado,
              VeredictoCodigo::Resultado::Inexistente);
}
