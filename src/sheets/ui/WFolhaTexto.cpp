/*
 * Edits the special text of one payment sheet in a modal dialog with its own database connection.
 * The text is read before the dialog is built, and the connection and the text then move into it.
 * Lines typed in the upper box are appended to the large box, which can also be edited directly
 * and is the one source of what gets saved. An event filter on both boxes handles Enter and the
 * apostrophe before the widgets see them.
 */
#include "sheets/ui/WFolhaTexto.h"

#include "controls/CaixaMultilinha.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// Limits a line typed in txtLinha; text typed straight into Texto is not held to it here.
constexpr int TamanhoLinha = 124;
}

// The order matters: the text is read through the connection before the connection is moved into
// the dialog. The dialog lives on the stack, so it is gone when this returns.
void WFolhaTexto::mostra(QWidget* pai, const QString& xFolha)
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return;
    std::optional<TextoFolha> lido = calculaGuardado([&] { return TextoFolha::le(ligacao->db(), xFolha); });
    if (!lido)
        return;
    WFolhaTexto w(std::move(ligacao), std::move(*lido), pai);
    Dialogo::executa(w);
}

WFolhaTexto::WFolhaTexto(std::unique_ptr<Ligacao> ligacao, TextoFolha lido, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint),
      ligacao_(std::move(ligacao)), lido_(std::move(lido))
{
    setObjectName(QStringLiteral("WFolhaTexto"));
    setWindowTitle(QStringLiteral("Observações especiais de Folha de Pagamento"));
    PoeIcone(this);

    txtLinha = new QLineEdit(this);
    txtLinha->setMaxLength(TamanhoLinha);
    cmdInserir = new QPushButton(QStringLiteral("Inserir"), this);
    Texto = new CaixaMultilinha(this);
    Texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    Gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // Push buttons in a dialog are auto-default, so Enter could press one of them. Switched off,
    // Enter in the line box is left to eventFilter.
    for (QPushButton* b : {cmdInserir, Gravar, Cancelar})
        b->setAutoDefault(false);
    for (QPushButton* b : {Gravar, Cancelar}) {
        b->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
        b->setMinimumWidth(Ecra::px(1800));
    }

    auto* linha = new QHBoxLayout;
    linha->addWidget(txtLinha, 1);
    linha->addWidget(cmdInserir);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Gravar);
    botoes->addStretch(1);
    botoes->addWidget(Cancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(linha);
    l->addWidget(Texto, 1);
    l->addLayout(botoes);
    // The fixed size grows to the layout's minimum hint, so larger fonts are not cut off. It has
    // to follow the filling of the layouts.
    setFixedSize(QSize(Ecra::px(8805), Ecra::px(4635)).expandedTo(minimumSizeHint()));

    Texto->setPlainText(lido_.texto());
    txtLinha->installEventFilter(this);
    Texto->installEventFilter(this);
    connect(cmdInserir, &QPushButton::clicked, this, &WFolhaTexto::cmdInserir_Click);
    connect(Gravar, &QPushButton::clicked, this, &WFolhaTexto::Gravar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    txtLinha->setFocus();
}

// Defined here because the header only declares Ligacao, and unique_ptr needs the complete type to
// delete it.
WFolhaTexto::~WFolhaTexto() = default;

// Appends at the end wherever the cursor stands, and closes the line with a newline: a text of A
// and a newline, with B typed, becomes A and B on a line each. An empty box adds a blank line.
void WFolhaTexto::cmdInserir_Click()
{
    Texto->setPlainText(Texto->texto() + txtLinha->text() + u'\n');
    Texto->setFocus();
    // setPlainText puts the cursor back at the start, so it is moved to the end to bring the new
    // line into view.
    QTextCursor c = Texto->textCursor();
    c.movePosition(QTextCursor::End);
    Texto->setTextCursor(c);
    Texto->ensureCursorVisible();
    txtLinha->clear();
    txtLinha->setFocus();
}

// A write the database refuses leaves the dialog open with its text.
void WFolhaTexto::Gravar_Click()
{
    // Only the content of Texto is written; a line still in txtLinha counts once it has been
    // inserted.
    if (chamaGuardado([this] { lido_.grava(ligacao_->db(), Texto->texto()); }))
        accept();
}

// Both boxes turn a typed apostrophe into a backquote, as every field whose
// text is stored does; Enter in the line box appends the line.
bool WFolhaTexto::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objecto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Key_Return is the main key and Key_Enter the one on the keypad.
    if (objecto == txtLinha && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        cmdInserir_Click();
        return true;
    }
    // The typed text is compared, not the key code, so the test holds on any keyboard layout.
    if (tecla->text() == QStringLiteral("'")) {
        if (objecto == txtLinha)
            txtLinha->insert(QStringLiteral("`"));
        else if (objecto == Texto)
            Texto->insertPlainText(QStringLiteral("`"));
        // True swallows the key, or the apostrophe would be typed after the backquote.
        return objecto == txtLinha || objecto == Texto;
    }
    return QDialog::eventFilter(objecto, evento);
}
