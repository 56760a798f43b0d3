#pragma once

#include <QLabel>
#include <QString>

// A one-line caption whose size never follows its text: as wide as the layout
// makes it (at least its least width), so that a long text shown in it moves
// nothing around it. A text longer than the caption is cut with "…" and shown
// whole in its tooltip.
class RotuloFixo : public QLabel {
    Q_OBJECT
public:
    explicit RotuloFixo(QWidget* pai = nullptr);

    // The text as drawn at the caption's present width.
    virtual QString textoMostrado() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

    // Where the text is drawn.
    QRect areaTexto() const;
};
