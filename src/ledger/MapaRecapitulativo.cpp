/*
 * Computes the recapitulative map and its cover list from the same set of lines, the one the
 * shared WHERE text selects. The map is built in memory: linked requisitions are gathered by line,
 * the lines are read and sorted through keys, and one pass over them adds up each supplier and
 * keeps or drops it. The cover list leaves summing, minimum and order to the database. The
 * supplier criterion filters the map but only marks rows of the cover list.
 */
#include "ledger/MapaRecapitulativo.h"

#include "core/Dialecto.h"
#include "core/InstrucaoDirecta.h"
#include "core/OrdemLinhas.h"
#include "core/TextosRepetidos.h"

#include <QHash>

namespace MapaRecapitulativo {

namespace {

// The lines the map and its cover list are made of.
const QString Linhas = QStringLiteral(" WHERE m.natureza = 'F' AND m.aberto = 'N' AND m.datafact >= ? AND m.datafact <= ?");

} // namespace

// The parentheses make the text non-empty after the first number, so the comma test holds even for
// an empty number. 12 and 15 give "(12),(15)"; no numbers give an empty text.
QString textoRequisicoes(const std::vector<QString>& numeros)
{
    QString texto;
    for (const QString& n : numeros) {
        if (!texto.isEmpty())
            texto += u',';
        texto += u'(' + n + u')';
    }
    return texto;
}

Resultado calcula(QSqlDatabase& db, const Criterios& criterios)
{
    const auto escolhido = [&](const QString& codigo) {
        return !criterios.fornecedor || *criterios.fornecedor == codigo;
    };
    // The two dates are the first placeholders of each statement here; returning the statement
    // lets the cover list bind its minimum after them.
    const auto periodo = [&](InstrucaoDirecta& q) -> InstrucaoDirecta& {
        return q.liga(criterios.dataInicial).liga(criterios.dataFinal);
    };
    Resultado r;

    // The requisitions linked to each line's document, in the order linked.
    QHash<qint64, std::vector<QString>> requisicoes;
    {
        InstrucaoDirecta q(db, QStringLiteral("SELECT m.rowid, l.reqnum FROM ligacao l JOIN movfolha m ON "
                                              "m.fornecedor = l.fornecedor AND m.tipfact = l.facttipo AND "
                                              "m.numfact = l.facnum") +
                                   Linhas + QStringLiteral(" ORDER BY l.rowid"));
        periodo(q);
        while (q.proxima())
            requisicoes[q.inteiro(0)].push_back(q.texto(1));
    }

    // The lines, read in any order and put in the map's: by supplier (the
    // code case-blind), document date, then as entered. A supplier's total
    // is known once its last line is placed, and only then whether it
    // qualifies.
    struct Lida {
        OrdemLinhas::Codigos::Codigo fornecedor;
        Documento documento;
    };
    OrdemLinhas::Codigos fornecedores, datas;
    std::vector<std::pair<QString, QString>> nomes; // name and taxpayer number, by supplier code
    std::vector<Lida> lidas;
    std::vector<OrdemLinhas::Chave<2>> chaves;
    {
        TextosRepetidos folhas;
        InstrucaoDirecta q(db, QStringLiteral("SELECT m.rowid, m.fornecedor, f.NOME, f.CONTRIBUINTE, m.datafact, "
                                              "m.numfact, m.valor, m.numfolha, m.datafolha FROM movfolha m JOIN "
                                              "fornecedor f ON m.fornecedor = f.CODIGO") +
                                   Linhas);
        periodo(q);
        while (q.proxima()) {
            const auto fornecedor = fornecedores(q, 1);
            // A supplier's number is also its index in nomes, so this relies on new codes being
            // numbered in order of first appearance: a number equal to the size is a code not met
            // before, and its name is stored once.
            if (fornecedor == nomes.size())
                nomes.emplace_back(q.texto(2), q.texto(3));
            const auto data = datas(q, 4);
            Documento d;
            d.dataFactura = datas[data];
            d.numero = q.texto(5);
            d.valor = q.montante(6);
            d.folha = folhas(q, 7);
            d.dataFolha = datas[datas(q, 8)];
            if (const auto i = requisicoes.constFind(q.inteiro(0)); i != requisicoes.cend())
                d.requisicoes = textoRequisicoes(*i);
            // The key holds provisional code numbers, the rowid that settles equal dates by order
            // of entry, and the line's index in lidas. The two vectors must grow together, key
            // first, for that index to be right.
            chaves.push_back({{fornecedor, data}, q.inteiro(0), quint32(chaves.size())});
            lidas.push_back({fornecedor, std::move(d)});
        }
    }
    r.temLinhas = !lidas.empty();
    // Code numbers only reflect the order of reading; they are replaced by sorted positions once
    // every code has been seen. Sheet dates sit in the same table as document dates, which does
    // not change the order among the latter.
    const auto porCodigo = fornecedores.postos(true);
    const auto porData = datas.postos(false);
    for (auto& c : chaves)
        c.postos = {porCodigo[c.postos[0]], porData[c.postos[1]]};
    OrdemLinhas::ordena(lidas, chaves);

    std::optional<Fornecedor> actual;
    // Ends the supplier being added up, keeping it only if it qualifies. Lines of 60 and 40 reach
    // a minimum of 100 exactly and pass. The first call finds nothing open and does nothing; the
    // one after the loop is needed for the last supplier.
    const auto fecha = [&] {
        if (actual && actual->total >= criterios.minimo && escolhido(actual->codigo))
            r.fornecedores.push_back(std::move(*actual));
        actual.reset();
    };
    for (std::size_t i = 0; i < lidas.size(); ++i) {
        // Compares neighbouring keys, so lidas and chaves must both be in sorted order here.
        if (i == 0 || chaves[i].postos[0] != chaves[i - 1].postos[0]) {
            fecha();
            const auto& [nome, contribuinte] = nomes[lidas[i].fornecedor];
            actual = Fornecedor{fornecedores[lidas[i].fornecedor], nome, contribuinte, {}, {}};
        }
        // The amount is added before the document is moved out of lidas.
        actual->total += lidas[i].documento.valor;
        actual->documentos.push_back(std::move(lidas[i].documento));
    }
    fecha();

    // The cover list: only suppliers whose postal code is in the table. A
    // year an earlier release made lacks the field until its upgrade: there
    // no supplier has one, and the list is empty.
    const QString codPost =
        Dialecto::de(db).campoSeExiste(db, QStringLiteral("f"), QStringLiteral("fornecedor"), QStringLiteral("CodPost"));
    // The postal code expression is put into the select list, the join and the GROUP BY alike, so
    // that all three agree. COALESCE makes a supplier with only null amounts count as zero against
    // the minimum.
    InstrucaoDirecta q(db, QStringLiteral("SELECT f.CODIGO, f.NOME, f.MORADA, %1, t.DESCRICAO, f.TELEFONE, "
                                          "f.CONTRIBUINTE FROM movfolha m JOIN fornecedor f ON m.fornecedor = "
                                          "f.CODIGO JOIN tabpostal t ON %1 = t.Codigo")
                               .arg(codPost) +
                               Linhas +
                               QStringLiteral(" GROUP BY f.CODIGO, f.NOME, f.MORADA, %1, t.DESCRICAO, f.TELEFONE, "
                                              "f.CONTRIBUINTE HAVING COALESCE(SUM(m.valor), 0) >= ? ORDER BY "
                                              "f.CODIGO")
                                   .arg(codPost));
    periodo(q).liga(criterios.minimo);
    while (q.proxima()) {
        Rosto l;
        l.codigo = q.texto(0);
        l.nome = q.texto(1);
        l.morada = q.texto(2);
        l.codigoPostal = q.texto(3);
        l.localidade = q.texto(4);
        l.telefone = q.texto(5);
        l.contribuinte = q.texto(6);
        l.escolhido = escolhido(l.codigo);
        r.rosto.push_back(std::move(l));
    }
    return r;
}

} // namespace MapaRecapitulativo
