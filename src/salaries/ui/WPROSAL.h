#pragma once

#include "salaries/FolhaSalarios.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class Edatas;
class GrelhaSalarios;
class Ligacao;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QTableView;
class Valor;

// "Processamento de folhas de Ordenados": a salary sheet is built here from
// the pending salary postings, each checked against the budget as it joins,
// and closed under a new number; a closed sheet is found again by its number
// or from the pick list, shown, and may be deleted.
class WPROSAL : public QWidget {
    Q_OBJECT

public:
    // The window with its own connection; null, after the error message,
    // when the database cannot be opened.
    static WPROSAL* abre();
    ~WPROSAL() override;

    // The window's states: as opened, emptied, building a new sheet, showing
    // a closed one.
    enum class Estado { Carregada, Vazia, Nova, Fechada };
    Estado estado() const { return estado_; }
    // Double-clicks add and remove lines only while it is true.
    bool edicao() const { return edicao_; }

    // The sheet's lines, in the order added.
    const std::vector<FolhaSalarios::Linha>& linhas() const { return linhas_; }

    void nova_Click();
    void l_numero_LostFocus(); // pads the number and loads it
    void L_ACCAO_Click();      // loads a closed sheet by its number
    void Adicionar_Click();
    void remover_Click();
    void Encerrar_Click();
    void pesca_Click();
    void Eliminar_Click();
    void Cancelar_Click();

    QPushButton* nova;
    QLineEdit* l_numero;
    QPushButton* pesca;
    Edatas* L_DATA;
    QLabel* l_conta;
    QLabel* l_titulo;
    QLabel* l_ccusto;
    QLabel* l_dccusto;
    QLabel* l_observa;
    QTableView* DBGrid1;
    QListView* LISTA1;
    Valor* L_VALOR;
    QPushButton* Adicionar;
    QPushButton* remover;
    QPushButton* Encerrar;
    QPushButton* Eliminar;
    QPushButton* Cancelar;
    QPushButton* saida;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WPROSAL(std::unique_ptr<Ligacao> ligacao);
    void defineEstado(Estado estado);
    void carregaGrelha(const FolhaSalarios::Consulta& consulta);
    void mostraActual(); // the grid's current posting into the detail fields
    void mostraLinhas(); // the lines into LISTA1 and their total
    std::optional<FolhaSalarios::Linha> linhaDaGrelha() const;
    std::vector<qint64> records() const;

    std::unique_ptr<Ligacao> ligacao_;
    GrelhaSalarios* grelha_;
    QStringListModel* textos_;
    std::vector<FolhaSalarios::Linha> linhas_;
    Estado estado_ = Estado::Carregada;
    bool edicao_ = false;
};
