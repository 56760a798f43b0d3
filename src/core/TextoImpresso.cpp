/*
 * Spells amounts in Portuguese words and lays text out in lines of fixed width. ValorPorExtenso
 * rounds the amount, has it written into a 12-place field, then walks the places left to right,
 * adding number words and the words that join them. LinhasPorExtenso hands that text to
 * JustificaTexto, which leaves its lines in the shared LinhasJustificadas, and returns them from
 * there. A later layout call may replace or empty those lines, so code that reads them directly
 * does so before the next one. ProximaLinhaTexto shares nothing with the rest and cuts one line
 * off a text per call.
 */
#include "core/TextoImpresso.h"

#include "core/MainMod.h"

#include <QStringList>

#include <array>
#include <stdexcept>

namespace {

// Indexed by digit; index 0 unused.
const char* const Unidades[] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
// Indexed by the units digit that follows a 1 in the tens: 5 gives "Quinze". A 0 there is "Dez",
// which ValorPorExtenso picks itself.
const char* const Dezenas1[] = {"",         "Onze",      "Doze",    "Treze",  "Catorze",
                                "Quinze",   "Dezasseis", "Dezassete", "Dezoito", "Dezanove"};
const char* const Dezenas[] = {"",          "Dez",      "Vinte",    "Trinta",  "Quarenta",
                               "Cinquenta", "Sessenta", "Setenta",  "Oitenta", "Noventa"};
// Index 1 is the form for 101 to 199; an exact hundred is "Cem", chosen in ValorPorExtenso.
const char* const Centenas[] = {"",           "Cento",      "Duzentos",  "Trezentos",  "Quatrocentos",
                                "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

QString P(const char* s) { return QString::fromUtf8(s); }

// The amount's digits, 1-based: positions 1 to 9 the whole euros in groups of
// three (millions, thousands, units), 10 the point, 11 and 12 the cents;
// leading places are blanks.
class Campo {
public:
    explicit Campo(const QString& texto) : t_(texto) {}
    QChar at(int posicao) const { return t_.at(posicao - 1); }
    int digito(int posicao) const { return at(posicao).digitValue(); }
    QString seccao(int de, int ate) const { return t_.mid(de - 1, ate - de + 1); }
    bool brancos(int de, int ate) const { return seccao(de, ate).trimmed().isEmpty(); }

private:
    QString t_;
};

// Expects an amount that is not negative: a sign would take up a place and the remainder for the
// cents would be negative as well.
QString digitosEmCampo(Montante m)
{
    // bruto() counts ten-thousandths, so after rounding to the cent the division is exact: 1.01 is
    // 10100, then 101 cents, then "1.01".
    const int64_t centimos = m.arredonda(2).bruto() / 100;
    const QString texto =
        QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
    // Nine whole digits, the point and two cents fill the 12 places; 1000000000.00 would need 13.
    if (texto.size() > 12)
        throw std::invalid_argument("valor por extenso acima de 999999999.99");
    return texto.rightJustified(12, u' ');
}

} // namespace

QString ValorPorExtenso(Montante valor)
{
    // What is written is the amount rounded to the cent: 0.004 is zero euros,
    // not an empty text, and -0.004 is not "Menos" anything.
    const Montante arredondado = valor.arredonda(2);
    const bool negativo = arredondado.negativo();
    const Montante m = arredondado.abs();
    const Campo c(digitosEmCampo(m));
    const QString centimos = c.seccao(11, 12);
    const int64_t euros = c.seccao(1, 9).trimmed().toLongLong();

    QString r;
    // Set by a place that wants no joining word after it, and cleared at the end of the turn so
    // that it does not reach the next place.
    bool semJuncao = false;
    for (int i = 1; i <= 12; ++i) {
        const QChar ch = c.at(i);
        if (ch == u'.') {
            if (euros == 1)
                r += QStringLiteral(" Euro");
            else if (euros > 1)
                r += QStringLiteral(" Euros");
            else if (m.zero())
                r += QStringLiteral(" Zero Euros");
            // Only joins cents to whole euros: 1.01 gets the " e ", while 0.50 is just "Cinquenta
            // Centimos".
            if (m > Montante::deUnidades(1) && centimos != QLatin1String("00"))
                r += QStringLiteral(" e ");
            continue;
        }
        if (ch == u' ')
            continue;
        const int d = c.digito(i);
        switch (i % 3) {
        case 1: // hundreds (1, 4, 7)
            if (d == 1) {
                if (c.seccao(i + 1, i + 2) != QLatin1String("00")) {
                    r += P("Cento");
                } else {
                    // After thousands or millions an exact hundred takes its own "e": 1100 gives
                    // "Mil e Cem Euros", 100 gives "Cem Euros".
                    r += i == 7 && !c.brancos(1, 6) ? P("e Cem") : P("Cem");
                    semJuncao = true;
                }
            } else if (d > 1) {
                r += P(Centenas[d]);
                semJuncao = c.seccao(i + 1, i + 2) == QLatin1String("00");
            } else {
                semJuncao = true;
            }
            break;
        case 2: // tens (2, 5, 8, 11)
            if (d == 1) {
                const int seguinte = c.digito(i + 1);
                r += seguinte == 0 ? P("Dez") : P(Dezenas1[seguinte]);
                ++i; // the units digit has been said; it only takes its joining word
            } else if (d > 1) {
                r += P(Dezenas[d]);
                semJuncao = c.digito(i + 1) == 0;
            } else {
                semJuncao = true;
            }
            break;
        default: // units (3, 6, 9, 12)
            if (d == 1) {
                if (i == 3 && c.brancos(1, 2)) {
                    r += QStringLiteral("Um Milhão ");
                    semJuncao = true;
                } else if (i == 6 && (c.seccao(4, 6) == QLatin1String("001") || c.brancos(1, 5))) {
                    // One thousand is "Mil" without "Um", alone or after millions (1001000); 21000
                    // does not come here and gives "Vinte e Um Mil".
                    r += QStringLiteral("Mil ");
                    semJuncao = true;
                } else {
                    r += P("Um");
                }
            } else if (d > 1) {
                r += P(Unidades[d]);
            } else if (i == 12 && centimos == QLatin1String("00")) {
                // Keeps " Centimos" off a whole amount. A final 0 after other cents still takes
                // it: 0.20 gives "Vinte Centimos".
                semJuncao = true;
            }
            break;
        }
        // A 0 in the units place of a group gets here too, so the group is still named: 20000
        // gives "Vinte" and then " Mil ".
        if (!semJuncao) {
            switch (i) {
            case 3:
                r += QStringLiteral(" Milhões ");
                break;
            case 6:
                // Whole millions read "Dois Milhões De Euros". With empty thousands but units
                // present, as in 2000500, neither word is added.
                if (c.seccao(4, 9) == QLatin1String("000000"))
                    r += QStringLiteral("De");
                else if (c.seccao(4, 6) != QLatin1String("000"))
                    r += QStringLiteral(" Mil ");
                break;
            case 9:
                break;
            case 12:
                r += centimos == QLatin1String("01") ? QStringLiteral(" Centimo") : QStringLiteral(" Centimos");
                break;
            default:
                r += QStringLiteral(" e ");
                break;
            }
        }
        semJuncao = false;
    }
    return negativo ? QStringLiteral("Menos ") + r : r;
}

bool JustificaTexto(int16_t largura1, int16_t largura2, const QString& texto, bool justificaUltima)
{
    qsizetype maior = 0;
    for (const QString& palavra : texto.split(u' '))
        maior = qMax(maior, palavra.size());
    if (maior > largura1 || maior > largura2)
        return false;

    constexpr int MaxLinhas = 6;
    QStringList linhas;
    auto guarda = [&linhas](const QString& linha) {
        if (linhas.size() == MaxLinhas)
            throw std::out_of_range("o texto não cabe em seis linhas");
        linhas << linha.trimmed();
    };
    auto largura = [&](qsizetype k) -> qsizetype { return k == 0 ? largura1 : largura2; };

    QString actual;
    for (const QChar ch : texto) {
        actual += ch;
        // A line closes at the first blank past its width less the longest word, so until then the
        // next word still fits. With width 20 and a longest word of 8, a line of 12 characters,
        // its blank included, can take one more word and reach 20.
        if (ch == u' ' && actual.size() > largura(linhas.size()) - maior) {
            guarda(actual);
            actual.clear();
        }
    }
    // Stores what follows the last cut, so an empty text gives one empty line.
    guarda(actual);

    for (qsizetype k = 0; k < linhas.size(); ++k) {
        if (k == linhas.size() - 1 && !justificaUltima)
            break;
        QString& linha = linhas[k];
        qsizetype faltam = largura(k) - linha.size();
        // A line without blanks must be skipped: the loop below would have nothing to double and
        // would never end.
        if (linha.isEmpty() || faltam <= 0 || !linha.contains(u' '))
            continue;
        // Each pass doubles a blank after every blank it meets, left first,
        // until the line is full.
        while (faltam > 0) {
            // With 3 places missing, "a b c" becomes "a  b  c" in the first pass and "a   b  c" in
            // the second.
            QString alargada;
            for (const QChar ch : linha) {
                alargada += ch;
                if (ch == u' ' && faltam > 0) {
                    alargada += u' ';
                    --faltam;
                }
            }
            linha = alargada;
        }
    }

    // Stored last, once every line has fitted; the empty item in front makes the first line number
    // 1.
    LinhasJustificadas = QStringList{QString()} + linhas;
    return true;
}

QStringList LinhasPorExtenso(Montante valor, int16_t largura, const QString& fim)
{
    LinhasJustificadas.clear();
    try {
        if (!JustificaTexto(largura, largura, ValorPorExtenso(valor) + fim, false))
            return {};
    } catch (const std::exception&) {
        // An amount too large to be spelled, or words beyond six lines.
        return {};
    }
    return LinhasJustificadas.mid(1);
}

QString ProximaLinhaTexto(const QString& texto, int16_t largura, QString& linha)
{
    // At 0 nothing would be taken and the remainder would equal the text, so a caller looping
    // until it is empty would never stop.
    if (largura < 1)
        throw std::invalid_argument("largura de linha inferior a 1");
    auto semBrancosAEsquerda = [](const QString& s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i) == u' ')
            ++i;
        return s.mid(i);
    };
    const QString inicio = texto.left(largura);
    // Texts typed here end their lines with a line feed alone; older texts
    // with a carriage return before it.
    const qsizetype quebra = inicio.indexOf(u'\n');
    if (quebra >= 0) {
        const bool comRetorno = quebra > 0 && inicio.at(quebra - 1) == u'\r';
        linha = semBrancosAEsquerda(inicio.left(comRetorno ? quebra - 1 : quebra));
        // linha has been written by now, so it must not be the same object as texto.
        return texto.mid(quebra + 1);
    }
    // Blanks go after the cut, so they use up width: "  abcd" at width 4 gives "ab" and leaves
    // "cd".
    linha = semBrancosAEsquerda(inicio);
    return texto.mid(largura);
}
