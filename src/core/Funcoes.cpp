/*
 * Holds independent helpers for padding, month names, list searches, hours and file names. The
 * search rests on a chain of its own: ProcuraNaMatriz asks iguais about each row, and iguais turns
 * numbers into exact amounts through comoMontante before comparing them. PreencheMeses fills the
 * shared list NomesMeses, which holds nothing from here until it is called.
 */
#include "core/Funcoes.h"

#include "core/EDivDatas.h"
#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/ValorNumerico.h"

#include <QLoggingCategory>

QString PreencheEsquerda(const QString& texto, int16_t& largura, QString& preenchimento)
{
    if (preenchimento.isEmpty())
        preenchimento = QStringLiteral("0");
    const QString t = texto.trimmed();
    // A width of 3 turns "7" into "007"; with "1234" the width itself becomes 4, which also keeps
    // the fill count below from going negative.
    if (largura < t.size())
        largura = int16_t(t.size());
    return QString(largura - t.size(), preenchimento.front()) + t;
}

QString PreencheEsquerda(const QString& texto, int largura, const QString& preenchimento)
{
    // Clamped before the narrowing to 16 bits, where a larger number would change value. A
    // negative width becomes 0 and adds no fill.
    int16_t l = int16_t(std::clamp(largura, 0, 32767));
    QString p = preenchimento;
    return PreencheEsquerda(texto, l, p);
}

void PreencheMeses()
{
    // The empty first element puts month m at index m.
    NomesMeses = QStringList{QString()};
    for (int m = 1; m <= 12; ++m)
        NomesMeses << EDivDatas().Meses(m, true);
}

namespace {

// A number as an exact amount where it can be one, for comparing.
std::optional<Montante> comoMontante(const QVariant& v)
{
    switch (tipoNumero(v)) {
    case TipoNumero::Montante:
        return v.value<Montante>();
    case TipoNumero::Real:
        // Four decimals absorb binary rounding: 0.1 + 0.2 and 0.3 both become "0.3000".
        return Montante::deTexto(QString::number(v.toDouble(), 'f', 4));
    case TipoNumero::Inteiro:
        if (const auto n = inteiroExacto(v)) {
            try {
                return Montante::deUnidades(*n);
            } catch (const std::overflow_error&) {
            }
        }
        return std::nullopt;
    case TipoNumero::Nenhum:
        break;
    }
    return std::nullopt;
}

bool iguais(const QVariant& a, const QVariant& b)
{
    const bool vazioA = a.isNull() || !a.isValid();
    const bool vazioB = b.isNull() || !b.isValid();
    // Null matches Null or an empty text, but not 0.
    if (vazioA || vazioB) {
        const auto vazioOuTextoVazio = [](const QVariant& v, bool vazio) {
            return vazio || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        };
        return vazioOuTextoVazio(a, vazioA) && vazioOuTextoVazio(b, vazioB);
    }
    if (ehNumero(a) && ehNumero(b)) {
        const auto ma = comoMontante(a);
        const auto mb = comoMontante(b);
        if (ma && mb)
            return *ma == *mb;
        return a.toDouble() == b.toDouble();
    }
    const bool textoA = a.typeId() == QMetaType::QString;
    const bool textoB = b.typeId() == QMetaType::QString;
    if (textoA && textoB)
        return a.toString() == b.toString();
    // A number and a text: equal only when the text reads as that number.
    if ((textoA && ehNumero(b)) || (textoB && ehNumero(a))) {
        const auto lido = Montante::deTexto((textoA ? a : b).toString());
        const auto numero = comoMontante(textoA ? b : a);
        // A text that does not read as an amount matches no number.
        return lido && numero && *lido == *numero;
    }
    return a == b;
}

} // namespace

int ProcuraNaMatriz(const QVariant& valor, const QList<QVariantList>& matriz, int coluna)
{
    for (qsizetype i = 0; i < matriz.size(); ++i) {
        // Rows too short for the column are skipped, and a negative column matches nothing.
        if (coluna >= 0 && coluna < matriz[i].size() && iguais(matriz[i][coluna], valor))
            return int(i);
    }
    return -1;
}

void MudaResolucaoEcran(int32_t largura, int32_t altura)
{
    qInfo("Mudança de resolução para %dx%d não efectuada: o programa não altera o ecrã.", largura, altura);
}

QString FormataHora(const QString& hora)
{
    const QStringList partes = hora.split(u':');
    if (partes.size() < 2)
        return {};
    // "9:5" gives 09 and 05 around the separator; a third part, such as seconds, is dropped, and a
    // part longer than two characters stays whole.
    return partes[0].trimmed().rightJustified(2, u'0') + SepHora + partes[1].trimmed().rightJustified(2, u'0');
}

QString LimpaNomeFicheiro(const QString& nome)
{
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString r = nome;
    for (QChar& c : r) {
        // One blank for each character, so the length of the name does not change.
        if (proibidos.contains(c))
            c = u' ';
    }
    return r;
}
