/*
 * Builds the window from which a listing is printed and runs the print when its button is clicked.
 * The constructor stacks four areas: the criteria, the period, the rows after the period and the
 * buttons; a derived window fills the first and third through the helpers. A click checks the
 * criteria and the period, then runs executa() under a guard, which hands the description and a
 * callback for the rows to ExecutaListagem. The print job is created on first use and kept for the
 * window's life.
 */
#include "printing/JanelaListagem.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/JanelaFilha.h"
#include "controls/PoeIcone.h"
#include "controls/SelOpta.h"
#include "core/MainMod.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

JanelaListagem::JanelaListagem(bool temPeriodo, QWidget* pai)
    : QWidget(pai)
    , temPeriodo_(temPeriodo)
{
    PoeIcone(this);
    auto* coluna = new QVBoxLayout(this);
    // Placed while still empty, so that rows added later by a derived window land above the
    // period; depoisPeriodo_ below does the same for the rows under it.
    criterios_ = new QVBoxLayout;
    coluna->addLayout(criterios_);
    if (temPeriodo_) {
        auto* periodo = new QHBoxLayout;
        txtDataInicial = new Edatas(this);
        txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
        // With AnoAberto "2023" the period starts at "2023-01-01"; its end is today, whatever that
        // year is.
        txtDataInicial->setConteudoAMD(AnoAberto + QStringLiteral("-01-01"));
        txtDataFinal = new Edatas(this);
        txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
        txtDataFinal->setConteudoAMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        lblDataInicial = new QLabel(QStringLiteral("Data Inicial:"), this);
        lblDataInicial->setBuddy(txtDataInicial);
        lblDataFinal = new QLabel(QStringLiteral("Data Final:"), this);
        lblDataFinal->setBuddy(txtDataFinal);
        periodo->addWidget(lblDataInicial);
        periodo->addWidget(txtDataInicial);
        periodo->addWidget(lblDataFinal);
        periodo->addWidget(txtDataFinal);
        coluna->addLayout(periodo);
    }
    depoisPeriodo_ = new QVBoxLayout;
    coluna->addLayout(depoisPeriodo_);
    botoes_ = new QHBoxLayout;
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdSair = new QPushButton(QStringLiteral("&Saida"), this);
    botoes_->addStretch();
    botoes_->addWidget(cmdImprimir);
    botoes_->addWidget(cmdSair);
    coluna->addLayout(botoes_);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprime(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { JanelaFilha::fecha(this); });
}

// Defined here, where cPrinter is a complete type, because destroying job_ needs it.
JanelaListagem::~JanelaListagem() = default;

// Qt parentage owns the criterion, through the window or through the frame whose layout takes it
// in. listaCriterios_ only points to it, in the order of adding, which is also the order in which
// valida() asks the criteria.
CriterioListagem* JanelaListagem::acrescentaCriterio(CriterioListagem* criterio, const QString& moldura)
{
    if (moldura.isEmpty()) {
        criterio->setParent(this);
        criterios_->addWidget(criterio);
    } else {
        auto* caixa = new QGroupBox(moldura, this);
        (new QVBoxLayout(caixa))->addWidget(criterio);
        criterios_->addWidget(caixa);
    }
    listaCriterios_.push_back(criterio);
    return criterio;
}

void JanelaListagem::fixaJanela(const QString& nome, const QString& legenda, QSize twips, bool caixaFechar)
{
    setObjectName(nome);
    setWindowTitle(legenda);
    // Replaces all the window's flags: CustomizeWindowHint drops the default title bar buttons,
    // leaving the title and, when asked, the close box. setWindowFlags hides a widget already on
    // the screen, so this belongs before the first show.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   (caixaFechar ? Qt::WindowCloseButtonHint : Qt::WindowFlags()));
    // Only kept here; showEvent turns it into pixels and applies it.
    tamanho_ = twips;
}

JanelaListagem::LinhaOpcoes JanelaListagem::acrescentaOpcoes(const QString& legenda, const QString& lista)
{
    auto* linha = new QHBoxLayout;
    LinhaOpcoes l{new QLabel(legenda, this), new SelOpta(this)};
    l.opcoes->setLISTA(lista);
    l.legenda->setBuddy(l.opcoes);
    linha->addWidget(l.legenda);
    linha->addWidget(l.opcoes, 1);
    criterios_->addLayout(linha);
    return l;
}

QCheckBox* JanelaListagem::acrescentaCaixa(const QString& texto, bool marcada)
{
    auto* caixa = new QCheckBox(texto, this);
    caixa->setChecked(marcada);
    depoisPeriodo_->addWidget(caixa);
    segueNaOrdem(caixa);
    return caixa;
}

void JanelaListagem::acrescentaLinha(QLabel* legenda, QWidget* campo)
{
    legenda->setParent(this);
    campo->setParent(this);
    legenda->setBuddy(campo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(legenda);
    linha->addWidget(campo);
    linha->addStretch();
    depoisPeriodo_->addLayout(linha);
    segueNaOrdem(campo);
}

// Chains the controls one after another: with a period, a check box A and then a field B give
// final date, A, B.
void JanelaListagem::segueNaOrdem(QWidget* controlo)
{
    // Tab and Enter reach it after the period and the controls above it (the
    // period's fields, made first, would otherwise follow it). Without a
    // period the order of making holds.
    QWidget* antes = ultimoDepoisPeriodo_ ? ultimoDepoisPeriodo_ : txtDataFinal;
    // Recorded even when there is nothing to follow yet, so that the next control added has this
    // one before it.
    ultimoDepoisPeriodo_ = controlo;
    if (!antes)
        return;
    // A composite field hands its focus to an inner widget; following the proxies to the end gives
    // setTabOrder the widgets that really take the focus.
    while (antes->focusProxy())
        antes = antes->focusProxy();
    while (controlo->focusProxy())
        controlo = controlo->focusProxy();
    setTabOrder(antes, controlo);
}

// The stretch is the first item until it is taken out. Testing for a spacer makes a second call do
// nothing instead of removing the print button, and takeAt passes ownership, hence the delete.
void JanelaListagem::botoesLarguraToda()
{
    if (botoes_->count() > 0 && botoes_->itemAt(0)->spacerItem())
        delete botoes_->takeAt(0);
}

void JanelaListagem::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Without a call to fixaJanela the layouts decide the size and the window is not moved.
    if (!tamanho_)
        return;
    JanelaFilha::colocaNoCanto(this);
    JanelaFilha::fixaTamanho(this, QSize(Ecra::px(tamanho_->width()), Ecra::px(tamanho_->height())));
}

cPrinter& JanelaListagem::job()
{
    if (!job_)
        job_ = std::make_unique<cPrinter>();
    return *job_;
}

QString JanelaListagem::dataInicial() const
{
    return txtDataInicial ? txtDataInicial->ConteudoAMD() : QString();
}

QString JanelaListagem::dataFinal() const
{
    return txtDataFinal ? txtDataFinal->ConteudoAMD() : QString();
}

// Uses the dates as their fields show them, not the stored form that dataInicial() and dataFinal()
// give.
QString JanelaListagem::textoPeriodo() const
{
    if (!temPeriodo_)
        return {};
    return QStringLiteral("De ") + txtDataInicial->Conteudo().trimmed() + QStringLiteral("  a  ") +
           txtDataFinal->Conteudo().trimmed();
}

bool JanelaListagem::validaPeriodo()
{
    if (!temPeriodo_)
        return true;
    // The date fields refuse what is not a date as it is typed; only an
    // empty field is left to refuse here.
    const std::pair<Edatas*, QString> datas[] = {
        {txtDataInicial, QStringLiteral("Data Inicial Não definida...!")},
        {txtDataFinal, QStringLiteral("Data Final Não definida...!")},
    };
    // The first empty field ends the check, so the user gets one message and the cursor is put
    // where the date is missing.
    for (const auto& [campo, falta] : datas) {
        if (campo->ConteudoAMD().isEmpty()) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, falta);
            campo->txtData->setFocus();
            return false;
        }
    }
    return true;
}

bool JanelaListagem::valida()
{
    for (CriterioListagem* c : listaCriterios_)
        if (!c->valida())
            return false;
    return validaPeriodo();
}

// The description is taken before the prompt, while the rows wait for the callback, so a cancelled
// prompt costs no calculation. The temporary description lives until ExecutaListagem returns.
bool JanelaListagem::executa()
{
    return ExecutaListagem(job(), descricao(), [this] { return calculaLinhas(); });
}

bool JanelaListagem::imprime()
{
    if (!valida())
        return false;
    // The checks above run outside the guard. A guarded run that yields no value counts as nothing
    // printed.
    return calculaGuardado([this] { return executa(); }).value_or(false);
}
