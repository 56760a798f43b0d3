#include "shell/frmLocalDB.h"

#include "controls/ChamadaGuardada.h"
#include "core/Definicoes.h"
#include "controls/Dialogo.h"
#include "core/FicheiroAno.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace {
const QString Seccao = QStringLiteral("Config");
} // namespace

frmLocalDB::frmLocalDB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Label2(new QLabel(QStringLiteral("Base dados selecionada :"), this))
    , lblDB(new QLabel(this))
    , Dir1(new QTreeView(this))
    , txtPasta(new QLineEdit(this))
    , Label1(new QLabel(QStringLiteral("Base dados a usar :"), this))
    , File1(new QListWidget(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancelar"), this))
    , pastas_(new QFileSystemModel(this))
{
    setWindowTitle(QStringLiteral("Localização das Bases de Dados"));
    PoeIcone(this);

    lblDB->setFrameShape(QFrame::Box);
    lblDB->setMinimumWidth(420);
    lblDB->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The per-user data folder lies under a hidden folder on some systems.
    pastas_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::Hidden);
    pastas_->setRootPath(QString());
    Dir1->setModel(pastas_);
    Dir1->setHeaderHidden(true);
    for (int c = 1; c < pastas_->columnCount(); ++c)
        Dir1->hideColumn(c);

    QFont negrito = cmdOK->font();
    negrito.setBold(true);
    cmdOK->setFont(negrito);
    cmdCancel->setFont(negrito);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grelha = new QGridLayout(this);
    grelha->addWidget(Label2, 0, 0, 1, 2);
    grelha->addWidget(lblDB, 1, 0, 1, 2);
    grelha->addWidget(Dir1, 2, 0, 2, 1);
    grelha->addWidget(Label1, 2, 1);
    grelha->addWidget(File1, 3, 1);
    grelha->addWidget(txtPasta, 4, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancel);
    grelha->addLayout(botoes, 5, 0, 1, 2);
    setFixedSize(560, 410);

    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    mostraPasta(pastas_->filePath(i));
            });
    connect(File1, &QListWidget::currentRowChanged, this, [this] { escolheFicheiro(); });
    connect(txtPasta, &QLineEdit::returnPressed, this, [this] {
        const QString pasta = QDir::fromNativeSeparators(txtPasta->text().trimmed());
        if (!pasta.isEmpty() && QDir(pasta).exists())
            mostraPasta(pasta);
        else
            txtPasta->setText(QDir::toNativeSeparators(pasta_));
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirma(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stored folder; when it is empty or gone, the default data folder,
    // where the program keeps its year files unless told otherwise.
    lblDB->setText(Definicoes::lerTexto(Seccao, QStringLiteral("Filename")));
    auto existe = [](const QString& p) { return !p.trimmed().isEmpty() && QDir(p).exists(); };
    const QString guardada = QDir::fromNativeSeparators(Definicoes::lerTexto(Seccao, QStringLiteral("PathMDB")));
    const QString omissao = FicheiroAno::pastaOmissao();
    mostraPasta(existe(guardada) ? guardada : existe(omissao) ? omissao : QDir::currentPath());
}

bool frmLocalDB::ShowForm() { return Dialogo::executa(*this) == QDialog::Accepted; }

void frmLocalDB::mostraPasta(const QString& pasta)
{
    const QString absoluta = QDir(pasta).absolutePath();
    if (absoluta == pasta_)
        return;
    pasta_ = absoluta;
    txtPasta->setText(QDir::toNativeSeparators(pasta_));
    const QModelIndex i = pastas_->index(pasta_);
    if (i.isValid() && Dir1->currentIndex() != i) {
        QSignalBlocker bloqueio(Dir1->selectionModel());
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
    }
    File1->clear();
    const QStringList ficheiros = QDir(pasta_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : ficheiros) {
        if (FicheiroAno::eFicheiroAno(f))
            File1->addItem(f);
    }
    File1->setCurrentRow(-1);
    cmdOK->setEnabled(false);
}

QString frmLocalDB::caminhoEscolhido() const
{
    const QListWidgetItem* item = File1->currentItem();
    return item ? QDir::toNativeSeparators(QDir(pasta_).filePath(item->text())) : QString();
}

void frmLocalDB::escolheFicheiro()
{
    const QString caminho = caminhoEscolhido();
    if (caminho.isEmpty()) {
        cmdOK->setEnabled(false);
        return;
    }
    lblDB->setText(caminho);
    cmdOK->setEnabled(FicheiroExiste(caminho));
}

void frmLocalDB::confirma()
{
    const QString caminho = caminhoEscolhido();
    if (caminho.isEmpty() || !FicheiroExiste(caminho))
        return;
    // A settings file that cannot be written is said, and the choice stays open.
    if (chamaGuardado([&] {
            Definicoes::gravar(Seccao, QStringLiteral("PathMDB"), QDir::toNativeSeparators(pasta_));
            Definicoes::gravar(Seccao, QStringLiteral("Filename"), caminho);
        }))
        accept();
}
