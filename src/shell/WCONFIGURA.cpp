/*
 * Edits one configuration record in a form of four pages. abre opens the connection and reads the
 * record before any window exists; constroi then makes the controls and sorts them into lists by
 * kind. mostra and campos are each other's inverse, tying controls to fields by names derived from
 * the object names, and editavel switches between viewing and editing. Alterar, Registar and
 * Cancelar each read the record again through le, so registo_ follows the database, and Registar
 * passes it to the save together with the typed values.
 */
#include "shell/WCONFIGURA.h"

#include "controls/CaixaMultilinha.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/EDiv.h"
#include "controls/Inteiro.h"
#include "controls/MostraErro.h"
#include "controls/PoeIcone.h"
#include "controls/SelOpta.h"
#include "controls/SoLeitura.h"
#include "controls/Valor.h"
#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each entry is a key, a colon and its text, ended by a semicolon. The key (here M, T, S or A) is
// what mostra selects and campos stores, so changing a key changes the meaning of stored records,
// while changing a text does not.
const QString ListaControlo = QStringLiteral("M:Mensal;T:Trimestral;S:Semestral;A:Anual;");
const QString ListaCasas = QStringLiteral("0:0 Casas Dec;1:1 Casa Dec;2:2 Casas Dec;3:3 Casas Dec;");
const QString ListaIva = QStringLiteral("0:À linha de Req.;1:Ao Total da Req;2:Misto;");

// The object name is more than a label: constroi derives the bound field from it. A limit of 0
// leaves Qt's own maximum. A limit also cuts what setText puts in, so it must not be smaller than
// the stored field, or a shortened text would be shown and then saved.
QLineEdit* texto(QWidget* pai, const char* nome, int limite = 0)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    if (limite > 0)
        t->setMaxLength(limite);
    return t;
}

// The field name is the object name without its first three characters, so a name given here has
// to start with "txt".
CaixaMultilinha* nota(QWidget* pai, const char* nome)
{
    auto* t = new CaixaMultilinha(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setMaximumHeight(60);
    return t;
}

// For the boxes named "l_" or "L_" the rest of the name is the field; the two "chk" boxes are
// bound by literal names in mostra and campos instead.
QCheckBox* caixa(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* c = new QCheckBox(titulo, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

using ControlosJanela::controlo;

// The key of a stored number, as the lists of rounding places hold it.
QString chaveNumero(const QVariant& v) { return v.isNull() ? QString() : QString::number(Sql::inteiro(v)); }

} // namespace

// All that can fail for want of a database or a record happens here, so the constructor can count
// on both. The window is made without a parent, so no Qt parent deletes it unless it is given one
// later.
WCONFIGURA* WCONFIGURA::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    if (!ligacao)
        return nullptr;
    // Without its record the window has nothing to show or save: say why now
    // rather than at the first "&Alterar".
    std::optional<RegistoCarregado> registo = calculaGuardado([&ligacao] {
        // An empty first read leads to an attempt to add the record and, if one was added, to a
        // second read. When nothing was added r stays empty and error 3021 ends the attempt, which
        // the guard turns into an empty registo.
        QSqlDatabase& db = ligacao->db();
        std::optional<RegistoCarregado> r = Configuracao::carrega(db);
        if (!r && Configuracao::criaSeVazio(db))
            r = Configuracao::carrega(db);
        if (!r)
            throw ErroBD(3021, QStringLiteral("Nenhum registo actual."));
        // Returns the record itself, not the optional, so that registo has a single level of
        // emptiness to test.
        return std::move(*r);
    });
    if (!registo)
        return nullptr;
    return new WCONFIGURA(std::move(ligacao), std::move(*registo));
}

// The order matters: constroi must come first because the calls after it work on the controls, the
// lists get their entries before mostra selects keys in them, and editavel(false) leaves the
// window in its viewing state until Alterar.
WCONFIGURA::WCONFIGURA(std::unique_ptr<Ligacao> ligacao, RegistoCarregado registo)
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ligacao_(std::move(ligacao))
    , registo_(std::move(registo))
{
    setWindowTitle(QStringLiteral("Configurações Automáticas"));
    PoeIcone(this);
    constroi();
    Diversos.SetMinMaxEmInteiros(this, 0, 999, true, QStringLiteral("Todos"));
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    l_controlo->setLISTA(ListaControlo);
    for (SelOpta* l : {L_ArrTlin, L_ArrVIva, L_ArrTotal})
        l->setLISTA(ListaCasas);
    eselTipoCalcIva->setLISTA(ListaIva);
    // An error caught while filling the controls does not stop the window from opening.
    chamaGuardado([this] { mostra(); });
    editavel(false);
    EDivTeclado::InstalaTeclado(this);
}

// Defined here because the header only declares Ligacao, and unique_ptr needs the complete type to
// delete it.
WCONFIGURA::~WCONFIGURA() = default;

// Makes the controls page by page, then the lists that the other methods loop over, then the tags,
// event filters and button connections. The later parts use the pointers set by the earlier ones,
// so a new control has to be created before the lists are filled.
void WCONFIGURA::constroi()
{
    SSTab1 = new QTabWidget(this);
    // The pages start without a parent because addTab takes them over.
    auto* p1 = new QWidget;
    auto* p2 = new QWidget;
    auto* p3 = new QWidget;
    auto* p4 = new QWidget;
    SSTab1->addTab(p1, QStringLiteral("Página &1"));
    SSTab1->addTab(p2, QStringLiteral("Página &2"));
    SSTab1->addTab(p3, QStringLiteral("Página &3"));
    SSTab1->addTab(p4, QStringLiteral("Página &4"));

    l_titulo = texto(p1, "l_titulo", 50);
    l_contribuinte = texto(p1, "l_contribuinte");
    Entidade = texto(p1, "Entidade", 3);
    // The names count from 1 and the list from 0: i = 1 makes "l_Cab1", kept as l_Cab[0] and bound
    // to the field Cab1. The temporary byte array lives until the call returns, long enough for
    // texto to copy the name.
    for (int i = 1; i <= 5; ++i)
        l_Cab << texto(p1, QStringLiteral("l_Cab%1").arg(i).toLatin1().constData(), 80);
    l_controlo = controlo<SelOpta>(p1, "l_controlo");
    ConvEuro = controlo<Valor>(p1, "ConvEuro");
    TContrib = texto(p1, "TContrib", 12);
    auto* f1 = new QFormLayout(p1);
    f1->addRow(QStringLiteral("Instalado em :"), l_titulo);
    f1->addRow(QStringLiteral("Contribuinte Nº :"), l_contribuinte);
    f1->addRow(QStringLiteral("Export. Cod:"), Entidade);
    auto* cabecalhos = new QVBoxLayout;
    for (QLineEdit* c : l_Cab)
        cabecalhos->addWidget(c);
    f1->addRow(QStringLiteral("Cabeçalhos :"), cabecalhos);
    f1->addRow(QStringLiteral("O controlo orçamental é feito por:"), l_controlo);
    f1->addRow(QStringLiteral("Valor do EURO"), ConvEuro);
    f1->addRow(QStringLiteral("Nº Contrib Tesoureiro:"), TContrib);

    l_excededota = caixa(p2, "l_excededota", QStringLiteral("Pode Exceder dotação prevista"));
    l_cativos = caixa(p2, "l_cativos", QStringLiteral("Permite cativar verbas"));
    l_transitcativo = caixa(p2, "l_transitcativo", QStringLiteral("Transitam cativos ano seguinte"));
    l_altdotini = caixa(p2, "l_altdotini", QStringLiteral("Pode alterar dotação Inicial"));
    L_EliMovOrc = caixa(p2, "L_EliMovOrc", QStringLiteral("Pode Eliminar Mov. do Orçamento "));
    chkReqPodeLancDatasAnt =
        caixa(p2, "chkReqPodeLancDatasAnt",
              QStringLiteral("Pode Lanç. Requesições Normais  com datas inferiores à do Ult. Registo"));
    chkReqTransPodeLancDatasAnt =
        caixa(p2, "chkReqTransPodeLancDatasAnt",
              QStringLiteral("Pode Lanç. Requesições de Transporte com datas inferiores à do Ult. Registo"));
    L_LINHA = controlo<Inteiro>(p2, "L_LINHA");
    auto* quadroLocal = new QGroupBox(QStringLiteral("Local de Pagamento da Folha"), p2);
    locpag = texto(quadroLocal, "locpag", 20);
    (new QVBoxLayout(quadroLocal))->addWidget(locpag);
    auto* quadroArred = new QGroupBox(QStringLiteral("Arredondamentos das Requisições"), p2);
    eselTipoCalcIva = controlo<SelOpta>(quadroArred, "eselTipoCalcIva");
    L_ArrTlin = controlo<SelOpta>(quadroArred, "L_ArrTlin");
    L_ArrVIva = controlo<SelOpta>(quadroArred, "L_ArrVIva");
    L_ArrTotal = controlo<SelOpta>(quadroArred, "L_ArrTotal");
    eintNumCasasPunit = controlo<Inteiro>(quadroArred, "eintNumCasasPunit");
    eintNumCasasQty = controlo<Inteiro>(quadroArred, "eintNumCasasQty");
    auto* fa = new QFormLayout(quadroArred);
    fa->addRow(QStringLiteral("Cálculo do Iva......:"), eselTipoCalcIva);
    fa->addRow(QStringLiteral("Total de Linha Req..:"), L_ArrTlin);
    fa->addRow(QStringLiteral("Valor do I.V.A. ....:"), L_ArrVIva);
    fa->addRow(QStringLiteral("Total da Requisição.:"), L_ArrTotal);
    fa->addRow(QStringLiteral("Nº Casas Dec. Precos Unit :"), eintNumCasasPunit);
    fa->addRow(QStringLiteral("Nº Casas Dec. Quantidades :"), eintNumCasasQty);
    auto* f2 = new QVBoxLayout(p2);
    for (QCheckBox* c : {l_excededota, l_cativos, l_transitcativo, l_altdotini, L_EliMovOrc, chkReqPodeLancDatasAnt,
                         chkReqTransPodeLancDatasAnt})
        f2->addWidget(c);
    auto* linha = new QFormLayout;
    linha->addRow(QStringLiteral("Linha Impressora............:"), L_LINHA);
    f2->addLayout(linha);
    f2->addWidget(quadroLocal);
    f2->addWidget(quadroArred);

    txtDescCap = texto(p3, "txtDescCap");
    txtDescDiv = texto(p3, "txtDescDiv");
    txtDescSubDiv = texto(p3, "txtDescSubDiv");
    txtDescCodigo = texto(p3, "txtDescCodigo");
    txtDescAlinea = texto(p3, "txtDescAlinea");
    txtDescPagRosto = nota(p3, "txtDescPagRosto");
    txtDescRecRosto = nota(p3, "txtDescRecRosto");
    txtDescRecTesouRosto = nota(p3, "txtDescRecTesouRosto");
    txtDescRodapeRosto = nota(p3, "txtDescRodapeRosto");
    auto* f3 = new QFormLayout(p3);
    f3->addRow(new QLabel(
        QStringLiteral("Descrições para  Folhas de Pagamento e Recibos de Fornecedores (Cap,Div,SubDiv,Cod,Ali)"), p3));
    f3->addRow(QStringLiteral("Cap :"), txtDescCap);
    f3->addRow(QStringLiteral("Div :"), txtDescDiv);
    f3->addRow(QStringLiteral("Subdiv:"), txtDescSubDiv);
    f3->addRow(QStringLiteral("Código:"), txtDescCodigo);
    f3->addRow(QStringLiteral("Alínea :"), txtDescAlinea);
    f3->addRow(QStringLiteral("Descricao Pag. Rosto Folha :"), txtDescPagRosto);
    f3->addRow(QStringLiteral("Descricao Pag. Rosto Recibo Fornecedores"), txtDescRecRosto);
    f3->addRow(QStringLiteral("Descricao Pag. Rosto Recibo Tesoureiro"), txtDescRecTesouRosto);
    f3->addRow(QStringLiteral("Descricao Pag. Rosto Folha/Recibos (Rodapé):"), txtDescRodapeRosto);

    auto* quadroMail = new QGroupBox(QStringLiteral("Dados ( EMAIL )"), p4);
    txtSMTPServer = texto(quadroMail, "txtSMTPServer", 30);
    txtSMTPLogin = texto(quadroMail, "txtSMTPLogin", 40);
    txtSMTPPassword = texto(quadroMail, "txtSMTPPassword", 40);
    // This changes only what is displayed; text() still gives campos the real characters.
    txtSMTPPassword->setEchoMode(QLineEdit::Password);
    txtSMTPFrom = texto(quadroMail, "txtSMTPFrom", 40);
    auto* fm = new QFormLayout(quadroMail);
    fm->addRow(QStringLiteral("Servidor SMTP :"), txtSMTPServer);
    fm->addRow(QStringLiteral("Login :"), txtSMTPLogin);
    fm->addRow(QStringLiteral("Password :"), txtSMTPPassword);
    fm->addRow(QStringLiteral("Email Origem :"), txtSMTPFrom);
    auto* f4 = new QVBoxLayout(p4);
    f4->addWidget(quadroMail);
    f4->addStretch();

    cmdAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    cmdRegistar = new QPushButton(QStringLiteral("&Registar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdSaida = new QPushButton(QStringLiteral("&Saida"), this);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdAlterar, cmdRegistar, cmdCancelar, cmdSaida}) {
        b->setMinimumSize(89, 33);
        botoes->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab1);
    l->addLayout(botoes);
    setFixedSize(640, 600);

    // Being in this list is what makes a one-line text shown, saved, locked and found by
    // mostraCampo. One left out would be on the page but tied to nothing.
    textos_ = {l_titulo,   l_contribuinte, Entidade,      l_Cab[0],      l_Cab[1],      l_Cab[2],
               l_Cab[3],   l_Cab[4],       TContrib,      locpag,        txtDescCap,    txtDescDiv,
               txtDescSubDiv, txtDescCodigo, txtDescAlinea, txtSMTPServer, txtSMTPLogin, txtSMTPPassword,
               txtSMTPFrom};
    // The field each text is bound to: its name without the "l_" or "txt".
    for (QLineEdit* t : textos_) {
        // For example "txtDescCap" gives DescCap, "l_titulo" gives titulo, and "Entidade" or
        // "TContrib" stay whole. Only locpag has a field its name does not yield.
        const QString nome = t->objectName();
        t->setProperty("Campo", t == locpag ? QStringLiteral("local")
                                            : nome.mid(nome.startsWith(u"txt") ? 3 : nome.startsWith(u"l_") ? 2 : 0));
    }
    notas_ = {txtDescPagRosto, txtDescRecRosto, txtDescRecTesouRosto, txtDescRodapeRosto};
    // Used by editavel alone. mostra and campos name the first five themselves, because the two
    // "chk" boxes are read and bound differently.
    caixas_ = {l_excededota, l_cativos, l_transitcativo, l_altdotini, L_EliMovOrc, chkReqPodeLancDatasAnt,
               chkReqTransPodeLancDatasAnt};
    listas_ = {l_controlo, eselTipoCalcIva, L_ArrTlin, L_ArrVIva, L_ArrTotal};
    inteiros_ = {L_LINHA, eintNumCasasPunit, eintNumCasasQty};

    // Page 3 keeps Enter for its texts; everything else moves with it.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->property("Tag").isValid())
            w->setProperty("Tag", QStringLiteral("1"));
    // An invalid QVariant removes a dynamic property, so this takes back the tag the loop above
    // has just set. Run before that loop, it would have no effect: the texts would be tagged
    // again.
    for (QWidget* w : p3->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            w->setProperty("Tag", QVariant());
    // These texts are watched so that eventFilter can select their contents when they get the
    // focus.
    for (QLineEdit* t : {l_titulo, l_Cab[0], l_Cab[1], l_Cab[2], l_Cab[3], l_Cab[4], txtDescCap, txtDescDiv,
                         txtDescSubDiv, txtDescCodigo, txtDescAlinea})
        t->installEventFilter(this);
    // Entidade is watched for both directions: selected on entry like the others, and padded when
    // left.
    Entidade->installEventFilter(this);

    connect(cmdAlterar, &QPushButton::clicked, this, &WCONFIGURA::Alterar);
    connect(cmdRegistar, &QPushButton::clicked, this, &WCONFIGURA::Registar);
    connect(cmdCancelar, &QPushButton::clicked, this, &WCONFIGURA::Cancelar);
    connect(cmdSaida, &QPushButton::clicked, this, &WCONFIGURA::Saida);
}

void WCONFIGURA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Placed at each show event, so a window that was moved returns to the corner when it is shown
    // again.
    Janelas::colocaNoCanto(this);
}

// Serves only the texts given to installEventFilter in constroi, which is why the cast to QWidget
// holds; a watched object that is no widget would break it. The event is passed on in every case,
// so the control still handles its own focus change.
bool WCONFIGURA::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto == Entidade && evento->type() == QEvent::FocusOut)
        Entidade->setText(PreencheEsquerda(Entidade->text(), 3));
    else if (evento->type() == QEvent::FocusIn)
        Diversos.Sel(static_cast<QWidget*>(objecto));
    return QWidget::eventFilter(objecto, evento);
}

// True means that no error was caught, not that a record exists: when the read finds none,
// registo_ becomes empty and mostra leaves the controls as they were. When the read throws,
// registo_ keeps the earlier record. Callers that need a record therefore test registo_ itself.
bool WCONFIGURA::le()
{
    return chamaGuardado([this] {
        registo_ = Configuracao::carrega(ligacao_->db());
        mostra();
    });
}

// Every field shown here is collected under the same name in campos; a field added to one has to
// be added to the other.
void WCONFIGURA::mostra()
{
    if (!registo_)
        return;
    const QSqlRecord& r = registo_->registo();
    for (QLineEdit* t : textos_)
        t->setText(Sql::texto(r.value(t->property("Campo").toString())));
    // Dropping three characters turns "txtDescPagRosto" into DescPagRosto.
    for (CaixaMultilinha* n : notas_)
        n->setPlainText(Sql::texto(r.value(n->objectName().mid(3))));
    // Dropping two characters turns "l_cativos" into cativos and "L_EliMovOrc" into EliMovOrc.
    for (QCheckBox* c : {l_excededota, l_cativos, l_transitcativo, l_altdotini, L_EliMovOrc})
        c->setChecked(Sql::sim(r.value(c->objectName().mid(2))));
    // Only a stored 1 ticks these two; every other number leaves them clear.
    chkReqPodeLancDatasAnt->setChecked(Sql::inteiro(r.value(QStringLiteral("ReqPodeLancDatasAnt"))) == 1);
    chkReqTransPodeLancDatasAnt->setChecked(Sql::inteiro(r.value(QStringLiteral("ReqTransPodeLancDatasAnt"))) == 1);
    // The list keys are single letters, so a value stored with padding, such as "M ", has to be
    // trimmed to match one.
    l_controlo->setChave(Sql::texto(r.value(QStringLiteral("controlo"))).trimmed());
    // A null gives an empty key, so the list shows no choice rather than 0 places.
    L_ArrTlin->setChave(chaveNumero(r.value(QStringLiteral("arrtlin"))));
    L_ArrVIva->setChave(chaveNumero(r.value(QStringLiteral("arrviva"))));
    L_ArrTotal->setChave(chaveNumero(r.value(QStringLiteral("arrtotal"))));
    eselTipoCalcIva->setChave(chaveNumero(r.value(QStringLiteral("TipoArreIvaReq"))));
    // Limits the value before narrowing it: 40000 becomes 32767, where a bare cast to 16 bits
    // would turn it into -25536.
    auto inteiro16 = [](const QVariant& v) {
        return int16_t(std::clamp<qint64>(Sql::inteiro(v), -32768, 32767));
    };
    L_LINHA->setValor(inteiro16(r.value(QStringLiteral("linha"))));
    eintNumCasasPunit->setValor(inteiro16(r.value(QStringLiteral("NumCasasPUnit"))));
    eintNumCasasQty->setValor(inteiro16(r.value(QStringLiteral("NumCasasQty"))));
    ConvEuro->setValor(Sql::montante(r.value(QStringLiteral("ConvEuro"))));
}

// The two pairs of buttons are always opposite: Alterar and Saida work while viewing, Registar and
// Cancelar while editing. Editing thus ends by saving or cancelling before "&Saida" can close the
// window. Check boxes have no read-only state in Qt, so they are disabled instead.
void WCONFIGURA::editavel(bool sim)
{
    for (QLineEdit* t : textos_)
        poeSoLeitura(t, !sim);
    for (CaixaMultilinha* n : notas_)
        poeSoLeitura(n, !sim);
    for (QCheckBox* c : caixas_)
        c->setEnabled(sim);
    for (SelOpta* l : listas_)
        l->setEnabled(sim);
    for (Inteiro* i : inteiros_)
        i->setLocked(!sim);
    ConvEuro->setLocked(!sim);
    cmdAlterar->setEnabled(!sim);
    cmdSaida->setEnabled(!sim);
    cmdRegistar->setEnabled(sim);
    cmdCancelar->setEnabled(sim);
}

// Collects every bound control, changed or not. The keys are the field names mostra reads, and
// ticks become 1 or 0.
QVariantMap WCONFIGURA::campos() const
{
    QVariantMap c;
    for (QLineEdit* t : textos_)
        c.insert(t->property("Campo").toString(), t->text());
    for (CaixaMultilinha* n : notas_)
        c.insert(n->objectName().mid(3), n->texto());
    for (QCheckBox* b : {l_excededota, l_cativos, l_transitcativo, l_altdotini, L_EliMovOrc})
        c.insert(b->objectName().mid(2), b->isChecked() ? 1 : 0);
    c.insert(QStringLiteral("ReqPodeLancDatasAnt"), chkReqPodeLancDatasAnt->isChecked() ? 1 : 0);
    c.insert(QStringLiteral("ReqTransPodeLancDatasAnt"), chkReqTransPodeLancDatasAnt->isChecked() ? 1 : 0);
    c.insert(QStringLiteral("controlo"), l_controlo->Chave());
    // toInt gives 0 for an empty key, so a list without a choice is stored as 0, as is one set to
    // "0 Casas Dec".
    c.insert(QStringLiteral("arrtlin"), L_ArrTlin->Chave().toInt());
    c.insert(QStringLiteral("arrviva"), L_ArrVIva->Chave().toInt());
    c.insert(QStringLiteral("arrtotal"), L_ArrTotal->Chave().toInt());
    c.insert(QStringLiteral("TipoArreIvaReq"), eselTipoCalcIva->Chave().toInt());
    c.insert(QStringLiteral("linha"), L_LINHA->Valor());
    c.insert(QStringLiteral("NumCasasPUnit"), eintNumCasasPunit->Valor());
    c.insert(QStringLiteral("NumCasasQty"), eintNumCasasQty->Valor());
    c.insert(QStringLiteral("ConvEuro"), ConvEuro->valor().paraBD());
    return c;
}

// Looks only among the one-line and multi-line texts, ignoring case. An empty name matches none of
// them, so after a failure that is not about a text's length the page and the focus stay where
// they are.
void WCONFIGURA::mostraCampo(const QString& campo)
{
    QWidget* controlo = nullptr;
    for (QLineEdit* t : textos_) {
        if (t->property("Campo").toString().compare(campo, Qt::CaseInsensitive) == 0)
            controlo = t;
    }
    for (CaixaMultilinha* n : notas_) {
        if (n->objectName().mid(3).compare(campo, Qt::CaseInsensitive) == 0)
            controlo = n;
    }
    if (!controlo)
        return;
    // A text may sit inside a group box, so the page is found by ancestry at any depth: locpag
    // lies in quadroLocal on the second page, index 1. The page is brought up before setFocus
    // because a control on a hidden page cannot take the focus at once.
    for (int i = 0; i < SSTab1->count(); ++i) {
        if (SSTab1->widget(i)->isAncestorOf(controlo))
            SSTab1->setCurrentIndex(i);
    }
    controlo->setFocus();
}

void WCONFIGURA::Alterar()
{
    // The user edits what is stored now, not what another workstation has
    // changed since the window read it.
    le();
    // Editing is allowed even when the record has gone; Registar then refuses with the same error
    // 3021, and Cancelar returns to viewing.
    editavel(true);
    if (!registo_)
        MostraErro(3021, QStringLiteral("Nenhum registo actual."));
    l_titulo->setFocus();
}

// Saves the typed values against the record as last read. On failure the window stays in editing
// state, so the user can correct and try again; on success it goes back to viewing with what the
// database now holds.
bool WCONFIGURA::Registar()
{
    // Taken before the guarded call because the failure path needs the same values to find the
    // text that is too long.
    const QVariantMap valores = campos();
    const bool gravou = chamaGuardado([this, &valores] {
        if (!registo_)
            throw ErroBD(3021, QStringLiteral("Nenhum registo actual."));
        Configuracao::grava(ligacao_->db(), *registo_, valores);
    });
    if (!gravou) {
        // The entries stay as typed; a text too long for its field is shown.
        mostraCampo(Configuracao::campoExcedido(valores));
        return false;
    }
    // Brings registo_ up to the stored state, which the two calls below then apply to the running
    // program.
    le();
    editavel(false);
    // The values a new sign-on would read are in force at once.
    if (registo_) {
        // Guarded apart from the save: an error here is told, yet the result stays true because
        // the record is already stored.
        chamaGuardado([this] {
            Configuracao::aplicaEntrada(registo_->registo());
            Configuracao::aplicaRotulos(registo_->registo());
        });
    }
    // cmdRegistar has just been disabled, so the focus is moved to a button that works in the
    // viewing state.
    cmdAlterar->setFocus();
    return true;
}

// Typed values are dropped by showing the record again. It is read anew, so changes saved
// meanwhile on another workstation appear too.
void WCONFIGURA::Cancelar()
{
    le();
    editavel(false);
    cmdAlterar->setFocus();
}

void WCONFIGURA::Saida() { Janelas::fecha(this); }
