/*
 * Answers printer and disk queries, waits while events are processed, and prints cheques. For a
 * cheque, ImpCheques has TextosCheque build the positioned texts, sizes the page of the default
 * printer and lets DesenhaCheques draw the copies. Positions stay in millimetres until
 * DesenhaCheques turns them into device dots. A missing printer gives a message and false, while
 * an unreadable date or a failed print job is thrown to the caller.
 */
#include "controls/EDivSistema.h"

#include "controls/EDiv.h"

#include "controls/Dialogo.h"
#include "core/MainMod.h"
#include "core/TextoImpresso.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <stdexcept>

namespace {

// The most characters the first line of the amount in words may hold.
constexpr int LarguraExtenso = 48;

// The cheque's date: the stored form or the regional one.
QDate leData(const QString& texto)
{
    const QString t = texto.trimmed();
    // The first format that parses wins, so the regional one settles an ambiguous text before the
    // fixed day-first ones: with "MM/dd/yyyy" as the regional format, "03/04/2024" is 4 March, not
    // 3 April.
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd"), FormatoDataCurta, QStringLiteral("dd-MM-yyyy"),
                                   QStringLiteral("dd/MM/yyyy"), QStringLiteral("d-M-yyyy"), QStringLiteral("d/M/yyyy")}) {
        if (formato.isEmpty())
            continue;
        const QDate d = QDate::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    throw std::invalid_argument("data do cheque inválida");
}

double numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

bool EDivSistema::GetPrinterSettings(const QString& szPrinterName, int32_t hdc, int16_t& PaperSize,
                                     int16_t& PaperOrientation) const
{
    Q_UNUSED(hdc);
    // Both outputs are cleared first, so a caller that ignores the false result finds zeros and
    // not old values.
    PaperSize = 0;
    PaperOrientation = 0;
    const QPrinterInfo info = QPrinterInfo::printerInfo(szPrinterName);
    if (info.isNull())
        return false;
    QPrinter impressora(info);
    PaperSize = int16_t(info.defaultPageSize().windowsId());
    // 2 stands for landscape and 1 for anything else.
    PaperOrientation = impressora.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    return true;
}

void EDivSistema::Espera(int16_t NSec) const
{
    if (NSec <= 0)
        return;
    const qint64 inicio = QDateTime::currentSecsSinceEpoch();
    // Whole clock seconds are compared, so a wait of 3 begun at 10.9 ends as the clock reaches 13,
    // after about 2.1 seconds. The time limit, here 4000 ms, ends the wait even if the system
    // clock is set back meanwhile.
    esperaAte([inicio, NSec] { return QDateTime::currentSecsSinceEpoch() - inicio >= NSec; }, (NSec + 1) * 1000);
}

void EDivSistema::esperaAte(const std::function<bool()>& feito, int milissegundos) const
{
    const QDeadlineTimer prazo(milissegundos);
    if (!QCoreApplication::instance()) {
        // The condition is asked after a first sleep, so even one that already holds costs a
        // round.
        do
            QThread::msleep(10);
        while (!feito() && !prazo.hasExpired());
        return;
    }
    // The pulse wakes the wait to ask `feito` again when no event comes.
    QTimer pulso;
    pulso.start(10);
    // User input is held back, so keys and clicks cannot start other work during the wait, but
    // timers and other events still run their handlers. WaitForMoreEvents sleeps between events
    // instead of spinning.
    do
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    while (!feito() && !prazo.hasExpired());
}

void EDivSistema::MudaResolucao(int32_t Comprimento, int32_t Altura) const
{
    qInfo("Pedido de resolução %dx%d ignorado: o ecrã fica como está", Comprimento, Altura);
}

QString EDivSistema::FillListaPrinterPaperSize() const
{
    return QStringLiteral("9:A4 210x297mm;40:Letter 8.5x12;1:Letter 8.5x11;3:Tabloid 11x17;11:A5 148x210;256:Definido;");
}

bool EDivSistema::SetImpressoraDefault(const QString& PrinterName) const
{
    Q_UNUSED(PrinterName);
    return false;
}

double EDivSistema::FreeSpace(const QString& strDisco, int32_t enumUnidades) const
{
    const QStorageInfo disco(strDisco);
    // A drive that is unknown or not ready reports 0, the same as a full one.
    if (!disco.isValid() || !disco.isReady())
        return 0;
    const double livres = double(disco.bytesFree());
    switch (enumUnidades) {
    case 0: return livres;
    case 1: return livres / 1024;
    case 2: return livres / 1024000;
    default: return 0;
    }
}

void EDivSistema::Bip(int32_t Frequency, int32_t Duration) const
{
    Q_UNUSED(Frequency);
    Q_UNUSED(Duration);
    QApplication::beep();
}

std::vector<EDivSistema::TextoCheque>
EDivSistema::TextosCheque(Montante SValor, int32_t xValor, int32_t yValor, const QString& sLocEmi, int32_t xLocEmi,
                          int32_t yLocEmi, const QString& sData, const QString& xData, const QString& yData,
                          int32_t xExtenso, int32_t yExtenso, const QString& sOrdem, int32_t xOrdem, int32_t yOrdem)
{
    const QString extenso = ValorPorExtenso(SValor).trimmed();
    QString linha1 = extenso;
    QString linha2;
    if (extenso.size() > LarguraExtenso) {
        // Cut after the last blank within the width; the blank stays on the first line.
        const qsizetype branco = extenso.lastIndexOf(u' ', LarguraExtenso - 1);
        // With a blank at index 45 the first line takes 46 characters. With none in the first 48,
        // branco is -1: the first line stays empty and mid(0) puts the whole text on the second.
        linha1 = branco < 0 ? QString() : extenso.left(branco + 1);
        linha2 = extenso.mid(branco + 1);
    }
    const QDate data = leData(sData);
    // Day and month have no leading zeros, and the gaps are part of the layout: 5 March 2024 gives
    // "5   3  2024".
    const QString dataTexto = QStringLiteral("%1   %2  %3").arg(data.day()).arg(data.month()).arg(data.year(), 4, 10,
                                                                                               QLatin1Char('0'));
    // The second line of the amount in words sits 5 mm below the first. When it is empty it stays
    // in the list, and DesenhaCheques skips it.
    return {
        {double(xValor), double(yValor), Diversos.FDNum(SValor, 2)},
        {double(xLocEmi), double(yLocEmi), sLocEmi},
        {numero(xData), numero(yData), dataTexto},
        {double(xOrdem), double(yOrdem), sOrdem},
        {double(xExtenso), double(yExtenso), linha1},
        {double(xExtenso), double(yExtenso) + 5, linha2},
    };
}

void EDivSistema::DesenhaCheques(QPagedPaintDevice& destino, const std::vector<TextoCheque>& textos, int16_t nVias)
{
    // Returns before the painter begins, so asking for no copies starts no print job.
    if (nVias < 1)
        return;
    QPainter p;
    if (!p.begin(&destino))
        throw std::runtime_error("Erro de Impressora");
    // Dots per millimetre, from 25.4 mm to the inch: at 600 dpi, 10 mm is about 236 dots.
    const double pontosX = destino.logicalDpiX() / 25.4;
    const double pontosY = destino.logicalDpiY() / 25.4;
    for (int via = 0; via < nVias; ++via) {
        // begin already opens the first page, so a new one is asked for from the second copy on,
        // which leaves no blank page at the end.
        if (via > 0 && !destino.newPage())
            throw std::runtime_error("Erro de Impressora");
        for (const TextoCheque& t : textos) {
            if (t.texto.isEmpty())
                continue;
            p.drawText(QRectF(t.x * pontosX, t.y * pontosY, destino.width(), destino.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.texto);
        }
    }
    // The end of painting is checked too, so a job that fails to finish is reported like one that
    // fails to start.
    if (!p.end())
        throw std::runtime_error("Erro de Impressora");
}

bool EDivSistema::ImpCheques(float Alt_cm, float Comp_cm, Montante SValor, int32_t xValor, int32_t yValor,
                             const QString& sLocEmi, int32_t xLocEmi, int32_t yLocEmi, const QString& sData,
                             const QString& xData, const QString& yData, int32_t xExtenso, int32_t yExtenso,
                             const QString& sOrdem, int32_t xOrdem, int32_t yOrdem, int16_t nVias,
                             const QString& NFont, bool FBold, float FSize) const
{
    Q_UNUSED(NFont);
    Q_UNUSED(FBold);
    Q_UNUSED(FSize);
    // Built before the printer is looked up, so an unreadable date throws before any job is
    // opened.
    const std::vector<TextoCheque> textos = TextosCheque(SValor, xValor, yValor, sLocEmi, xLocEmi, yLocEmi, sData,
                                                         xData, yData, xExtenso, yExtenso, sOrdem, xOrdem, yOrdem);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        Dialogo::mensagem(Dialogo::Icone::Aviso,
                          QStringLiteral("Não existe nenhuma impressora instalada. O cheque não foi impresso."));
        return false;
    }
    QPrinter impressora(info, QPrinter::HighResolution);
    // 567 twips to the centimetre, in whole twips; 1440 twips to the inch.
    const double alturaTwips = qRound(Alt_cm * 567.0);
    const double larguraTwips = qRound(Comp_cm * 567.0);
    // A width of 15 cm is 8505 twips, or 5.90625 inches. ExactMatch keeps these measures instead
    // of moving to a standard size close to them.
    impressora.setPageSize(QPageSize(QSizeF(larguraTwips / 1440.0, alturaTwips / 1440.0), QPageSize::Inch,
                                     QStringLiteral("Cheque"), QPageSize::ExactMatch));
    impressora.setPageOrientation(QPageLayout::Portrait);
    DesenhaCheques(impressora, textos, nVias);
    return true;
}
