#include "printing/frmNVias.h"

#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/Inteiro.h"
#include "controls/PoeIcone.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

bool frmNVias::ShowVias(int16_t& intVias)
{
    frmNVias dialogo;
    // The normal pointer over the dialog, whatever the caller shows; the
    // caller's comes back after.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    Dialogo::executa(dialogo);
    QGuiApplication::restoreOverrideCursor();
    intVias = std::clamp<int16_t>(dialogo.eintNVias->Valor(), 1, 3);
    return dialogo.resposta_;
}

frmNVias::frmNVias(QWidget* pai)
    : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Imprimir"));
    PoeIcone(this);

    Label1 = new QLabel(QStringLiteral("Nº de Vias a Imprimir:"), this);
    eintNVias = new Inteiro(this);
    eintNVias->setObjectName(QStringLiteral("eintNVias"));
    eintNVias->setMinimo(1);
    eintNVias->setMaximo(3);
    eintNVias->setValor(1);
    eintNVias->setFixedWidth(60);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {cmdOK, cmdCancelar})
        b->setAutoDefault(false);
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, eintNVias, cmdOK, cmdCancelar})
        EDivTeclado::PoeTag(c, QStringLiteral("1"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(eintNVias);
    linha->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addLayout(botoes);
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        resposta_ = true;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        resposta_ = false;
        reject();
    });
    EDivTeclado::InstalaTeclado(this);
}
