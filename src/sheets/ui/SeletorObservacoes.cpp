/*
 * Runs a modal pick list over saved texts: escolhe() takes a connection, builds the dialog, runs
 * it and returns what escolha_ holds at the end. EncheGrelha fills textos_ and the grid together,
 * so a grid row number is also an index into textos_; selecting and deleting depend on that match.
 * The grid is rebuilt after a delete and after a change of the lines per row. That number is read
 * in the constructor and written back in done().
 */
#include "sheets/ui/SeletorObservacoes.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "controls/SobeDesce.h"
#include "core/Definicoes.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One key serves both pickers; the section that seccao() returns keeps their numbers apart.
const QString Chave = QStringLiteral("NumLinhas");
const QColor AzulEscuro(0, 0, 192);

} // namespace

// An empty result stands for a cancel and also for no connection, in which case the dialog is
// never built. The dialog owns the connection, so both end when this returns.
std::optional<QStringList> SeletorObservacoes::escolhe(QWidget* pai, ObservacoesGravadas::Tabela tabela)
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return std::nullopt;
    SeletorObservacoes w(std::move(ligacao), tabela, pai);
    Dialogo::executa(w);
    return w.escolha();
}

SeletorObservacoes::SeletorObservacoes(std::unique_ptr<Ligacao> ligacao, ObservacoesGravadas::Tabela tabela,
                                       QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ligacao_(std::move(ligacao)), gravadas_(tabela)
{
    const bool gerais = tabela == ObservacoesGravadas::Tabela::ObservacoesGerais;
    // The name is more than a label: seccao() compares it to choose the settings section, so it
    // must be set before the stored number is read at the end of this constructor.
    setObjectName(gerais ? QStringLiteral("WObservacoesGerais") : QStringLiteral("WObservacoes"));
    setWindowTitle(QStringLiteral("Observações Gravadas"));
    PoeIcone(this);

    Label2[0] = new QLabel(QStringLiteral("ID"), this);
    Label2[0]->setAlignment(Qt::AlignCenter);
    Label2[1] = new QLabel(QStringLiteral("Conteúdo da Observação"), this);
    for (QLabel* l : Label2) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
        l->setPalette(p);
    }
    Grid1 = new QTableWidget(0, 2, this);
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setWordWrap(true);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No selection is drawn by the grid itself; pintaActual marks the current cell.
    Grid1->setSelectionMode(QAbstractItemView::NoSelection);
    Grid1->setColumnWidth(0, Ecra::px(800));
    Grid1->setColumnWidth(1, Ecra::px(7000));
    Grid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Label2[0]->setFixedWidth(Ecra::px(800));

    Selecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    Eliminar = new QPushButton(QStringLiteral("&Eliminar"), this);
    Fechar = new QPushButton(QStringLiteral("Cancelar"), this);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would press it.
    for (QPushButton* b : {Selecionar, Eliminar, Fechar})
        b->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Nº de Linhas por Observação:"), this);
    NumLinhas = new QLineEdit(this);
    // Typing is shut off, so the number changes through the arrows and mudaLinhas.
    NumLinhas->setReadOnly(true);
    NumLinhas->setFixedWidth(Ecra::px(500));
    NumLinhas->setAlignment(Qt::AlignRight);
    UpDown1 = new SobeDesce(this);

    auto* titulos = new QHBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(Label2[0]);
    titulos->addWidget(Label2[1], 1);
    auto* linhas = new QHBoxLayout;
    linhas->setSpacing(0);
    linhas->addWidget(Label1);
    linhas->addSpacing(4);
    linhas->addWidget(NumLinhas);
    linhas->addWidget(UpDown1);
    linhas->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addLayout(linhas, 1);
    botoes->addWidget(Selecionar);
    botoes->addWidget(Eliminar);
    botoes->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(titulos);
    l->addWidget(Grid1, 1);
    l->addLayout(botoes);
    setFixedSize(QSize(Ecra::px(8400), Ecra::px(5400)).expandedTo(minimumSizeHint()));

    connect(Selecionar, &QPushButton::clicked, this, &SeletorObservacoes::Selecionar_Click);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &SeletorObservacoes::Selecionar_Click);
    connect(Eliminar, &QPushButton::clicked, this, &SeletorObservacoes::Eliminar_Click);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the first EncheGrelha below, so that the cell it makes current gets
    // painted.
    connect(Grid1, &QTableWidget::currentCellChanged, this, &SeletorObservacoes::pintaActual);
    connect(UpDown1, &SobeDesce::sobe, this, [this] { mudaLinhas(1); });
    connect(UpDown1, &SobeDesce::desce, this, [this] { mudaLinhas(-1); });

    // The stored number is used as it stands; only the arrows keep it within 0 to 10.
    NumLinhas->setText(Definicoes::lerTexto(seccao(), Chave, QStringLiteral("8")));
    // Text that is not a number counts as 0 here, as toInt() gives 0 when it fails.
    EncheGrelha(NumLinhas->text().trimmed().toInt());
    Grid1->setFocus();
}

SeletorObservacoes::~SeletorObservacoes() = default;

QString SeletorObservacoes::seccao() const
{
    return objectName() == u"WObservacoesGerais" ? QStringLiteral("FOLHAOBSGeral") : QStringLiteral("FOLHAOBS");
}

// A table that cannot be read gives an empty grid, with no message.
void SeletorObservacoes::EncheGrelha(int n)
{
    Ampulheta ampulheta;
    // Dropping the rows first also drops the current cell, so the old row is not carried into the
    // new list.
    Grid1->setRowCount(0);
    textos_.clear();
    try {
        textos_ = gravadas_.lista(ligacao_->db());
    } catch (const ErroBD&) {
        textos_.clear();
    }
    Grid1->setRowCount(int(textos_.size()));
    for (int i = 0; i < textos_.size(); ++i) {
        auto* id = new QTableWidgetItem(QString::number(textos_[i].record));
        id->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* texto = new QTableWidgetItem(textos_[i].linhas.join(u'\n'));
        texto->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        Grid1->setItem(i, 0, id);
        Grid1->setItem(i, 1, texto);
        // Row height grows with n: 8 lines give Ecra::px(1760), 1 line gives Ecra::px(220).
        Grid1->setRowHeight(i, Ecra::px(n * 220));
    }
    Grid1->setColumnWidth(1, Ecra::px(7000));
    if (!textos_.isEmpty())
        Grid1->setCurrentCell(0, 0);
}

// Serves the button and a double click on a cell. The lines are copied to escolha_ before
// accept(), because escolhe() reads them once the dialog has ended.
void SeletorObservacoes::Selecionar_Click()
{
    const int linha = Grid1->currentRow();
    // With an empty grid there is no current row and currentRow() is -1; the upper bound keeps the
    // index inside textos_.
    if (Grid1->rowCount() == 0 || linha < 0 || linha >= textos_.size())
        return;
    escolha_ = textos_[linha].linhas;
    accept();
}

void SeletorObservacoes::Eliminar_Click()
{
    const int linha = Grid1->currentRow();
    if (Grid1->rowCount() == 0 || linha < 0 || linha >= textos_.size())
        return;
    if (Alerta.pergunta(QStringLiteral("Eliminar"), QStringLiteral("Confirma a Eliminação da Observação ?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    const qint64 record = textos_[linha].record;
    // The grid is read again only when the delete went through; after a failure it stays as it
    // was. The refill puts the current cell back on the first row.
    if (chamaGuardado([&] { gravadas_.elimina(ligacao_->db(), record); }))
        EncheGrelha(NumLinhas->text().trimmed().toInt());
}

// A step that would leave 0 to 10 is ignored: at 10 the up arrow gives 11 and nothing changes, at
// 9 it gives 10 and the grid is rebuilt.
void SeletorObservacoes::mudaLinhas(int passo)
{
    const int n = NumLinhas->text().trimmed().toInt() + passo;
    if (n < 0 || n > 10)
        return;
    NumLinhas->setText(QString::number(n));
    // The position is taken before EncheGrelha, which moves the current cell to the first row.
    const int linha = Grid1->currentRow();
    const int coluna = Grid1->currentColumn();
    EncheGrelha(n);
    // The table is read anew, so the list may have become shorter; the old row is restored only if
    // it still exists.
    if (linha >= 0 && linha < Grid1->rowCount())
        Grid1->setCurrentCell(linha, coluna < 0 ? 0 : coluna);
}

// The current cell white on dark blue; the one it leaves black on white.
void SeletorObservacoes::pintaActual(int linha, int coluna, int linhaAnterior, int colunaAnterior)
{
    // Either cell can be missing: the first current cell has no predecessor, and emptying the grid
    // leaves no current one. item() then gives null and that half is skipped.
    if (QTableWidgetItem* anterior = Grid1->item(linhaAnterior, colunaAnterior)) {
        anterior->setBackground(Qt::white);
        anterior->setForeground(Qt::black);
    }
    if (QTableWidgetItem* actual = Grid1->item(linha, coluna)) {
        actual->setBackground(AzulEscuro);
        actual->setForeground(Qt::white);
    }
}

// However the picker closes, its number of lines is kept for the next time.
void SeletorObservacoes::done(int resultado)
{
    // Both accept() and reject() end here. The result of the guarded write is not looked at, so a
    // failed write does not keep the dialog open.
    chamaGuardado([this] { Definicoes::gravar(seccao(), Chave, NumLinhas->text()); });
    QDialog::done(resultado);
}
