#include "DefeitosVisiveis.h"

#include "controls/CampoEntrada.h"
#include "controls/ColunasGrelha.h"
#include "controls/Ecra.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace {

// Rows of a grid whose values are looked at.
constexpr int PrimeirasLinhas = 5;
// No code a year stores is longer: a one-line field of at most this many
// characters takes a code.
constexpr int MaiorCodigo = 20;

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

// A named control is the program's own: Qt names its inner parts "qt_…"
// or not at all.
bool doPrograma(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// A control that its frame or window does not show whole. Inside a scroll
// area the room scrolls, and a grid's parts are its own.
void recortados(const QWidget* janela, const QWidget* raiz, QStringList& d)
{
    for (const QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || !doPrograma(w))
            continue;
        const QRect todo(w->mapTo(janela, QPoint()), w->size());
        QRect visto = todo;
        bool rola = false;
        for (const QWidget* p = w->parentWidget(); p && !rola; p = p->parentWidget()) {
            rola = qobject_cast<const QAbstractScrollArea*>(p) != nullptr;
            visto &= QRect(p->mapTo(janela, QPoint()), p->size());
            if (p == janela)
                break;
        }
        if (!rola && visto != todo)
            d << QStringLiteral("controlo %1: só %2×%3 px dos seus %4×%5 px estão à vista")
                     .arg(nome(w))
                     .arg(visto.width())
                     .arg(visto.height())
                     .arg(todo.width())
                     .arg(todo.height());
    }
}

void grelhas(const QWidget* raiz, const QStringList& inteiros, QStringList& d)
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
        // Where the layout's own widths end each column, as long as every
        // column so far has one.
        int fimNoDesenho = 0;
        for (int visual = 0; visual < h->count(); ++visual) {
            const int c = h->logicalIndex(visual);
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            const int tem = h->sectionSize(c);
            const int twips = m->headerData(c, Qt::Horizontal, ColunasGrelha::PapelLargura).toInt();
            fimNoDesenho = fimNoDesenho >= 0 && twips > 0 ? fimNoDesenho + Ecra::px(twips) : -1;
            // A column of codes, amounts or dates that the layout shows whole
            // in the first view, pushed past its right edge by the room the
            // columns before it (or itself) need: its values show cut there.
            const int x = h->sectionViewportPosition(c);
            const int vista = v->viewport()->width();
            const bool textoDaColuna = m->headerData(c, Qt::Horizontal, ColunasGrelha::PapelTexto).toBool();
            if (!textoDaColuna && fimNoDesenho >= 0 && fimNoDesenho <= vista && x < vista && x + tem > vista)
                d << QStringLiteral("grelha %1, coluna \"%2\": só %3 dos seus %4 px à vista")
                         .arg(nome(v), titulo)
                         .arg(vista - x)
                         .arg(tem);
            if (!h->isHidden() && tem < h->sectionSizeHint(c))
                d << QStringLiteral("grelha %1, coluna \"%2\": o título precisa de %3 px, tem %4")
                         .arg(nome(v), titulo)
                         .arg(h->sectionSizeHint(c))
                         .arg(tem);
            const bool textoLivre = m->headerData(c, Qt::Horizontal, ColunasGrelha::PapelTexto).toBool();
            for (int r = 0; r < std::min(m->rowCount(), PrimeirasLinhas); ++r) {
                const QModelIndex i = m->index(r, c);
                // Free text may be cut, but never a code.
                if (textoLivre && !inteiros.contains(i.data().toString().trimmed()))
                    continue;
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

// A field that takes a code shows whole the longest of the year's codes
// that it can hold. The line edits inside the entry fields of dates and
// amounts take no code.
void camposCodigo(const QWidget* raiz, const QStringList& inteiros, QStringList& d)
{
    for (const QLineEdit* l : raiz->findChildren<QLineEdit*>()) {
        const QWidget* pai = l->parentWidget();
        if (!l->isVisible() || l->echoMode() != QLineEdit::Normal || l->maxLength() > MaiorCodigo
            || qobject_cast<const CampoEntrada*>(pai) || qobject_cast<const QAbstractSpinBox*>(pai)
            || qobject_cast<const QComboBox*>(pai))
            continue;
        for (const QString& c : inteiros) {
            if (c.size() <= l->maxLength() && !mostraInteiro(l, c)) {
                d << QStringLiteral("campo %1 (%2 caracteres, %3 px) não mostra \"%4\" inteiro")
                         .arg(nome(l))
                         .arg(l->maxLength())
                         .arg(l->width())
                         .arg(c);
                break;
            }
        }
    }
}

void examina(const QWidget* janela, const QWidget* raiz, const QStringList& inteiros, QStringList& d)
{
    camposCodigo(raiz, inteiros, d);
    rotulos(raiz, d);
    botoes(raiz, d);
    recortados(janela, raiz, d);
    grelhas(raiz, inteiros, d);
}

// A field the clerk can type in, as it stands.
bool editavel(const QWidget* w)
{
    if (!w || !w->isEnabled())
        return false;
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return !l->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return false;
}

// The widget that takes the focus for w.
const QWidget* destino(const QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

} // namespace

// A copy of the field, given the text with the cursor at its end, scrolls it
// as the field would, or not.
bool mostraInteiro(const QLineEdit* l, const QString& texto)
{
    QLineEdit copia;
    copia.setFont(l->font());
    copia.setFrame(l->hasFrame());
    copia.setTextMargins(l->textMargins());
    copia.setAlignment(l->alignment());
    copia.resize(l->size());
    copia.setText(texto);
    // Where the text starts, as last drawn.
    const auto inicio = [&copia] {
        copia.setCursorPosition(0);
        return copia.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    copia.setCursorPosition(0);
    copia.grab();
    const int semRolar = inicio();
    copia.setCursorPosition(int(texto.size()));
    copia.grab();
    return inicio() == semRolar;
}

QStringList defeitosVisiveis(QWidget* janela, const QStringList& inteiros)
{
    QApplication::processEvents();
    QStringList d;
    examina(janela, janela, inteiros, d);
    for (QTabWidget* t : janela->findChildren<QTabWidget*>()) {
        if (!t->isVisible())
            continue;
        const int actual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == actual || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QApplication::processEvents();
            examina(janela, t->widget(i), inteiros, d);
        }
        t->setCurrentIndex(actual);
        QApplication::processEvents();
    }
    d.removeDuplicates();
    return d;
}

QString focoInicial(QWidget* janela)
{
    QApplication::processEvents();
    const QWidget* primeiro = nullptr;
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela && !primeiro; w = w->nextInFocusChain()) {
        if (janela->isAncestorOf(w) && w->isVisibleTo(janela) && w->isEnabled() && !w->focusProxy()
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            primeiro = w;
    }
    if (!primeiro)
        return {};
    const QWidget* foco = QApplication::focusWidget();
    if (!foco || !janela->isAncestorOf(foco))
        foco = janela->focusWidget();
    if (foco && janela->isAncestorOf(foco) && foco->isVisible() && foco->isEnabled())
        return {};
    return QStringLiteral("abre sem o foco em nenhum dos seus controlos (o primeiro é %1%2)")
        .arg(nome(primeiro), editavel(destino(primeiro)) ? QStringLiteral(", um campo") : QString());
}
