#pragma once

#include "controls/ColunasGrelha.h"
#include "sheets/FolhaPagamento.h"

#include <QList>
#include <QString>

#include <initializer_list>

class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QWidget;

// The lists of the payment-sheet window: their views, columns and rows.
namespace ListasFolha {

// A read-only list of whole rows, one chosen at a time.
QTreeView* lista(QWidget* pai);

struct DefinicaoColuna {
    const char* titulo;
    Qt::Alignment alinhamento;
    ColunasGrelha::Coluna medida; // its width: twips, the value shown whole
};

// Gives the model its columns and the view their widths.
void colunas(QStandardItemModel* modelo, QTreeView* vista, std::initializer_list<DefinicaoColuna> definicoes);

// The columns of the waiting documents and of the sheet's lines, each list
// wide enough to show them all.
void colunasDocumentos(QStandardItemModel* modelo, QTreeView* vista);

QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft);

// One row of the waiting documents or of the sheet's lines.
QList<QStandardItem*> linha(const FolhaPagamento::LinhaDocumento& l);

} // namespace ListasFolha
