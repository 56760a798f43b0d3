#pragma once

#include <QWidget>

class QToolButton;

// The up-down button beside the date and integer fields: two small arrow
// buttons stacked, as high as the field, that only report their clicks.
class SobeDesce : public QWidget {
    Q_OBJECT
public:
    explicit SobeDesce(QWidget* parent = nullptr);

    QToolButton* Sobe;
    QToolButton* Desce;

signals:
    void sobe();
    void desce();
};
