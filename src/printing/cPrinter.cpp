#include "printing/cPrinter.h"

#include "printing/ImpressaoPapel.h"
#include "printing/WVSPrint.h"
#include "printing/WVSProcessando.h"

#include "core/Dialogo.h"

#include <cmath>

namespace {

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

int32_t cPrinter::mmInteiros(double twips) { return int32_t(std::lrint(ConvertTWmm(twips))); }

double cPrinter::JumpLine() const { return linhaSalto_ ? ConvertTWmm(*linhaSalto_) : 0; }

void cPrinter::setJumpLine(double mm) { linhaSalto_ = ConvertmmTW(mm); }

double cPrinter::InicialLine() const { return linhaInicial_ ? ConvertTWmm(*linhaInicial_) : 0; }

void cPrinter::setInicialLine(double mm) { linhaInicial_ = ConvertmmTW(mm); }

// A window that was never shown goes with its document; one on screen stays
// until the user closes it.
void cPrinter::largaJanela()
{
    if (previsao_ && !previsao_->isVisible())
        delete previsao_.data();
    previsao_ = nullptr;
}

void cPrinter::ligaControlo()
{
    connect(mvPrinter_, &ControloImpressao::inicioPagina, this, &cPrinter::inicioPagina, Qt::UniqueConnection);
    connect(mvPrinter_, &ControloImpressao::fimPagina, this, &cPrinter::fimPagina, Qt::UniqueConnection);
    connect(mvPrinter_, &ControloImpressao::novaLinha, this, &cPrinter::novaLinha, Qt::UniqueConnection);
    connect(mvPrinter_, &ControloImpressao::fimDocumento, this, &cPrinter::fimDocumento, Qt::UniqueConnection);
}

int32_t cPrinter::Init(ControloImpressao* VPrinter, const QString& Nome, int16_t MODAL, const QString& PrtScreen,
                       std::optional<int> POri, std::optional<int> pPaper, bool PhisicalPage,
                       std::optional<double> PageHeight, std::optional<double> PageWidth)
{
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
        vp.setTamanhoPapel(ControloImpressao::PapelProprio);
        vp.setAlturaPapel(ConvertmmTW(*PageHeight));
        vp.setLarguraPapel(ConvertmmTW(*PageWidth));
    }
    if (POri) {
        if (*POri != 0 && *POri != 1)
            return -1;
        vp.setOrientacao(*POri);
    }
    margemEsquerdaInicial_ = int32_t(std::lrint(vp.margemEsquerda));
    if (!linhaSalto_)
        linhaSalto_ = vp.alturaPapel();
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
    if (!paraEcran_ || !janelaPropria_ || !previsao_)
        return ImpressaoPapel::imprimeSemDialogo(vp.documento());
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

QString cPrinter::CortaTexto(const QString& texto, double largura, bool pontinhos) const
{
    if (!mvPrinter_ || texto.isEmpty() || mvPrinter_->medeTexto(texto).width() <= largura)
        return texto;
    const QString fim = pontinhos ? QStringLiteral("...") : QString();
    auto cabe = [&](qsizetype n) { return mvPrinter_->medeTexto(texto.left(n) + fim).width() <= largura; };
    // The longest beginning that fits; a longer beginning is never narrower,
    // so it is found by halving instead of trying every length.
    qsizetype cabeAte = 0;
    qsizetype naoCabeDesde = texto.size();
    while (naoCabeDesde - cabeAte > 1) {
        const qsizetype meio = (cabeAte + naoCabeDesde) / 2;
        (cabe(meio) ? cabeAte : naoCabeDesde) = meio;
    }
    return texto.left(qMax<qsizetype>(1, cabeAte)) + fim;
}

void cPrinter::colocaTexto(const QString& texto, double linha, double esquerda, double largura,
                           std::optional<double> altura, int alinhamentoCaixa, bool fil)
{
    ControloImpressao& vp = *mvPrinter_;
    const double h = altura ? double(ConvertmmTW(*altura)) : vp.medeTexto(texto).height();
    const double topo = vp.margemSuperior + ConvertmmTW(linha) - h;
    const int guardado = vp.alinhamento;
    vp.alinhamento = alinhamentoCaixa;
    vp.caixaTexto(texto, esquerda, topo, largura, h, fil);
    vp.alinhamento = guardado;
}

void cPrinter::L(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid,
                 std::optional<double> Height, bool Fil, bool Pontinhos)
{
    if (!mvPrinter_)
        return;
    QString texto = strToPrint.toString();
    double largura = 0;
    if (Wid) {
        largura = ConvertmmTW(*Wid);
        texto = CortaTexto(texto, largura, Pontinhos);
    } else {
        largura = mvPrinter_->medeTexto(texto).width();
    }
    colocaTexto(texto, Linha, mvPrinter_->margemEsquerda + ConvertmmTW(Coluna), largura, Height, 6, Fil);
}

void cPrinter::r(const QVariant& strToPrint, double Linha, double Coluna, std::optional<double> Wid,
                 std::optional<double> Height, bool Fil)
{
    if (!mvPrinter_)
        return;
    QString texto = strToPrint.toString();
    double largura = 0;
    if (Wid) {
        largura = ConvertmmTW(*Wid);
        texto = CortaTexto(texto, largura, true);
    } else {
        largura = mvPrinter_->medeTexto(texto).width();
    }
    const double esquerda = mvPrinter_->margemEsquerda + ConvertmmTW(Coluna - 1) - largura;
    colocaTexto(texto, Linha, esquerda, largura, Height, 8, Fil);
}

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

void cPrinter::PNP()
{
    if (mvPrinter_)
        mvPrinter_->novaPagina();
}

bool cPrinter::Wait()
{
    if (!mvPrinter_ || !mvPrinter_->previsao() || !janelaPropria_)
        return true;
    if (WVSProcessando::ActInfo(QStringLiteral("Imprimindo Página %1").arg(mvPrinter_->paginaActual()), nome_))
        return true;
    WVSProcessando::Descarrega();
    return false;
}

int32_t cPrinter::CurX() const { return mvPrinter_ ? mmInteiros(mvPrinter_->xActual) : 0; }

int32_t cPrinter::CurY() const { return mvPrinter_ ? mmInteiros(mvPrinter_->yActual) : 0; }

int32_t cPrinter::MX() const
{
    if (!mvPrinter_)
        return 0;
    const ControloImpressao& vp = *mvPrinter_;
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
    vp.margemEsquerda = margemEsquerdaInicial_;
    int32_t pagina = vp.paginaActual();
    emit PageBegin(pagina);
    if (fonteGuardada_ && !fonteGuardada_->nome.trimmed().isEmpty())
        vp.setFonte(*fonteGuardada_);
    if (emParagrafo_) {
        vp.margemEsquerda = paragrafoEsquerda_;
        vp.yActual = linhaInicial_.value_or(0);
        vp.xActual = paragrafoEsquerda_;
    }
}

void cPrinter::fimPagina()
{
    ControloImpressao& vp = *mvPrinter_;
    vp.margemInferior = 0;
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
    vp.margemInferior = vp.alturaPapel() - *linhaSalto_;
}

void cPrinter::fimDocumento()
{
    if (mvPrinter_->previsao() && janelaPropria_)
        WVSProcessando::Descarrega();
}
