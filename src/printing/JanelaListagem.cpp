#include "printing/JanelaListagem.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include "controls/EDiv.h"
#include "core/Dialogo.h"
#include "core/MainMod.h"

#include <QDate>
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
    criterios_ = new QVBoxLayout;
    coluna->addLayout(criterios_);
    if (temPeriodo_) {
        auto* periodo = new QHBoxLayout;
        txtDataInicial = new QLineEdit(Diversos.GData(AnoAberto + QStringLiteral("-01-01")), this);
        txtDataFinal = new QLineEdit(Diversos.GData(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))), this);
        periodo->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this));
        periodo->addWidget(txtDataInicial);
        periodo->addWidget(new QLabel(QStringLiteral("Data Final:"), this));
        periodo->addWidget(txtDataFinal);
        coluna->addLayout(periodo);
    }
    auto* botoes = new QHBoxLayout;
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdSair = new QPushButton(QStringLiteral("&Saida"), this);
    botoes->addStretch();
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    coluna->addLayout(botoes);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprime(); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
}

JanelaListagem::~JanelaListagem() = default;

CriterioListagem* JanelaListagem::acrescentaCriterio(CriterioListagem* criterio)
{
    criterio->setParent(this);
    criterios_->addWidget(criterio);
    listaCriterios_.push_back(criterio);
    return criterio;
}

cPrinter& JanelaListagem::job()
{
    if (!job_)
        job_ = std::make_unique<cPrinter>();
    return *job_;
}

QString JanelaListagem::dataInicial() const
{
    return txtDataInicial ? Diversos.pData(txtDataInicial->text()) : QString();
}

QString JanelaListagem::dataFinal() const
{
    return txtDataFinal ? Diversos.pData(txtDataFinal->text()) : QString();
}

QString JanelaListagem::textoPeriodo() const
{
    if (!temPeriodo_)
        return {};
    return QStringLiteral("De ") + txtDataInicial->text().trimmed() + QStringLiteral("  a  ") +
           txtDataFinal->text().trimmed();
}

bool JanelaListagem::validaPeriodo()
{
    if (!temPeriodo_)
        return true;
    const std::pair<QLineEdit*, QString> datas[] = {
        {txtDataInicial, QStringLiteral("Data Inicial Não definida...!")},
        {txtDataFinal, QStringLiteral("Data Final Não definida...!")},
    };
    for (const auto& [campo, falta] : datas) {
        if (campo->text().trimmed().isEmpty()) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, falta);
            campo->setFocus();
            return false;
        }
        // pData has told the user why a date was refused.
        if (Diversos.pData(campo->text()).isEmpty()) {
            campo->setFocus();
            return false;
        }
    }
    return true;
}

bool JanelaListagem::imprime()
{
    for (CriterioListagem* c : listaCriterios_)
        if (!c->valida())
            return false;
    if (!validaPeriodo())
        return false;
    return ExecutaListagem(job(), descricao(), [this] { return calculaLinhas(); });
}
