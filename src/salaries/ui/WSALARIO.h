#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class Edatas;
class GrelhaSalarios;
class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Valor;

// "Entrada de movimentos de Salários": every salary posting of the year in a
// read-only grid, new postings entered and registered, a pending one deleted.
class WSALARIO : public QWidget {
    Q_OBJECT

public:
    // The window with its own connection; null, after the error message,
    // when the database cannot be opened.
    static WSALARIO* abre();
    ~WSALARIO() override;

    // Browsing the grid, or entering a new posting.
    enum class Modo { Consulta, Entrada };
    Modo modo() const { return modo_; }

    void novo_Click();
    void registar_Click();
    void eliminar_Click();
    void cancelar_Click();

    QTableView* DBGrid1;
    Edatas* L_DATA;
    QLineEdit* L_CONTA;
    QLineEdit* L_CCUSTO;
    Valor* L_VALOR;
    QPushButton* registar;
    QPushButton* novo;
    QPushButton* eliminar;
    QPushButton* cancelar;
    QPushButton* saida;
    QLabel* L_TITULO;
    QPushButton* UM;
    QPushButton* DOIS;
    QLabel* L_DCCUSTO;
    QLineEdit* l_observa;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WSALARIO(std::unique_ptr<Ligacao> ligacao);
    void defineModo(Modo modo);
    // Reads the grid again, the given record (else the first) current.
    void carregaGrelha(std::optional<qint64> record = std::nullopt);
    void mostraActual(); // the grid's current posting into the fields

    std::unique_ptr<Ligacao> ligacao_;
    GrelhaSalarios* grelha_;
    Modo modo_ = Modo::Consulta;
};
