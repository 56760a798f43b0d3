/*
 * Collects the choices for the payment-sheet journal and turns them into a listing. The base
 * window supplies the dates, the buttons and the print job; this class adds the kind of sheet and
 * the summary choice, checks the dates in valida and, in executa, gives ExecutaListagem a callback
 * that builds header and rows. Both descricao and calculaLinhas read the controls directly, so
 * their results follow the choices at the moment of the call.
 */
#include "sheetreports/ui/WDIFOLHA.h"

#include "sheetreports/DiarioFolhas.h"
#include "sheetreports/ui/ImpressaoDiarioFolhas.h"

#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/JanelaFilha.h"
#include "core/Configuracao.h"
#include "core/Ligacao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// At 96 dots an inch a pixel is 15 twips, which makes this 541 by 217 pixels; showEvent does the
// conversion.
const QSize Tamanho(8115, 3255); // twips

} // namespace

WDIFOLHA* WDIFOLHA::abre()
{
    // The window takes over the connection and keeps it for its lifetime. Without a connection no
    // window is built and the caller gets null.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WDIFOLHA(std::move(ligacao)) : nullptr;
}

WDIFOLHA::WDIFOLHA(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagem(true)
    , ligacao_(std::move(ligacao))
{
    setObjectName(QStringLiteral("WDIFOLHA"));
    setWindowTitle(QStringLiteral("Diário de Folhas de Pagamento "));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no control box: "&Fechar" closes
    setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 8.25, true));

    auto* natureza = new QGroupBox;
    l_folhafor = new QRadioButton(QStringLiteral("Folhas de Facturas de For&necedores"), natureza);
    l_folhafor->setObjectName(QStringLiteral("l_folhafor"));
    // Radio buttons under one parent exclude each other, so starting with one checked keeps
    // exactly one kind chosen.
    l_folhafor->setChecked(true);
    l_folhaord = new QRadioButton(QStringLiteral("Folhas de &Ordenados"), natureza);
    l_folhaord->setObjectName(QStringLiteral("l_folhaord"));
    auto* n = new QHBoxLayout(natureza);
    n->addWidget(l_folhafor);
    n->addWidget(l_folhaord);
    L_RESUMO = new QCheckBox(QStringLiteral("&Resumo sem discriminar o fornecedor"));
    L_RESUMO->setObjectName(QStringLiteral("L_RESUMO"));
    L_RESUMO->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9.75, true));
    // Above the period, which the listing window lays out after its criteria.
    auto* coluna = static_cast<QVBoxLayout*>(layout());
    // The group goes in at position 1 first, so that position 2 puts the check box right below it.
    coluna->insertWidget(1, natureza);
    coluna->insertWidget(2, L_RESUMO);

    txtDataInicial->setObjectName(QStringLiteral("l_Datai"));
    txtDataFinal->setObjectName(QStringLiteral("l_Dataf"));
    lblDataInicial->setText(QStringLiteral("Data Inicial :"));
    lblDataFinal->setText(QStringLiteral("Data Final:"));
    cmdImprimir->setObjectName(QStringLiteral("Imprimir"));
    cmdSair->setObjectName(QStringLiteral("Fechar"));
    cmdSair->setText(QStringLiteral("&Fechar"));

    QWidget* ordem[] = {l_folhafor, l_folhaord, L_RESUMO, txtDataInicial, txtDataFinal, cmdImprimir, cmdSair};
    for (QWidget* c : ordem)
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
    // setTabOrder needs both widgets in the same window, so this runs after the layout has taken
    // in the new ones.
    for (std::size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    FiltroTeclado::instala(this);
    FiltroTeclado::ignoraEsc(l_folhafor);
}

// Defined here because the header only declares Ligacao, and unique_ptr needs the full type to
// delete it.
WDIFOLHA::~WDIFOLHA() = default;

bool WDIFOLHA::valida()
{
    const std::pair<Edatas*, QString> datas[] = {
        {txtDataInicial, QStringLiteral("Data Inicial Inválida ! ")},
        {txtDataFinal, QStringLiteral("Data Final Inválida ! ")},
    };
    for (const auto& [campo, mensagem] : datas) {
        if (campo->ConteudoAMD().isEmpty()) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, mensagem);
            campo->txtData->setFocus();
            return false;
        }
    }
    return true;
}

bool WDIFOLHA::executa()
{
    // This first description serves for the texts of the question. The callback builds a fresh one
    // and adds the entity, which descricao leaves empty and which is read through the connection.
    const DescricaoListagem pergunta = descricao();
    return ExecutaListagem(job(), pergunta.tituloPergunta, pergunta.mensagemPergunta,
                           [this]() -> std::optional<ListagemPreparada> {
                               ListagemPreparada l{descricao(), calculaLinhas()};
                               l.descricao.entidade = Configuracao::titulo(ligacao_->db());
                               return l;
                           });
}

DescricaoListagem WDIFOLHA::descricao() const
{
    ImpressaoDiarioFolhas::Cabecalho c;
    c.ordenados = l_folhaord->isChecked();
    c.resumo = L_RESUMO->isChecked();
    c.dataInicial = txtDataInicial->Conteudo();
    c.dataFinal = txtDataFinal->Conteudo();
    return ImpressaoDiarioFolhas::descricao(windowTitle(), c);
}

std::vector<LinhaListagem> WDIFOLHA::calculaLinhas()
{
    DiarioFolhas::Criterios c;
    c.ordenados = l_folhaord->isChecked();
    c.dataInicial = dataInicial();
    c.dataFinal = dataFinal();
    // The summary choice is not part of the query criteria: the same sheets are fetched either
    // way, and linhas decides how they are laid out.
    return ImpressaoDiarioFolhas::linhas(DiarioFolhas::folhas(ligacao_->db(), c), L_RESUMO->isChecked());
}

void WDIFOLHA::showEvent(QShowEvent* evento)
{
    JanelaListagem::showEvent(evento);
    JanelaFilha::colocaNoCanto(this);
    JanelaFilha::fixaTamanho(this, QSize(Ecra::px(Tamanho.width()), Ecra::px(Tamanho.height())));
}
