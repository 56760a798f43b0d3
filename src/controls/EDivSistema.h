#pragma once

#include "core/Montante.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPagedPaintDevice;

// The helper object's printer, display and system helpers, and the cheque
// printer.
class EDivSistema {
public:
    // Named colours, 0x00BBGGRR.
    static constexpr int32_t VERDE_ESCURO = 0x008000;
    static constexpr int32_t MAGNENTA = 0xFF00FF;
    static constexpr int32_t CINZENTO = 0xC0C0C0;
    static constexpr int32_t BRANCO = 0xFFFFFF;
    static constexpr int32_t PRETO = 0;
    static constexpr int32_t AMARELO = 0x00FFFF;
    static constexpr int32_t VERMELHO = 0x0000FF;
    static constexpr int32_t VERDE = 0x00FF00;
    static constexpr int32_t AZUL = 0xC00000;

    // The default paper-size code (9 for A4) and orientation (1 portrait,
    // 2 landscape) of the named printer; false, with both 0, when there is no
    // such printer. `hdc` is not used.
    bool GetPrinterSettings(const QString& szPrinterName, int32_t hdc, int16_t& PaperSize,
                            int16_t& PaperOrientation) const;

    // Waits until NSec whole seconds of the clock have gone by (between
    // NSec - 1 and NSec seconds); the windows repaint meanwhile but take no input.
    void Espera(int16_t NSec) const;

    // Runs the events that are not the user's (painting, timers, the
    // display's) at least once and then until `feito` answers true or
    // `milissegundos` have gone by; what the user types meanwhile waits.
    void esperaAte(const std::function<bool()>& feito, int milissegundos) const;

    // The program leaves the display as it is; the request is only logged.
    void MudaResolucao(int32_t Comprimento, int32_t Altura) const;

    // The paper sizes as an option list, keyed by paper-size code.
    QString FillListaPrinterPaperSize() const;

    // Always false; the default printer is the system's.
    bool SetImpressoraDefault(const QString& PrinterName) const;
    bool ISDesign() const { return false; }

    // Free space of the disk holding the path: unit 0 bytes, 1 kilobytes,
    // 2 units of 1024000 bytes; 0 for any other unit or an unknown disk.
    double FreeSpace(const QString& strDisco, int32_t enumUnidades) const;

    // The system's beep; the frequency and length are the system's own.
    void Bip(int32_t Frequency, int32_t Duration) const;

    // A text of a cheque with its top-left corner in millimetres from the
    // top-left corner of the printable area.
    struct TextoCheque {
        double x;
        double y;
        QString texto;
    };

    // The texts of one cheque: the amount in figures, the place of issue,
    // the date ("5   3  2006"), the payee and the amount in words on two lines
    // of at most 48 characters. Throws std::invalid_argument for a date text
    // that is not a date and for an amount too large to write in words.
    static std::vector<TextoCheque> TextosCheque(Montante SValor, int32_t xValor, int32_t yValor,
                                                 const QString& sLocEmi, int32_t xLocEmi, int32_t yLocEmi,
                                                 const QString& sData, const QString& xData, const QString& yData,
                                                 int32_t xExtenso, int32_t yExtenso, const QString& sOrdem,
                                                 int32_t xOrdem, int32_t yOrdem);

    // Draws nVias copies of the texts, each on a page of its own.
    static void DesenhaCheques(QPagedPaintDevice& destino, const std::vector<TextoCheque>& textos, int16_t nVias);

    // Prints nVias copies of a cheque on the default printer, on a page
    // Alt_cm high and Comp_cm wide. NFont, FBold and FSize are not applied:
    // the printer's own font is used. Tells the user and returns false when
    // no printer is installed; throws as TextosCheque does.
    bool ImpCheques(float Alt_cm, float Comp_cm, Montante SValor, int32_t xValor, int32_t yValor,
                    const QString& sLocEmi, int32_t xLocEmi, int32_t yLocEmi, const QString& sData,
                    const QString& xData, const QString& yData, int32_t xExtenso, int32_t yExtenso,
                    const QString& sOrdem, int32_t xOrdem, int32_t yOrdem, int16_t nVias,
                    const QString& NFont = {}, bool FBold = false, float FSize = 0) const;
};
