#include "shell/WUtilizadores.h"

#include "controls/Alert.h"
#include "controls/Dialogo.h"
#include "core/ErroBD.h"
#include "shell/Janelas.h"
#include "core/Ligacao.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "controls/MostraErro.h"
#include "core/Recursos.h"
#include "shell/WUtilizadores1.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

WUtilizadores* WUtilizadores::abre()
{
    try {
        return new WUtilizadores(std::make_unique<Ligacao>(BaseDados));
    } catch (const ErroBD& e) {
        MostraErro(e);
        return nullptr;
    }
}

WUtilizadores::WUtilizadores(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ListView1(new QListWidget(this))
    , cmdAdicionar(new QPushButton(QStringLiteral("&Adicionar"), this))
    , cmdEliminar(new QPushButton(QStringLiteral("&Eliminar"), this))
    , cmdAlterar(new QPushButton(QStringLiteral("A&lterar"), this))
    , cmdFechar(new QPushButton(QStringLiteral("&Fechar"), this))
    , ligacao_(std::move(ligacao))
{
    IniciaRecursos();
    setWindowTitle(QStringLiteral("TABELA DE UTILIZADORES"));
    PoeIcone(this);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setGridSize(QSize(96, 64));

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdAdicionar, cmdEliminar, cmdAlterar, cmdFechar}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setMinimumSize(89, 33);
        botoes->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(ListView1);
    l->addLayout(botoes);
    resize(431, 311);

    connect(cmdAdicionar, &QPushButton::clicked, this, &WUtilizadores::Adiciona);
    connect(cmdEliminar, &QPushButton::clicked, this, &WUtilizadores::Elimina);
    connect(cmdAlterar, &QPushButton::clicked, this, &WUtilizadores::Altera);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &WUtilizadores::Altera);
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    preenche();
}

WUtilizadores::~WUtilizadores() = default;

void WUtilizadores::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

void WUtilizadores::preenche()
{
    ListView1->clear();
    try {
        lista_ = Utilizadores::lista(ligacao_->db());
    } catch (const ErroBD& e) {
        lista_.clear();
        MostraErro(e);
    }
    const QIcon icone(QStringLiteral(":/utilizador.svg"));
    for (qsizetype i = 0; i < lista_.size(); ++i) {
        auto* item = new QListWidgetItem(icone, lista_[i].nome, ListView1);
        item->setData(Qt::UserRole, int(i));
    }
    if (!MenuAcessos::eGestor(NomeUtilizador)) {
        cmdAdicionar->setEnabled(false);
        cmdEliminar->setEnabled(false);
    }
}

const Utilizadores::Utilizador* WUtilizadores::seleccionado()
{
    const QListWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não seleccionou nenhum utilizador !"));
        return nullptr;
    }
    return &lista_.at(item->data(Qt::UserRole).toInt());
}

void WUtilizadores::Adiciona()
{
    QString codigo;
    try {
        codigo = Utilizadores::proximoCodigo(ligacao_->db());
    } catch (const ErroBD& e) {
        MostraErro(e);
        return;
    }
    WUtilizadores1 dialogo(WUtilizadores1::Criar, ligacao_->db(), this);
    dialogo.novo(codigo);
    Dialogo::executa(dialogo);
    preenche();
}

void WUtilizadores::Altera()
{
    const Utilizadores::Utilizador* u = seleccionado();
    if (!u)
        return;
    if (!MenuAcessos::eGestor(NomeUtilizador) && u->nome.trimmed() != NomeUtilizador.trimmed()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Só pode alterar os seus próprios dados !"));
        return;
    }
    WUtilizadores1 dialogo(WUtilizadores1::Alterar, ligacao_->db(), this);
    dialogo.preenche(*u);
    Dialogo::executa(dialogo);
    preenche();
}

void WUtilizadores::Elimina()
{
    const Utilizadores::Utilizador* u = seleccionado();
    if (!u)
        return;
    const Utilizadores::Utilizador alvo = *u;
    Alerta.Titulo = QStringLiteral("ELIMINAÇÃO");
    Alerta.Messa = QStringLiteral("Confirma a eliminação do Utilizador ") + alvo.nome.toUpper() + QStringLiteral("  ?");
    Alerta.Opcao1 = QStringLiteral("Confirma");
    Alerta.Opcao2.clear();
    if (Alerta.DoAlert() != 1)
        return;
    try {
        if (!Utilizadores::elimina(ligacao_->db(), alvo.codigo, alvo.nome))
            Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("Este utilizador já não existe na base de dados."));
    } catch (const ErroBD& e) {
        MostraErro(e);
    }
    preenche();
}
