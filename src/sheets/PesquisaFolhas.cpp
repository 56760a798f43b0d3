/*
 * Reads movfolha once in number order and folds each run of lines into one candidate sheet.
 * PesquisaFolhas opens a sheet at its first line, lets every line of the run add to the total, the
 * months and the filter flags, and closes it when the number changes or the lines end; only the
 * close decides whether it is listed. The grouping rests on the ORDER BY: lines of one sheet that
 * came apart would be taken for several sheets.
 */
#include "sheets/PesquisaFolhas.h"

#include "core/EDivDatas.h"
#include "core/InstrucaoDirecta.h"
#include "core/SinalAfecta.h"

#include <QDate>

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
    // Called only after the size test below, since at() needs an index inside the text; -1 marks a
    // character that is no digit.
    const auto digito = [&](int i) { return texto.at(i).isDigit() ? texto.at(i).digitValue() : -1; };
    if (texto.size() == 10 && texto.at(4) == u'-' && texto.at(7) == u'-') {
        const int d[] = {digito(0), digito(1), digito(2), digito(3), digito(5), digito(6), digito(8), digito(9)};
        // "2024-03-15" gives the digits 2, 0, 2, 4, 0, 3, 1, 5 and so QDate(2024, 3, 15). A day
        // that does not exist, such as "2024-02-30", gives an invalid QDate.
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
    // Tested before the names are cut, so a lone month keeps its full name. With no month the list
    // is empty and join gives the empty text.
    if (nomes.size() == 1)
        return nomes.front();
    for (QString& n : nomes)
        n = n.left(3);
    return nomes.join(u'/');
}

std::vector<FolhaEncontrada> PesquisaFolhas(QSqlDatabase& db, const FiltroFolhas& filtro)
{
    const bool todas = filtro.natureza.isEmpty();
    // A column name cannot be bound as a parameter, so it goes into the text from these two
    // literals, while natureza itself is bound.
    const QString campo = filtro.natureza == u"O" ? QStringLiteral("numord") : QStringLiteral("numfolha");
    const QString colunas = QStringLiteral("SELECT %1, datafolha, aberto, afecta, datafact, valor, natureza, "
                                           "fornecedor, conta, tipfact, numfact, descv, avnum, avdat FROM movfolha ")
                                .arg(campo);
    // Every line of the year is read: straight from the engine's row, with
    // no QVariant a value on the way.
    InstrucaoDirecta q(db, todas ? colunas + QStringLiteral("ORDER BY numfolha, rowid")
                                 : colunas + QStringLiteral("WHERE natureza = ? ORDER BY %1, rowid").arg(campo));
    if (!todas)
        q.liga(filtro.natureza);
    const QDate inicio = EDivDatas::daBD(filtro.dataIni);
    const QDate fim = EDivDatas::daBD(filtro.dataFim);
    const bool filtraDatas = inicio.isValid() && fim.isValid();
    const bool porNumero = !filtro.numero.isEmpty() && filtro.numero != QualquerNumero;
    // A filter with an empty text is met by no line.
    const auto vazio = [](const std::optional<QString>& f) { return f && f->isEmpty(); };
    // Kept apart from the line flags, because a line whose stored field is empty would otherwise
    // equal the empty text and meet the filter.
    const bool algumVazio = vazio(filtro.fornecedor) || vazio(filtro.conta) || vazio(filtro.documento);
    const QString conta = filtro.conta ? filtro.conta->trimmed() : QString();

    std::vector<FolhaEncontrada> folhas;
    FolhaEncontrada folha;
    QString numeroCorrida; // the run's number, trimmed
    bool emCurso = false;
    bool noIntervalo = false;
    bool temFornecedor = false, temConta = false, temDocumento = false;
    std::bitset<12> meses;
    // Ends the open run and lists it if it passes. With a number asked for, the first line's
    // number is compared as stored, untrimmed, and the dates play no part.
    const auto fecha = [&] {
        if (!emCurso)
            return;
        emCurso = false;
        if (!temFornecedor || !temConta || !temDocumento || algumVazio)
            return;
        folha.meses = TextoMeses(meses);
        if (porNumero ? folha.numero == filtro.numero : noIntervalo)
            folhas.push_back(folha);
    };
    while (q.proxima()) {
        const QString numero = q.texto(0);
        if (!emCurso || numero.trimmed() != numeroCorrida) {
            fecha();
            // emCurso stays false here, so the next line is tested as a new start even if it has
            // the same number.
            if (todas && q.texto(6) == u"O")
                continue;
            // Number, date, aberto, avnum and avdat come from the first line alone; the empty
            // braces clear what the previous sheet added up.
            folha = {numero, q.texto(1), {}, q.texto(2), {}, q.texto(12), q.texto(13)};
            numeroCorrida = numero.trimmed();
            emCurso = true;
            noIntervalo = false;
            temFornecedor = !filtro.fornecedor;
            temConta = !filtro.conta;
            temDocumento = !filtro.documento;
            meses.reset();
        }
        if (!noIntervalo && (!filtraDatas || dentro(data(q.texto(1)), inicio, fim)))
            noIntervalo = true;
        if (!temFornecedor)
            temFornecedor = q.texto(7) == *filtro.fornecedor;
        if (!temConta)
            temConta = q.texto(8).trimmed() == conta;
        if (!temDocumento)
            temDocumento = q.texto(9) + q.texto(10) == *filtro.documento;
        // The withholding comes off before the sign: with liquido, valor 100, descv 10 and afecta
        // "-" add -90.
        const Montante valor = q.montante(5) - (filtro.liquido ? q.montante(11) : Montante());
        folha.total += valor * sinalAfecta(q.texto(3), filtro.sinalOutro);
        const QDate dataFactura = data(q.texto(4));
        if (dataFactura.isValid())
            meses.set(std::size_t(dataFactura.month() - 1));
    }
    // No change of number follows the last line, so the last sheet is closed here.
    fecha();
    return folhas;
}
