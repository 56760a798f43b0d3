#include "BaseTeste.h"

#include "core/ErroBD.h"
#include "core/Montante.h"
#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "ledger/MapaRecapitulativo.h"
#include "masterfiles/ListagemFornecedores.h"
#include "sheets/CarregaRubricas.h"
#include "tables/TabelasReferencia.h"
#include "yearchange/PreparacaoExcel.h"

#include <functional>

namespace {

// A supplier with a postal code the table knows, one with another (both of
// no family: listed under the one family), and a processed sheet line and
// document of the first.
class CodigoPostalAnoAntigo : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        Sql::executa(*db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-100', 'Ponta Delgada')");
        Sql::executa(*db, "INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('F1', 'Família')");
        for (const auto& [codigo, postal] : {std::pair{"00000001", "9500-100"}, {"00000002", "9700-001"}})
            Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, CodPost) VALUES (?, 'Nome', ?)", {codigo, postal});
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, conta, fornecedor, datafact, numfact, valor, afecta, natureza, "
                     "datafolha, aberto) VALUES ('0000000001', '01.01', '00000001', '2026-02-10', 'F1', ?, '+', 'F', "
                     "'2026-02-28', 'N')",
                     {Montante::deUnidades(50).paraBD()});
        Sql::executa(*db,
                     "INSERT INTO movfor (situacao, folhanum, datafolha, data, fornecedor, rubrica, numero, afecta, "
                     "valor) VALUES ('P', '0000000001', '2026-02-28', '2026-02-10', '00000001', '01.01', 'F1', '+', ?)",
                     {Montante::deUnidades(50).paraBD()});
    }

    // What a read gives, or the error it met, so that each read is told
    // apart.
    static QString corre(const std::function<QString()>& le)
    {
        try {
            return le();
        } catch (const ErroBD& e) {
            return QStringLiteral("ErroBD %1: %2").arg(e.numero()).arg(e.detalhe());
        }
    }

    QSqlDatabase* db = nullptr;
};

// Each read of the suppliers' postal code, on a year that has it and then
// on the same year without it (as an earlier release laid it out): made
// there, with no postal code, what else it reads as on the upgraded year.
TEST_F(CodigoPostalAnoAntigo, CadaLeituraFeitaSemOCampo)
{
    const struct {
        const char* leitura;
        std::function<QString()> le;
        QString comCampo;
        QString semCampo;
    } casos[] = {
        // A Null field passes the postal code filter, as it does on any year.
        {"listagem",
         [&] {
             ListagemFornecedores::Filtro f;
             f.codPostal = QStringLiteral("9500-100");
             QStringList r;
             for (const auto& familia : ListagemFornecedores::calcula(*db, f).familias)
                 for (const auto& fornecedor : familia.fornecedores)
                     r << fornecedor.codigo;
             return r.join(u',');
         },
         "00000001", "00000001,00000002"},
        // The cover list takes only known postal codes; the map itself is made.
        {"mapa recapitulativo",
         [&] {
             const auto r = MapaRecapitulativo::calcula(
                 *db, {QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"), Montante(), {}});
             QStringList l{QString::number(r.fornecedores.size())};
             for (const auto& rosto : r.rosto)
                 l << rosto.codigo + u' ' + rosto.codigoPostal + u' ' + rosto.localidade;
             return l.join(u'|');
         },
         "1|00000001 9500-100 Ponta Delgada", "1"},
        {"folha de cálculo",
         [&] {
             PreparacaoExcel::prepara(*db, QStringLiteral("2026"), QStringLiteral(","));
             return Sql::texto(Sql::valor(*db, "SELECT CODFORN || '/' || coalesce(CODPOSTFORN, '-') FROM folhaexcel"));
         },
         "00000001/9500-100Ponta Delgada", "00000001/-"},
        {"folha de pagamento",
         [&] {
             const CCRubricas arvore = CarregaRubricas(*db, QStringLiteral("0000000001"));
             QStringList r;
             for (const CFornecedores& f : arvore.Item(1).CCFornecedores)
                 r << f.Codigo + u'/' + f.CodPost;
             return r.join(u',');
         },
         "00000001/9500-100 Ponta Delgada", "00000001/"},
        // Before a postal code is deleted: a supplier names it, or none can.
        {"referências do código postal",
         [&] {
             const RegrasTabela regras(*db, TabelasReferencia::postais(), ValoresSessao::actuais());
             return QString::number(regras.referencia({{QStringLiteral("Codigo"), QStringLiteral("9500-100")}}));
         },
         "0", "-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leitura);
        EXPECT_EQ(corre(c.le), c.comCampo);
    }
    administra("ALTER TABLE fornecedor DROP COLUMN CodPost");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leitura);
        EXPECT_EQ(corre(c.le), c.semCampo);
    }
}

} // namespace
