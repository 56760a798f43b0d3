#pragma once

#include <QWidget>

// Stands for a window that is not built yet: its caption and its one line say
// that the option is not available.
class JanelaPorFazer : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPorFazer(const QString& legenda, QWidget* parent = nullptr);
};
