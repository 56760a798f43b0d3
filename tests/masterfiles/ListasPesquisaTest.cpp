// The pick-list descriptions: each opens the pick list, and the lists of
// movement headings keep out a heading whose kind is stored as "m".
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "controls/PesquisaTabela.h"
#include "controls/WPesqTabelas.h"
#include "core/Sql.h"
#include "masterfiles/ListasPesquisa.h"

#include <QAbstractItemModel>
#include <QTreeView>

namespace {

// Fills a year database with a few rows per table, so the codes a list offers tell which table and
// which filter it used.
class ListasPesquisaTest : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        QSqlDatabase& db = criaBaseAno();
        // The three headings differ in TIPOCONTA: "B", "M" and a lower-case "m". The last would
        // slip into the movement lists if the kind were compared without regard to case. The texts
        // go through fromUtf8 because they carry accented letters.
        for (const char* sql :
             {"INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01', 'Capítulo', 'B'), "
              "('01.01.01.010101.M', 'De movimento', 'M'), ('01.01.01.010102.m', 'Tipo minúsculo', 'm')",
              "INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', '+')",
              "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, SITUACAO) VALUES ('00000001', 'Alfa', '1', 'A')",
              "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('C1', 'Centro')",
              "INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', 10000)"})
            Sql::executa(db, QString::fromUtf8(sql));
    }

    // The codes the list offers; none when it did not open.
    QStringList codigos(ListaPesquisa lista)
    {
        QStringList r;
        RespostasDialogo respostas;
        // The rows are read from inside the answer, while the dialog and its model exist. Column 0
        // holds the code.
        respostas.responde([&r](QDialog& d) {
            const QAbstractItemModel* m = static_cast<WPesqTabelas&>(d).Lista->model();
            for (int i = 0; i < m->rowCount(); ++i)
                r << m->index(i, 0).data().toString();
            return 0;
        });
        PesquisaTabela(ListasPesquisa::descricao(lista), caminhoBase());
        // Exactly one dialog must appear. value(0) gives an empty text when there was none, so the
        // failure message can still be built.
        EXPECT_EQ(respostas.vistos(), 1) << "a box other than the list: " << respostas.textos().value(0).toStdString();
        // Sorting takes the list's own order out of the comparison, so expected codes must be
        // written in ascending order.
        r.sort();
        return r;
    }
};

} // namespace

TEST_F(ListasPesquisaTest, CadaListaAbreComAsLinhasDaSuaTabela)
{
    const QString movimento = "01.01.01.010101.M";
    // Already in sorted order, as codigos() returns them: "01" is a prefix of the others, and
    // "010101" precedes "010102".
    const QStringList todas = {"01", movimento, "01.01.01.010102.m"};
    const std::pair<ListaPesquisa, QStringList> casos[] = {
        {ListaPesquisa::TiposMovimento, {"FT"}},
        {ListaPesquisa::TiposMovimentoCativos, {"FT"}},
        {ListaPesquisa::TiposMovimentoFiltro, {"FT"}},
        {ListaPesquisa::Fornecedores, {"00000001"}},
        {ListaPesquisa::FornecedoresFiltro, {"00000001"}},
        {ListaPesquisa::FornecedoresRequisicao, {"00000001"}},
        {ListaPesquisa::RubricasMovimento, {movimento}},
        {ListaPesquisa::PlanoContas, todas},
        {ListaPesquisa::PlanoContasMovimento, {movimento}},
        {ListaPesquisa::Contas, todas},
        {ListaPesquisa::CentrosCusto, {"C1"}},
        {ListaPesquisa::CentrosCustoRecodificacao, {"C1"}},
        {ListaPesquisa::Cambios, {"EUR"}},
    };
    // The enum's number in the message tells which list failed.
    for (const auto& [lista, esperados] : casos)
        EXPECT_EQ(codigos(lista), esperados) << int(lista);
}

TEST_F(ListasPesquisaTest, CampoDeRubricaOfereceSoAsDeMovimento)
{
    // Both uses must lead to a list without the base heading "01" and without the "m" one.
    for (UsoCodigo uso : {UsoCodigo::Lancamento, UsoCodigo::Filtro})
        EXPECT_EQ(codigos(ListasPesquisa::de(TipoCodigo::Rubrica, uso)), QStringList{"01.01.01.010101.M"});
}
