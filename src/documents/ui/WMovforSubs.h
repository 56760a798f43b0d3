#pragma once

#include "documents/DocumentoFornecedor.h"
#include "documents/SubsidioDocumento.h"

#include "controls/CampoCodigo.h"

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Lançamento de documentos de Fornecedores": the subsidy data of the
// document being entered (island, municipality and parish by code, the legal
// basis, the publication in the official journal and the purpose). Shown
// modally from the documents window and hidden, not closed, between
// showings: the codes stay; the three lists are read again each time.
class WMovforSubs : public QDialog {
    Q_OBJECT
public:
    // The connection is the caller's and outlives the dialog.
    WMovforSubs(QSqlDatabase& db, QWidget* pai);

    // Shows the dialog; true when it was confirmed ("&Continuar"), false
    // after "Cancelar" or its close box.
    bool ShowForm();
    // The data of the last "&Continuar": what a posting stores.
    const DocumentoFornecedor::Subsidio& confirmado() const { return confirmado_; }
    // The data as the fields hold it.
    DocumentoFornecedor::Subsidio dados() const;

    void Continuar(); // "&Continuar"
    // "Cancelar", and the close box, which counts as it.
    void reject() override;

    bool Confirmado = false;

    QLineEdit* txtIlha;
    QPushButton* cmdIlha;
    QLabel* lblIlha;
    QPushButton* cmdCriarIlha;
    QLineEdit* txtConcelho;
    QPushButton* cmdConcelho;
    QLabel* lblConcelho;
    QPushButton* cmdCriarConcelho;
    QLineEdit* txtFreguesia;
    QPushButton* cmdFreguesia;
    QLabel* lblFreguesia;
    QPushButton* cmdCriarFreg;
    QComboBox* comboEncLegal;
    QComboBox* comboJOF;
    QComboBox* comboFinalidade;
    QPushButton* cmdContinuar;
    QPushButton* Cancelar;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void constroi();
    // The leave check of a code field, and its pick list, which depend on
    // the codes above it.
    CampoCodigo::Veredicto verificaCodigo(SubsidioDocumento::Campo campo, const QString& texto) const;
    DescricaoPesquisa lista(SubsidioDocumento::Campo campo) const;
    void cria(const QString& chave);
    void carregaListas();
    QLineEdit* campoCodigo(SubsidioDocumento::Campo campo) const;
    QLabel* descricaoDe(SubsidioDocumento::Campo campo) const;
    QWidget* campoDe(SubsidioDocumento::Campo campo) const;

    QSqlDatabase* db_;
    DocumentoFornecedor::Subsidio confirmado_;
};
