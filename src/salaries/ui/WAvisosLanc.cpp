/*
 * Lists the supplier or salary sheets of a date range and writes a notice number and date on the
 * sheet clicked. A search fills the list, a click copies one row into the edit fields, and the
 * update writes what the fields then hold. Between these steps the window remembers the kind of
 * sheet and the notice as it was listed, because the radio buttons, the list and the fields can
 * all change before the update.
 */
#include "salaries/ui/WAvisosLanc.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "salaries/AvisosLancamento.h"
#include "shell/Janelas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using ControlosJanela::rotulo;

namespace {

// The notice date as stored, kept on the row: the column shows it regional.
constexpr int PapelData = Qt::UserRole;
// The notice date as stored, which a save finds again.
constexpr int PapelAvisoGuardado = Qt::UserRole + 1;

// Laying conteudo out inside the box also makes the box its Qt parent, so the pai it was built
// with no longer holds it directly.
QGroupBox* moldura(const char* titulo, QWidget* pai, QWidget* conteudo)
{
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    (new QVBoxLayout(g))->addWidget(conteudo);
    return g;
}

// A stored notice date, or "" when it names no day (the column shows none).
QString dataLegivel(const QString& avdat) { return Diversos.GData(avdat).isEmpty() ? QString() : avdat; }

} // namespace

// The connection is opened before the window is built, so a failure leaves no half-made window
// behind. It then moves into the window, which keeps it for as long as it lives.
WAvisosLanc* WAvisosLanc::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WAvisosLanc(std::move(ligacao)) : nullptr;
}

WAvisosLanc::WAvisosLanc(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Avisos de Lançamento"));
    PoeIcone(this);

    auto* filtros = new QGroupBox(QStringLiteral("Filtros Para Pesquisa de Folhas"), this);
    DataIni = ControlosJanela::controlo<Edatas>(filtros, "DataIni");
    DataFim = ControlosJanela::controlo<Edatas>(filtros, "DataFim");
    FForn = ControlosJanela::controlo<QRadioButton>(filtros, "FForn");
    FForn->setText(QStringLiteral("Facturas Fornecedores"));
    // The two radio buttons share a parent, so Qt lets only one be checked. With one checked from
    // the start, Carregar_Click can read FForn alone and take FOrd as its opposite.
    FForn->setChecked(true);
    FOrd = ControlosJanela::controlo<QRadioButton>(filtros, "FOrd");
    FOrd->setText(QStringLiteral("Ordenados"));
    Carregar = ControlosJanela::botao(filtros, "Carregar", QStringLiteral("&Pesquisar Folhas "));
    DataIni->setFixedWidth(Ecra::px(1500));
    DataFim->setFixedWidth(Ecra::px(1500));
    for (QWidget* c : std::initializer_list<QWidget*>{DataIni, DataFim, FForn, Carregar})
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
    EDivTeclado::PoeTag(FOrd, QStringLiteral("0"));
    QLabel* inicial = rotulo(QStringLiteral("Data &Inicial:"), filtros);
    inicial->setBuddy(DataIni);
    QLabel* final = rotulo(QStringLiteral("Data &Final:"), filtros);
    final->setBuddy(DataFim);
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(inicial, 0, 0);
    gf->addWidget(DataIni, 0, 1);
    gf->addWidget(final, 0, 2);
    gf->addWidget(DataFim, 0, 3);
    gf->addWidget(FForn, 1, 1);
    gf->addWidget(FOrd, 1, 3);
    gf->addWidget(Carregar, 0, 4, 2, 1, Qt::AlignVCenter);

    Folhas = ControlosJanela::controlo<QTreeWidget>(this, "Folhas");
    // The order of these columns must match the enum Coluna, because rows are filled and read back
    // by those indexes.
    Diversos.CreateListViewCol(Folhas, {QStringLiteral("Número"), 1300, 0, QStringLiteral("Data"), 1200, 0,
                                        QStringLiteral("Valor da Folha"), 1700, 1, QStringLiteral("Aviso Nº"), 1000,
                                        0, QStringLiteral("Aviso Data"), 1200, 0});
    Folhas->setSelectionMode(QAbstractItemView::SingleSelection);

    Label2 = ControlosJanela::caixa(this, "Label2", Ecra::px(1500));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFixedHeight(Ecra::px(315));
    NumAv = ControlosJanela::controlo<QLineEdit>(this, "NumAv");
    // The limit also cuts text set by code, which is one reason Folhas_Click takes the listed
    // number from the row and not from this field.
    NumAv->setMaxLength(AvisosLancamento::TamanhoNumero);
    NumAv->setFixedWidth(Ecra::px(1000));
    DatAv = ControlosJanela::controlo<Edatas>(this, "DatAv");
    DatAv->setFixedWidth(Ecra::px(1500));
    // Enter and Esc reach these controls themselves.
    EDivTeclado::PoeTag(DatAv, QString());
    Command1 = ControlosJanela::botao(this, "Command1", QStringLiteral("Actualizar"));
    Fechar = ControlosJanela::botao(this, "Fechar", QStringLiteral("Fechar"));

    auto* aviso = new QHBoxLayout;
    aviso->addWidget(moldura("Nº de Folha", this, Label2));
    aviso->addWidget(moldura("Nº do Aviso", this, NumAv));
    aviso->addWidget(moldura("Data Aviso", this, DatAv));
    aviso->addWidget(Command1, 0, Qt::AlignBottom);
    aviso->addStretch();
    aviso->addWidget(Fechar, 0, Qt::AlignBottom);

    auto* l = new QVBoxLayout(this);
    l->addWidget(filtros);
    l->addWidget(moldura("Folhas Encontradas na Selecção", this, Folhas), 1);
    l->addLayout(aviso);
    // The size hint is only meaningful once the layouts are filled, so this stays after them.
    // Width and height are each the larger of the hint and the fixed measure.
    setFixedSize(minimumSizeHint().expandedTo(QSize(Ecra::px(7800), Ecra::px(6200))));

    // Each call places c right after antes, so antes has to move on with every turn: DataIni to
    // DataFim, DataFim to FForn, and so on to Folhas. The order of the list is the tab order.
    QWidget* antes = DataIni;
    for (QWidget* c : std::initializer_list<QWidget*>{DataFim, FForn, Carregar, Fechar, FOrd, NumAv, DatAv,
                                                      Command1, Folhas}) {
        setTabOrder(antes, c);
        antes = c;
    }

    connect(Carregar, &QPushButton::clicked, this, &WAvisosLanc::Carregar_Click);
    connect(Folhas, &QTreeWidget::itemClicked, this, &WAvisosLanc::Folhas_Click);
    connect(Command1, &QPushButton::clicked, this, &WAvisosLanc::Command1_Click);
    connect(Fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    EDivTeclado::InstalaTeclado(this);
}

// Defined here because the header only forward-declares Ligacao, and unique_ptr needs the complete
// type to delete it.
WAvisosLanc::~WAvisosLanc() = default;

void WAvisosLanc::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// Runs the search with the filters as they stand. The list is emptied first, so a read that fails
// leaves no rows of an earlier search under the new kind.
void WAvisosLanc::Carregar_Click()
{
    // "Nº de Folha" and the notice fields stay as they are.
    Folhas->clear();
    // Records the kind of the rows about to be listed. Changing the radio button later does not
    // alter it; only another search does.
    naturezaLista_ = FForn->isChecked() ? QStringLiteral("F") : QStringLiteral("O");
    const QString natureza = naturezaLista_;
    const QString inicio = DataIni->ConteudoAMD();
    const QString fim = DataFim->ConteudoAMD();
    const auto folhas =
        comAmpulheta([&] { return AvisosLancamento::folhas(ligacao_->db(), natureza, inicio, fim); });
    if (!folhas)
        return;
    QList<QTreeWidgetItem*> linhas;
    for (const FolhaEncontrada& f : *folhas) {
        // The texts follow the order of Coluna. Dates and total are formatted for display here, so
        // code that needs a stored date must take it from the item data and not from the text.
        auto* item = new QTreeWidgetItem({f.numero, Diversos.GData(f.data), Diversos.FDNum(f.total, 2), f.avnum,
                                          Diversos.GData(f.avdat)});
        item->setTextAlignment(ColValor, Qt::AlignRight | Qt::AlignVCenter);
        // Two copies of the date are kept because they can differ. A stored value that names no
        // day becomes empty under PapelData, so DatAv starts blank, while PapelAvisoGuardado keeps
        // the raw text for the save to match.
        item->setData(ColAvisoData, PapelData, dataLegivel(f.avdat));
        item->setData(ColAvisoData, PapelAvisoGuardado, f.avdat);
        linhas << item;
    }
    Folhas->addTopLevelItems(linhas);
}

// Makes the clicked row the sheet to update. Number, kind and listed notice are taken together,
// since Command1_Click passes all three on; with no current row the earlier choice stays.
void WAvisosLanc::Folhas_Click()
{
    QTreeWidgetItem* item = Folhas->currentItem();
    if (Folhas->topLevelItemCount() == 0 || !item)
        return;
    // The kind goes with the number: "Actualizar" writes this sheet whatever
    // the option says by then.
    naturezaEscolhida_ = naturezaLista_;
    Label2->setText(item->text(ColNumero));
    // Taken from the row before the user edits anything: this is the notice the sheet had when
    // listed, whereas NumAv and DatAv become the new one.
    avisoListado_ = {item->text(ColAvisoNumero), item->data(ColAvisoData, PapelAvisoGuardado).toString()};
    NumAv->setText(item->text(ColAvisoNumero));
    DatAv->setConteudoAMD(item->data(ColAvisoData, PapelData).toString());
}

void WAvisosLanc::Command1_Click()
{
    const QString numero = Label2->text();
    // Only a click on a row fills Label2, so an empty label means that no sheet has been chosen
    // yet.
    if (numero.trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não selecionou qualquer Folha !"));
        return;
    }
    if (Alerta.pergunta(QStringLiteral("Actualizar"), QStringLiteral("Confirma a Actualização dos Dados ?"),
                        QStringLiteral("Confirma")) != 1)
        return;
    // This is the kind that belongs to the number in Label2. A new search clears neither, so the
    // update still goes to the sheet clicked even if the list now shows other sheets.
    const QString natureza = naturezaEscolhida_;
    const QString avnum = NumAv->text();
    const QString avdat = DatAv->ConteudoAMD();
    if (!chamaGuardado(
            [&] { AvisosLancamento::actualiza(ligacao_->db(), natureza, numero, avnum, avdat, avisoListado_); }))
        return;
    // The sheet now holds what was written: the next save starts from it.
    avisoListado_ = {avnum, avdat};
    // Written: the list shows it where it holds that sheet.
    if (naturezaLista_ != natureza)
        return;
    // Reached only when the list still holds the kind just written. If supplier sheet 12 was
    // clicked and salary sheets were listed since, a salary row numbered 12 is left alone. The
    // loop does not stop at a match, so every row with the number is refreshed.
    for (int i = 0; i < Folhas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Folhas->topLevelItem(i);
        if (item->text(ColNumero) != numero)
            continue;
        item->setText(ColAvisoNumero, avnum);
        item->setText(ColAvisoData, DatAv->Conteudo());
        // Both roles now hold the written date, so another click on this row loads the new notice
        // and the next save looks for it and not for the old one.
        item->setData(ColAvisoData, PapelData, avdat);
        item->setData(ColAvisoData, PapelAvisoGuardado, avdat);
    }
}
