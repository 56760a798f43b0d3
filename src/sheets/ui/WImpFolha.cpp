/*
 * Finds payment sheets and prints the one chosen, on A3 or A4 for supplier invoices or as a salary
 * sheet. Pesquisa keeps the search result in folhas_ and gives each row its index there, and
 * Imprime goes back through that index to the sheet. From there the path runs through the
 * questions to the user, the reading of the heading tree and the page values, and the drawing
 * class of the format. Database reads go through guarded calls that give an empty optional on
 * failure, so each step tests its result before going on. The window has its own connection, and
 * one printer object is shared by all its prints.
 */
#include "sheets/ui/WImpFolha.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ColunasGrelha.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/FuncoesJanela.h"
#include "controls/PoeIcone.h"
#include "core/Configuracao.h"
#include "core/Definicoes.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "printing/PapeisImpressora.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"
#include "shell/Janelas.h"
#include "sheets/AssinaturasFolha.h"
#include "sheets/CarregaRubricas.h"
#include "sheets/FolhaEstaAberta.h"
#include "sheets/FolhaOrdenados.h"
#include "sheets/PesquisaFolhas.h"
#include "sheets/ui/ImpressaoFolhaA3.h"
#include "sheets/ui/ImpressaoFolhaA4.h"
#include "sheets/ui/ImpressaoOrdenados.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Settings section of the options on this window; the duplex choice is stored under CONFIG
// instead.
const QString SeccaoOpcoes = QStringLiteral("IMPFOLHA");
// The row's index in the search result.
constexpr int RoleFolha = Qt::UserRole;
// Upper limit for the four signature boxes, lowered in constroi where the record's field is
// shorter.
constexpr int TamanhoAssinatura = 50;

// Every control of the options takes part in Enter's round.
template <class T>
T* controlo(QWidget* pai, const char* nome)
{
    T* c = ControlosJanela::controlo<T>(pai, nome);
    c->setProperty("Tag", QStringLiteral("1"));
    return c;
}

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* c = controlo<QCheckBox>(pai, nome);
    c->setText(titulo);
    return c;
}

// Labels carry Tag 0 where the controls carry 1. A partner given as buddy receives the focus when
// the caption's access key is pressed.
QLabel* rotulo(const QString& texto, QWidget* pai, QWidget* parceiro = nullptr)
{
    auto* l = new QLabel(texto, pai);
    l->setProperty("Tag", QStringLiteral("0"));
    if (parceiro)
        l->setBuddy(parceiro);
    return l;
}


} // namespace

// Returns null when there is no connection, so the caller must test the result. The window has no
// parent that would delete it.
WImpFolha* WImpFolha::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WImpFolha(std::move(ligacao)) : nullptr;
}

// The window flags give a title bar without system buttons, which leaves the Fechar button, where
// the options are saved, as the visible way out.
WImpFolha::WImpFolha(std::unique_ptr<Ligacao> ligacao)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
{
    setWindowTitle(QStringLiteral("Impressão de Folhas de Pagamento"));
    PoeIcone(this);
    // Must come first, since everything below works on the widgets it creates.
    constroi();
    // Taken from the session's global value and not from leOpcoes; Imprime writes it back.
    chkDuplex->setChecked(ImpressaoDuplex);
    ListViewLinhaInteira(Folhas);
    // A failed read leaves the four signature boxes empty and the window still opens.
    if (const auto a = calculaGuardado([this] { return AssinaturasFolha::le(ligacao_->db()); })) {
        Text1->setText(a->responsavel);
        Text2->setText(a->assina);
        txtNomeAssina->setText(a->nomeassina);
        Text3->setText(a->local);
    }
    leOpcoes();
    EDivTeclado::InstalaTeclado(this);
    // On the application, after the keyboard convention's filter, so that it
    // sees Esc in the first date field before that filter moves the focus;
    // it also sees the focus of the five text boxes.
    qApp->installEventFilter(this);
}

// Removed before the members are destroyed, so that no application event reaches a half-destroyed
// window.
WImpFolha::~WImpFolha() { qApp->removeEventFilter(this); }

// Builds the whole window in code, from the filters at the top to the options at the bottom, and
// connects the buttons last. Pages given to a QTabWidget are created without a parent because
// addTab takes them over.
void WImpFolha::constroi()
{
    auto* filtros = new QGroupBox(QStringLiteral("Filtros Para Pesquisa de Folhas"), this);
    filtros->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    DataIni = controlo<Edatas>(filtros, "DataIni");
    DataFim = controlo<Edatas>(filtros, "DataFim");
    NumFolha = controlo<QLineEdit>(filtros, "NumFolha");
    // The same ten characters that the number is completed to on leaving the box and in Pesquisa.
    NumFolha->setMaxLength(10);
    // Radio buttons with the same parent exclude each other, so FForn alone tells which kind is
    // searched.
    FForn = controlo<QRadioButton>(filtros, "FForn");
    FForn->setText(QStringLiteral("Facturas Fornec."));
    FForn->setChecked(true);
    FOrd = controlo<QRadioButton>(filtros, "FOrd");
    FOrd->setText(QStringLiteral("Ordenados"));
    Carregar = controlo<QPushButton>(filtros, "Carregar");
    Carregar->setText(QStringLiteral("&Pesquisar Folhas "));
    auto* gf = new QGridLayout(filtros);
    gf->setVerticalSpacing(2);
    gf->addWidget(rotulo(QStringLiteral("Data &Inicial:"), filtros, DataIni), 0, 0);
    gf->addWidget(DataIni, 0, 1);
    gf->addWidget(rotulo(QStringLiteral("Data &Final:"), filtros, DataFim), 0, 2);
    gf->addWidget(DataFim, 0, 3);
    gf->addWidget(rotulo(QStringLiteral("Número"), filtros, NumFolha), 0, 4);
    gf->addWidget(NumFolha, 0, 5);
    gf->addWidget(FForn, 1, 1);
    gf->addWidget(FOrd, 1, 3);
    gf->addWidget(Carregar, 1, 4, 1, 2);

    auto* encontradas = new QGroupBox(QStringLiteral("Folhas Encontradas na Selecção"), this);
    Folhas = controlo<QTreeWidget>(encontradas, "Folhas");
    // Column order is shared with the sizes below and with the texts InsereFolhaLista writes; a
    // new column has to be added in all three places.
    Diversos.CreateListViewCol(Folhas, {QStringLiteral("Número"), 1300, 0, QStringLiteral("Data"), 1200, 0,
                                        QStringLiteral("Valor da Folha"), 1700, 1, QStringLiteral("Situação"), 1300,
                                        0, QStringLiteral("Meses"), 2700, 0});
    {
        // Never narrower than a sheet number, a date or an amount.
        namespace C = ColunasGrelha;
        // One entry for each column, matched by position. The situation column is measured on
        // Processada, the longer of its two texts.
        const C::Coluna medidas[] = {C::codigo(10).comLargura(1300), C::data().comLargura(1200),
                                     C::montante().comLargura(1700),
                                     {.twips = 1300, .amostra = QStringLiteral("Processada")},
                                     C::texto().comLargura(2700)};
        for (int c = 0; c < int(std::size(medidas)); ++c)
            C::descreve(Folhas->model(), c, medidas[c]);
    }
    (new QVBoxLayout(encontradas))->addWidget(Folhas);

    // The two tabs only hold the options of each format. The format printed is the one answered in
    // Imprime, whichever tab is showing.
    SSTab1 = controlo<QTabWidget>(this, "SSTab1");
    auto* a4 = new QWidget;
    auto* a3 = new QWidget;
    SSTab1->addTab(a4, QStringLiteral("A4"));
    SSTab1->addTab(a3, QStringLiteral("A3"));
    chkRosto = caixa(a4, "chkRosto", QStringLiteral("Rosto"));
    chkConteudo = caixa(a4, "chkConteudo", QStringLiteral("Conteúdo"));
    chkObservacoes = caixa(a4, "chkObservacoes", QStringLiteral("Observações"));
    // These three start ticked each time the window opens; they are not among the stored options.
    for (QCheckBox* c : {chkRosto, chkConteudo, chkObservacoes})
        c->setChecked(true);
    auto* la4 = new QVBoxLayout(a4);
    la4->addWidget(chkRosto);
    la4->addWidget(chkConteudo);
    la4->addWidget(chkObservacoes);
    la4->addStretch();
    chkDuplex = caixa(a3, "chkDuplex", QStringLiteral("Imprime Contínuo (Duplex)"));
    chkIgnoraMargens = caixa(a3, "chkIgnoraMargens", QStringLiteral("Ignorar Margens"));
    auto* la3 = new QVBoxLayout(a3);
    la3->addWidget(chkDuplex);
    la3->addWidget(chkIgnoraMargens);
    la3->addStretch();

    Imprimir = controlo<QPushButton>(this, "Imprimir");
    Imprimir->setText(QStringLiteral("I&mprimir"));
    Fechar = controlo<QPushButton>(this, "Fechar");
    Fechar->setText(QStringLiteral("&Fechar"));

    SSTab2 = controlo<QTabWidget>(this, "SSTab2");
    auto* rodape = new QWidget;
    auto* opcoes = new QWidget;
    SSTab2->addTab(rodape, QStringLiteral("Rodapé"));
    SSTab2->addTab(opcoes, QStringLiteral("&Opções de Impressão"));
    auto* assinaturas = new QGroupBox(rodape);
    Text1 = controlo<QLineEdit>(assinaturas, "Text1");
    Text2 = controlo<QLineEdit>(assinaturas, "Text2");
    txtNomeAssina = controlo<QLineEdit>(assinaturas, "txtNomeAssina");
    Text3 = controlo<QLineEdit>(assinaturas, "Text3");
    auto* ga = new QGridLayout(assinaturas);
    ga->setContentsMargins(6, 4, 6, 4);
    ga->setVerticalSpacing(2);
    // Box, record field and caption are matched by position, so this list and titulos must keep
    // the same order.
    const std::pair<QLineEdit*, const char*> campos[] = {{Text1, "responsavel"},
                                                         {Text2, "assina"},
                                                         {txtNomeAssina, "nomeassina"},
                                                         {Text3, "local"}};
    const QString titulos[] = {QStringLiteral("O Responsável.....:"), QStringLiteral("Assina............:"),
                               QStringLiteral("Nome do assinante.:"), QStringLiteral("Local de Emissão..:")};
    for (int i = 0; i < 4; ++i) {
        // Never more than the record's field holds, so that the save on
        // printing cannot refuse what was typed.
        const int campo = Configuracao::tamanho(QLatin1String(campos[i].second));
        // The smaller of the record's length and 50: a field of 30 gives 30, one of 80 gives 50. A
        // length of zero or less tells nothing, and 50 is used.
        campos[i].first->setMaxLength(campo > 0 ? std::min(campo, TamanhoAssinatura) : TamanhoAssinatura);
        QLabel* l = rotulo(titulos[i], assinaturas, campos[i].first);
        l->setFont(Ecra::fonte(QStringLiteral("Courier New"), 8, true));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
        ga->addWidget(l, i, 0);
        ga->addWidget(campos[i].first, i, 1);
    }
    auto* lr = new QVBoxLayout(rodape);
    lr->setContentsMargins(4, 4, 4, 4);
    lr->addWidget(assinaturas);
    ImpCap = caixa(opcoes, "ImpCap", QStringLiteral("Imprime Cap. e Divisão"));
    ImpParc = caixa(opcoes, "ImpParc", QStringLiteral("Imprime Totais Parciais e Soma"));
    ImpContaC = caixa(opcoes, "ImpContaC", QStringLiteral("Imprime Conta Completa"));
    // On two lines, as the tab is narrower than the caption.
    chkImprimeParciaisUmDoc =
        caixa(opcoes, "chkImprimeParciaisUmDoc",
              QStringLiteral("Imprime Parciais por Interessado quando\nsó há um documento por fornecedor"));
    auto* lo = new QVBoxLayout(opcoes);
    lo->setSpacing(2);
    for (QCheckBox* c : {ImpCap, ImpParc, ImpContaC, chkImprimeParciaisUmDoc})
        lo->addWidget(c);
    lo->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Imprimir);
    botoes->addWidget(Fechar);
    // The left tab keeps a fixed width and the right one takes the rest of the row.
    SSTab1->setFixedWidth(Ecra::px(3300));
    SSTab2->setMaximumHeight(Ecra::px(2400));
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(SSTab1, 1);
    esquerda->addLayout(botoes);
    auto* baixo = new QHBoxLayout;
    baixo->addLayout(esquerda);
    baixo->addWidget(SSTab2, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(filtros);
    l->addWidget(encontradas, 1);
    l->addLayout(baixo);
    setFixedSize(Ecra::px(9045), Ecra::px(6450));

    connect(Carregar, &QPushButton::clicked, this, &WImpFolha::Pesquisa);
    connect(Imprimir, &QPushButton::clicked, this, &WImpFolha::Imprime);
    connect(Fechar, &QPushButton::clicked, this, &WImpFolha::Fecha);
}

// The true or false beside each key serves when nothing is stored yet: the first three options
// start on, the last two off.
void WImpFolha::leOpcoes()
{
    ImpCap->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("ImpCap"), true));
    ImpParc->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("ImpParc"), true));
    ImpContaC->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("ImpContac"), true));
    chkImprimeParciaisUmDoc->setChecked(
        Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("chkImprimeParciaisUmDoc"), false));
    chkIgnoraMargens->setChecked(Definicoes::lerOpcao(SeccaoOpcoes, QStringLiteral("chkIgnoraMargens"), false));
}

// Runs at each show, so a window hidden and shown again is placed anew.
void WImpFolha::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}

// Being installed on the application, it sees the events of every object, so each branch has to
// check the object first. Only Esc in the first date field is swallowed; all else goes on to its
// receiver.
bool WImpFolha::eventFilter(QObject* objecto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        // Esc in the first date field goes nowhere: there is no field before it.
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The key may arrive at a child widget inside the date control, hence the ancestor test.
        // isWidgetType makes the cast valid.
        if (tecla->key() == Qt::Key_Escape && objecto->isWidgetType()
            && (objecto == DataIni || DataIni->isAncestorOf(static_cast<QWidget*>(objecto))))
            return true;
        break;
    }
    case QEvent::FocusIn:
        // The box is also the timer's context, so the call is dropped if the box is destroyed
        // first. The focus is tested again because it may have moved on before the timer fires.
        if (auto* caixaTexto = qobject_cast<QLineEdit*>(objecto);
            caixaTexto && (caixaTexto == NumFolha || caixaTexto == Text1 || caixaTexto == Text2
                           || caixaTexto == txtNomeAssina || caixaTexto == Text3)) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, caixaTexto, [caixaTexto] {
                if (caixaTexto->hasFocus())
                    caixaTexto->selectAll();
            });
        }
        break;
    case QEvent::FocusOut:
        // Completes the number on leaving the box, with the same call Pesquisa makes.
        if (objecto == NumFolha)
            NumFolha->setText(PreencheEsquerda(NumFolha->text(), 10));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objecto, evento);
}

// Constructing the item with the tree as parent adds it as a top-level row that the tree owns.
// Only S reads as Aberta; any other value shows as Processada.
void WImpFolha::InsereFolhaLista(const QString& numero, const QString& dataFolha, const QString& valor,
                                 const QString& aberto, const QString& meses)
{
    const QString situacao = aberto == u"S" ? QStringLiteral("Aberta") : QStringLiteral("Processada");
    auto* item = new QTreeWidgetItem(Folhas, {numero, dataFolha, valor, situacao, meses});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

// The number is completed here too because the button's access key presses it without moving the
// focus, so FocusOut may not have run.
void WImpFolha::Pesquisa()
{
    // As leaving the field would: the search reads the number as stored.
    NumFolha->setText(PreencheEsquerda(NumFolha->text(), 10));
    // The rows and folhas_ are both emptied before the read. After a failure the list is blank and
    // no old index can lead to a sheet.
    Folhas->clear();
    // Filled by position: kind, first date, last date, number. The kind is F for supplier invoices
    // and O for salaries.
    const FiltroFolhas filtro{FForn->isChecked() ? QStringLiteral("F") : QStringLiteral("O"), DataIni->ConteudoAMD(),
                              DataFim->ConteudoAMD(), NumFolha->text()};
    // Remembered with the list, because the user may change the radio buttons afterwards without
    // searching again.
    naturezaLista_ = filtro.natureza;
    folhas_.clear();
    auto folhas = calculaGuardado([&] {
        // Lives inside the lambda, so it ends with the read, also when the read throws.
        Ampulheta ampulheta;
        return PesquisaFolhas(ligacao_->db(), filtro);
    });
    if (!folhas)
        return;
    folhas_ = std::move(*folhas);
    // The row just inserted is taken to be the last top-level item, so InsereFolhaLista must go on
    // adding at the end. Row data holds the index into folhas_: the third sheet found carries 2.
    for (std::size_t i = 0; i < folhas_.size(); ++i) {
        const FolhaEncontrada& f = folhas_[i];
        InsereFolhaLista(f.numero, Diversos.GData(f.data), Diversos.FDNum(f.total, 2), f.aberto, f.meses);
        Folhas->topLevelItem(Folhas->topLevelItemCount() - 1)->setData(0, RoleFolha, qulonglong(i));
    }
}

// Options and signatures are saved first, even if no sheet turns out to be chosen. Then come the
// chosen row, the warning for an open sheet, the questions on format and destination, and the
// print. Each question can end the method without printing.
void WImpFolha::Imprime()
{
    // Neither failure stops the print: each has been reported.
    chamaGuardado([this] {
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("chkIgnoraMargens"), chkIgnoraMargens->isChecked());
        Definicoes::gravarOpcao(QStringLiteral("CONFIG"), QStringLiteral("DUPLEX"), chkDuplex->isChecked());
    });
    // Set from the box even when the save failed, since ImpFolhaA3 reads this global and not the
    // box.
    ImpressaoDuplex = chkDuplex->isChecked();
    chamaGuardado([this] {
        AssinaturasFolha{Text1->text(), Text2->text(), txtNomeAssina->text(), Text3->text()}.grava(ligacao_->db());
    });

    // The chosen row's sheet as the search found it: its total and months
    // come from there, never read back from the list's texts.
    const QList<QTreeWidgetItem*> escolhidas = Folhas->selectedItems();
    // No selection gives an invalid variant, and an index beyond the result is refused, so both
    // end as a null pointer and the message below.
    const QVariant indice = escolhidas.isEmpty() ? QVariant() : escolhidas.front()->data(0, RoleFolha);
    const FolhaEncontrada* folha =
        indice.isValid() && indice.toULongLong() < folhas_.size() ? &folhas_[indice.toULongLong()] : nullptr;
    if (!folha || folha->numero.trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não escolheu qualquer folha ! "));
        return;
    }
    // Copied out before the reads and questions that follow, so that no pointer into folhas_ is
    // held across them; Pesquisa clears that vector.
    const QString numero = folha->numero;
    const Montante total = folha->total;
    const QString meses = folha->meses;
    // The sheets listed are of the kind searched, whatever the option says now.
    const QString natureza = naturezaLista_;
    // Two separate tests follow: an empty optional is a failed read and stops here, while the
    // value inside says whether the sheet is open.
    const std::optional<bool> aberta =
        calculaGuardado([&] { return FolhaEstaAberta(ligacao_->db(), natureza, numero); });
    if (!aberta)
        return;
    // An open sheet may still be printed, but only after the answer 1, Continuar.
    if (*aberta) {
        if (Alerta.pergunta(QStringLiteral("Listagem do Plano"), QStringLiteral("ATENÇÃO!!\rEsta Folha está Aberta !"),
                            QStringLiteral("Continuar"), QString()) != 1)
            return;
    }

    // Salary sheets have one layout, so the format is not asked. A destination of 0 means none was
    // chosen and nothing is printed.
    if (natureza != u"F") {
        const int16_t EC = PerguntaDestino(QStringLiteral("Listagem do Plano"));
        if (EC != 0)
            IMPORDENA(EC, numero, total);
        return;
    }
    // The answer follows the order of the buttons, 1 for A3 and 2 for A4, and ImprimeFolha tests
    // the same numbers. Swapping the captions here would swap the formats.
    const int16_t formato = Alerta.pergunta(QStringLiteral("Listagem da Folha"),
                                            QStringLiteral("Tipo de Impressão Pretendida"),
                                            QStringLiteral("Formato A3"), QStringLiteral("Formato A4"));
    if (formato != 1 && formato != 2)
        return;
    const int16_t EC = PerguntaDestino(QStringLiteral("Listagem do Plano"));
    if (EC == 0)
        return;
    CarregaRubricas(numero, formato, EC, total, meses);
}

// The footer tab's options are stored on closing and not on printing; a print takes them straight
// from the boxes. A failed write does not keep the window open.
void WImpFolha::Fecha()
{
    chamaGuardado([this] {
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("ImpCap"), ImpCap->isChecked());
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("ImpParc"), ImpParc->isChecked());
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("ImpContaC"), ImpContaC->isChecked());
        Definicoes::gravarOpcao(SeccaoOpcoes, QStringLiteral("chkImprimeParciaisUmDoc"),
                                chkImprimeParciaisUmDoc->isChecked());
    });
    Janelas::fecha(this);
}

// Reads the sheet's whole heading tree and passes it by reference down to the page classes. The
// tree is a local here, so it lives until the print call returns.
void WImpFolha::CarregaRubricas(const QString& MFolha, int16_t formato, int16_t EC, Montante MTotal,
                                const QString& XMes)
{
    // A tree that could not be read whole is not printed: the error says why.
    const std::optional<CCRubricas> arvore = calculaGuardado([&] {
        Ampulheta ampulheta;
        // The leading colons are needed: the member of the same name hides the free function, and
        // without them the call would look for the member.
        return ::CarregaRubricas(ligacao_->db(), MFolha);
    });
    if (arvore)
        ImprimeFolha(EC, MFolha, formato, *arvore, MTotal, XMes);
}

// Picks the layout by the answer given in Imprime; a number other than 1 or 2 prints nothing. The
// origin set here is handed to the A4 pages only.
void WImpFolha::ImprimeFolha(int16_t EC, const QString& MFolha, int16_t formato, const CCRubricas& XRubricas,
                             Montante MTotal, const QString& XMes)
{
    OrigemX = 10;
    OrigemY = 10;
    if (formato == 2)
        ImpFolhaA4(EC, MFolha, MTotal, XMes, XRubricas);
    else if (formato == 1)
        ImpFolhaA3(EC, MFolha, MTotal, XMes, XRubricas);
}

void WImpFolha::ImpFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& XRubricas)
{
    const OpcoesImpressaoFolha opcoes = opcoesImpressao();
    // The A4 print is made of these three parts, so with all of them unticked there is nothing to
    // draw. The focus goes to the first box.
    if (!opcoes.rosto && !opcoes.conteudo && !opcoes.observacoes) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Tem que selecionar pelo menos uma opção !"));
        chkRosto->setFocus();
        return;
    }
    // The front page and the remarks are read from the database only when they are to be printed.
    const ValoresFolhaImpressa valores = leValores(MFolha, MTotal, XMes, XRubricas, opcoes.rosto, opcoes.observacoes);
    ImpressaoFolhaA4(PrtFolha(), opcoes, valores, OrigemX, OrigemY).imprime(EC, XRubricas);
}

// The paper is checked twice: against the default printer before anything is read, and again when
// the job is opened on the destination. Either refusal gives the same message and prints nothing.
void WImpFolha::ImpFolhaA3(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& XRubricas)
{
    const QString semPapelA3 = QStringLiteral("A impressora definida não permite Papel A3");
    // Preview and PDF need no printer; paper does, and it must take A3.
    if (EC != 1 && !PapeisImpressora::predefinidaPermite(QPageSize::A3)) {
        Dialogo::mensagem(Dialogo::Icone::Critico, semPapelA3);
        return;
    }
    const OpcoesImpressaoFolha opcoes = opcoesImpressao();
    // Both parts are read here, unlike on A4, because the side is not asked until the job is open.
    const ValoresFolhaImpressa valores = leValores(MFolha, MTotal, XMes, XRubricas, true, true);
    ImpressaoFolhaA3 impressao(PrtFolha(), opcoes, valores);
    if (!impressao.abre(EC)) {
        Dialogo::mensagem(Dialogo::Icone::Critico, semPapelA3);
        return;
    }
    // With duplex on, no question is asked: the side stays Rosto and the flag passed to imprime
    // tells the two cases apart.
    ImpressaoFolhaA3::Lado lado = ImpressaoFolhaA3::Rosto;
    if (!ImpressaoDuplex) {
        // The number of the button becomes the side directly, so the order of the captions has to
        // agree with the values of Lado.
        lado = ImpressaoFolhaA3::Lado(Alerta.pergunta(QStringLiteral("Imprimir"),
                                                      QStringLiteral("Tipo de Impressão Pretendida ?"),
                                                      QStringLiteral("Rosto e Observações"),
                                                      QStringLiteral("Movimentos e Valores")));
    }
    impressao.imprime(lado, ImpressaoDuplex, XRubricas);
}

void WImpFolha::IMPORDENA(int16_t EC, const QString& Folha, Montante /*TOTALI*/)
{
    // Two levels of optional: the outer one is empty when the read failed, the inner one when the
    // sheet does not exist. Only the second needs a message here.
    const std::optional<std::optional<FolhaOrdenados>> lida =
        calculaGuardado([&] { return FolhaOrdenados::le(ligacao_->db(), Folha); });
    if (!lida)
        return;
    if (!*lida) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Folha de Ordenados Inexistente !"));
        return;
    }
    ImpressaoOrdenados(PrtFolha()).imprime(EC, Folha, **lida);
}

// Reads the controls at the moment of printing, so a change counts even if it has not been saved.
OpcoesImpressaoFolha WImpFolha::opcoesImpressao() const
{
    OpcoesImpressaoFolha o;
    o.rosto = chkRosto->isChecked();
    o.conteudo = chkConteudo->isChecked();
    o.observacoes = chkObservacoes->isChecked();
    o.imprimeCapDivisao = ImpCap->isChecked();
    o.imprimeParciais = ImpParc->isChecked();
    o.contaCompleta = ImpContaC->isChecked();
    o.parciaisUmDocumento = chkImprimeParciaisUmDoc->isChecked();
    o.ignoraMargens = chkIgnoraMargens->isChecked();
    o.responsavel = Text1->text();
    return o;
}

// Each part is read in a guarded call of its own, so one that fails leaves its member empty and
// the others are still read. Parts not asked for stay empty too.
ValoresFolhaImpressa WImpFolha::leValores(const QString& MFolha, Montante MTotal, const QString& XMes,
                                          const CCRubricas& XRubricas, bool rosto, bool observacoes)
{
    QSqlDatabase& db = ligacao_->db();
    // Filled by position: number, total and months come from the search result, and the other
    // members are assigned below.
    ValoresFolhaImpressa v{MFolha, MTotal, XMes, {}, {}, {}, {}};
    // A configura that cannot be read leaves its texts empty: the pages are
    // still drawn whole.
    v.configura = calculaGuardado([&] { return ConfiguraFolha::le(db); }).value_or(ConfiguraFolha{});
    if (rosto) {
        v.temDescontos = calculaGuardado([&] { return RostoFolha::temDescontos(db, MFolha); });
        v.rosto = calculaGuardado([&] { return RostoFolha::le(db, MFolha); });
    }
    if (observacoes)
        v.observacoes = calculaGuardado([&] { return ObservacoesImpressas::le(db, MFolha, XRubricas); });
    return v;
}

// The printer is created at the first print and kept for later ones. The reference is valid as
// long as the window exists.
cPrinter& WImpFolha::PrtFolha()
{
    if (!prtFolha_)
        prtFolha_ = std::make_unique<cPrinter>();
    return *prtFolha_;
}
