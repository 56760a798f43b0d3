/*
 * Selects and prints the recapitulative map of suppliers, in detail or as a summary. The
 * constructor adds a frame with the minimum amount and the two layout buttons to the common
 * supplier window. executa copies the fields into the criteria, computes the map, and goes on to
 * the printing dialogue only when the result has lines.
 */
#include "ledger/ui/WRecapitul.h"

#include "ledger/MapaRecapitulativo.h"
#include "ledger/ui/ImpressaoMapaRecapitulativo.h"

#include "printing/CriterioListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

WRecapitul* WRecapitul::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WRecapitul(std::move(ligacao)) : nullptr;
}

WRecapitul::WRecapitul(std::unique_ptr<Ligacao> ligacao)
    : JanelaFornecedores({QStringLiteral("WRecapitul"), QStringLiteral("Mapa Recapitulativo de Fornecedores"),
                          {6705, 3885}, QStringLiteral("Mapa Recapitulativo de Fornecedores"),
                          QStringLiteral("Mapa Recapitulativo de Fornecedores")},
                         std::move(ligacao))
{
    Fornecedor = criterioFornecedor(QStringLiteral("Todos os For&necedores"), 8,
                                    QStringLiteral("Selecção de Fornecedor"));
    FiltroTeclado::ignoraEsc(Fornecedor->chkTodos);

    auto* moldura = new QGroupBox;
    auto* l = new QGridLayout(moldura);
    auto* rotulo = new QLabel(QStringLiteral("Listar Fornecedores com Valores Superiores a:"), moldura);
    ValRec = new Valor(moldura);
    ValRec->setObjectName(QStringLiteral("ValRec"));
    rotulo->setBuddy(ValRec);
    Dis = new QRadioButton(QStringLiteral("Discriminado"), moldura);
    Dis->setObjectName(QStringLiteral("Dis"));
    Res = new QRadioButton(QStringLiteral("Resumo"), moldura);
    Res->setObjectName(QStringLiteral("Res"));
    ValRec->setMinimumWidth(Ecra::px(1500));
    l->addWidget(rotulo, 0, 0);
    l->addWidget(ValRec, 0, 1);
    l->addWidget(Dis, 1, 0);
    l->addWidget(Res, 1, 1);
    // Both buttons have the frame as parent, so Qt keeps them exclusive: ticking Dis clears Res,
    // and executa needs to read only Dis.
    Dis->setChecked(true);
    acrescentaLinha(moldura);
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    marca({ValRec, Dis, Res});

    // The base constructor has already run, so these values replace whatever it gave the dates and
    // buttons.
    txtDataInicial->setConteudoAMD(QString());
    txtDataFinal->setConteudoAMD(QString());
    cmdImprimir->setText(QStringLiteral("Imprimir"));
    cmdSair->setText(QStringLiteral("&Fechar"));
}

bool WRecapitul::executa()
{
    MapaRecapitulativo::Criterios c;
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    c.minimo = ValRec->valor();
    c.fornecedor = filtro(Fornecedor);
    const MapaRecapitulativo::Resultado r = MapaRecapitulativo::calcula(db(), c);
    // Stops before any destination is asked for; false tells the caller that nothing was printed.
    if (!r.temLinhas) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não Existem Movimentos a Processar"));
        return false;
    }
    // The parts are built in full before ExecutaListagens starts, from the result already read, so
    // changing a field later does not alter them. The last argument of partes is true for the
    // detailed map and false for the summary.
    return ExecutaListagens(job(), tituloPergunta(), mensagemPergunta(),
                            ImpressaoMapaRecapitulativo::partes(entidade(), r, Dis->isChecked()));
}
