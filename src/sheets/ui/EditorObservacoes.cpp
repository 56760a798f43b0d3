/*
 * Shows a sheet's observation lines in a modal dialog and stores them when it closes. The static
 * mostra() takes a connection and reads the lines first, then moves both into the dialog, which
 * keeps that connection for its later writes. The key inside the lines read decides the window's
 * name, its heading and which table of saved texts is used. Choosing a saved text changes only the
 * fields, and adding one leaves the sheet's own lines as they were.
 */
#include "sheets/ui/EditorObservacoes.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "sheets/ObservacoesGravadas.h"
#include "sheets/ui/SeletorObservacoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ObservacoesGravadas::Tabela tabelaGravadas(const ObservacoesFolha::Chave& c)
{
    return c.geral ? ObservacoesGravadas::Tabela::ObservacoesGerais : ObservacoesGravadas::Tabela::Observacoes;
}

} // namespace

void EditorObservacoes::mostra(QWidget* pai, const ObservacoesFolha::Chave& chave, const QString& titulo,
                               bool processada)
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return;
    std::optional<ObservacoesFolha> lidas =
        calculaGuardado([&] { return ObservacoesFolha::le(ligacao->db(), chave); });
    if (!lidas)
        return;
    EditorObservacoes w(std::move(ligacao), std::move(*lidas), titulo, processada, pai);
    Dialogo::executa(w);
}

// CustomizeWindowHint with just the title hint leaves out the close button. Closing by the window
// system ends in QDialog's reject(), which is empty here, so the dialog stays open until
// Command1_Click accepts it.
EditorObservacoes::EditorObservacoes(std::unique_ptr<Ligacao> ligacao, ObservacoesFolha lidas, const QString& titulo,
                                     bool processada, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ligacao_(std::move(ligacao)), lidas_(std::move(lidas)), processada_(processada)
{
    const bool geral = lidas_.chave().geral;
    setObjectName(geral ? QStringLiteral("WFolhaObsGeral") : QStringLiteral("WFolhaObs"));
    setWindowTitle(geral ? QStringLiteral("Observações Gerais da Folha") : QStringLiteral("Observações Por Fornecedor"));
    PoeIcone(this);

    Titulo = new QLabel(this);
    QFont negrito = Titulo->font();
    negrito.setBold(true);
    if (geral) {
        Titulo->setText(QStringLiteral("Observações gerais da Folha de Pagamento"));
        Titulo->setAlignment(Qt::AlignCenter);
        negrito.setPointSizeF(12);
        QPalette p = Titulo->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        Titulo->setPalette(p);
    } else {
        Titulo->setText(titulo);
        Titulo->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    Titulo->setFont(negrito);

    auto* l = new QVBoxLayout(this);
    l->addWidget(Titulo);
    const QStringList lidasLinhas = lidas_.linhas();
    for (int i = 0; i < ObservacoesFolha::NumLinhas; ++i) {
        Obs[i] = new QLineEdit(this);
        // Object names count from 1 while the array counts from 0: Obs[0] is "Obs1" and Obs[9] is
        // "Obs10".
        Obs[i]->setObjectName(QStringLiteral("Obs") + QString::number(i + 1));
        Obs[i]->setMaxLength(ObservacoesFolha::TamanhoLinha);
        Obs[i]->setProperty("Tag", QStringLiteral("1"));
        // value() gives an empty text when fewer lines were read than there are fields, where
        // plain indexing would run past the list.
        Obs[i]->setText(lidasLinhas.value(i));
        Obs[i]->setReadOnly(processada_);
        l->addWidget(Obs[i]);
    }
    Command2 = new QPushButton(QStringLiteral("&Ver Observações"), this);
    Command3 = new QPushButton(QStringLiteral("&Gravar Observação"), this);
    Command1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Command1->setProperty("Tag", QStringLiteral("1"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {Command2, Command3, Command1}) {
        // Push buttons in a QDialog are auto-default, so Enter in a field would otherwise click
        // one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    // Ten lines of 80 characters in view.
    setFixedWidth(qMax(Ecra::px(9000), minimumSizeHint().width()));
    // Taken after the last widget is in the layout, since the hint grows with each one.
    setFixedHeight(minimumSizeHint().height());

    FiltroTeclado::instala(this);
    connect(Command1, &QPushButton::clicked, this, &EditorObservacoes::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &EditorObservacoes::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &EditorObservacoes::Command3_Click);
    Obs[0]->setFocus();
}

// Defined here because the header only declares Ligacao, and unique_ptr needs the complete type to
// delete it.
EditorObservacoes::~EditorObservacoes() = default;

// One entry per field in screen order, empty ones included, so an entry's index is also its line's
// index.
QStringList EditorObservacoes::linhas() const
{
    QStringList r;
    for (const QLineEdit* o : Obs)
        r << o->text();
    return r;
}

// A write the database refuses leaves the editor open with its lines.
void EditorObservacoes::Command1_Click()
{
    // The || skips the write for a processed sheet, so texts that Command2_Click put in its fields
    // are dropped on closing.
    if (processada_ || chamaGuardado([this] { lidas_.grava(ligacao_->db(), linhas()); }))
        accept();
}

// A text chosen replaces the lines, read-only or not; it reaches the table
// only at "&Fechar".
void EditorObservacoes::Command2_Click()
{
    const std::optional<QStringList> escolha = SeletorObservacoes::escolhe(this, tabelaGravadas(lidas_.chave()));
    if (!escolha)
        return;
    // Every field is set, so a choice with fewer lines blanks the rest instead of leaving old text
    // below it.
    for (int i = 0; i < ObservacoesFolha::NumLinhas; ++i)
        Obs[i]->setText(escolha->value(i));
}

// Adds the fields as they stand now, stored in the sheet or not, to the saved texts of the key's
// kind. Any answer but 1 stops it, and a processed sheet does not.
void EditorObservacoes::Command3_Click()
{
    if (Alerta.pergunta(QStringLiteral("Gravar"), QStringLiteral("Confirma a Introdução da nova Observação ?"),
                        QStringLiteral("Confirma"))
        != 1)
        return;
    const ObservacoesGravadas gravadas(tabelaGravadas(lidas_.chave()));
    // The result is not used: the editor stays open whether or not the insert succeeds.
    chamaGuardado([&] { gravadas.insere(ligacao_->db(), linhas()); });
}
