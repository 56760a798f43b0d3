/*
 * Builds and drives a preview window: a toolbar, page buttons and a zoom list laid out over a
 * view, with one document control behind them all. Page moves go through mostraPagina, which sets
 * the control's viewed page and then rebuilds the caption and button states from the control. Zoom
 * travels both ways between list and control, and two flags keep a list change made by the code
 * from being taken for the user's choice. The control's signals are connected near the end of the
 * constructor, once the widgets their handlers touch exist.
 */
#include "printing/WVSPrint.h"

#include "printing/ControloImpressao.h"
#include "printing/ImpressaoPapel.h"
#include "printing/VistaPrevisao.h"
#include "printing/WVSExportPDF.h"
#include "printing/WVSFind.h"

#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

WVSPrint::WVSPrint(QWidget* pai)
    : QDialog(pai)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The window deletes itself when closed, and its child control goes with it, so it must be
    // created with new and a pointer to it must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);
    PoeIcone(this);
    resize(900, 700);

    VP = new ControloImpressao(this);
    // Mode 3 is entry 0 of the zoom list, the entry a newly filled combo box selects, so control
    // and list agree from the start.
    VP->setModoZoom(3);

    ToolBar = new QToolBar(this);
    ToolBar->setIconSize(QSize(24, 24));
    auto botao = [this](QStyle::StandardPixmap icone, const QString& dica, const QKeySequence& atalho) {
        ToolBar->addSeparator();
        QAction* a = ToolBar->addAction(style()->standardIcon(icone), QString());
        a->setToolTip(dica);
        // The PDF export passes an empty sequence and so gets no shortcut.
        if (!atalho.isEmpty())
            a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    accSair = botao(QStyle::SP_DialogCloseButton, QStringLiteral("Sair (Esc.)"), QKeySequence(Qt::Key_Escape));
    accOpcoes = botao(QStyle::SP_FileDialogDetailedView, QStringLiteral("Opções de Impressão (Ctrl + S)"),
                      QKeySequence(Qt::CTRL | Qt::Key_S));
    accImprimir = botao(QStyle::SP_DialogApplyButton, QStringLiteral("Imprimir (Ctrl + I)"),
                        QKeySequence(Qt::CTRL | Qt::Key_I));
    accProcurar = botao(QStyle::SP_FileDialogContentsView, QStringLiteral("Procurar (Ctrl + P)"),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    accExportar = botao(QStyle::SP_DialogSaveButton, QStringLiteral("Exportar para PDF"), QKeySequence());
    connect(accSair, &QAction::triggered, this, &QWidget::close);
    connect(accOpcoes, &QAction::triggered, this, [this] { ImpressaoPapel::imprimeComDialogo(VP->documento(), this); });
    connect(accImprimir, &QAction::triggered, this, [this] { ImpressaoPapel::imprimeSemDialogo(VP->documento(), this); });
    connect(accProcurar, &QAction::triggered, this,
            [this] { WVSFind::ShowProcurar(VP, VP->paginaVista(), VP->numeroPaginas()); });
    // The save dialog may change the current folder, where the year's
    // database is found.
    connect(accExportar, &QAction::triggered, this, [this] {
        const QString pasta = QDir::currentPath();
        WVSExportPDF::ShowExport(VP);
        QDir::setCurrent(pasta);
    });

    fraButPag = new QGroupBox(this);
    auto* paginas = new QHBoxLayout(fraButPag);
    auto novoBotao = [this, paginas](const QString& texto) {
        auto* b = new QPushButton(texto, fraButPag);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setFixedWidth(36);
        // Without focus on the buttons, a click leaves the keyboard with the view, which gets it
        // at the end of the constructor.
        b->setFocusPolicy(Qt::NoFocus);
        paginas->addWidget(b);
        return b;
    };
    cmdFirst = novoBotao(QStringLiteral("<<"));
    cmdPrev = novoBotao(QStringLiteral("<"));
    cmdNext = novoBotao(QStringLiteral(">"));
    cmdLast = novoBotao(QStringLiteral(">>"));
    connect(cmdFirst, &QPushButton::clicked, this, [this] { mostraPagina(1); });
    // On page 1 this would ask for page 0; ActLabelPag prevents it by disabling the button there.
    connect(cmdPrev, &QPushButton::clicked, this, [this] { mostraPagina(VP->paginaVista() - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { mostraPagina(VP->paginaVista() + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { mostraPagina(VP->numeroPaginas()); });

    fraZoom = new QGroupBox(QStringLiteral("Zoom"), this);
    cmbZoom = new QComboBox(fraZoom);
    cmbZoom->addItems({QStringLiteral("Página Inteira"), QStringLiteral("Duas Páginas"),
                       QStringLiteral("Red. Várias Pags."), QStringLiteral("Tamanho Real")});
    cmbZoom->setFocusPolicy(Qt::NoFocus);
    (new QHBoxLayout(fraZoom))->addWidget(cmbZoom);
    // Connected after the entries are added, because the first one added moves the current index
    // from -1 to 0 and would call escolheZoom.
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, &WVSPrint::escolheZoom);

    vista = new VistaPrevisao(VP, this);

    auto* banda = new QHBoxLayout;
    banda->addWidget(ToolBar);
    banda->addWidget(fraButPag);
    banda->addWidget(fraZoom);
    banda->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(banda);
    layout->addWidget(vista, 1);

    connect(VP, &ControloImpressao::zoomMudou, this, &WVSPrint::zoomDoControlo);
    connect(VP, &ControloImpressao::paginasVistaMudaram, this, &WVSPrint::ActLabelPag);
    connect(VP, &ControloImpressao::fimDocumento, this, &WVSPrint::ActLabelPag);
    ActLabelPag();
    vista->setFocus();
}

// Modes 3, 2 and 1 give entries 0, 1 and 2, and any other mode gives entry 3. The way back is not
// exact for those others: mode 0 shows as entry 3, but choosing entry 3 sets mode 4.
int WVSPrint::indiceDeZoom(int modo)
{
    switch (modo) {
    case 3: return 0;
    case 2: return 1;
    case 1: return 2;
    default: return 3;
    }
}

int WVSPrint::zoomDeIndice(int indice)
{
    switch (indice) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    default: return 4;
    }
}

void WVSPrint::ActLabelPag()
{
    const int pagina = VP->paginaVista();
    // A document with no pages counts as one, so on page 1 the caption reads "Página 1 de 1" and
    // all four buttons are disabled.
    const int total = qMax(1, VP->numeroPaginas());
    fraButPag->setTitle(QStringLiteral("Página %1 de %2").arg(pagina).arg(total));
    cmdFirst->setEnabled(pagina != 1);
    cmdPrev->setEnabled(pagina != 1);
    cmdNext->setEnabled(pagina != total);
    cmdLast->setEnabled(pagina != total);
}

void WVSPrint::mostraPagina(int n)
{
    VP->setPaginaVista(n);
    ActLabelPag();
}

// The zoom list takes the control's zoom without feeding it back.
void WVSPrint::activa()
{
    activado_ = false;
    cmbZoom->setCurrentIndex(indiceDeZoom(VP->modoZoom()));
    activado_ = true;
}

// Passes on a choice only when neither flag marks the change as the code's own. Since activado_
// starts false, nothing is passed on before the first showing or activation.
void WVSPrint::escolheZoom(int indice)
{
    if (activado_ && !actualizando_)
        VP->setModoZoom(zoomDeIndice(indice));
}

// The mark is set around the index change because the combo box signals at once, inside
// setCurrentIndex. Without it an unlisted mode, such as 0, would be shown as entry 3 and come back
// to the control as mode 4.
void WVSPrint::zoomDoControlo()
{
    actualizando_ = true;
    cmbZoom->setCurrentIndex(indiceDeZoom(VP->modoZoom()));
    actualizando_ = false;
}

bool WVSPrint::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        activa();
    return QDialog::event(e);
}

// Pages and zoom can change while the window is still hidden, so both are read again from the
// control when it appears.
void WVSPrint::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    activa();
    ActLabelPag();
}
