#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QLineEdit;

// What reaches a line edit other than by a typed key: a paste (ctrl+V,
// shift+Insert, the context menu's Colar, the middle click, paste() from
// code), a drop or an insert() from code. The field's rule says what it then
// holds, before anything reads it, from the text pasted whole (before the
// field's length cut it: taken again from where that paste came from, the
// clipboard, the selection of the middle click or the drop), on one line
// (textoNumaLinha), without the characters no one sees (ehInvisivelCopiado)
// and composed as typed letters are (limpo); by default the field holds that
// text, cut to its length between whole characters.
// A typed key never reaches a rule: what it does stays the field's own, save
// that it is composed with the character before it and goes in whole or not
// at all: a character the field's length has no room for (two UTF-16 units
// where one place is left) is refused as a key in a full field is, never
// stored cut in half. So is an input method's text.
// A paste into a full field, which Qt takes nothing of, is the field's too
// when it begins with an accent that composes with the letter before the
// cursor: the composed letter takes that letter's place.
//
// Which line edits are watched: every one the program shows
// (segueTodasAsLinhas), save those with a validator or an input mask, which
// keep Qt's own handling unless they ask for a watcher themselves (the amount
// fields, a cell editor with ValidadorEscrita). Text set from code
// (setText) is never watched: what code sets is the code's to check. So a
// watched line edit holds no line break nor tab that was pasted into it.
class Colagem : public QObject {
    Q_OBJECT

public:
    // One paste.
    struct Texto {
        QString antes;         // the field's text before it
        qsizetype inicio = 0;  // the part of `antes` it replaced: [inicio, fim)
        qsizetype fim = 0;
        QString colado;        // what was pasted, whole and on one line
        int limite = 32767;    // the field's length

        // `antes` with its part replaced by `parte`.
        QString com(const QString& parte) const { return antes.left(inicio) + parte + antes.mid(fim); }
        // Characters the part may take within the field's length.
        qsizetype espaco() const { return limite - (antes.size() - (fim - inicio)); }
        // Nothing but blanks pasted (ehBrancoCopiado): over a selection it
        // takes it away, as Delete does.
        bool nada() const;
    };

    // What the field makes of a paste.
    struct Resposta {
        enum class Accao { Mostra, Recusa, Feita };
        Accao accao = Accao::Feita;
        QString texto;        // Mostra: what the field holds, the cursor at `cursor`
        qsizetype cursor = 0;
        QString mensagem;     // Recusa: why; the field holds again what it held

        static Resposta mostra(QString texto, qsizetype cursor);
        static Resposta recusa(QString mensagem);
        // The rule set the field itself.
        static Resposta feita() { return {}; }
    };
    using Regra = std::function<Resposta(const Texto&)>;

    // The watcher of the line edit, made at the first call.
    static Colagem* de(QLineEdit* linha);
    // The field's own rule, in place of the default (Colagem::linha).
    void defineRegra(Regra regra) { regra_ = std::move(regra); }

    // The rules of the fields of text: a line, cut to the field's length as
    // a paste always was; a code, without the blanks around it, as its check
    // reads a typed one, before the field's length cuts it.
    static Resposta linha(const Texto& t);
    static Resposta codigo(const Texto& t);

    // True while a typed key or an input method's text is delivered to the
    // field: what changes it then is typing, not a paste.
    bool aEscrever() const { return teclado_; }

    // A pasted text as a refusal quotes it: «…», shortened when long.
    static QString citado(const QString& colado);

    // A pasted text as every field takes it: without the characters no one
    // sees (ehInvisivelCopiado), and composed to Unicode's NFC, as typed
    // letters come: a letter followed by its accent apart, as PDFs and other
    // systems copy them, becomes the accented letter, which a typed code or
    // a search then finds.
    static QString limpo(const QString& colado);

    // `t` with its pasted text composed with the character before it when
    // it begins with marks of that character: an accent on its own, after
    // the letter it belongs to, makes one character with it, as a typed
    // accent does. `colado` then begins with that character, and `inicio`
    // is where it stands; otherwise `t` as it was.
    static Texto comAnterior(Texto t);

    // From now on every line edit of the program takes pastes on one line,
    // from its first showing; one with a validator or an input mask keeps
    // its own rule. The application object calls it once.
    static void segueTodasAsLinhas(QObject* aplicacao);

signals:
    // A change the user typed (a key, or an input method's text).
    void digitado();

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    struct Estado {
        QString texto;
        int cursor = 0;
        int selInicio = -1; // -1: nothing selected
        int selTamanho = 0;
    };

    explicit Colagem(QLineEdit* linha);
    Estado actual() const;
    bool escrito(QEvent* evento);
    void editado();
    void recusado();
    Texto colagem(const Estado& antes) const;
    void aplica(const Resposta& r, const Estado& antes);

    QLineEdit* linha_;
    Regra regra_;
    Estado estado_;      // as the field was after its last change
    // Where the text of the paste under way came from.
    enum class Fonte { Area, Seleccao, Largada };
    QString textoDe(Fonte fonte) const;

    bool teclado_ = false; // a typed key or text is being delivered
    Fonte fonte_ = Fonte::Area;
    QString largado_;    // the text of the drop under way
    bool aTratar_ = false;
};
