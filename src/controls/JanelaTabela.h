#pragma once

#include "controls/DescricaoJanela.h"
#include "core/FiltroTabela.h"
#include "core/RegistoCarregado.h"
#include "core/RegrasTabela.h"

#include <QList>
#include <QWidget>

#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class Ligacao;
class ModeloRegistos;
class QAbstractItemView;
class QListWidget;
class QPushButton;
class QSqlRecord;
class QTableView;

// The maintenance window of a table: the fields of the current row over a
// read-only grid of the whole table in code order, and the buttons "&Novo",
// "&Alterar", "&Registar", "&Eliminar", "&Cancelar" and the exit button. Each
// window is this component set up by its description; one may show its rows
// as icons and edit them in a dialog of its own (users).
//
// States: browse (consulta), new and change. The grid and "&Novo",
// "&Alterar", "&Eliminar" and the exit button work in browse only; the fields
// and "&Registar" and "&Cancelar" in new and change; the code is typed in new
// only, so a stored row's code never changes. The grid cannot move under a
// pending edit. A change writes the row back only if it is still as it was
// when "&Alterar" read it.
class JanelaTabela : public QWidget {
    Q_OBJECT
public:
    enum class Estado { Consulta = 0x1, Novo = 0x2, Alteracao = 0x4 };
    Q_DECLARE_FLAGS(Estados, Estado)

    ~JanelaTabela() override;

    Estado estado() const { return estado_; }

    // A field by its control name; null when there is none.
    QWidget* campo(const QString& controlo) const;
    QWidget* campoCodigo() const;

    // The row current in the grid, -1 when the table is empty.
    int linhaActual() const;
    int linhas() const;

    // Adds a control to the table of enabled controls, or replaces its entry
    // there: it is enabled in the given states, and only while the condition
    // (when given) holds.
    void defineActivo(QWidget* controlo, Estados estados, std::function<bool()> condicao = {});
    // Applies that table to the state the window is in.
    void aplicaEstado();

    // The buttons' steps.
    void Novo();
    void Altera();
    void Regista();
    void Elimina();
    void Cancela();
    void Sai();

    QTableView* DBGrid1;
    QListWidget* ListView1 = nullptr; // in place of the grid, when the rows are icons
    QPushButton* novo;
    QPushButton* alterar;
    QPushButton* registar;
    QPushButton* eliminar;
    QPushButton* cancelar;
    QPushButton* saida;

    // Multi-page forms and searches (supplier file, chart of headings).
    // Gives the control the focus, first showing the page of a tab widget
    // that holds it.
    void foca(QWidget* controlo);
    // Lists the rows that meet the filter (nullopt: every row, in code
    // order), the first one current. The list read again after a save, a
    // deletion or a cancel keeps to it.
    void defineFiltro(std::optional<FiltroTabela> filtro);

protected:
    // The window on its own connection, which it keeps until it closes.
    JanelaTabela(DescricaoJanela descricao, std::unique_ptr<Ligacao> ligacao);

    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

    // For a window's own steps: its connection, and its description, whose
    // hooks its constructor may set.
    QSqlDatabase& db();
    DescricaoJanela& descricaoJanela() { return d_; }

private:
    struct CampoJanela {
        DescricaoJanela::Campo d;
        QWidget* controlo;
        std::function<QVariant()> le;
        std::function<void(const QVariant&)> mostra;
        // Empties the field for a new row (none: shows Null).
        std::function<void()> limpa = {};
        // A list over a table reads its entries again; false, after the
        // message, when the table cannot be read.
        std::function<bool()> recarrega = {};
    };

    void montaCampos(class QVBoxLayout* disposicao);
    QWidget* criaControlo(const DescricaoJanela::Campo& c, QWidget* pai);
    void montaBotoes(class QVBoxLayout* disposicao);

    // Reads the table again and makes the row current (-1: the last).
    void releLista(int linha);
    // Makes the row of the rows read current (-1: the last) and shows it.
    void poeLinhaLida(int linha);
    // The same after a save made, with the first row current. When the table
    // cannot be read, the saved row (`valores` over the row `alterado`, or
    // new) is put in the rows as listed and shown, and the failure returned
    // for the clerk to be told that it was saved.
    std::exception_ptr releAposGravar(const QVariantMap& valores, const std::optional<RegistoCarregado>& alterado);
    QList<QSqlRecord> leLinhas() const;
    void mostraIcones();
    void poeLinha(int linha);
    void mostraLinha(int linha);
    void mostra(const QSqlRecord& registo);
    void limpaCampos();
    QVariantMap valores() const;
    void entraEm(Estado estado);
    void mensagem(const QString& texto);
    // The row of "&Alterar" or "&Eliminar", as listed; nullopt after the
    // message when there is none.
    std::optional<QSqlRecord> linhaDoPasso(const QString& vazio);
    void editaEmDialogo(const std::optional<RegistoCarregado>& registo);

    DescricaoJanela d_;
    std::unique_ptr<Ligacao> ligacao_;
    RegrasTabela regras_;
    ModeloRegistos* modelo_;
    QAbstractItemView* vista_ = nullptr; // the grid, or the icons
    QList<CampoJanela> campos_;

    struct ControloActivo {
        QWidget* controlo;
        Estados estados;
        std::function<bool()> condicao;
    };
    QList<ControloActivo> activos_;

    Estado estado_ = Estado::Consulta;
    std::optional<RegistoCarregado> carregado_; // the row in change, as read

    // The options of the description beyond the plain pattern: amount and
    // option-list fields, the close box, the untagged grid, the code refused
    // when its field is left.
    void criaControloSolto(CampoJanela& campo, QWidget* pai);
    void aplicaOpcoes();
    void verificaCodigoAoSair(Qt::FocusReason razao);

    // Modal hosting, parent grids, code proposal, duplicate check and the
    // refusal per reference (the place windows).
public:
    // Shows the window in a modal dialog of its own, centred on the screen,
    // and returns once "&Saída" closed it; the window is deleted with the
    // dialog. "&Saída" is the only way out.
    static void executaModal(JanelaTabela* janela, QWidget* pai = nullptr);

    // The grid of the parent rows of the description's pais, by position.
    QTableView* grelhaPai(int i) const;

private:
    struct GrelhaPai {
        QTableView* grelha;
        ModeloRegistos* modelo;
        RegrasTabela regras;
    };

    void montaPais(class QVBoxLayout* disposicao);
    // Reads the parent grids from the one given down, each within the parents
    // above it, with its first row current.
    void carregaPais(int de);
    // The parent columns and values of the current rows of the first parent
    // grids (all by default): the scope of the rows listed; nullopt when one
    // of them has no current row.
    std::optional<QVariantMap> ambito(int pais = std::numeric_limits<int>::max()) const;
    // The same for a new row, saying which parent is missing.
    std::optional<QVariantMap> ambitoDoNovo();
    QList<QSqlRecord> listaNoAmbito() const;
    void propoeCodigoNovo();
    // False, after the message, when the new code is stored already.
    bool codigoLivre(const QVariantMap& ambito);
    void recusaReferencia(int referencia);

    std::vector<GrelhaPai> pais_;
    bool carregandoPais_ = false;

    // Multi-page forms, lists over tables and searches.
    QWidget* criaControloEspecial(CampoJanela& campo, QWidget* pai);
    bool recarregaListas();
    // Whenever the window becomes the user's again (its frame made the
    // active child, or the program made active), the lists over tables are
    // read again, so that a row added meanwhile in another window is offered.
    void recarregaAoActivar();
    void molduraMudou(Qt::WindowStates antes, Qt::WindowStates agora);
    // A list that could not be read was said once: activations do not say it
    // again (the next "Novo" or "Alterar" tries).
    bool listasLidas_ = true;
    bool recarregando_ = false;
    std::optional<FiltroTabela> filtro_; // the rows listed; none: all of them
};

Q_DECLARE_OPERATORS_FOR_FLAGS(JanelaTabela::Estados)
