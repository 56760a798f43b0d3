#pragma once

#include "core/Montante.h"
#include "documents/CalculosDocumento.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;
class Valor;

// "Descontos": the withholding of the document being entered, worked out on
// the document's value (before the exchange rate). Modeless: the user goes
// back to the entry window with it open; "Aceitar" hides it and keeps its
// values for the posting. Its base is the document's value again each time
// it becomes the active window.
class WDescontos : public QDialog {
    Q_OBJECT
public:
    // `valorDocumento` reads the entry window's document value.
    WDescontos(std::function<Montante()> valorDocumento, QWidget* pai);

    void Calcular(); // "Calcular"
    void Aceitar();  // "Aceitar"

    // The TipoDesconto (1 to 4) of the selected kind; 0 when none is.
    int tipoSeleccionado() const;
    CalculosDocumento::Arredondamento arredondamento() const;

    QListWidget* SelDesc;
    Valor* Incide;
    Valor* DescP;
    Valor* DescV;
    QRadioButton* Normal;
    QRadioButton* Excesso;
    QRadioButton* Defeito;
    QRadioButton* SemArre;
    QPushButton* Command2;
    QPushButton* Command3;

public slots:
    // It has no close box: only "Aceitar" puts it away.
    void reject() override {}

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void actualizaBase();

    std::function<Montante()> valorDocumento_;
};
