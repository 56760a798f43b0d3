#include "documents/ui/WVCativos.h"

#include "controls/Ecra.h"
#include "controls/MostraErro.h"
#include "controls/PoeIcone.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "documents/CativosFornecedor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int ColunaValor = 4;

// The amount as a number, with the regional decimal sign and no other
// format, as dates show as stored.
class ModeloCativos : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const QVariant v = QSqlQueryModel::data(indice, papel);
        if (indice.column() != ColunaValor || (papel != Qt::DisplayRole && papel != Qt::TextAlignmentRole))
            return v;
        if (papel == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (v.isNull())
            return v;
        try {
            return Montante::daBD(v).paraTexto().replace(u'.', decimalRegional());
        } catch (const ErroBD&) {
            return v;
        }
    }
};

} // namespace

WVCativos::WVCativos(QSqlDatabase& db, const QString& fornecedor, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , DBGrid1(new QTableView(this))
    , Fechar(new QPushButton(QStringLiteral("&Fechar"), this))
    , modelo_(new ModeloCativos(this))
{
    setWindowTitle(QStringLiteral("Visualização de Docs. que Cativam Verba"));
    PoeIcone(this);
    DBGrid1->setModel(modelo_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
    carrega(db, fornecedor);
    setFixedSize(Ecra::px(10500), Ecra::px(4500));
}

void WVCativos::carrega(QSqlDatabase& db, const QString& fornecedor)
{
    // The grid's model scrolls its query, so it cannot be forward-only.
    QSqlQuery q(db);
    bool bom = q.prepare(CativosFornecedor::sql());
    q.addBindValue(fornecedor);
    bom = bom && q.exec();
    if (!bom) {
        MostraErro(ErroBD::deQSqlError(q.lastError(), db));
        return;
    }
    modelo_->setQuery(std::move(q));
    while (modelo_->canFetchMore())
        modelo_->fetchMore();
    const QStringList titulos = {QStringLiteral("TIPO"),  QStringLiteral("NUMERO"),  QStringLiteral("DATA"),
                                 QStringLiteral("OBSERVAÇÕES"), QStringLiteral("VALOR"), QStringLiteral("C.CUSTO"),
                                 QStringLiteral("RUBRICA")};
    for (int i = 0; i < titulos.size(); ++i)
        modelo_->setHeaderData(i, Qt::Horizontal, titulos[i]);
    const int larguras[] = {40, 90, 80, 150, 90, 60, 130};
    for (int i = 0; i < titulos.size(); ++i)
        DBGrid1->setColumnWidth(i, larguras[i]);
}
