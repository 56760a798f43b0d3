#include "DefeitosVisiveis.h"

#include "controls/ColunasGrelha.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include <algorithm>

namespace {

// Rows of a grid whose values are looked at.
constexpr int PrimeirasLinhas = 5;

QString nome(const QObject* o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// The text a label draws: a mnemonic's "&" hidden only when it names a field.
QString textoMostrado(const QLabel* l)
{
    const QString t = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t))) {
        QTextDocument d;
        d.setHtml(t);
        return d.toPlainText();
    }
    if (!l->buddy())
        return t;
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'&' && i + 1 < t.size())
            ++i;
        r += t[i];
    }
    return r;
}

void rotulos(const QWidget* raiz, QStringList& d)
{
    for (const QLabel* l : raiz->findChildren<QLabel*>()) {
        if (l->isVisible() && textoMostrado(l).contains(u'&'))
            d << QStringLiteral("rótulo %1 mostra \"%2\"").arg(nome(l), l->text());
    }
}

void botoes(const QWidget* raiz, QStringList& d)
{
    for (const QPushButton* b : raiz->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        if (b->isFlat())
            o.features |= QStyleOptionButton::Flat;
        if (b->autoDefault() || b->isDefault())
            o.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect dentro = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        QSize precisa = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (!b->icon().isNull())
            precisa.rwidth() += b->iconSize().width() + 4;
        if (dentro.width() < precisa.width() || dentro.height() < b->fontMetrics().height())
            d << QStringLiteral("botão %1 \"%2\": a legenda precisa de %3 px, tem %4")
                     .arg(nome(b), b->text())
                     .arg(precisa.width())
                     .arg(dentro.width());
    }
    for (const QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b))
            continue;
        if (b->isVisible() && !b->text().isEmpty() && b->width() < b->sizeHint().width())
            d << QStringLiteral("caixa %1 \"%2\": a legenda precisa de %3 px, tem %4")
                     .arg(nome(b), b->text())
                     .arg(b->sizeHint().width())
                     .arg(b->width());
    }
}

void grelhas(const QWidget* raiz, QStringList& d)
{
    for (const QAbstractItemView* v : raiz->findChildren<QAbstractItemView*>()) {
        const QHeaderView* h = nullptr;
        auto* tabela = qobject_cast<const QTableView*>(v);
        auto* arvore = qobject_cast<const QTreeView*>(v);
        if (tabela)
            h = tabela->horizontalHeader();
        else if (arvore)
            h = arvore->header();
        const QAbstractItemModel* m = v->model();
        if (!h || !m || !v->isVisible() || qobject_cast<const QHeaderView*>(v))
            continue;
        // A free text column takes the room the others leave: there is room
        // for all of them.
        bool livre = false;
        for (int c = 0; c < h->count(); ++c)
            livre = livre
                    || (!h->isSectionHidden(c) && m->headerData(c, Qt::Horizontal, ColunasGrelha::PapelTexto).toBool()
                        && m->headerData(c, Qt::Horizontal, ColunasGrelha::PapelLargura).toInt() <= 0);
        if (livre && v->horizontalScrollBar()->isVisible())
            d << QStringLiteral("grelha %1: as colunas não cabem à vista (precisam de %2 px, têm %3)")
                     .arg(nome(v))
                     .arg(h->length())
                     .arg(v->viewport()->width());
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            const int tem = h->sectionSize(c);
            if (!h->isHidden() && tem < h->sectionSizeHint(c))
                d << QStringLiteral("grelha %1, coluna \"%2\": o título precisa de %3 px, tem %4")
                         .arg(nome(v), titulo)
                         .arg(h->sectionSizeHint(c))
                         .arg(tem);
            if (m->headerData(c, Qt::Horizontal, ColunasGrelha::PapelTexto).toBool())
                continue;
            for (int r = 0; r < std::min(m->rowCount(), PrimeirasLinhas); ++r) {
                const QModelIndex i = m->index(r, c);
                int precisa = v->sizeHintForIndex(i).width();
                if (tabela && tabela->showGrid())
                    ++precisa;
                if (arvore && arvore->rootIsDecorated() && h->visualIndex(c) == arvore->treePosition())
                    precisa += arvore->indentation();
                if (precisa > tem)
                    d << QStringLiteral("grelha %1, coluna \"%2\": \"%3\" precisa de %4 px, tem %5")
                             .arg(nome(v), titulo, i.data().toString())
                             .arg(precisa)
                             .arg(tem);
            }
        }
    }
}

void examina(const QWidget* raiz, QStringList& d)
{
    rotulos(raiz, d);
    botoes(raiz, d);
    grelhas(raiz, d);
}

} // namespace

QStringList defeitosVisiveis(QWidget* janela)
{
    QApplication::processEvents();
    QStringList d;
    examina(janela, d);
    for (QTabWidget* t : janela->findChildren<QTabWidget*>()) {
        if (!t->isVisible())
            continue;
        const int actual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == actual || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QApplication::processEvents();
            examina(t->widget(i), d);
        }
        t->setCurrentIndex(actual);
        QApplication::processEvents();
    }
    d.removeDuplicates();
    return d;
}
