#pragma once

#include "commitments/CativosManuais.h"
#include "controls/ModeloConsulta.h"

#include <QWidget>

#include <memory>
#include <optional>

class Ligacao;
class QPushButton;
class QTableView;

// "Cativar / Executar no Orçamento": the manual budget commitments of the
// year, added, altered, deleted and searched here, with the availability
// note of one of them. A commitment a payment sheet holds is only shown.
class WCativaVerbas : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection; null, after the error message,
    // when the database cannot be opened.
    static WCativaVerbas* abre();
    ~WCativaVerbas() override;

    void Adicionar();
    void Alterar();
    void Eliminar();
    void Pesquisar();
    void Refresh();
    void Imprimir();

    // Reads the list again with the query in force.
    void carregaLista();
    const CativosManuais::Consulta& consulta() const { return consulta_; }

    QTableView* DBGrid1;
    ModeloConsulta* rstMovFor;
    QPushButton* cmdAdicionar;
    QPushButton* cmdAlterar;
    QPushButton* cmdEliminar;
    QPushButton* cmdPesquisar;
    QPushButton* Command1;
    QPushButton* cmdImprimir;
    QPushButton* Fechar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WCativaVerbas(std::unique_ptr<Ligacao> ligacao);
    std::optional<int> linhaActual() const;
    QVariant campo(int linha, const char* nome) const;

    std::unique_ptr<Ligacao> ligacao_;
    CativosManuais::Consulta consulta_;
};
