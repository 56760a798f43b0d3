/*
 * Gathers up to four code texts to search the manual commitments by. The constructor creates the
 * fields row by row from a table and only then binds them to their CampoFicheiro objects, so the
 * two stages cannot change places. ShowForm runs the dialog and copies the texts out through
 * criterios(). The search button's handler and ShowForm share ok_, which tells a search from any
 * other way of closing.
 */
#include "commitments/ui/WCativaVerbasPesq.h"

#include "controls/AvisosCampo.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "masterfiles/ui/CampoFicheiro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ControlosJanela::controlo;

WCativaVerbasPesq::WCativaVerbasPesq(QSqlDatabase& db, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Pesquisar Cativos"));
    PoeIcone(this);
    auto* g = new QGridLayout;
    // Each row holds references to the member pointers, not copies, so the loop's assignments fill
    // LCTipo, Command4 and the rest even though l is const. Binding a reference reads nothing,
    // which matters because the pointers have no value yet.
    const struct {
        const char* texto;
        QLineEdit*& campo;
        QPushButton*& botao;
        QLabel*& descricao;
        const char* nomes[3];
        const char* tecla;
        int limite;
    } linhas[] = {{"Tipo de Movimento...:", LCTipo, Command4, LDtipo, {"LCTipo", "Command4", "LDtipo"}, "&3", 2},
                  {"Código do Fornecedor:", LCForn, LP4, LDForn, {"LCForn", "LP4", "LDForn"}, "&4", 8},
                  {"Rúbrica do Plano....:", LCConta, LP5, LDConta, {"LCConta", "LP5", "LDConta"}, "&5", 20},
                  {"Centro de Custo.....:", LCCusto, LP6, LDCusto, {"LCCusto", "LP6", "LDCusto"}, "&6", 5}};
    int r = 0;
    for (const auto& l : linhas) {
        QLabel* legenda = ControlosJanela::rotulo(QString::fromUtf8(l.texto), this);
        l.campo = controlo<QLineEdit>(this, l.nomes[0]);
        l.campo->setMaxLength(l.limite);
        l.campo->setProperty("Tag", QStringLiteral("1"));
        l.botao = ControlosJanela::botaoPesquisa(this, l.nomes[1], QString::fromLatin1(l.tecla));
        l.descricao = ControlosJanela::caixa(this, l.nomes[2], Ecra::px(4000));
        g->addWidget(legenda, r, 0);
        g->addWidget(l.campo, r, 1);
        g->addWidget(l.botao, r, 2);
        g->addWidget(l.descricao, r++, 3);
    }
    g->setColumnStretch(3, 1);
    cmdLancar = controlo<QPushButton>(this, "cmdLancar");
    cmdLancar->setText(QStringLiteral("&Pesquisar"));
    cmdCancelar = controlo<QPushButton>(this, "cmdCancelar");
    cmdCancelar->setText(QStringLiteral("&Cancelar"));
    for (QPushButton* b : {cmdLancar, cmdCancelar}) {
        // Qt lets Enter in a dialog press an auto-default button; this turns that off for both.
        b->setAutoDefault(false);
        b->setProperty("Tag", QStringLiteral("1"));
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdLancar);
    botoes->addWidget(cmdCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(botoes);
    setFixedSize(sizeHint());

    CampoFicheiro::Opcoes tipo;
    tipo.lista = ListaPesquisa::TiposMovimentoCativos;
    new CampoFicheiro(TipoCodigo::TipoMovimento, LCTipo, Command4, LDtipo, nullptr, db, tipo, this);
    auto* fornecedor = new CampoFicheiro(TipoCodigo::Fornecedor, LCForn, LP4, LDForn, nullptr, db, {}, this);
    new CampoFicheiro(TipoCodigo::Rubrica, LCConta, LP5, LDConta, nullptr, db, {}, this);
    auto* centro = new CampoFicheiro(TipoCodigo::CentroCusto, LCCusto, LP6, LDCusto, nullptr, db, {}, this);
    // The supplier's field is handed the cost centre's one, so centro has to be created first.
    CampoFicheiro::SeguimentoFornecedor s;
    s.centroCusto = centro;
    fornecedor->segue(s);

    connect(cmdLancar, &QPushButton::clicked, this, [this] {
        // A code check that the click itself set off has its say first.
        if (AvisosCampo::mostraJa())
            return;
        ok_ = true;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EDivTeclado::InstalaTeclado(this);
    Diversos.CenterForm(this);
}

bool WCativaVerbasPesq::ShowForm(CativosManuais::Criterios& c)
{
    // Field texts survive from one showing to the next, and so would an earlier true; closing by
    // any way but the search button must leave this false.
    ok_ = false;
    LCTipo->setFocus(Qt::OtherFocusReason);
    Dialogo::executa(*this);
    hide();
    // Copied after a cancel too, so the caller's criteria are overwritten either way and only the
    // result says whether to search.
    c = criterios();
    return ok_;
}

CativosManuais::Criterios WCativaVerbasPesq::criterios() const
{
    // Filled by position: this order has to match the members of Criterios.
    return {LCTipo->text(), LCForn->text(), LCConta->text(), LCCusto->text()};
}
