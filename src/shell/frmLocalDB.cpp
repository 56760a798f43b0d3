/*
 * Lets the user choose where the year's database lies, as a file in a folder or as a database on a
 * server, on two stacked pages switched by radio buttons. The constructor fills both pages from
 * LocalGuardado and ends in mudaLocal, which shows the stored kind. Later changes reach
 * escolheFicheiro or escolheServidor; each returns at once unless its own kind is chosen, and
 * otherwise sets the address shown and the state of the OK button. confirma tests the choice
 * again, stores it and accepts the dialog.
 */
#include "shell/frmLocalDB.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "controls/PoeIcone.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "shell/LocalGuardado.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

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
#include <QVBoxLayout>


namespace {

// The year a server choice starts on: the stored one, else the stored file's,
// else this year.
QString anoInicial(const LocalGuardado& g)
{
    for (const QString& nome : {g.baseDados, g.ficheiro}) {
        const QString ano = FicheiroAno::anoDoNome(nome);
        if (FicheiroAno::anoValido(ano))
            return ano;
    }
    return QString::number(QDate::currentDate().year());
}

} // namespace

frmLocalDB::frmLocalDB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , optFicheiro(new QRadioButton(QStringLiteral("Ficheiro neste computador"), this))
    , optServidor(new QRadioButton(QStringLiteral("Servidor"), this))
    , Label2(new QLabel(QStringLiteral("Base dados selecionada :"), this))
    , lblDB(new QLabel(this))
    , Dir1(new QTreeView(this))
    , txtPasta(new QLineEdit(this))
    , Label1(new QLabel(QStringLiteral("Base dados a usar :"), this))
    , File1(new QListWidget(this))
    , txtHost(new QLineEdit(this))
    , txtPorta(new QLineEdit(this))
    , txtUtilizador(new QLineEdit(this))
    , txtAno(new QLineEdit(this))
    , cboTls(new QComboBox(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancelar"), this))
    , paginas_(new QStackedWidget(this))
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
    // The model's further columns hold size, type and date; the tree needs only the names.
    for (int c = 1; c < pastas_->columnCount(); ++c)
        Dir1->hideColumn(c);

    QFont negrito = cmdOK->font();
    negrito.setBold(true);
    cmdOK->setFont(negrito);
    cmdCancel->setFont(negrito);
    // With autoDefault off, Enter in txtPasta opens the folder typed and does not press OK as
    // well.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* ficheiro = new QWidget(this);
    auto* grelha = new QGridLayout(ficheiro);
    grelha->setContentsMargins(0, 0, 0, 0);
    grelha->addWidget(Dir1, 0, 0, 2, 1);
    grelha->addWidget(Label1, 0, 1);
    grelha->addWidget(File1, 1, 1);
    grelha->addWidget(txtPasta, 2, 0, 1, 2);
    // The order of the pages counts: mudaLocal picks index 0 for the file and 1 for the server.
    paginas_->addWidget(ficheiro);
    paginas_->addWidget(paginaServidor());

    auto* locais = new QButtonGroup(this);
    locais->addButton(optFicheiro);
    locais->addButton(optServidor);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(optFicheiro);
    escolha->addWidget(optServidor);
    escolha->addStretch();

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(escolha);
    principal->addWidget(Label2);
    principal->addWidget(lblDB);
    principal->addWidget(paginas_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancel);
    principal->addLayout(botoes);
    setFixedSize(560, 450);

    // The handlers are connected before the stored values go in, so filling the fields below
    // already runs them; the call of mudaLocal at the end settles what is shown.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    mostraPasta(pastas_->filePath(i));
            });
    connect(File1, &QListWidget::currentRowChanged, this, [this] { escolheFicheiro(); });
    connect(txtPasta, &QLineEdit::returnPressed, this, [this] {
        // Paths are kept with "/" and shown in the system's own form, so on Windows "C:\dados" is
        // handled as "C:/dados". A folder that does not exist is replaced in the field by the one
        // in use.
        const QString pasta = QDir::fromNativeSeparators(txtPasta->text().trimmed());
        if (!pasta.isEmpty() && QDir(pasta).exists())
            mostraPasta(pasta);
        else
            txtPasta->setText(QDir::toNativeSeparators(pasta_));
    });
    // One button of the group is on at a time, so listening to optServidor catches the change in
    // both directions.
    connect(optServidor, &QRadioButton::toggled, this, [this] { mudaLocal(); });
    for (QLineEdit* campo : {txtHost, txtPorta, txtUtilizador, txtAno})
        connect(campo, &QLineEdit::textChanged, this, [this] { escolheServidor(); });
    connect(cboTls, &QComboBox::currentIndexChanged, this, [this] { escolheServidor(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirma(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stored folder; when it is empty or gone, the default data folder,
    // where the program keeps its year files unless told otherwise.
    const LocalGuardado guardado = LocalGuardado::le();
    // Kept apart because lblDB also shows the server's address; mudaLocal puts this path back when
    // the choice returns to a file.
    ficheiroGuardado_ = guardado.ficheiro;
    lblDB->setText(ficheiroGuardado_);
    // The blank test is needed because a QDir with an empty path means the current directory and
    // would count as existing.
    auto existe = [](const QString& p) { return !p.trimmed().isEmpty() && QDir(p).exists(); };
    const QString guardada = QDir::fromNativeSeparators(guardado.pasta);
    const QString omissao = FicheiroAno::pastaOmissao();
    mostraPasta(existe(guardada) ? guardada : existe(omissao) ? omissao : QDir::currentPath());

    txtHost->setText(guardado.servidor.host);
    txtPorta->setText(guardado.porta);
    // The server's user last chosen, or none: the machine's login name is
    // no role of the server.
    txtUtilizador->setText(guardado.servidor.utilizador);
    txtAno->setText(anoInicial(guardado));
    // The stored mode as the settings hold it: one the program refuses is
    // shown as it is, to be corrected, never as another mode.
    QString modo = guardado.servidor.modoTls;
    try {
        // When this throws, the assignment does not happen and modo still holds the stored text.
        modo = Dialecto::modoTls(modo);
    } catch (const ErroBD&) {
        // The combo box is not editable, so setCurrentText selects only a text already listed.
        // Without this item the mode set by paginaServidor would stay on show.
        cboTls->addItem(modo);
    }
    cboTls->setCurrentText(modo);
    (guardado.noServidor ? optServidor : optFicheiro)->setChecked(true);
    // Called outright because toggled comes only when optServidor changes: with a stored file it
    // was off and stays off, and nothing would have run.
    mudaLocal();
}

QWidget* frmLocalDB::paginaServidor()
{
    auto* pagina = new QWidget(this);
    auto* campos = new QFormLayout(pagina);
    // Starting values: the constructor writes the stored port and TLS mode over them, so this page
    // must be built before that.
    txtPorta->setText(QStringLiteral("5432"));
    txtPorta->setMaximumWidth(80);
    // Lets an unfinished year such as "20" stand while typing; anoValido in servidorCompleto
    // decides whether it can be used.
    txtAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), txtAno));
    txtAno->setMaximumWidth(80);
    cboTls->addItems(Dialecto::modosTls());
    cboTls->setCurrentText(QStringLiteral("prefer"));
    campos->addRow(QStringLiteral("Servidor :"), txtHost);
    campos->addRow(QStringLiteral("Porta :"), txtPorta);
    campos->addRow(QStringLiteral("Utilizador do servidor :"), txtUtilizador);
    campos->addRow(QStringLiteral("Ano :"), txtAno);
    campos->addRow(QStringLiteral("Ligação segura (TLS) :"), cboTls);
    return pagina;
}

// True only after accept, which confirma calls once the choice is stored.
bool frmLocalDB::ShowForm() { return Dialogo::executa(*this) == QDialog::Accepted; }

void frmLocalDB::mostraPasta(const QString& pasta)
{
    const QString absoluta = QDir(pasta).absolutePath();
    // The same folder again changes nothing, which keeps the file selected in the list. The
    // comparison is between absolute paths, so "/dados/../dados" and "/dados" are one folder.
    if (absoluta == pasta_)
        return;
    pasta_ = absoluta;
    txtPasta->setText(QDir::toNativeSeparators(pasta_));
    const QModelIndex i = pastas_->index(pasta_);
    if (i.isValid() && Dir1->currentIndex() != i) {
        // The selection model is silenced so that moving the tree to the folder does not call this
        // method again halfway through.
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
    // A new folder starts with no file chosen, so OK goes off. While the server is chosen the
    // button follows escolheServidor and is left alone.
    if (!optServidor->isChecked())
        cmdOK->setEnabled(false);
}

void frmLocalDB::mudaLocal()
{
    const bool servidor = optServidor->isChecked();
    paginas_->setCurrentIndex(servidor ? 1 : 0);
    if (servidor) {
        escolheServidor();
        return;
    }
    // The stored file is shown first, and escolheFicheiro replaces it only if a file is selected.
    // Coming back from the server with none selected, the label names the stored file and OK is
    // off.
    lblDB->setText(ficheiroGuardado_);
    escolheFicheiro();
}

bool frmLocalDB::servidorCompleto() const
{
    // The port and the TLS mode are not tested here; servidorEscolhido judges them.
    return !txtHost->text().trimmed().isEmpty() && !txtUtilizador->text().trimmed().isEmpty()
           && FicheiroAno::anoValido(txtAno->text());
}

// Throws ErroBD for a port or mode that Dialecto refuses, so both callers guard it:
// escolheServidor with a try, confirma with chamaGuardado.
Servidor frmLocalDB::servidorEscolhido() const
{
    Servidor s;
    s.host = txtHost->text().trimmed();
    s.porta = Dialecto::porta(txtPorta->text());
    s.utilizador = txtUtilizador->text().trimmed();
    s.modoTls = Dialecto::modoTls(cboTls->currentText());
    return s;
}

void frmLocalDB::escolheServidor()
{
    // The server fields are also filled while a file is the choice; without this return they would
    // overwrite the file's path and the state of OK.
    if (!optServidor->isChecked())
        return;
    // Must be known before the address is made: the year goes through toInt only once anoValido
    // has accepted it.
    const bool completo = servidorCompleto();
    QString endereco;
    // A port or TLS mode that is none shows no address; "&OK" says why.
    if (completo) {
        try {
            endereco = LocalAno::deServidor(servidorEscolhido(), Dialecto::nomeBaseDados(txtAno->text().toInt()));
        } catch (const ErroBD&) {
        }
    }
    lblDB->setText(endereco);
    cmdOK->setEnabled(completo);
}

QString frmLocalDB::caminhoEscolhido() const
{
    // The list holds bare file names, so the folder is joined on here. With no current row the
    // result is empty, which both callers test for.
    const QListWidgetItem* item = File1->currentItem();
    return item ? QDir::toNativeSeparators(QDir(pasta_).filePath(item->text())) : QString();
}

void frmLocalDB::escolheFicheiro()
{
    if (optServidor->isChecked())
        return;
    const QString caminho = caminhoEscolhido();
    if (caminho.isEmpty()) {
        cmdOK->setEnabled(false);
        return;
    }
    lblDB->setText(caminho);
    // The list may be older than the disk, so the file is looked for again here and once more in
    // confirma.
    cmdOK->setEnabled(FicheiroExiste(caminho));
}

void frmLocalDB::confirma()
{
    if (optServidor->isChecked()) {
        // The completeness test comes first, so an unfinished form does not reach the settings. A
        // port or mode refused inside the guarded call makes it return false, and the dialog stays
        // open for correction.
        if (servidorCompleto() && chamaGuardado([&] {
                LocalGuardado::gravaServidor(servidorEscolhido(), Dialecto::nomeBaseDados(txtAno->text().toInt()));
            }))
            accept();
        return;
    }
    const QString caminho = caminhoEscolhido();
    // The file may have gone since OK was enabled; nothing is stored then and the dialog stays
    // open.
    if (caminho.isEmpty() || !FicheiroExiste(caminho))
        return;
    // A settings file that cannot be written is said, and the choice stays open.
    if (chamaGuardado([&] {
            // The folder goes along with the path because the constructor reads the two apart,
            // pasta for the tree and ficheiro for the label.
            LocalGuardado::gravaFicheiro(pasta_, caminho);
        }))
        accept();
}
