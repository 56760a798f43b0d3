#pragma once

#include "controls/EscolhaLista.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// A plain list dialog with the choice window's behaviour: "&Selecionar", a
// double click or Enter choose the selected row; "&Cancelar" or Esc choose
// nothing.
class EscolhaListaSimples : public QDialog, public EscolhaLista {
public:
    EscolhaListaSimples();

    QDialog& janela() override { return *this; }
    void limpa() override;
    void acrescenta(const QString& opcao) override;
    void dimensiona(int linhas) override;

    QListWidget* List1 = nullptr;
    QPushButton* GravarG = nullptr;
    QPushButton* CancelarG = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void escolhe();
    void cancela();
};
