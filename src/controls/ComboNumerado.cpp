/*
 * Keeps a list of names in step with numbers counted from 1, and carries its number, colours,
 * enabled state and font to and from a property map. Loading and typed setters meet in
 * defineNumero, which turns any value into a list position. Keys pressed in the inner combo pass
 * through eventFilter, where a KeyPress listener can drop or replace a character before the list
 * sees it.
 */
#include "controls/ComboNumerado.h"

#include "controls/TeclaAscii.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Saved colours are 0x00BBGGRR values.
int32_t corParaValor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The lowest byte is red, so 0x0000FF gives pure red; bits above the 24th are ignored.
QColor valorParaCor(int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Scans the whole map because QVariantMap's own lookup is case-sensitive. An invalid result tells
// the caller to use its default.
QVariant propriedade(const QVariantMap& mapa, const QString& nome)
{
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

} // namespace

ComboNumerado::ComboNumerado(const QStringList& nomes, const QString& nomeNumero, std::function<int()> actual,
                             QWidget* parent)
    : QWidget(parent), Combo1(new QComboBox(this)), nomeNumero_(nomeNumero), actual_(std::move(actual))
{
    Combo1->setEditable(false);
    // The item data holds the number, one more than the index, and numero() hands it back.
    for (int i = 0; i < nomes.size(); ++i)
        Combo1->addItem(nomes.at(i), i + 1);
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSizeF(8.25);
    fonte.setBold(true);
    Combo1->setFont(fonte);
    Combo1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Combo1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The window gives the focus, and its tag, to the control as a whole.
    setFocusProxy(Combo1);
    // Must follow the filling of the list, since defineNumero checks the number against the item
    // count.
    defineNumero(actual_());
}

void ComboNumerado::setForeCor(const QColor& cor)
{
    foreCor_ = cor;
    aplicaCores();
}

void ComboNumerado::setBackCor(const QColor& cor)
{
    backCor_ = cor;
    aplicaCores();
}

void ComboNumerado::aplicaCores()
{
    QPalette p = Combo1->palette();
    p.setColor(QPalette::Text, foreCor_);
    p.setColor(QPalette::ButtonText, foreCor_);
    p.setColor(QPalette::Base, backCor_);
    p.setColor(QPalette::Button, backCor_);
    Combo1->setPalette(p);
}

QFont ComboNumerado::Fonte() const { return Combo1->font(); }

void ComboNumerado::setFonte(const QFont& fonte)
{
    Combo1->setFont(fonte);
    updateGeometry();
}

QVariant ComboNumerado::numero() const
{
    return Combo1->currentIndex() < 0 ? QVariant() : Combo1->currentData();
}

void ComboNumerado::defineNumero(const QVariant& valor)
{
    bool ok = false;
    // Text that reads as a number is accepted too; an invalid QVariant fails the conversion and
    // ends at the first name.
    double v = valor.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > Combo1->count() || v < 0)
        v = 0;
    // Halves go to the even neighbour, as the numbers were always rounded here.
    const int posicao = v - 1 < 0 ? 0 : int(std::nearbyint(v - 1));
    // The rounding is done on the index, not the number: 2.5 becomes 1.5, then index 2, which is
    // number 3; 3.5 becomes 2.5 and also lands on index 2.
    Combo1->setCurrentIndex(posicao);
}

QString ComboNumerado::nomeSeleccionado() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
}

void ComboNumerado::ReadProperties(const QVariantMap& propriedades)
{
    const QVariant n = propriedade(propriedades, nomeNumero_);
    defineNumero(n.isValid() ? n : QVariant(actual_()));
    const QVariant fore = propriedade(propriedades, QStringLiteral("ForeCor"));
    setForeCor(valorParaCor(fore.isValid() ? fore.toInt() : 0));
    const QVariant back = propriedade(propriedades, QStringLiteral("BackCor"));
    setBackCor(valorParaCor(back.isValid() ? back.toInt() : 0xFFFFFF));
    const QVariant acesso = propriedade(propriedades, QStringLiteral("Acesso"));
    const QVariant activo = propriedade(propriedades, QStringLiteral("Enabled"));
    // Both properties drive the same enabled state, so "Enabled", applied last, wins over "Acesso"
    // when both are saved.
    setEnabled(acesso.isValid() ? acesso.toBool() : true);
    if (activo.isValid())
        setEnabled(activo.toBool());
    // A font string that cannot be parsed leaves the current font in place.
    const QVariant fonte = propriedade(propriedades, QStringLiteral("fonte"));
    QFont f;
    if (fonte.isValid() && f.fromString(fonte.toString()))
        setFonte(f);
}

QVariantMap ComboNumerado::WriteProperties() const
{
    QVariantMap r;
    r.insert(nomeNumero_, numero());
    // Black text and a white background are left out, because ReadProperties restores them when
    // they are missing.
    if (corParaValor(foreCor_) != 0)
        r.insert(QStringLiteral("ForeCor"), corParaValor(foreCor_));
    if (corParaValor(backCor_) != 0xFFFFFF)
        r.insert(QStringLiteral("BackCor"), corParaValor(backCor_));
    if (!Acesso())
        r.insert(QStringLiteral("Acesso"), false);
    if (!Enabled())
        r.insert(QStringLiteral("Enabled"), false);
    r.insert(QStringLiteral("fonte"), Fonte().toString());
    return r;
}

bool ComboNumerado::eventFilter(QObject* objecto, QEvent* evento)
{
    // The event held in trocada_ passes straight on, so a replacement character does not emit
    // KeyPress a second time.
    if (objecto == Combo1 && evento->type() == QEvent::KeyPress && evento != trocada_) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Keys without a single character of text, such as the arrows, go to the list without a
        // signal.
        if (texto.size() == 1) {
            const int16_t original = int16_t(texto.at(0).unicode());
            int16_t KeyAscii = original;
            emit KeyPress(KeyAscii);
            if (KeyAscii == 0)
                return true;
            // The original event is swallowed once its replacement is sent, or the list would
            // handle both characters.
            if (KeyAscii != original) {
                ReenviaTecla(Combo1, *tecla, char16_t(KeyAscii), trocada_);
                return true;
            }
        }
    }
    return QWidget::eventFilter(objecto, evento);
}
