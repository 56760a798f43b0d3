#pragma once

#include "requisitions/AcertoReqTrans.h"

#include <QHash>
#include <QWidget>

#include <memory>

class CListViewManager;
class Ligacao;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Rectificação de Fornecedores", the supervisor's repair of transport
// requisitions: on one tab a supplier code for the requisitions saved
// without one, chosen by the name each keeps; on the other the commitment
// numbers that hold more than one row, and the deletion of a row of them.
class frmAcertaReqTrans : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static frmAcertaReqTrans* abre();
    ~frmAcertaReqTrans() override;

    void cmdCarregar_Click();
    // The suppliers of the requisition's name, or all of them.
    void lvwReq_ItemClick(QTreeWidgetItem* item);
    void cmdAcerta_Click();
    void cmdGravar_Click();
    void cmdCarregar1_Click();
    void cmdEli_Click();

    QTabWidget* SSTab1;
    QTreeWidget* lvwReq;
    QTreeWidget* lvwFor;
    QPushButton* cmdCarregar;
    QPushButton* cmdAcerta;
    QPushButton* cmdGravar;
    QTreeWidget* lvwMovFor;
    QPushButton* cmdCarregar1;
    QPushButton* cmdEli;
    QPushButton* cmdFechar;

    // Field names of the lists' columns.
    static inline const QString CampoNumero = QStringLiteral("Numero");
    static inline const QString CampoNome = QStringLiteral("Nome");
    static inline const QString CampoCodigo = QStringLiteral("Codigo");
    static inline const QString CampoRecord = QStringLiteral("Record");

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit frmAcertaReqTrans(std::unique_ptr<Ligacao> ligacao);
    QWidget* constroiRequisicoes();
    QWidget* constroiRepetidos();
    // Reads the repeated rows again; says so when there are none, if asked.
    void carregaRepetidos(bool avisaVazia);

    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<CListViewManager> gestorReq_;
    std::unique_ptr<CListViewManager> gestorFor_;
    std::unique_ptr<CListViewManager> gestorMovFor_;
    // The rows of the repeated list as read, by record: a deletion goes only
    // while its row is still so.
    QHash<qint64, AcertoReqTrans::Movimento> repetidos_;
    // The requisition whose suppliers lvwFor shows; none after a load.
    QTreeWidgetItem* mostrado_ = nullptr;
    bool carregando_ = false;
};
