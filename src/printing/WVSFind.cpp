/*
 * Walks through the hits of a text in a print control, one per press of the button. The state
 * between presses is the first-page field, ultimaPagina_ and posicao_: procura moves all three
 * forward, and recomeca resets the last two when the user edits the page range. Each hit turns the
 * control to its page, may be framed by marca, and is scrolled into view when the control belongs
 * to a WVSPrint. The event filter looks after the fields, selecting their text on entry and
 * replacing a page that is not a number.
 */
#include "printing/WVSFind.h"

#include "printing/ControloImpressao.h"
#include "printing/VistaPrevisao.h"
#include "printing/WVSPrint.h"

#include "controls/Dialogo.h"
#include "controls/FocoUtilizador.h"
#include "controls/EDiv.h"
#include "controls/PoeIcone.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The number a page field holds, to the nearest whole number (halves to the
// even one); none when it holds no number.
std::optional<int> numeroPagina(const QString& texto)
{
    bool ok = false;
    // A decimal comma is accepted: "2,5" becomes 2.5 and rounds to 2, while "3,5" rounds to 4.
    const double v = QString(texto).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Clamped before the conversion to int, so "40000" gives 32767 instead of a value int might
    // not hold.
    const double limite = std::numeric_limits<int16_t>::max();
    return int(std::nearbyint(qBound(-limite, v, limite)));
}

} // namespace

void WVSFind::ShowProcurar(ControloImpressao* VPrinter, int PagIni, int PagFim)
{
    WVSFind dialogo(VPrinter, qobject_cast<QWidget*>(VPrinter ? VPrinter->parent() : nullptr));
    // setText does not emit textEdited, so filling the fields does not call recomeca.
    dialogo.txtPagFim->setText(QString::number(PagFim));
    dialogo.txtPagIni->setText(QString::number(PagIni));
    Dialogo::executa(dialogo);
}

WVSFind::WVSFind(ControloImpressao* VPrinter, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , VPrinter_(VPrinter)
{
    setWindowTitle(QStringLiteral("Procurar"));
    PoeIcone(this);

    txtPagIni = new QLineEdit(this);
    txtPagFim = new QLineEdit(this);
    txtTexto = new QLineEdit(this);
    chkMarca = new QCheckBox(QStringLiteral("&Marcar o texto encontrado"), this);
    chkDifMn = new QCheckBox(QStringLiteral("&Diferenciar Maisc e Min."), this);
    cmdProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdProcurar->setDefault(true);
    for (QLineEdit* c : {txtPagIni, txtPagFim})
        c->setMaximumWidth(60);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Página Inicial :"), this), 0, 0);
    campos->addWidget(txtPagIni, 0, 1, Qt::AlignLeft);
    campos->addWidget(new QLabel(QStringLiteral("Página Final :"), this), 1, 0);
    campos->addWidget(txtPagFim, 1, 1, Qt::AlignLeft);
    campos->addWidget(new QLabel(QStringLiteral("Texto a Procurar :"), this), 2, 0);
    campos->addWidget(txtTexto, 2, 1);
    campos->addWidget(chkMarca, 3, 0, 1, 2);
    campos->addWidget(chkDifMn, 4, 0, 1, 2);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(cmdProcurar);
    botoes->addWidget(cmdCancelar);
    botoes->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(campos, 1);
    layout->addLayout(botoes);
    resize(420, sizeHint().height());
    setFixedSize(size());
    Diversos.CenterForm(this);

    for (QLineEdit* c : {txtPagIni, txtPagFim, txtTexto})
        c->installEventFilter(this);
    // textEdited fires for the user's typing only. With textChanged, the page number written by
    // procura would restart the walk at each move.
    for (QLineEdit* c : {txtPagIni, txtPagFim})
        connect(c, &QLineEdit::textEdited, this, &WVSFind::recomeca);
    connect(cmdProcurar, &QPushButton::clicked, this, &WVSFind::procura);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void WVSFind::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtTexto->setFocus(Qt::OtherFocusReason);
}

bool WVSFind::eventFilter(QObject* objecto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(objecto);
    if (campo && evento->type() == QEvent::FocusIn) {
        // Selected once the click that brought the focus is over.
        QTimer::singleShot(0, campo, &QLineEdit::selectAll);
    } else if (campo && campo != txtTexto && evento->type() == QEvent::FocusOut) {
        // A page field left without a number gets "1" and the focus back. The focus returns
        // through a timer because the present change of focus is still under way.
        if (focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason()) && !numeroPagina(campo->text())) {
            campo->setText(QStringLiteral("1"));
            recomeca();
            QTimer::singleShot(0, campo, [campo] { campo->setFocus(Qt::OtherFocusReason); });
        }
    }
    return QDialog::eventFilter(objecto, evento);
}

void WVSFind::recomeca()
{
    // Below any page number, so the next hit, even one on page 1, counts as a move to a new page.
    ultimaPagina_ = 0;
    posicao_ = 0;
}

void WVSFind::procura()
{
    if (!VPrinter_)
        return;
    // Enter can press the default button while a page field still has the focus, before the filter
    // has checked it, so text without a number counts as 1 here too.
    int p = numeroPagina(txtPagIni->text()).value_or(1);
    const int f = numeroPagina(txtPagFim->text()).value_or(1);
    const bool comMarca = chkMarca->isChecked();
    const bool maiusculas = chkDifMn->isChecked();
    int r = -1;
    // A hit on a later page moves the walk there and takes that page's first
    // hit; the second search ends the loop, as it finds a hit on that page.
    for (;;) {
        // With ultimaPagina_ at 1 and the next hit on page 3, the first pass sets p, the field and
        // ultimaPagina_ to 3 and posicao_ to 0; the second finds page 3 again and stops. No hit
        // gives -1, which stops at once.
        r = VPrinter_->procura(txtTexto->text(), maiusculas, p, f, posicao_);
        if (r <= ultimaPagina_)
            break;
        p = r;
        txtPagIni->setText(QString::number(r));
        posicao_ = 0;
        ultimaPagina_ = r;
    }
    // Only the position goes back to 0; the page field stays, so another press searches from the
    // top of the page it names.
    if (r == -1) {
        Dialogo::mensagem(Dialogo::Icone::Informacao, QStringLiteral("Fim de Pesquisa!"));
        posicao_ = 0;
        return;
    }
    auto* previsao = qobject_cast<WVSPrint*>(VPrinter_->parent());
    VPrinter_->setPaginaVista(r);
    if (previsao)
        previsao->ActLabelPag();
    const QRectF rect = VPrinter_->encontrado();
    if (comMarca)
        marca(r, rect);
    // The area asked for reaches 1000 twips below the hit, so that some of what follows it comes
    // into view.
    if (previsao)
        previsao->vista->mostraRectangulo(r, QRectF(rect.topLeft(), QPointF(rect.right(), rect.bottom() + 1000)));
    // The next press searches on from here; a further hit on this page is not above ultimaPagina_,
    // so the loop keeps this position.
    posicao_ = rect.bottom();
}

// The frame becomes part of the page: it is printed and exported with it.
void WVSFind::marca(int pagina, const QRectF& rect)
{
    VPrinter_->abreSobreposicao(pagina);
    // The pen belongs to the control's lasting state, so its colour and style are set aside and
    // put back after the frame is drawn.
    const QColor cor = VPrinter_->corCaneta;
    const int estilo = VPrinter_->estiloCaneta;
    VPrinter_->estiloPincel = 1;
    VPrinter_->estiloCaneta = 0;
    VPrinter_->corCaneta = ControloImpressao::cor(255);
    VPrinter_->larguraCaneta = 0; // the thinnest line the device draws
    VPrinter_->desenhaRectangulo(rect.left(), rect.top(), rect.right(), rect.bottom());
    VPrinter_->corCaneta = cor;
    VPrinter_->estiloCaneta = estilo;
    VPrinter_->fechaSobreposicao();
}
