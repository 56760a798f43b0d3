#include "requisitions/ui/WReqInt.h"

#include "controls/AvisosCampo.h"
#include "controls/CaixaMultilinha.h"
#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "controls/FiltroSaida.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "controls/Valor.h"
#include "core/MainMod.h"
#include "requisitions/CalculoLinha.h"
#include "tables/TaxasIva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using ControlosJanela::controlo;
using Ecra::poe;

const QString MuitoGrande = QStringLiteral("Número demasiado Grande !");
const Montante Cem = Montante::deUnidades(100);

constexpr int AlturaDesignacao = 285;
constexpr int AlturaExpandida = 2205;

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int esquerda, int topo, int largura,
                   int altura)
{
    QPushButton* b = ControlosJanela::botao(pai, nome, legenda);
    poe(b, esquerda, topo, largura, altura);
    return b;
}

// A caption in blue, fixed pitch so that the dot leaders line up.
void legenda(const char* texto, QWidget* pai, int topo)
{
    poe(ControlosJanela::legenda(QString::fromUtf8(texto), pai, Ecra::fonte(QStringLiteral("Courier New"), 9.75),
                                 QColor(0, 0, 255)),
        120, topo, 1900, 285);
}

} // namespace

WReqInt::WReqInt(QSqlDatabase& db, const ArredondamentosRequisicao& arredondamentos, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , arredondamentos_(arredondamentos)
{
    setWindowTitle(QStringLiteral("Introdução de Items na Requisição"));
    PoeIcone(this);
    constroi();
    Diversos.SetCasasDecimaisEmValores(this, 2, QStringLiteral("Todos"));
    Diversos.SetCasasDecimaisEmValores(this, int16_t(arredondamentos.casasQuantidade), QStringLiteral("Quantidade"));
    Diversos.SetCasasDecimaisEmValores(this, 4, QStringLiteral("Viva"));
    Diversos.SetCasasDecimaisEmValores(this, int16_t(arredondamentos.casasPreco), QStringLiteral("Punit"));
    taxas(db);

    connect(Punit->Text1, &QLineEdit::textEdited, this, [this] { PunitDigitado = Punit->valor(); });
    connect(Quantidade, &Valor::evalLostFocus, this, &WReqInt::CalculaLinha);
    connect(DBCombo1, &QComboBox::activated, this, &WReqInt::DBCombo1_Click);
    connect(chkInc, &QCheckBox::clicked, this, &WReqInt::CalculaLinha);
    connect(Command2, &QPushButton::clicked, this, &WReqInt::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &WReqInt::Command1_Click);
    connect(Fechar, &QPushButton::clicked, this, &WReqInt::reject);
    // Leaving the rate or the box recalculates the line.
    FiltroSaida::Accoes accoes;
    accoes.sai = [this](QWidget*) { CalculaLinha(); };
    auto* filtro = new FiltroSaida(std::move(accoes), this);
    filtro->vigia(DBCombo1);
    filtro->vigia(chkInc);
    EDivTeclado::InstalaTeclado(this);
    Diversos.CenterForm(this);
}

void WReqInt::constroi()
{
    // Made in the order of Tab, Enter and Esc.
    Designacao = controlo<CaixaMultilinha>(this, "Designacao");
    Designacao->setFont(Ecra::fonte(QStringLiteral("Courier New"), 9));
    Designacao->setTabChangesFocus(true);
    poe(Designacao, 2040, 240, 5055, AlturaDesignacao);
    Quantidade = controlo<Valor>(this, "Quantidade");
    poe(Quantidade, 2040, 600, 2175, 340);
    Punit = controlo<Valor>(this, "Punit");
    poe(Punit, 2040, 960, 2175, 345);
    DBCombo1 = controlo<QComboBox>(this, "DBCombo1");
    poe(DBCombo1, 2040, 1320, 2175, 315);
    chkInc = controlo<QCheckBox>(this, "chkInc");
    chkInc->setText(QStringLiteral("Iva Incluído"));
    poe(chkInc, 2040, 1680, 2175, 255);
    Viva = controlo<Valor>(this, "Viva");
    poe(Viva, 2040, 2040, 2175, 345);
    Total = controlo<Valor>(this, "Total");
    poe(Total, 2040, 2400, 2175, 435);
    Command1 = botao(this, "Command1", QStringLiteral("&Lançar"), 5880, 1200, 1575, 495);
    Fechar = botao(this, "Fechar", QStringLiteral("&Cancelar"), 5880, 1920, 1575, 495);
    Command2 = botao(this, "Command2", QStringLiteral("..."), 7080, 240, 375, 285);
    Tiva = controlo<Valor>(this, "Tiva");
    poe(Tiva, 4440, 2040, 2175, 345);
    Tiva->hide();

    legenda("Designação....:", this, 240);
    legenda("Quantidade....:", this, 600);
    legenda("Preço Unitário:", this, 960);
    legenda("Taxa I.V.A....:", this, 1320);
    legenda("Valor I.V.A...:", this, 2040);
    legenda("Total.........:", this, 2400);

    // Enter and Esc go from field to field; on the buttons Enter presses them.
    for (QWidget* w : std::initializer_list<QWidget*>{Designacao, Quantidade, Punit, DBCombo1, chkInc, Viva, Total})
        w->setProperty("Tag", QStringLiteral("1"));
    Designacao->raise();
    setFixedSize(Ecra::px(7545), Ecra::px(2985));
}

void WReqInt::taxas(QSqlDatabase& db)
{
    const auto lista = calculaGuardado([&] { return TaxasIva::lista(db); });
    if (!lista)
        return;
    for (const TaxasIva::Taxa& t : *lista)
        DBCombo1->addItem(TaxasIva::texto(t.taxa, SimboloDecimal), QVariant::fromValue(t.taxa.value_or(Montante())));
    // No rate is chosen until the user picks one: the calculation takes 0.
    DBCombo1->setCurrentIndex(-1);
}

void WReqInt::novaLinha(int ordem) { ordem_ = QString::number(ordem); }

void WReqInt::AlteraLinha(const QString& Des, Montante Quant, Montante Preco, Montante Taxa, Montante ValIva,
                          Montante vTotal)
{
    AlterandoLinha = true;
    Designacao->setPlainText(Des);
    Quantidade->setValor(Quant);
    Punit->setValor(Preco);
    PunitDigitado = Punit->valor();
    Viva->setValor(ValIva);
    Total->setValor(vTotal);
    // The line's rate is shown as it is, also when the list has no such rate.
    const int indice = DBCombo1->findData(QVariant::fromValue(Taxa));
    DBCombo1->setCurrentIndex(indice);
    if (indice < 0)
        DBCombo1->setPlaceholderText(TaxasIva::texto(Taxa, SimboloDecimal));
    Tiva->setValor(Taxa);
    CalculaLinha();
}

std::optional<CelulasLinha::Linha> WReqInt::executa()
{
    linha_.reset();
    Designacao->setFocus(Qt::OtherFocusReason);
    const int resultado = Dialogo::executa(*this);
    hide();
    return resultado == QDialog::Accepted ? linha_ : std::nullopt;
}

CalculoLinha::Entrada WReqInt::entrada() const
{
    // Every calculation starts from the price as last entered, never from a
    // net price an earlier one left in the field.
    return {Quantidade->valor(), PunitDigitado.zero() ? Punit->valor() : PunitDigitado, Tiva->valor(),
            chkInc->isChecked()};
}

std::optional<ValoresLinha> WReqInt::calcula()
{
    const CalculoLinha::Entrada e = entrada();
    if (!PunitDigitado.zero())
        Punit->setValor(PunitDigitado);
    // A price set from code counts as entered: the net price this
    // calculation may leave in the field is never taken for it.
    PunitDigitado = e.preco;
    calculada_.reset();
    const auto r = CalculoLinha::calcula(e, arredondamentos_.casasQuantidade, arredondamentos_.casasPreco);
    if (!r)
        return std::nullopt;
    Viva->setValor(r->iva);
    Total->setValor(r->total);
    if (e.ivaIncluido)
        Punit->setValor(r->preco);
    calculada_ = e;
    return r;
}

void WReqInt::CalculaLinha()
{
    // Shown once the focus change that set off the calculation is over.
    if (!calcula())
        AvisosCampo::avisa(MuitoGrande, nullptr, this);
}

void WReqInt::DBCombo1_Click(int indice)
{
    Tiva->setValor(DBCombo1->itemData(indice).value<Montante>());
    if (Tiva->valor() < Montante() || Tiva->valor() > Cem) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Taxa de Iva Inválida"));
        Tiva->setValor(Montante());
    }
}

void WReqInt::Command2_Click()
{
    DesignacaoExpandida = 1 - DesignacaoExpandida;
    poe(Designacao, 2040, 240, 5055, DesignacaoExpandida ? AlturaExpandida : AlturaDesignacao);
    Designacao->setFocus(Qt::OtherFocusReason);
}

void WReqInt::Command1_Click()
{
    // A field left for the button has its say first, and a field whose text
    // is no amount stops the line until it is corrected.
    if (AvisosCampo::mostraJa() || Valor::recusaSemValor(this))
        return;
    // Values the shown VAT and total were not worked out from (typed with
    // no field left since, pasted, dropped) are worked out now.
    if (calculada_ != entrada() && !calcula()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MuitoGrande);
        return;
    }
    // The fields as they are now, overtyped VAT and total included.
    const ValoresLinha v{Quantidade->valor(), Punit->valor(), Tiva->valor(), Viva->valor(), Total->valor()};
    linha_ = CelulasLinha::lancada(AlterandoLinha ? QString() : ordem_, Designacao->texto(), v,
                                   arredondamentos_);
    if (!linha_) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MuitoGrande);
        return;
    }
    accept();
}

void WReqInt::reject()
{
    linha_.reset();
    QDialog::reject();
}
