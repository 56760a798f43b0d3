#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>

class QAbstractItemView;
class QTreeWidget;
class QWidget;

// The helper object's keyboard, focus and form helpers.
//
// Every control carries a text tag (the dynamic property "Tag"): "1" marks
// the controls that take part in keyboard navigation, "0" the labels and
// controls that EnableFrame leaves alone. Containers are group boxes, plain
// QFrames and tab widgets (with their pages); plain QWidgets that only hold
// a layout are seen through.
class EDivTeclado {
public:
    static QString Tag(const QWidget* controlo);
    static void PoeTag(QWidget* controlo, const QString& tag);

    // A window's handling of each typed character. An apostrophe becomes a
    // backquote. Enter (13) and Esc (27) move the focus to the next and the
    // previous control and are swallowed (KeyAscii 0) when Tag reads as a
    // number; otherwise the control receives them. `controlo` is the control
    // that has the key (the focus widget when none is given).
    void ControlEnter(int16_t& KeyAscii, const QString& Tag, QWidget* controlo = nullptr) const;

    // Gives every window's keyboard this convention: the window calls it once
    // when it is built (see FiltroTeclado).
    static void InstalaTeclado(QWidget* janela);

    // Gives a text control the focus and selects its whole text.
    void Sel(QWidget* hWnd) const;

    // Queues one key press (virtual-key code; End is 35) for the control
    // that has the focus.
    void MandaTeclas(int32_t KeyCode) const;

    // Centres a window on the screen, or on a parent window; a window larger
    // than its parent takes the parent's top or left.
    void CenterForm(QWidget* FormX, QWidget* ParentForm = nullptr) const;

    // Puts the window on top at the position stored under its name (keys "X"
    // and "Y" in twips, 0 when missing).
    void FormAlwaysOnTop(QWidget* mForm) const;

    // Sets Enabled on the controls of a container, except those tagged "0"
    // and the buttons cmdFechar and cmdCancelar; nested containers keep their
    // own state and their controls are set when blnRecurseContainers.
    void EnableFrame(QWidget* frmForm, QWidget* fraFrame, bool blnValue, bool blnRecurseContainers,
                     const QVariant& ignorado = {}) const;

    // Enables a control that sits in a container, and each container around
    // it up to, not including, the outermost one.
    void EnableControlContainer(QWidget* xForm, QWidget* xControl) const;

    // The enabled control, not tagged "0", whose name begins with one of the
    // three-letter prefixes in strCtrlNameIncludeLeft3 and whose tab position
    // (its place in the window's focus chain, from 0) lies in the range:
    // Indice 1 the lowest, 2 the highest (never position 0); else none.
    QWidget* GetControlDisponivel(QWidget* frmForm, int16_t TabIndexInicial, int16_t TabIndexFinal, int32_t Indice,
                                  const QString& strCtrlNameIncludeLeft3) const;

    // Columns from (caption, width in twips, alignment 0 left / 1 right /
    // 2 centre) triples; report view, whole-row selection, no sorting or
    // renaming.
    void CreateListViewCol(QTreeWidget* lstView, const QVariantList& aData) const;

    // Whole-row selection.
    void RowListview(QAbstractItemView* hWnd) const;

    // Lets the user choose one option: its 1-based position, 0 on cancel or
    // without options. Also left in ItemEscolhido.
    int16_t Alert(const QString& Titulo, const QStringList& Opcoes) const;

    // Decimais and then Comprimento 18 on the amount controls ("Todos":
    // every control of class Valor) or on the controls of that exact name.
    // Throws std::invalid_argument for a control without those properties.
    void SetCasasDecimaisEmValores(QWidget* xForm, int16_t NumCasas, const QString& ctrlName) const;
    // The same; "Todos" concerns the controls whose names begin with "deci".
    void SetCasasDecimaisEmDecimais(QWidget* xForm, int16_t NumCasas, const QString& ctrlName) const;
    // Minimo, Maximo and (when asked) Valor = Minimo on the integer controls
    // ("Todos": every control of class Inteiro) or on the named ones.
    void SetMinMaxEmInteiros(QWidget* xForm, int16_t Minimo, int16_t Maximo, bool SetValCtrlToMin,
                             const QString& ctrlName) const;

    // The mail addresses the user picks from the contacts, joined by ", ";
    // "" when the user cancelled or the contacts could not be read. The
    // picker is a window of a later layer, which installs itself here when
    // the program starts.
    QString BrowseForOutLookContacts() const;
    using ProcuraContactos = std::function<QString()>;
    static void defineProcuraContactos(ProcuraContactos procura);

private:
    void TeclaTab(QWidget* controlo) const;
    void TeclaShiftTab(QWidget* controlo) const;
};
