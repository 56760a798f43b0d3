#include "shell/WUtilizadores.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/MostraErro.h"
#include "controls/PoeIcone.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Recursos.h"
#include "shell/Janelas.h"
#include "shell/WUtilizadores1.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

WUtilizadores* WUtilizadores::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WUtilizadores(std::move(ligacao)) : nullptr;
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
    lista_ = calculaGuardado([this] { return Utilizadores::lista(ligacao_->db()); }).value_or(QList<Utilizadores::Utilizador>());
    const QIcon icone(QStringLiteral(":/utilizador.svg"));
    for (qsizetype i = 0; i < lista_.size(); ++i) {
        auto* item = new QListWidgetItem(icone, lista_[i].nome, ListView1);
        item->setData(Qt::UserRole, int(i));
    }
    const Utilizadores::Operador op = Utilizadores::operadorDaSessao();
    if (!Utilizadores::podeCriar(op))
        cmdAdicionar->setEnabled(false);
    if (!Utilizadores::podeEliminar(op))
        cmdEliminar->setEnabled(false);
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
    if (!Utilizadores::podeCriar(Utilizadores::operadorDaSessao())) {
        MostraErro(ErroBD::PermissaoNegada);
        return;
    }
    const std::optional<QString> codigo =
        calculaGuardado([this] { return Utilizadores::proximoCodigo(ligacao_->db()); });
    if (!codigo)
        return;
    WUtilizadores1 dialogo(WUtilizadores1::Criar, ligacao_->db(), this);
    dialogo.novo(*codigo);
    Dialogo::executa(dialogo);
    preenche();
}

void WUtilizadores::Altera()
{
    const Utilizadores::Utilizador* u = seleccionado();
    if (!u)
        return;
    const QString codigo = u->codigo;
    if (!Utilizadores::podeAlterar(Utilizadores::operadorDaSessao(), codigo)) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Só pode alterar os seus próprios dados !"));
        return;
    }
    // The dialog shows the row as it stands now, and saves only if it is
    // still so.
    const std::optional<std::optional<RegistoCarregado>> registo =
        calculaGuardado([this, &codigo] { return Utilizadores::carrega(ligacao_->db(), codigo); });
    if (!registo)
        return;
    if (!*registo) {
        Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("Este utilizador já não existe na base de dados."));
        preenche();
        return;
    }
    WUtilizadores1 dialogo(WUtilizadores1::Alterar, ligacao_->db(), this);
    dialogo.preenche(**registo);
    Dialogo::executa(dialogo);
    preenche();
}

void WUtilizadores::Elimina()
{
    const Utilizadores::Utilizador* u = seleccionado();
    if (!u)
        return;
    const Utilizadores::Utilizador alvo = *u;
    if (!Utilizadores::podeEliminar(Utilizadores::operadorDaSessao())) {
        MostraErro(ErroBD::PermissaoNegada);
        return;
    }
    Alerta.Titulo = QStringLiteral("ELIMINAÇÃO");
    Alerta.Messa = QStringLiteral("Confirma a eliminação do Utilizador ") + alvo.nome.toUpper() + QStringLiteral("  ?");
    Alerta.Opcao1 = QStringLiteral("Confirma");
    Alerta.Opcao2.clear();
    if (Alerta.DoAlert() != 1)
        return;
    const std::optional<bool> eliminado = calculaGuardado([this, &alvo] {
        return Utilizadores::elimina(ligacao_->db(), Utilizadores::operadorDaSessao(), alvo.codigo, alvo.nome);
    });
    if (eliminado == false)
        Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("Este utilizador já não existe na base de dados."));
    preenche();
}
