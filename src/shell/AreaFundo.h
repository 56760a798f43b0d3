#pragma once

#include <QMdiArea>
#include <QPixmap>

// The working area of the main window: grey, with the background picture
// centred behind every child window. Drawn by the area itself, the picture
// can never come in front of a child.
class AreaFundo : public QMdiArea {
    Q_OBJECT
public:
    explicit AreaFundo(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QPixmap imagem_;
};
