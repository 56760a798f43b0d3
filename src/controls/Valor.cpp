#include "controls/Valor.h"

#include "controls/EDiv.h"
#include "controls/PropriedadesControlo.h"
#include "controls/TeclaAscii.h"
#include "core/Dialogo.h"
#include "core/MainMod.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr int AlturaMinima = 21; // 315 twips
constexpr int ComprimentoOmissao = 10;
constexpr int16_t DecimaisOmissao = 2;

const QString MensagemMaximo = QStringLiteral("Número demasiado Grande !\ro Máximo é 922,337,203,685,477.00");

} // namespace

Valor::Valor(QWidget* parent) : QWidget(parent), Text1(new QLineEdit(this))
{
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Text1);
    setMinimumHeight(AlturaMinima);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(Text1);
    setProperty("Tag", QStringLiteral("1"));
    setComprimento(ComprimentoOmissao);
    Text1->installEventFilter(this);
    sai();
}

int Valor::Comprimento() const
{
    return Text1->maxLength() == QLineEdit().maxLength() ? 0 : Text1->maxLength();
}

void Valor::setComprimento(int n) { Text1->setMaxLength(n > 0 ? n : QLineEdit().maxLength()); }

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

QColor Valor::ForeCor() const { return Text1->palette().color(QPalette::Text); }

void Valor::setForeCor(const QColor& cor)
{
    QPalette p = Text1->palette();
    p.setColor(QPalette::Text, cor);
    Text1->setPalette(p);
}

QColor Valor::BackCor() const { return Text1->palette().color(QPalette::Base); }

void Valor::setBackCor(const QColor& cor)
{
    QPalette p = Text1->palette();
    p.setColor(QPalette::Base, cor);
    Text1->setPalette(p);
}

QFont Valor::Fonte() const { return Text1->font(); }

void Valor::setFonte(const QFont& fonte) { Text1->setFont(fonte); }

bool Valor::Locked() const { return Text1->isReadOnly(); }

void Valor::setLocked(bool locked) { Text1->setReadOnly(locked); }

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
    valor_ = Diversos.ArredondaVal(valor_, decimais_, 1);
    Text1->setText(Diversos.FDNum(valor_, decimais_, 0, 0));
    editando_ = false;
}

void Valor::entra()
{
    Text1->setText(TextoEdicao());
    Text1->selectAll();
    editando_ = true;
}

bool Valor::tudoSeleccionado() const
{
    return Text1->hasSelectedText() && Text1->selectedText().size() == Text1->text().size();
}

bool Valor::teclaCaracter(QKeyEvent* evento)
{
    const int16_t original = TeclaAscii(evento);
    if (original == 0 || Locked())
        return false;
    int16_t k = original;
    const bool decimal = k == '.' || (!SimboloDecimal.isEmpty() && k == int16_t(SimboloDecimal.at(0).unicode()));
    if (k == '\\') {
        emit ShowCalculadora();
        return true;
    }
    const bool segue = decimal || k == '-' || k == 8 || (k >= '0' && k <= '9');
    if (segue && !editando_) {
        // Typing over the regional text of a value set from code goes on
        // from its edit text.
        const bool tudo = tudoSeleccionado();
        Text1->setText(TextoEdicao());
        if (tudo)
            Text1->selectAll();
        editando_ = true;
    }
    if (decimal) {
        if (Text1->text().contains(u'.') && !tudoSeleccionado())
            return true;
        k = '.';
    } else if (k == '-') {
        if (Text1->text().contains(u'-') && !tudoSeleccionado())
            return true;
    } else if (k == 13 || k == 27) {
        sai();
    } else if (!(k >= '0' && k <= '9') && k != 8) {
        Text1->setFocus(Qt::OtherFocusReason);
        Text1->end(false);
        return true;
    }
    const int16_t filtrado = k;
    emit KeyPress(k);
    if (k == 0)
        return true;
    if (k == original)
        return false;
    if (k == filtrado && k == '.') {
        // The regional decimal sign is written as ".".
        if (tudoSeleccionado())
            Text1->setText(QStringLiteral("."));
        else
            Text1->insert(QStringLiteral("."));
        return true;
    }
    if (k >= 32)
        Text1->insert(QString(QChar(char16_t(k))));
    return true;
}

void Valor::teclaLargada(QKeyEvent* evento)
{
    int16_t codigo = CodigoTecla(evento);
    int16_t shift = EstadoShift(evento);
    // The regional text that Enter, Esc or a value set from code shows is
    // not read back as a plain number.
    if (!editando_) {
        emit KeyUp(codigo, shift);
        return;
    }
    Montante lido;
    try {
        lido = Diversos.StrToCurr(Text1->text(), QStringLiteral(" "), QStringLiteral("."));
    } catch (const std::overflow_error&) {
        // Beyond the amount's range either way: the field starts again from 0
        // and keeps the focus for the correction.
        Dialogo::mensagem(Dialogo::Icone::Nenhum, MensagemMaximo);
        Text1->setText(QStringLiteral("0"));
        valor_ = Montante();
        repondo_ = true;
        sai();
        emit evalLostFocus();
        repondo_ = false;
        Text1->setFocus(Qt::OtherFocusReason);
        entra();
        return;
    }
    valor_ = lido;
    emit KeyUp(codigo, shift);
}

bool Valor::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto != Text1)
        return QWidget::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)
            Text1->selectAll();
        int16_t codigo = CodigoTecla(tecla);
        int16_t shift = EstadoShift(tecla);
        emit KeyDown(codigo, shift);
        if (codigo == 0 && CodigoTecla(tecla) != 0)
            return true;
        return teclaCaracter(tecla);
    }
    case QEvent::KeyRelease: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (!tecla->isAutoRepeat() && !Locked())
            teclaLargada(tecla);
        return false;
    }
    case QEvent::FocusIn:
        entra();
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (repondo_ || razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        sai();
        emit evalLostFocus();
        return false;
    }
    default:
        return false;
    }
}

void Valor::lePropriedades(const QVariantMap& propriedades)
{
    auto le = [&](const char* nome) { return PropriedadesControlo::procura(propriedades, QString::fromLatin1(nome)); };
    const QVariant comprimento = le("comprimento");
    setComprimento(comprimento.isValid() ? comprimento.toInt() : ComprimentoOmissao);
    const QVariant decimais = le("decimais");
    setDecimais(decimais.isValid() ? int16_t(decimais.toInt()) : DecimaisOmissao);
    const QVariant acesso = le("Acesso");
    setEnabled(acesso.isValid() ? acesso.toBool() : true);
    const QVariant activo = le("Enabled");
    if (activo.isValid())
        setEnabled(activo.toBool());
    const QVariant v = le("valor");
    setValor(v.isValid() ? Montante::daBD(v) : Montante());
    const QVariant separador = le("separador");
    setSeparador(separador.isValid() ? separador.toString() : QStringLiteral("."));
    const QVariant fundo = le("backcor");
    if (fundo.isValid())
        setBackCor(fundo.value<QColor>());
    const QVariant letra = le("forecor");
    if (letra.isValid())
        setForeCor(letra.value<QColor>());
    const QVariant bloqueado = le("locked");
    setLocked(bloqueado.isValid() && bloqueado.toBool());
    const QVariant fonte = le("Fontes");
    if (fonte.isValid())
        setFonte(fonte.value<QFont>());
    const QVariant milhares = le("SepMilhares");
    setSepMilhares(milhares.isValid() ? milhares.toString() : QStringLiteral(","));
    valor_ = Diversos.ArredondaVal(valor_, decimais_, 1);
}

QVariantMap Valor::gravaPropriedades() const
{
    QVariantMap r;
    if (Comprimento() != ComprimentoOmissao)
        r.insert(QStringLiteral("Comprimento"), Comprimento());
    if (decimais_ != DecimaisOmissao)
        r.insert(QStringLiteral("Decimais"), decimais_);
    if (!isEnabled()) {
        r.insert(QStringLiteral("Acesso"), false);
        r.insert(QStringLiteral("Enabled"), false);
    }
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
