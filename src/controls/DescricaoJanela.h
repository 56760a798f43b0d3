#pragma once

#include "controls/Dialogo.h"
#include "core/DescricaoTabela.h"
#include "core/RegistoCarregado.h"
#include "core/RegrasTabela.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

// Everything a maintenance window states about itself; the one component
// (JanelaTabela) does the rest. Texts are the window's own and
// are shown as they stand.
struct DescricaoJanela {
    // How a field selects its text when it gets the focus.
    enum class Entrada {
        Nenhuma,
        Sel,            // the whole text (EDiv::Sel)
        SeleccionaTexto // the whole text unless it is blank
    };

    // A field of the row, in the order of the keyboard moves; the first is
    // the code. Fields with the same frame caption on the same row of frames
    // share the frame.
    struct Campo {
        QString controlo; // the control's name (l_codigo, ...)
        QString coluna;
        QString moldura;  // caption of its frame
        int tamanho = 0;  // most characters typed
        int linha = 0;    // row of frames, from the top
        bool aoLado = false; // beside the previous field of its frame, else under it
        QString marca;    // a check box with this caption (a 0/1 column), else a text box
        Entrada entrada = Entrada::Nenhuma;
        // The check box that lets this field be typed into: it follows the
        // other fields only while the box is ticked, and is emptied when the
        // user unticks it.
        QString dependeDe;

        // The kind of control, when not a check box (marca). Every kind is
        // read from and written to the row like a text box.
        enum class Tipo {
            Texto,        // a one-line text box
            Valor,        // an amount (exchange rates)
            Multilinha,   // remarks of several lines: Enter makes a new line
                          // and an apostrophe stays one (outside ControlEnter)
            ListaTabela,  // a list over the table `lista`: shows DESCRICAO,
                          // stores CODIGO; nothing chosen reads as Null
            Opcoes        // an option list (SelOpta) with the entries `lista`
        };
        Tipo tipo = Tipo::Texto;
        QString lista{};
        // Without the tag: Enter and Esc keep their own meaning in it.
        bool semTag = false;
        // "&Novo" leaves the control showing what it showed.
        bool mantemNoNovo = false;
        // An option list that writes back a stored key none of its entries
        // has, unless the user picks one, and keeps its entry when no row or
        // an empty key is shown (movement types). Otherwise a Null, empty or
        // unknown key shows the first entry.
        bool guardaChaveDesconhecida = false;
    };

    struct Coluna {
        QString coluna;
        QString titulo;
    };

    // The row current after "&Cancelar", in the list read again.
    enum class AposCancelar { Ultima, Primeira };

    DescricaoTabela tabela;
    QString titulo;
    QList<Campo> campos;
    QList<Coluna> grelha;
    // The field that gets the focus in a change (empty: the second).
    QString campoAlteracao;

    // The message refusing a typed code at "&Registar", "" when it is fine.
    std::function<QString(const QString&)> verificaCodigo;
    // The usual check: a code of blanks only is refused with the message.
    static std::function<QString(const QString&)> codigoPreenchido(const QString& mensagem)
    {
        return [mensagem](const QString& codigo) { return codigo.trimmed().isEmpty() ? mensagem : QString(); };
    }
    // Rewrites the code when its field is left, and again at "&Registar".
    std::function<QString(const QString&)> preencheCodigo;

    QString vazioAlterar;  // "&Alterar" on an empty table
    QString vazioEliminar; // "&Eliminar" on an empty table
    QString recusa;        // a referencing row exists

    bool novoAposGravar = false; // a stored new row starts another at once
    AposCancelar aposCancelar = AposCancelar::Ultima;
    QString legendaSaida = QStringLiteral("&Saida");

    // Size of the grid, in twips.
    int larguraGrelha = 6900;
    int alturaGrelha = 2600;

    // Added for the exchange-rate, movement-type and cost-centre windows.
    // Runs once the fields exist, before the first row is shown (the number
    // of decimals of the amount fields).
    std::function<void(QWidget* janela)> preparaCampos;
    // The window keeps its close box; closing it drops a pending edit.
    bool caixaFechar = false;
    // The grid carries no tag: Enter and Esc keep their own meaning in it.
    bool grelhaSemTag = false;
    // The message refusing the typed code when the code field is left ("":
    // fine); the focus then goes back to the field.
    std::function<QString(const QString&)> verificaAoSair;

    // The place windows (islands, municipalities, parishes).

    // "&Novo" puts the table's next code (RegrasTabela::proximoCodigo, within
    // the parent rows) in the code field, selected so that typing replaces
    // it, or not.
    bool propoeCodigo = false;
    bool propostaSeleccionada = false;
    // A new code already stored within the parent rows is refused with this
    // message (critical icon) before anything is written; empty: only the
    // table's unique key refuses it.
    QString duplicado;
    // The refusal of a deletion per reference of the table, in its order,
    // shown with iconeRecusa; a reference without one gets `recusa`.
    QStringList recusas;
    Dialogo::Icone iconeRecusa = Dialogo::Icone::Nenhum;

    // A grid of parent rows above the fields (an island; a municipality of
    // it): its current row scopes the rows listed, the next code, the
    // duplicate check and the parent columns a new row is stored with. Each
    // grid lists its table within the parents above it, so its table's scope
    // columns carry the names of those parents' columnaAmbito.
    struct Pai {
        DescricaoTabela tabela;
        QString moldura;      // caption of its frame
        QList<Coluna> grelha;
        QString colunaAmbito; // the scope column its current row's code fills
        QString semActual;    // "&Novo" or "&Registar" with no current row here
    };
    QList<Pai> pais;
    int alturaGrelhaPai = 1100; // in twips

    // Multi-page forms, searches and extra steps (supplier file, chart of
    // headings). Hooks that need the window's own controls are set by its
    // constructor (JanelaTabela::descricaoJanela()).

    // The window lays out its fields and the grid itself (on the pages of a
    // QTabWidget, say): the component makes their controls without frames and
    // lays out only its row of buttons. A control given the focus by the
    // component shows the page that holds it.
    bool disposicaoPropria = false;
    // Run at the end of "&Novo", the new row's fields emptied and focused.
    std::function<void()> aoNovo;
    // Run when the user leaves the code field of a new row (after
    // preencheCodigo), not when the window merely loses the activation.
    std::function<void()> aoSairCodigo;
    // The checks of "&Registar" that follow the code's, given the values of
    // the fields by column: false stops it, the hook having told the user and
    // placed the focus.
    std::function<bool(const QVariantMap& valores)> verificaRegisto;
    // The field focused by "&Alterar" (none, or null: campoAlteracao).
    std::function<QWidget*()> focoAlteracao;
    // Run after the fields have shown a row, or been emptied.
    std::function<void()> aposMostrar;

    // A list whose rows are created and changed in a modal dialog of the
    // window's own, with its own rules and rights (users).

    // The rows shown as icons (ListView1): the picture `icone` with the text
    // of this column under it, in place of the grid; a double click on an
    // entry is "&Alterar". Empty: the grid.
    QString colunaIcone;
    QString icone;
    // The order of the rows listed, the program's own text after ORDER BY,
    // for a window without parent grids (empty: the code).
    QString ordem;
    // The list is read with no row current, and "&Alterar" and "&Eliminar"
    // with no row selected show this message. Empty: they take the current
    // row, or the first.
    QString semSeleccao;
    // The buttons of the row by name (novo, alterar, registar, eliminar,
    // cancelar, saida), in their order; one left out is not shown. Empty:
    // all six in that order.
    QStringList botoes;
    QString legendaNovo = QStringLiteral("&Novo");
    QString legendaAlterar = QStringLiteral("&Alterar");
    // "&Novo" and "&Alterar" run this in place of the window's fields, given
    // the row loaded for a change (none for a new row); the list is read
    // again when it returns. It shows the dialog, which writes the row.
    std::function<void(const std::optional<RegistoCarregado>& registo)> editor;
    // Checks before "&Novo", "&Alterar" and "&Eliminar" begin (the last two
    // given the row as listed): false stops the step, the hook having told
    // the user.
    std::function<bool()> verificaNovo;
    std::function<bool(const QSqlRecord& linha)> verificaAlteracao;
    std::function<bool(const QSqlRecord& linha)> verificaEliminacao;
    // The question before a deletion, given the row as listed (none:
    // "Confirma a eliminação ? "), and its button.
    std::function<QString(const QSqlRecord& linha)> perguntaEliminacao;
    QString legendaConfirma = QStringLiteral("Confirm&a");
    // Deletes the row as listed in place of the table's rule, answering as
    // the rule does.
    std::function<RegrasTabela::Eliminacao(const QSqlRecord& linha)> eliminacao;
    // Said when the row of "&Alterar" or "&Eliminar" was deleted meanwhile.
    QString desaparecido = QStringLiteral("Este registo já não existe: foi eliminado entretanto.");
    Dialogo::Icone iconeDesaparecido = Dialogo::Icone::Nenhum;
};
