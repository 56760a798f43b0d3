/*
 * Writes an amount from its raw count of ten-thousandths, in integer arithmetic, so that no digit
 * is lost to floating point.
 */
#include "printing/FormataMontante.h"

#include "core/MainMod.h"

#include <QtGlobal>

QString FormataMontante(Montante valor, int casas)
{
    casas = qBound(0, casas, 4);
    // Rounded before the sign is read, so that -0,001 with 2 decimals prints "0,00" without a
    // minus.
    const Montante arredondado = valor.arredonda(casas);
    const bool negativo = arredondado.negativo();
    // The magnitude, unsigned so that even the most negative amount has one.
    const uint64_t bruto = negativo ? uint64_t(0) - uint64_t(arredondado.bruto()) : uint64_t(arredondado.bruto());
    uint64_t escala = 1;
    for (int i = casas; i < 4; ++i)
        escala *= 10;
    // With 2 decimals, 12345675000 / 100 gives 123456750 hundredths, split below into 1234567 and
    // 50.
    const uint64_t unidades = bruto / escala;
    uint64_t divisor = 1;
    for (int i = 0; i < casas; ++i)
        divisor *= 10;

    const QString inteiros = QString::number(unidades / divisor);
    const QString milhares = SimboloMilhares.isEmpty() ? QStringLiteral(".") : SimboloMilhares;
    const QString decimal = SimboloDecimal.isEmpty() ? QStringLiteral(",") : SimboloDecimal;
    const int grupo = AgrupamentoDigitos.toInt() > 0 ? AgrupamentoDigitos.toInt() : 3;

    QString texto;
    for (qsizetype i = 0; i < inteiros.size(); ++i) {
        // Seven digits in groups of 3 get separators before the second and the fifth.
        if (i > 0 && (inteiros.size() - i) % grupo == 0)
            texto += milhares;
        texto += inteiros[i];
    }
    if (casas > 0)
        texto += decimal + QStringLiteral("%1").arg(unidades % divisor, casas, 10, QChar(u'0'));
    return negativo ? u'-' + texto : texto;
}
