#include "BaseDocumentos.h"

#include "core/ActualizacaoEsquema.h"
#include "core/ErroBD.h"
#include "core/ValoresSessao.h"
#include "documents/LancamentoDocumento.h"

// A year an earlier release made, whose suppliers have no postal code yet:
// a document is posted as on an upgraded year, and its codes are checked as
// there.
class LancamentoAnoAntigo : public BaseDocumentos {
protected:
    void SetUp() override
    {
        BaseDocumentos::SetUp();
        administra("ALTER TABLE fornecedor DROP COLUMN CodPost");
    }
    std::optional<LancamentoDocumento::Recusa> lanca(const QString& fornecedor)
    {
        DocumentoFornecedor d = valido();
        d.fornecedor = fornecedor;
        return LancamentoDocumento::lanca(db(), d, ValoresSessao::actuais());
    }
    qint64 documentos() { return Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM movfor WHERE tipo = 'FT'")); }
};

TEST_F(LancamentoAnoAntigo, DocumentoFeitoSemOCodigoPostalDoFornecedor)
{
    const auto feito = lanca("ab12");
    EXPECT_FALSE(feito) << feito->mensagem.toStdString();
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT fornecedor FROM movfor WHERE tipo = 'FT'")), "0000AB12");

    // What the supplier's situation or absence refuses, it still does.
    const struct {
        const char* fornecedor;
        const char* mensagem;
    } recusas[] = {{"200", "Fornecedor Bloqueado !\nDívidas ao Estado"}, {"999", "Fornecedor Inexistente !"}};
    for (const auto& r : recusas) {
        const auto recusa = lanca(QString::fromLatin1(r.fornecedor));
        ASSERT_TRUE(recusa) << r.fornecedor;
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(r.mensagem));
    }
    EXPECT_EQ(documentos(), 1);
}

// A year that lost its audit table (dropped by hand, a damaged year): a
// document is refused, the clerk sent to the upgrade, and nothing stored;
// the upgrade makes the table, and the document then posts with its audit
// row.
TEST_F(LancamentoAnoAntigo, AnoSemHistoryLancaDepoisDaActualizacao)
{
    administra("DROP TABLE History");
    try {
        lanca("ab12");
        ADD_FAILURE() << "lançado sem History";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::BaseDesactualizada);
        EXPECT_TRUE(e.detalhe().contains("não tem a tabela History", Qt::CaseInsensitive))
            << e.detalhe().toStdString();
    }
    EXPECT_EQ(documentos(), 0);

    ActualizacaoEsquema::actualiza(administrador());
    const auto feito = lanca("ab12");
    EXPECT_FALSE(feito) << feito->mensagem.toStdString();
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT Accao FROM History")), QString::fromUtf8("Criação"));
}
