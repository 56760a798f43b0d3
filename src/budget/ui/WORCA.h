#pragma once

#include "budget/LancamentoOrcamento.h"
#include "budget/MovimentosRubrica.h"
#include "budget/ReparticaoOrcamento.h"
#include "core/RegistoCarregado.h"
#include "masterfiles/ConsultaRubrica.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class Edatas;
class Ligacao;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class SelOpta;
class Valor;

// "Introdução de Valores Orçamentais": the budget of the open year, entered
// heading by heading. "&Rubricas" lists the movement headings; "&Introdução"
// takes an entry (date, heading, kind, amount) and splits its amount over
// cost centres, writing one movement per cost centre; "&Histórico" lists the
// movements of the listed heading with its allocations, and deletes them.
class WORCA : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WORCA* abre();
    ~WORCA() override;

    // The headings the list holds, in its order.
    const QList<ConsultaRubrica::Rubrica>& rubricas() const { return rubricas_; }
    // The movements the "&Histórico" list holds, in its order.
    const QList<MovimentosRubrica::Movimento>& movimentos() const { return movimentos_; }
    // Whether a split is under way.
    bool emReparticao() const { return emReparticao_; }

    void filtra();                // "&1 - Filtrar"
    void todos();                 // "&2 - Todos"
    void movimentaCentros();      // "&M o v i m e n t a r ..."
    void adicionaLinha();         // "&Adiciona"
    void removeLinha();           // "&Remove"
    void validaLancamentos();     // "&Validar Lançamentos"
    void transferencia();         // "&Transferência"
    void eliminaMovimento();      // "&Eliminar"
    void historicoMensal();       // "Histórico" of the movements tab

    QTabWidget* SSTab1;

    // "&Rubricas"
    QTableView* DBGrid1;
    QStandardItemModel* Data1;
    QLineEdit* PL_TITULO;
    QLineEdit* PL_CONTA;
    QPushButton* PL_FILTRAR;
    QPushButton* PL_TODOS;
    QPushButton* L_INTRODUCAO;
    QPushButton* L_HISTORICO;
    QPushButton* L_SAIDA;

    // "&Introdução"
    Edatas* L_DATA;
    QLineEdit* l_conta;
    QPushButton* TRES;
    QLabel* TITACONTA;
    SelOpta* l_tipo;
    Valor* l_valorconta;
    QPushButton* Command3;
    QLineEdit* l_ccusto;
    QPushButton* QUATRO;
    QLabel* TITACUSTO;
    Valor* l_valorcusto;
    QPushButton* Command8;
    QPushButton* Command9;
    QListWidget* List1;
    QLabel* saldo;
    QPushButton* L_VALIDAR;
    QPushButton* Transf;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;

    // "&Histórico"
    QLabel* CODCONTA;
    QLabel* NOMCONTA;
    QTableView* DBGrid2;
    QStandardItemModel* Data2;
    QLabel* nomtipo;
    QLabel* nomcusto;
    Valor* TOTINI;
    Valor* TOTREV;
    Valor* ctotini;
    Valor* ctotrev;
    QPushButton* Command1;
    QPushButton* Command10;
    QPushButton* Command2;
    QPushButton* Command4;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WORCA(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    QWidget* constroiRubricas();
    QWidget* constroiIntroducao();
    QWidget* constroiHistorico();

    void mostraRubricas(const QList<ConsultaRubrica::Rubrica>& lista, bool avisaVazia);
    void rubricaMudou();
    void actualizaMovimentos();
    void movimentoMudou();
    void mudaSeparador(int indice);
    void estadoReparticao(bool reparticao);
    void mostraSaldo(Montante valor);
    void recusa(const LancamentoOrcamento::Recusa& r);
    // The heading the list shows as current; none when the list is empty.
    const ConsultaRubrica::Rubrica* rubricaActual() const;
    // The movement the list shows as current; none when it is empty.
    const MovimentosRubrica::Movimento* movimentoActual() const;

    std::unique_ptr<Ligacao> ligacao_;
    QList<ConsultaRubrica::Rubrica> rubricas_;
    QList<MovimentosRubrica::Movimento> movimentos_;
    // The current movement as read when it became current, for its deletion.
    std::optional<RegistoCarregado> carregado_;
    bool emReparticao_ = false;
    LancamentoOrcamento::Entrada entrada_;
    ReparticaoOrcamento reparticao_;
};
