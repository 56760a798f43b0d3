/*
 * Turns dates between the stored "yyyy-mm-dd" text, the regional short format and Portuguese
 * wording, and checks what a user types. Typed text has two readers: leData splits it by the order
 * of the format's letters and returns a refusal reason, while formataData cuts it by its length
 * and fills its reference parameters. Both pad day and month and let diaReal decide whether the
 * date exists. In the other direction daBD parses stored text and escreve prints it through a
 * format. The class holds no data of its own, so GData, GDiaMes and CreateStrPos depend on
 * FormatoDataCurta being filled beforehand.
 */
#include "core/EDivDatas.h"

#include "core/MainMod.h"
#include "core/ValoresRegionais.h"

#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

namespace {

// Indexed from 0 while callers count months from 1, hence the Index - 1 in Meses and MesesStr. The
// names are read back with fromUtf8, so the accented ones need UTF-8 bytes here.
const std::array<const char*, 12> MesesCompletos = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                                    "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
const std::array<const char*, 12> MesesCurtos = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                 "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
// The week starts on Sunday: Dias takes 1 for "Domingo" and 7 for "Sábado".
const std::array<const char*, 7> DiasCompletos = {"Domingo", "Segunda Feira", "Terça Feira", "Quarta Feira",
                                                  "Quinta Feira", "Sexta Feira", "Sábado"};
const std::array<const char*, 7> DiasCurtos = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

QString naoDefinido(int n) { return QString::number(n) + QStringLiteral(" - Não Defenido"); }

// The number a text begins with: leading digits after blanks; none is 0.
int valorInicial(const QString& t)
{
    const QString s = t.trimmed();
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            break;
        // Stops before the next multiplication could overflow an int. The result can't pass
        // 1000009, which is still far outside the ranges that callers test.
        if (v > 100000)
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Left-pads with "0"; a longer text is not cut.
QString zerar(const QString& t, int largura) { return t.rightJustified(largura, u'0'); }

// Year, month and day name a real day of the calendar.
bool diaReal(const QString& ano, const QString& mes, const QString& dia)
{
    // The digit test comes first because valorInicial accepts "1a" as 1. A digit string too long
    // for an int makes toInt give 0, which the lower bounds then refuse.
    if (!soDigitos(ano) || !soDigitos(mes) || !soDigitos(dia))
        return false;
    const int a = ano.toInt();
    const int m = mes.toInt();
    const int d = dia.toInt();
    return a >= 1 && a <= 9999 && QDate::isValid(a, m, d);
}

} // namespace

// Collapses each run of equal letters into one and drops separators and blanks: "dd-MM-yyyy"
// becomes "dMy", then "DMY". An "a" for the year ends up as "Y". The result has three letters only
// for a well-formed format, so leData checks it before indexing.
QString EDivDatas::ordemData(const QString& formato, const QString& separador)
{
    if (formato.isEmpty())
        return {};
    // Seeding with the first character keeps codigo.back() valid in the loop; that character is
    // then skipped there as a repeat.
    QString codigo = formato.left(1);
    for (QChar c : formato) {
        if (QString(c) == separador || c == u' ')
            continue;
        if (c != codigo.back())
            codigo += c;
    }
    return codigo.toUpper().replace(u'A', u'Y');
}

// Blank text returns with no refusal and an empty data, so a caller must tell "nothing typed" from
// "accepted" by looking at data as well as recusa.
EDivDatas::LeituraData EDivDatas::leData(const QString& texto, const QString& formato, const QString& separador,
                                         const QDate& hoje)
{
    LeituraData r;
    if (texto.trimmed().isEmpty())
        return r;
    QString ordem = ordemData(formato, separador);
    // A format the start-up did not correct reads in the Portuguese order.
    if (ordem.size() != 3 || !ordem.contains(u'D') || !ordem.contains(u'M') || !ordem.contains(u'Y'))
        ordem = QStringLiteral("DMY");

    QStringList partes;
    if (separador.isEmpty() || !texto.contains(separador)) {
        const int posAno = int(ordem.indexOf(u'Y'));
        // Widths follow the place of the year, so "05032007" in DMY gives 05, 03 and 2007, and
        // "20070305" in YMD gives 2007, 03 and 05.
        const std::array<int, 3> larguras = posAno == 0   ? std::array<int, 3>{4, 2, 2}
                                            : posAno == 1 ? std::array<int, 3>{2, 4, 2}
                                                          : std::array<int, 3>{2, 2, 4};
        const QString oito = texto.left(8);
        int inicio = 0;
        for (int l : larguras) {
            // A short text runs out of characters and leaves the later pieces empty: "5" in DMY
            // fills the day alone, and month and year come from hoje below.
            partes << oito.mid(inicio, l).trimmed();
            inicio += l;
        }
    } else {
        const QStringList pedacos = texto.split(separador);
        // value() gives an empty string past the end, so "5-3" also takes the current year. Pieces
        // after the third are ignored.
        for (int i = 0; i < 3; ++i)
            partes << pedacos.value(i).trimmed();
    }

    QString dia;
    QString mes;
    QString ano;
    for (int i = 0; i < 3; ++i) {
        const QChar letra = ordem[i];
        (letra == u'D' ? dia : letra == u'M' ? mes : ano) = partes[i];
    }
    // Must run before the padding, which would turn an empty piece into "00" and have it refused
    // instead of filled in.
    if (dia.isEmpty())
        dia = QString::number(hoje.day());
    if (mes.isEmpty())
        mes = QString::number(hoje.month());
    if (ano.isEmpty())
        ano = QString::number(hoje.year());
    dia = zerar(dia, 2);
    mes = zerar(mes, 2);
    ano = zerar(ano, 4);

    // A coarse range test that gives its own refusal. Trailing letters pass here, since "5x"
    // counts as 5, and are caught by diaReal further down.
    for (QChar letra : ordem) {
        bool bom = true;
        if (letra == u'D')
            bom = valorInicial(dia) >= 1 && valorInicial(dia) <= 31;
        else if (letra == u'M')
            bom = valorInicial(mes) >= 1 && valorInicial(mes) <= 12;
        else
            bom = valorInicial(ano) != 0;
        if (!bom) {
            r.recusa = LeituraData::ForaDoIntervalo;
            return r;
        }
    }

    r.composta = ano + u'-' + mes + u'-' + dia;
    // The length test refuses "02007", which diaReal would read as 2007. With exactly four digits,
    // comparing the year as text gives the same answer as comparing numbers.
    if (!diaReal(ano, mes, dia) || ano.size() != 4 || ano < QStringLiteral("1000")) {
        r.recusa = LeituraData::DiaInexistente;
        return r;
    }
    r.data = r.composta;
    return r;
}

QString EDivDatas::mensagemRecusa(const LeituraData& leitura, const QString& formato)
{
    switch (leitura.recusa) {
    case LeituraData::ForaDoIntervalo:
        return QStringLiteral("Data Inválida de Acordo com o formato de data existente no  Painel de Control (")
               + formato + u')';
    case LeituraData::DiaInexistente:
        return QStringLiteral("Data Invalida\r") + leitura.composta;
    case LeituraData::Nenhuma:
        break;
    }
    // Reached when nothing was refused; the message is then empty.
    return {};
}

// Two different failures: text of another shape gives nullopt, while "2007-02-31" has the right
// shape and gives an optional holding an invalid QDate. Callers must test both.
std::optional<QDate> EDivDatas::daBDExacta(QStringView t)
{
    // Qt's parser of a format costs some microseconds a date, and listings
    // read thousands.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 5, 8};
    const int tamanho[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = inicio[p]; i < inicio[p] + tamanho[p]; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            partes[p] = partes[p] * 10 + (c - u'0');
        }
    return QDate(partes[0], partes[1], partes[2]);
}

// Cutting to ten characters drops the time of a stored date-and-time. A text of the exact shape is
// settled by daBDExacta even when its day doesn't exist, so the slower parsers see other shapes
// only.
QDate EDivDatas::daBD(const QString& texto)
{
    const QString t = texto.trimmed();
    if (const std::optional<QDate> d = daBDExacta(QStringView(t).left(10)))
        return *d;
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // Accepts months and days without a leading zero, such as "2007-3-5", whose eight characters
    // are the shortest form with a four-digit year.
    if (!d.isValid() && t.size() >= 8)
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-M-d"));
    return d;
}

// Works on runs of the same letter, ignoring case, so "m" and "M" both mean the month. One d or m
// prints without a zero, a longer run with two digits; up to two year letters print two digits,
// more print four. 2007-03-05 through "d/mm/yy" gives "5/03/07".
QString EDivDatas::escreve(const QDate& data, const QString& formato)
{
    if (!data.isValid())
        return {};
    QString r;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato[i].toLower();
        qsizetype n = 1;
        // The run length also moves i forward, so it must be at least 1 or the loop would not end.
        while (i + n < formato.size() && formato[i + n].toLower() == c)
            ++n;
        if (c == u'd')
            r += n == 1 ? QString::number(data.day()) : zerar(QString::number(data.day()), 2);
        else if (c == u'm')
            r += n == 1 ? QString::number(data.month()) : zerar(QString::number(data.month()), 2);
        else if (c == u'y' || c == u'a')
            r += n <= 2 ? zerar(QString::number(data.year() % 100), 2) : zerar(QString::number(data.year()), 4);
        else
            r += formato.mid(i, n);
        i += n;
    }
    return r;
}

QString EDivDatas::GData(const QString& strData) const
{
    if (strData.trimmed().isEmpty())
        return {};
    // Text that is no date becomes an invalid QDate in daBD, which escreve turns into an empty
    // string.
    return escreve(daBD(strData), FormatoDataCurta);
}

QString EDivDatas::GDiaMes(const QString& strData) const
{
    if (strData.trimmed().isEmpty())
        return {};
    return escreve(daBD(strData), formatoDiaMes(FormatoDataCurta));
}

// Finds the first run of year letters as the span from inicio to fim, then widens it over one
// neighbouring separator. In "dd-MM-yyyy" the span 6 to 10 grows back to 5 and leaves "dd-MM". A
// year in the middle loses the separator before it: "dd/yyyy/MM" gives "dd/MM". A format without a
// year is returned whole.
QString EDivDatas::formatoDiaMes(const QString& formato)
{
    const auto eAno = [](QChar c) { return c.toLower() == u'y' || c.toLower() == u'a'; };
    const auto eParte = [&eAno](QChar c) { return eAno(c) || c.toLower() == u'd' || c.toLower() == u'm'; };
    qsizetype inicio = 0;
    while (inicio < formato.size() && !eAno(formato[inicio]))
        ++inicio;
    if (inicio == formato.size())
        return formato;
    qsizetype fim = inicio;
    while (fim < formato.size() && eAno(formato[fim]))
        ++fim;
    // The separator after a leading year, else the one before it.
    if (inicio == 0) {
        while (fim < formato.size() && !eParte(formato[fim]))
            ++fim;
    } else {
        while (inicio > 0 && !eParte(formato[inicio - 1]))
            --inicio;
    }
    return formato.left(inicio) + formato.mid(fim);
}

QString EDivDatas::CreateStrPos() const { return ordemData(FormatoDataCurta, SepData); }

bool EDivDatas::FormataData(const QString& strData, QString& strFormatoO, QString& strDataTrocada,
                            QString& strDataCerta) const
{
    return formataData(strData, strFormatoO, strDataTrocada, strDataCerta, QDate::currentDate());
}

// Returns true with both results cleared for blank text. On a false return strDataCerta and
// strDataTrocada keep their old values, though an empty strFormatoO may already have been filled.
bool EDivDatas::formataData(const QString& strData, QString& strFormatoO, QString& strDataTrocada,
                            QString& strDataCerta, const QDate& hoje)
{
    if (strData.trimmed().isEmpty()) {
        strDataCerta.clear();
        strDataTrocada.clear();
        return true;
    }
    if (strFormatoO.isEmpty())
        strFormatoO = FormatoDataCurta.isEmpty() ? QStringLiteral("yyyy-mm-dd") : FormatoDataCurta;
    // The regional format writes the year with "a" where Windows had no "y".
    QString formato = strFormatoO.toLower();
    if (!formato.contains(u'y'))
        formato.replace(u'a', u'y');
    // These positions index the lowercase copy but are used on strFormatoO as well, so the changes
    // above must not alter the length.
    const qsizetype posY = formato.indexOf(u'y');
    const qsizetype posM = formato.indexOf(u'm');
    const qsizetype posD = formato.indexOf(u'd');
    const int nY = int(formato.count(u'y'));
    const int nM = int(formato.count(u'm'));
    const int nD = int(formato.count(u'd'));

    const QString hojeMes = zerar(QString::number(hoje.month()), 2);
    const QString hojeAno = QString::number(hoje.year());
    QString dia;
    QString mes;
    QString ano;
    switch (strData.size()) {
    case 10:
        // With ten characters the text is cut exactly where the format has its letters; the
        // separators typed are not compared with those of the format.
        if (posY < 0 || posM < 0 || posD < 0)
            return false;
        dia = strData.mid(posD, nD);
        mes = strData.mid(posM, nM);
        ano = strData.mid(posY, nY);
        break;
    case 8: {
        // Without separators the pieces stand where the format's letters do.
        QString letras;
        for (QChar c : formato) {
            if (c == u'd' || c == u'm' || c == u'y')
                letras += c;
        }
        const qsizetype d = letras.indexOf(u'd');
        const qsizetype m = letras.indexOf(u'm');
        const qsizetype y = letras.indexOf(u'y');
        if (d < 0 || m < 0 || y < 0)
            return false;
        dia = strData.mid(d, nD);
        mes = strData.mid(m, nM);
        ano = strData.mid(y, nY);
        break;
    }
    case 1:
        dia = strData;
        mes = hojeMes;
        ano = hojeAno;
        break;
    case 2:
        // Two digits are a day of the current month when they can be one, otherwise day and month:
        // "12" is day 12, "45" is 4 May.
        if (valorInicial(strData) > 31) {
            dia = strData.left(1);
            mes = strData.mid(1, 1);
        } else {
            dia = strData;
            mes = hojeMes;
        }
        ano = hojeAno;
        break;
    case 3:
        // The same choice on the first two digits: "311" is 31 January, "411" is 4 November.
        if (valorInicial(strData.left(2)) > 31) {
            dia = strData.left(1);
            mes = strData.mid(1, 2);
        } else {
            dia = strData.left(2);
            mes = strData.mid(2, 1);
        }
        ano = hojeAno;
        break;
    case 4:
        // Day comes before month here whatever the order in the format, as in the shorter cases.
        dia = strData.left(2);
        mes = strData.right(2);
        ano = hojeAno;
        break;
    default:
        return false;
    }

    const int m = valorInicial(mes);
    const int d = valorInicial(dia);
    // The floor of 1900 also guarantees a year of at least four digits, which is why the year is
    // not padded below.
    if (m < 1 || m > 12 || d < 1 || d > 31 || valorInicial(ano) < 1900)
        return false;
    dia = zerar(dia, 2);
    mes = zerar(mes, 2);
    if (!diaReal(ano, mes, dia))
        return false;

    strDataCerta = ano + u'-' + mes + u'-' + dia;
    QString trocada = strFormatoO;
    const auto sobrepoe = [&trocada](qsizetype pos, int letras, const QString& peca) {
        if (pos < 0)
            return;
        // Replaces exactly as many characters as it writes, so the string keeps its length and the
        // positions found earlier remain right for the next piece.
        const qsizetype n = std::min<qsizetype>({letras, peca.size(), trocada.size() - pos});
        trocada.replace(pos, n, peca.left(n));
    };
    sobrepoe(posD, nD, dia);
    sobrepoe(posM, nM, mes);
    sobrepoe(posY, nY, ano);
    strDataTrocada = trocada;
    return true;
}

// One date, corrente, moves forward through the three counts, each starting where the last one
// stopped. From 2005-01-31 to 2007-03-05: two years reach 2007-01-31, one month reaches
// 2007-02-28, and five days reach the end. A first date after the second gives three zeros; one
// that can't be parsed leaves the results untouched.
void EDivDatas::DivideDiasMesesAnos(const QString& strDataAMD1, const QVariant& strDataAMD2, Montante& Anos,
                                    Montante& Meses, Montante& Dias) const
{
    const QString fim = strDataAMD2.typeId() == QMetaType::QDate
                            ? strDataAMD2.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                            : strDataAMD2.toString();
    if (strDataAMD1.isEmpty() || fim.isEmpty())
        return;
    QDate corrente = daBD(strDataAMD1);
    if (!corrente.isValid())
        return;
    // Compared as stored text, whatever the regional separator.
    const auto conta = [&corrente, &fim](auto passo) {
        int64_t n = 0;
        for (;;) {
            const QDate seguinte = passo(corrente);
            // The order of text equals the order of dates in this form. An end with a time after
            // its date still includes that day, because the shorter text sorts first.
            if (!seguinte.isValid() || seguinte.toString(QStringLiteral("yyyy-MM-dd")) > fim)
                return n;
            corrente = seguinte;
            ++n;
        }
    };
    // The three counts must run in this order, since each changes corrente.
    Anos = Montante::deUnidades(conta([](const QDate& d) { return d.addYears(1); }));
    Meses = Montante::deUnidades(conta([](const QDate& d) { return d.addMonths(1); }));
    Dias = Montante::deUnidades(conta([](const QDate& d) { return d.addDays(1); }));
}

QString EDivDatas::DataExtenso(const QString& DataAMD) const
{
    if (DataAMD.trimmed().size() != 10)
        return {};
    const QString peca = DataAMD.mid(5, 2).trimmed();
    // A month that is no number names no date.
    if (!soDigitos(peca))
        return {};
    // The day keeps its leading zero, as in "05 de Março de 2007". A month such as 13 is not
    // refused: its place takes the "Não Defenido" text from Meses.
    return DataAMD.right(2) + QStringLiteral(" de ") + Meses(peca.toInt(), true) + QStringLiteral(" de ")
           + DataAMD.left(4);
}

QString EDivDatas::dataPorExtenso(const QString& dataAMD)
{
    const QString t = dataAMD.trimmed();
    const QDate data = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!data.isValid())
        return {};
    // Meses is not static, so a temporary object is made to call it.
    return QString::number(data.day()) + QStringLiteral(" de ") + EDivDatas().Meses(data.month(), true)
           + QStringLiteral(" de ") + t.left(4);
}

QString EDivDatas::Meses(int Index, bool Completo) const
{
    if (Index < 1 || Index > 12)
        return naoDefinido(Index);
    return QString::fromUtf8(Completo ? MesesCompletos[size_t(Index - 1)] : MesesCurtos[size_t(Index - 1)]);
}

QString EDivDatas::Dias(int Index, bool Completo) const
{
    if (Index < 1 || Index > 7)
        return naoDefinido(Index);
    return QString::fromUtf8(Completo ? DiasCompletos[size_t(Index - 1)] : DiasCurtos[size_t(Index - 1)]);
}

QString EDivDatas::MesesStr(int Mes) const
{
    // Unlike Meses, a number outside 1 to 12 gives an empty string and no placeholder.
    if (Mes < 1 || Mes > 12)
        return {};
    return QString::fromUtf8(MesesCompletos[size_t(Mes - 1)]);
}

// Minutes since midnight, with seconds dropped: "2007-03-05 14:30:45" gives 14 * 60 + 30 = 870. A
// value with no readable time gives 0, the same as midnight.
int32_t EDivDatas::DataToMinutes(const QVariant& mdata) const
{
    QTime t;
    if (mdata.typeId() == QMetaType::QTime) {
        t = mdata.toTime();
    } else if (mdata.typeId() == QMetaType::QDateTime) {
        t = mdata.toDateTime().time();
    } else {
        const QString s = mdata.toString().trimmed();
        // The part after the last blank is taken as the time, which skips a date in front of it.
        const QString hora = s.contains(u' ') ? s.section(u' ', -1) : s;
        for (const char* f : {"H:m:s", "H:m"}) {
            t = QTime::fromString(hora, QString::fromLatin1(f));
            if (t.isValid())
                break;
        }
    }
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

QVariant EDivDatas::Get_locale(int32_t LocalSetting) const
{
    const QString v = ValoresRegionais::ler(LocalSetting);
    // Keeps a null string distinct from an empty one: null becomes an invalid QVariant.
    return v.isNull() ? QVariant() : QVariant(v);
}

void EDivDatas::Set_locale(int32_t Setting, const QString& Symbol) const { ValoresRegionais::gravar(Setting, Symbol); }
