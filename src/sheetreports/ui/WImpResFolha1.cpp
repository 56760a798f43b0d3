/*
 * Lets the user search for sheets between two dates, pick one and print either of its summaries.
 * Carregar_Click checks the dates and fills the list through InsereFolhaLista; Imprimir_Click
 * follows the option buttons and passes the number read back by numeroEscolhido to ImprimeResumo1
 * or ImprimeResumo2. The search and both prints use the window's one connection, and the prints
 * also share one cPrinter made on first use. The number in the list's first column links the two
 * steps.
 */
#include "sheetreports/ui/WImpResFolha1.h"

#include "sheetreports/ui/ImpressaoResumo1.h"
#include "sheetreports/ui/ImpressaoResumo2.h"
#include "sheets/PesquisaFolhas.h"

#include "printing/cPrinter.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FiltroTeclado.h"
#include "controls/FuncoesJanela.h"
#include "controls/JanelaFilha.h"
#include "controls/PoeIcone.h"
#include "core/Ligacao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// At 96 dots an inch, with 15 twips to a pixel, this is 456 by 336 pixels.
const QSize Tamanho(6840, 5040); // twips

} // namespace

WImpResFolha1* WImpResFolha1::abre()
{
    // A missing connection yields null instead of a window that could neither search nor print.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WImpResFolha1(std::move(ligacao)) : nullptr;
}

WImpResFolha1::WImpResFolha1(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ligacao_(std::move(ligacao))
{
    setObjectName(QStringLiteral("WImpResFolha1"));
    setWindowTitle(QStringLiteral("Impressão do Resumo da Folha"));
    PoeIcone(this);

    // Made in the order of the keyboard: the dates, the options, the search,
    // the list and the buttons.
    auto* filtros = new QGroupBox(QStringLiteral("Filtros Para Pesquisa de Folhas"), this);
    filtros->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    auto* rotuloIni = ControlosJanela::rotulo(QStringLiteral("Data &Inicial:"), filtros);
    DataIni = ControlosJanela::controlo<Edatas>(filtros, "DataIni");
    // The buddy gives the underlined letter of the label its effect: it moves the focus to the
    // date.
    rotuloIni->setBuddy(DataIni);
    auto* rotuloFim = ControlosJanela::rotulo(QStringLiteral("Data &Final:"), filtros);
    DataFim = ControlosJanela::controlo<Edatas>(filtros, "DataFim");
    rotuloFim->setBuddy(DataFim);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Resumo"), this);
    optRes1 = ControlosJanela::controlo<QRadioButton>(tipo, "optRes1");
    optRes1->setText(QStringLiteral("Resumo &1"));
    optRes1->setChecked(true);
    optRes2 = ControlosJanela::controlo<QRadioButton>(tipo, "optRes2");
    optRes2->setText(QStringLiteral("Resumo &2"));
    auto* lt = new QVBoxLayout(tipo);
    lt->addWidget(optRes1);
    lt->addWidget(optRes2);

    Carregar = ControlosJanela::controlo<QPushButton>(filtros, "Carregar");
    Carregar->setText(QStringLiteral("&Pesquisar Folhas "));
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(rotuloIni, 0, 0);
    gf->addWidget(rotuloFim, 0, 1);
    gf->addWidget(DataIni, 1, 0);
    gf->addWidget(DataFim, 1, 1);
    gf->addWidget(Carregar, 2, 0, 1, 2);

    auto* encontradas = new QGroupBox(QStringLiteral("Folhas Encontradas na Selecção"), this);
    Folhas = ControlosJanela::controlo<QTreeWidget>(encontradas, "Folhas");
    // Each column takes three values, the title first. The order must match the texts
    // InsereFolhaLista writes, and numeroEscolhido relies on the number being the first column.
    Diversos.CreateListViewCol(Folhas, {QStringLiteral("Número"), 1350, 0, QStringLiteral("Data"), 1200, 0,
                                        QStringLiteral("Valor da Folha"), 1350, 1, QStringLiteral("Situação"), 1200,
                                        0, QStringLiteral("Meses"), 1600, 0});
    ListViewLinhaInteira(Folhas);
    (new QVBoxLayout(encontradas))->addWidget(Folhas);

    Imprimir = ControlosJanela::controlo<QPushButton>(this, "Imprimir");
    Imprimir->setText(QStringLiteral("&Imprimir"));
    Fechar = ControlosJanela::controlo<QPushButton>(this, "Fechar");
    Fechar->setText(QStringLiteral("&Fechar"));

    auto* cima = new QHBoxLayout;
    cima->addWidget(filtros, 1);
    cima->addWidget(tipo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Imprimir);
    botoes->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cima);
    l->addWidget(encontradas, 1);
    l->addLayout(botoes);

    for (QWidget* c : std::initializer_list<QWidget*>{DataIni, DataFim, optRes1, optRes2, Carregar, Imprimir})
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
    // The list and Fechar are not in the tagging above, but they do belong in the tab order.
    QWidget* ordem[] = {DataIni, DataFim, optRes1, optRes2, Carregar, Folhas, Imprimir, Fechar};
    for (std::size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    FiltroTeclado::instala(this);
    FiltroTeclado::ignoraEsc(DataIni);

    connect(Carregar, &QPushButton::clicked, this, &WImpResFolha1::Carregar_Click);
    connect(Imprimir, &QPushButton::clicked, this, &WImpResFolha1::Imprimir_Click);
    connect(Fechar, &QPushButton::clicked, this, [this] { JanelaFilha::fecha(this); });
}

WImpResFolha1::~WImpResFolha1() = default;

void WImpResFolha1::Carregar_Click()
{
    const std::pair<Edatas*, QString> datas[] = {
        {DataIni, QStringLiteral("Tem que Introduzir a Data Inicial !")},
        {DataFim, QStringLiteral("Tem que Introduzir a Data Final !")},
    };
    for (const auto& [campo, mensagem] : datas) {
        // A blank date stops here, before the list is cleared, so the earlier results stay on
        // screen.
        if (campo->Conteudo().trimmed().isEmpty()) {
            Dialogo::mensagem(Dialogo::Icone::Critico, mensagem);
            return;
        }
    }
    // Cleared before the search: if that fails the list stays empty, so a row from an earlier
    // period cannot be taken for a result of this one.
    Folhas->clear();
    FiltroFolhas filtro;
    filtro.natureza = QStringLiteral("F");
    filtro.dataIni = DataIni->ConteudoAMD();
    filtro.dataFim = DataFim->ConteudoAMD();
    filtro.sinalOutro = 1;
    filtro.liquido = true;
    // The guarded call gives no value when the search fails. A search that finds nothing still
    // gives a value, an empty one, and adds no rows.
    const auto folhas = calculaGuardado([&] {
        Ampulheta ampulheta;
        return PesquisaFolhas(ligacao_->db(), filtro);
    });
    if (!folhas)
        return;
    // Date and amount are formatted for display, but the number goes in as read, because printing
    // looks the sheet up by it.
    for (const FolhaEncontrada& f : *folhas)
        InsereFolhaLista(f.numero, Diversos.GData(f.data), Diversos.FDNum(f.total, 2), f.aberto, f.meses);
}

void WImpResFolha1::InsereFolhaLista(const QString& numero, const QString& dataFolha, const QString& valor,
                                     const QString& aberto, const QString& meses)
{
    // Only S counts as open; any other value, an empty one included, shows as Processada.
    const QString situacao = aberto == u"S" ? QStringLiteral("Aberta") : QStringLiteral("Processada");
    // Giving Folhas as the parent both adds the row and makes the list its owner, so clear()
    // deletes it.
    auto* item = new QTreeWidgetItem(Folhas, {numero, dataFolha, valor, situacao, meses});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

void WImpResFolha1::Imprimir_Click()
{
    // The two options exclude each other and optRes1 starts checked, so the other branch means
    // optRes2.
    if (optRes1->isChecked())
        ImpResumo1();
    else
        ImpResumo2();
}

void WImpResFolha1::ImpResumo1() { ImprimeResumo1(job(), db(), numeroEscolhido(), windowTitle()); }

void WImpResFolha1::ImpResumo2() { ImprimeResumo2(job(), db(), numeroEscolhido(), windowTitle()); }

QString WImpResFolha1::numeroEscolhido() const
{
    // The first selected row counts; with none selected the answer is a null QString.
    const QList<QTreeWidgetItem*> escolhidas = Folhas->selectedItems();
    return escolhidas.isEmpty() ? QString() : escolhidas.front()->text(0);
}

QSqlDatabase& WImpResFolha1::db() { return ligacao_->db(); }

cPrinter& WImpResFolha1::job()
{
    // Later prints reuse the same job. The window owns it, so the reference returned holds as long
    // as the window does.
    if (!job_)
        job_ = std::make_unique<cPrinter>();
    return *job_;
}

void WImpResFolha1::showEvent(QShowEvent* evento)
{
    // The base handler runs first; position and size are then applied again each time the window
    // is shown.
    QWidget::showEvent(evento);
    JanelaFilha::colocaNoCanto(this);
    JanelaFilha::fixaTamanho(this, QSize(Ecra::px(Tamanho.width()), Ecra::px(Tamanho.height())));
}
