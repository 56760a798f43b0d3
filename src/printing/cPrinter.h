#pragma once

#include "printing/ControloImpressao.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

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
    // The document goes to the preview at Show, whatever Init was told, when
    // the job has its own preview window.
    void mostraNoEcran() { paraEcran_ = true; }
    // What the user is told after "no printer installed" when the document
    // goes to the printer and there is none: what became of it and what can
    // be done (ImpressaoPapel::imprimeSemDialogo). Set after Init, for the
    // document Init started; none, the default's.
    void setSemImpressora(const QString& texto) { semImpressora_ = texto; }

    // Single-line texts. L: left-aligned from Coluna; r: right-aligned,
    // ending 1 mm left of Coluna; C: centred between Coluna and Coluna2, or
    // on the middle of Coluna and the printable width.
    void L(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid = {},
           std::optional<double> Height = {}, bool Fil = false, bool Pontinhos = true);
    void r(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid = {},
           std::optional<double> Height = {}, bool Fil = false);
    void C(const QVariant& strToPrint, double Linha, std::optional<double> Coluna = {},
           std::optional<double> Coluna2 = {}, std::optional<double> Height = {}, bool Fil = false);
    // As r, for a text that must keep every character within its room (an
    // amount): Largura mm left of its end, up to its column's left rule or
    // the text before it. One no wider is printed exactly as r prints it,
    // even touching that edge. A wider one is printed in the current font
    // made smaller by half points, down to TamanhoMinimoAjuste, and narrowed
    // below that size, until it stands FolgaAjuste clear of the edge. The
    // current font stays as it was.
    void rAjustado(const QVariant& strToPrint, double Linha, double Coluna, double Largura);
    // Points: the smallest size rAjustado shrinks a text to.
    static constexpr double TamanhoMinimoAjuste = 6;
    // Millimetres a fitted text keeps clear of its room's left edge.
    static constexpr double FolgaAjuste = 0.3;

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

    // Drawing. Boxes, line ends and pictures are placed by their top-left
    // point, in millimetres from the margins. Line widths are tenths of a
    // millimetre; colours 0x00BBGGRR; styles the control's codes.
    void PColor(int32_t Color = 0);
    void PFill(int32_t BrushStyle = 0, int32_t PenStyle = 0, int32_t BrushColor = 16777215, int32_t PenColor = 0,
               double PenWidth_mm = 0.1);
    // Ang1 and Ang2 round the corners (width and height of the corner, twips).
    void PBox(double Y, double X, double Comprimento, double Altura, double Exp = 1, double Ang1 = 0,
              double Ang2 = 0);
    // A styled (dashed, dotted) pen draws at the thinnest width whatever Exp says.
    void PLine(double Y1, double X1, double Y2, double x2, double Exp = 1);
    void PCircle(double Y, double X, double Raio = 0, double Exp = 1);
    // Keeps a picture for the job (across Init) and gives its number, from 1.
    int16_t PNewImg(const QImage& stdPicture);
    // At its own size, or stretched over Width x Height (both or neither).
    // Align and Shade are taken for the callers' sake; the control stretches
    // a picture over its box. False, drawing nothing, for a number outside
    // the list or a size with one side only.
    bool PDrawImg(int16_t NImg, double Y, double X, std::optional<double> Width = {},
                  std::optional<double> Height = {}, int32_t Align = 0, const QVariant& Shade = {});

    // Margins in millimetres; an absent one keeps its value, but the header
    // and footer margins are set to 0 unless given. They hold until the next
    // page, whose start puts the left margin back to 6 mm and the bottom to 0.
    void SetMargens(std::optional<double> T = {}, std::optional<double> L = {}, std::optional<double> B = {},
                    std::optional<double> r = {}, double H = 0, double F = 0);
    void GetMargens(float* T = nullptr, float* L = nullptr, float* B = nullptr, float* r = nullptr,
                    float* H = nullptr, float* F = nullptr) const;
    // A paper of the caller's size.
    void SetPageSize(std::optional<double> Height = {}, std::optional<double> Width = {});
    void GetPageSize(float* Height = nullptr, float* Width = nullptr) const;
    // Measured size of a text in the current font, in millimetres.
    float WidthOfString(const QString& strToSee) const;
    float HeightOfString(const QString& strToSee) const;

    // A paragraph wrapped between X and X + Width (the right margin when no
    // width), its first line's bottom at Y from the paper's top edge; it goes
    // on over page breaks at the same x, from InicialLine. With Height, one
    // line in a box, cut with "..." to Width. Returns the y after the text,
    // whole millimetres from the paper's top edge. A LineDistance stays in
    // force for the paragraphs after it.
    int32_t M(const QVariant& StringToPrint, double Y, double X, std::optional<double> Height,
              std::optional<double> Width, int32_t Align, bool Fil = false,
              std::optional<double> LineDistance = {});
    // The y M returns for a paragraph without Height, measured without
    // printing it, as if the page were long enough to hold it.
    int32_t fimParagrafo(const QVariant& StringToPrint, double Y, double X, std::optional<double> Width) const;
    // What of a text fits a box of HoleWidth x HoleHeight mm; the rest goes
    // to RestoDaString. Cuts anywhere (with "..." when asked), or between
    // words only.
    QString FitMemoToHole(const QString& strMemo, int32_t HoleHeight, int32_t HoleWidth, QString& RestoDaString,
                          bool PoeTresPontinhosNoFim = false, bool blnNaoSeparaPalavras = false,
                          float LineDistance = 0);
    // A check box: its outline when asked, a cross when Value is -1.
    void PrintCheckBox(int16_t Value, float Y, float X, float BoxHeight, float BoxWidth, bool PrintOutLine = false,
                       int16_t GrossRisco = 1, int16_t GrossCaixa = 1, float Folga = 1);
    // One character per printed cell, centred in it: "R" from sngCol leftwards
    // from the last character, "L" rightwards from the first. Sentido comes
    // back in capitals; the regional separators are dropped when asked.
    void PrintStringNosBuracos(const QString& strToPrint, float sngLinha, float sngCol, float DistChar,
                               float WidthBuracos, QString& Sentido, bool TiraSeparadores = true);
    void PrintStringNosBuracos(const QString& strToPrint, float sngLinha, float sngCol, float DistChar,
                               float WidthBuracos);
    // Groups of NumDigGrupo characters counted from the right, each printed
    // right to left in cells of DistChar; groups DistGrupos apart.
    void PrintGruposNosBuracos(const QString& strToPrint, int16_t NumDigGrupo, float sngLinha, float sngCol,
                               float DistChar, float DistGrupos, bool TiraSeparadores = false);
    // As L; with Wid and Height the text is fitted into the box on as many
    // lines as it wraps to. With AlignForMemo the control's alignment, set
    // beforehand by the caller, places the text.
    void L1(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid = {},
            std::optional<double> Height = {}, bool Fil = false, bool Pontinhos = true,
            std::optional<int32_t> AlignForMemo = {});

    // The longest beginning of a text (with "..." when asked) not wider than
    // `largura` twips; the first character and "..." when nothing fits.
    QString CortaTexto(const QString& texto, double largura, bool pontinhos) const;

signals:
    void PageBegin(int32_t& PageNumber);
    void PageEnd(int32_t& PageNumber);

private:
    // Whole millimetres from twips, a half going to the even neighbour.
    static int32_t mmInteiros(double twips);
    // The width of a text's box: the given width in millimetres, the text cut
    // to fit it; or, with none, the text's own width.
    double larguraDoTexto(QString& texto, std::optional<double> largura, bool pontinhos) const;
    void colocaTexto(const QString& texto, double linha, double esquerda, double largura,
                     std::optional<double> altura, int alinhamentoCaixa, bool fil);
    void ligaControlo();
    void largaJanela();
    void inicioPagina();
    void fimPagina();
    void novaLinha();
    void fimDocumento();
    // Runs a drawing with the pen width given, then puts the old one back.
    template <typename F>
    void comCaneta(double larguraTwips, F&& desenho);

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
    QString semImpressora_;
    std::optional<double> linhaInicial_; // twips
    std::vector<QImage> imagens_;
};
