#include "reports/DiarioFolhas.h"

#include "reports/Periodo.h"

#include "core/InstrucaoDirecta.h"
#include "core/SinalAfecta.h"
#include "core/TextosRepetidos.h"

namespace DiarioFolhas {

std::vector<Folha> folhas(QSqlDatabase& db, const Criterios& criterios)
{
    // Every line is read: one of another kind between two of a sheet still
    // ends the sheet's run when its number differs.
    InstrucaoDirecta q(db, QStringLiteral("SELECT %1, natureza, datafolha, afecta, valor, conta, centrocusto, "
                                          "fornecedor, tipfact, numfact FROM movfolha ORDER BY %1, rowid")
                               .arg(criterios.ordenados ? QStringLiteral("numord") : QStringLiteral("numfolha")));
    Periodo periodo(criterios.dataInicial, criterios.dataFinal);
    TextosRepetidos contas, centros, fornecedores;
    // A sheet's lines repeat its number and date, and a few kinds of afecta
    // serve every line: each is made once, not once a line.
    ValorCorrente<std::pair<QString, QString>> numeros; // as stored, trimmed
    ValorCorrente<QString> datas;
    QHash<QByteArray, int> sinais;
    std::vector<Folha> r;
    QString corrida; // the open run's number, trimmed
    bool emCurso = false;
    while (q.proxima()) {
        const auto& [numero, aparado] =
            numeros(q, 0, [](const QString& n) { return std::pair(n, n.trimmed()); });
        if (emCurso && aparado != corrida)
            emCurso = false;
        const bool ordenado = q.bytes(1) == QByteArrayView("O");
        const QString& data = datas(q, 2);
        if (ordenado != criterios.ordenados || !periodo.contem(data))
            continue;
        if (!emCurso) {
            r.push_back({numero, data, {}, Montante()});
            corrida = aparado;
            emCurso = true;
        }
        Linha l;
        l.valor = q.montante(4) * porBytes(sinais, q, 3, [](const QString& a) { return sinalAfecta(a, 1); });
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
        Folha& folha = r.back();
        folha.soma += l.valor;
        folha.linhas.push_back(std::move(l));
    }
    return r;
}

} // namespace DiarioFolhas
