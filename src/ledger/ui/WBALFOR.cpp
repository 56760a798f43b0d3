/*
 * Lets the user choose what a supplier trial balance covers, how it names suppliers and how it
 * sorts them, then prints it. abre gets a connection before it builds the window, and the
 * constructor adds the criteria and two pairs of radio buttons. executa hands ExecutaListagem a
 * function that reads the controls, calculates the balance and returns the prepared pages, or
 * nothing when there are no suppliers.
 */
#include "ledger/ui/WBALFOR.h"

#include "ledger/BalanceteFornecedores.h"
#include "ledger/ui/ImpressaoBalanceteFornecedores.h"

#include "printing/CriterioListagem.h"
#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/EDivTeclado.h"
#include "controls/FiltroTeclado.h"
#include "core/Ligacao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

WBALFOR* WBALFOR::abre()
{
    // Without a connection no window is built, so the constructor and the criteria can count on
    // having one.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WBALFOR(std::move(ligacao)) : nullptr;
}

WBALFOR::WBALFOR(std::unique_ptr<Ligacao> ligacao)
    : JanelaFornecedores({QStringLiteral("WBALFOR"), QStringLiteral("Balancete de Fornecedores"), {8370, 4305},
                          QStringLiteral("Balancete de  Fornecedores")},
                         std::move(ligacao))
{
    Fornecedor = criterioFornecedor(QStringLiteral("Todos os For&necedores"), 8);
    CentroCusto = criterioCentroCusto();
    Familia = criterioFamilia(QStringLiteral("&3"));
    Situacao = criterioSituacao(QStringLiteral("&4"));

    // Each pair in a borderless frame of its own, so the two are chosen apart.
    auto* linha = new QWidget;
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    // The buttons are taken as references to pointers, so the call fills the window's own members.
    const auto par = [&](QRadioButton*& a, const char* nomeA, const QString& textoA, QRadioButton*& b,
                         const char* nomeB, const QString& textoB) {
        // Qt makes radio buttons with the same parent exclude each other. With all of them
        // directly in linha, checking optOrdNome below would clear optImpContrib.
        auto* moldura = new QFrame(linha);
        auto* v = new QVBoxLayout(moldura);
        v->setContentsMargins(0, 0, 0, 0);
        a = new QRadioButton(textoA, moldura);
        a->setObjectName(QString::fromLatin1(nomeA));
        b = new QRadioButton(textoB, moldura);
        b->setObjectName(QString::fromLatin1(nomeB));
        v->addWidget(a);
        v->addWidget(b);
        l->addWidget(moldura);
        marca({a, b});
    };
    par(optImpCodigo, "optImpCodigo", QStringLiteral("Imprimir o código do fornecedor"), optImpContrib,
        "optImpContrib", QStringLiteral("Imprimir o contribuinte"));
    par(optOrdCod, "optOrdCod", QStringLiteral("Ordenar por código/contribuinte"), optOrdNome, "optOrdNome",
        QStringLiteral("Ordenar alfabeticamente"));
    // One button of each pair has to start checked. executa reads only optImpCodigo and optOrdCod
    // and takes the other choice when they are off.
    optImpContrib->setChecked(true);
    optOrdNome->setChecked(true);
    acrescentaLinha(linha);
    FiltroTeclado::ignoraEsc(optImpCodigo);
    // Replaces the tag "1" that the base constructor gave this button.
    EDivTeclado::PoeTag(cmdSair, QString()); // Enter presses it
}

bool WBALFOR::executa()
{
    // The function captures by reference, so it is only valid until executa returns.
    return ExecutaListagem(job(), tituloPergunta(), mensagemPergunta(), [&]() -> std::optional<ListagemPreparada> {
        using BalanceteFornecedores::Ordem;
        const bool codigo = optImpCodigo->isChecked();
        // Sorting by code means sorting by whatever is printed. The starting choices give Nome;
        // checking optOrdCod gives Contribuinte, and checking optImpCodigo as well gives Codigo.
        const Ordem ordem = !optOrdCod->isChecked() ? Ordem::Nome : codigo ? Ordem::Codigo : Ordem::Contribuinte;
        const auto r = BalanceteFornecedores::calcula(db(), criteriosContas(Fornecedor, Situacao, CentroCusto, Familia),
                                                      ordem);
        if (r.semFornecedores) {
            avisaSemRegistos();
            return std::nullopt;
        }
        ImpressaoBalanceteFornecedores::Cabecalho c;
        c.entidade = entidade();
        c.periodo = textoPeriodo();
        c.fornecedor = cabecalho(Fornecedor);
        c.centroCusto = cabecalho(CentroCusto);
        c.situacao = cabecalho(Situacao);
        c.familia = cabecalho(Familia);
        // The same value goes to the order, the header and the rows, so that the page describes
        // the identifier its lines really show.
        c.imprimeCodigo = codigo;
        return ListagemPreparada{ImpressaoBalanceteFornecedores::descricao(c),
                                 ImpressaoBalanceteFornecedores::linhas(r, codigo)};
    });
}
