/*
 * Asks for an origin and a destination code prefix and has AlteracaoPlano recode the database from
 * one to the other. Alterar goes through refusal, warning, confirmation and connection in that
 * order, and leaving at one of these steps changes nothing. The fields are emptied only after a
 * successful run.
 */
#include "masterfiles/ui/frmAlteraPlano.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "masterfiles/AlteracaoPlano.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAlteraPlano::frmAlteraPlano()
{
    setWindowTitle(QStringLiteral("Alteração do Plano"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The text separates its sentences with carriage returns, which are turned into line feeds for
    // the label to break on.
    lblInfo = new QLabel(QStringLiteral(
        "Esta opção altera apenas o Capitulo,Divisão e Subdivisão de todos os movimentos existentes na base de "
        "dados.\rComo tal esta alteração pode adulterar o plano  por completo se não for feita com cuidado.\r"
        "Aconselhamos a fazer um backup da base de dados antes de proceder às alterações.").replace(u'\r', u'\n'));
    lblInfo->setStyleSheet(QStringLiteral("color: red"));
    lblInfo->setWordWrap(true);
    txtOrigem = new QLineEdit;
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    // Eight characters hold three two-digit parts and two points, as in 01.02.03.
    txtOrigem->setMaxLength(8);
    txtDestino = new QLineEdit;
    txtDestino->setObjectName(QStringLiteral("txtDestino"));
    txtDestino->setMaxLength(8);
    cmdAlterar = new QPushButton(QStringLiteral("&Alterar"));
    saida = new QPushButton(QStringLiteral("&Saida"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Cap Div Subd Origem (Ex. 01.02.03)"), txtOrigem);
    campos->addRow(QStringLiteral("Cap Div Subd Destino :"), txtDestino);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdAlterar);
    botoes->addWidget(saida);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblInfo);
    l->addLayout(campos);
    l->addLayout(botoes);

    connect(cmdAlterar, &QPushButton::clicked, this, &frmAlteraPlano::Alterar);
    connect(saida, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    // Enter leads from the origin to the destination and then to the button, without starting the
    // change. setFocus is overloaded, so the version without arguments has to be named.
    connect(txtOrigem, &QLineEdit::returnPressed, txtDestino, qOverload<>(&QWidget::setFocus));
    connect(txtDestino, &QLineEdit::returnPressed, cmdAlterar, qOverload<>(&QWidget::setFocus));
}

// Works on trimmed copies of both codes, so that the texts checked are the same ones used in the
// recoding.
void frmAlteraPlano::Alterar()
{
    const QString origem = txtOrigem->text().trimmed();
    const QString destino = txtDestino->text().trimmed();
    // A value here is the text of the refusal; no value means that the pair of codes is accepted.
    if (const auto recusa = AlteracaoPlano::recusa(origem, destino)) {
        Dialogo::mensagem(Dialogo::Icone::Critico, *recusa);
        txtOrigem->setFocus();
        return;
    }
    Dialogo::mensagem(Dialogo::Icone::Aviso,
                      QStringLiteral("Atenção !\nEsta opção é irreversível.\nNo case de engano, a única forma de "
                                     "repor a informação é através de BACKUPS."));
    // Only the answer 1 confirms; another one leaves with the typed codes still in place.
    if (Alerta.pergunta(QStringLiteral("Alteração"), QStringLiteral("Confirma a alteração ? "),
                        QStringLiteral("Confirm&a"))
        != 1)
        return;
    // Each recoding on a connection of its own, closed when it is done.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool feito = chamaGuardado([&] { AlteracaoPlano::recodifica(ligacao->db(), origem, destino); });
    // The cursor is put back before the outcome is tested, so a failed recoding restores it too.
    QApplication::restoreOverrideCursor();
    if (!feito)
        return;
    // Reached only on success; after a failure the codes stay in the fields for another attempt.
    txtOrigem->clear();
    txtDestino->clear();
    txtOrigem->setFocus();
}
