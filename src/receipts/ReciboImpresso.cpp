/*
 * Builds the printable content of a receipt, for a supplier or for the Treasury, from the lines of
 * one payment sheet. Both builders run junta with their own condition, line filter and amount
 * rule; it gathers the invoices, the sums by heading and the total, then lays out the text lines.
 * textosConfigura comes last because its sentence ends with that total. The two layout functions
 * cut or pad text to fixed widths, filling free room with asterisks.
 */
#include "receipts/ReciboImpresso.h"

#include "core/EDivDatas.h"
#include "core/EDivNumeros.h"
#include "core/Sql.h"
#include "core/TextoImpresso.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/Fornecedores.h"
#include "receipts/Recibos.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/RostoFolha.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

const QString Colunas = QStringLiteral("SELECT conta, afecta, valor, descv, numfact, datafact FROM movfolha ");

// Gathers the lines a statement gives: `taken` says whether a line counts,
// `valor` what it counts.
template <class Toma, class Valor>
void junta(ReciboImpresso& r, QSqlDatabase& db, const QString& sql, const QVariantList& parametros, Toma toma,
           Valor valor, bool contaCompleta)
{
    const EDivDatas datas;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        const QString afecta = Sql::texto(q.value(1));
        const Montante descv = Sql::montante(q.value(3));
        // A refused line leaves no trace: neither its invoice nor its heading reaches the receipt.
        if (!toma(descv))
            return;
        const Montante m = valor(afecta, Sql::montante(q.value(2)), descv);
        const QString conta = Sql::texto(q.value(0)).trimmed();
        r.facturas << Sql::texto(q.value(4)) + u'/' + datas.GData(Sql::texto(q.value(5)));
        // Lines of one trimmed heading are summed into one entry, in order of first appearance:
        // headings 10, 20, 10 with amounts 5, 3, 2 give 10 with 7, then 20 with 3.
        const auto rubrica = std::find_if(r.rubricas.begin(), r.rubricas.end(),
                                          [&conta](const ReciboImpresso::Rubrica& a) { return a.conta == conta; });
        if (rubrica == r.rubricas.end())
            r.rubricas.push_back({conta, m, RostoFolha::textosConta(conta, contaCompleta)});
        else
            rubrica->valor += m;
        r.total += m;
    });
    std::stable_sort(r.facturas.begin(), r.facturas.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    r.linhasFacturas = ReciboImpresso::facturasEmLinhas(r.facturas);
    r.linhasExtenso = ReciboImpresso::extensoEmLinhas(r.total);
}

// What both receipts take from configura, the sentence with the total.
void textosConfigura(ReciboImpresso& r, const ConfiguraFolha& c, const QString& frase)
{
    r.cab = c.cab;
    r.rodape = c.descRodapeRosto;
    r.frase = frase + u' ' + EDivNumeros().FDNum(r.total, 2);
}

} // namespace

ReciboImpresso ReciboImpresso::doFornecedor(QSqlDatabase& db, const QString& folha, const QString& fornecedor,
                                          const QString& numRecibo, const QString& rubrica, bool contaCompleta)
{
    ReciboImpresso r;
    r.folha = folha.trimmed();
    r.recibo = numRecibo.trimmed();
    junta(
        r, db,
        Colunas + QStringLiteral("WHERE numfolha = ? AND fornecedor = ? AND trim(conta) = ? ORDER BY rowid"),
        {folha, fornecedor, rubrica.trimmed()}, [](Montante) { return true; }, Recibos::liquido, contaCompleta);

    const std::optional<ConsultaFornecedor::Fornecedor> f = ConsultaFornecedor::procura(db, fornecedor);
    // Used when the supplier is not on file; p refers to it, so it must live as long as p.
    const ConsultaFornecedor::Fornecedor vazio;
    const ConsultaFornecedor::Fornecedor& p = f ? *f : vazio;
    r.nome = p.nome;
    r.morada = p.morada;
    r.contribuinte = p.contribuinte;
    r.localidade = p.local.trimmed() + QStringLiteral("     ") + p.codPost + QStringLiteral(" - ")
                   + Fornecedores::descricaoPostal(db, p.codPost);
    const ConfiguraFolha c = ConfiguraFolha::le(db);
    textosConfigura(r, c, c.descRecRosto);
    return r;
}

ReciboImpresso ReciboImpresso::daTesouraria(QSqlDatabase& db, const QString& numRec, const QString& numFolha)
{
    ReciboImpresso r;
    r.tesouraria = true;
    r.folha = numFolha.trimmed();
    r.recibo = numRec.trimmed();
    // Lines that withhold nothing are left out, invoices included; the amount ignores valor and
    // takes only the withholding.
    junta(
        r, db, Colunas + QStringLiteral("WHERE numfolha = ? ORDER BY rowid"), {numFolha},
        [](Montante descv) { return !descv.zero(); },
        [](const QString& afecta, Montante, Montante descv) { return Recibos::retido(afecta, descv); }, true);
    const ConfiguraFolha c = ConfiguraFolha::le(db);
    r.nome = Recibos::nomeTesourariaImpresso(c.local);
    r.morada = c.local;
    textosConfigura(r, c, c.descRecTesouRosto);
    return r;
}

QStringList ReciboImpresso::extensoEmLinhas(Montante total)
{
    QStringList linhas;
    for (const QString& l : LinhasPorExtenso(total, LarguraExtenso, QStringLiteral("."))) {
        // Every line but the last is widened to the full width: only the
        // last gets asterisks.
        const QString texto = linhas.isEmpty() ? l : l.trimmed();
        // Blank lines after the first are dropped; an empty first line stays and becomes a full
        // row of asterisks.
        if (!linhas.isEmpty() && texto.isEmpty())
            continue;
        linhas << l + QString(std::max<qsizetype>(0, LarguraExtenso - texto.size()), u'*');
    }
    if (linhas.isEmpty())
        linhas << QString(LarguraExtenso, u'*');
    return linhas;
}

QStringList ReciboImpresso::facturasEmLinhas(const QStringList& facturas)
{
    QString lista;
    for (const QString& f : facturas)
        lista += f + QStringLiteral(" , ");
    // The list's closing blank is not counted in n, so a padded line has LarguraFacturas + 1
    // characters, as Linha has. One 10-character invoice makes a list of 13 with n = 12, and 13 +
    // LarguraFacturas - 12 is that length.
    const qsizetype n = lista.trimmed().size();
    if (n <= LarguraFacturas)
        return {lista + QString(LarguraFacturas - n, u'*')};
    constexpr qsizetype Linha = LarguraFacturas + 1;
    QStringList linhas{lista.left(Linha)};
    // The rest goes without the closing " , ".
    const QString resto = lista.mid(Linha, std::max<qsizetype>(0, lista.size() - 3 - Linha));
    // The first line may already hold every invoice. The length of resto is then held at 0, since
    // mid takes a negative one as everything to the end, and an empty second line is added.
    if (resto.isEmpty())
        linhas << QString();
    // Cuts by count alone, so an invoice can be split between two lines; the last line gets no
    // asterisks.
    for (qsizetype i = 0; i < resto.size(); i += Linha)
        linhas << resto.mid(i, Linha);
    return linhas;
}
