#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One selection criterion of a report window: the code field, its
// description, the lookup button and the "all" box, which starts ticked.
class CriterioListagem : public QWidget {
    Q_OBJECT

public:
    struct Definicao {
        QString todos = QStringLiteral("Todos"); // caption of the "all" box
        QString botao = QStringLiteral("&1");    // caption of the lookup button
        int comprimento = 20;                    // the code's length
        int preenche = 0;                        // fixed width padded with "0" (8 suppliers, 3 families)
        QString inexistente;                     // "Fornecedor Inexistente !"
        QString naoDefinido;                     // "Centro de custo não definido...!"
        // The description of a code, or none when the table has no such code.
        std::function<std::optional<QString>(const QString& codigo)> procura;
        // The pick list: the code chosen, or none.
        std::function<std::optional<QString>()> pesquisa;
        // Whether a typed code is checked against its table on leaving it.
        bool verificaAoSair = true;
        // A pick list whose code and description go into the boxes as they
        // are, both empty when it is cancelled (in place of `pesquisa`).
        std::function<std::pair<QString, QString>()> escolhe;
    };

    explicit CriterioListagem(Definicao definicao, QWidget* pai = nullptr);

    bool todos() const;
    QString codigo() const;
    // What the page header prints: "*" for all, else the code.
    QString valorCabecalho() const;
    // False, after telling the user, when a code is wanted and missing.
    bool valida();
    // Checks the typed code against its table; false when it is not there.
    bool verificaCodigo();

    QLineEdit* Codigo = nullptr;
    QLabel* Descricao = nullptr;
    QPushButton* cmdPesquisa = nullptr;
    QCheckBox* chkTodos = nullptr;

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void mudaTodos(bool todos);
    void pesquisa();

    Definicao d_;
};
