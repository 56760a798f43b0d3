#include "controls/Valor.h"

#include "controls/AvisosCampo.h"
#include "controls/Colagem.h"
#include "controls/EDiv.h"
#include "controls/NumeroColado.h"
#include "controls/PropriedadesControlo.h"
#include "controls/TeclaAscii.h"
#include "controls/Dialogo.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int ComprimentoOmissao = 10;
constexpr int16_t DecimaisOmissao = 2;
constexpr int SemLimite = 32767; // a line edit's own length

// Written as it always was, whatever the regional separators: clerks know
// the message by this text.
const QString MensagemMaximo = QStringLiteral("Número demasiado Grande !\ro Máximo é 922,337,203,685,477.00");

} // namespace

Valor::Valor(QWidget* parent) : CampoEntrada(QStringLiteral("Text1"), ComSobeDesce::Nao, parent), Text1(linha())
{
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setComprimento(ComprimentoOmissao);
    sai();
    // Before anyone else hears of the change (a host reading the amount at
    // textEdited): a typed key is read as typing goes, a paste or a drop
    // whole, the regional way.
    Colagem* colagem = Colagem::de(Text1);
    colagem->defineRegra([this](const Colagem::Texto& t) { return colado(t); });
    connect(colagem, &Colagem::digitado, this, [this] { leTexto(); });
}

int Valor::Comprimento() const { return comprimento_; }

void Valor::setComprimento(int n)
{
    comprimento_ = std::max(n, 0);
    defineEdicao(editando_);
}

void Valor::defineEdicao(bool editando)
{
    editando_ = editando;
    // The length bounds the edit text, what is typed or pasted; the regional
    // text shown outside editing has separators besides and is shown whole.
    Text1->setMaxLength(editando_ && comprimento_ > 0 ? comprimento_ : SemLimite);
}

void Valor::setDecimais(int16_t n)
{
    decimais_ = n;
    sai();
}

Montante Valor::valor() const { return Diversos.ArredondaVal(valor_, decimais_, 1); }

void Valor::setValor(Montante v)
{
    valor_ = v;
    sai();
}

void Valor::setSeparador(const QString& s)
{
    separador_ = s;
    sai();
}

QString Valor::TextoEdicao() const
{
    QString t = valor_.paraTexto();
    const qsizetype ponto = t.indexOf(u'.');
    if (decimais_ <= 0)
        return ponto < 0 ? t : t.left(ponto);
    if (ponto < 0)
        t += u'.' + QString(decimais_, u'0');
    return t;
}

void Valor::SelCtrl() { Diversos.Sel(Text1); }

void Valor::sai()
{
    semValor_ = recusado_ = false;
    afastada_.reset();
    valor_ = Diversos.ArredondaVal(valor_, decimais_, 1);
    defineEdicao(false);
    Text1->setText(Diversos.FDNum(valor_, decimais_, 0, 0));
}

void Valor::entra()
{
    // Nothing to edit in a locked field: the amount stays in the program's
    // format. A refused text stays for its correction.
    if (Locked() || semValor_) {
        Text1->selectAll();
        return;
    }
    if (afastada_) {
        const Edicao e = *afastada_;
        afastada_.reset();
        if (Text1->text() == e.mostrado) {
            defineEdicao(true);
            Text1->setText(e.texto);
            if (e.inicio >= 0)
                Text1->setSelection(e.inicio, e.comprimento);
            else
                Text1->setCursorPosition(e.cursor);
            return;
        }
    }
    defineEdicao(true);
    Text1->setText(TextoEdicao());
    Text1->selectAll();
}

bool Valor::tudoSeleccionado() const
{
    return Text1->hasSelectedText() && Text1->selectedText().size() == Text1->text().size();
}

bool Valor::teclaPremida(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)
        Text1->selectAll();
    int16_t codigo = CodigoTecla(tecla);
    int16_t shift = EstadoShift(tecla);
    emit KeyDown(codigo, shift);
    if (codigo == 0 && CodigoTecla(tecla) != 0)
        return true;
    return CampoEntrada::teclaPremida(tecla);
}

CampoEntrada::Decisao Valor::filtraCaracter(int16_t& k)
{
    const bool decimal = k == '.' || (!SimboloDecimal.isEmpty() && k == int16_t(SimboloDecimal.at(0).unicode()));
    if (k == '\\') {
        emit ShowCalculadora();
        return Decisao::Come;
    }
    const bool segue = decimal || k == '-' || k == 8 || (k >= '0' && k <= '9');
    if (segue && !editando_) {
        // Typing over the regional text of a value set from code goes on
        // from its edit text.
        const bool tudo = tudoSeleccionado();
        defineEdicao(true);
        Text1->setText(TextoEdicao());
        if (tudo)
            Text1->selectAll();
    }
    if (decimal) {
        if (Text1->text().contains(u'.') && !tudoSeleccionado())
            return Decisao::Come;
        k = '.';
    } else if (k == '-') {
        if (Text1->text().contains(u'-') && !tudoSeleccionado())
            return Decisao::Come;
    } else if (k == 13 || k == 27) {
        // A text that is no amount stays, for the leave to refuse.
        if (!semValor_)
            sai();
    } else if (!(k >= '0' && k <= '9') && k != 8) {
        Text1->setFocus(Qt::OtherFocusReason);
        Text1->end(false);
        return Decisao::Come;
    }
    return Decisao::Anfitriao;
}

void Valor::escreveCaracter(int16_t k, bool doAnfitriao)
{
    if (doAnfitriao || k != '.') {
        CampoEntrada::escreveCaracter(k, doAnfitriao);
        return;
    }
    // The regional decimal sign is written as "." (over the selection, if any).
    Text1->insert(QStringLiteral("."));
}

void Valor::teclaLargada(QKeyEvent* tecla)
{
    if (tecla->isAutoRepeat() || Locked())
        return;
    int16_t codigo = CodigoTecla(tecla);
    int16_t shift = EstadoShift(tecla);
    emit KeyUp(codigo, shift);
}

void Valor::leTexto()
{
    // A text with no digit (a lone "-" or ".") holds no amount, and the
    // amount stays what it was; an empty one is 0, as it always was.
    const QString texto = Text1->text();
    recusado_ = false;
    semValor_ = !texto.trimmed().isEmpty() && std::none_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (semValor_)
        return;
    // The edit text is a plain number with "."; the regional text (shown
    // while the field is not being edited, e.g. under a drop) has the
    // regional separators.
    Montante lido;
    try {
        lido = editando_ ? Diversos.StrToCurr(Text1->text(), QStringLiteral(" "), QStringLiteral("."))
                         : Diversos.StrToCurr(Text1->text(), SimboloMilhares, SimboloDecimal);
    } catch (const std::overflow_error&) {
        foraDoLimite();
        return;
    }
    valor_ = lido;
}

void Valor::foraDoLimite()
{
    // The field starts again from 0 and keeps the focus for the correction.
    Dialogo::mensagem(Dialogo::Icone::Nenhum, MensagemMaximo);
    Text1->setText(QStringLiteral("0"));
    valor_ = Montante();
    semVerificarSaida([this] { validaSaida(); });
    Text1->setFocus(Qt::OtherFocusReason);
    entra();
}

Colagem::Resposta Valor::colado(const Colagem::Texto& t)
{
    if (t.nada()) {
        Text1->setText(t.com({}));
        Text1->setCursorPosition(int(t.inicio));
        leTexto();
        return Colagem::Resposta::feita();
    }
    // While the field is edited the pasted number goes in as typing would
    // put it; outside editing the field shows the amount formatted, and what
    // is pasted takes its place.
    const std::optional<NumeroColado> lido = NumeroColado::le(t, !editando_);
    if (!lido)
        return Colagem::Resposta::recusa(QStringLiteral("O texto colado não é um valor: ")
                                         + Colagem::citado(t.colado));
    const std::optional<Montante> m = lido->numero.paraMontante();
    if (!m) {
        foraDoLimite();
        return Colagem::Resposta::feita();
    }
    if (!editando_ && !Text1->hasFocus()) {
        // Dropped on a field without the focus: shown as on leaving it.
        valor_ = *m;
        sai();
        return Colagem::Resposta::feita();
    }
    if (comprimento_ > 0 && lido->texto.size() > comprimento_)
        return Colagem::Resposta::recusa(QStringLiteral("O valor colado não cabe no campo: ")
                                         + Colagem::citado(t.colado));
    valor_ = *m;
    defineEdicao(true);
    return Colagem::Resposta::mostra(lido->texto, lido->cursor);
}

void Valor::recusa()
{
    recusado_ = true;
    AvisosCampo::recusa(QStringLiteral("O texto escrito não é um valor: ") + Colagem::citado(Text1->text()), Text1);
}

bool Valor::recusaSemValor()
{
    if (!semValor_)
        return false;
    // A button pressed by its access key leaves the field first, and its
    // click comes once that refusal was shown: one message is enough.
    if (!recusado_)
        recusa();
    return true;
}

bool Valor::recusaSemValor(QWidget* janela)
{
    const QList<Valor*> campos = janela->findChildren<Valor*>();
    return std::any_of(campos.cbegin(), campos.cend(), [](Valor* v) { return v->recusaSemValor(); });
}

void Valor::validaSaida()
{
    // Not a leave: the focus comes back to the field.
    if (semValor_) {
        recusa();
        return;
    }
    sai();
    emit evalLostFocus();
}

void Valor::focoAfastado(Qt::FocusReason razao)
{
    if (!editando_)
        return;
    Edicao e;
    e.texto = Text1->text();
    e.cursor = Text1->cursorPosition();
    if (Text1->hasSelectedText()) {
        e.inicio = Text1->selectionStart();
        e.comprimento = Text1->selectionLength();
    }
    // A popup is the field's own (its context menu, whose paste works on the
    // edit as it stands); a text that is no amount has no other way to be
    // shown.
    if (razao != Qt::PopupFocusReason && !semValor_) {
        defineEdicao(false);
        Text1->setText(Diversos.FDNum(valor(), decimais_, 0, 0));
    }
    e.mostrado = Text1->text();
    afastada_ = e;
}

void Valor::bloqueioMudou()
{
    if (Locked() && editando_)
        sai();
}

void Valor::lePropriedades(const QVariantMap& propriedades)
{
    auto le = [&](const char* nome, const QVariant& omissao = {}) {
        return PropriedadesControlo::procura(propriedades, QString::fromLatin1(nome), omissao);
    };
    setComprimento(le("comprimento", ComprimentoOmissao).toInt());
    setDecimais(int16_t(le("decimais", DecimaisOmissao).toInt()));
    // Unlike the other fields, "Enabled" only overrides "Acesso" when stored.
    setEnabled(le("Acesso", true).toBool());
    const QVariant activo = le("Enabled");
    if (activo.isValid())
        setEnabled(activo.toBool());
    const QVariant v = le("valor");
    setValor(v.isValid() ? Montante::daBD(v) : Montante());
    setSeparador(le("separador", QStringLiteral(".")).toString());
    // Colours and font are kept unless stored.
    const QVariant fundo = le("backcor");
    if (fundo.isValid())
        setBackCor(fundo.value<QColor>());
    const QVariant letra = le("forecor");
    if (letra.isValid())
        setForeCor(letra.value<QColor>());
    setLocked(le("locked", false).toBool());
    const QVariant fonte = le("Fontes");
    if (fonte.isValid())
        setFonte(fonte.value<QFont>());
    setSepMilhares(le("SepMilhares", QStringLiteral(",")).toString());
    valor_ = Diversos.ArredondaVal(valor_, decimais_, 1);
}

QVariantMap Valor::gravaPropriedades() const
{
    QVariantMap r;
    if (Comprimento() != ComprimentoOmissao)
        r.insert(QStringLiteral("Comprimento"), Comprimento());
    if (decimais_ != DecimaisOmissao)
        r.insert(QStringLiteral("Decimais"), decimais_);
    gravaActivo(r, true);
    if (!valor_.zero())
        r.insert(QStringLiteral("valor"), valor_.paraBD());
    r.insert(QStringLiteral("texto"), QString());
    if (separador_ != u"$")
        r.insert(QStringLiteral("separador"), separador_);
    if (BackCor() != QApplication::palette().color(QPalette::Base))
        r.insert(QStringLiteral("backcor"), BackCor());
    if (ForeCor() != QApplication::palette().color(QPalette::Text))
        r.insert(QStringLiteral("forecor"), ForeCor());
    r.insert(QStringLiteral("Fontes"), Fonte());
    if (Locked())
        r.insert(QStringLiteral("Locked"), true);
    if (sepMilhares_ != u",")
        r.insert(QStringLiteral("sepmilhares"), sepMilhares_);
    return r;
}
