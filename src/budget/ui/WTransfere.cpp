/*
 * Builds a dialog that moves a budget amount from one heading and cost centre to another, and
 * carries out the transfer when Command3 is clicked. The connection is obtained before the dialog
 * exists and is then owned by it, because the code fields and both database steps work on it. A
 * click passes through pending field warnings, a snapshot of the fields, a check, a question to
 * the user and the write, and it can end at each of these with the fields untouched. Only a
 * completed write clears the form, which stays open for the next transfer.
 */
#include "budget/ui/WTransfere.h"

#include "controls/Alert.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroSaida.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ui/CampoFicheiro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ControlosJanela::rotulo;
using ControlosJanela::texto;

using ControlosJanela::botaoPesquisa;

// One fixed width for the four description boxes keeps the origin and destination groups aligned.
QLabel* caixa(QWidget* pai, const char* nome) { return ControlosJanela::caixa(pai, nome, Ecra::px(3500)); }

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    // Qt makes push buttons inside a dialog auto-default, so Enter in a field could click one of
    // them. With this off, Enter is left to the walk from field to field.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The connection is tested before the dialog is built, because constroi dereferences ligacao_
// without a check. The constructor is private, so std::make_unique could not reach it and new is
// written out.
std::unique_ptr<WTransfere> WTransfere::abre(QWidget* pai)
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return nullptr;
    return std::unique_ptr<WTransfere>(new WTransfere(std::move(ligacao), pai));
}

WTransfere::WTransfere(std::unique_ptr<Ligacao> ligacao, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Transferência de Verbas entre Rúbricas"));
    PoeIcone(this);
    // The widget pointers have no value until constroi has run, so ContaOri can be handed to the
    // Esc filter below only after it.
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    EDivTeclado::InstalaTeclado(this);
    // Esc there would leave the dialog from its first field.
    FiltroTeclado::ignoraEsc(ContaOri);
}

// Defined here because the header only forward-declares Ligacao, and unique_ptr needs the complete
// type to delete it.
WTransfere::~WTransfere() = default;

void WTransfere::constroi()
{
    const int larguraConta = Ecra::px(2600);
    const int larguraCentro = Ecra::px(1000);
    auto* origem = new QGroupBox(QStringLiteral("Origem"), this);
    ContaOri = texto(origem, "ContaOri", 20, larguraConta);
    CCustoOri = texto(origem, "CCustoOri", 5, larguraCentro);
    ValorTransf = new Valor(this);
    ValorTransf->setObjectName(QStringLiteral("ValorTransf"));
    ValorTransf->setFixedWidth(Ecra::px(2000));
    ValorTransf->setProperty("Tag", QStringLiteral("1"));
    DataTransf = new Edatas(this);
    DataTransf->setObjectName(QStringLiteral("DataTransf"));
    DataTransf->setFixedWidth(Ecra::px(1500));
    DataTransf->setProperty("Tag", QStringLiteral("1"));
    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    ContaDest = texto(destino, "ContaDest", 20, larguraConta);
    CCustoDest = texto(destino, "CCustoDest", 5, larguraCentro);
    txtObs = texto(this, "txtObs", 100, Ecra::px(7000));
    Command3 = botao(this, "Command3", QStringLiteral("&Transferir"));
    Fechar = botao(this, "Fechar", QStringLiteral("&Fechar"));
    Command3->setProperty("Tag", QStringLiteral("1"));
    Fechar->setProperty("Tag", QStringLiteral("1"));
    LP5 = botaoPesquisa(origem, "LP5", QStringLiteral("&1"));
    LP6 = botaoPesquisa(origem, "LP6", QStringLiteral("&2"));
    Command1 = botaoPesquisa(destino, "Command1", QStringLiteral("&3"));
    Command2 = botaoPesquisa(destino, "Command2", QStringLiteral("&4"));
    DContaOri = caixa(origem, "DContaOri");
    DCCustoOri = caixa(origem, "DCCustoOri");
    DContaDest = caixa(destino, "DContaDest");
    DCCustoDest = caixa(destino, "DCCustoDest");

    // Lays out one side of the transfer, heading row above cost centre row, so that both groups
    // share one arrangement. Column 3, which holds the descriptions, takes the spare width.
    auto quadro = [](QGroupBox* g, QLineEdit* conta, QPushButton* pConta, QLabel* dConta, QLineEdit* centro,
                     QPushButton* pCentro, QLabel* dCentro) {
        auto* l = new QGridLayout(g);
        l->addWidget(rotulo(QStringLiteral("Codigo da Rúbrica"), g), 0, 0);
        l->addWidget(conta, 0, 1);
        l->addWidget(pConta, 0, 2);
        l->addWidget(dConta, 0, 3);
        l->addWidget(rotulo(QStringLiteral("Codigo do Centro de Custo"), g), 1, 0);
        l->addWidget(centro, 1, 1);
        l->addWidget(pCentro, 1, 2);
        l->addWidget(dCentro, 1, 3);
        l->setColumnStretch(3, 1);
    };
    quadro(origem, ContaOri, LP5, DContaOri, CCustoOri, LP6, DCCustoOri);
    quadro(destino, ContaDest, Command1, DContaDest, CCustoDest, Command2, DCCustoDest);

    auto* meio = new QHBoxLayout;
    meio->addWidget(rotulo(QStringLiteral("Valor a Transferir"), this));
    meio->addWidget(ValorTransf);
    meio->addSpacing(Ecra::px(600));
    meio->addWidget(rotulo(QStringLiteral("Data"), this));
    meio->addWidget(DataTransf);
    meio->addStretch();
    auto* obs = new QHBoxLayout;
    obs->addWidget(rotulo(QStringLiteral("Observações "), this));
    obs->addWidget(txtObs);
    obs->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Command3);
    botoes->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(origem);
    l->addLayout(meio);
    l->addWidget(destino);
    l->addLayout(obs);
    l->addLayout(botoes);
    // Must follow the filling of the layouts, since sizeHint is worked out from their content. The
    // window keeps this size from then on.
    setFixedSize(sizeHint());

    // The focus chain is the order of Enter: origin, amount, date, destination.
    setTabOrder(ContaOri, CCustoOri);
    setTabOrder(CCustoOri, ValorTransf);
    setTabOrder(ValorTransf, DataTransf);
    setTabOrder(DataTransf, ContaDest);
    setTabOrder(ContaDest, CCustoDest);
    setTabOrder(CCustoDest, txtObs);
    setTabOrder(txtObs, Command3);
    setTabOrder(Command3, Fechar);

    // This is a reference into the connection owned by ligacao_, the same one on which transfere
    // checks and writes.
    QSqlDatabase& db = ligacao_->db();
    CampoFicheiro::Opcoes conta;
    // Only the two heading fields get this text; the cost centre fields below are created with
    // default options.
    conta.inexistente = QStringLiteral("Rúbrica Inexistente !");
    new CampoFicheiro(TipoCodigo::Rubrica, ContaOri, LP5, DContaOri, nullptr, db, conta, this);
    new CampoFicheiro(TipoCodigo::Rubrica, ContaDest, Command1, DContaDest, nullptr, db, conta, this);
    new CampoFicheiro(TipoCodigo::CentroCusto, CCustoOri, LP6, DCCustoOri, nullptr, db, {}, this);
    new CampoFicheiro(TipoCodigo::CentroCusto, CCustoDest, Command2, DCCustoDest, nullptr, db, {}, this);
    (new FiltroSaida({}, this))->vigia(txtObs);
    connect(Command3, &QPushButton::clicked, this, &WTransfere::transfere);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void WTransfere::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The origin heading takes the focus at each show event, since the entry starts there.
    ContaOri->setFocus(Qt::OtherFocusReason);
}

// Collects the fields as they stand, without trimming or judging them; that is left to verifica
// and transfere of the returned object.
TransferenciaVerbas WTransfere::transferencia() const
{
    TransferenciaVerbas t;
    t.data = DataTransf->ConteudoAMD();
    t.valor = ValorTransf->valor();
    t.contaOrigem = ContaOri->text();
    t.centroOrigem = CCustoOri->text();
    t.contaDestino = ContaDest->text();
    t.centroDestino = CCustoDest->text();
    t.observacoes = txtObs->text();
    return t;
}

void WTransfere::transfere()
{
    // A code refused as its field was left stops the click there.
    if (AvisosCampo::mostraJa())
        return;
    // Taken once, like the session values below, so that the check and the write work on the same
    // data although a question is put to the user in between.
    const TransferenciaVerbas t = transferencia();
    const ValoresSessao sessao = ValoresSessao::actuais();
    // Serves both the check and the write: it shows the message, then puts the focus on the field
    // the refusal names. Nenhum leaves campo null, and the focus is not moved.
    auto recusa = [this](const TransferenciaVerbas::Recusa& r) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, r.mensagem);
        using C = TransferenciaVerbas::Campo;
        QWidget* campo = nullptr;
        switch (r.campo) {
        case C::Data:
            campo = DataTransf;
            break;
        case C::Valor:
            campo = ValorTransf;
            break;
        case C::ContaOrigem:
            campo = ContaOri;
            break;
        case C::CentroOrigem:
            campo = CCustoOri;
            break;
        case C::ContaDestino:
            campo = ContaDest;
            break;
        case C::CentroDestino:
            campo = CCustoDest;
            break;
        case C::Nenhum:
            break;
        }
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
    };
    // The result has two layers. An empty outer one means the check could not be completed and
    // ends the click; a filled outer one holds either a refusal or nothing, and nothing means the
    // transfer may go on. So *verificada tests for a refusal and **verificada reads it.
    const auto verificada = calculaGuardado([&] { return t.verifica(ligacao_->db(), sessao); });
    if (!verificada)
        return;
    if (*verificada) {
        recusa(**verificada);
        return;
    }
    // Asked after the check, so nobody confirms a transfer that is already known to be refused. An
    // answer other than 1 ends the click before anything is written.
    if (Alerta.pergunta(QStringLiteral("Transferência"), QStringLiteral("Confirma a Transferência da Verba Introduzida?"),
                        QStringLiteral("C&onfirma"))
        != 1)
        return;
    // A failed write was shown and rolled back; the fields stay for another try.
    const auto feita = calculaGuardado([&] { return t.transfere(ligacao_->db(), sessao); });
    if (!feita)
        return;
    // The write can still refuse what the check accepted, so its refusal is shown in the same way
    // and the fields are kept.
    if (*feita) {
        recusa(**feita);
        return;
    }
    ContaOri->setFocus(Qt::OtherFocusReason);
    limpa();
}

// Codes and descriptions are cleared together, so that no description stays beside an empty code.
// DataTransf is left out on purpose: a series of transfers keeps its date.
void WTransfere::limpa()
{
    for (QLineEdit* t : {ContaOri, CCustoOri, ContaDest, CCustoDest, txtObs})
        t->clear();
    for (QLabel* l : {DContaOri, DCCustoOri, DContaDest, DCCustoDest})
        l->clear();
    ValorTransf->setValor({});
}
