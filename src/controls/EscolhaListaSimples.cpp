/*
 * Shows the options in one list with two buttons beneath it and reports the pick through
 * ItemEscolhido. Rows come in through acrescenta, which resizes nothing, so dimensiona has to be
 * called with their number. The select button, a double click and Enter in the list end in
 * escolhe, which stores the row and accepts; the cancel button stores 0 and rejects.
 */
#include "controls/EscolhaListaSimples.h"

#include "core/MainMod.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// The window's measures, in pixels at 15 twips each.
constexpr int AlturaLinha = 20;     // 300 twips
constexpr int Margem = 8;           // 120 twips
constexpr int Intervalo = 7;        // 100 twips
constexpr int LarguraLista = 249;   // 3735 twips
constexpr int LarguraBotao = 121;   // 1815 twips
constexpr int AlturaBotao = 25;     // 375 twips
constexpr int ExtraJanela = 47;     // 700 twips

} // namespace

EscolhaListaSimples::EscolhaListaSimples()
{
    PoeIcone(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(Margem, Margem, LarguraLista, AlturaLinha);
    List1->installEventFilter(this);
    GravarG = new QPushButton(QStringLiteral("&Selecionar"), this);
    GravarG->setObjectName(QStringLiteral("GravarG"));
    CancelarG = new QPushButton(QStringLiteral("&Cancelar"), this);
    CancelarG->setObjectName(QStringLiteral("CancelarG"));
    // With auto-default off, Enter does not press these buttons by itself; in the list,
    // eventFilter turns it into a choice.
    GravarG->setAutoDefault(false);
    CancelarG->setAutoDefault(false);
    connect(GravarG, &QPushButton::clicked, this, &EscolhaListaSimples::escolhe);
    connect(CancelarG, &QPushButton::clicked, this, &EscolhaListaSimples::cancela);
    connect(List1, &QListWidget::itemDoubleClicked, this, &EscolhaListaSimples::escolhe);
    dimensiona(1);
}

void EscolhaListaSimples::limpa() { List1->clear(); }

void EscolhaListaSimples::acrescenta(const QString& opcao) { List1->addItem(opcao); }

void EscolhaListaSimples::dimensiona(int linhas)
{
    // Zero or negative counts still get one row. For 3 rows the list is 60 high, the buttons start
    // at 8 + 60 + 7 = 75 and the window is 60 + 25 + 47 - 16 = 116 high.
    const int alturaLista = std::max(linhas, 1) * AlturaLinha;
    List1->setGeometry(Margem, Margem, LarguraLista, alturaLista);
    const int topo = Margem + alturaLista + Intervalo;
    GravarG->setGeometry(Margem, topo, LarguraBotao, AlturaBotao);
    CancelarG->setGeometry(Margem + LarguraBotao + Margem, topo, LarguraBotao, AlturaBotao);
    setFixedSize(LarguraLista + 2 * Margem, alturaLista + AlturaBotao + ExtraJanela - 2 * Margem);
}

void EscolhaListaSimples::showEvent(QShowEvent* evento)
{
    // Gives Enter a row to choose from the start; a row already made current is kept.
    if (List1->count() > 0 && List1->currentRow() < 0)
        List1->setCurrentRow(0);
    QDialog::showEvent(evento);
}

bool EscolhaListaSimples::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto == List1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolhe();
            return true;
        }
    }
    return QDialog::eventFilter(objecto, evento);
}

void EscolhaListaSimples::escolhe()
{
    // currentRow is 0-based and -1 when there is none, so the first row gives 1 and an empty list
    // gives 0, the same number as cancelling.
    ItemEscolhido = int16_t(List1->currentRow() + 1);
    accept();
}

void EscolhaListaSimples::cancela()
{
    ItemEscolhido = 0;
    reject();
}
