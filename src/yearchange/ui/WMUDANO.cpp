/*
 * Asks for the year to open and which budget figures it starts from, then runs the year change and
 * ends the program once it succeeds. abre() checks the user's rights before a window is built.
 * Command1_Click checks them again, gathers the answers in a MudancaAno::Pedido and hands it to
 * MudancaAno::abre, whose callback moves the bar. Work that can fail runs guarded, and a false or
 * empty result leads to naoEfectuada(); a year that cannot be used leads to recusaAno(), and in
 * both cases the window stays open for another try.
 */
#include "yearchange/ui/WMUDANO.h"

#include "yearchange/MudancaAno.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/FuncoesJanela.h"
#include "controls/PoeIcone.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "shell/Janelas.h"
#include "shell/LocalGuardado.h"
#include "shell/Sessao.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using ControlosJanela::controlo;

namespace {

QGroupBox* moldura(const QString& titulo, QWidget* campo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    l->addWidget(campo);
    return g;
}

// After a year change on a server: this station's settings name the new
// year (its server, port, user and TLS mode as they were), and the message
// says where the year is and how every other station chooses it. A shortcut
// means nothing there: every station reaches the year through its settings.
QString novoAnoNoServidor(const QString& novo, const QString& ano)
{
    // Filled by LocalAno::servidor through the pointer, so that call must come before the settings
    // are saved and the message is built.
    QString base;
    const Servidor servidor = LocalAno::servidor(novo, &base);
    // A failure to save the settings does not undo the new year; it only changes the message,
    // which then counts this station among those still to be configured.
    const bool apontado = chamaGuardado([&] { LocalGuardado::gravaServidor(servidor, base); });
    // One arg() call fills all five places in a single pass, so a percent sign inside a name is
    // not taken for a place. %2 serves twice: a database X is also named as X_bak.
    return QStringLiteral("Ano encerrado com sucesso. O ano %1 é a base de dados %2 do servidor %3 (a cópia do "
                          "novo ano, tal como foi aberto, fica em %2_bak).\n%4\n%5, ao entrar no programa, "
                          "escolha-o em Configurar › Localização da Base de Dados: \"Servidor\" e, em \"Ano\", %1.")
        .arg(ano, base, servidor.host,
             apontado ? QStringLiteral("Este posto abre o ano %1 quando o programa for iniciado de novo.").arg(ano)
                      : QStringLiteral("As definições deste posto continuam no ano %1.").arg(AnoAberto.trimmed()),
             apontado ? QStringLiteral("Nos outros postos") : QStringLiteral("Neste posto e nos outros"));
}

} // namespace

WMUDANO::WMUDANO()
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Abertura de Novo Ano"));
    PoeIcone(this);

    Label1 = controlo<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("Esta opção permite abrir um novo ano de trabalho. Prepara\n"
                                   "todos os ficheiros e cria automáticamente a dotação inicial ."));
    Text1 = controlo<QLineEdit>(this, "Text1");
    Text1->setText(AnoAberto);
    Text1->setEnabled(false);
    Text2 = controlo<QLineEdit>(this, "Text2");
    Text2->setMaxLength(4);
    // Proposes the year after the open one: "2024 " is trimmed and gives 2025. Text that is no
    // number counts as 0 and would give 1.
    Text2->setText(QString::number(AnoAberto.trimmed().toInt() + 1));
    Text2->installEventFilter(this);
    for (QLineEdit* t : {Text1, Text2})
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    optRevistas = controlo<QRadioButton>(this, "optRevistas");
    optRevistas->setText(QStringLiteral("Orçamento transita pelas dotações Revistas"));
    optRevistas->setChecked(true);
    optIniciais = controlo<QRadioButton>(this, "optIniciais");
    optIniciais->setText(QStringLiteral("Orçamento transita pelas dotações Iniciais"));
    Barra = controlo<QProgressBar>(this, "Barra");
    Barra->setRange(0, MudancaAno::Passos);
    Barra->setValue(0);
    Barra->setTextVisible(false);
    Command1 = ControlosJanela::botao(this, "Command1", QStringLiteral("&Confirma"));
    Command2 = ControlosJanela::botao(this, "Command2", QStringLiteral("&Rejeita"));
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);

    auto* anos = new QHBoxLayout;
    anos->addWidget(moldura(QStringLiteral("Ano em Aberto"), Text1, this));
    anos->addWidget(moldura(QStringLiteral("Ano a Abrir ?"), Text2, this));
    anos->addStretch();
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(optRevistas);
    opcoes->addWidget(optIniciais);
    anos->addLayout(opcoes);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Command1);
    botoes->addWidget(Command2);
    auto* janela = new QVBoxLayout(this);
    janela->addWidget(Label1);
    janela->addLayout(anos);
    janela->addWidget(Barra);
    janela->addLayout(botoes);
    // Holds the window at its layout's size hint; showEvent does the same for the frame around it.
    janela->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &WMUDANO::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    setTabOrder(Text2, optRevistas);
    setTabOrder(optRevistas, optIniciais);
    setTabOrder(optIniciais, Command1);
    setTabOrder(Command1, Command2);
    // A year typed at once goes to the year to open.
    Text2->setFocus(Qt::OtherFocusReason);
}

// Returns null when the rights are refused, so callers must allow for no window. The one returned
// has no parent yet.
WMUDANO* WMUDANO::abre()
{
    const QString caminho = FicheiroBaseDados;
    if (!chamaGuardado([&caminho] { MudancaAno::exigeDireitos(caminho); }))
        return nullptr;
    return new WMUDANO;
}

void WMUDANO::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    // The cast gives null when the window is not inside an MDI frame, and the size is then left
    // alone.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setFixedSize(frame->sizeHint());
}

bool WMUDANO::eventFilter(QObject* objecto, QEvent* evento)
{
    // Only watches the event, which goes on to the line edit as usual. The timer has Text2 as its
    // context, so it does not fire once the field is destroyed, and focus is tested again because
    // it may have moved on by then.
    if (objecto == Text2 && evento->type() == QEvent::FocusIn) {
        // After the line edit's own focus handling, which places the cursor.
        QTimer::singleShot(0, Text2, [this] {
            if (Text2->hasFocus())
                SeleccionaTexto();
        });
    }
    return QWidget::eventFilter(objecto, evento);
}

void WMUDANO::recusaAno(const QString& mensagem)
{
    Dialogo::mensagem(Dialogo::Icone::Nenhum, mensagem);
    // When focus had left the field, its return passes through eventFilter and so runs
    // SeleccionaTexto() again.
    Text2->setFocus(Qt::OtherFocusReason);
}

void WMUDANO::naoEfectuada()
{
    Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("A Abertura do Ano não foi efectuada !"));
}

void WMUDANO::Command1_Click()
{
    const QString caminho = FicheiroBaseDados;
    // Asked again: the window may have stood open while the rights changed.
    if (!chamaGuardado([&caminho] { MudancaAno::exigeDireitos(caminho); }))
        return naoEfectuada();
    // The connection lives only inside the lambda, so it is gone before the year change starts. An
    // empty result means the check failed, while false means no sheets are open.
    const std::optional<bool> abertas = calculaGuardado([&caminho] {
        Ligacao ano(caminho);
        return MudancaAno::folhasAbertas(ano.db());
    });
    if (!abertas)
        return naoEfectuada();
    // Asked only when sheets are open. Any answer but 1 leaves quietly, without the failure
    // message, since nothing was started.
    if (*abertas
        && Alerta.pergunta(QStringLiteral("Fecho de Ano"), QStringLiteral("ATENÇÃO!!\rTem Folhas Abertas !"),
                           QStringLiteral("Continuar"))
               != 1)
        return;

    MudancaAno::Pedido pedido;
    pedido.caminhoAberto = caminho;
    pedido.ano = Text2->text().trimmed();
    pedido.revistas = optRevistas->isChecked();
    pedido.transitaCativos = ConfTransitCativo;
    // Comes before anoExiste, so only a well-formed year is looked up.
    if (!FicheiroAno::anoValido(pedido.ano))
        return recusaAno(QStringLiteral("Ano Inválido !"));
    const std::optional<bool> existe =
        calculaGuardado([&caminho, &pedido] { return MudancaAno::anoExiste(caminho, pedido.ano); });
    if (!existe)
        return naoEfectuada();
    if (*existe)
        return recusaAno(QStringLiteral("ANO JÁ EXISTENTE...! "));
    if (Alerta.pergunta(QStringLiteral("ABRIR ANO ") + Text2->text(),
                        QStringLiteral("Confirma Abertura do referido Ano ? "), QStringLiteral("Confirma"))
        != 1)
        return;

    // Keeps a second run from being started, and Command2 from closing the window, while the
    // callback below still uses it.
    for (QPushButton* b : {Command1, Command2})
        b->setEnabled(false);
    const std::optional<QString> novo = comAmpulheta([this, &pedido] {
        return MudancaAno::abre(pedido, [this](int passo, int) {
            Barra->setValue(passo);
            // Paints at once, where update() would wait for the event loop.
            Barra->repaint();
        });
    });
    // Puts the bar and buttons back as they were, so the user can try again from the same window.
    if (!novo) {
        Barra->setValue(0);
        for (QPushButton* b : {Command1, Command2})
            b->setEnabled(true);
        return naoEfectuada();
    }
    Barra->setValue(Barra->maximum());
    Dialogo::mensagem(Dialogo::Icone::Nenhum,
                      LocalAno::eServidor(*novo)
                          ? novoAnoNoServidor(*novo, pedido.ano)
                          : QStringLiteral("Ano encerrado com sucesso, DEVE CRIAR UM NOVO SHORTCUT PARA O NOVO ANO ! "));
    // Reached only after success, as every refusal and failure has returned above.
    Sessao::encerraPrograma();
}
