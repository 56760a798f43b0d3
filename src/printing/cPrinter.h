#pragma once

#include "printing/ControloImpressao.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class WVSPrint;

// The print job: one object for one printed document at a time. The caller
// starts it with Init, lays the document out in millimetres (x from the left
// margin, y from the top margin; a text's y is the bottom of its line), asks
// for new pages with PNP, calls Wait once per row so that the user can cancel,
// and ends with Show, which numbers the pages and previews or prints them.
class cPrinter : public QObject {
    Q_OBJECT

public:
    explicit cPrinter(QObject* pai = nullptr);
    ~cPrinter() override;
    cPrinter(const cPrinter&) = delete;
    cPrinter& operator=(const cPrinter&) = delete;

    ControloImpressao* VSPrinter() const { return mvPrinter_; }
    // The preview window Init made (none when the caller gave a control).
    WVSPrint* janelaPrevisao() const;
    QString nome() const { return nome_; }

    double JumpLine() const;
    void setJumpLine(double mm);
    double InicialLine() const;
    void setInicialLine(double mm);
    bool PrintPageNumbers() const { return numeraPaginas_; }
    void setPrintPageNumbers(bool v) { numeraPaginas_ = v; }

    // 0 when the document started, -1 when a step failed (the job is then
    // left without a document). Preview and PDF need no printer.
    [[nodiscard]] int32_t Init(ControloImpressao* VPrinter = nullptr, const QString& Nome = {}, int16_t MODAL = 0,
                               const QString& PrtScreen = QStringLiteral("S"), std::optional<int> POri = {},
                               std::optional<int> pPaper = {}, bool PhisicalPage = false,
                               std::optional<double> PageHeight = {}, std::optional<double> PageWidth = {});
    // Ends the document, stamps the page numbers and previews or prints it.
    // False when there was no document to show or it could not be printed
    // (the user has been told why).
    bool Show(bool Maximize = true, int32_t ZoomMode = 4, bool EndDoc = true);

    // Single-line texts. L: left-aligned from Coluna; r: right-aligned,
    // ending 1 mm left of Coluna; C: centred between Coluna and Coluna2, or
    // on the middle of Coluna and the printable width.
    void L(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid = {},
           std::optional<double> Height = {}, bool Fil = false, bool Pontinhos = true);
    void r(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid = {},
           std::optional<double> Height = {}, bool Fil = false);
    void C(const QVariant& strToPrint, double Linha, std::optional<double> Coluna = {},
           std::optional<double> Coluna2 = {}, std::optional<double> Height = {}, bool Fil = false);

    static float ConvertmmTW(double mmToConv);
    static float ConvertTWmm(double TwToConv);

    void PNP();
    void Abort() {}
    // True to go on, false once the user cancelled.
    bool Wait();
    int32_t CurX() const;
    int32_t CurY() const;
    int32_t MX() const;
    int32_t MY() const;
    void PFont(const QString& Name = QStringLiteral("Times New Roman"), double Size = 10, bool Bold = false,
               bool Italic = false, bool Underline = false);

    // The longest beginning of a text (with "..." when asked) not wider than
    // `largura` twips; the first character and "..." when nothing fits.
    QString CortaTexto(const QString& texto, double largura, bool pontinhos) const;

signals:
    void PageBegin(int32_t& PageNumber);
    void PageEnd(int32_t& PageNumber);

private:
    // Whole millimetres from twips, a half going to the even neighbour.
    static int32_t mmInteiros(double twips);
    void colocaTexto(const QString& texto, double linha, double esquerda, double largura,
                     std::optional<double> altura, int alinhamentoCaixa, bool fil);
    void ligaControlo();
    void largaJanela();
    void inicioPagina();
    void fimPagina();
    void novaLinha();
    void fimDocumento();

    QPointer<ControloImpressao> mvPrinter_;
    QString nome_;
    bool janelaPropria_ = false;
    int16_t modal_ = 0;
    int32_t margemEsquerdaInicial_ = 0; // twips
    double paragrafoEsquerda_ = 0;      // twips; for paragraphs carried over a page break
    bool emParagrafo_ = false;
    std::optional<double> linhaSalto_; // twips from the paper's top edge
    bool emFimPagina_ = false;
    std::optional<FonteTexto> fonteGuardada_;
    QPointer<WVSPrint> previsao_;
    bool numeraPaginas_ = true;
    bool paraEcran_ = false;
    std::optional<double> linhaInicial_; // twips
};
