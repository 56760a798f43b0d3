#include "sheetreports/DiarioFolhas.h"

#include "ledger/Periodo.h"

#include "core/InstrucaoDirecta.h"
#include "core/OrdemLinhas.h"
#include "core/SinalAfecta.h"
#include "core/TextosRepetidos.h"

#include <optional>

namespace DiarioFolhas {

std::vector<Folha> folhas(QSqlDatabase& db, const Criterios& criterios)
{
    // Every line is read: one of another kind between two of a sheet still
    // ends the sheet's run when its number differs. The lines are read in
    // the order they are stored and put in number order once read.
    InstrucaoDirecta q(db, QStringLiteral("SELECT %1, natureza, datafolha, afecta, valor, conta, centrocusto, "
                                          "fornecedor, tipfact, numfact, rowid FROM movfolha")
                               .arg(criterios.ordenados ? QStringLiteral("numord") : QStringLiteral("numfolha")));
    Periodo periodo(criterios.dataInicial, criterios.dataFinal);
    TextosRepetidos contas, centros, fornecedores;
    // A sheet's lines repeat its number and date, and a few kinds of afecta
    // serve every line: each is made once, not once a line.
    OrdemLinhas::Codigos numeros;
    ValorCorrente<QString> datas;
    ValoresPorBytes<int> sinais;
    // A line of the listing, or only its number: one of the other kind or
    // out of the period.
    struct Lida {
        OrdemLinhas::Codigos::Codigo numero = 0;
        bool impressa = false;
        QString data;
        Linha linha;
    };
    std::vector<Lida> lidas;
    std::vector<OrdemLinhas::Chave<1>> chaves;
    while (q.proxima()) {
        Lida& lida = lidas.emplace_back();
        lida.numero = numeros(q, 0);
        chaves.push_back({{lida.numero}, q.inteiro(10), quint32(chaves.size())});
        const bool ordenado = q.bytes(1) == QByteArrayView("O");
        const QString& data = datas(q, 2);
        if (ordenado != criterios.ordenados || !periodo.contem(data))
            continue;
        lida.impressa = true;
        lida.data = data;
        Linha& l = lida.linha;
        l.valor = q.montante(4) * sinais(q, 3, [](const QString& a) { return sinalAfecta(a, 1); });
        l.conta = contas(q, 5);
        l.centroCusto = centros(q, 6);
        l.fornecedor = fornecedores(q, 7);
        // Both values hold a text.
        if (!criterios.ordenados && !q.nulo(8) && !q.nulo(9)) {
            const QString tipo = q.texto(8);
            const QString documento = q.texto(9);
            if (!tipo.isEmpty() && !documento.isEmpty())
                l.documento = tipo + documento;
        }
    }
    const auto porNumero = numeros.postos(true);
    for (auto& c : chaves)
        c.postos = {porNumero[c.postos[0]]};
    OrdemLinhas::ordenaChaves(chaves);

    // The runs, in number order: the trimmed number of each code made once.
    std::vector<std::optional<QString>> aparados(porNumero.size());
    std::vector<Folha> r;
    QString corrida; // the open run's number, trimmed
    bool emCurso = false;
    for (const auto& c : chaves) {
        Lida& lida = lidas[c.linha];
        std::optional<QString>& aparado = aparados[lida.numero];
        if (!aparado)
            aparado = numeros[lida.numero].trimmed();
        if (emCurso && *aparado != corrida)
            emCurso = false;
        if (!lida.impressa)
            continue;
        if (!emCurso) {
            r.push_back({numeros[lida.numero], lida.data, {}, Montante()});
            corrida = *aparado;
            emCurso = true;
        }
        Folha& folha = r.back();
        folha.soma += lida.linha.valor;
        folha.linhas.push_back(std::move(lida.linha));
    }
    return r;
}

} // namespace DiarioFolhas
