#include "commitments/ui/WCativaVerbasPesq.h"

#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "documents/ui/AvisosAdiados.h"
#include "documents/ui/CampoCodigo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <class T>
T* controlo(QWidget* pai, const char* nome)
{
    auto* c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

WCativaVerbasPesq::WCativaVerbasPesq(QSqlDatabase& db, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Pesquisar Cativos"));
    PoeIcone(this);
    auto* g = new QGridLayout;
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
        auto* legenda = new QLabel(QString::fromUtf8(l.texto), this);
        legenda->setProperty("Tag", QStringLiteral("0"));
        l.campo = controlo<QLineEdit>(this, l.nomes[0]);
        l.campo->setMaxLength(l.limite);
        l.campo->setProperty("Tag", QStringLiteral("1"));
        l.botao = controlo<QPushButton>(this, l.nomes[1]);
        l.botao->setText(QString::fromLatin1(l.tecla));
        l.botao->setAutoDefault(false);
        l.botao->setFixedSize(Ecra::px(375), Ecra::px(315));
        l.descricao = controlo<QLabel>(this, l.nomes[2]);
        l.descricao->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l.descricao->setMinimumWidth(Ecra::px(4000));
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

    CampoCodigo::Opcoes opcoes;
    opcoes.larguraTipoPesquisa = 4;
    new CampoCodigo(TipoCodigo::TipoMovimento, LCTipo, Command4, LDtipo, nullptr, db, opcoes, this);
    auto* fornecedor = new CampoCodigo(TipoCodigo::Fornecedor, LCForn, LP4, LDForn, nullptr, db, opcoes, this);
    new CampoCodigo(TipoCodigo::Rubrica, LCConta, LP5, LDConta, nullptr, db, opcoes, this);
    auto* centro = new CampoCodigo(TipoCodigo::CentroCusto, LCCusto, LP6, LDCusto, nullptr, db, opcoes, this);
    CampoCodigo::SeguimentoFornecedor s;
    s.centroCusto = centro;
    fornecedor->segue(s);

    connect(cmdLancar, &QPushButton::clicked, this, [this] {
        // A code check that the click itself set off has its say first.
        if (AvisosAdiados::mostraJa())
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
    ok_ = false;
    LCTipo->setFocus(Qt::OtherFocusReason);
    Dialogo::executa(*this);
    hide();
    c = criterios();
    return ok_;
}

CativosManuais::Criterios WCativaVerbasPesq::criterios() const
{
    return {LCTipo->text(), LCForn->text(), LCConta->text(), LCCusto->text()};
}
