#pragma once

#include "printing/JanelaListagem.h"

#include "core/DescricaoPesquisa.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CriterioListagem;
class Edatas;
class Ligacao;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSqlDatabase;
class SelOpta;

// What the selection windows of the plan listings and of the statutory maps
// share: a fixed-size child window at the top left with no control box (or a
// close box alone), its own connection to the year
// database (kept while the window or a criterion of it lives) and its own
// print job, both released however it closes; criterion rows with their
// caption above the code; heading and cost-centre codes checked when their
// field is left (a heading of any kind), their lookups filling the code
// alone; the period, where there is one, from 1 January of the open year to
// today, a date that is not one refused with "Data Inválida ! "; captioned
// fields under it; "&Imprimir" and "&Saida" across the window; tag "1" on
// every control that takes the focus, in the order of the rows, and Esc
// doing nothing on the first.
class JanelaListagemPlano : public JanelaListagem {
    Q_OBJECT

public:
    QSqlDatabase& db();

protected:
    struct Desenho {
        QString nome;
        QString legenda;
        QSize twips; // the window's size as designed
        bool periodo = true;           // the period's dates
        bool caixaFechar = false;      // a close box beside the exit button
        bool botoesLarguraToda = true; // else the two buttons stand at the right
    };
    JanelaListagemPlano(const Desenho& desenho, std::unique_ptr<Ligacao> ligacao);

    // A criterion row: its caption, its "all" box ("" none), its lookup
    // button, the message of a code not found, and what the lookup lists.
    struct Campo {
        QString rotulo;
        QString todos;
        QString botao; // "&1", "&2" or "&3"
        QString inexistente;
        DescricaoPesquisa lista;
        // What a typed code is sought in: its description, none when it is
        // not there; by default the chart's title or the cost centre's.
        std::function<std::optional<QString>(QSqlDatabase& db, const QString& codigo)> procura = {};
        // A code not there empties the field as well.
        bool esvazia = false;
        // A field left blank clears its title; else the title stays.
        bool vazioLimpaTitulo = false;
        // What the lookup lists, made at each click (in place of `lista`).
        std::function<DescricaoPesquisa()> listaActual = {};
        // The field's length; 0 for a heading's or a cost centre's.
        int comprimento = 0;
        // The code sought, from the text typed; as typed when none.
        std::function<QString(const QString& escrito)> prepara = {};
        // Only a field with no characters at all is left unchecked.
        bool vazioSemCaracteres = false;
        // The lookup fills the title with the code, and gives the field the
        // focus.
        bool escolhaComDescricao = false;
        // The "all" box disables and clears nothing; the code is checked
        // when left whatever the box says.
        bool caixaSoMarca = false;
    };

    // The codes a range opens on, each with the title it shows.
    using ExtremosFaixa = std::function<std::optional<std::pair<std::pair<QString, QString>, std::pair<QString, QString>>>(
        QSqlDatabase& db)>;

    // A range of headings (l_contai and l_contaf), opening on the chart's
    // first and last heading in code order, or where `extremos` says.
    std::pair<CriterioListagem*, CriterioListagem*> faixaRubricas(const Campo& inicial, const Campo& final,
                                                                  const ExtremosFaixa& extremos = {});
    // One heading (l_conta), behind its "all" box l_todas.
    CriterioListagem* criterioRubrica(const Campo& campo);
    // One cost centre (l_ccusto), behind its "all" box L_TODOS.
    CriterioListagem* criterioCentroCusto(const Campo& campo);
    // One supplier (l_for), behind its "all" box l_todosf: the code typed is
    // trimmed and padded with zeros to eight before it is sought; the
    // supplier's name is its description.
    CriterioListagem* criterioFornecedor(const Campo& campo);
    // Any other code, its controls named as given ("" no "all" box).
    CriterioListagem* criterio(const Campo& campo, const char* codigo, const char* descricao, const char* todos);
    SelOpta* opcoes(const QString& legenda, const QString& lista);
    // An option button on a row of its own under the period; the buttons of
    // a window exclude each other.
    QRadioButton* opcao(const QString& texto, const char* nome);
    // A check box under the period, ticked.
    QCheckBox* caixa(const QString& texto);
    // A captioned text field under the period, of at most `comprimento`
    // characters, its whole text selected when it takes the focus.
    QLineEdit* campoTexto(const QString& legenda, const char* nome, int comprimento);
    // A captioned date under the period, today.
    Edatas* campoData(const QString& legenda, const char* nome);
    void legendasPeriodo(const QString& inicial, const QString& final);
    // Once the rows are in: tag "1" on every control that takes the focus,
    // Esc swallowed on the first, where the window opens.
    void conclui();

    // False, after telling the user and sending the focus there, when the
    // criterion wants a code and its field holds only blanks.
    static bool exigeCodigo(CriterioListagem* criterio, const QString& mensagem);
    // A listing's run with its rows read at each print: the destination
    // prompt, then the rows and the entity's name (configura), then the
    // document.
    bool executaListagem();

    // Each listing states its own checks and its run. One that lays out its
    // document itself describes no columns of the shared engine.
    bool valida() override = 0;
    bool executa() override = 0;
    DescricaoListagem descricao() const override { return {}; }
    std::vector<LinhaListagem> calculaLinhas() override { return {}; }

private:
    // How a criterion's code field is made.
    struct Formato {
        int comprimento = 20;   // characters
        int largura = 2295;     // twips
        bool faixa = false;     // a field of the range, in the range's font
        int preenche = 0;       // padded with zeros to this width; else sought as typed
        QString amostra{};      // the widest code it shows whole (CriterioListagem)
    };
    CriterioListagem* acrescenta(const Campo& campo, const char* codigo, const char* descricao,
                                 const char* todos, const Formato& formato);
    bool eventFilter(QObject* objecto, QEvent* evento) override;

    std::shared_ptr<Ligacao> ligacao_;
    std::vector<QWidget*> ordem_;  // the rows' controls that take the focus
    std::vector<QWidget*> depois_; // the controls under the period
};
