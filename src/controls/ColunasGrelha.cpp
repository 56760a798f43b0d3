/*
 * Sizes the columns of table and tree views from descriptions kept in the model's horizontal
 * header data. descreve writes a Coluna there role by role; medidas reads the roles back as
 * minimum widths, and Ajuste, a child object of the view, applies these and shares the room left
 * among the free text columns. Vigia starts this when a described view is shown, and aplica does
 * so on request. From then on model signals, resizes and columns hidden or shown lead back to
 * Ajuste::ajusta.
 */
#include "controls/ColunasGrelha.h"

#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "core/Montante.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace ColunasGrelha {

QVariant Coluna::papel(int p) const
{
    switch (p) {
    case PapelLargura:
        // Zero goes out as a valid QVariant too: medidas and Vigia::descrita test isValid, so a
        // column without a fixed width still counts as described.
        return twips;
    case PapelAmostra:
        return amostra;
    case PapelTexto:
        return texto;
    case PapelIcone:
        return icone;
    case PapelCaixa:
        return caixa;
    default:
        return {};
    }
}

Coluna texto() { return {.twips = 0, .amostra = {}, .texto = true}; }

// The sample is a row of zeros: codigo(4) is measured as "0000". A negative size gives an empty
// sample, which medidas does not measure.
Coluna codigo(int tamanho) { return {.twips = 0, .amostra = QString(std::max(tamanho, 0), u'0')}; }

QString amostraMontante(int casas)
{
    // With casas 2 the text parsed is -999999999999.99; with 0 the point is left out as well. The
    // sample is what FDNum makes of that amount, not these raw digits.
    const QString noves = QStringLiteral("-999999999999") + (casas > 0 ? u'.' + QString(casas, u'9') : QString());
    return Diversos.FDNum(*Montante::deTexto(noves), int16_t(casas));
}

Coluna montante(int casas) { return {.twips = 0, .amostra = amostraMontante(casas)}; }

Coluna data() { return {.twips = 0, .amostra = QStringLiteral("00-00-0000")}; }

// Three capitals are wider than any month's short name.
Coluna dataMes() { return {.twips = 0, .amostra = QStringLiteral("00-MMM-0000")}; }

Coluna dataHora() { return {.twips = 0, .amostra = QStringLiteral("00-MMM-0000 00:00")}; }

void descreve(QAbstractItemModel* modelo, int coluna, const Coluna& c)
{
    // The model has to store these roles: one whose setHeaderData refuses them leaves the column
    // undescribed.
    for (int p : {PapelLargura, PapelAmostra, PapelTexto, PapelIcone, PapelCaixa})
        modelo->setHeaderData(coluna, Qt::Horizontal, c.papel(p), p);
}

namespace {

// Null for a view that is neither a table nor a tree; callers take that as nothing to size.
QHeaderView* cabecalho(const QAbstractItemView* vista)
{
    if (auto* t = qobject_cast<const QTableView*>(vista))
        return t->horizontalHeader();
    if (auto* a = qobject_cast<const QTreeView*>(vista))
        return a->header();
    return nullptr;
}

// The width a cell needs to show the text whole, as the view's delegate
// measures it.
int larguraCelula(const QAbstractItemView* vista, int coluna, const QString& texto, bool icone, bool caixa)
{
    QStyleOptionViewItem o;
    o.initFrom(vista);
    o.font = vista->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.text = texto;
    o.features = QStyleOptionViewItem::HasDisplay;
    o.decorationPosition = QStyleOptionViewItem::Left;
    o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (icone) {
        o.features |= QStyleOptionViewItem::HasDecoration;
        // iconSize is invalid until someone sets it; the style's small icon size then stands in,
        // as it does when the view draws.
        const int lado = vista->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, vista);
        o.decorationSize = vista->iconSize().isValid() ? vista->iconSize() : QSize(lado, lado);
    }
    if (caixa) {
        o.features |= QStyleOptionViewItem::HasCheckIndicator;
        o.checkState = Qt::Checked;
    }
    // The style counts its own margins round the text, icon and check box. The grid line and one
    // level of a tree's indentation are outside that sum and are added below.
    int w = vista->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), vista).width();
    if (auto* t = qobject_cast<const QTableView*>(vista); t && t->showGrid())
        ++w;
    if (auto* a = qobject_cast<const QTreeView*>(vista);
        a && a->rootIsDecorated() && a->header()->visualIndex(coluna) == a->treePosition())
        w += a->indentation();
    return w;
}

// What medidas finds for one section, in pixels. A hidden section keeps these defaults, so it adds
// nothing to a sum and takes no share.
struct Medida {
    int minima = 0;
    bool livre = false; // takes a share of the room left
};

// One entry for each section, hidden ones included, so that the index is the logical column. The
// view must have a model, which both callers check first.
std::vector<Medida> medidas(const QAbstractItemView* vista, const QHeaderView* h)
{
    std::vector<Medida> r(std::size_t(std::max(h->count(), 0)));
    const QAbstractItemModel* m = vista->model();
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QVariant twips = m->headerData(c, Qt::Horizontal, PapelLargura);
        const QVariant amostra = m->headerData(c, Qt::Horizontal, PapelAmostra);
        const bool texto = m->headerData(c, Qt::Horizontal, PapelTexto).toBool();
        const bool icone = m->headerData(c, Qt::Horizontal, PapelIcone).toBool();
        const bool caixa = m->headerData(c, Qt::Horizontal, PapelCaixa).toBool();
        Medida& d = r[std::size_t(c)];
        // With the header hidden no title is seen, so titles claim no width.
        d.minima = h->isHidden() ? 0 : h->sectionSizeHint(c);
        if (!twips.isValid() && !amostra.isValid() && !texto) {
            // A column no one described: what its rows hold now.
            d.minima = std::max(d.minima, vista->sizeHintForColumn(c));
            continue;
        }
        // The widest of title, fixed width and sample wins: with 60, 50 and 84 pixels the minimum
        // is 84. A fixed width therefore never cuts the title.
        d.minima = std::max(d.minima, Ecra::px(twips.toInt()));
        if (!amostra.toString().isEmpty() || icone || caixa)
            d.minima = std::max(d.minima, larguraCelula(vista, c, amostra.toString(), icone, caixa));
        // A text column with a positive fixed width is held to its minimum like the others and
        // does not stretch.
        d.livre = texto && twips.toInt() <= 0;
    }
    return r;
}

// Keeps a view's columns sized as its model describes them.
class Ajuste : public QObject {
public:
    explicit Ajuste(QAbstractItemView* vista)
        : QObject(vista), vista_(vista)
    {
        // Ajuste declares no Q_OBJECT, so findChild cannot tell it from another QObject by type;
        // this name is what aplica and Vigia::descrita find it by.
        setObjectName(QStringLiteral("ColunasGrelha"));
        vista->viewport()->installEventFilter(this);
        if (QHeaderView* h = cabecalho(vista)) {
            h->installEventFilter(this);
            // A column hidden or shown again frees or takes room, once the
            // header is done with it.
            connect(h, &QHeaderView::sectionResized, this, [this](int, int antes, int depois) {
                // The header reports a hidden section as going to width 0 and a shown one as
                // coming from it. A change between two real widths, such as a drag by the user,
                // asks for nothing.
                if (antes == 0 || depois == 0)
                    agenda();
            });
        }
    }

    // Follows the model the view has now. ajusta calls it first each time, since nothing here is
    // told when the view is given another model; with the same model it returns at once, so no
    // signal is connected twice.
    void liga()
    {
        QAbstractItemModel* m = vista_->model();
        if (m == modelo_)
            return;
        if (modelo_)
            disconnect(modelo_, nullptr, this, nullptr);
        modelo_ = m;
        if (!m)
            return;
        const auto ajusta = [this] { this->ajusta(); };
        connect(m, &QAbstractItemModel::modelReset, this, ajusta);
        connect(m, &QAbstractItemModel::layoutChanged, this, ajusta);
        connect(m, &QAbstractItemModel::columnsInserted, this, ajusta);
        connect(m, &QAbstractItemModel::columnsRemoved, this, ajusta);
        connect(m, &QAbstractItemModel::headerDataChanged, this, ajusta);
        // Undescribed columns follow what their rows hold: once the rows
        // added together are all in.
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { agenda(); });
    }

    // Sizes the columns when the event loop next runs, once however often
    // it is asked before then.
    void agenda()
    {
        if (agendado_)
            return;
        agendado_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the sizing, so that a request made while ajusta runs is queued
                // anew and not lost.
                agendado_ = false;
                ajusta();
            },
            Qt::QueuedConnection);
    }

    void ajusta()
    {
        liga();
        if (!cabecalho(vista_) || !vista_->model())
            return;
        if (a_ajustar_) {
            // A scroll bar came or went as the sections changed: once more
            // with the new width.
            outra_ = true;
            return;
        }
        a_ajustar_ = true;
        // Four rounds at most: a scroll bar that comes at one width and goes at the next would
        // otherwise keep this running for ever. When nothing calls back during reparte, the first
        // round is the last.
        for (int vez = 0; vez < 4; ++vez) {
            outra_ = false;
            reparte();
            if (!outra_)
                break;
        }
        a_ajustar_ = false;
    }

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override
    {
        // The header follows the viewport's width; either may be told first.
        if (evento->type() == QEvent::Resize && (objecto == vista_->viewport() || objecto == cabecalho(vista_)))
            ajusta();
        return QObject::eventFilter(objecto, evento);
    }

private:
    void reparte()
    {
        QHeaderView* h = cabecalho(vista_);
        // The header's own stretching would widen the last section beyond the width worked out
        // here.
        h->setStretchLastSection(false);
        const std::vector<Medida> ms = medidas(vista_, h);
        int soma = 0;
        for (const Medida& m : ms)
            soma += m.minima;
        // The free columns share the room left; the last of them takes what
        // the division leaves over.
        const int livres = int(std::count_if(ms.begin(), ms.end(), [](const Medida& m) { return m.livre; }));
        // When the minimums alone fill the viewport this is 0, and the free columns stay at their
        // minimum too.
        const int resto = std::max(0, vista_->viewport()->width() - soma);
        const int parte = livres > 0 ? resto / livres : 0;
        int vistas = 0;
        for (int c = 0; c < int(ms.size()); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const Medida& m = ms[std::size_t(c)];
            int largura = m.minima;
            // With resto 100 and livres 3, parte is 33: the first two free columns gain 33 and the
            // third 100 - 33 * 2 = 34. Hidden columns are never livre, so vistas does reach
            // livres.
            if (m.livre)
                largura += ++vistas == livres ? resto - parte * (livres - 1) : parte;
            // A section in Stretch or ResizeToContents mode has its size set by the header, and
            // resizeSection would not hold.
            if (h->sectionResizeMode(c) != QHeaderView::Interactive)
                h->setSectionResizeMode(c, QHeaderView::Interactive);
            h->resizeSection(c, largura);
        }
    }

    QAbstractItemView* vista_;
    // Becomes null by itself when the model is destroyed, so liga neither disconnects from a dead
    // model nor takes a new one at the same address for the old.
    QPointer<QAbstractItemModel> modelo_;
    bool a_ajustar_ = false;
    bool outra_ = false;
    bool agendado_ = false;
};

// Installs the sizing on each view shown whose model describes a column.
class Vigia : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override
    {
        // As a filter on the application this sees the events of all its objects, so the cheap
        // test of the type comes before the cast and the search through the columns.
        if (evento->type() == QEvent::Show)
            if (auto* v = qobject_cast<QAbstractItemView*>(objecto); v && descrita(v))
                aplica(v);
        return false;
    }

private:
    static bool descrita(const QAbstractItemView* v)
    {
        const QHeaderView* h = cabecalho(v);
        // A view that already has its Ajuste is passed over: that object follows it from its first
        // sizing, and later showings need no other.
        if (!h || !v->model() || v->findChild<Ajuste*>(QStringLiteral("ColunasGrelha"), Qt::FindDirectChildrenOnly))
            return false;
        // One described column is enough; medidas sizes the rest by their contents.
        for (int c = 0; c < h->count(); ++c)
            if (v->model()->headerData(c, Qt::Horizontal, PapelLargura).isValid())
                return true;
        return false;
    }
};

} // namespace

void segueTodasAsGrelhas(QObject* aplicacao) { aplicacao->installEventFilter(new Vigia(aplicacao)); }

void aplica(QAbstractItemView* vista)
{
    auto* a = vista->findChild<Ajuste*>(QStringLiteral("ColunasGrelha"), Qt::FindDirectChildrenOnly);
    // Made once and owned by the view, so it goes when the view does; later calls only size the
    // columns again.
    if (!a)
        a = new Ajuste(vista);
    a->ajusta();
}

// The width at which every visible column has its minimum: the frame on both sides, the columns, a
// visible vertical header, and a vertical scroll bar's room even while none is shown. It is 0
// without a model or a known header.
int larguraMinima(const QAbstractItemView* vista)
{
    const QHeaderView* h = cabecalho(vista);
    if (!h || !vista->model())
        return 0;
    int w = 2 * vista->frameWidth() + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    for (const Medida& m : medidas(vista, h))
        w += m.minima;
    if (auto* t = qobject_cast<const QTableView*>(vista); t && t->verticalHeader()->isVisible())
        w += t->verticalHeader()->sizeHint().width();
    return w;
}

} // namespace ColunasGrelha
