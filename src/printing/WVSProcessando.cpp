#include "printing/WVSProcessando.h"

#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPointer<WVSProcessando>& caixa()
{
    static QPointer<WVSProcessando> c;
    return c;
}

// Set while ActInfo lets events through: a call made from inside those events
// (another listing started by a click meanwhile) must not pump again.
bool aBombear = false;

} // namespace

WVSProcessando::WVSProcessando()
{
    setWindowTitle(QStringLiteral("Imprimindo..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    PoeIcone(this);

    lblTitulo = new QLabel(this);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setWordWrap(true);
    lblTitulo->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    lblInfo = new QLabel(this);
    lblInfo->setAlignment(Qt::AlignCenter);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(cmdCancelar, &QPushButton::clicked, this, &WVSProcessando::cancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(lblInfo);
    layout->addWidget(cmdCancelar, 0, Qt::AlignHCenter);
    setFixedSize(360, sizeHint().height());
    if (const QScreen* ecra = QGuiApplication::primaryScreen()) {
        const QRect r = ecra->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
}

WVSProcessando* WVSProcessando::instancia() { return caixa(); }

void WVSProcessando::cancela() { continuar_ = false; }

// Esc or the frame's close asks to stop as the button does; the box stays up
// until the print job takes it down.
void WVSProcessando::reject() { cancela(); }

bool WVSProcessando::ActInfo(const QString& strInfoPags, const QString& Titulo)
{
    if (!caixa())
        caixa() = new WVSProcessando;
    WVSProcessando* c = caixa();
    if (!c->isVisible())
        c->show();
    c->lblTitulo->setText(Titulo);
    c->lblInfo->setText(strInfoPags);
    const bool resposta = c->continuar_;
    if (!aBombear) {
        aBombear = true;
        QCoreApplication::processEvents();
        aBombear = false;
    }
    return resposta;
}

void WVSProcessando::Descarrega()
{
    if (WVSProcessando* c = caixa()) {
        caixa() = nullptr;
        c->hide();
        c->deleteLater();
    }
}
