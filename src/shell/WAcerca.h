#pragma once

#include <QWidget>

// "Acerca de": the product picture, the maker's contact lines and "Fechar".
// A child window of the main window, at the top-left corner of its working area.
class WAcerca : public QWidget {
    Q_OBJECT
public:
    explicit WAcerca(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
};
