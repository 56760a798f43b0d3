/*
 * Wraps a combo box whose rows run parallel to a list of key and text pairs: row i of the box is
 * opcoes_[i]. Loading a list fills both together, and the key is read or set through the shared
 * index. Key presses pass through an event filter first, which lets the host cancel or replace the
 * typed character.
 */
#include "controls/SelOpta.h"

#include "controls/TeclaAscii.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// 315 twips at the usual 15 twips per pixel.
constexpr int AlturaMinima = 21;

// Returns the first match in the map's key order, so "LISTA" wins over "Lista" if both are stored.
QVariant procura(const QVariantMap& mapa, const QString& nome)
{
    for (auto i = mapa.cbegin(); i != mapa.cend(); ++i)
        if (i.key().compare(nome, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

} // namespace

SelOpta::SelOpta(QWidget* parent) : QWidget(parent), Combo1(new QComboBox(this))
{
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Combo1);
    setMinimumHeight(AlturaMinima);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Focus given to this widget goes to the combo box, where the keys are filtered.
    setFocusProxy(Combo1);
}

void SelOpta::setLISTA(const QString& lista)
{
    lista_ = lista;
    if (lista.isEmpty())
        return;
    opcoes_.clear();
    Combo1->clear();
    for (const QString& entrada : ListaOpcoes::entradas(lista)) {
        ListaOpcoes::Opcao opcao;
        try {
            opcao = ListaOpcoes::separa(entrada);
        } catch (const ListaOpcoes::Invalida&) {
            // A combo box selects its first item by itself when it is added, so the selection must
            // be cleared before the exception leaves.
            Combo1->setCurrentIndex(-1);
            throw;
        }
        opcoes_.append(opcao);
        Combo1->addItem(opcao.texto);
    }
    if (opcoes_.isEmpty())
        throw std::invalid_argument("Lista de opções sem entradas");
    Combo1->setCurrentIndex(0);
}

QString SelOpta::Chave() const
{
    const int i = Combo1->currentIndex();
    // The bounds test gives an empty key for no selection (-1) and for a row without an option
    // behind it.
    return i >= 0 && i < opcoes_.size() ? opcoes_[i].chave : QString();
}

void SelOpta::setChave(const QString& chave)
{
    // Reset before anything can throw or return, so Found never keeps the result of an earlier
    // call. With duplicate keys the first one is selected.
    found_ = false;
    if (opcoes_.isEmpty())
        throw std::logic_error("Não há opções carregadas");
    for (int i = 0; i < opcoes_.size(); ++i) {
        if (ListaOpcoes::mesmaChave(opcoes_[i].chave, chave)) {
            Combo1->setCurrentIndex(i);
            found_ = true;
            return;
        }
    }
    Combo1->setCurrentIndex(0);
}

QFont SelOpta::Fonte() const { return Combo1->font(); }

void SelOpta::setFonte(const QFont& fonte)
{
    Combo1->setFont(fonte);
    updateGeometry();
}

void SelOpta::lePropriedades(const QVariantMap& propriedades)
{
    const QVariant lista = procura(propriedades, QStringLiteral("Lista"));
    // A missing "Lista" passes an empty text, which leaves loaded options in place.
    setLISTA(lista.isValid() ? lista.toString() : QString());
    const QVariant activo = procura(propriedades, QStringLiteral("Enabled"));
    setEnabled(activo.isValid() ? activo.toBool() : true);
    const QVariant fonte = procura(propriedades, QStringLiteral("Fonte"));
    if (fonte.isValid())
        setFonte(fonte.value<QFont>());
}

QVariantMap SelOpta::gravaPropriedades() const
{
    QVariantMap r;
    if (!lista_.isEmpty())
        r.insert(QStringLiteral("Lista"), lista_);
    r.insert(QStringLiteral("Fonte"), Fonte());
    if (!isEnabled())
        r.insert(QStringLiteral("Enabled"), false);
    return r;
}

bool SelOpta::eventFilter(QObject* objecto, QEvent* evento)
{
    // The resent event is recognised by its address and passes through; otherwise a replaced
    // character would raise KeyPress again.
    if (objecto != Combo1 || evento->type() != QEvent::KeyPress || evento == reenviado_)
        return QWidget::eventFilter(objecto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->text().isEmpty())
        return false;
    const char16_t original = tecla->text().at(0).unicode();
    int16_t keyAscii = int16_t(original);
    emit KeyPress(keyAscii);
    // Both sides are converted to int16_t because codes above 32767 turn negative: U+FF11 becomes
    // -239 on each side and still counts as unchanged.
    if (keyAscii == int16_t(original))
        return false;
    if (keyAscii != 0)
        ReenviaTecla(Combo1, *tecla, char16_t(keyAscii), reenviado_);
    // The original press stops here, whether cancelled with 0 or already delivered as another
    // character.
    return true;
}
