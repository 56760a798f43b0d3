/*
 * A small confirmation window that runs PreparacaoExcel::prepara on a connection it owns and shows
 * its progress. abre gets the connection first and builds the window only if there is one.
 * Confirming turns both buttons off and calls PROCA, which works within the click itself and then
 * closes the window; rejecting only closes it.
 */
#include "yearchange/ui/WRECUPA.h"

#include "yearchange/PreparacaoExcel.h"

#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "shell/Janelas.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

using ControlosJanela::controlo;
using Ecra::poe;

WRECUPA* WRECUPA::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WRECUPA(std::move(ligacao)) : nullptr;
}

WRECUPA::WRECUPA(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Preparação do Ficheiro Plano para Excel"));
    PoeIcone(this);

    const QFont botoes = Ecra::fonte(QStringLiteral("MS Sans Serif"), 12);
    confirma = ControlosJanela::botao(this, "confirma", QStringLiteral("&Confirma"));
    rejeita = ControlosJanela::botao(this, "rejeita", QStringLiteral("&Rejeita"));
    for (QPushButton* b : {confirma, rejeita}) {
        b->setFont(botoes);
        b->setAutoDefault(false);
    }
    poe(confirma, 120, 1560, 2775, 375);
    poe(rejeita, 3600, 1560, 2775, 375);
    Label1 = ControlosJanela::legenda(QStringLiteral("Confirma preparação ?"), this,
                                      Ecra::fonte(QStringLiteral("Courier New"), 15.75, true), QColor(192, 0, 0));
    Label1->setObjectName(QStringLiteral("Label1"));
    poe(Label1, 480, 240, 5655, 495);
    Barra = controlo<QProgressBar>(this, "Barra");
    // One unit for each step, so that the callback in PROCA can pass its step number straight to
    // setValue.
    Barra->setRange(0, PreparacaoExcel::Passos);
    Barra->setValue(0);
    Barra->setTextVisible(false);
    poe(Barra, 120, 840, 6255, 495);
    Barra->hide();
    // The width leaves equal margins: the bar ends at 120 + 6255 = 6375, and 120 more makes 6495.
    setFixedSize(Ecra::px(6495), Ecra::px(2025));

    connect(confirma, &QPushButton::clicked, this, &WRECUPA::confirma_Click);
    connect(rejeita, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
}

// Defined here, where Ligacao is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
WRECUPA::~WRECUPA() = default;

void WRECUPA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setFixedSize(frame->sizeHint());
}

void WRECUPA::confirma_Click()
{
    confirma->setEnabled(false);
    rejeita->setEnabled(false);
    Label1->setText(QStringLiteral("Processando preparação ...! "));
    // PROCA runs before control returns to the event loop, so the text is painted now instead of
    // waiting for the work to end.
    Label1->repaint();
    Barra->show();
    PROCA();
}

void WRECUPA::PROCA()
{
    comAmpulheta([this] {
        PreparacaoExcel::prepara(ligacao_->db(), AnoAberto, decimalRegional(), [this](int passo, int) {
            Barra->setValue(passo);
            Barra->repaint();
        });
        return true;
    });
    Janelas::fecha(this);
}
