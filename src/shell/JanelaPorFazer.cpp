/*
 * Builds a small notice window from a menu caption, with a button that closes it.
 */
#include "shell/JanelaPorFazer.h"

#include "shell/Janelas.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

JanelaPorFazer::JanelaPorFazer(const QString& legenda, QWidget* parent)
    : QWidget(parent)
{
    // The access-key mark would show as a plain character in the title: "&Mapas" becomes "Mapas".
    const QString nome = QString(legenda).remove(u'&');
    setWindowTitle(nome + QStringLiteral(" - ainda não disponível"));
    PoeIcone(this);
    auto* texto = new QLabel(QStringLiteral("A opção \"%1\" ainda não está disponível nesta versão.").arg(nome), this);
    texto->setWordWrap(true);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // The widget may sit inside an MDI child window, so closing goes through Janelas::fecha.
    connect(fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addLayout(botoes);
    setMinimumSize(420, 110);
}
