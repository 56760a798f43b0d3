// The read-only list model: each kind of column as a grid shows it, and a
// statement that fails leaves the list empty with the error.
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "controls/ModeloConsulta.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Sql.h"

namespace {

using T = ModeloConsulta::Coluna::Tipo;

// Gives the tests a four-row table, a model with seven declared columns and the Portuguese number
// symbols. The rows cover a complete record, a date without a time, a record of nulls and one
// whose values don't fit what their columns declare.
class ModeloConsultaTest : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        // The symbols are globals and the expected texts depend on them, so they are set before a
        // test reads a row.
        SimboloDecimal = QStringLiteral(",");
        SimboloMilhares = QStringLiteral(".");
        AgrupamentoDigitos = QStringLiteral("3");
        PreencheMeses();
        administra(Dialecto::de(*db).esquema("CREATE TABLE lista (texto TEXT, valor INTEGER, quando TEXT, "
                                                    "chave INTEGER)"));
        // A file's column keeps a text among integers; a server's refuses it.
        Sql::executa(*db, "INSERT INTO lista (texto, valor, quando, chave) VALUES "
                          "('um', 12345678, '2026-03-05 14:07:09', 1), ('dois', -10000, '2026-12-31', 2), "
                          "(NULL, NULL, NULL, 3)");
        // Kept apart from the other rows because its amount depends on the engine: null is bound
        // on a server, the text "x" elsewhere.
        Sql::executa(*db, "INSERT INTO lista (texto, valor, quando, chave) VALUES ('tres', ?, 'amanhã', 4)",
                     {anosNoServidor() ? QVariant() : QVariant(QStringLiteral("x"))});
        // The first test's query returns one field more than the seven declared here; that eighth
        // field, chave, shows its plain value.
        modelo.defineColunas({{"Texto"},
                              {"Duas casas", T::Montante, 2},
                              {"Sem formato", T::Montante, ModeloConsulta::Coluna::TodasAsCasas},
                              {"Máscara", T::Mascara},
                              {"Dia", T::Data},
                              {"Dia e hora", T::DataHora},
                              {"Dia do mês", T::DataMes}});
    }
    void TearDown() override
    {
        // The model is emptied before the base class runs its own TearDown, and the symbols are
        // cleared so that later tests don't inherit them.
        modelo.clear();
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        AgrupamentoDigitos.clear();
        BaseTeste::TearDown();
    }
    QStringList linha(int l) const
    {
        QStringList r;
        for (int c = 0; c < modelo.columnCount(); ++c)
            r << modelo.index(l, c).data().toString();
        return r;
    }

    QSqlDatabase* db = nullptr;
    ModeloConsulta modelo;
};

} // namespace

TEST_F(ModeloConsultaTest, CadaColunaComoODeclarado)
{
    modelo.carrega(*db, "SELECT texto, valor, valor, valor, quando, quando, quando, chave FROM lista WHERE chave >= ? "
                        "ORDER BY chave", {1});
    ASSERT_EQ(modelo.rowCount(), 4);
    // Amounts are stored as whole ten-thousandths: 12345678 is 1234.5678, shown as 1.234,57 with
    // two decimals, 1234,5678 with all of them and no grouping, and 1.234,568 through the mask.
    EXPECT_EQ(linha(0), QStringList({"um", "1.234,57", "1234,5678", "1.234,568", "05-03-2026", "05-Mar-2026 14:07",
                                     "05-mar-2026", "1"}));
    // Here -10000 is -1. The stored date has no time part, so the date-and-time column shows it as
    // stored while the two date columns still format it.
    EXPECT_EQ(linha(1), QStringList({"dois", "-1,00", "-1", "-1", "31-12-2026", "2026-12-31", "31-dez-2026", "2"}));
    EXPECT_EQ(linha(2), QStringList({"", "", "", "", "", "", "", "3"})); // Null shows empty
    // Not what it declares: as stored.
    const QString x = anosNoServidor() ? QString() : QStringLiteral("x");
    EXPECT_EQ(linha(3), QStringList({"tres", x, x, x, "amanhã", "amanhã", "amanhã", "4"}));
    EXPECT_EQ(modelo.headerData(3, Qt::Horizontal).toString(), "Máscara");
    EXPECT_EQ(modelo.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(modelo.index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(modelo.index(0, 0).data(Qt::TextAlignmentRole).isValid());
    // What the window reads to act on is the stored value.
    EXPECT_EQ(modelo.index(0, 1).data(Qt::EditRole).toLongLong(), 12345678);
}

TEST_F(ModeloConsultaTest, LeituraFalhadaDeixaAListaVaziaEDizPorque)
{
    // This good read fills four rows first, so the final count of zero proves that the failed read
    // emptied the list.
    modelo.carrega(*db, "SELECT texto FROM lista");
    ASSERT_EQ(modelo.rowCount(), 4);
    administra("DROP TABLE lista");
    EXPECT_THROW(modelo.carrega(*db, "SELECT texto FROM lista"), ErroBD);
    EXPECT_EQ(modelo.rowCount(), 0);
}
