#include "documents/ui/WVCativos.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Ecra.h"
#include "controls/ModeloConsulta.h"
#include "controls/PoeIcone.h"
#include "masterfiles/CativosFornecedor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

WVCativos::WVCativos(QSqlDatabase& db, const QString& fornecedor, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , DBGrid1(new QTableView(this))
    , Fechar(new QPushButton(QStringLiteral("&Fechar"), this))
    , modelo_(new ModeloConsulta(this))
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
    // No number or date formats: the amount with the regional decimal sign.
    using T = ModeloConsulta::Coluna::Tipo;
    modelo_->defineColunas({{QStringLiteral("TIPO")},
                            {QStringLiteral("NUMERO")},
                            {QStringLiteral("DATA")},
                            {QStringLiteral("OBSERVAÇÕES")},
                            {QStringLiteral("VALOR"), T::Montante, ModeloConsulta::Coluna::TodasAsCasas},
                            {QStringLiteral("C.CUSTO")},
                            {QStringLiteral("RUBRICA")}});
    chamaGuardado([&] { modelo_->carrega(db, CativosFornecedor::sql(), {fornecedor}); });
    const int larguras[] = {40, 90, 80, 150, 90, 60, 130};
    for (int i = 0; i < int(std::size(larguras)); ++i)
        DBGrid1->setColumnWidth(i, larguras[i]);
}
