#pragma once

#include <QPlainTextEdit>

class QMimeData;

// A multi-line text box whose text is stored (a line's description, remarks,
// the notes of a form). What is pasted or dropped into it goes in as into a
// line edit (Colagem::limpo: without the characters no one sees, composed,
// an accent with the letter before it too), its line breaks kept; a tab
// becomes a blank where Tab moves on from the box, as there no tab can be
// typed. What is typed, and text set from code, are the box's own. Qt hands
// every paste and drop (the paste keys, the context menu, the middle button,
// paste() from code) to insertFromMimeData, which only the box itself can
// take over: a watcher from outside cannot tell a paste from text set by
// code.
class CaixaMultilinha : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // The text as the box shows it and stores it, its lines joined by "\n":
    // toPlainText() turns every no-break space into a blank, which the box
    // holds and shows as it was typed or pasted.
    QString texto() const;

protected:
    void insertFromMimeData(const QMimeData* fonte) override;
};
