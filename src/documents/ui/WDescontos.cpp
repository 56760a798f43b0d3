/*
 * Works out a withholding from a base, a percentage and a rounding mode. The base comes from the
 * entry window through a callback, read again whenever the dialog is shown or activated, while the
 * amount changes only when Calcular() runs. Aceitar() just requires a selected kind and hides the
 * dialog: the values stay in its controls, where the entry window reads them on posting.
 */
#include "documents/ui/WDescontos.h"

#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Adding the widget to the layout makes it a child of the box, which then owns it.
QGroupBox* quadro(const QString& titulo, QWidget* dentro, QWidget* pai)
{
    auto* q = new QGroupBox(titulo, pai);
    q->setProperty("Tag", QStringLiteral("0"));
    (new QVBoxLayout(q))->addWidget(dentro);
    return q;
}

} // namespace

WDescontos::WDescontos(std::function<Montante()> valorDocumento, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , SelDesc(new QListWidget(this))
    , Incide(new Valor(this))
    , DescP(new Valor(this))
    , DescV(new Valor(this))
    , Normal(new QRadioButton(QStringLiteral("Normal"), this))
    , Excesso(new QRadioButton(QStringLiteral("Excesso"), this))
    , Defeito(new QRadioButton(QStringLiteral("Defeito"), this))
    , SemArre(new QRadioButton(QStringLiteral("Sem Arred."), this))
    , Command2(new QPushButton(QStringLiteral("Calcular"), this))
    , Command3(new QPushButton(QStringLiteral("Aceitar"), this))
    , valorDocumento_(std::move(valorDocumento))
{
    setWindowTitle(QStringLiteral("Descontos"));
    PoeIcone(this);
    setModal(false);
    SelDesc->setObjectName(QStringLiteral("SelDesc"));
    Incide->setObjectName(QStringLiteral("Incide"));
    DescP->setObjectName(QStringLiteral("DescP"));
    DescV->setObjectName(QStringLiteral("DescV"));
    const QStringList tipos = {QStringLiteral("Caixa Geral de Aposentações"), QStringLiteral("Caixa de Previdência"),
                               QStringLiteral("Depósito de Garantia e Cauções"),
                               QStringLiteral("Imposto Rendimento Pessoas Singulares")};
    // Each row carries its number from 1, so the third row gives 3 and 0 stays free for no
    // selection. The order of the names above therefore fixes the numbers that go with the
    // document.
    for (int i = 0; i < tipos.size(); ++i) {
        auto* item = new QListWidgetItem(tipos[i], SelDesc);
        item->setData(Qt::UserRole, i + 1);
    }
    SelDesc->setFixedHeight(Ecra::px(1100));
    Normal->setChecked(true);

    auto* valores = new QHBoxLayout;
    valores->addWidget(quadro(QStringLiteral("Incidência"), Incide, this));
    valores->addWidget(quadro(QStringLiteral("Desconto%"), DescP, this));
    valores->addWidget(quadro(QStringLiteral("Valor Desconto"), DescV, this));
    auto* arredondamento = new QGroupBox(QStringLiteral("Arredondamento"), this);
    arredondamento->setProperty("Tag", QStringLiteral("0"));
    auto* opcoes = new QHBoxLayout(arredondamento);
    // Radio buttons exclude one another among those with the same parent, so the group box has to
    // be the parent of all four.
    for (QRadioButton* r : {Normal, Excesso, Defeito, SemArre}) {
        r->setParent(arredondamento);
        opcoes->addWidget(r);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Command2);
    botoes->addWidget(Command3);
    auto* l = new QVBoxLayout(this);
    l->addWidget(SelDesc);
    l->addLayout(valores);
    l->addWidget(arredondamento);
    l->addLayout(botoes);

    for (QWidget* w : std::initializer_list<QWidget*>{SelDesc, Incide, DescP, DescV, Normal, Excesso, Defeito, SemArre,
                                                      Command2, Command3})
        w->setProperty("Tag", QStringLiteral("1"));
    // This call and InstalaTeclado() below are given the whole dialog, so they come after its
    // controls are built.
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    connect(Command2, &QPushButton::clicked, this, &WDescontos::Calcular);
    connect(Command3, &QPushButton::clicked, this, &WDescontos::Aceitar);
    EDivTeclado::InstalaTeclado(this);
    // Taken last, when the layout knows its contents: the height is the one it asks for, the width
    // at least Ecra::px(6500).
    setFixedSize(sizeHint().expandedTo(QSize(Ecra::px(6500), 0)));
}

int WDescontos::tipoSeleccionado() const
{
    // Goes by the selection and not by the current row, since a list can have a current row with
    // nothing selected.
    const QList<QListWidgetItem*> escolhidos = SelDesc->selectedItems();
    return escolhidos.isEmpty() ? 0 : escolhidos.first()->data(Qt::UserRole).toInt();
}

CalculosDocumento::Arredondamento WDescontos::arredondamento() const
{
    using A = CalculosDocumento::Arredondamento;
    if (Excesso->isChecked())
        return A::Excesso;
    if (Defeito->isChecked())
        return A::Defeito;
    if (SemArre->isChecked())
        return A::SemArredondamento;
    return A::Normal;
}

// A result too large for an amount comes back empty. The message is then followed by a zero in
// DescV, so that the amount of an earlier calculation does not remain beside the new base and
// percentage.
void WDescontos::Calcular()
{
    const std::optional<Montante> d = CalculosDocumento::desconto(Incide->valor(), DescP->valor(), arredondamento());
    if (!d)
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Número demasiado Grande !"));
    DescV->setValor(d.value_or(Montante()));
}

// The amount is not looked at here. With a zero in DescV the dialog still closes, and
// WMOVFOR::documento() then leaves the withholding out of the document.
void WDescontos::Aceitar()
{
    if (tipoSeleccionado() == 0) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não Selecionou o Desconto Pretendido"));
        return;
    }
    hide();
}

// Replaces whatever Incide holds, a figure typed by the user included, but leaves DescV alone
// until the next calculation. An empty std::function would throw when called, hence the test.
void WDescontos::actualizaBase()
{
    if (valorDocumento_)
        Incide->setValor(valorDocumento_());
}

bool WDescontos::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        actualizaBase();
    return QDialog::event(evento);
}

void WDescontos::showEvent(QShowEvent* evento)
{
    // Where the platform does not activate a shown window, showing it counts.
    actualizaBase();
    QDialog::showEvent(evento);
}
