// The sheet search: its filters by supplier, heading and supplier
// document, and the list of the sheets it finds.
#include "sheets/ui/WFOLHA.h"

#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroSaida.h"
#include "core/Ligacao.h"
#include "masterfiles/ui/CampoFicheiro.h"
#include "sheets/PesquisaFolhas.h"
#include "sheets/ui/ListasFolha.h"
#include "sheets/ui/OrdenacaoLista.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

using namespace ListasFolha;

// Seven columns per row: tick box, caption, code field, search button, then a description across
// the last three. The fields and buttons are created disabled, in step with boxes that start
// unticked; filtroMarcado enables them. The grid is returned without a parent, so the caller has
// to place it.
QGridLayout* WFOLHA::constroiFiltros()
{
    const auto rotuloDescricao = [this] {
        auto* l = new QLabel(Frame1);
        l->setFrameShape(QFrame::Box);
        l->setFont(font());
        l->setMinimumWidth(Ecra::px(3000));
        return l;
    };
    // A code field as wide as the layout makes it, or as the widest code it
    // takes needs in this font (the heading's field: CampoFicheiro).
    const auto campo = [this](int largura, int comprimento, const QString& amostra = {}) {
        auto* c = new QLineEdit(Frame1);
        c->setFont(font());
        c->setMaxLength(comprimento);
        c->setFixedWidth(Ecra::px(largura));
        if (!amostra.isEmpty())
            ControlosJanela::larguraCodigo(c, amostra);
        c->setEnabled(false);
        return c;
    };
    const auto botao = [this](const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), Frame1);
        b->setFont(font());
        b->setFixedWidth(Ecra::px(400));
        b->setEnabled(false);
        return b;
    };
    // A caption's access key ticks the box of its filter.
    const auto rotulo = [this](const char* texto, QWidget* caixa = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(texto), Frame1);
        l->setFont(font());
        l->setBuddy(caixa);
        return l;
    };
    FForn = new QCheckBox(Frame1);
    CForn = campo(1000, 8, QStringLiteral("00000000"));
    P5 = botao("&5");
    DForn = rotuloDescricao();
    FConta = new QCheckBox(Frame1);
    CConta = campo(1800, 20);
    P6 = botao("&6");
    DConta = rotuloDescricao();
    FTipo = new QCheckBox(Frame1);
    CTipo = campo(400, 2);
    // The type takes 2 characters and the number 12, so the document code that Carregar_Click
    // joins from them has at most 14.
    CNum = campo(1400, 12, QString(12, u'0'));
    P3 = botao("&7");
    DTipo = rotuloDescricao();

    auto* g = new QGridLayout;
    g->addWidget(FForn, 0, 0);
    g->addWidget(rotulo("F&ornecedor:", FForn), 0, 1);
    g->addWidget(CForn, 0, 2);
    g->addWidget(P5, 0, 3);
    g->addWidget(DForn, 0, 4, 1, 3);
    g->addWidget(FConta, 1, 0);
    g->addWidget(rotulo("&Rúbrica:", FConta), 1, 1);
    g->addWidget(CConta, 1, 2);
    g->addWidget(P6, 1, 3);
    g->addWidget(DConta, 1, 4, 1, 3);
    g->addWidget(FTipo, 2, 0);
    g->addWidget(rotulo("&Documento de Fornecedor Nº", FTipo), 2, 1);
    // Type and number share one grid cell, which keeps P3 in the same column as P5 and P6.
    auto* documento = new QHBoxLayout;
    documento->addWidget(CTipo);
    documento->addWidget(rotulo("Nº"));
    documento->addWidget(CNum);
    g->addLayout(documento, 2, 2);
    g->addWidget(P3, 2, 3);
    g->addWidget(DTipo, 2, 4, 1, 3);
    // Column 6 alone stretches, so spare width goes to the descriptions, which span columns 4 to
    // 6.
    g->setColumnStretch(6, 1);
    return g;
}

// Needs the widgets of constroiFiltros and the Folhas list to exist already, as it hands their
// pointers on.
void WFOLHA::ligaPesquisa()
{
    connect(Folhas, &QTreeView::clicked, this, &WFOLHA::Folhas_Click);
    connect(Folhas, &QTreeView::doubleClicked, this, &WFOLHA::Folhas_DblClick);
    // clicked comes from the user's click or access key and not from setChecked, so code that
    // ticks a box must also call filtroMarcado.
    for (QCheckBox* caixa : {FForn, FConta, FTipo})
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] { filtroMarcado(caixa); });

    // The search only looks: a blocked supplier and a heading of any kind
    // find sheets too. A code not there empties its field and description.
    QSqlDatabase& db = ligacao_->db();
    CampoFicheiro::Opcoes o;
    o.uso = UsoCodigo::Filtro;
    o.limpaDescricao = true;
    new CampoFicheiro(TipoCodigo::Fornecedor, CForn, P5, DForn, nullptr, db, o, this);
    new CampoFicheiro(TipoCodigo::TipoMovimento, CTipo, P3, DTipo, nullptr, db, o, this);
    // Set after the supplier and type fields are built, so that the heading's field alone is
    // constructed with this prefix rule. Moving the line up would change the other two.
    o.prefixo = CampoCodigo::Prefixo::Substitui;
    new CampoFicheiro(TipoCodigo::Rubrica, CConta, P6, DConta, nullptr, db, o, this);

    // Stored codes and numbers never hold an apostrophe; Enter on the
    // document's type goes on to its number.
    FiltroSaida::Accoes teclas;
    teclas.entra = [](QWidget*, Qt::FocusReason) {};
    // Returns true for a key dealt with here and false for the rest. The cast to QLineEdit holds
    // because only line edits are put under watch below; another kind of widget would break it.
    teclas.tecla = [this](QWidget* w, QKeyEvent* tecla) {
        auto* campo = static_cast<QLineEdit*>(w);
        if (tecla->text() == u"'") {
            // insert replaces a selection and respects the maximum length, as typing would.
            campo->insert(QStringLiteral("`"));
            return true;
        }
        if (campo == CTipo && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            CNum->setFocus();
            return true;
        }
        return false;
    };
    auto* filtro = new FiltroSaida(std::move(teclas), this);
    for (QLineEdit* campo : {CForn, CConta, CTipo, CNum})
        filtro->vigia(campo);
}

// A box that is neither FForn nor FConta is taken as FTipo, so a fourth filter needs its own
// branch before the last one.
void WFOLHA::filtroMarcado(QCheckBox* caixa)
{
    const bool marcado = caixa->isChecked();
    QList<QWidget*> controlos;
    QList<QLineEdit*> campos;
    QLabel* descricao = nullptr;
    if (caixa == FForn) {
        controlos = {CForn, P5};
        campos = {CForn};
        descricao = DForn;
    } else if (caixa == FConta) {
        controlos = {CConta, P6};
        campos = {CConta};
        descricao = DConta;
    } else {
        controlos = {CTipo, CNum, P3};
        campos = {CTipo, CNum};
        descricao = DTipo;
    }
    for (QWidget* w : controlos)
        w->setEnabled(marcado);
    // The fields are enabled first because a disabled widget cannot take the focus.
    if (marcado) {
        campos.front()->setFocus();
        return;
    }
    // Unticking empties the codes and the description, so a box ticked again starts blank.
    for (QLineEdit* c : campos)
        c->clear();
    descricao->clear();
}

// A filter counts only while its box is ticked; otherwise its member of FiltroFolhas keeps its
// default. The flag is set before the read, so even a search that fails makes processa repeat it
// after a later change.
void WFOLHA::Carregar_Click()
{
    folhasLidas_ = true;
    // removeRows keeps the model's columns and headings, which clear would drop. The rows go
    // before the read, so a failed search leaves an empty list.
    ModeloFolhas->removeRows(0, ModeloFolhas->rowCount());
    FiltroFolhas filtro;
    filtro.sinalOutro = 0;
    if (FForn->isChecked())
        filtro.fornecedor = CForn->text();
    if (FConta->isChecked())
        filtro.conta = CConta->text();
    // Type and number are joined with no separator: FT and 123 search for FT123.
    if (FTipo->isChecked())
        filtro.documento = CTipo->text() + CNum->text();
    const auto folhas = comAmpulheta([&] { return PesquisaFolhas(ligacao_->db(), filtro); });
    if (!folhas)
        return;
    OrdemFolhas->enche([&] {
        for (const FolhaEncontrada& f : *folhas)
            PoeFolha(f.numero, Diversos.GData(f.data), Diversos.FDNum(f.total, 3), f.aberto);
    });
}

// Opens the sheet of the current row. A negative row means there is none. AbreFolha takes no
// argument, so the number has to be in LNumero before the call.
void WFOLHA::Folhas_Click()
{
    const int linha = OrdemFolhas->linhaActual();
    if (ModeloFolhas->rowCount() == 0 || linha < 0)
        return;
    LNumero->setText(ModeloFolhas->item(linha, 0)->text());
    AbreFolha();
}

// Opens the sheet, then goes to the tab with index 2, the third. The count is tested here as well
// because Folhas_Click returns silently on an empty list and the tab would still change.
void WFOLHA::Folhas_DblClick()
{
    if (ModeloFolhas->rowCount() == 0)
        return;
    Folhas_Click();
    SSTab1->setCurrentIndex(2);
}

// The cells follow the list's column order: number, date, total, situation. Folhas_Click reads the
// number back from column 0, so it must stay first. Only S gives Aberta; an empty or different
// value gives Processada.
void WFOLHA::PoeFolha(const QString& TempFolha, const QString& mdata, const QString& TotFolha,
                      const QString& MSituacao)
{
    ModeloFolhas->appendRow({celula(TempFolha), celula(mdata, Qt::AlignHCenter), celula(TotFolha, Qt::AlignRight),
                             celula(MSituacao == u"S" ? QStringLiteral("Aberta") : QStringLiteral("Processada"))});
}
