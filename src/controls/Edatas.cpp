#include "controls/Edatas.h"

#include "controls/EDiv.h"
#include "controls/PropriedadesControlo.h"
#include "controls/SobeDesce.h"
#include "controls/TeclaAscii.h"
#include "core/Dialogo.h"
#include "core/MainMod.h"

#include <QDate>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// 315 twips at 15 twips a pixel.
constexpr int AlturaMinima = 21;

} // namespace

Edatas::Edatas(QWidget* parent) : QWidget(parent), txtData(new QLineEdit(this)), UpDown1(new SobeDesce(this))
{
    txtData->setObjectName(QStringLiteral("txtData"));
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(txtData);
    l->addWidget(UpDown1);
    setMinimumHeight(AlturaMinima);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(txtData);
    setProperty("Tag", QStringLiteral("1"));
    txtData->installEventFilter(this);
    connect(UpDown1, &SobeDesce::sobe, this, [this] { Passo(1); });
    connect(UpDown1, &SobeDesce::desce, this, [this] { Passo(-1); });
    LeOrdemData();
}

void Edatas::LeOrdemData()
{
    ordem_ = EDivDatas::ordemData(FormatoDataCurta, SepData);
    // The reader takes a format it cannot use in the Portuguese order.
    if (ordem_.size() != 3 || !ordem_.contains(u'D') || !ordem_.contains(u'M') || !ordem_.contains(u'Y'))
        ordem_ = QStringLiteral("DMY");
}

QString Edatas::regional(const QString& dataAMD) const
{
    const QString ano = dataAMD.left(4);
    const QString mes = dataAMD.mid(5, 2);
    const QString dia = dataAMD.mid(8, 2);
    QStringList partes;
    for (QChar letra : ordem_)
        partes << (letra == u'D' ? dia : letra == u'M' ? mes : ano);
    return partes.join(SepData);
}

void Edatas::LimpaData() { txtData->clear(); }

bool Edatas::ValidaData(const QString& texto)
{
    if (texto.trimmed().isEmpty()) {
        txtData->clear();
        conteudo_.clear();
        conteudoAMD_.clear();
        return true;
    }
    LeOrdemData();
    const EDivDatas::LeituraData leitura =
        EDivDatas::leData(texto, FormatoDataCurta, SepData, QDate::currentDate());
    if (leitura.recusa != EDivDatas::LeituraData::Nenhuma) {
        Dialogo::mensagem(Dialogo::Icone::Critico, EDivDatas::mensagemRecusa(leitura, FormatoDataCurta));
        LimpaData();
        devolveFoco();
        return false;
    }
    conteudoAMD_ = leitura.data;
    conteudo_ = regional(leitura.data);
    txtData->setText(conteudo_);
    return true;
}

void Edatas::devolveFoco()
{
    // After the focus change under way has finished.
    QTimer::singleShot(0, txtData, [this] {
        if (txtData->isVisible())
            txtData->setFocus(Qt::OtherFocusReason);
    });
}

void Edatas::setConteudo(const QString& texto) { ValidaData(texto); }

void Edatas::setConteudoAMD(const QString& amd)
{
    if (amd.trimmed().isEmpty()) {
        ValidaData({});
        return;
    }
    // Stored dates are joined by "-" whatever the regional separator is.
    QString d = amd;
    d.remove(u'-');
    if (!SepData.isEmpty())
        d.remove(SepData);
    const QString ano = d.left(4);
    const QString mes = d.mid(4, 2).trimmed().rightJustified(2, u'0');
    const QString dia = d.mid(6, 2).trimmed().rightJustified(2, u'0');
    LeOrdemData();
    QString junto;
    for (QChar letra : ordem_)
        junto += letra == u'D' ? dia : letra == u'M' ? mes : ano;
    txtData->setText(junto);
    ValidaData(junto);
}

bool Edatas::Locked() const { return txtData->isReadOnly(); }

void Edatas::setLocked(bool locked)
{
    txtData->setReadOnly(locked);
    UpDown1->setEnabled(!locked);
}

void Edatas::Passo(int dias)
{
    if (Locked())
        return;
    if (txtData->text().trimmed().isEmpty())
        ValidaData(SepData + SepData);
    const QString nova = conteudoAMD_.isEmpty() ? QString() : Diversos.DataAdd(QStringLiteral("d"), dias, conteudoAMD_);
    ValidaData(nova.isEmpty() ? QString() : regional(nova));
    if (dias > 0)
        emit UpClick();
    else
        emit DownClick();
}

bool Edatas::teclaCaracter(QKeyEvent* evento)
{
    const int16_t original = TeclaAscii(evento);
    if (original == 0)
        return false;
    if (txtData->isReadOnly())
        return false;
    if (original == 8)
        return false;
    int16_t k = original;
    const QChar sep = SepData.isEmpty() ? QChar() : SepData.at(0);
    if (k == ' ' && SepDataWindows != SepData && !sep.isNull())
        k = int16_t(sep.unicode());
    if (!sep.isNull() && k == int16_t(sep.unicode())) {
        if (!txtData->hasSelectedText() && txtData->text().count(sep) >= 2)
            return true;
        if (k != original)
            txtData->insert(QString(sep));
        return k != original;
    }
    const bool digito = k >= '0' && k <= '9';
    if (!digito && k != 13 && k != 27)
        k = 0;
    if (!txtData->hasSelectedText() && txtData->text().size() > 10)
        k = 0;
    if (k == 13 || k == 27)
        ValidaData(txtData->text());
    emit KeyPress(k);
    if (k == 0)
        return true;
    if (k == original)
        return false;
    if (k >= 32)
        txtData->insert(QString(QChar(char16_t(k))));
    return true;
}

bool Edatas::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto != txtData)
        return QWidget::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) {
            Passo(tecla->key() == Qt::Key_Up ? 1 : -1);
            txtData->selectAll();
            return true;
        }
        return teclaCaracter(tecla);
    }
    case QEvent::KeyRelease: {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            txtData->selectAll();
        return false;
    }
    case QEvent::FocusIn:
        QTimer::singleShot(0, txtData, [this] { txtData->selectAll(); });
        return false;
    case QEvent::FocusOut: {
        // Switching to another window or a popup is not leaving the field.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (validando_ || razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        validando_ = true;
        ValidaData(txtData->text());
        validando_ = false;
        return false;
    }
    default:
        return false;
    }
}

void Edatas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    LeOrdemData();
}

void Edatas::lePropriedades(const QVariantMap& propriedades)
{
    const QVariant conteudo = PropriedadesControlo::procura(propriedades, QStringLiteral("Conteudo"));
    if (conteudo.isValid())
        setConteudo(conteudo.toString());
    const QVariant activo = PropriedadesControlo::procura(propriedades, QStringLiteral("Enabled"));
    setEnabled(activo.isValid() ? activo.toBool() : true);
}

QVariantMap Edatas::gravaPropriedades() const
{
    QVariantMap r;
    if (!conteudo_.isEmpty())
        r.insert(QStringLiteral("Conteudo"), conteudo_);
    if (!isEnabled())
        r.insert(QStringLiteral("Enabled"), false);
    return r;
}
