#pragma once

#include "ledger/ContasFornecedores.h"

#include "printing/JanelaListagem.h"

#include <QSize>
#include <QString>

#include <cstdint>

#include <memory>
#include <optional>

class CriterioListagem;
class Ligacao;
class QSqlDatabase;

// What the supplier report windows share: a fixed-size child window at the
// top left with no control box, its own connection to the year database
// (kept while the window or a criterion of it lives), criterion groups
// checked on that connection, the period from 1 January of the open year to
// today, "I&mprimir" and "Fecha&r", tag "1" on every control that takes the
// focus, and no check of criteria or dates before a print: the prints take
// the fields as they stand.
class JanelaFornecedores : public JanelaListagem {
    Q_OBJECT

public:
    // A criterion's restriction: none when its box is ticked, else the code
    // field's text as it stands.
    static std::optional<QString> filtro(const CriterioListagem* c);
    // What a page header prints for it: "*" when ticked, else the text.
    static QString cabecalho(const CriterioListagem* c);
    // "Não existem Registos nestas Condições !", the family's word for a
    // selection that leaves nothing to print.
    static void avisaSemRegistos();

    // The destination every print of the window asks first, with the
    // window's own title: 1 screen, 2 printer, 0 nothing to print.
    int16_t perguntaDestino() const;
    const QString& tituloPergunta() const { return tituloPergunta_; }
    const QString& mensagemPergunta() const { return mensagemPergunta_; }

protected:
    struct Desenho {
        QString nome;
        QString legenda;
        QSize twips; // the window's size as designed
        QString tituloPergunta;
        QString mensagemPergunta = QStringLiteral("Tipo de Impressão Pretendida");
    };
    JanelaFornecedores(const Desenho& desenho, std::unique_ptr<Ligacao> ligacao);

    CriterioListagem* criterioFornecedor(const QString& todos, int comprimento, const QString& moldura = {});
    CriterioListagem* criterioCentroCusto();
    CriterioListagem* criterioRubrica();
    CriterioListagem* criterioTipo();
    CriterioListagem* criterioFamilia(const QString& botao);
    CriterioListagem* criterioSituacao(const QString& botao);

    // Adds a row of controls between the criteria and the period.
    void acrescentaLinha(QWidget* linha);
    // Tag "1" on controls of the window's own.
    static void marca(std::initializer_list<QWidget*> controlos);

    QSqlDatabase& db();
    // The entity's title the page headers print, from the settings record.
    QString entidade();
    // The selection of the supplier accounts' prints, with the period.
    ContasFornecedores::Criterios criteriosContas(const CriterioListagem* fornecedor,
                                                  const CriterioListagem* situacao,
                                                  const CriterioListagem* centroCusto,
                                                  const CriterioListagem* familia) const;

    bool valida() override { return true; }
    // The family's prints use their own runs; a window without one prints
    // nothing.
    DescricaoListagem descricao() const override { return {}; }
    std::vector<LinhaListagem> calculaLinhas() override { return {}; }
    bool executa() override { return false; }

private:
    CriterioListagem* acrescenta(CriterioListagem* c, const QString& moldura = {});

    std::shared_ptr<Ligacao> ligacao_;
    QString tituloPergunta_;
    QString mensagemPergunta_;
    int linhas_ = 0; // rows added between the criteria and the period
};
