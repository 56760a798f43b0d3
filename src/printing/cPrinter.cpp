/*
 * Lets a listing draw in millimetres on a document control that works in twips, converting and
 * placing text, paragraphs, lines, boxes and images. A listing calls Init, then draws, then calls
 * Show, which ends the document if asked and opens the preview or prints. Meanwhile the control
 * reports page starts, page ends and new lines; the handlers emit PageBegin and PageEnd, restore
 * margin and font, and force a page break past the jump line. Text is placed by the bottom of its
 * box, and pen, alignment and margins changed for one drawing are generally put back after it.
 */
#include "printing/cPrinter.h"

#include "printing/ImpressaoPapel.h"
#include "printing/WVSPrint.h"
#include "printing/WVSProcessando.h"

#include "core/ConstroiSQL.h"
#include "controls/Dialogo.h"
#include "core/MainMod.h"
#include "core/Montante.h"

#include <cmath>
#include <utility>

namespace {

// A twip is 1/1440 inch, so a millimetre is 1440 / 25.4 = 56.69 twips, rounded here to 56.7. A
// width of 210 mm becomes 11907 twips.
constexpr float TwipsPorMm = 56.7f;

} // namespace

cPrinter::cPrinter(QObject* pai)
    : QObject(pai)
{
}

cPrinter::~cPrinter() { largaJanela(); }

WVSPrint* cPrinter::janelaPrevisao() const { return previsao_; }

float cPrinter::ConvertmmTW(double mmToConv) { return float(mmToConv) * TwipsPorMm; }

float cPrinter::ConvertTWmm(double TwToConv) { return float(TwToConv) / TwipsPorMm; }

// Rounds to the nearest whole millimetre: 100 twips are 1.76 mm and give 2. Positions handed back
// to a listing can therefore be up to half a millimetre off.
int32_t cPrinter::mmInteiros(double twips) { return int32_t(std::lrint(ConvertTWmm(twips))); }

double cPrinter::JumpLine() const { return linhaSalto_ ? ConvertTWmm(*linhaSalto_) : 0; }

void cPrinter::setJumpLine(double mm) { linhaSalto_ = ConvertmmTW(mm); }

double cPrinter::InicialLine() const { return linhaInicial_ ? ConvertTWmm(*linhaInicial_) : 0; }

void cPrinter::setInicialLine(double mm) { linhaInicial_ = ConvertmmTW(mm); }

// A window that was never shown goes with its document; one on screen stays
// until the user closes it.
void cPrinter::largaJanela()
{
    // Deleting the window also deletes the control that is its child, which is why Init
    // disconnects from the old control before coming here.
    if (previsao_ && !previsao_->isVisible())
        delete previsao_.data();
    previsao_ = nullptr;
}

void cPrinter::ligaControlo()
{
    // Unique connections keep a handler from running twice for one signal if the same control is
    // connected again.
    connect(mvPrinter_, &ControloImpressao::inicioPagina, this, &cPrinter::inicioPagina, Qt::UniqueConnection);
    connect(mvPrinter_, &ControloImpressao::fimPagina, this, &cPrinter::fimPagina, Qt::UniqueConnection);
    connect(mvPrinter_, &ControloImpressao::novaLinha, this, &cPrinter::novaLinha, Qt::UniqueConnection);
    connect(mvPrinter_, &ControloImpressao::fimDocumento, this, &cPrinter::fimDocumento, Qt::UniqueConnection);
}

// Prepares a new document and returns 0, or -1 when the paper is refused, only one page side is
// given, a side is not positive, or the orientation is neither 0 nor 1. On -1 the document is not
// started and the handlers are not connected, but the control has already been emptied and its
// margins set.
int32_t cPrinter::Init(ControloImpressao* VPrinter, const QString& Nome, int16_t MODAL, const QString& PrtScreen,
                       std::optional<int> POri, std::optional<int> pPaper, bool PhisicalPage,
                       std::optional<double> PageHeight, std::optional<double> PageWidth)
{
    // A preview still on screen keeps its own control; cutting the connections stops that control
    // from driving the document prepared next.
    if (mvPrinter_)
        disconnect(mvPrinter_, nullptr, this, nullptr);
    largaJanela();
    if (!VPrinter) {
        previsao_ = new WVSPrint;
        previsao_->setWindowTitle(Nome);
        mvPrinter_ = previsao_->VP;
        janelaPropria_ = true;
    } else {
        mvPrinter_ = VPrinter;
        janelaPropria_ = false;
    }
    ControloImpressao& vp = *mvPrinter_;
    vp.descartaDocumento();
    nome_ = Nome;
    semImpressora_.clear();
    vp.setPrevisao(true);
    vp.setNomeDocumento(Nome);
    paraEcran_ = PrtScreen == u"S";
    // Margins as every document starts: 6 mm left, 7 mm right, none else.
    vp.margemSuperior = ConvertmmTW(0);
    vp.margemEsquerda = ConvertmmTW(6);
    vp.margemInferior = ConvertmmTW(0);
    vp.margemDireita = ConvertmmTW(7);
    vp.margemCabecalho = 0;
    vp.margemRodape = 0;
    modal_ = MODAL;
    vp.setPaginaFisica(PhisicalPage);
    if (pPaper && !vp.setTamanhoPapel(*pPaper))
        return -1;
    if (PageHeight || PageWidth) {
        if (!PageHeight || !PageWidth || *PageHeight <= 0 || *PageWidth <= 0)
            return -1;
        // Set after pPaper, so a size given in millimetres wins over a paper number.
        vp.setTamanhoPapel(ControloImpressao::PapelProprio);
        vp.setAlturaPapel(ConvertmmTW(*PageHeight));
        vp.setLarguraPapel(ConvertmmTW(*PageWidth));
    }
    if (POri) {
        if (*POri != 0 && *POri != 1)
            return -1;
        vp.setOrientacao(*POri);
    }
    // Kept in whole twips, 340 for the 6 mm margin of 340.2. The page handlers go back to this
    // value at each page start and end.
    margemEsquerdaInicial_ = int32_t(std::lrint(vp.margemEsquerda));
    // Read after paper and orientation are settled, as both can change the height. A jump line set
    // before Init, or left from an earlier document, is kept; otherwise it is the paper's bottom
    // edge.
    if (!linhaSalto_)
        linhaSalto_ = vp.alturaPapel();
    // The handlers must be connected before the document starts, or a page start signalled during
    // the start would go unheard.
    ligaControlo();
    vp.iniciaDocumento();
    return 0;
}

bool cPrinter::Show(bool Maximize, int32_t ZoomMode, bool EndDoc)
{
    if (!mvPrinter_ || !mvPrinter_->documentoIniciado()) {
        Dialogo::mensagem(Dialogo::Icone::Aviso,
                          QStringLiteral("O documento \"%1\" não foi preparado e não pode ser mostrado nem "
                                         "impresso.")
                              .arg(nome_));
        return false;
    }
    ControloImpressao& vp = *mvPrinter_;
    if (EndDoc)
        vp.terminaDocumento();
    // The total is known only now, so each recorded page is reopened as an overlay to get its "n /
    // total". MY and MX place the text, and the bottom margin is zeroed first so that MY reaches
    // the paper's edge: on paper 297 mm high with no other vertical margins the line is 289.
    if (numeraPaginas_) {
        const int total = vp.numeroPaginas();
        for (int n = 1; n <= total; ++n) {
            vp.setPaginaVista(n);
            vp.abreSobreposicao(n);
            vp.margemInferior = 0;
            r(QStringLiteral("Página: %1 / %2").arg(n).arg(total), MY() - 8, MX());
            vp.fechaSobreposicao();
        }
        vp.setPaginaVista(1);
    }
    // The preview needs all three: the screen was asked for, the window is this object's own, and
    // it still exists. A control supplied by the caller is printed even when PrtScreen is "S".
    if (!paraEcran_ || !janelaPropria_ || !previsao_)
        return ImpressaoPapel::imprimeSemDialogo(vp.documento(), nullptr, semImpressora_);
    // ZoomMode counts only together with Maximize; otherwise the window keeps the whole-page mode
    // from its constructor.
    if (Maximize) {
        previsao_->setWindowState(previsao_->windowState() | Qt::WindowMaximized);
        vp.setModoZoom(ZoomMode);
    }
    if (modal_ == 1)
        Dialogo::executa(*previsao_);
    else
        previsao_->show();
    return true;
}

// Here largura is in twips, unlike the millimetres most methods take. Text that fits comes back
// unchanged, and the dots are added only to a cut text.
QString cPrinter::CortaTexto(const QString& texto, double largura, bool pontinhos) const
{
    if (!mvPrinter_ || texto.isEmpty() || mvPrinter_->medeTexto(texto).width() <= largura)
        return texto;
    const QString fim = pontinhos ? QStringLiteral("...") : QString();
    auto cabe = [&](qsizetype n) { return mvPrinter_->medeTexto(texto.left(n) + fim).width() <= largura; };
    // The longest beginning that fits; a longer beginning is never narrower,
    // so it is found by halving instead of trying every length.
    qsizetype cabeAte = 0;
    // Throughout the search cabeAte is a length that fits, or 0, and naoCabeDesde one that does
    // not, the whole text having failed above. If 6 of 10 characters fit, the tries are 5, 7 and
    // 6, and the search stops at 6 and 7.
    qsizetype naoCabeDesde = texto.size();
    while (naoCabeDesde - cabeAte > 1) {
        const qsizetype meio = (cabeAte + naoCabeDesde) / 2;
        (cabe(meio) ? cabeAte : naoCabeDesde) = meio;
    }
    // One character is kept even when none fits, so the result can be wider than asked for in a
    // very narrow column.
    return texto.left(qMax<qsizetype>(1, cabeAte)) + fim;
}

void cPrinter::colocaTexto(const QString& texto, double linha, double esquerda, double largura,
                           std::optional<double> altura, int alinhamentoCaixa, bool fil)
{
    ControloImpressao& vp = *mvPrinter_;
    const double h = altura ? double(ConvertmmTW(*altura)) : vp.alturaTexto(texto);
    const double topo = vp.margemSuperior + ConvertmmTW(linha) - h;
    const int guardado = vp.alinhamento;
    vp.alinhamento = alinhamentoCaixa;
    vp.caixaTexto(texto, esquerda, topo, largura, h, fil);
    vp.alinhamento = guardado;
}

// Works on the caller's string: with a width given it cuts the text in place and returns that
// width in twips, and without one it returns the measured width. It must run before the text is
// drawn.
double cPrinter::larguraDoTexto(QString& texto, std::optional<double> largura, bool pontinhos) const
{
    if (!largura)
        return mvPrinter_->medeTexto(texto).width();
    const double emTwips = ConvertmmTW(*largura);
    texto = CortaTexto(texto, emTwips, pontinhos);
    return emTwips;
}

void cPrinter::L(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid,
                 std::optional<double> Height, bool Fil, bool Pontinhos)
{
    if (!mvPrinter_)
        return;
    QString texto = strToPrint.toString();
    const double largura = larguraDoTexto(texto, Wid, Pontinhos);
    colocaTexto(texto, Linha, mvPrinter_->margemEsquerda + ConvertmmTW(Coluna), largura, Height, 6, Fil);
}

void cPrinter::r(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid,
                 std::optional<double> Height, bool Fil)
{
    if (!mvPrinter_)
        return;
    QString texto = strToPrint.toString();
    const double largura = larguraDoTexto(texto, Wid, true);
    // The right edge lies 1 mm short of Coluna: column 100 ends the text 99 mm from the left
    // margin, whatever its width.
    const double esquerda = mvPrinter_->margemEsquerda + ConvertmmTW(Coluna - 1) - largura;
    colocaTexto(texto, Linha, esquerda, largura, Height, 8, Fil);
}

// With Coluna2 the text is centred between the two columns and cut to fit them. Without it nothing
// is cut, and the centre is halfway between Coluna and the right margin: column 20 on a usable
// width of 197 mm centres at 108.5 mm.
void cPrinter::C(const QVariant& strToPrint, double Linha, std::optional<double> Coluna,
                 std::optional<double> Coluna2, std::optional<double> Height, bool Fil)
{
    if (!mvPrinter_)
        return;
    ControloImpressao& vp = *mvPrinter_;
    QString texto = strToPrint.toString();
    const double x = ConvertmmTW(Coluna.value_or(0));
    double largura = 0;
    double esquerda = 0;
    if (Coluna2) {
        largura = ConvertmmTW(*Coluna2) - x;
        texto = CortaTexto(texto, largura, true);
        esquerda = vp.margemEsquerda + x;
    } else {
        largura = vp.medeTexto(texto).width();
        const double larguraUtil = vp.larguraPapel() - vp.margemEsquerda - vp.margemDireita;
        esquerda = vp.margemEsquerda + (x + larguraUtil) / 2 - largura / 2;
    }
    colocaTexto(texto, Linha, esquerda, largura, Height, 1, Fil);
}

void cPrinter::rAjustado(const QVariant& strToPrint, double Linha, double Coluna, double Largura)
{
    if (!mvPrinter_)
        return;
    const QString texto = strToPrint.toString();
    ControloImpressao& vp = *mvPrinter_;
    // A room of zero or less turns fitting off, and a text that already fits is printed in its own
    // font.
    if (Largura <= 0 || vp.medeTexto(texto).width() <= Largura * ControloImpressao::TwipsPorMm) {
        r(texto, Linha, Coluna);
        return;
    }
    // Smaller by half points, then narrower, until clear of the room's edge;
    // the font and scale put back after.
    const double largura = ConvertmmTW(Largura > FolgaAjuste ? Largura - FolgaAjuste : Largura);
    const FonteTexto fonte = vp.fonte();
    FonteTexto menor = fonte;
    constexpr double Passo = 0.5;
    // The size is tested before each step, so it never goes below TamanhoMinimoAjuste. Each new
    // size has to be set on the control because medeTexto measures with the font in use.
    while (vp.medeTexto(texto).width() > largura && menor.tamanho - Passo >= TamanhoMinimoAjuste) {
        menor.tamanho -= Passo;
        vp.setFonte(menor);
    }
    // Narrowing comes last, for a text still too wide after the font steps: 1200 twips in a room
    // of 1000 gives a scale of about 0.83.
    if (const double w = vp.medeTexto(texto).width(); w > largura)
        vp.escalaHorizontal = largura / w;
    r(texto, Linha, Coluna);
    vp.escalaHorizontal = 1;
    vp.setFonte(fonte);
}

void cPrinter::PNP()
{
    if (mvPrinter_)
        mvPrinter_->novaPagina();
}

// Returns false when the user has asked to stop, and the listing must then end its own loop.
// Without a control, without preview, or on a control supplied by the caller, no box is shown and
// the answer is true.
bool cPrinter::Wait()
{
    if (!mvPrinter_ || !mvPrinter_->previsao() || !janelaPropria_)
        return true;
    if (WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página %1").arg(mvPrinter_->paginaActual()), nome_))
        return true;
    // Taken down here because the other place that does it, fimDocumento, runs only if the
    // document is ended.
    WVSProcessando::Descarrega();
    return false;
}

// Counts from the paper's edge with the left margin included, while the Coluna arguments count
// from the margin.
int32_t cPrinter::CurX() const { return mvPrinter_ ? mmInteiros(mvPrinter_->xActual) : 0; }

int32_t cPrinter::CurY() const { return mvPrinter_ ? mmInteiros(mvPrinter_->yActual) : 0; }

int32_t cPrinter::MX() const
{
    if (!mvPrinter_)
        return 0;
    const ControloImpressao& vp = *mvPrinter_;
    // The usable width: paper 210 mm wide with margins of 6 and 7 gives 197.
    return mmInteiros(vp.larguraPapel() - vp.margemEsquerda - vp.margemDireita);
}

int32_t cPrinter::MY() const
{
    if (!mvPrinter_)
        return 0;
    const ControloImpressao& vp = *mvPrinter_;
    return mmInteiros(vp.alturaPapel() - vp.margemSuperior - vp.margemInferior - vp.margemCabecalho -
                      vp.margemRodape);
}

void cPrinter::PFont(const QString& Name, double Size, bool Bold, bool Italic, bool Underline)
{
    if (mvPrinter_)
        mvPrinter_->setFonte(FonteTexto{Name, Size, Bold, Italic, Underline});
}

// --- The control's notifications ------------------------------------------------

void cPrinter::inicioPagina()
{
    ControloImpressao& vp = *mvPrinter_;
    // A page can start in the middle of a paragraph, with the paragraph's indent as left margin.
    // The document's margin has to be back before PageBegin, so that what the listener draws is
    // placed from it.
    vp.margemEsquerda = margemEsquerdaInicial_;
    int32_t pagina = vp.paginaActual();
    emit PageBegin(pagina);
    // Comes after PageBegin, since a listener may have changed the font. The saved font is the one
    // novaLinha found in use past the jump line.
    if (fonteGuardada_ && !fonteGuardada_->nome.trimmed().isEmpty())
        vp.setFonte(*fonteGuardada_);
    // A paragraph broken by the page goes on at its own left edge and at the initial line, or at 0
    // when none was set.
    if (emParagrafo_) {
        vp.margemEsquerda = paragrafoEsquerda_;
        vp.yActual = linhaInicial_.value_or(0);
        vp.xActual = paragrafoEsquerda_;
    }
}

void cPrinter::fimPagina()
{
    ControloImpressao& vp = *mvPrinter_;
    // Undoes the bottom margin novaLinha raised to force the break, so the listener of PageEnd has
    // the page down to its edge.
    vp.margemInferior = 0;
    // While this is set novaLinha does nothing; otherwise footer lines below the jump line would
    // raise the bottom margin again and ask for another break.
    emFimPagina_ = true;
    vp.margemEsquerda = margemEsquerdaInicial_;
    int32_t pagina = vp.paginaActual();
    emit PageEnd(pagina);
    if (emParagrafo_) {
        vp.margemEsquerda = paragrafoEsquerda_;
        vp.xActual = paragrafoEsquerda_;
    }
    emFimPagina_ = false;
}

// Past the jump line the page is made to break before the next line, and the
// font in use is carried onto the next page.
void cPrinter::novaLinha()
{
    ControloImpressao& vp = *mvPrinter_;
    if (!linhaSalto_ || vp.yActual <= *linhaSalto_ || emFimPagina_)
        return;
    fonteGuardada_ = vp.fonte();
    // With paper 297 mm high and a jump line at 270, the bottom margin becomes 27 mm, which the
    // current position has already passed. A line ending exactly on the jump line causes no break.
    vp.margemInferior = vp.alturaPapel() - *linhaSalto_;
}

void cPrinter::fimDocumento()
{
    // The same conditions under which Wait puts the box up, so printing on a caller's control
    // leaves the box of another document alone.
    if (mvPrinter_->previsao() && janelaPropria_)
        WVSProcessando::Descarrega();
}

// --- Drawing and page geometry ----------------------------------------------

template <typename F>
void cPrinter::comCaneta(double larguraTwips, F&& desenho)
{
    ControloImpressao& vp = *mvPrinter_;
    // The pen width belongs to a single drawing; putting it back keeps the one chosen with PFill
    // for what follows.
    const double guardada = vp.larguraCaneta;
    vp.larguraCaneta = larguraTwips;
    desenho(vp);
    vp.larguraCaneta = guardada;
}

void cPrinter::PColor(int32_t Color)
{
    if (mvPrinter_)
        mvPrinter_->corTexto = ControloImpressao::cor(Color);
}

// The settings last until they are changed again. PenWidth_mm is in millimetres, while the Exp of
// the drawing methods is in tenths of a millimetre.
void cPrinter::PFill(int32_t BrushStyle, int32_t PenStyle, int32_t BrushColor, int32_t PenColor, double PenWidth_mm)
{
    if (!mvPrinter_)
        return;
    ControloImpressao& vp = *mvPrinter_;
    vp.corPincel = ControloImpressao::cor(BrushColor);
    vp.estiloPincel = BrushStyle;
    vp.corCaneta = ControloImpressao::cor(PenColor);
    vp.estiloCaneta = PenStyle;
    vp.larguraCaneta = ConvertmmTW(PenWidth_mm);
}

// Y comes before X, both measured from the margins. Exp is in tenths of a millimetre, so 5 draws a
// border of 0.5 mm, about 28 twips.
void cPrinter::PBox(double Y, double X, double Comprimento, double Altura, double Exp, double Ang1, double Ang2)
{
    if (!mvPrinter_)
        return;
    comCaneta(ConvertmmTW(Exp / 10), [&](ControloImpressao& vp) {
        const double x = vp.margemEsquerda + ConvertmmTW(X);
        const double y = vp.margemSuperior + ConvertmmTW(Y);
        vp.desenhaRectangulo(x, y, x + ConvertmmTW(Comprimento), y + ConvertmmTW(Altura), Ang1, Ang2);
    });
}

void cPrinter::PLine(double Y1, double X1, double Y2, double x2, double Exp)
{
    if (!mvPrinter_)
        return;
    // With a pen style other than 0 the width is forced to 0 and Exp has no effect.
    const double largura = mvPrinter_->estiloCaneta != 0 ? 0.0 : double(ConvertmmTW(Exp / 10));
    comCaneta(largura, [&](ControloImpressao& vp) {
        vp.desenhaLinha(vp.margemEsquerda + ConvertmmTW(X1), vp.margemSuperior + ConvertmmTW(Y1),
                        vp.margemEsquerda + ConvertmmTW(x2), vp.margemSuperior + ConvertmmTW(Y2));
    });
}

void cPrinter::PCircle(double Y, double X, double Raio, double Exp)
{
    if (!mvPrinter_)
        return;
    comCaneta(ConvertmmTW(Exp / 10), [&](ControloImpressao& vp) {
        vp.desenhaCirculo(vp.margemEsquerda + ConvertmmTW(X), vp.margemSuperior + ConvertmmTW(Y),
                          ConvertmmTW(Raio));
    });
}

// The number returned starts at 1 and is what PDrawImg expects. Init does not empty the list, so
// numbers stay valid from one document to the next; being 16 bits wide, they reach 32767 at most.
int16_t cPrinter::PNewImg(const QImage& stdPicture)
{
    imagens_.push_back(stdPicture);
    return int16_t(imagens_.size());
}

bool cPrinter::PDrawImg(int16_t NImg, double Y, double X, std::optional<double> Width,
                        std::optional<double> Height, int32_t /*Align*/, const QVariant& /*Shade*/)
{
    // Width and Height go together: with both the image takes that size, with neither the size is
    // left to the control, and with only one nothing is drawn and the answer is false.
    if (!mvPrinter_ || NImg < 1 || std::size_t(NImg) > imagens_.size() || Width.has_value() != Height.has_value())
        return false;
    ControloImpressao& vp = *mvPrinter_;
    std::optional<QSizeF> tamanho;
    if (Width)
        tamanho = QSizeF(ConvertmmTW(*Width), ConvertmmTW(*Height));
    vp.desenhaImagem(imagens_[std::size_t(NImg - 1)], vp.margemEsquerda + ConvertmmTW(X),
                     vp.margemSuperior + ConvertmmTW(Y), tamanho);
    return true;
}

// An absent T, L, B or r keeps its present margin, but the header and footer margins are set on
// each call.
void cPrinter::SetMargens(std::optional<double> T, std::optional<double> L, std::optional<double> B,
                          std::optional<double> r, double H, double F)
{
    if (!mvPrinter_)
        return;
    ControloImpressao& vp = *mvPrinter_;
    if (T)
        vp.margemSuperior = ConvertmmTW(*T);
    if (L)
        vp.margemEsquerda = ConvertmmTW(*L);
    if (B)
        vp.margemInferior = ConvertmmTW(*B);
    if (r)
        vp.margemDireita = ConvertmmTW(*r);
    vp.margemCabecalho = ConvertmmTW(H);
    vp.margemRodape = ConvertmmTW(F);
}

void cPrinter::GetMargens(float* T, float* L, float* B, float* r, float* H, float* F) const
{
    if (!mvPrinter_)
        return;
    const ControloImpressao& vp = *mvPrinter_;
    const std::pair<float*, double> margens[] = {{T, vp.margemSuperior}, {L, vp.margemEsquerda},
                                                 {B, vp.margemInferior}, {r, vp.margemDireita},
                                                 {H, vp.margemCabecalho}, {F, vp.margemRodape}};
    // Null pointers are skipped, so a caller may ask for just some margins. Without a control
    // nothing is written at all, and the variables must already hold usable values.
    for (const auto& [destino, twips] : margens)
        if (destino)
            *destino = ConvertTWmm(twips);
}

void cPrinter::SetPageSize(std::optional<double> Height, std::optional<double> Width)
{
    if (!mvPrinter_)
        return;
    mvPrinter_->setTamanhoPapel(ControloImpressao::PapelProprio);
    if (Height)
        mvPrinter_->setAlturaPapel(ConvertmmTW(*Height));
    if (Width)
        mvPrinter_->setLarguraPapel(ConvertmmTW(*Width));
}

void cPrinter::GetPageSize(float* Height, float* Width) const
{
    if (!mvPrinter_)
        return;
    if (Height)
        *Height = ConvertTWmm(mvPrinter_->alturaPapel());
    if (Width)
        *Width = ConvertTWmm(mvPrinter_->larguraPapel());
}

float cPrinter::WidthOfString(const QString& strToSee) const
{
    return mvPrinter_ ? ConvertTWmm(mvPrinter_->medeTexto(strToSee).width()) : 0.0f;
}

float cPrinter::HeightOfString(const QString& strToSee) const
{
    return mvPrinter_ ? ConvertTWmm(mvPrinter_->medeTexto(strToSee).height()) : 0.0f;
}

// --- Paragraphs and fitted texts --------------------------------------------

namespace {

// The control's line distance: the number with "." as decimal point, then "mm".
QString textoEspacamento(double mm)
{
    // Four decimals are passed to Montante; if it cannot read them, a default Montante is used.
    const auto valor = Montante::deTexto(QString::number(mm, 'f', 4));
    return ValorParaSQL(valor.value_or(Montante())) + QStringLiteral("mm");
}

} // namespace

// With Height the text is drawn as one box through L. Without it the text flows as a paragraph
// that may run over pages, with the page handlers keeping its indent. Both ways return the
// control's current vertical position in whole millimetres. A LineDistance given for a paragraph
// stays set on the control afterwards.
int32_t cPrinter::M(const QVariant& StringToPrint, double Y, double X, std::optional<double> Height,
                    std::optional<double> Width, int32_t Align, bool Fil, std::optional<double> LineDistance)
{
    if (!mvPrinter_)
        return 0;
    ControloImpressao& vp = *mvPrinter_;
    const QString texto = StringToPrint.toString();
    if (Height) {
        const int guardado = std::exchange(vp.alinhamento, Align);
        L(texto, Y + *Height, X, Width, Height, Fil, true);
        vp.alinhamento = guardado;
        return CurY();
    }
    if (LineDistance)
        vp.espacamentoLinhas = textoEspacamento(*LineDistance);
    // The line height the paragraph is printed with, so that Y is the bottom
    // of its first line.
    const double h = vp.alturaLinha();
    const double x = ConvertmmTW(X);
    const double w = Width ? double(ConvertmmTW(*Width)) : vp.larguraPapel() - vp.margemEsquerda - vp.margemDireita - x;
    const double esquerda = vp.margemEsquerda;
    const double direita = vp.margemDireita;
    const int alinhamento = vp.alinhamento;

    vp.xActual = esquerda + x;
    vp.yActual = ConvertmmTW(Y) - h;
    vp.margemEsquerda = vp.xActual;
    // Paragraphs run between the margins, so the wanted width is made by moving the right one: on
    // paper 210 mm wide, left margin 6, X 10 and Width 100 leave a right margin of 94 mm.
    vp.margemDireita = vp.larguraPapel() - (esquerda + x + w);
    // The edge and emParagrafo_ must be set before printing starts, because inicioPagina and
    // fimPagina read them if the paragraph crosses a page.
    paragrafoEsquerda_ = std::lrint(esquerda + x);
    vp.alinhamento = Align;
    emParagrafo_ = true;
    vp.recuoPrimeiraLinha = 0;
    vp.imprimeParagrafo(texto);
    emParagrafo_ = false;
    vp.margemEsquerda = esquerda;
    vp.alinhamento = alinhamento;
    vp.margemDireita = direita;
    return CurY();
}

// Tells where M would end a flowing paragraph, without drawing it. With Y at 50, a line height of
// 5 mm and three lines it gives 45 + 15 = 60. Page breaks are not counted, and the line distance
// is whatever the control holds now.
int32_t cPrinter::fimParagrafo(const QVariant& StringToPrint, double Y, double X, std::optional<double> Width) const
{
    if (!mvPrinter_)
        return 0;
    const ControloImpressao& vp = *mvPrinter_;
    // As M lays it: from the line above Y down by one line height a line.
    const double h = vp.alturaLinha();
    const double x = ConvertmmTW(X);
    const double w = Width ? double(ConvertmmTW(*Width)) : vp.larguraPapel() - vp.margemEsquerda - vp.margemDireita - x;
    double y = ConvertmmTW(Y) - h;
    for (qsizetype n = vp.quebraLinhas(StringToPrint.toString(), w).size(); n > 0; --n)
        y += h;
    return mmInteiros(y);
}

// Splits a text into the part that fits a hole, which is returned, and the remainder, left in
// RestoDaString. Nothing is drawn; margins and position are borrowed for measuring and put back,
// but a non-zero LineDistance stays on the control for the printing that follows.
QString cPrinter::FitMemoToHole(const QString& strMemo, int32_t HoleHeight, int32_t HoleWidth,
                                QString& RestoDaString, bool PoeTresPontinhosNoFim, bool blnNaoSeparaPalavras,
                                float LineDistance)
{
    RestoDaString.clear();
    if (!mvPrinter_)
        return {};
    ControloImpressao& vp = *mvPrinter_;
    const double altura = std::lrint(ConvertmmTW(HoleHeight));
    const double largura = std::lrint(ConvertmmTW(HoleWidth));
    const double guardadas[] = {vp.margemSuperior, vp.margemInferior, vp.margemEsquerda, vp.margemDireita,
                                vp.xActual, vp.yActual};
    vp.margemSuperior = vp.margemInferior = vp.margemEsquerda = vp.margemDireita = 0;
    // The margins shape the page area into the hole: on paper 297 mm high, a hole of 50 mm needs a
    // bottom margin of 247.
    vp.margemInferior = vp.alturaPapel() - altura;
    vp.margemDireita = vp.larguraPapel() - largura;
    // Measured with the line distance it will be printed with.
    if (LineDistance != 0)
        vp.espacamentoLinhas = textoEspacamento(LineDistance);
    auto cabe = [&](const QString& t) { return vp.medeParagrafo(t) <= altura; };

    QString resultado;
    if (cabe(strMemo)) {
        resultado = strMemo;
    } else if (!blnNaoSeparaPalavras) {
        const QString fim = PoeTresPontinhosNoFim ? QStringLiteral("...") : QString();
        // The longest beginning that fits; a longer one never takes fewer lines.
        qsizetype cabeAte = 0;
        // The whole text has just failed, so its length is a sure upper bound. Each try is
        // measured with the dots, so there is room for them once they are added.
        qsizetype naoCabeDesde = strMemo.size();
        while (naoCabeDesde - cabeAte > 1) {
            const qsizetype meio = (cabeAte + naoCabeDesde) / 2;
            (cabe(strMemo.left(meio) + fim) ? cabeAte : naoCabeDesde) = meio;
        }
        if (cabeAte > 0) {
            resultado = strMemo.left(cabeAte) + fim;
            // The remainder starts right after the cut and leaves out the dots, so no character of
            // the memo is lost between the two parts.
            RestoDaString = strMemo.mid(cabeAte);
        } else {
            RestoDaString = strMemo;
        }
    } else {
        // Only spaces separate words, and runs of them shrink to one; a line break stays inside
        // its word. The dots are not used in this mode.
        const QStringList palavras = strMemo.split(u' ', Qt::SkipEmptyParts);
        qsizetype i = 0;
        for (; i < palavras.size(); ++i) {
            const QString candidata = resultado.isEmpty() ? palavras[i] : resultado + u' ' + palavras[i];
            // If even the first word is too big, the result is empty and all the words go to the
            // remainder. A caller that repeats until nothing remains must stop on an empty result.
            if (!cabe(candidata))
                break;
            resultado = candidata;
        }
        // Each remaining word gets a space in front, so "a b c" with only "a" fitting leaves " b
        // c".
        for (qsizetype j = i; j < palavras.size(); ++j)
            RestoDaString += u' ' + palavras[j];
    }

    vp.margemSuperior = guardadas[0];
    vp.margemInferior = guardadas[1];
    vp.margemEsquerda = guardadas[2];
    vp.margemDireita = guardadas[3];
    vp.xActual = guardadas[4];
    vp.yActual = guardadas[5];
    return resultado;
}

void cPrinter::PrintCheckBox(int16_t Value, float Y, float X, float BoxHeight, float BoxWidth, bool PrintOutLine,
                             int16_t GrossRisco, int16_t GrossCaixa, float Folga)
{
    if (!mvPrinter_)
        return;
    ControloImpressao& vp = *mvPrinter_;
    const int estiloPincel = vp.estiloPincel;
    const QColor corPincel = vp.corPincel;
    const int estiloCaneta = vp.estiloCaneta;
    const QColor corCaneta = vp.corCaneta;
    // The pen style has to be 0 here, because PLine ignores the stroke width with any other.
    PFill(1, 0, 16777215, 0, 0.1);
    if (PrintOutLine)
        PBox(Y, X, BoxWidth, BoxHeight, GrossCaixa);
    // Only -1 draws the cross; 1 or any other value leaves the box empty. Folga pulls the strokes
    // in from the border: in a box 4 mm wide at X 10, a Folga of 0.5 runs them from 10.5 to 13.5.
    if (Value == -1) {
        PLine(Y + Folga, X + Folga, Y + BoxHeight - Folga, X + BoxWidth - Folga, GrossRisco);
        PLine(Y + BoxHeight - Folga, X + Folga, Y + Folga, X + BoxWidth - Folga, GrossRisco);
    }
    vp.estiloPincel = estiloPincel;
    vp.corPincel = corPincel;
    vp.estiloCaneta = estiloCaneta;
    vp.corCaneta = corCaneta;
}

namespace {

// With "." for thousands and "," for decimals, "1.234,56" becomes "123456", one digit for each
// printed box.
QString semSeparadores(QString texto)
{
    for (const QString& s : {SimboloMilhares, SimboloDecimal})
        if (!s.isEmpty())
            texto.remove(s);
    return texto;
}

} // namespace

// Prints one character in each box of a form. Sentido is put in capitals in the caller's own
// string, and a value other than R or L prints nothing.
void cPrinter::PrintStringNosBuracos(const QString& strToPrint, float sngLinha, float sngCol, float DistChar,
                                     float WidthBuracos, QString& Sentido, bool TiraSeparadores)
{
    QString texto = strToPrint.trimmed();
    if (texto.isEmpty())
        return;
    Sentido = Sentido.toUpper();
    if (TiraSeparadores)
        texto = semSeparadores(texto);
    double x = sngCol;
    if (Sentido == u"R") {
        // From the last character leftwards, with sngCol as the right edge: "123" at column 100,
        // distance 5 and boxes 4 wide puts 3 in 96 to 100, 2 in 91 to 95 and 1 in 86 to 90.
        for (qsizetype i = texto.size() - 1; i >= 0; --i, x -= DistChar)
            C(QString(texto[i]), sngLinha, x - WidthBuracos, x);
    } else if (Sentido == u"L") {
        // Here sngCol is the left edge of the first box, and the text goes on to the right.
        for (qsizetype i = 0; i < texto.size(); ++i, x += DistChar)
            C(QString(texto[i]), sngLinha, x, x + WidthBuracos);
    }
}

void cPrinter::PrintStringNosBuracos(const QString& strToPrint, float sngLinha, float sngCol, float DistChar,
                                     float WidthBuracos)
{
    // The other overload changes Sentido in place, so it needs a variable rather than a literal.
    QString sentido = QStringLiteral("R");
    PrintStringNosBuracos(strToPrint, sngLinha, sngCol, DistChar, WidthBuracos, sentido);
}

void cPrinter::PrintGruposNosBuracos(const QString& strToPrint, int16_t NumDigGrupo, float sngLinha, float sngCol,
                                     float DistChar, float DistGrupos, bool TiraSeparadores)
{
    QString texto = TiraSeparadores ? semSeparadores(strToPrint) : strToPrint;
    // A group size of 0 would never bring the loop below to its end.
    if (texto.isEmpty() || NumDigGrupo < 1)
        return;
    float x = sngCol;
    // Groups are taken from the end, so only the leftmost can be short: "1234567" in threes prints
    // 567, then 234, then 1. DistGrupos is the distance between the right edges of neighbouring
    // groups.
    for (qsizetype fim = texto.size(); fim > 0; fim -= NumDigGrupo, x -= DistGrupos) {
        const qsizetype inicio = qMax<qsizetype>(0, fim - NumDigGrupo);
        // DistChar also serves as the box width, so the boxes inside a group touch.
        PrintStringNosBuracos(texto.mid(inicio, fim - inicio), sngLinha, x, DistChar, DistChar);
    }
}

void cPrinter::L1(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid,
                  std::optional<double> Height, bool Fil, bool Pontinhos, std::optional<int32_t> AlignForMemo)
{
    if (!mvPrinter_)
        return;
    ControloImpressao& vp = *mvPrinter_;
    QString texto = strToPrint.toString();
    double largura = 0;
    // With both sizes the text is treated as a memo: what does not fit is dropped and dots mark
    // the cut. The hole is measured in whole millimetres, while the box drawn below uses the exact
    // sizes.
    if (Wid && Height) {
        QString resto;
        const QString cabe = FitMemoToHole(texto, int32_t(std::lrint(*Height)), int32_t(std::lrint(*Wid)), resto,
                                           true, false, 0);
        largura = ConvertmmTW(*Wid);
        // The line breaks are written into the text, so the box receives lines already broken to
        // its exact width.
        texto = vp.quebraLinhas(cabe, largura).join(u'\n');
    } else if (Wid) {
        largura = ConvertmmTW(*Wid);
        texto = CortaTexto(texto, largura, Pontinhos);
    } else {
        largura = vp.medeTexto(texto).width();
    }
    const double h = Height ? double(ConvertmmTW(*Height)) : vp.alturaTexto(texto);
    const int guardado = vp.alinhamento;
    if (!AlignForMemo)
        vp.alinhamento = 6;
    vp.caixaTexto(texto, vp.margemEsquerda + ConvertmmTW(Coluna), vp.margemSuperior + ConvertmmTW(Linha) - h,
                  largura, h, Fil);
    if (!AlignForMemo)
        vp.alinhamento = guardado;
}
