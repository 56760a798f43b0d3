#pragma once

#include "controls/CaixaMultilinha.h"
#include "sheets/TextoFolha.h"

#include <QDialog>

#include <memory>
#include <optional>

class Ligacao;
class QLineEdit;
class QPushButton;

// "Observações especiais de Folha de Pagamento": the special text of one
// sheet, typed line by line in txtLinha or edited in Texto. It reads the
// text once, when it opens, and writes only on "&Gravar".
class WFolhaTexto : public QDialog {
    Q_OBJECT
public:
    // Shows the editor modally for the sheet; nothing opens, after the error
    // message, when the text cannot be read.
    static void mostra(QWidget* pai, const QString& xFolha);

    WFolhaTexto(std::unique_ptr<Ligacao> ligacao, TextoFolha lido, QWidget* pai = nullptr);
    ~WFolhaTexto() override;

    void cmdInserir_Click();
    void Gravar_Click();

    QLineEdit* txtLinha;
    QPushButton* cmdInserir;
    CaixaMultilinha* Texto;
    QPushButton* Gravar;
    QPushButton* Cancelar;

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    std::unique_ptr<Ligacao> ligacao_;
    TextoFolha lido_;
};
