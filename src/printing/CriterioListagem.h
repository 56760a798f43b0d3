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
// description, the lookup button and the "all" box, which starts ticked. With
// a caption the caption and the box stand on a line of their own above the
// code, its button and its description.
class CriterioListagem : public QWidget {
    Q_OBJECT

public:
    struct Definicao {
        QString todos = QStringLiteral("Todos"); // caption of the "all" box
        QString botao = QStringLiteral("&1");    // caption of the lookup button
        int comprimento = 20;                    // the code's length
        // The widest code the field shows whole, whatever width the window
        // gives it ("" none: the window's width alone).
        QString amostra;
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
        // Only a field with no characters at all is left unchecked; blanks
        // are prepared and sought.
        bool vazioSemCaracteres = false;
        // The code sought, from the text typed (in place of trimming and
        // `preenche`); a text it changes is written back into the field.
        std::function<QString(const QString& escrito)> prepara;
        // A code not found empties the field as well as its description.
        bool esvaziaInexistente = false;
        // Why a code found is still refused ("" when it is not): the message,
        // the text kept, the description untouched and the focus back.
        std::function<QString(const QString& codigo)> recusa;
        // The code field takes the focus when the box is cleared and after
        // the pick list.
        bool focoNoCodigo = false;
        // The caption of the criterion ("" none).
        QString rotulo;
        // No "all" box: a code is always wanted.
        bool semTodos = false;
        // The pick list's code alone goes into the field (empty when it is
        // cancelled), which takes the focus; the description waits for the
        // leave check.
        bool escolhaSoCodigo = false;
        // A field left blank clears its description (else it is kept).
        bool vazioLimpaDescricao = false;
        // The "all" box only marks: ticking or clearing it disables and clears
        // nothing, and the code is checked when its field is left whatever
        // the box says.
        bool caixaSoMarca = false;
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
    QCheckBox* chkTodos = nullptr; // null without an "all" box
    QLabel* Rotulo = nullptr;      // null without a caption

signals:
    // A typed code was found and its description shown.
    void aceite();

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void mudaTodos(bool todos);
    void pesquisa();

    Definicao d_;
};
