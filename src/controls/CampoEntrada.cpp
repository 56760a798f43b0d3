/*
 * Wraps a line edit, with or without up and down buttons, in one widget that sees the line edit's
 * events first. Its event filter sends keys through teclaPremida, which turns arrows into steps
 * and offers characters to filtraCaracter and then to the KeyPress signal before they are written.
 * Gaining the focus selects the text, and losing it by the user's doing runs validaSaida.
 */
#include "controls/CampoEntrada.h"

#include "controls/FocoUtilizador.h"
#include "controls/SobeDesce.h"
#include "controls/TeclaAscii.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

namespace {

constexpr int AlturaMinima = 21; // 315 twips

} // namespace

CampoEntrada::CampoEntrada(const QString& nomeLinha, ComSobeDesce comSobeDesce, QWidget* parent)
    : QWidget(parent)
    , linha_(new QLineEdit(this))
    , sobeDesce_(comSobeDesce == ComSobeDesce::Sim ? new SobeDesce(this) : nullptr)
{
    linha_->setObjectName(nomeLinha);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(linha_);
    if (sobeDesce_) {
        sobeDesce_->setObjectName(QStringLiteral("UpDown1"));
        l->addWidget(sobeDesce_);
        connect(sobeDesce_, &SobeDesce::sobe, this, [this] { passo(1); });
        connect(sobeDesce_, &SobeDesce::desce, this, [this] { passo(-1); });
    }
    setMinimumHeight(AlturaMinima);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Focus given to the whole widget lands on the line edit, which is where the event filter
    // watches for it.
    setFocusProxy(linha_);
    setProperty("Tag", QStringLiteral("1"));
    linha_->installEventFilter(this);
}

bool CampoEntrada::Locked() const { return linha_->isReadOnly(); }

void CampoEntrada::setLocked(bool locked)
{
    // A change of the read-only state sends ReadOnlyChange, so bloqueioMudou runs from inside this
    // call, before the buttons are switched.
    linha_->setReadOnly(locked);
    if (sobeDesce_)
        sobeDesce_->setEnabled(!locked);
}

QColor CampoEntrada::BackCor() const { return linha_->palette().color(QPalette::Base); }

void CampoEntrada::setBackCor(const QColor& cor)
{
    QPalette p = linha_->palette();
    p.setColor(QPalette::Base, cor);
    linha_->setPalette(p);
}

QColor CampoEntrada::ForeCor() const { return linha_->palette().color(QPalette::Text); }

void CampoEntrada::setForeCor(const QColor& cor)
{
    QPalette p = linha_->palette();
    p.setColor(QPalette::Text, cor);
    linha_->setPalette(p);
}

QFont CampoEntrada::Fonte() const { return linha_->font(); }

void CampoEntrada::setFonte(const QFont& fonte) { linha_->setFont(fonte); }

// Records the disabled state alone: for an enabled widget the map gains nothing.
void CampoEntrada::gravaActivo(QVariantMap& propriedades, bool comAcesso) const
{
    if (isEnabled())
        return;
    if (comAcesso)
        propriedades.insert(QStringLiteral("Acesso"), false);
    propriedades.insert(QStringLiteral("Enabled"), false);
}

bool CampoEntrada::teclaPremida(QKeyEvent* tecla)
{
    // Arrows step only where there are buttons; without them they go on like any other key.
    if (sobeDesce_ && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)) {
        passoSeta(tecla->key() == Qt::Key_Up ? 1 : -1);
        return true;
    }
    return teclaCaracter(tecla);
}

// True means the key is spent and the line edit does not see it; an unchanged character gives
// false and is inserted by the line edit itself. If 46 comes back as 44, the 44 is written here
// and the key is spent; if it comes back as 0, nothing is written and the key is still spent.
bool CampoEntrada::teclaCaracter(QKeyEvent* tecla)
{
    const int16_t original = TeclaAscii(tecla);
    if (original == 0 || Locked())
        return false;
    int16_t k = original;
    switch (filtraCaracter(k)) {
    case Decisao::Deixa:
        return false;
    case Decisao::Come:
        return true;
    case Decisao::Anfitriao:
        break;
    }
    // Kept to tell who made the last change: the flag given to escreveCaracter is true only when k
    // changed after the filter, during KeyPress.
    const int16_t filtrado = k;
    emit KeyPress(k);
    if (k == original)
        return false;
    // A replaced character is written here; a control character or 0 in
    // place of the typed one spends the key.
    if (k >= 32)
        escreveCaracter(k, k != filtrado);
    return true;
}

// insert() puts the character at the cursor and replaces a selection, as typing would.
void CampoEntrada::escreveCaracter(int16_t k, bool /*doAnfitriao*/) { linha_->insert(QString(QChar(char16_t(k)))); }

void CampoEntrada::passo(int /*delta*/) {}

void CampoEntrada::teclaLargada(QKeyEvent* /*tecla*/) {}

void CampoEntrada::recebeFoco()
{
    // After the line edit's own focus handling, which places the cursor.
    QTimer::singleShot(0, linha_, [this] { linha_->selectAll(); });
}

bool CampoEntrada::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto != linha_)
        return QWidget::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        return teclaPremida(static_cast<QKeyEvent*>(evento));
    case QEvent::KeyRelease:
        teclaLargada(static_cast<QKeyEvent*>(evento));
        return false;
    case QEvent::FocusIn:
        recebeFoco();
        return false;
    case QEvent::ReadOnlyChange:
        bloqueioMudou();
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // A loss that focoDoUtilizador does not count as the user's is only reported, with its
        // reason; the leave check below is skipped for it.
        if (!focoDoUtilizador(razao))
            focoAfastado(razao);
        if (verificando_ || !focoDoUtilizador(razao))
            return false;
        // The check runs before the line edit handles the event; returning false afterwards still
        // lets it do so.
        semVerificarSaida([this] { validaSaida(); });
        return false;
    }
    default:
        return false;
    }
}
