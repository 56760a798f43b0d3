/*
 * Shows the sheets already processed in a modal list and hands back the number of the one chosen.
 * The rows are read while the dialog is being built. The button and a double-click end in the same
 * step, which cuts the number out of the row's text and accepts the dialog.
 */
#include "salaries/ui/WPROSAL1.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "salaries/PesquisaFolhasSalarios.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> WPROSAL1::escolhe(QSqlDatabase& db, QWidget* pai)
{
    WPROSAL1 d(db, pai);
    // A dialog left by Cancelar and a row whose number is blank both come back as no choice, so
    // the caller has a single case to test.
    if (Dialogo::executa(d) != QDialog::Accepted || d.numero_.trimmed().isEmpty())
        return std::nullopt;
    return d.numero_;
}

WPROSAL1::WPROSAL1(QSqlDatabase& db, QWidget* pai)
    : QDialog(pai, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Folhas de Ordenados Já Processadas"));
    PoeIcone(this);
    const QFont lista = Ecra::fonte(QStringLiteral("Courier New"), 9.75);
    QFont titulos = lista;
    titulos.setBold(true);

    LISTA = new QListWidget(this);
    LISTA->setObjectName(QStringLiteral("LISTA"));
    LISTA->setFont(lista);
    Selecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    Selecionar->setObjectName(QStringLiteral("Selecionar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    // In a dialog Qt lets Enter press an auto-default button; with this off, Enter in the list
    // triggers neither of them.
    for (QPushButton* b : {Selecionar, Cancelar})
        b->setAutoDefault(false);

    // The column labels stand over the columns of the 55-character lines.
    auto* cabecalho = new QLabel(QStringLiteral("Folha Número") + QString(10, u' ') + QStringLiteral("Data")
                                     + QString(22, u' ') + QStringLiteral("Valor"),
                                 this);
    cabecalho->setFont(titulos);
    cabecalho->setTextFormat(Qt::PlainText);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Selecionar);
    botoes->addWidget(Cancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cabecalho);
    l->addWidget(LISTA, 1);
    l->addLayout(botoes);
    // Room for 58 characters, three more than a line holds, plus 40 pixels for margins and frame.
    const int largura = QFontMetrics(lista).horizontalAdvance(QString(58, u'0'));
    setFixedSize(largura + 40, Ecra::px(5200));

    connect(Selecionar, &QPushButton::clicked, this, &WPROSAL1::Selecionar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(LISTA, &QListWidget::itemDoubleClicked, this, &WPROSAL1::escolhida);
    FiltroTeclado::instala(this);

    // Read under the busy pointer; a failure is shown once it is back.
    std::vector<PesquisaFolhasSalarios::Folha> folhas;
    std::exception_ptr erro;
    {
        Ampulheta ampulheta;
        try {
            folhas = PesquisaFolhasSalarios::folhas(db);
        } catch (...) {
            erro = std::current_exception();
        }
    }
    // After a failure folhas is still empty, so the dialog opens with no rows and can only be
    // cancelled.
    if (erro)
        mostraExcepcao(erro);
    for (const PesquisaFolhasSalarios::Folha& f : folhas)
        LISTA->addItem(PesquisaFolhasSalarios::texto(f));
}

void WPROSAL1::Selecionar_Click()
{
    // With nothing selected the dialog stays open and the list takes the focus, so the user can
    // choose and try again.
    if (LISTA->selectedItems().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não selecionou a folha ! "));
        LISTA->setFocus();
        return;
    }
    escolhida();
}

void WPROSAL1::escolhida()
{
    const QList<QListWidgetItem*> escolha = LISTA->selectedItems();
    if (escolha.isEmpty())
        return;
    // The number is read back from the displayed text as its first 10 characters, so the line made
    // by texto must keep it there. Padding is not removed here; the window that receives the
    // number trims it before the lookup.
    numero_ = escolha.first()->text().left(10);
    accept();
}
