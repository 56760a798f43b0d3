#pragma once

#include <QLabel>
#include <QString>

// A caption showing a file's path. A path longer than the caption is cut in
// the middle of its folder, so that the start of the folder and the whole
// file name stay in view, and the whole path is its tooltip. text() is the whole path; the
// caption's size never follows it.
class RotuloCaminho : public QLabel {
    Q_OBJECT
public:
    explicit RotuloCaminho(QWidget* pai = nullptr);

    // The text as drawn at the caption's present width.
    QString textoMostrado() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QRect areaTexto() const;
};
