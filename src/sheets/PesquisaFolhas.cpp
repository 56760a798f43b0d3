#include "sheets/PesquisaFolhas.h"

#include "core/EDivDatas.h"
#include "core/Sql.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace {

const QString QualquerNumero = QStringLiteral("0000000000");

// A bound that is not a date lets every line through, as does a line date
// that is none.
bool dentro(const QDate& linha, const QDate& inicio, const QDate& fim)
{
    if (!linha.isValid() || !inicio.isValid() || !fim.isValid())
        return true;
    return inicio <= linha && linha <= fim;
}

// A stored date read without a format parser: this runs once or twice for
// every line of the year. Other spellings go through the general reader.
QDate data(const QString& texto)
{
    const auto digito = [&](int i) { return texto.at(i).isDigit() ? texto.at(i).digitValue() : -1; };
    if (texto.size() == 10 && texto.at(4) == u'-' && texto.at(7) == u'-') {
        const int d[] = {digito(0), digito(1), digito(2), digito(3), digito(5), digito(6), digito(8), digito(9)};
        if (std::all_of(std::begin(d), std::end(d), [](int x) { return x >= 0; }))
            return QDate(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
    }
    return EDivDatas::daBD(texto);
}

} // namespace

QString TextoMeses(std::bitset<12> meses)
{
    const EDivDatas datas;
    QStringList nomes;
    for (int m = 1; m <= 12; ++m) {
        if (meses.test(std::size_t(m - 1)))
            nomes << datas.Meses(m, true);
    }
    if (nomes.size() == 1)
        return nomes.front();
    for (QString& n : nomes)
        n = n.left(3);
    return nomes.join(u'/');
}

std::vector<FolhaEncontrada> PesquisaFolhas(QSqlDatabase& db, const FiltroFolhas& filtro)
{
    const QString campo = filtro.natureza == u"F" ? QStringLiteral("numfolha") : QStringLiteral("numord");
    QSqlQuery q = Sql::executa(db,
                               QStringLiteral("SELECT %1, datafolha, aberto, afecta, datafact, valor FROM movfolha "
                                              "WHERE natureza = ? ORDER BY %1, rowid")
                                   .arg(campo),
                               {filtro.natureza});
    const QDate inicio = EDivDatas::daBD(filtro.dataIni);
    const QDate fim = EDivDatas::daBD(filtro.dataFim);
    const bool filtraDatas = inicio.isValid() && fim.isValid();
    const bool porNumero = !filtro.numero.isEmpty() && filtro.numero != QualquerNumero;

    std::vector<FolhaEncontrada> folhas;
    FolhaEncontrada folha;
    QString numeroCorrida; // the run's number, trimmed
    bool emCurso = false;
    bool noIntervalo = false;
    std::bitset<12> meses;
    const auto fecha = [&] {
        if (!emCurso)
            return;
        folha.meses = TextoMeses(meses);
        if (porNumero ? folha.numero == filtro.numero : noIntervalo)
            folhas.push_back(folha);
    };
    while (q.next()) {
        const QString numero = Sql::texto(q.value(0));
        if (!emCurso || numero.trimmed() != numeroCorrida) {
            fecha();
            folha = {numero, Sql::texto(q.value(1)), {}, Sql::texto(q.value(2)), {}};
            numeroCorrida = numero.trimmed();
            emCurso = true;
            noIntervalo = false;
            meses.reset();
        }
        if (!noIntervalo && (!filtraDatas || dentro(data(Sql::texto(q.value(1))), inicio, fim)))
            noIntervalo = true;
        const Montante valor = Sql::montante(q.value(5));
        folha.total += Sql::texto(q.value(3)) == u"-" ? -valor : valor;
        const QDate dataFactura = data(Sql::texto(q.value(4)));
        if (dataFactura.isValid())
            meses.set(std::size_t(dataFactura.month() - 1));
    }
    fecha();
    return folhas;
}
