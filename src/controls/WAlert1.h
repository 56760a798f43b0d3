#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QPushButton;
class QTreeWidget;

// The pick-one-from-a-list box. Its dialog result is the 1-based position of
// the chosen row, 0 when the user cancelled; escolhe() leaves it in
// ItemEscolhido.
//
//     WAlert1 w;
//     w.defineTitulo("Imprimir");
//     w.defineOpcoes({"Ecrã", "Impressora"});
//     int16_t n = w.escolhe();   // also in ItemEscolhido
class WAlert1 : public QDialog {
    Q_OBJECT
public:
    explicit WAlert1(QWidget* parent = nullptr);

    void defineTitulo(const QString& titulo);
    // Replaces the rows with one per option, in order, selects the first and
    // sizes the list to the rows and the window around it.
    void defineOpcoes(const QStringList& opcoes);

    // Shows the box modally through the program's dialog door, sets
    // ItemEscolhido and returns it.
    int16_t escolhe();

    QTreeWidget* List1;
    QPushButton* GravarG;
    QPushButton* CancelarG;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objecto, QEvent* e) override;

private:
    void selecionar();
    void selecionaPrimeira();
};
