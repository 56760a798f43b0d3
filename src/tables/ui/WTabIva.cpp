/*
 * Lets the user edit the VAT rates in a grid whose model holds typed values until they are
 * written. Moving to another row, closing, or pressing Down on a new rate leads to grava, which
 * creates or alters the record and then tells the model. Deleting, or finding a record gone, leads
 * to rele, which loads the list afresh. Two fields steer this: voltando_ silences the saving while
 * the code itself moves the current row, and seleccionada_ remembers a row picked by its header.
 */
#include "tables/ui/WTabIva.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"
#include "shell/Janelas.h"
#include "tables/TaxasIva.h"
#include "tables/ui/DelegadoTaxa.h"
#include "tables/ui/ModeloTaxasIva.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

WTabIva* WTabIva::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WTabIva(std::move(ligacao)) : nullptr;
}

// The window hints leave a title without a close button, so the way out offered is "Fechar", which
// saves first.
WTabIva::WTabIva(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
    , modelo_(new ModeloTaxasIva(this))
{
    setWindowTitle(QStringLiteral("Tabela de Iva"));
    PoeIcone(this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(modelo_);
    DBGrid1->setItemDelegate(new DelegadoTaxa(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Rows, so that the record selectors pick them.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setFixedSize(Ecra::px(2700), Ecra::px(3000));
    // The filter sees the grid's keys before the grid does, ahead of the edit that any key may
    // start.
    DBGrid1->installEventFilter(this);

    QFont negrito = font();
    negrito.setBold(true);
    Command2 = new QPushButton(QStringLiteral("Eliminar Registo"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(negrito);
    Command2->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("Fechar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(negrito);
    Command1->setAutoDefault(false);
    Command1->setFixedSize(Ecra::px(1100), Ecra::px(900));

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGrid1);
    esquerda->addWidget(Command2);
    auto* disposicao = new QHBoxLayout(this);
    disposicao->addLayout(esquerda);
    disposicao->addWidget(Command1, 0, Qt::AlignTop);
    disposicao->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command2, &QPushButton::clicked, this, &WTabIva::EliminaRegisto);
    connect(Command1, &QPushButton::clicked, this, &WTabIva::Fecha);
    // This must follow setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &WTabIva::saiDaLinha);
    // A row picked by its record selector, not by one of its cells, is what
    // Delete removes.
    connect(DBGrid1->verticalHeader(), &QHeaderView::sectionPressed, this, [this](int linha) { seleccionada_ = linha; });
    connect(DBGrid1, &QAbstractItemView::pressed, this, [this] { seleccionada_ = -1; });

    // Comes last because it uses the grid, the model and the selection set up above.
    rele(0);
}

// Defined here because the header only declares Ligacao, and unique_ptr needs the full type to
// delete it.
WTabIva::~WTabIva() = default;

void WTabIva::rele(int linha)
{
    voltando_ = true; // what was pending is read again, not saved
    // When the reading fails there is no list, and the model keeps the rows it had.
    if (std::optional<QList<TaxasIva::Taxa>> taxas = calculaGuardado([this] { return TaxasIva::lista(ligacao_->db()); }))
        modelo_->defineTaxas(*taxas);
    const int n = modelo_->rowCount();
    // The row is held within the list: with 4 rows, 9 becomes 3. The empty last line keeps the
    // upper bound from falling below 0.
    DBGrid1->setCurrentIndex(modelo_->index(std::clamp(linha, 0, n - 1), 0));
    seleccionada_ = -1;
    voltando_ = false;
}

void WTabIva::saiDaLinha(const QModelIndex& actual, const QModelIndex& anterior)
{
    // A header pick holds only while its row stays current.
    if (actual.row() != seleccionada_)
        seleccionada_ = -1;
    if (voltando_ || !anterior.isValid() || !modelo_->pendente(anterior.row()))
        return;
    if (grava(anterior.row()))
        return;
    // What was typed stays, on its row, for the user to correct.
    voltando_ = true;
    DBGrid1->setCurrentIndex(modelo_->index(anterior.row(), 0));
    voltando_ = false;
}

bool WTabIva::grava(int linha)
{
    const TaxasIva::Taxa lida = modelo_->lida(linha);
    const std::optional<Montante> taxa = modelo_->escrita(linha);
    const bool nova = modelo_->linhaNova(linha);
    // Three results come back: no value when the call failed, 0 when the record to alter was not
    // there, otherwise the record's id. Altering rate 7 gives 7, or 0 if another station has
    // deleted it.
    const std::optional<qint64> id = calculaGuardado([this, &lida, &taxa, nova]() -> qint64 {
        if (nova)
            return TaxasIva::cria(ligacao_->db(), taxa);
        return TaxasIva::altera(ligacao_->db(), lida, taxa) ? lida.id : 0;
    });
    if (!id)
        return false;
    if (*id == 0) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Este registo foi eliminado entretanto. Nada foi gravado."));
        rele(0);
        // True although nothing was written: the list was read again, so no typed value is left to
        // correct and the caller may go on.
        return true;
    }
    modelo_->gravada(linha, *id);
    return true;
}

void WTabIva::terminaEdicao()
{
    QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex());
    if (!editor)
        return;
    // Commit comes before close, as closing alone would drop the text still in the editor.
    emit DBGrid1->itemDelegate()->commitData(editor);
    emit DBGrid1->itemDelegate()->closeEditor(editor);
}

void WTabIva::EliminaRegisto()
{
    terminaEdicao();
    const QModelIndex actual = DBGrid1->currentIndex();
    if (!actual.isValid() || modelo_->linhaNova(actual.row()))
        return;
    // A copy of the values as read, not as typed, identifies what is to be deleted.
    const TaxasIva::Taxa lida = modelo_->lida(actual.row());
    // Deleted, gone already or changed since it was read: the list is read again.
    chamaGuardado([this, &lida] { TaxasIva::elimina(ligacao_->db(), lida); });
    rele(0);
}

void WTabIva::Fecha()
{
    terminaEdicao();
    const int linha = DBGrid1->currentIndex().row();
    // A row that is not pending closes at once; a failed save returns before the window is
    // touched.
    if (modelo_->pendente(linha) && !grava(linha))
        return;
    Janelas::fecha(this);
}

void WTabIva::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
    // Inside an MDI area the frame is a separate widget and needs its own fixed size.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->setFixedSize(moldura->sizeHint());
}

bool WTabIva::eventFilter(QObject* objecto, QEvent* evento)
{
    // Keys of the grid itself: while a cell is edited its editor has them.
    if (objecto != DBGrid1 || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objecto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int linha = DBGrid1->currentIndex().row();
    // Comparing with the current row matters: after a failed save the current row goes back while
    // the header pick may name another.
    if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::NoModifier && linha >= 0
        && linha == seleccionada_) {
        EliminaRegisto();
        return true;
    }
    // Down from a typed new rate saves it and goes to the next empty line.
    if (tecla->key() == Qt::Key_Down && modelo_->linhaNova(linha) && modelo_->pendente(linha)) {
        if (grava(linha))
            DBGrid1->setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, 0));
        // The key is consumed even when the save fails, so the grid does not move off the row.
        return true;
    }
    return QWidget::eventFilter(objecto, evento);
}
