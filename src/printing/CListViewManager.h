#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Drives one list (a QTreeWidget in report form): typed columns read and
// written by field name, amounts, dates, coded values and times shown in the
// regional form, a sort by any column on a header click, and one current
// item shown in bold.
//
// Positions: the column table holds the shown columns first, then one
// sort-key column for each amount, date, coded or time column. The position
// of an entry is the cell that holds its text in every item, and the list's
// column of the same number: the sort-key columns are hidden columns after
// the shown ones, so no header shows them. Headers are counted from 1 and
// carry a tag, the cell their column sorts by. Items are counted from 1; an
// item index of 0 means the selected item.
class CListViewManager : public QObject {
    Q_OBJECT

public:
    // ColumnType: 0 and 2 text, 1 amount, 3 date, 4 coded value, 5 time.
    struct ColumnDef {
        QString Caption;
        int16_t Index = 0;
        int32_t ColumnType = 0;
        int16_t DecimalPlaces = 0;
        int16_t OwnerIndex = 0;
        QString DefValuesList;
        bool IsSortKey = false;
        bool InUse = false;
        int32_t ColumnWidth = 0; // twips
        QString FieldName;
        int32_t ColumnAlign = 0; // 0 left, 1 right, 2 centre
    };

    explicit CListViewManager(QObject* pai = nullptr);
    ~CListViewManager() override;

    // Every column at once: (caption, width in twips, alignment) triples.
    // Empties the list. A count that is not a multiple of three, or a first
    // column not aligned left, is told to the user and changes nothing.
    bool AssignColumns(const QVariantList& aColumns);
    // (type, decimals, coded values) triples, one per column; adds the
    // sort-key columns. A count that does not match is told and changes nothing.
    bool AssignFormats(const QVariantList& aFormats);
    void AssignFields(const QVariantList& aFields);

    // Sorts by header ColumnHeader (from 1). With SetOrder the one direction
    // of the manager flips, else it becomes SortOrder (0 ascending).
    void lvwColumnClick(int ColumnHeader, bool SetOrder, int32_t SortOrder);
    // Writes every header's defined caption back, without a sort mark.
    void SetColumnHeaderCaptions();
    // Makes an item current, as a click (or a tick, FromItemCheck) on it does.
    void lvwItemClick(QTreeWidgetItem* lvwItem, bool FromItemCheck);

    // A cell by field name: the shown text of a text column, the amount of
    // an amount column, the key of a date, coded or time column, or the
    // item's tag for IdField. Empty when there is nothing to read.
    QVariant GetColumnValue(const QString& Field, const QVariant& ItemIndex = 0) const;
    void SetColumnValue(const QString& Field, const QVariant& Value, const QVariant& ItemIndex = 0);

    // Above 0 inserts an empty item at that index (result 0: the new item is
    // the selected one); otherwise appends a ticked, selected, current item
    // and gives its index.
    int32_t AddNewItem(const QVariant& ItemIndex = {});
    void RemoveItemIndex(int16_t ItemIndex);
    // Removes every item whose tag is MarkChar.
    void RemoveMarkedItems(const QString& MarkChar);
    // Removes the first item whose tag is that whole number.
    void RemoveItemID(int32_t IdNumber);

    QTreeWidgetItem* LastItemClicked() const { return actual_; }
    QTreeWidget* ListView() const;
    void setListView(QTreeWidget* lista);
    QWidget* ParentForm() const { return parentForm_; }
    void setParentForm(QWidget* w) { parentForm_ = w; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool v) { cancel_ = v; }
    QString IdField() const { return idField_; }
    void setIdField(const QString& v) { idField_ = v; }
    QString FirstSQL() const { return firstSQL_; }
    void setFirstSQL(const QString& v) { firstSQL_ = v; }
    QString LastSQL() const { return {}; }
    bool WithListViewEvents() const { return eventos_; }
    void setWithListViewEvents(bool v);
    bool AllowSorting() const { return allowSorting_; }
    void setAllowSorting(bool v) { allowSorting_ = v; }
    bool MultiSelect() const { return multiSelect_; }
    void setMultiSelect(bool v);

    void SetSelectedItem(const QVariant& ItemIndex);
    void AppendColumns(const QString& ColumnCaption, int32_t ColumnWidth, int32_t ColumnAlign, int32_t ColumnType,
                       int16_t DecimalPlaces, const QString& DefValuesList, const QString& FieldName);
    // Shows the column's header at display position NewPos (from 1); -1
    // puts it back in its defined place.
    void SetColumnOrder(const QString& FieldName, int16_t NewPos);
    void SetColumnVisible(const QString& FieldName, bool Value);
    // Ticked items, 0 for a list that shows no check boxes.
    int32_t GetCheckedCount() const;
    int32_t GetSelectedCount() const;
    // Index of the first item from InicialIndex whose field has that value;
    // -1 when none.
    int16_t FindItem(const QString& FieldName, const QVariant& Value, const QVariant& InicialIndex) const;
    // A manager over another list with the same columns and, when asked,
    // the same items (texts only: no tags, no ticks).
    void CloneMe(std::unique_ptr<CListViewManager>& classListViewManager, QTreeWidget* DestinListView,
                 bool CopyItems) const;
    // Copies one item into another list, at ToPosition (from 1) or at its end.
    void CopyItem(const QVariant& ItemIndex, QTreeWidget* DestinListView, int32_t ToPosition) const;
    // Sorts by the named column: Order 0 ascending, any other descending.
    void OrderByField(const QString& FieldName, int32_t Order);
    // Colour 0x00BBGGRR of an item's texts.
    void ChangeItemColor(int32_t Color, const QVariant& ItemIndex);

    // The column table, the field names and the headers as they stand.
    const std::vector<ColumnDef>& colunas() const { return colunas_; }
    const QStringList& campos() const { return campos_; }
    int numeroCabecalhos() const;
    // Tag of header n (from 1); -1 when there is no such header.
    int etiquetaCabecalho(int n) const;
    QString textoCabecalho(int n) const;
    // 0 ascending, any other value descending.
    int32_t direccao() const { return direccao_; }

    // Whether a list shows check boxes; a list that does not still keeps
    // each item's tick.
    static void defineCaixas(QTreeWidget* lista, bool caixas);
    static bool temCaixas(const QTreeWidget* lista);
    static bool marcado(const QTreeWidgetItem* item);
    static QVariant etiquetaItem(const QTreeWidgetItem* item);

signals:
    void RecordCount(int32_t lngNumRegs);      // declared for the users; never raised
    void ActualRecord(int32_t lngRecordNumber); // declared for the users; never raised
    void KeyDelete();
    void ListItemClick(QTreeWidgetItem* Item, QTreeWidgetItem* PreviousItem);

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    enum class Brancos { Conta, IgnoraPedido, IgnoraAmbos };

    int posicaoCampo(const QString& nome, Brancos brancos) const;
    bool ehIdField(const QString& campo) const;
    QTreeWidgetItem* itemEndereco(const QVariant& ItemIndex) const;
    QTreeWidgetItem* seleccionado() const;
    void selecciona(QTreeWidgetItem* item);
    int numeroItens() const;
    void realca(QTreeWidgetItem* item, bool liga);
    void depoisDeRemover(int i);
    void removeItem(QTreeWidgetItem* item);
    void marca(QTreeWidgetItem* item, bool v) const;
    QTreeWidgetItem* novoItem(QTreeWidget* lista) const;
    void etiquetaCabecalhos();
    void poeEtiqueta(int cabecalho, int etiqueta);
    void ajustaColunasLista(int novaPosicao);
    void ordena(int chave, bool descendente);
    void actualizaEventos();
    void marcaEntrada();

    // List events.
    void cabecalhoClicado(int coluna);
    void itemClicado(QTreeWidgetItem* item);
    void itemMudou(QTreeWidgetItem* item, int coluna);
    void actualMudou(QTreeWidgetItem* item);
    void itensVaoSair(int primeiro, int ultimo);

    std::vector<ColumnDef> colunas_;
    QStringList campos_;
    QPointer<QTreeWidget> lista_;
    QList<QMetaObject::Connection> ligacoes_;
    QTreeWidgetItem* actual_ = nullptr;
    QPointer<QWidget> parentForm_;
    QString idField_;
    QString firstSQL_;
    bool cancel_ = false;
    bool eventos_ = false;
    bool eventosEscritos_ = false;
    bool allowSorting_ = true;
    bool multiSelect_ = false;
    bool multiSelectEscrito_ = false;
    int32_t direccao_ = 0;
    int cabecalhos_ = 0;   // shown headers of the list
    bool entrada_ = false; // a mouse or key event of the user is being handled
    bool tecla_ = false;   // that event is a key
    bool ordenando_ = false;
};
