#pragma once

#include "core/DescricaoPesquisa.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class FiltroSaida;
class QLineEdit;
class QPushButton;
class QWidget;

// A code field of an entry window with its pick-list button and its labels.
// Entering the field selects its text; leaving it, every time and however
// the focus goes (FiltroSaida), runs the window's check of the code: the
// field then holds the code as the check gives it back and the labels what
// it found, or the check refuses it with its message and the focus goes
// back to the field. Messages and focus moves wait until the focus change
// under way is over (AvisosCampo). A code pasted with blanks around it is
// taken without them (Colagem::codigo). The button opens the pick list and
// copies the chosen row in without checking it: leaving the field does.
class CampoCodigo : public QObject {
    Q_OBJECT

public:
    // What the check of a typed code found.
    struct Veredicto {
        enum class Resultado {
            Vazio,       // nothing to check: no message, the field as it is
            Inexistente, // no such code
            Recusado,    // found, but not usable here
            Aceite,
        };
        Resultado resultado = Resultado::Vazio;
        QString codigo;   // what the field holds afterwards (unless Vazio)
        QString mensagem; // why it was refused
        // What each label shows afterwards; none: it keeps what it showed.
        std::optional<QString> descricao;
        std::optional<QString> adicional;
        // What else the verdict does, once the field and labels show it
        // and before its message is queued.
        std::function<void()> seguimento;

        bool aceite() const { return resultado == Resultado::Aceite; }
    };
    // The check of the typed text. It may throw (ErroBD): the error is then
    // shown as a refusal would be, and the field stays as it is.
    using Verificacao = std::function<Veredicto(const QString& texto)>;

    // What entering the field offers while the user works under a heading
    // prefix (ActivaBaseUtilizador): nothing (the text is selected); the
    // prefix in place of the text, until a code is chosen from the pick
    // list (which marks the field with Tag "1") and never on coming back
    // from a box or another window; or the prefix, trimmed, in an empty
    // field, the cursor at its end; or the prefix in place of the text on
    // every entry, a code chosen from the pick list included (the Tag is
    // the keyboard's alone), coming back from a box, another window, the
    // check's own refusal or the pick list aside.
    enum class Prefixo { Nenhum, Substitui, SeVazio, Sempre };

    struct Opcoes {
        Prefixo prefixo = Prefixo::Nenhum;
        // The pick list of the button; `listaActual`, when set, gives it
        // at the time of the click instead (a list that depends on other
        // fields).
        DescricaoPesquisa lista;
        std::function<DescricaoPesquisa()> listaActual;
        // What the chosen row of the pick list fills, in place of the
        // field (its column 1), the description (2) and the second label (3).
        std::function<void(const QStringList& linha)> escolhida;
        // A code not there is marked, not refused: no box, and the focus
        // goes where it was going. The field, the description and the second
        // label turn red, the description reads the check's message and the
        // second label empties; inexistente() then holds until a code
        // passes, which turns them back. Emptying the field changes neither.
        bool marcaInexistente = false;
    };

    // The labels are labels or text boxes (what shows a `text`). Any of the
    // button and the labels may be null; a null check checks nothing.
    CampoCodigo(QLineEdit* campo, QPushButton* botao, QWidget* descricao, QWidget* adicional, Verificacao verificacao,
                Opcoes opcoes, QObject* pai);

    // The leave check; true when the code passed. A refusal's message and
    // focus move wait in AvisosCampo.
    bool verifica();
    // The pick list of the button.
    void pesquisa();
    // Empties the field and its labels.
    virtual void limpa();

    QLineEdit* campo() const { return campo_; }
    QWidget* descricao() const { return descricao_; }
    QWidget* adicional() const { return adicional_; }
    // With marcaInexistente: the last code checked was not there.
    bool inexistente() const { return inexistente_; }

signals:
    // A check that passed, with what it found.
    void passou(const CampoCodigo::Veredicto& veredicto);
    // A row chosen from the pick list (or the list cancelled) has been
    // copied in and the field has the focus back.
    void escolhido();

protected:
    // Puts a text into a label or a text box; null: nothing.
    static void poeTexto(QWidget* w, const QString& texto);

private:
    void entra(Qt::FocusReason razao);
    void marca(bool inexistente);

    QLineEdit* campo_;
    QPushButton* botao_;
    QWidget* descricao_;
    QWidget* adicional_;
    Verificacao verificacao_;
    Opcoes opcoes_;
    bool inexistente_ = false;
    bool escolhendo_ = false; // the pick list's row is being copied in
};
