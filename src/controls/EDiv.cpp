/*
 * Defines the shared Diversos object and the routines that put a message box on top of the core's
 * rounding and date rules. Input that is refused ends in a message and a plain fallback value,
 * such as zero or the date as it was given. Computed dates are written in the regional short
 * format and passed through FormataData, which fills in the text that is returned.
 */
#include "controls/EDiv.h"

#include "controls/Dialogo.h"
#include "core/MainMod.h"

#include <stdexcept>

EDiv Diversos;

Montante EDiv::Arredonda(Montante Num, int16_t NumCasas, int16_t Comp) const
{
    try {
        // The qualified name reaches the base class's rounding; without it this method would call
        // itself without end.
        return EDivNumeros::Arredonda(Num, NumCasas, Comp);
    } catch (const std::invalid_argument&) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("O Número de casas Decimais tem que ser  entre (0 e 4)"));
        return {};
    }
}

QString EDiv::pData(const QString& strData) const
{
    const LeituraData l = leData(strData, FormatoDataCurta, SepData, QDate::currentDate());
    if (l.recusa != LeituraData::Nenhuma)
        Dialogo::mensagem(Dialogo::Icone::Critico, mensagemRecusa(l, FormatoDataCurta));
    return l.data;
}

QString EDiv::DataAdd(const QString& Interval, int nDias, const QString& strData) const
{
    const QDate d = daBD(strData);
    QDate soma;
    const QString unidade = Interval.toLower();
    // An unreadable date or an unknown unit leaves soma invalid, which leads to the message below
    // and gives strData back unchanged.
    if (d.isValid()) {
        if (unidade == u"yyyy")
            soma = d.addYears(nDias);
        else if (unidade == u"q")
            soma = d.addMonths(3 * nDias);
        else if (unidade == u"m")
            soma = d.addMonths(nDias);
        else if (unidade == u"ww")
            soma = d.addDays(7LL * nDias);
        else if (unidade == u"d" || unidade == u"y" || unidade == u"w")
            soma = d.addDays(nDias);
    }
    QString formato = FormatoDataCurta;
    QString trocada;
    QString certa;
    if (soma.isValid() && FormataData(escreve(soma, FormatoDataCurta), formato, trocada, certa) && !certa.isEmpty())
        return certa;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Erro Interno ( DataAdd )"));
    return strData;
}

QString EDiv::GetDate() const
{
    QString formato = FormatoDataCurta;
    QString trocada;
    QString certa;
    if (FormataData(escreve(QDate::currentDate(), FormatoDataCurta), formato, trocada, certa))
        return certa;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Erro Interno ( GetDate )"));
    return {};
}

bool EDiv::IntToBool(int16_t MValor) const
{
    if (MValor == 0 || MValor == 1)
        return MValor == 1;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QString::fromUtf8("Esta Função só deve ser utilizada com valores de 1 e 0"));
    return false;
}
