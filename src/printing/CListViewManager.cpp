/*
 * Runs a QTreeWidget as a flat table whose column definitions decide how cells are shown, read
 * back and sorted. The column table keeps shown columns first and hidden sort-key columns after
 * them, and a tag on a header names the list column that holds its key. The list is attached
 * first, then columns are defined, then items and values are written, since each step builds on
 * the one before. User actions arrive through signals and an event filter, which share the current
 * item and the flags that tell the user's input from changes made by code.
 */
#include "printing/CListViewManager.h"

#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "core/ConstroiSQL.h"
#include "core/ColacaoPortuguesa.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/ValorNumerico.h"

#include <QCollator>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace {

constexpr int RoleEtiqueta = Qt::UserRole;      // an item's tag; a header's tag
constexpr int RoleMarcado = Qt::UserRole + 1;   // the tick of a list without check boxes
// The list signals a change of an item for texts, fonts and ticks alike. itemMudou compares the
// check state with this role to find out whether it was the tick that changed.
constexpr int RoleMarcaVista = Qt::UserRole + 2; // the last check state the manager saw
// Kept as a property of the widget itself, so the static helpers can ask it of a list without
// having its manager.
constexpr const char* PropriedadeCaixas = "Checkboxes";
// A key column's caption is this prefix, the header's number from 1, an underscore and the
// header's caption, as in "Nalvo_ORD_2_Valor". etiquetaCabecalhos finds the key of a header by
// building the same text, so both forms must change together.
const QString PrefixoChave = QStringLiteral("Nalvo_ORD_");

// Types whose shown text does not sort by value: 1 amounts, 3 dates, 4 coded values and 5 times.
// Types 0 and 2 are shown as they are given and need no key column.
bool ehCodigoComChave(int32_t tipo) { return tipo == 1 || tipo == 3 || tipo == 4 || tipo == 5; }

// A whole number from a value: empty, Null and texts that hold no number
// give 0.
qlonglong inteiro(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.metaType() == QMetaType::fromType<Montante>())
        return qlonglong(std::llround(v.value<Montante>().paraDouble()));
    bool ok = false;
    // Either decimal mark is accepted: "1,5" is read as 1.5 and rounds to 2. A text with both
    // marks, such as "1.234,5", turns into "1.234.5", is not a number and gives 0.
    const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return 0;
    // The clamp comes before the rounding because llround has no defined result for a number that
    // does not fit in its return type.
    return qlonglong(std::llround(std::clamp(d, -1e15, 1e15)));
}

// A value's text in the regional form; Null is the empty text.
QString textoValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (tipoNumero(v)) {
    case TipoNumero::Montante:
        return v.value<Montante>().paraTexto().replace(u'.', decimalRegional());
    case TipoNumero::Real:
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as
        // 0.3 and not as 0.30000000000000004.
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', decimalRegional());
    case TipoNumero::Inteiro:
    case TipoNumero::Nenhum:
        break;
    }
    // Dates are written as year, month and day, such as 2024-03-05. A type 3 key stores this text,
    // and comparing such texts character by character gives the order of the calendar.
    return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
}

// A value as an amount: Null is 0, a text is read in the regional form.
Montante montanteValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    try {
        switch (tipoNumero(v)) {
        case TipoNumero::Montante:
            return v.value<Montante>();
        case TipoNumero::Inteiro:
            if (const auto n = inteiroExacto(v))
                return Montante::deUnidades(*n);
            return {};
        case TipoNumero::Real:
            // The number goes through a text with a point and six decimals, so 2.5 becomes
            // "2.500000". This text is not in the regional form, which is why it does not go to
            // TextoParaValor.
            return Montante::deTexto(QString::number(v.toDouble(), 'f', 6)).value_or(Montante());
        case TipoNumero::Nenhum:
            break;
        }
        return TextoParaValor(v.toString());
    } catch (const std::exception&) {
        return {};
    }
}

// A text that cannot be read counts as a zero amount, so the callers get an amount in either case
// and need no handling of their own.
Montante leMontante(const QString& texto)
{
    try {
        return TextoParaValor(texto);
    } catch (const std::exception&) {
        return {};
    }
}

// Red is in the lowest byte and blue in the third: 255 is pure red and 16711680 (0xFF0000) is pure
// blue.
QColor corBGR(int32_t cor) { return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF); }

Qt::Alignment alinhamento(int32_t a)
{
    return (a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// What an item sorts by: a number when the column is of amounts or times
// and the cell holds one, else its text.
struct ChaveOrdem {
    std::optional<qint64> numero;
    // Made once for an item before the sort, so that the comparisons work on ready keys and do not
    // collate the texts again.
    QCollatorSortKey texto;
    // Filled for date columns, whose texts are compared character by character and not as words.
    QString bruto;
};

// The number an amount key holds. Keys of later columns have "." and four
// decimals after the zeros that fill them; a key of the first column is the
// value's regional text, filled with zeros.
std::optional<qint64> numeroChaveMontante(const QString& celula, bool formaRegional)
{
    QString t = celula.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    // The loop stops before the last character, so "0000" leaves "0" and not an empty text.
    // "000000000000012.5000" leaves "12.5000".
    while (i < t.size() - 1 && t.at(i) == u'0')
        ++i;
    t = t.mid(i);
    if (!formaRegional) {
        // Stripping also takes the zero before the point: "0000.5000" is down to ".5000" here and
        // gets its zero back before it is read.
        if (t.startsWith(u'.'))
            t.prepend(u'0');
        if (const auto m = Montante::deTexto(t))
            return m->bruto();
    }
    // Reached for regional keys and for texts the first reading refused. What is unreadable here
    // too sorts as 0, while a blank cell has already returned no number and sorts before the
    // numbers.
    return leMontante(t).bruto();
}

// Minutes of an "h:m" time text.
std::optional<qint64> minutos(const QString& celula)
{
    QString t = celula.trimmed();
    // An empty separator would match between all the characters and fill the text with colons, so
    // it is tested first.
    if (!SepHora.isEmpty())
        t.replace(SepHora, QStringLiteral(":"));
    const QStringList partes = t.split(u':');
    if (partes.size() != 2)
        return std::nullopt;
    bool okH = false;
    bool okM = false;
    const int h = partes.at(0).trimmed().toInt(&okH);
    const int m = partes.at(1).trimmed().toInt(&okM);
    if (!okH || !okM)
        return std::nullopt;
    // "9:30" gives 570 and "10:05" gives 605, which puts them in the order of the clock; as plain
    // texts "10:05" would come first. A text without exactly two whole-number parts gives no
    // number.
    return qint64(h) * 60 + m;
}

} // namespace

// The table starts with one entry that is not in use and one blank field name. AppendColumns drops
// the first and fills the second when the first column is added.
CListViewManager::CListViewManager(QObject* pai)
    : QObject(pai)
    , colunas_(1)
    , campos_{QString()}
{
    qRegisterMetaType<QTreeWidgetItem*>();
}

// Undoes the ties to the list and does not delete the widget, which can go on being used without a
// manager.
CListViewManager::~CListViewManager()
{
    for (const auto& l : ligacoes_)
        disconnect(l);
    if (lista_) {
        lista_->removeEventFilter(this);
        lista_->viewport()->removeEventFilter(this);
    }
}

// ---- Attaching -----------------------------------------------------------

QTreeWidget* CListViewManager::ListView() const { return lista_; }

// The old list is released before the new one is taken, so attaching the same list again does not
// connect it twice. The column table is left as it is; the headers are counted from the list. A
// null list only detaches.
void CListViewManager::setListView(QTreeWidget* lista)
{
    for (const auto& l : ligacoes_)
        disconnect(l);
    ligacoes_.clear();
    if (lista_) {
        lista_->removeEventFilter(this);
        lista_->viewport()->removeEventFilter(this);
    }
    lista_ = lista;
    actual_ = nullptr;
    if (!lista) {
        cabecalhos_ = 0;
        return;
    }
    // The columns are the manager's to define: a list without items starts
    // without headers (a new QTreeWidget has one of its own).
    if (lista->topLevelItemCount() == 0)
        lista->setColumnCount(0);
    // Counts the shown headers. List columns from this number on are the hidden sort keys, so
    // loops over headers stop here and not at columnCount.
    cabecalhos_ = lista->columnCount();

    ligacoes_ << connect(lista->header(), &QHeaderView::sectionClicked, this, &CListViewManager::cabecalhoClicado)
              << connect(lista, &QTreeWidget::itemClicked, this, &CListViewManager::itemClicado)
              << connect(lista, &QTreeWidget::itemChanged, this, &CListViewManager::itemMudou)
              << connect(lista, &QTreeWidget::currentItemChanged, this, &CListViewManager::actualMudou)
              << connect(lista->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
                         [this](const QModelIndex& pai, int primeiro, int ultimo) {
                             // A valid parent means rows below an item; only rows of the top level
                             // can hold the current item. The signal comes before the rows go,
                             // while the items can still be compared.
                             if (!pai.isValid())
                                 itensVaoSair(primeiro, ultimo);
                         })
              << connect(lista->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
                     if (!ordenando_)
                         actual_ = nullptr;
                 });
    // Keys and focus reach the list itself, while mouse events go to its viewport, so the filter
    // is needed on both.
    lista->installEventFilter(this);
    lista->viewport()->installEventFilter(this);

    // The manager sorts: the list's own sorting (which would also take the
    // clicks on its headers) stays off.
    lista->setSortingEnabled(false);
    lista->header()->setSectionsMovable(false);
    lista->header()->setSectionsClickable(true);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A mode chosen before the list was attached is applied now. Without such a choice the list
    // gets multiple selection, and setMultiSelect records that as chosen.
    if (multiSelectEscrito_)
        lista->setSelectionMode(multiSelect_ ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
    else
        setMultiSelect(true);
    lista->setRootIsDecorated(false);
    lista->setItemsExpandable(false);
    lista->setUniformRowHeights(true);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection stays shown when the list loses the focus.
    QPalette paleta = lista->palette();
    paleta.setColor(QPalette::Inactive, QPalette::Highlight, paleta.color(QPalette::Active, QPalette::Highlight));
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    paleta.color(QPalette::Active, QPalette::HighlightedText));
    lista->setPalette(paleta);
}

void CListViewManager::setMultiSelect(bool v)
{
    multiSelect_ = v;
    multiSelectEscrito_ = true;
    if (lista_)
        lista_->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Besides the value, it records that a choice was made. Until then actualizaEventos turns the
// events on at the user's first action on the list.
void CListViewManager::setWithListViewEvents(bool v)
{
    eventos_ = v;
    eventosEscritos_ = true;
}

// novoItem reads this property when it makes an item, so it has to be set before the items are
// added for them to start with a box.
void CListViewManager::defineCaixas(QTreeWidget* lista, bool caixas)
{
    if (lista)
        lista->setProperty(PropriedadeCaixas, caixas);
}

bool CListViewManager::temCaixas(const QTreeWidget* lista)
{
    return lista && lista->property(PropriedadeCaixas).toBool();
}

bool CListViewManager::marcado(const QTreeWidgetItem* item)
{
    if (!item)
        return false;
    if (temCaixas(item->treeWidget()))
        return item->checkState(0) == Qt::Checked;
    return item->data(0, RoleMarcado).toBool();
}

QVariant CListViewManager::etiquetaItem(const QTreeWidgetItem* item)
{
    return item ? item->data(0, RoleEtiqueta) : QVariant();
}

// The item may not be in a list yet, and then the managed list decides where the tick goes. In a
// list with boxes the change comes back through itemMudou, which records it.
void CListViewManager::marca(QTreeWidgetItem* item, bool v) const
{
    if (!item)
        return;
    if (temCaixas(item->treeWidget() ? item->treeWidget() : lista_.data()))
        item->setCheckState(0, v ? Qt::Checked : Qt::Unchecked);
    else
        item->setData(0, RoleMarcado, v);
}

QTreeWidgetItem* CListViewManager::novoItem(QTreeWidget* lista) const
{
    auto* item = new QTreeWidgetItem;
    if (temCaixas(lista)) {
        item->setCheckState(0, Qt::Unchecked);
        // Set together with the unticked box, so that the last state seen and the real state agree
        // from the start.
        item->setData(0, RoleMarcaVista, false);
    }
    return item;
}

// ---- Headers and the column table ----------------------------------------

int CListViewManager::numeroCabecalhos() const { return lista_ ? cabecalhos_ : 0; }

// Takes a header number from 1 and gives a list column from 0, the one with the header's sort key.
// A header without a tag stands for its own cell, so header 3 gives 2. Outside the headers the
// result is -1.
int CListViewManager::etiquetaCabecalho(int n) const
{
    if (!lista_ || n < 1 || n > cabecalhos_)
        return -1;
    const QVariant v = lista_->headerItem()->data(n - 1, RoleEtiqueta);
    return v.isValid() ? v.toInt() : n - 1;
}

QString CListViewManager::textoCabecalho(int n) const
{
    if (!lista_ || n < 1 || n > cabecalhos_)
        return {};
    return lista_->headerItem()->text(n - 1);
}

void CListViewManager::poeEtiqueta(int cabecalho, int etiqueta)
{
    lista_->headerItem()->setData(cabecalho - 1, RoleEtiqueta, etiqueta);
}

// A header sorts by its own cell, or by the sort-key column made for it.
void CListViewManager::etiquetaCabecalhos()
{
    // Every header first goes back to its own cell, because adding a column moves the keys and
    // makes the old tags point one place short.
    for (int h = 1; h <= cabecalhos_; ++h)
        poeEtiqueta(h, h - 1);
    for (int h = 1; h <= cabecalhos_; ++h) {
        // With the columns Data (type 3) and Valor (type 1) the table is Data, Valor,
        // Nalvo_ORD_1_Data, Nalvo_ORD_2_Valor, so header 1 is tagged 2 and header 2 is tagged 3.
        // The match needs the bare caption in the header, without a sort mark.
        const QString nome = PrefixoChave + QString::number(h) + u'_' + textoCabecalho(h);
        for (size_t pos = 0; pos < colunas_.size(); ++pos)
            if (colunas_[pos].Caption == nome)
                poeEtiqueta(h, int(pos));
    }
}

// The list's columns after the table changed from position `desde` on: one
// column per entry, the sort-key ones hidden.
void CListViewManager::ajustaColunasLista(int desde)
{
    const int total = std::max<int>(int(colunas_.size()), cabecalhos_);
    if (lista_->columnCount() != total)
        lista_->setColumnCount(total);
    for (int pos = std::max(0, desde); pos < total; ++pos) {
        if (pos >= int(colunas_.size()))
            continue;
        const ColumnDef& c = colunas_[size_t(pos)];
        if (c.IsSortKey) {
            lista_->headerItem()->setText(pos, c.Caption);
            lista_->setColumnHidden(pos, true);
        }
    }
}

// Writes the bare captions back, which also takes off the " (Asc.)" or " (Des.)" that
// lvwColumnClick adds. AppendColumns depends on this before it matches headers with keys by
// caption.
void CListViewManager::SetColumnHeaderCaptions()
{
    if (!lista_)
        return;
    for (int k = 1; k <= cabecalhos_ && k <= int(colunas_.size()); ++k)
        lista_->headerItem()->setText(k - 1, colunas_[size_t(k - 1)].Caption);
}

void CListViewManager::AppendColumns(const QString& ColumnCaption, int32_t ColumnWidth, int32_t ColumnAlign,
                                     int32_t ColumnType, int16_t DecimalPlaces, const QString& DefValuesList,
                                     const QString& FieldName)
{
    SetColumnHeaderCaptions();
    if (!FieldName.isEmpty()) {
        // The name takes the last slot if that is still blank, as the constructor leaves it;
        // otherwise a slot is added.
        if (campos_.isEmpty() || !campos_.last().isEmpty())
            campos_ << QString();
        campos_.last() = FieldName;
    }
    std::vector<ColumnDef> mostradas;
    std::vector<ColumnDef> chaves;
    // Splits the table so that the new column can go after the shown ones and before the keys.
    // Entries not in use are dropped here.
    for (const ColumnDef& c : colunas_)
        if (c.InUse)
            (c.IsSortKey ? chaves : mostradas).push_back(c);

    ColumnDef nova;
    nova.Caption = ColumnCaption;
    nova.Index = int16_t(mostradas.size());
    nova.OwnerIndex = nova.Index;
    nova.ColumnType = ColumnType;
    nova.DefValuesList = DefValuesList;
    nova.DecimalPlaces = DecimalPlaces;
    nova.ColumnWidth = ColumnWidth;
    nova.ColumnAlign = ColumnAlign;
    nova.FieldName = FieldName;
    nova.InUse = true;
    const int posicao = nova.Index;
    const int chavesAntes = int(chaves.size());
    mostradas.push_back(nova);

    if (ehCodigoComChave(ColumnType)) {
        ColumnDef k;
        // The header count has not been raised yet, so the new header's number is one more than
        // it.
        k.Caption = PrefixoChave + QString::number(cabecalhos_ + 1) + u'_' + ColumnCaption;
        k.Index = int16_t(chaves.size());
        k.OwnerIndex = nova.Index;
        k.ColumnType = ColumnType;
        k.DefValuesList = DefValuesList;
        k.DecimalPlaces = DecimalPlaces;
        k.ColumnAlign = ColumnAlign;
        k.FieldName = FieldName;
        k.ColumnWidth = 0;
        k.IsSortKey = true;
        k.InUse = true;
        chaves.push_back(k);
    }
    colunas_ = std::move(mostradas);
    colunas_.insert(colunas_.end(), chaves.begin(), chaves.end());
    if (!lista_)
        return;

    // The new column's cell goes in before the sort keys: every item keeps
    // its keys, and gets an empty cell for the new column.
    ++cabecalhos_;
    lista_->setColumnCount(std::max<int>(int(colunas_.size()), cabecalhos_));
    // With two shown columns and one key, the key is in list column 2 and the new column takes
    // that place: posicao is 2 and ultimaChave is 3. Cell 2 is copied to cell 3 and then blanked.
    // Copying from the right keeps a key from being overwritten before it has moved.
    const int ultimaChave = posicao + chavesAntes; // where the last old key goes
    for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lista_->topLevelItem(i);
        for (int c = ultimaChave; c > posicao; --c)
            item->setText(c, item->text(c - 1));
        item->setText(posicao, QString());
    }
    lista_->headerItem()->setText(posicao, ColumnCaption);
    lista_->headerItem()->setTextAlignment(posicao, alinhamento(ColumnAlign));
    // This place may have held a sort key until now, and its list column would still be hidden.
    lista_->setColumnHidden(posicao, false);
    lista_->setColumnWidth(posicao, Ecra::px(ColumnWidth));
    ajustaColunasLista(posicao + 1);
    // Runs last, because it needs the new caption in the header as well as the finished table.
    etiquetaCabecalhos();
}

// Takes groups of three: caption, width and alignment. It replaces the whole table, sort keys
// included, and empties the list; the types and the new keys come later from AssignFormats. When a
// test fails, a message is shown and nothing has been changed.
bool CListViewManager::AssignColumns(const QVariantList& aColumns)
{
    if (aColumns.size() % 3 != 0) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Erro Na Definição das Colunas"));
        return false;
    }
    if (aColumns.size() >= 3 && inteiro(aColumns.at(2)) != 0) {
        Dialogo::mensagem(Dialogo::Icone::Aviso,
                          QStringLiteral("A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"),
                          QStringLiteral("Atenção:"));
        return false;
    }
    const int n = int(aColumns.size() / 3);
    colunas_.assign(size_t(n), ColumnDef());
    for (int c = 0; c < n; ++c) {
        ColumnDef& e = colunas_[size_t(c)];
        e.Caption = textoValor(aColumns.at(3 * c));
        e.ColumnWidth = int32_t(inteiro(aColumns.at(3 * c + 1)));
        e.ColumnAlign = int32_t(inteiro(aColumns.at(3 * c + 2)));
        e.Index = int16_t(c);
        e.OwnerIndex = int16_t(c);
        e.InUse = true;
    }
    if (!lista_)
        return true;
    actual_ = nullptr;
    lista_->clear();
    // Going through zero columns throws away the old header cells, so no caption or tag of the
    // earlier columns stays behind.
    lista_->setColumnCount(0);
    cabecalhos_ = n;
    lista_->setColumnCount(n);
    for (int c = 0; c < n; ++c) {
        const ColumnDef& e = colunas_[size_t(c)];
        lista_->headerItem()->setText(c, e.Caption);
        lista_->headerItem()->setTextAlignment(c, alinhamento(e.ColumnAlign));
        lista_->setColumnHidden(c, false);
        lista_->setColumnWidth(c, Ecra::px(e.ColumnWidth));
        poeEtiqueta(c + 1, c);
    }
    return true;
}

// Takes groups of three, type, decimals and value list, one group for each entry of the table. Key
// columns count as entries: after AssignColumns with two columns six values are expected, but once
// one key has been added the table asks for nine.
bool CListViewManager::AssignFormats(const QVariantList& aFormats)
{
    if (aFormats.size() % 3 != 0 || size_t(aFormats.size() / 3) != colunas_.size()) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Erro Na Definição das Formatações!"));
        return false;
    }
    for (size_t t = 0; t < colunas_.size(); ++t) {
        ColumnDef& e = colunas_[t];
        const qlonglong tipo = inteiro(aFormats.at(qsizetype(3 * t)));
        // A type outside 0 to 5 leaves the column with the type it had.
        if (tipo >= 0 && tipo <= 5)
            e.ColumnType = int32_t(tipo);
        e.DecimalPlaces = int16_t(inteiro(aFormats.at(qsizetype(3 * t + 1))));
        e.DefValuesList = textoValor(aFormats.at(qsizetype(3 * t + 2)));
    }
    // The count is fixed before the loop, which adds entries at the end; the new keys must not be
    // given keys of their own.
    const size_t antes = colunas_.size();
    for (size_t j = 0; j < antes; ++j) {
        // A copy and not a reference, since emplace_back may move the whole table in memory.
        const ColumnDef dono = colunas_[j];
        if (dono.ColumnType == 0 || dono.ColumnType == 2)
            continue;
        if (colunas_.back().InUse)
            colunas_.emplace_back();
        const int ultima = int(colunas_.size()) - 1;
        // With the types 0, 1 and 3 the keys land in positions 3 and 4, so header 2 is tagged 3
        // and header 3 is tagged 4.
        if (lista_ && int(j) < cabecalhos_)
            poeEtiqueta(int(j) + 1, ultima);
        ColumnDef& k = colunas_.back();
        k = ColumnDef();
        k.Caption = PrefixoChave + QString::number(j + 1) + u'_' + dono.Caption;
        k.Index = int16_t(ultima + 1);
        k.ColumnType = dono.ColumnType;
        k.DefValuesList = dono.DefValuesList;
        k.OwnerIndex = dono.Index;
        k.IsSortKey = true;
        k.InUse = true;
    }
    if (lista_)
        ajustaColunasLista(int(antes));
    return true;
}

void CListViewManager::AssignFields(const QVariantList& aFields)
{
    campos_.clear();
    for (const QVariant& v : aFields)
        campos_ << textoValor(v);
}

// The result, from 0, serves as field, column and list cell position alike; adding 1 gives the
// header number. Case is ignored and the first match wins. Spaces count in both names, are trimmed
// from the name asked for, or are trimmed from both, according to brancos.
int CListViewManager::posicaoCampo(const QString& nome, Brancos brancos) const
{
    const QString pedido = brancos == Brancos::Conta ? nome : nome.trimmed();
    for (int p = 0; p < campos_.size(); ++p) {
        const QString campo = brancos == Brancos::IgnoraAmbos ? campos_.at(p).trimmed() : campos_.at(p);
        if (campo.compare(pedido, Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

bool CListViewManager::ehIdField(const QString& campo) const
{
    return campo.trimmed().compare(idField_.trimmed(), Qt::CaseInsensitive) == 0;
}

// ---- Items ---------------------------------------------------------------

int CListViewManager::numeroItens() const { return lista_ ? lista_->topLevelItemCount() : 0; }

// Qt keeps the current item and the selection apart, so the current item may not be selected. It
// is preferred when it is; otherwise the first selected item is taken.
QTreeWidgetItem* CListViewManager::seleccionado() const
{
    if (!lista_)
        return nullptr;
    QTreeWidgetItem* c = lista_->currentItem();
    if (c && c->isSelected())
        return c;
    const QList<QTreeWidgetItem*> s = lista_->selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

// The item becomes the only selected one, and the list's current one.
void CListViewManager::selecciona(QTreeWidgetItem* item)
{
    if (lista_ && item)
        lista_->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Places count from 1, and 0 means the selected item. Negative numbers, Null and texts without a
// number are also taken as 0. A place past the end, or an empty list, gives null.
QTreeWidgetItem* CListViewManager::itemEndereco(const QVariant& ItemIndex) const
{
    const int n = numeroItens();
    if (n == 0)
        return nullptr;
    const qlonglong i = std::max<qlonglong>(0, inteiro(ItemIndex));
    if (i > n)
        return nullptr;
    return i == 0 ? seleccionado() : lista_->topLevelItem(int(i - 1));
}

// The current item's own text in bold, or the cell of the column shown
// first when another column was moved before it. Sort keys are never shown.
void CListViewManager::realca(QTreeWidgetItem* item, bool liga)
{
    if (!item || !lista_ || numeroItens() == 0)
        return;
    auto negrito = [item](int coluna, bool b) {
        // A cell that was not given a font needs no change to lose its bold. Leaving it alone
        // avoids storing a font and signalling a change of the item.
        if (!b && !item->data(coluna, Qt::FontRole).isValid())
            return;
        QFont f = item->font(coluna);
        if (f.bold() == b && item->data(coluna, Qt::FontRole).isValid())
            return;
        f.setBold(b);
        item->setFont(coluna, f);
    };
    // The header tells which column is in the first visible place: with column 2 moved to the
    // front this is 2, and cell 2 gets the bold while the other shown cells lose it. Switching off
    // uses -1, which matches no cell.
    const int primeiro = lista_->header()->logicalIndex(0);
    const int emNegrito = liga ? std::max(0, primeiro) : -1;
    for (int c = 0; c < std::max(1, cabecalhos_); ++c)
        negrito(c, c == emNegrito);
}

void CListViewManager::lvwItemClick(QTreeWidgetItem* lvwItem, bool FromItemCheck)
{
    if (!lvwItem)
        return;
    // Emitted before the current item changes, so the listeners receive both the new and the
    // previous one. A click on the item that is already current emits nothing.
    if (lvwItem != actual_)
        emit ListItemClick(lvwItem, actual_);
    realca(actual_, false);
    if (FromItemCheck && actual_)
        actual_->setSelected(false);
    realca(lvwItem, true);
    actual_ = lvwItem;
    if (lista_ && lvwItem->treeWidget() == lista_) {
        // NoUpdate moves the current item without touching the selection, so the other rows of a
        // multiple selection stay selected.
        lista_->setCurrentItem(lvwItem, 0, QItemSelectionModel::NoUpdate);
        lvwItem->setSelected(true);
    }
}

// Places past the end select the last item: 9 in a list of 5 gives item 5. Zero or less keeps the
// selection there is. The signal carries null as the previous item and goes out even if the item
// did not change; an empty list sends none.
void CListViewManager::SetSelectedItem(const QVariant& ItemIndex)
{
    const int n = numeroItens();
    if (n == 0) {
        actual_ = nullptr;
        return;
    }
    realca(actual_, false);
    const qlonglong i = inteiro(ItemIndex);
    if (i > n)
        selecciona(lista_->topLevelItem(n - 1));
    else if (i >= 1)
        selecciona(lista_->topLevelItem(int(i - 1)));
    QTreeWidgetItem* s = seleccionado();
    if (s && lista_->isVisible())
        lista_->scrollToItem(s);
    actual_ = s;
    realca(s, true);
    emit ListItemClick(s, nullptr);
}

// With a place above 0 a blank item is put there and 0 is returned; otherwise the item is appended
// and the new count is returned. A place past the end counts as the last one, so the blank goes in
// before the last item.
int32_t CListViewManager::AddNewItem(const QVariant& ItemIndex)
{
    if (!lista_)
        return 0;
    const int celulas = std::max<int>(int(colunas_.size()), lista_->columnCount());
    auto preenche = [celulas](QTreeWidgetItem* item) {
        for (int c = 1; c < celulas; ++c)
            item->setText(c, QString());
    };
    const qlonglong i = inteiro(ItemIndex);
    if (i > 0) {
        const bool vazia = numeroItens() == 0;
        SetSelectedItem(i);
        QTreeWidgetItem* novo = novoItem(lista_);
        preenche(novo);
        lista_->addTopLevelItem(novo);
        QTreeWidgetItem* s = seleccionado();
        if (vazia || !s) {
            // Nothing to insert before: the new item is the selected one.
            selecciona(novo);
            actual_ = novo;
            realca(novo, true);
            return 0;
        }
        // Texts move down one place; tags and ticks stay where they are.
        const int posicao = lista_->indexOfTopLevelItem(s);
        // A blank item was added at the end and the texts move into it from the bottom up: A, B, C
        // with a new item at place 2 becomes A, blank, B, C. The selected item stays where it is
        // and is emptied after the loop.
        for (int k = numeroItens() - 1; k > posicao; --k) {
            QTreeWidgetItem* a = lista_->topLevelItem(k);
            const QTreeWidgetItem* b = lista_->topLevelItem(k - 1);
            for (int c = 0; c < celulas; ++c)
                a->setText(c, b->text(c));
        }
        for (int c = 0; c < celulas; ++c)
            s->setText(c, QString());
        return 0;
    }
    QTreeWidgetItem* novo = novoItem(lista_);
    lista_->addTopLevelItem(novo);
    selecciona(novo);
    // An appended item starts ticked, while the one added on the insertion path above stays
    // unticked.
    marca(novo, true);
    realca(actual_, false);
    actual_ = novo;
    realca(novo, true);
    if (lista_->isVisible())
        lista_->scrollToItem(novo);
    preenche(novo);
    return numeroItens();
}

void CListViewManager::itensVaoSair(int primeiro, int ultimo)
{
    // A sort takes all the items out and puts them back, so the current item must not be forgotten
    // then.
    if (ordenando_ || !actual_ || !lista_)
        return;
    for (int i = primeiro; i <= ultimo; ++i)
        if (lista_->topLevelItem(i) == actual_)
            actual_ = nullptr;
}

void CListViewManager::removeItem(QTreeWidgetItem* item)
{
    if (item == actual_)
        actual_ = nullptr;
    delete lista_->takeTopLevelItem(lista_->indexOfTopLevelItem(item));
}

// After a removal: item i (from 1), or the last one, is selected and current.
void CListViewManager::depoisDeRemover(int i)
{
    const int n = numeroItens();
    if (n == 0) {
        actual_ = nullptr;
        return;
    }
    realca(actual_, false);
    // The item that moved up into the free place is chosen, or the new last one: after item 5 of 5
    // is removed, place 5 is held to 4. No ListItemClick is sent from here.
    QTreeWidgetItem* item = lista_->topLevelItem(std::clamp(i, 1, n) - 1);
    selecciona(item);
    actual_ = item;
    realca(item, true);
}

void CListViewManager::RemoveMarkedItems(const QString& MarkChar)
{
    if (numeroItens() == 0)
        return;
    QTreeWidgetItem* s = seleccionado();
    // The place is noted before anything is removed and is not adjusted for items removed above
    // it. With item 4 of 6 selected and items 1 and 2 removed, place 4 is then the former sixth
    // item.
    const int i = s ? lista_->indexOfTopLevelItem(s) + 1 : 1;
    if (s) {
        realca(s, false);
        s->setSelected(false);
    }
    // From the bottom up, so that a removal does not shift the items still to be tested.
    for (int k = numeroItens() - 1; k >= 0; --k) {
        QTreeWidgetItem* item = lista_->topLevelItem(k);
        if (etiquetaItem(item).toString() == MarkChar) {
            if (item == actual_)
                actual_ = nullptr;
            delete lista_->takeTopLevelItem(k);
        }
    }
    depoisDeRemover(i);
}

// Place 0 removes the selected item. Negative places and places past the end remove nothing.
void CListViewManager::RemoveItemIndex(int16_t ItemIndex)
{
    const int n = numeroItens();
    if (n == 0 || ItemIndex < 0 || ItemIndex > n)
        return;
    QTreeWidgetItem* alvo = ItemIndex == 0 ? seleccionado() : lista_->topLevelItem(ItemIndex - 1);
    if (!alvo)
        return;
    const int i = lista_->indexOfTopLevelItem(alvo) + 1;
    removeItem(alvo);
    depoisDeRemover(i);
}

void CListViewManager::RemoveItemID(int32_t IdNumber)
{
    for (int k = 0; k < numeroItens(); ++k) {
        QTreeWidgetItem* item = lista_->topLevelItem(k);
        bool ok = false;
        const double v = etiquetaItem(item).toString().trimmed().toDouble(&ok);
        // The tag must read as a whole number: "12" and "12.0" match 12, "12.5" and other texts do
        // not. Only the first match is removed.
        if (!ok || v != std::floor(v) || v != double(IdNumber))
            continue;
        removeItem(item);
        depoisDeRemover(k + 1);
        return;
    }
}

// Counts boxes only. In a list without them the ticks are kept in a role of the item, and the
// result is 0.
int32_t CListViewManager::GetCheckedCount() const
{
    if (!temCaixas(lista_))
        return 0;
    int32_t n = 0;
    for (int i = 0; i < numeroItens(); ++i)
        n += lista_->topLevelItem(i)->checkState(0) == Qt::Checked;
    return n;
}

int32_t CListViewManager::GetSelectedCount() const
{
    return lista_ ? int32_t(lista_->selectedItems().size()) : 0;
}

// ---- Values --------------------------------------------------------------

QVariant CListViewManager::GetColumnValue(const QString& Field, const QVariant& ItemIndex) const
{
    const QTreeWidgetItem* item = itemEndereco(ItemIndex);
    if (!item)
        return {};
    // Tested before the columns, so this name refers to the item's tag even if a column has the
    // same field name.
    if (ehIdField(Field))
        return etiquetaItem(item);
    const int p = posicaoCampo(Field, Brancos::IgnoraAmbos);
    if (p < 0)
        return {};
    // A field beyond the headers gives -1, which becomes 0 and leads to the reading of its own
    // cell at the end.
    const int k = std::max(0, etiquetaCabecalho(p + 1));
    // An amount is read back from the shown cell, so it has the decimals shown. Other keyed types
    // are read from the key cell, which holds the text as it was given: a coded column showing
    // "Activo" for the key 2 returns "2".
    if (k != 0) {
        if (size_t(k) < colunas_.size() && colunas_[size_t(k)].ColumnType == 1)
            return QVariant::fromValue(leMontante(item->text(p)));
        return item->text(k);
    }
    if (size_t(p) < colunas_.size() && colunas_[size_t(p)].ColumnType == 1)
        return QVariant::fromValue(leMontante(item->text(p)));
    return item->text(p);
}

void CListViewManager::SetColumnValue(const QString& Field, const QVariant& Value, const QVariant& ItemIndex)
{
    QTreeWidgetItem* item = itemEndereco(ItemIndex);
    if (!item)
        return;
    if (ehIdField(Field)) {
        item->setData(0, RoleEtiqueta, Value);
        return;
    }
    const int p = posicaoCampo(Field, Brancos::IgnoraAmbos);
    if (p < 0 || p >= cabecalhos_ || size_t(p) >= colunas_.size())
        return;
    const ColumnDef& c = colunas_[size_t(p)];
    const int k = std::max(0, etiquetaCabecalho(p + 1));
    const QString texto = textoValor(Value);
    // A column without a sort key of its own keeps its shown text.
    auto chave = [&](const QString& t) {
        if (k != p)
            item->setText(k, t);
    };
    switch (c.ColumnType) {
    case 0:
    case 2:
        item->setText(p, texto);
        break;
    case 1: {
        const Montante m = montanteValor(Value);
        item->setText(p, Diversos.FDNum(m, c.DecimalPlaces, 0, 0, QString(), QString()));
        // The key has four decimals, a point and zeros on the left up to 20 places. In the first
        // column it is the value's regional text instead, and ordena tells numeroChaveMontante
        // which of the two forms to expect.
        if (p >= 1)
            chave(Diversos.Zerar(Diversos.FDNum(m, 4, 0, 0, QStringLiteral("SSM"), QStringLiteral(".")), 20, {}));
        else
            chave(Diversos.Zerar(texto, 20, {}));
        break;
    }
    case 3:
        item->setText(p, Diversos.GData(texto));
        // The key keeps the text from before the formatting, since the sort compares dates by this
        // text and GetColumnValue returns it.
        chave(texto);
        break;
    case 4:
        if (texto.isEmpty()) {
            item->setText(p, QString());
            chave(QString());
        } else {
            QString mostrado;
            try {
                mostrado = Diversos.eselChave(texto, c.DefValuesList);
            } catch (const std::exception&) {
                // a malformed value list shows nothing for the key
            }
            item->setText(p, mostrado);
            // The key is stored even when its list has no text to show, so GetColumnValue still
            // returns the code.
            chave(texto);
        }
        break;
    case 5:
        item->setText(p, FormataHora(texto));
        // The unformatted time goes into the key; ordena turns it into minutes and GetColumnValue
        // returns it.
        chave(texto);
        break;
    default:
        break;
    }
}

// ---- Sorting -------------------------------------------------------------

void CListViewManager::lvwColumnClick(int ColumnHeader, bool SetOrder, int32_t SortOrder)
{
    // Takes the mark off the header sorted before. It comes ahead of the tests, so the marks go
    // even if nothing is sorted.
    SetColumnHeaderCaptions();
    if (numeroItens() == 0 || ColumnHeader < 1 || ColumnHeader > cabecalhos_)
        return;
    int chave = etiquetaCabecalho(ColumnHeader);
    const size_t propria = size_t(ColumnHeader - 1);
    if (propria < colunas_.size() && colunas_[propria].ColumnType == 4)
        chave = ColumnHeader - 1; // a coded column sorts by the text it shows
    // A header click flips the direction, between 0 ascending and 1 descending; the direction is
    // shared by all columns, so a click on another header flips it too. Without SetOrder the
    // direction given is used, and a value other than 0 is descending.
    direccao_ = SetOrder ? 1 - direccao_ : SortOrder;
    const bool descendente = direccao_ != 0;
    ordena(chave, descendente);
    const QString titulo = propria < colunas_.size() ? colunas_[propria].Caption : textoCabecalho(ColumnHeader);
    lista_->headerItem()->setText(ColumnHeader - 1,
                                  titulo + (descendente ? QStringLiteral(" (Des.)") : QStringLiteral(" (Asc.)")));
    if (QTreeWidgetItem* s = seleccionado())
        lista_->scrollToItem(s);
}

// Amounts sort as numbers and times by hour and minute, whatever their key
// texts; dates by their stored form; other texts as Portuguese words,
// without regard to case. Items that compare equal keep their order.
void CListViewManager::ordena(int chave, bool descendente)
{
    int tipo = 0;
    bool regional = false;
    if (chave >= 0 && size_t(chave) < colunas_.size()) {
        const ColumnDef& e = colunas_[size_t(chave)];
        tipo = e.ColumnType;
        // Regional texts are found in a column that has no key of its own and in the key of the
        // first column.
        regional = !e.IsSortKey || e.OwnerIndex == 0;
    }
    // Raised for the whole rebuild: the items leave the list and come back, and the handlers would
    // take that for removals and moves. It is lowered only after the current item and the
    // selection are back.
    ordenando_ = true;
    // Taking the items out loses the list's current item and selection, so both are noted first.
    QTreeWidgetItem* corrente = lista_->currentItem();
    const QList<QTreeWidgetItem*> seleccao = lista_->selectedItems();
    QTreeWidgetItem* actual = actual_;

    QList<QTreeWidgetItem*> itens = lista_->invisibleRootItem()->takeChildren();
    std::vector<std::pair<ChaveOrdem, QTreeWidgetItem*>> chaves;
    chaves.reserve(size_t(itens.size()));
    const QCollator& col = ColacaoPortuguesa();
    for (QTreeWidgetItem* item : itens) {
        const QString t = item->text(chave);
        // A collation key cannot be made empty by default, so it starts as the key of an empty
        // text and is replaced when the cell is sorted as words.
        ChaveOrdem c{std::nullopt, col.sortKey(QString()), {}};
        if (tipo == 1)
            c.numero = numeroChaveMontante(t, regional);
        else if (tipo == 5)
            c.numero = minutos(t);
        if (!c.numero) {
            if (tipo == 3)
                c.bruto = t;
            else
                c.texto = col.sortKey(t);
        }
        chaves.emplace_back(std::move(c), item);
    }
    auto menor = [tipo](const ChaveOrdem& a, const ChaveOrdem& b) {
        if (a.numero && b.numero)
            return *a.numero < *b.numero;
        if (a.numero || b.numero)
            return bool(b.numero); // a cell without a number comes first
        if (tipo == 3)
            return a.bruto < b.bruto;
        return a.texto.compare(b.texto) < 0;
    };
    std::stable_sort(chaves.begin(), chaves.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the two sides and does not reverse the result, so equal items keep
        // their order in both directions. Cells without a number come first when ascending and
        // last when descending.
        return descendente ? menor(b.first, a.first) : menor(a.first, b.first);
    });
    itens.clear();
    for (auto& par : chaves)
        itens << par.second;
    lista_->addTopLevelItems(itens);

    if (corrente)
        lista_->setCurrentItem(corrente, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* s : seleccao)
        s->setSelected(true);
    actual_ = actual;
    ordenando_ = false;
}

void CListViewManager::OrderByField(const QString& FieldName, int32_t Order)
{
    const int p = posicaoCampo(FieldName, Brancos::IgnoraAmbos);
    if (p >= 0)
        lvwColumnClick(p + 1, false, Order);
}

// ---- Further operations --------------------------------------------------

void CListViewManager::SetColumnOrder(const QString& FieldName, int16_t NewPos)
{
    const int p = posicaoCampo(FieldName, Brancos::IgnoraPedido);
    if (p < 0 || !lista_ || p >= cabecalhos_)
        return;
    QHeaderView* h = lista_->header();
    // The header moves sections by visible place, so the column's present place is looked up
    // first. NewPos counts from 1, and -1 sends the column back to its place in the table. Other
    // values move nothing.
    if (NewPos > 0 && NewPos <= cabecalhos_)
        h->moveSection(h->visualIndex(p), NewPos - 1);
    else if (NewPos == -1 && size_t(p) < colunas_.size())
        h->moveSection(h->visualIndex(p), std::clamp<int>(colunas_[size_t(p)].Index, 0, cabecalhos_ - 1));
    QTreeWidgetItem* s = seleccionado();
    if (s && s != actual_)
        realca(actual_, false);
    // The first visible column may have changed, so the bold is set again on the cell that is now
    // in front.
    realca(s, true);
    lista_->viewport()->update();
}

void CListViewManager::SetColumnVisible(const QString& FieldName, bool Value)
{
    const int p = posicaoCampo(FieldName, Brancos::Conta);
    if (p < 0 || !lista_ || p >= cabecalhos_)
        return;
    if (Value) {
        lista_->setColumnHidden(p, false);
        // The column returns with the width of its definition, not with one it was dragged to.
        if (size_t(p) < colunas_.size())
            lista_->setColumnWidth(p, Ecra::px(colunas_[size_t(p)].ColumnWidth));
    } else {
        lista_->setColumnHidden(p, true);
    }
    lista_->viewport()->update();
}

int16_t CListViewManager::FindItem(const QString& FieldName, const QVariant& Value,
                                   const QVariant& InicialIndex) const
{
    const int n = numeroItens();
    if (n == 0)
        return -1;
    const bool numerico = ehNumero(Value);
    // Place 0 stands for the selected item, so a search from 0 tests that one first and returns 0
    // if it matches, before going through 1 to n.
    for (qlonglong i = std::max<qlonglong>(0, inteiro(InicialIndex)); i <= n; ++i) {
        const QVariant v = GetColumnValue(FieldName, i);
        bool igual = false;
        if (v.metaType() == QMetaType::fromType<Montante>())
            igual = v.value<Montante>() == montanteValor(Value);
        else if (!v.isValid())
            igual = numerico ? montanteValor(Value).zero() : textoValor(Value).isEmpty();
        else
            igual = textoValor(v) == textoValor(Value);
        if (igual)
            return int16_t(std::min<qlonglong>(i, 32767));
    }
    return -1;
}

void CListViewManager::ChangeItemColor(int32_t Color, const QVariant& ItemIndex)
{
    const int n = numeroItens();
    if (n == 0)
        return;
    const qlonglong i = inteiro(ItemIndex);
    // A negative place colours the first item; 0 or a place past the end colours the selected one,
    // if there is any.
    QTreeWidgetItem* item = i < 0 ? lista_->topLevelItem(0) : (i == 0 || i > n) ? seleccionado()
                                                                              : lista_->topLevelItem(int(i - 1));
    if (!item)
        return;
    const QColor cor = corBGR(Color);
    for (int c = 0; c < std::max(item->columnCount(), lista_->columnCount()); ++c)
        item->setForeground(c, cor);
}

// The target list is emptied and gets a new manager with the same settings and columns. Without a
// target only the new, unattached manager is handed back.
void CListViewManager::CloneMe(std::unique_ptr<CListViewManager>& classListViewManager,
                               QTreeWidget* DestinListView, bool CopyItems) const
{
    classListViewManager = std::make_unique<CListViewManager>();
    CListViewManager& novo = *classListViewManager;
    if (!DestinListView)
        return;
    DestinListView->clear();
    DestinListView->setColumnCount(0);
    novo.setListView(DestinListView);
    novo.setAllowSorting(allowSorting_);
    novo.setFirstSQL(firstSQL_);
    novo.setIdField(idField_);
    novo.setMultiSelect(multiSelect_);
    novo.setParentForm(parentForm_);
    novo.setWithListViewEvents(eventosEscritos_ ? eventos_ : true);
    for (size_t j = 0; j < colunas_.size(); ++j) {
        const ColumnDef& c = colunas_[j];
        // Sort keys are skipped because AppendColumns makes them again for the columns that need
        // one.
        if (!c.InUse || c.IsSortKey)
            continue;
        novo.AppendColumns(c.Caption, c.ColumnWidth, c.ColumnAlign, c.ColumnType, c.DecimalPlaces, c.DefValuesList,
                           campos_.value(qsizetype(j)));
    }
    if (!CopyItems || numeroItens() == 0)
        return;
    for (int i = 0; i < numeroItens(); ++i) {
        const QTreeWidgetItem* origem = lista_->topLevelItem(i);
        QTreeWidgetItem* copia = novoItem(DestinListView);
        // Hidden key cells are copied along with the shown ones, so the copy can be sorted and
        // read without its values being written again. Tags and ticks are not copied.
        for (int c = 0; c < std::max(origem->columnCount(), lista_->columnCount()); ++c) {
            copia->setText(c, origem->text(c));
            copia->setIcon(c, origem->icon(c));
        }
        DestinListView->addTopLevelItem(copia);
    }
    if (actual_ && actual_->treeWidget() == lista_)
        novo.SetSelectedItem(lista_->indexOfTopLevelItem(actual_) + 1);
}

void CListViewManager::CopyItem(const QVariant& ItemIndex, QTreeWidget* DestinListView, int32_t ToPosition) const
{
    const qlonglong i = inteiro(ItemIndex);
    if (!DestinListView || i < 1 || i > numeroItens())
        return;
    const QTreeWidgetItem* origem = lista_->topLevelItem(int(i - 1));
    const int celulas = std::max(origem->columnCount(), lista_->columnCount());
    auto copia = [celulas](QTreeWidgetItem* para, const QTreeWidgetItem* de) {
        for (int c = 0; c < celulas; ++c) {
            para->setText(c, de->text(c));
            para->setIcon(c, de->icon(c));
        }
        // The tag travels with the texts here, so shifted items keep their identity; in AddNewItem
        // the tags stay in place.
        para->setData(0, RoleEtiqueta, de->data(0, RoleEtiqueta));
    };
    QTreeWidgetItem* novo = novoItem(DestinListView);
    for (int c = 1; c < celulas; ++c)
        novo->setText(c, QString());
    DestinListView->addTopLevelItem(novo);
    const int n = DestinListView->topLevelItemCount();
    // n already counts the new item. With three items before, n is 4: a copy to place 2 moves item
    // 3 to 4 and 2 to 3, then writes place 2. Place 0, a negative one or one from n on leaves the
    // copy at the end.
    if (ToPosition >= 1 && ToPosition < n) {
        // The items from ToPosition on move down one place; ticks stay.
        for (int k = n - 1; k >= ToPosition; --k)
            copia(DestinListView->topLevelItem(k), DestinListView->topLevelItem(k - 1));
        copia(DestinListView->topLevelItem(ToPosition - 1), origem);
    } else {
        copia(novo, origem);
    }
}

// ---- List events ---------------------------------------------------------

void CListViewManager::actualizaEventos()
{
    if (!eventosEscritos_)
        eventos_ = true;
}

// Marks the user's mouse or key event being handled: the changes it makes
// to the list are the user's, those made by code are not.
void CListViewManager::marcaEntrada()
{
    entrada_ = true;
    // The filter runs before the list handles the event. A timer of zero fires once control is
    // back in the event loop, after the signals of that event have been delivered, so both flags
    // hold just long enough.
    QTimer::singleShot(0, this, [this] {
        entrada_ = false;
        tecla_ = false;
    });
}

bool CListViewManager::eventFilter(QObject* objecto, QEvent* evento)
{
    if (!lista_ || (objecto != lista_ && objecto != lista_->viewport()))
        return QObject::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Keeps actualMudou from reporting an item reached with the mouse, which itemClicado
        // reports.
        tecla_ = false;
        marcaEntrada();
        break;
    case QEvent::KeyPress:
        if (objecto == lista_) {
            auto* k = static_cast<QKeyEvent*>(evento);
            tecla_ = true;
            marcaEntrada();
            actualizaEventos();
            // Ctrl+T arrives as the control character 20 or as the key with its modifier,
            // depending on the platform, and either one selects all the items of a multiple
            // selection list.
            const bool ctrlT = k->text() == QString(QChar(20)) ||
                               (k->key() == Qt::Key_T && (k->modifiers() & Qt::ControlModifier));
            if (eventos_ && ctrlT && multiSelect_ && numeroItens() > 0)
                lista_->selectAll();
        }
        break;
    case QEvent::KeyRelease:
        if (objecto == lista_) {
            actualizaEventos();
            // The release only announces the key through the signal; removing items is left to
            // whoever listens.
            if (eventos_ && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete)
                emit KeyDelete();
        }
        break;
    case QEvent::FocusIn:
        if (objecto == lista_ && numeroItens() > 0)
            if (QTreeWidgetItem* c = lista_->currentItem())
                c->setSelected(true);
        break;
    default:
        break;
    }
    // The event is passed on in all cases, so the list still does its own work with the keys and
    // clicks seen here.
    return QObject::eventFilter(objecto, evento);
}

void CListViewManager::cabecalhoClicado(int coluna)
{
    actualizaEventos();
    // Qt counts columns from 0 and lvwColumnClick counts headers from 1. With the second argument
    // true the direction is flipped and the 0 is not used.
    if (eventos_ && allowSorting_)
        lvwColumnClick(coluna + 1, true, 0);
}

void CListViewManager::itemClicado(QTreeWidgetItem* item)
{
    actualizaEventos();
    if (eventos_)
        lvwItemClick(item, false);
}

// A tick the user changed; the list reports every change of an item.
void CListViewManager::itemMudou(QTreeWidgetItem* item, int coluna)
{
    if (coluna != 0 || ordenando_ || !temCaixas(lista_))
        return;
    const bool agora = item->checkState(0) == Qt::Checked;
    if (agora == item->data(0, RoleMarcaVista).toBool())
        return;
    // Storing the role signals another change of the same item. That inner call finds both states
    // equal and returns, so the state has to be stored before anything else is done.
    item->setData(0, RoleMarcaVista, agora);
    // A tick set by code is recorded above but does not count as a click.
    if (!entrada_)
        return;
    actualizaEventos();
    if (eventos_)
        lvwItemClick(item, true);
}

// Moving through the list with the keys clicks the item reached.
void CListViewManager::actualMudou(QTreeWidgetItem* item)
{
    if (!entrada_ || !tecla_ || ordenando_ || !item)
        return;
    actualizaEventos();
    if (eventos_)
        lvwItemClick(item, false);
}
