#pragma once

#include "controls/PesquisaTabela.h"
#include "core/Montante.h"
#include "documents/VerificaCodigo.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

// A code field of an entry window (movement type, supplier, heading, cost
// centre, currency) with its pick-list button and its labels. Entering the
// field selects its text; leaving it, every time and however the focus goes,
// checks the code (VerificaCodigo): the field then holds the normalised code
// and the labels what was found, or the check refuses it with its message and
// takes the focus back. Messages and focus moves wait until the focus change
// under way is over (AvisosAdiados). The button opens the shared pick list
// and copies the chosen row in without checking it: leaving the field does.
class CampoCodigo : public QObject {
    Q_OBJECT

public:
    // A pick list: its sort column, caption, table, SQL suffix, fields,
    // column titles and widths.
    struct Pesquisa {
        int colunaOrdem = 1;
        QString titulo;
        QString tabela;
        QString sufixo;
        QStringList campos;
        QStringList titulos;
        QList<int> larguras;
        OpcoesPesquisa opcoes;
    };

    // What the windows that hold these fields do differently.
    struct Opcoes {
        // The post button that the checks switch: enabled by a code that
        // passes, disabled by one refused, hidden by a blocked supplier and
        // shown by the next one. None in the dialogs.
        QPushButton* lancar = nullptr;
        // Width of the code column in the pick list of movement types.
        int larguraTipoPesquisa = 2;
        // A criterion of the documents list: any heading and a blocked
        // supplier pass, and the pick lists of types and suppliers leave out
        // the sign and the situation.
        UsoCodigo uso = UsoCodigo::Lancamento;
        // The heading field offers the user's heading prefix: entering it
        // replaces its text by the prefix, while the user works under one,
        // until a code is chosen from the pick list (which marks the field
        // with Tag "1"). A marked field is entered as it stands.
        bool prefixoRubrica = false;
        // With prefixoRubrica: every entry of the user's replaces the text by
        // the prefix, a code chosen from the pick list included; the field's
        // Tag is the keyboard's alone. The check's own return (after a
        // refusal) and the pick list's are not entries.
        bool prefixoSempre = false;
        // The messages of a code not found and of a code refused, in place
        // of the check's own (empty: the check's).
        QString mensagemInexistente;
        QString mensagemRecusado;
        // A code not found is marked, not refused: no box, and the focus goes
        // where it was going. The field keeps the code normalised (an empty
        // field is looked up as a code of zeros), it and the two labels turn
        // red, the description reads the message and the additional label
        // empties; inexistente() then holds until a code is found, which
        // turns them back. Emptying the field changes neither.
        bool marcaInexistente = false;
        // The pick list of the button, in place of the kind's own.
        std::optional<Pesquisa> pesquisa;
    };

    // What a supplier that passes brings in, each only when given: its
    // currency and its cost centre into their fields, each then checked (in
    // that order); the withholdings button shown for a supplier subject to
    // withholdings; and, for a supplier with requisition commitments, a
    // warning and the button of the viewer (hidden for one without).
    struct SeguimentoFornecedor {
        CampoCodigo* cambio = nullptr;
        CampoCodigo* centroCusto = nullptr;
        QWidget* descontos = nullptr;
        QWidget* cativam = nullptr;
    };

    // `descricao` takes the description, name or title; `adicional` the
    // movement type's sign, the currency's rate or the supplier's taxpayer
    // number (null where the window has none); each a label or a text box.
    // The connection is the window's own and outlives the field.
    CampoCodigo(TipoCodigo tipo, QLineEdit* campo, QPushButton* botao, QWidget* descricao, QWidget* adicional,
                QSqlDatabase& db, Opcoes opcoes, QObject* pai);

    void segue(const SeguimentoFornecedor& seguimento) { seguimento_ = seguimento; }

    // The leave check; true when the code passed. A refusal's message and
    // focus move wait in AvisosAdiados.
    bool verifica();
    // The pick list of the button.
    void pesquisa();
    // Empties the field and its labels.
    void limpa();

    TipoCodigo tipo() const { return tipo_; }
    QLineEdit* campo() const { return campo_; }
    // Currency: the rate its label shows (0 when none).
    Montante taxa() const { return taxa_; }
    // With marcaInexistente: the last code checked was not found.
    bool inexistente() const { return inexistente_; }

signals:
    // A check that passed, with what it found.
    void passou(const VeredictoCodigo& veredicto);
    // A row chosen from the pick list (or the list cancelled) has been
    // copied in.
    void escolhido();

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void recusa(const VeredictoCodigo& v);
    void aceita(const VeredictoCodigo& v);
    void seguimentoFornecedor(const VeredictoCodigo& v);
    void activaLancar(bool activo);
    void entra(Qt::FocusReason razao);
    void marca(bool inexistente);

    TipoCodigo tipo_;
    QLineEdit* campo_;
    QPushButton* botao_;
    QWidget* descricao_;
    QWidget* adicional_;
    QSqlDatabase* db_;
    Opcoes opcoes_;
    SeguimentoFornecedor seguimento_;
    Montante taxa_;
    bool inexistente_ = false;
    bool escolhendo_ = false; // the pick list's row is being copied in
};
