#include "AjudaMapaRecapitulativo.h"

#include "ledger/MapaRecapitulativo.h"

namespace {

using MapaRecapitulativo::Criterios;

Criterios criterios(qint64 minimoCentimos, std::optional<QString> fornecedor = {},
                    const QString& inicio = "2026-02-01", const QString& fim = "2026-02-28")
{
    return {inicio, fim, Montante::deCentimos(minimoCentimos), std::move(fornecedor)};
}

// Totals are the plain sums of the period's processed supplier-sheet lines,
// whatever their sign or withholdings; a supplier qualifies at its total
// exactly; the supplier criterion applies to both parts; the cover list
// leaves out a postal code not in the table.
TEST_F(MapaTeste, TotaisMinimoEFornecedorEscolhido)
{
    ficha({codigo(1), "Alfa"});
    ficha({codigo(2), "Beta"});
    ficha({codigo(3), "Gama", "9999-999"});
    linha({.numero = "A1", .centimos = 6000, .afecta = "-", .descv = 1000});
    linha({.numero = "A2", .centimos = 4000, .data = "2026-02-01"});
    linha({.fornecedor = codigo(2), .numero = "B1", .centimos = 9999, .data = "2026-02-28"});
    linha({.fornecedor = codigo(3), .numero = "G1", .centimos = 15000});
    // Outside the map: an open sheet, a salary sheet, another period, an unknown supplier.
    linha({.numero = "X1", .centimos = 50000, .aberto = "S"});
    linha({.numero = "X2", .centimos = 50000, .natureza = "O"});
    linha({.numero = "X3", .centimos = 50000, .data = "2026-03-01"});
    linha({.fornecedor = codigo(9), .numero = "X4", .centimos = 50000});

    struct Caso {
        qint64 minimo;
        std::optional<QString> fornecedor;
        std::vector<std::pair<QString, qint64>> mapa; // code and total in cents
        QStringList rosto;                          // chosen rows; "-" before a code not chosen
    };
    const Caso casos[] = {
        {10000, {}, {{codigo(1), 10000}, {codigo(3), 15000}}, {codigo(1)}},
        {9999, {}, {{codigo(1), 10000}, {codigo(2), 9999}, {codigo(3), 15000}}, {codigo(1), codigo(2)}},
        {0, codigo(2), {{codigo(2), 9999}}, {"-" + codigo(1), codigo(2)}},
        {10000, codigo(2), {}, {"-" + codigo(1)}},
        {15001, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.minimo);
        const auto r = MapaRecapitulativo::calcula(*db, criterios(c.minimo, c.fornecedor));
        EXPECT_TRUE(r.temLinhas);
        std::vector<std::pair<QString, qint64>> mapa;
        for (const auto& f : r.fornecedores)
            mapa.emplace_back(f.codigo, f.total.paraBD().toLongLong() / 100);
        EXPECT_EQ(mapa, c.mapa);
        QStringList rosto;
        for (const auto& l : r.rosto)
            rosto << (l.escolhido ? l.codigo : "-" + l.codigo);
        EXPECT_EQ(rosto, c.rosto);
    }
    const auto r = MapaRecapitulativo::calcula(*db, criterios(0));
    ASSERT_EQ(r.rosto.size(), 2u);
    EXPECT_EQ(r.rosto[0].localidade, "Ponta Delgada");
    EXPECT_EQ(r.fornecedores.at(0).nome, "Alfa");

    // Nothing processed in the period of a known supplier.
    EXPECT_FALSE(MapaRecapitulativo::calcula(*db, criterios(0, {}, "2026-03-02", "2026-12-31")).temLinhas);
    Sql::executa(*db, "DELETE FROM fornecedor");
    EXPECT_FALSE(MapaRecapitulativo::calcula(*db, criterios(0)).temLinhas);
}

// Each document lists the requisitions linked to its supplier, type and
// number in the order linked, whatever its sheet; documents come by date,
// then as entered.
TEST_F(MapaTeste, RequisicoesEOrdemDosDocumentos)
{
    ficha({codigo(1), "Alfa"});
    linha({.numero = "F3", .data = "2026-02-05"});
    linha({.numero = "F1", .data = "2026-02-10"});
    linha({.numero = "F2", .data = "2026-02-05"});
    linha({.numero = "F1", .data = "2026-02-10", .folha = "0000000013"});
    linha({.numero = "F4", .data = "2026-02-11", .tipo = "ND"});
    ligacao(codigo(1), "FT", "F1", "0000000007");
    ligacao(codigo(1), "FT", "F1", "0000000003");
    ligacao(codigo(1), "FT", "F2", "0000000005");
    ligacao(codigo(1), "ND", "F2", "0000000099");
    ligacao(codigo(2), "FT", "F3", "0000000098");
    ligacao(codigo(1), "ND", "F4", "0000000004");

    const auto r = MapaRecapitulativo::calcula(*db, criterios(0));
    ASSERT_EQ(r.fornecedores.size(), 1u);
    std::vector<std::pair<QString, QString>> vistos;
    for (const auto& d : r.fornecedores[0].documentos)
        vistos.emplace_back(d.numero, d.requisicoes);
    const std::vector<std::pair<QString, QString>> esperados = {{"F3", ""},
                                                                {"F2", "(0000000005)"},
                                                                {"F1", "(0000000007),(0000000003)"},
                                                                {"F1", "(0000000007),(0000000003)"},
                                                                {"F4", "(0000000004)"}};
    EXPECT_EQ(vistos, esperados);
}

} // namespace
