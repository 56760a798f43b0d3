#include "controls/Inteiro.h"

#include "controls/PropriedadesControlo.h"
#include "controls/SobeDesce.h"
#include "controls/TeclaAscii.h"
#include "core/Dialogo.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include <limits>

namespace {

constexpr int AlturaMinima = 21; // 315 twips
constexpr int16_t MaximoOmissao = 32000;
constexpr int16_t MinimoOmissao = -32000;

} // namespace

Inteiro::Inteiro(QWidget* parent) : QWidget(parent), Text1(new QLineEdit(this)), UpDown1(new SobeDesce(this))
{
    Text1->setObjectName(QStringLiteral("Text1"));
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setText(QStringLiteral("0"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Text1);
    l->addWidget(UpDown1);
    setMinimumHeight(AlturaMinima);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(Text1);
    setProperty("Tag", QStringLiteral("1"));
    Text1->installEventFilter(this);
    connect(UpDown1, &SobeDesce::sobe, this, [this] { passo(1); });
    connect(UpDown1, &SobeDesce::desce, this, [this] { passo(-1); });
}

int64_t Inteiro::numeroMostrado() const
{
    const QString t = Text1->text().trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    int64_t n = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        if (n < 1'000'000'000'000)
            n = n * 10 + (t[i].unicode() - '0');
    }
    return negativo ? -n : n;
}

int16_t Inteiro::Valor() const
{
    const int64_t n = numeroMostrado();
    if (n > std::numeric_limits<int16_t>::max() || n < std::numeric_limits<int16_t>::min())
        return 0;
    return int16_t(n);
}

void Inteiro::mostra(int32_t v)
{
    const bool mudou = v != valor_;
    valor_ = v;
    Text1->setText(QString::number(v));
    if (mudou)
        emit Change();
}

void Inteiro::setValor(int16_t v)
{
    if (v > maximo_)
        v = maximo_;
    if (v < minimo_)
        v = minimo_;
    mostra(v);
}

void Inteiro::setMaximo(int16_t v)
{
    if (numeroMostrado() > v)
        Text1->setText(QString::number(v));
    maximo_ = v;
    if (valor_ > v)
        valor_ = v;
}

void Inteiro::setMinimo(int16_t v)
{
    if (numeroMostrado() < v)
        Text1->setText(QString::number(v));
    minimo_ = v;
    if (valor_ < v)
        valor_ = v;
}

QColor Inteiro::BackCor() const { return Text1->palette().color(QPalette::Base); }

void Inteiro::setBackCor(const QColor& cor)
{
    QPalette p = Text1->palette();
    p.setColor(QPalette::Base, cor);
    Text1->setPalette(p);
}

QColor Inteiro::ForeCor() const { return Text1->palette().color(QPalette::Text); }

void Inteiro::setForeCor(const QColor& cor)
{
    QPalette p = Text1->palette();
    p.setColor(QPalette::Text, cor);
    Text1->setPalette(p);
}

QFont Inteiro::Fonte() const { return Text1->font(); }

void Inteiro::setFonte(const QFont& fonte) { Text1->setFont(fonte); }

bool Inteiro::Locked() const { return Text1->isReadOnly(); }

void Inteiro::setLocked(bool locked)
{
    Text1->setReadOnly(locked);
    UpDown1->setEnabled(!locked);
}

void Inteiro::passo(int delta)
{
    if (Locked())
        return;
    if (delta > 0 && valor_ < maximo_)
        mostra(valor_ + 1);
    else if (delta < 0 && valor_ > minimo_)
        mostra(valor_ - 1);
    else
        return;
    ressalta();
}

void Inteiro::valida(bool devolveFoco)
{
    const int64_t n = numeroMostrado();
    if (n >= minimo_ && n <= maximo_ && n != valor_)
        mostra(int32_t(n));
    if (numeroMostrado() < minimo_) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Número demasiado Pequeno !\ro Mínimo é ")
                                                      + QString::number(minimo_));
        mostra(minimo_);
    }
    // Leaving never keeps a number outside the bounds.
    if (numeroMostrado() < minimo_)
        Text1->setText(QString::number(minimo_));
    if (numeroMostrado() > maximo_)
        Text1->setText(QString::number(maximo_));
    if (devolveFoco && Text1->isVisible()) {
        Text1->setFocus(Qt::OtherFocusReason);
        Text1->selectAll();
    }
}

void Inteiro::ressalta()
{
    validando_ = true;
    valida(Text1->hasFocus());
    validando_ = false;
}

bool Inteiro::teclaCaracter(QKeyEvent* evento)
{
    const int16_t original = TeclaAscii(evento);
    if (original == 0 || Locked())
        return false;
    int16_t k = original;
    bool aceite;
    if (k == '-') {
        const bool tudo = Text1->selectedText().size() == Text1->text().size();
        aceite = tudo || !Text1->text().contains(u'-');
    } else {
        aceite = (k >= '0' && k <= '9') || k == 8;
    }
    if (!aceite) {
        Text1->end(false);
        ressalta();
        return true;
    }
    emit KeyPress(k);
    if (k == original)
        return false;
    if (k >= 32)
        Text1->insert(QString(QChar(char16_t(k))));
    return true;
}

bool Inteiro::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto != Text1)
        return QWidget::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) {
            passo(tecla->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        return teclaCaracter(tecla);
    }
    case QEvent::KeyRelease:
        if (!Locked() && numeroMostrado() > maximo_) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Número demasiado Grande !\ro Máximo é ")
                                                          + QString::number(maximo_));
            mostra(maximo_);
            ressalta();
        }
        return false;
    case QEvent::FocusIn:
        QTimer::singleShot(0, Text1, [this] { Text1->selectAll(); });
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (validando_ || razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        validando_ = true;
        valida(false);
        validando_ = false;
        return false;
    }
    default:
        return false;
    }
}

void Inteiro::lePropriedades(const QVariantMap& propriedades)
{
    auto le = [&](const char* nome) { return PropriedadesControlo::procura(propriedades, QString::fromLatin1(nome)); };
    const QVariant acesso = le("Acesso");
    setAcesso(acesso.isValid() ? acesso.toBool() : true);
    const QVariant activo = le("Enabled");
    setEnabled(activo.isValid() ? activo.toBool() : true);
    const QVariant fundo = le("backcor");
    setBackCor(fundo.isValid() ? fundo.value<QColor>() : QColor(Qt::white));
    const QVariant letra = le("forecor");
    setForeCor(letra.isValid() ? letra.value<QColor>() : QColor(Qt::black));
    const QVariant maximo = le("Maximo");
    setMaximo(maximo.isValid() ? int16_t(maximo.toInt()) : MaximoOmissao);
    const QVariant minimo = le("Minimo");
    setMinimo(minimo.isValid() ? int16_t(minimo.toInt()) : MinimoOmissao);
    const QVariant fonte = le("fonte");
    if (fonte.isValid())
        setFonte(fonte.value<QFont>());
    const QVariant valor = le("valor");
    setValor(valor.isValid() ? int16_t(valor.toInt()) : int16_t(0));
}

QVariantMap Inteiro::gravaPropriedades() const
{
    QVariantMap r;
    if (Valor() != 0)
        r.insert(QStringLiteral("valor"), Valor());
    if (!isEnabled()) {
        r.insert(QStringLiteral("Acesso"), false);
        r.insert(QStringLiteral("Enabled"), false);
    }
    if (BackCor() != QColor(Qt::white))
        r.insert(QStringLiteral("backcor"), BackCor());
    if (ForeCor() != QColor(Qt::black))
        r.insert(QStringLiteral("forecor"), ForeCor());
    r.insert(QStringLiteral("fonte"), Fonte());
    r.insert(QStringLiteral("Maximo"), Maximo());
    r.insert(QStringLiteral("Minimo"), Minimo());
    return r;
}
