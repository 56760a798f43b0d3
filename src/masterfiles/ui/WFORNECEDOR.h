#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;
class QLabel;
class QLineEdit;
class QTabWidget;

// "Ficheiro de Fornecedores": the suppliers on three pages (the search and
// the list, the supplier's fields, the remarks), over the maintenance
// component. A new supplier is offered the code after the highest; one in use
// by a document or a requisition cannot be deleted.
class WFORNECEDOR : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WFORNECEDOR* abre();

    // Its own buttons' steps.
    void Pesquisa();
    void Todos();
    void EscolhePostal();

    QTabWidget* SSTab1;
    QLineEdit* pescanome;
    QLineEdit* pescacont;
    QPushButton* Pesquisar;
    QPushButton* todos;
    QPushButton* Command1; // the postal-code pick list
    QLabel* DescPost;

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WFORNECEDOR(std::unique_ptr<Ligacao> ligacao);

    QWidget* montaPesquisa();
    QWidget* montaFicha();
    QWidget* montaObservacoes();
    void ordenaTeclado();

    void propoeCodigo();
    void verificaCodigoExistente();
    bool verificaRegisto(const QVariantMap& valores);
    void mostraDescPost();
    QLineEdit* texto(const QString& nome) const;
};
