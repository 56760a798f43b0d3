/*
 * Shows a list of options and returns the position of the one chosen. defineOpcoes fills and sizes
 * the list, then escolhe runs the box and keeps the answer in ItemEscolhido. The button, a double
 * click and Enter on the list all end in selecionar, which closes the dialog with the row's
 * position as its result.
 */
#include "controls/WAlert1.h"

#include "controls/Ecra.h"
#include "controls/Dialogo.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

WAlert1::WAlert1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , List1(new QTreeWidget(this))
    , GravarG(new QPushButton(QStringLiteral("&Selecionar"), this))
    , CancelarG(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    PoeIcone(this);
    setObjectName(QStringLiteral("WAlert1"));
    List1->setObjectName(QStringLiteral("List1"));
    GravarG->setObjectName(QStringLiteral("GravarG"));
    CancelarG->setObjectName(QStringLiteral("CancelarG"));

    List1->setColumnCount(1);
    List1->setHeaderLabels({QString()});
    List1->setColumnWidth(0, Ecra::px(3600));
    List1->headerItem()->setTextAlignment(0, Qt::AlignLeft);
    List1->setHeaderHidden(true);
    List1->setRootIsDecorated(false);
    List1->setUniformRowHeights(true);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setFixedWidth(Ecra::px(3735));
    // Only a starting height: defineOpcoes sets the real one, with this same value as its minimum.
    List1->setFixedHeight(Ecra::px(300));
    List1->installEventFilter(this);

    for (QPushButton* b : {GravarG, CancelarG}) {
        b->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
        b->setFixedSize(Ecra::px(1815), Ecra::px(375));
        // Neither button takes Enter; on the list that key belongs to eventFilter.
        b->setAutoDefault(false);
    }

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(Ecra::px(105));
    botoes->addWidget(GravarG);
    botoes->addWidget(CancelarG);
    botoes->addStretch();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(Ecra::px(120), Ecra::px(120), Ecra::px(120), Ecra::px(120));
    coluna->addWidget(List1);
    coluna->addLayout(botoes);
    coluna->setSizeConstraint(QLayout::SetFixedSize);

    connect(GravarG, &QPushButton::clicked, this, &WAlert1::selecionar);
    connect(CancelarG, &QPushButton::clicked, this, &QDialog::reject);
    connect(List1, &QTreeWidget::itemDoubleClicked, this, [this] { selecionar(); });
}

void WAlert1::defineTitulo(const QString& titulo) { setWindowTitle(titulo); }

void WAlert1::defineOpcoes(const QStringList& opcoes)
{
    List1->clear();
    for (const QString& o : opcoes)
        List1->addTopLevelItem(new QTreeWidgetItem(QStringList{o}));
    // With no rows the hint is -1, and the height of the font stands in for it.
    const int linha = List1->sizeHintForRow(0) > 0 ? List1->sizeHintForRow(0) : fontMetrics().height() + 4;
    // Three rows of 17 pixels with a frame of 1 give 3 * 17 + 2 + 2 = 55; an empty list is
    // measured as one row.
    int altura = linha * std::max<int>(1, int(opcoes.size())) + 2 * List1->frameWidth() + 2;
    // A long list scrolls rather than leave the screen.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        altura = std::min(altura, ecran->availableGeometry().height() * 2 / 3);
    // The minimum is applied after the screen limit, so it wins over it.
    List1->setFixedHeight(std::max(altura, Ecra::px(300)));
    selecionaPrimeira();
}

int16_t WAlert1::escolhe()
{
    // The result is a row position and not just accepted or rejected: QDialog::Accepted has the
    // same value as the first row, 1. With three rows, a result of 4 would become 0.
    const int resultado = Dialogo::executa(*this);
    // Only a row of the list is an answer.
    ItemEscolhido = (resultado > 0 && resultado <= List1->topLevelItemCount()) ? int16_t(resultado) : int16_t(0);
    return ItemEscolhido;
}

void WAlert1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each show starts again from the first row, so a row made current before the box opens is not
    // kept.
    selecionaPrimeira();
    List1->setFocus();
}

bool WAlert1::eventFilter(QObject* objecto, QEvent* e)
{
    if (objecto == List1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            selecionar();
            // The key is spent here; passed on, the tree and then the dialog would handle it as
            // well.
            return true;
        }
    }
    return QDialog::eventFilter(objecto, e);
}

void WAlert1::selecionar()
{
    // Positions count from 1 because 0 is kept for cancelling: the first row closes the box with
    // 1.
    QTreeWidgetItem* item = List1->currentItem();
    // With no row there is nothing to choose: the answer is 0.
    done(item ? List1->indexOfTopLevelItem(item) + 1 : 0);
}

void WAlert1::selecionaPrimeira()
{
    // In an empty list there is no current row, the case selecionar answers with 0.
    if (List1->topLevelItemCount() > 0)
        List1->setCurrentItem(List1->topLevelItem(0));
}
