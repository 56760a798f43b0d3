/*
 * Prints the expenditure map of one chapter over a range of headings, with the name of the person
 * responsible and a date of issue. The constructor makes the fields, lets an accepted first
 * heading fill a blank last one and loads the name from the settings record. valida turns the
 * verdict of MapaTribunal::verifica into a message and a focus. executa relies on that check: it
 * asks for the destination, stores the name, computes the rows, and starts the job only when there
 * are some.
 */
#include "maps/ui/frmImpMapaTribunal.h"

#include "maps/MapaTribunal.h"
#include "maps/ui/ImpressaoMapaTribunal.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "masterfiles/ListasPesquisa.h"
#include "printing/CriterioListagem.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Nome = QStringLiteral("frmImpMapaTribunal");
const QString Legenda = QStringLiteral("Mapa da Despesa em Conta");

} // namespace

frmImpMapaTribunal* frmImpMapaTribunal::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmImpMapaTribunal(std::move(ligacao)) : nullptr;
}

frmImpMapaTribunal::frmImpMapaTribunal(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({Nome, Legenda, {9120, 3345}, false, true, false}, std::move(ligacao))
{
    const DescricaoPesquisa plano = ListasPesquisa::descricao(ListaPesquisa::Plano);
    Campo inicial{QStringLiteral("Da Rúbrica.:"), {}, QStringLiteral("&1"),
                  QStringLiteral("Rúbrica Inicial Inexistente...!"), plano};
    Campo final{QStringLiteral("À Rúbrica..:"), {}, QStringLiteral("&2"), QStringLiteral("Rúbrica Final Inexistente...!"),
                plano};
    inicial.vazioLimpaTitulo = final.vazioLimpaTitulo = true;
    // The range opens empty.
    std::tie(RubricaInicial, RubricaFinal) =
        faixaRubricas(inicial, final, [](QSqlDatabase&) -> ExtremosFaixa::result_type { return std::nullopt; });
    // A first heading found while the last is blank gives it its code, as
    // typed, and its title.
    connect(RubricaInicial, &CriterioListagem::aceite, this, [this] {
        // Blanks alone count as empty; anything else is kept. With the last heading blank,
        // accepting 02.01 in the first puts 02.01 in both; changing the first to 02.03 afterwards
        // leaves the last at 02.01, as it is no longer blank.
        if (!RubricaFinal->Codigo->text().trimmed().isEmpty())
            return;
        RubricaFinal->Codigo->setText(RubricaInicial->Codigo->text());
        RubricaFinal->Descricao->setText(RubricaInicial->Descricao->text());
    });
    txtResponsavel = campoTexto(QStringLiteral("O Responsável:"), "txtResponsavel", 50);
    txtResponsavel->setMinimumWidth(Ecra::px(6135));
    edatDataEmissao = campoData(QStringLiteral("Data de Emissão :"), "edatDataEmissao");
    edatDataEmissao->setFixedWidth(Ecra::px(1695));
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setText(QStringLiteral("I&mprimir"));
    cmdSair->setObjectName(QStringLiteral("cmdFechar"));
    cmdSair->setText(QStringLiteral("Fecha&r"));
    for (QPushButton* b : {cmdImprimir, cmdSair})
        b->setFixedWidth(Ecra::px(1335));
    for (CriterioListagem* c : {RubricaInicial, RubricaFinal}) {
        c->cmdPesquisa->setFixedWidth(Ecra::px(375));
        // Captions in black here.
        c->Rotulo->setPalette(palette());
    }
    // campoTexto and campoData hand back the field and not its caption, so the captions are found
    // through their buddy. Both fields must exist before this loop.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == txtResponsavel || l->buddy() == edatDataEmissao)
            l->setPalette(palette());
    conclui();

    // The name is only a starting value that the user may change. It is read under chamaGuardado
    // so that a failed read does not keep the window from opening.
    chamaGuardado([this] {
        if (const auto configura = Configuracao::registo(db()))
            txtResponsavel->setText(Sql::texto(configura->value(QStringLiteral("responsavel"))));
    });
}

// Out of line because the header only declares cPrinter, and deleting it through unique_ptr needs
// the full type.
frmImpMapaTribunal::~frmImpMapaTribunal() = default;

bool frmImpMapaTribunal::valida()
{
    QString mensagem;
    // The focus goes to the first heading unless a case says otherwise, and only the missing date
    // of issue does. A new refusal without its own case would show an empty message.
    QWidget* foco = RubricaInicial->Codigo;
    switch (MapaTribunal::verifica(RubricaInicial->Codigo->text(), RubricaFinal->Codigo->text(),
                                   edatDataEmissao->ConteudoAMD())) {
    case MapaTribunal::Recusa::Nenhuma: return true;
    case MapaTribunal::Recusa::FinalVazia: mensagem = QStringLiteral("A Rubrica tem que ser preenchida !"); break;
    case MapaTribunal::Recusa::FinalMenor:
        mensagem = QStringLiteral("A Rubrica final não pode ser menor que a inicial!");
        break;
    case MapaTribunal::Recusa::SemDataEmissao:
        mensagem = QStringLiteral("Tem que Seleccionar a data de emissão!");
        foco = edatDataEmissao->txtData;
        break;
    case MapaTribunal::Recusa::CapitulosDiferentes:
        mensagem = QStringLiteral("O capítulo da rubrica inicial tem que ser igual ao da final!");
        break;
    }
    Dialogo::mensagem(Dialogo::Icone::Critico, mensagem);
    foco->setFocus();
    return false;
}

bool frmImpMapaTribunal::executa()
{
    const QString destino =
        DestinoImpressao(PerguntaDestino(QStringLiteral("Diário de Movimentos do Orçamento")));
    if (destino.isEmpty())
        return false;
    prt_ = std::make_unique<cPrinter>();
    // Stored before the rows are sought: a range without headings keeps it too.
    MapaTribunal::gravaResponsavel(db(), txtResponsavel->text());
    // Read once for two uses: the range of rows here and the chapter further down.
    const QString inicial = RubricaInicial->Codigo->text();
    MapaTribunal::Mapa mapa;
    {
        Ampulheta ampulheta;
        mapa = MapaTribunal::calcula(db(), inicial, RubricaFinal->Codigo->text(), AnoAberto);
    }
    // Without rows the print ends before Init, so no job has been started.
    if (mapa.linhas.empty())
        return false;

    ImpressaoMapaTribunal::Dados d;
    if (const auto configura = Configuracao::registo(db())) {
        d.cab1 = Sql::texto(configura->value(QStringLiteral("CAB1")));
        d.cab2 = Sql::texto(configura->value(QStringLiteral("CAB2")));
        d.cab3 = Sql::texto(configura->value(QStringLiteral("CAB3")));
        d.local = Sql::texto(configura->value(QStringLiteral("local")));
    }
    d.ano = AnoAberto;
    // valida refuses a range over two chapters, so the first heading speaks for the whole range:
    // 02.01.03 gives 02.
    d.capitulo = inicial.left(2);
    d.dataEmissao = edatDataEmissao->ConteudoAMD();
    d.responsavel = txtResponsavel->text();

    prt_->setPrintPageNumbers(false);
    if (prt_->Init(nullptr, windowTitle(), 0, destino) != 0)
        return false;
    ImpressaoMapaTribunal::desenha(*prt_, d, mapa);
    return prt_->Show(true, 4, true);
}
