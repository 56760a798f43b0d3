/*
 * Lets the user tick contacts read from a vCard file and hands their e-mail addresses back as one
 * string. ShowForm drives it all: it sets up the list's columns once, LeContactosOutlook gets a
 * path from ficheiroContactos and fills the rows, and only then does the window run. The result
 * travels through resultado_, which selecciona fills just before it accepts, so closing in another
 * way leaves it empty. instala registers a function with EDiv that builds a fresh window for each
 * call.
 */
#include "printing/WBrowseForOutLookContacts.h"

#include "printing/CListViewManager.h"
#include "printing/LeituraVCard.h"

#include "controls/Ampulheta.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroTeclado.h"
#include "controls/FuncoesJanela.h"
#include "controls/PoeIcone.h"
#include "core/Definicoes.h"
#include "core/ErroBD.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Seccao = QStringLiteral("Contactos");
const QString Chave = QStringLiteral("Ficheiro");
// These two strings are given to AppendColumns and later address the cells and the sort order, so
// the rows can be filled only after the columns exist.
const QString Nome = QStringLiteral("Nome");
const QString Email = QStringLiteral("Email");

} // namespace

WBrowseForOutLookContacts::WBrowseForOutLookContacts(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Contactos"));
    PoeIcone(this);
    setSizeGripEnabled(true);

    lvwContacts = new QTreeWidget(this);
    lvwContacts->setObjectName(QStringLiteral("lvwContacts"));
    CListViewManager::defineCaixas(lvwContacts, true);
    fraBotoes = new QFrame(this);
    fraBotoes->setFrameShape(QFrame::NoFrame);
    cmdInverte = new QPushButton(QStringLiteral("&Inverte Sel."), fraBotoes);
    cmdSelecionar = new QPushButton(QStringLiteral("&Selecionar"), fraBotoes);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), fraBotoes);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botoes = new QHBoxLayout(fraBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    // Qt makes buttons in a dialog auto-default, so Enter could press one of them; that is turned
    // off to leave Enter to the keyboard handling installed below.
    for (QPushButton* b : {cmdInverte, cmdSelecionar, cmdCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(fraBotoes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwContacts, 1);
    layout->addLayout(baixo);

    // Enter and Esc move between the list and the buttons; Esc on the list
    // does nothing.
    EDiv::InstalaTeclado(this);
    for (QWidget* c : std::initializer_list<QWidget*>{lvwContacts, cmdInverte, cmdSelecionar, cmdCancelar})
        EDiv::PoeTag(c, QStringLiteral("1"));
    FiltroTeclado::ignoraEsc(lvwContacts);

    setMinimumSize(Ecra::px(6480), Ecra::px(4380));
    resize(minimumSize());
    Diversos.CenterForm(this);

    connect(cmdSelecionar, &QPushButton::clicked, this, &WBrowseForOutLookContacts::selecciona);
    // A double click takes the same way as the button: it returns the ticked rows, not the row
    // clicked, and with none ticked it only warns.
    connect(lvwContacts, &QTreeWidget::itemDoubleClicked, this, &WBrowseForOutLookContacts::selecciona);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdInverte, &QPushButton::clicked, this, [this] {
        InverteSelecaoLista(lvwContacts);
        lvwContacts->setFocus();
    });
}

// Defined here because the header only forward-declares CListViewManager, and unique_ptr needs the
// complete type to delete it.
WBrowseForOutLookContacts::~WBrowseForOutLookContacts() = default;

void WBrowseForOutLookContacts::instala()
{
    EDiv::defineProcuraContactos([] {
        WBrowseForOutLookContacts janela;
        return janela.ShowForm();
    });
}

QString WBrowseForOutLookContacts::ShowForm()
{
    resultado_.clear();
    // Guarded so that a second call on the same object does not append the columns again.
    if (!gestor_) {
        gestor_ = std::make_unique<CListViewManager>();
        gestor_->setListView(lvwContacts);
        gestor_->AppendColumns(Nome, 3000, 0, 0, 0, {}, Nome);
        gestor_->AppendColumns(Email, 3000, 0, 0, 0, {}, Email);
    }
    if (!LeContactosOutlook())
        return {};
    // The dialog's return code is not needed: resultado_ is still empty unless selecciona ran to
    // its end.
    Dialogo::executa(*this);
    return resultado_;
}

QString WBrowseForOutLookContacts::ficheiroContactos()
{
    const QString guardado = Definicoes::lerTexto(Seccao, Chave).trimmed();
    // A remembered path that no longer names a file is not used, but its folder is where the
    // chooser opens.
    if (!guardado.isEmpty() && QFileInfo(guardado).isFile())
        return guardado;
    QFileDialog escolha(this, QStringLiteral("Indique o Ficheiro de Contactos:"),
                        guardado.isEmpty() ? QString() : QFileInfo(guardado).absolutePath(),
                        QStringLiteral("Contactos vCard (*.vcf)"));
    escolha.setAcceptMode(QFileDialog::AcceptOpen);
    escolha.setFileMode(QFileDialog::ExistingFile);
    if (Dialogo::executa(escolha) != QDialog::Accepted || escolha.selectedFiles().isEmpty())
        return {};
    const QString caminho = escolha.selectedFiles().constFirst();
    try {
        Definicoes::gravar(Seccao, Chave, caminho);
    } catch (const ErroBD&) {
        // the file is still read this time
    }
    return caminho;
}

bool WBrowseForOutLookContacts::LeContactosOutlook()
{
    const QString caminho = ficheiroContactos();
    if (caminho.isEmpty())
        return false;
    std::vector<ContactoVCard> contactos;
    try {
        // Scoped to the try block, so it is destroyed before the messages in the handler open.
        Ampulheta ampulheta;
        contactos = LeituraVCard::leFicheiro(caminho);
    } catch (const LeituraVCard::Erro& e) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("%1 - %2").arg(e.numero).arg(e.descricao));
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Não foi possível ler os contactos!"));
        return false;
    }
    Ampulheta ampulheta;
    lvwContacts->clear();
    for (const ContactoVCard& c : contactos) {
        // A row without an address is not listed.
        if (c.email.trimmed().isEmpty())
            continue;
        const int i = gestor_->AddNewItem(0);
        gestor_->SetColumnValue(Nome, c.nome, i);
        gestor_->SetColumnValue(Email, c.email, i);
    }
    // Each row was ticked when it was added.
    InverteSelecaoLista(lvwContacts);
    // Sorting comes before selecting, so that the selection falls on the first row by name. An
    // empty list skips both, and the window still opens.
    if (lvwContacts->topLevelItemCount() > 0) {
        gestor_->OrderByField(Nome, 0);
        gestor_->SetSelectedItem(1);
    }
    return true;
}

void WBrowseForOutLookContacts::selecciona()
{
    if (gestor_->GetCheckedCount() == 0) {
        Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("Não Seleccionou Nenhum Contacto!"));
        lvwContacts->setFocus();
        return;
    }
    QStringList enderecos;
    // The manager counts rows from 1 and the tree from 0, hence i - 1: with rows 1 and 3 ticked,
    // tree items 0 and 2 pass the test and the addresses of rows 1 and 3 are joined.
    for (int i = 1; i <= lvwContacts->topLevelItemCount(); ++i)
        if (CListViewManager::marcado(lvwContacts->topLevelItem(i - 1)))
            enderecos << gestor_->GetColumnValue(Email, i).toString();
    resultado_ = enderecos.join(QStringLiteral(", "));
    accept();
}
